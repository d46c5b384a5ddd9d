// A signed lesson under a forger's flood on loopback: the teacher's link
// sends 4,080 bits (510 characters) a frame at a time, 4 bits a
// millisecond, to a student's link that trusts his key, while a forger on
// the same machine sends forged datagrams at 50,000 and 200,000 a second:
// single signatures by a key of his own (a valid point and a canonical S,
// each a full Ed25519 check where one is made), datagrams under the
// teacher's chain with MACs of his own, and anchors of chains of his own.
// Prints the teacher's bits lost and their delay from send to dispatch,
// next to the same lesson without a flood, 3 runs each. Goals: at 50,000 a
// second 0 lost and a median delay of at most 50 ms; at 200,000 at most 1 %
// lost.
#include "net/datagram_format.h"
#include "net/datagram_receivers.h"
#include "net/datagram_tap.h"
#include "net/key_chain.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <sodium.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBits = 4080;
constexpr int kBitsPerTick = 4;

class TTimedBits final : public TBitReceiver {
public:
    std::vector<Clock::time_point> At;
    void ReceiveBit(int) override { At.push_back(Clock::now()); }
};

// Learns the teacher's chain from what his link sends, as anyone on the
// wire can.
class TChainSpy final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view datagram) override
    {
        if (const std::optional<TChainTrailer> trailer = ChainTrailerOf(datagram)) {
            const std::lock_guard lock(Mutex);
            Sample = std::string(datagram);
        }
    }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }
    std::mutex Mutex;
    std::string Sample;
};

std::string StrangerSigned(const std::string& plain)
{
    unsigned char publicKey[32];
    unsigned char secret[64];
    crypto_sign_keypair(publicKey, secret);
    std::string sequence(8, '\0');
    randombytes_buf(sequence.data(), sequence.size());
    const std::string message = sequence + plain;
    unsigned char signature[64];
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), secret);
    return plain + static_cast<char>(kSignatureMarker) + sequence
        + std::string(reinterpret_cast<const char*>(signature), 64);
}

struct TResult {
    int Lost = 0;
    double MedianMs = 0;
    double P95Ms = 0;
    std::uint64_t Refused = 0;
    long Forged = 0;
};

TResult Run(const QString& keyFile, const std::string& trustKey, int floodRate)
{
    TNetSettings studentSettings;
    studentSettings.Host = "127.0.0.1";
    studentSettings.TrustKey = trustKey;
    TNetLink student(studentSettings);
    TTimedBits received;
    const auto registration = student.Receivers().Add<TBitReceiver>(received);
    student.RestartService(0);
    TNetSettings teacherSettings;
    teacherSettings.Host = "127.0.0.1";
    teacherSettings.HostPort = student.ServicePort();
    teacherSettings.SignKey = keyFile.toStdString();
    TNetLink teacher(teacherSettings);
    const auto spy = std::make_shared<TChainSpy>();
    teacher.AddTap(spy);
    // The chain starts before the lesson, as a lesson's first line does.
    teacher.SendChat("begin");

    std::atomic<bool> stop { false };
    std::atomic<long> forged { 0 };
    std::thread forger([&] {
        if (floodRate == 0)
            return;
        TLoopbackSocket socket;
        std::vector<std::string> kinds;
        for (int i = 0; i < 64; ++i)
            kinds.push_back(StrangerSigned(BitDatagram(i % 2)));
        TAnchor anchor;
        randombytes_buf(anchor.Chain.data(), anchor.Chain.size());
        kinds.push_back(AnchorBody(anchor) + std::string(64, '\x5a'));
        std::string underChain;
        std::size_t next = 0;
        auto due = Clock::now();
        while (!stop.load()) {
            due += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(due);
            if (underChain.empty()) {
                const std::lock_guard lock(spy->Mutex);
                underChain = spy->Sample;
            }
            for (int i = 0; i < floodRate / 1000; ++i, ++next) {
                std::string datagram = kinds[next % kinds.size()];
                if (next % 3 == 1 && !underChain.empty()) {
                    datagram = underChain;
                    datagram.back() = static_cast<char>(next);
                }
                (void)socket.SendTo(student.ServicePort(), datagram);
            }
            forged.fetch_add(floodRate / 1000);
        }
    });

    // The lesson starts once the flood runs.
    const auto settle = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<Clock::time_point> sentAt;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        for (int i = 0; i < kBitsPerTick && sentAt.size() < kBits; ++i) {
            teacher.SendBitInFrame(static_cast<int>(sentAt.size() % 2));
            sentAt.push_back(Clock::now());
        }
        teacher.FlushBits();
        if (sentAt.size() == kBits)
            tick.stop();
    });
    tick.start(1);
    QElapsedTimer waited;
    waited.start();
    while ((sentAt.size() < kBits || received.At.size() < kBits) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Whatever is still on its way.
    const auto end = Clock::now() + std::chrono::milliseconds(200);
    while (Clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stop = true;
    forger.join();

    TResult result;
    result.Lost = kBits - static_cast<int>(std::min<std::size_t>(received.At.size(), kBits));
    result.Refused = student.RefusedDatagrams();
    result.Forged = forged.load();
    // The i-th bit taken is the i-th sent while none is lost; with losses
    // the delays are a lower bound.
    std::vector<double> delays;
    for (std::size_t i = 0; i < std::min(received.At.size(), sentAt.size()); ++i)
        delays.push_back(std::chrono::duration<double, std::milli>(received.At[i] - sentAt[i]).count());
    std::sort(delays.begin(), delays.end());
    if (!delays.empty()) {
        result.MedianMs = delays[delays.size() / 2];
        result.P95Ms = delays[delays.size() * 95 / 100];
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0)
        return 1;
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("teacher.key"));
    const std::string trustKey = KeyHex(CreateKeyFile(keyFile));
    std::printf("A signed lesson of %d bits on loopback under a forged flood, 3 runs each:\n", kBits);
    for (int run = 1; run <= 3; ++run) {
        for (const int rate : { 0, 50000, 200000 }) {
            const TResult r = Run(keyFile, trustKey, rate);
            std::printf("  run %d, %s: %4d of %d bits lost, delay median %6.1f ms, 95th %6.1f ms; %ld forged sent, "
                        "%llu refused\n",
                run, rate == 0 ? "no flood (baseline)" : (rate == 50000 ? "50,000/s flood     " : "200,000/s flood    "),
                r.Lost, kBits, r.MedianMs, r.P95Ms, r.Forged, static_cast<unsigned long long>(r.Refused));
        }
    }
    std::printf("  goals: 50,000/s 0 lost and median delay at most 50 ms; 200,000/s at most 1 %% lost\n");
    return 0;
}
