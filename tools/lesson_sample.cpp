// streamlab-lesson-sample FILE: records a short lesson the way the program
// does (its own link, sending to itself on a free port, recorded by the
// capture writer): the line "AB" scrambled from register 1, bit by bit,
// then the chat line "Привет". Prints the port, for tshark's
// -o streamlab.port:PORT. Used for the guide's picture of the dissector.
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "core/scrembler_engine.h"
#include "net/capture_writer.h"
#include "net/netlink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>
#include <exception>

namespace {

class TSender final : public TScremblerOwner {
public:
    explicit TSender(TNetLink& link)
        : m_link(link)
    {
    }
    void ByteStarted(std::uint8_t) override { }
    void StepComputed() override { }
    void BitReady(std::uint8_t bit) override { m_link.SendBit(bit); }
    void RegisterShifted() override { }
    void ByteDone(std::uint8_t) override { }

private:
    TNetLink& m_link;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: streamlab-lesson-sample FILE\n", stderr);
        return 2;
    }
    try {
        TNetSettings settings;
        settings.Host = "localhost";
        TNetLink link(settings);
        link.RestartService(0);
        settings.HostPort = link.ServicePort();
        auto writer = std::make_shared<TCaptureWriter>(QString::fromLocal8Bit(argv[1]));
        link.AddTap(writer);

        TScremblerEngine engine;
        engine.SetStartReg(1);
        TSender sender(link);
        for (const std::uint8_t byte : { std::uint8_t { 'A' }, std::uint8_t { 'B' }, std::uint8_t { 13 } })
            engine.ScrambleByte(byte, sender);
        link.SendChat(TMyCrypt::EncryptText(ToWin1251(QStringLiteral("Привет"))));

        // Each datagram sent to itself is recorded once, when either end saw it.
        QDeadlineTimer deadline(10000);
        while (writer->Written() < 25 && !writer->Failed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        link.RemoveTap(writer.get());
        writer->Close();
        if (writer->Failed() || writer->Written() != 25) {
            std::fprintf(stderr, "recorded %llu of 25 datagrams %s\n",
                static_cast<unsigned long long>(writer->Written()), writer->Failure().toStdString().c_str());
            return 1;
        }
        std::printf("%d\n", settings.HostPort);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
