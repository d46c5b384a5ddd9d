// The memory of a long lesson: one copy sending to itself 2,000,000 bits
// with both windows, the three byte logs, the chat with its log and a
// recording open, a chat line to itself after every 20,000 bits: how much
// the resident memory grows per million bits after the first 200,000 (goal
// at most 5 MiB), next to the same bits through the link alone (no window,
// no recording) measured in the same run.

#include "core/mycrypt_cipher.h"
#include "net/capture_writer.h"
#include "tests/support/resident_memory.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kChunkCharacters = 2500; // 20,008 bits with the closing 13
// A hundred lines of 20,008 bits make 2,000,800 bits; the warm-up ends after ten of them, at
// 200,080.
constexpr int kChunks = 100;
constexpr int kWarmUpChunks = 10;

QString Chunk(int number)
{
    QString line;
    for (int i = 0; i < kChunkCharacters; ++i)
        line += QChar(u'A' + (i + number) % 26);
    return line;
}

struct TGrowth {
    double MiBPerMillionBits = 0;
    long StartKiB = 0;
    long EndKiB = 0;
    long Bits = 0;
};

// Only what came after the warm-up counts towards the rate, while Bits keeps the whole total. From
// 102,400 to 111,616 KiB is 9 MiB; over 2,000,800 - 200,080 = 1,800,720 bits that gives 5.00 MiB
// per million. endBits must be above warmBits, or the division has no meaning.
TGrowth Growth(long warmKiB, long endKiB, long warmBits, long endBits)
{
    TGrowth growth;
    growth.StartKiB = warmKiB;
    growth.EndKiB = endKiB;
    growth.Bits = endBits;
    growth.MiBPerMillionBits
        = static_cast<double>(endKiB - warmKiB) / 1024.0 / (static_cast<double>(endBits - warmBits) / 1e6);
    return growth;
}

TGrowth WholeLesson(const QString& recordingPath)
{
    TWorkbenchHost host;
    host.OpenScremblerLogs();
    TForm_scrembler* scrembler = host.OpenScrembler();
    host.OpenDescrembler();
    host.OpenChat();
    host.OpenChatLog();
    auto recording = std::make_shared<TCaptureWriter>(recordingPath);
    host.Link.AddTap(recording);
    long warmKiB = 0;
    long warmBits = 0;
    long bits = 0;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        scrembler->Edit1->setText(Chunk(chunk));
        scrembler->Edit1KeyPress(QChar(13));
        bits += (kChunkCharacters + 1) * 8;
        // bits is a running total: the second line waits for 40,016. Both conditions are needed,
        // since the last bits may still be on their way when the scrambler is done.
        WaitFor([&] { return !scrembler->Busy() && host.BitsDispatched >= bits; }, 600000);
        host.Link.SendChat(TMyCrypt::EncryptText("line " + std::to_string(chunk)));
        WaitFor([&] { return host.ChatsDispatched > chunk; });
        if (chunk + 1 == kWarmUpChunks) {
            warmKiB = ResidentKiB();
            warmBits = host.BitsDispatched;
        }
    }
    // Read before the tap is removed and host is destroyed, so the open windows and the recording
    // are part of the figure.
    const TGrowth growth = Growth(warmKiB, ResidentKiB(), warmBits, host.BitsDispatched);
    host.Link.RemoveTap(recording.get());
    recording->Close();
    return growth;
}

// Sends as many bits as the lesson, alternately 0 and 1, with no window opened and no chat line.
TGrowth LinkAlone()
{
    TWorkbenchHost host;
    long warmKiB = 0;
    long warmBits = 0;
    long bits = 0;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        for (int i = 0; i < (kChunkCharacters + 1) * 8; ++i) {
            host.Link.SendBit(i & 1);
            // Events run at every 64th bit, so that received bits are dispatched during the
            // sending and do not pile up until its end.
            if ((i & 63) == 0)
                QCoreApplication::processEvents();
        }
        bits += (kChunkCharacters + 1) * 8;
        WaitFor([&] { return host.BitsDispatched >= bits; }, 600000);
        if (chunk + 1 == kWarmUpChunks) {
            warmKiB = ResidentKiB();
            warmBits = host.BitsDispatched;
        }
    }
    return Growth(warmKiB, ResidentKiB(), warmBits, host.BitsDispatched);
}

void Print(const char* name, const TGrowth& growth)
{
    std::printf("%s: %ld bits, %.1f MiB after 200,000 bits, %.1f MiB at the end: %.2f MiB per million bits\n",
        name, growth.Bits, static_cast<double>(growth.StartKiB) / 1024.0,
        static_cast<double>(growth.EndKiB) / 1024.0, growth.MiBPerMillionBits);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses the platform when QApplication is built, so the variable must be set before; a
    // value already there is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The link goes first: memory freed by the lesson could stay with the process and be reused,
    // which would hide growth here.
    const TGrowth alone = LinkAlone();
    const TGrowth lesson = WholeLesson(dir.filePath(QStringLiteral("lesson.pcap")));
    Print("the link alone", alone);
    Print("both windows, three byte logs, chat and its log, recording", lesson);
    std::printf("growth of the lesson %.2f MiB per million bits (goal <= 5), of the link alone %.2f\n",
        lesson.MiBPerMillionBits, alone.MiBPerMillionBits);
    return 0;
}
