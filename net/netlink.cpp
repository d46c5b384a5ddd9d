#include "net/netlink.h"

#include "net/datagram_queue.h"
#include "net/datagram_receivers.h"
#include "net/host_address.h"
#include "net/receive_service.h"
#include "net/udp_socket.h"

#include <QPointer>
#include <atomic>
#include <optional>

namespace {

// Accepted sender: an address, or none while Host resolves to nothing.
constexpr std::uint64_t kNoPeer = ~std::uint64_t { 0 };

// Datagrams dispatched per turn of the event loop before the others get
// theirs, so that a flood never freezes repaints and input.
constexpr int kDispatchBatch = 256;

bool Accepted(std::uint64_t peer, TIPv4 sender)
{
    if (peer == kNoPeer)
        return false;
    const auto address = static_cast<TIPv4>(peer);
    return IsLoopback(address) ? IsLoopback(sender) : sender == address;
}

} // namespace

struct TNetLink::TImpl {
    TImpl(const TNetSettings& settings, TDatagramReceivers* receivers)
        : Settings(settings)
        , Receivers(receivers)
    {
    }

    const TNetSettings& Settings;
    TDatagramReceivers* Receivers;
    TUdpSocket SendSocket;
    std::atomic<std::uint64_t> Peer { kNoPeer };
    std::atomic<std::uint64_t> Dropped { 0 };
    TDatagramQueue Queue;
    bool Dispatching = false;
    std::optional<TReceiveService> Service; // last: stops before the rest goes
};

TNetLink::TNetLink(const TNetSettings& settings, TDatagramReceivers* receivers, QObject* parent)
    : QObject(parent)
    , m(std::make_unique<TImpl>(settings, receivers))
{
}

TNetLink::~TNetLink()
{
    StopService();
}

void TNetLink::SetReceivers(TDatagramReceivers* receivers)
{
    m->Receivers = receivers;
}

void TNetLink::SendDatagram(std::string_view bytes)
{
    TIPv4 address = 0;
    try {
        address = ResolveHost(m->Settings.Host);
    } catch (...) {
        m->Peer.store(kNoPeer);
        throw;
    }
    m->Peer.store(address);
    if (!m->SendSocket)
        m->SendSocket = TUdpSocket::ForSending();
    m->SendSocket.SendTo(address, static_cast<std::uint16_t>(m->Settings.HostPort & 0xFFFF), bytes);
}

void TNetLink::SendBit(int bit)
{
    m_bitStage.Pass(bit, [this](int leaving) {
        std::string datagram(1, 's');
        datagram += std::to_string(leaving);
        SendDatagram(datagram);
    });
}

void TNetLink::SendChat(std::string_view cipher)
{
    const std::size_t n = cipher.size();
    std::string datagram;
    datagram.reserve(3 + n);
    datagram += 'c';
    datagram += static_cast<char>(n & 0xFF);
    datagram += static_cast<char>((n >> 8) & 0xFF);
    datagram += cipher;
    SendDatagram(datagram);
}

void TNetLink::RestartService(int port)
{
    StopService();
    try {
        m->Peer.store(ResolveHost(m->Settings.Host));
    } catch (...) {
        m->Peer.store(kNoPeer); // accept nothing until Host resolves
    }
    // Runs on the receive thread; it never touches windows.
    auto handler = [impl = m.get(), self = this](TIPv4 sender, std::string_view datagram) {
        if (!Accepted(impl->Peer.load(), sender)) {
            impl->Dropped.fetch_add(1);
            return;
        }
        switch (impl->Queue.Push(std::string(datagram))) {
        case TDatagramQueue::TPushResult::Refused:
            impl->Dropped.fetch_add(1);
            break;
        case TDatagramQueue::TPushResult::QueuedIntoEmpty:
            self->PostDispatch();
            break;
        case TDatagramQueue::TPushResult::Queued:
            break;
        }
    };
    m->Service.emplace(static_cast<std::uint16_t>(port & 0xFFFF), std::move(handler), m->Dropped);
}

void TNetLink::StopService()
{
    m->Service.reset();
}

bool TNetLink::ServiceRunning() const
{
    return m->Service.has_value();
}

int TNetLink::ServicePort() const
{
    return m->Service ? m->Service->Port() : 0;
}

std::uint64_t TNetLink::DroppedDatagrams() const
{
    return m->Dropped.load();
}

bool TNetLink::InjectDatagram(std::string datagram)
{
    switch (m->Queue.Push(std::move(datagram))) {
    case TDatagramQueue::TPushResult::Refused:
        return false;
    case TDatagramQueue::TPushResult::QueuedIntoEmpty:
        PostDispatch();
        return true;
    case TDatagramQueue::TPushResult::Queued:
        return true;
    }
    return false;
}

void TNetLink::DispatchDatagram(std::string_view bytes)
{
    if (bytes.empty() || !m->Receivers)
        return;
    switch (bytes[0]) {
    case 's': {
        TBitReceiver* receiver = m->Receivers->BitReceiver();
        if (bytes.size() < 2 || bytes[1] < '0' || bytes[1] > '9')
            return;
        m_bitStage.NoteReceived(bytes[1] - '0');
        if (!receiver)
            return;
        receiver->ReceiveBit(bytes[1] - '0');
        return;
    }
    case 'c': {
        if (bytes.size() < 3)
            return;
        const std::size_t n = static_cast<unsigned char>(bytes[1])
            + 256 * std::size_t { static_cast<unsigned char>(bytes[2]) };
        // A message cut short is dropped whole: only bytes the datagram
        // carried may ever be shown.
        if (bytes.size() - 3 < n)
            return;
        if (TChatReceiver* receiver = m->Receivers->ChatReceiver())
            receiver->ReceiveChat(bytes.substr(3, n));
        return;
    }
    default:
        return;
    }
}

bool TNetLink::Dispatching() const
{
    return m->Dispatching;
}

void TNetLink::PostDispatch()
{
    QMetaObject::invokeMethod(
        this, [this] { DispatchQueued(); }, Qt::QueuedConnection);
}

void TNetLink::DispatchQueued()
{
    // A dispatch that lets the user interface run brings us here nested;
    // the next datagram then waits until the running one has returned.
    if (m->Dispatching)
        return;
    const QPointer<TNetLink> alive(this);
    for (int i = 0; i < kDispatchBatch; ++i) {
        std::optional<std::string> datagram = m->Queue.Pop();
        if (!datagram)
            return;
        m->Dispatching = true;
        try {
            DispatchDatagram(*datagram);
        } catch (...) {
            // A failure inside a receiving window is swallowed.
        }
        if (!alive)
            return;
        m->Dispatching = false;
    }
    if (!m->Queue.Empty())
        PostDispatch();
}
