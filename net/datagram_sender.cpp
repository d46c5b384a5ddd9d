#include "net/datagram_sender.h"

#include "common/win1251.h"
#include "net/datagram_tap.h"
#include "net/datagram_taps.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/multicast.h"
#include "net/net_settings.h"
#include "net/peer_resolver.h"
#include "net/sender_check.h"

namespace {

// Datagrams held beyond this many are handed over at once: a window that
// makes bits faster than the system sends them then waits for the send
// thread a batch at a time (about a millisecond each), within its frame,
// rather than a frame's worth at its end.
constexpr std::size_t kMostHeld = 512;
constexpr TIPv4 kLoopbackAddress = 0x7F000001;

} // namespace

TDatagramSender::TDatagramSender(const TNetSettings& settings, TPeerResolver& resolver, TDatagramTaps& taps)
    : m_settings(settings)
    , m_resolver(resolver)
    , m_taps(taps)
{
}

// What was handed over still leaves.
TDatagramSender::~TDatagramSender()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_handedOver.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void TDatagramSender::Send(std::string_view bytes)
{
    Flush();
    WaitUntilSent();
    const auto [address, port] = PrepareSend();
    if (TLessonSigner* signer = CurrentSigner()) {
        // The lesson's stream is signed under the chain.
        std::vector<std::string> out;
        signer->AwaitChain();
        signer->Chained(bytes, TSigningClock::now(), out);
        SendEach(address, port, out);
        return;
    }
    m_socket.SendTo(address, port, bytes);
    if (m_taps.Any())
        TapSent(address, port, bytes);
}

std::uint16_t TDatagramSender::LocalPort()
{
    EnsureSocket();
    return m_port;
}

// The socket is bound as it is made, so its port is known here, on the
// caller's thread, and the send thread only reads it.
void TDatagramSender::EnsureSocket()
{
    if (!m_socket) {
        m_socket = TUdpSocket::ForSending();
        m_port = m_socket.LocalPort();
        m_multicastSetUp.reset();
    }
}

void TDatagramSender::SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    Flush();
    WaitUntilSent();
    PrepareSocket(address);
    std::string storage;
    bytes = Sign(bytes, storage);
    m_socket.SendTo(address, port, bytes);
    if (m_taps.Any())
        TapSent(address, port, bytes);
}

void TDatagramSender::Hold(std::string_view bytes)
{
    m_held.emplace_back(bytes);
    if (m_held.size() >= kMostHeld)
        Flush();
}

void TDatagramSender::Flush()
{
    if (m_held.empty())
        return;
    std::vector<std::string> held = std::exchange(m_held, {});
    const auto [address, port] = PrepareSend();
    // Signed as they are handed over, in order: a chained datagram's time
    // is when it leaves, a batch later at most.
    if (TLessonSigner* signer = CurrentSigner()) {
        std::vector<std::string> out;
        out.reserve(held.size() + 2);
        signer->AwaitChain();
        const auto now = TSigningClock::now();
        for (const std::string& datagram : held)
            signer->Chained(datagram, now, out);
        held = std::move(out);
    }
    HandOver(address, port, std::move(held));
}

void TDatagramSender::HandOver(TIPv4 address, std::uint16_t port, std::vector<std::string> datagrams)
{
    TBatch batch { std::move(datagrams), address, port, m_taps.Any(), 0 };
    if (batch.Tapped)
        batch.Source = SourceFor(address, port);
    {
        // One batch may wait while another leaves: a sender that draws
        // faster than the system sends runs at most a frame ahead, rather
        // than piling up bits the peer would get late.
        std::unique_lock lock(m_lock);
        m_taken.wait(lock, [this] { return m_batches.empty(); });
        m_batches.push_back(std::move(batch));
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { RunSendThread(); });
    m_handedOver.notify_one();
}

void TDatagramSender::WaitUntilSent()
{
    std::unique_lock lock(m_lock);
    m_taken.wait(lock, [this] { return m_batches.empty() && !m_sending; });
}

void TDatagramSender::RunSendThread()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_handedOver.wait(lock, [this] { return m_stop || !m_batches.empty(); });
        if (m_batches.empty())
            return;
        const TBatch batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_sending = true;
        // The next frame may be handed over now.
        m_taken.notify_all();
        lock.unlock();
        SendBatch(batch);
        lock.lock();
        m_sending = false;
        m_taken.notify_all();
    }
}

// On the send thread. The socket, the port it was given and the taps are
// the caller's only while no batch is leaving (WaitUntilSent).
void TDatagramSender::SendBatch(const TBatch& batch)
{
    std::size_t sent = 0;
    try {
        m_socket.SendEachTo(batch.Address, batch.Port, batch.Datagrams, sent);
    } catch (...) {
        // The datagrams that did not leave are lost as on a wire; the next
        // datagram sent on its own reports a lasting fault.
    }
    if (!batch.Tapped)
        return;
    for (std::size_t i = 0; i < sent; ++i)
        m_taps.Sent({ batch.Source, m_port }, { batch.Address, batch.Port }, batch.Datagrams[i]);
}

void TDatagramSender::SendEach(TIPv4 address, std::uint16_t port, const std::vector<std::string>& datagrams)
{
    std::size_t sent = 0;
    const auto tapSent = [&] {
        if (!m_taps.Any())
            return;
        for (std::size_t i = 0; i < sent; ++i)
            TapSent(address, port, datagrams[i]);
    };
    try {
        m_socket.SendEachTo(address, port, datagrams, sent);
    } catch (...) {
        tapSent();
        throw;
    }
    tapSent();
}

void TDatagramSender::SendChainDue()
{
    if (!m_signer || m_settings.SignKey != m_signerFile)
        return;
    std::vector<std::string> out;
    m_signer->Due(TSigningClock::now(), out);
    if (out.empty())
        return;
    Flush();
    const auto [address, port] = PrepareSend();
    HandOver(address, port, std::move(out));
}

std::optional<std::chrono::steady_clock::time_point> TDatagramSender::NextChainDue() const
{
    return m_signer ? m_signer->NextDue() : std::nullopt;
}

void TDatagramSender::PrepareSigner()
{
    try {
        (void)CurrentSigner();
    } catch (const std::exception&) {
        // Left unread: the first send tries again and fails with the reason.
    }
}

void TDatagramSender::SetSequenceStore(std::shared_ptr<TSequenceStore> store)
{
    m_store = std::move(store);
    // A signer reads its numbers when made: the next send makes it anew.
    m_signer.reset();
    m_signerFile.clear();
}

std::pair<TIPv4, std::uint16_t> TDatagramSender::PrepareSend()
{
    if (m_toSelf) {
        PrepareSocket(kLoopbackAddress);
        return { kLoopbackAddress, *m_toSelf };
    }
    const TIPv4 address = m_resolver.AddressFor(m_settings.Host);
    PrepareSocket(address);
    return { address, static_cast<std::uint16_t>(m_settings.HostPort & 0xFFFF) };
}

void TDatagramSender::PrepareSocket(TIPv4 destination)
{
    EnsureSocket();
    PrepareMulticast(destination);
}

void TDatagramSender::PrepareMulticast(TIPv4 destination)
{
    if (!IsMulticast(destination))
        return;
    std::pair<int, std::string> wanted { m_settings.MulticastTTL, m_settings.Interface };
    if (m_multicastSetUp == wanted)
        return;
    // What was handed over leaves as it was set up for.
    WaitUntilSent();
    SetMulticastSending(
        m_socket.Handle(), m_settings.MulticastTTL, GroupInterface(m_settings.Interface, destination));
    m_multicastSetUp = std::move(wanted);
    m_source.reset();
}

TIPv4 TDatagramSender::SourceFor(TIPv4 destination, std::uint16_t port)
{
    if (m_source && m_source->first == destination)
        return m_source->second;
    TIPv4 source = 0;
    if (IsMulticast(destination)) {
        try {
            source = GroupInterface(m_settings.Interface, destination).Address;
        } catch (...) {
        }
    }
    if (source == 0) {
        try {
            TUdpSocket probe = TUdpSocket::ForSending();
            source = probe.SourceFor(destination, port);
        } catch (...) {
        }
    }
    m_source.emplace(destination, source);
    return source;
}

std::string_view TDatagramSender::Sign(std::string_view bytes, std::string& storage)
{
    TLessonSigner* signer = CurrentSigner();
    if (!signer)
        return bytes;
    storage = signer->Signed(bytes);
    return storage;
}

TLessonSigner* TDatagramSender::CurrentSigner()
{
    if (m_settings.SignKey != m_signerFile) {
        m_signer.reset();
        m_signerFile.clear();
        if (!m_settings.SignKey.empty()) {
            TKeySeed seed = LoadKeySeed(FromWin1251(m_settings.SignKey));
            m_signer = std::make_unique<TLessonSigner>(seed, m_store);
            seed.fill(0);
            m_signerFile = m_settings.SignKey;
        }
    }
    return m_signer.get();
}

void TDatagramSender::TapSent(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    m_taps.Sent({ SourceFor(address, port), m_port }, { address, port }, bytes);
}
