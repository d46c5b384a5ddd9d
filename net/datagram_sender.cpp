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

// Datagrams held beyond this many leave at once, so that one call into the
// system (about a millisecond for these) never holds back the frame's
// pass; a frame of the fastest sending holds a few thousand bits.
constexpr std::size_t kMostHeld = 512;
constexpr TIPv4 kLoopbackAddress = 0x7F000001;

} // namespace

TDatagramSender::TDatagramSender(const TNetSettings& settings, TPeerResolver& resolver, TDatagramTaps& taps)
    : m_settings(settings)
    , m_resolver(resolver)
    , m_taps(taps)
{
}

TDatagramSender::~TDatagramSender() = default;

void TDatagramSender::Send(std::string_view bytes)
{
    if (m_toSelf) {
        SendTo(kLoopbackAddress, *m_toSelf, bytes);
        return;
    }
    const TIPv4 address = m_resolver.AddressFor(m_settings.Host);
    SendTo(address, static_cast<std::uint16_t>(m_settings.HostPort & 0xFFFF), bytes);
}

std::uint16_t TDatagramSender::LocalPort()
{
    EnsureSocket();
    if (m_port == 0)
        m_port = m_socket.LocalPort();
    return m_port;
}

void TDatagramSender::EnsureSocket()
{
    if (!m_socket) {
        m_socket = TUdpSocket::ForSending();
        m_port = 0;
        m_multicastSetUp.reset();
    }
}

void TDatagramSender::SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    Flush();
    PrepareSocket(address);
    std::string storage;
    bytes = Sign(bytes, storage);
    m_socket.SendTo(address, port, bytes);
    if (m_taps.Any())
        TapSent(address, port, bytes);
}

void TDatagramSender::Hold(std::string_view bytes)
{
    std::string storage;
    const std::string_view leaving = Sign(bytes, storage);
    if (storage.empty())
        m_held.emplace_back(leaving);
    else
        m_held.push_back(std::move(storage));
    if (m_held.size() >= kMostHeld)
        Flush();
}

void TDatagramSender::Flush()
{
    if (m_held.empty())
        return;
    const std::vector<std::string> held = std::exchange(m_held, {});
    std::size_t sent = 0;
    const auto tapSent = [&](TIPv4 address, std::uint16_t port) {
        if (!m_taps.Any())
            return;
        for (std::size_t i = 0; i < sent; ++i)
            TapSent(address, port, held[i]);
    };
    const auto [address, port] = PrepareSend();
    try {
        m_socket.SendEachTo(address, port, held, sent);
    } catch (...) {
        tapSent(address, port);
        throw;
    }
    tapSent(address, port);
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
            m_signer = std::make_unique<TLessonSigner>(seed);
            seed.fill(0);
            m_signerFile = m_settings.SignKey;
        }
    }
    return m_signer.get();
}

void TDatagramSender::TapSent(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    if (m_port == 0)
        m_port = m_socket.LocalPort();
    m_taps.Sent({ SourceFor(address, port), m_port }, { address, port }, bytes);
}
