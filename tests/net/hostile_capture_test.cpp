// The Wireshark dissector over captures a hostile student could hand the
// teacher: every first byte, chat lengths that lie, the largest datagrams,
// signed trailers, damaged IPv4 and UDP headers and a file cut mid-record.
// tshark reads them all without a Lua error and without a crash.
#include "net/ipv4_udp_frame.h"
#include "net/lesson_signature.h"
#include "tests/net/capture_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr std::uint16_t kPort = 7705;

std::string Frame(const std::string& payload)
{
    return Ipv4UdpFrame({ 0xC6120003, 40000 }, { 0xC6120002, kPort }, payload);
}

std::vector<std::string> HostileDatagrams()
{
    std::mt19937 random(20261221); // the same corpus every run
    const auto bytes = [&](std::size_t size) {
        std::string text(size, '\0');
        for (char& c : text)
            c = static_cast<char>(random() & 0xFF);
        return text;
    };
    std::vector<std::string> datagrams = { "", "s", "c", "c\x01"s, "c\xFF\xFF"s, "c\xFF\xFF" + bytes(10),
        "c\x00\x00"s, "c\x05\x00ab"s, "s\x00"s, "s99999", std::string(65507, 's'),
        "c\xFF\xFF" + std::string(65504, '\x80'), "c\x00\x01" + std::string(256, '\0') };
    for (int first = 0; first < 256; ++first)
        datagrams.push_back(
            std::string(1, static_cast<char>(first)) + bytes(static_cast<std::size_t>(first % 9)));
    TLessonSigner signer(TKeySeed {});
    datagrams.push_back(signer.Signed("s1"));
    datagrams.push_back(signer.Signed("c\x03\x00" "abc"s));
    datagrams.push_back(
        "s1" + std::string(1, static_cast<char>(kSignatureMarker)) + bytes(10)); // a cut trailer
    datagrams.push_back(std::string(1, static_cast<char>(kSignatureMarker)) + bytes(72));
    for (int i = 0; i < 500; ++i) {
        const std::size_t size = random() % 200;
        const char first = "sc?"[random() % 3];
        datagrams.push_back(first + bytes(size));
    }
    return datagrams;
}

// Frames whose IPv4 or UDP header lies about its lengths, or that are cut.
std::vector<std::string> DamagedFrames()
{
    std::vector<std::string> frames;
    const std::string good = Frame("c\x03\x00"
                                   "abc"s);
    frames.push_back(good.substr(0, 10)); // half an IPv4 header
    frames.push_back(good.substr(0, 24)); // half a UDP header
    std::string longer = good;
    longer[2] = '\xFF'; // IPv4 total length beyond the frame
    frames.push_back(longer);
    std::string udpLonger = good;
    udpLonger[24] = '\xFF'; // UDP length beyond the packet
    udpLonger[25] = '\xFF';
    frames.push_back(udpLonger);
    std::string udpShort = good;
    udpShort[24] = 0; // UDP length below its own header
    udpShort[25] = 3;
    frames.push_back(udpShort);
    std::string fragment = good;
    fragment[6] = '\x20'; // more fragments follow
    frames.push_back(fragment);
    return frames;
}

QString Tshark()
{
    return QStandardPaths::findExecutable(QStringLiteral("tshark"));
}

struct TTsharkRun {
    QProcess::ExitStatus Status;
    int ExitCode;
    QString Output;
};

TTsharkRun RunTshark(const QString& path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Tshark(),
        { QStringLiteral("-r"), path, QStringLiteral("-X"),
            QStringLiteral("lua_script:" STREAMLAB_DISSECTOR_PATH), QStringLiteral("-o"),
            QStringLiteral("streamlab.port:%1").arg(kPort), QStringLiteral("-V") });
    EXPECT_TRUE(process.waitForFinished(120000));
    return { process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAll()) };
}

TEST(HostileCaptures, TsharkReadsThemWithoutALuaErrorOrACrash)
{
    if (Tshark().isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    QTemporaryDir dir;
    std::vector<std::string> frames;
    for (const std::string& datagram : HostileDatagrams())
        frames.push_back(Frame(datagram));
    for (const std::string& frame : DamagedFrames())
        frames.push_back(frame);
    const QString whole = dir.filePath(QStringLiteral("hostile.pcap"));
    WriteCapture(whole, DLT_RAW, frames);
    // The same file cut in the middle of a record.
    const QString cut = dir.filePath(QStringLiteral("cut.pcap"));
    const QByteArray bytes = FileBytes(whole);
    WriteBytes(cut, bytes.left(bytes.size() - 5));

    struct TCase {
        const char* name;
        QString path;
        bool complete;
    };
    for (const TCase& c : { TCase { "hostile", whole, true }, TCase { "cut mid-record", cut, false } }) {
        SCOPED_TRACE(c.name);
        const TTsharkRun run = RunTshark(c.path);
        EXPECT_EQ(run.Status, QProcess::NormalExit);
        if (c.complete) {
            EXPECT_EQ(run.ExitCode, 0) << run.Output.right(2000).toStdString();
        } else {
            // tshark says the file was cut short, and that is all it says.
            EXPECT_TRUE(run.Output.contains(QStringLiteral("cut short")))
                << run.Output.right(2000).toStdString();
        }
        const qsizetype lua = run.Output.indexOf(QStringLiteral("Lua Error"));
        EXPECT_LT(lua, 0) << run.Output.mid(std::max<qsizetype>(0, lua - 1500), 2000).toStdString();
        EXPECT_TRUE(run.Output.contains(QStringLiteral("Streamlab"), Qt::CaseInsensitive))
            << "the dissector took none of them";
    }
}

} // namespace
