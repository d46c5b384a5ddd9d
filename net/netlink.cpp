#include "net/netlink.h"

#include "net/datagram_dispatcher.h"
#include "net/datagram_format.h"
#include "net/datagram_sender.h"
#include "net/datagram_taps.h"
#include "net/lesson_signature.h"
#include "net/multicast.h"
#include "net/peer_resolver.h"
#include "net/receive_service.h"
#include "net/sender_check.h"
#include "net/sequence_store.h"
#include "net/udp_socket.h"

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <utility>

struct TNetLink::TImpl {
    explicit TImpl(const TNetSettings& settings)
        : Settings(settings)
        , Sender(settings, Resolver, Taps)
        , Filter(Resolver, Taps)
    {
    }

    const TNetSettings& Settings;
    TPeerResolver Resolver;
    TDatagramTaps Taps;
    TDatagramSender Sender;
    TReceiveFilter Filter;
    TDatagramDispatcher Dispatcher;
    TReceiveService::TCounts Received;
    std::atomic<std::uint64_t> Accepted { 0 };
    std::shared_ptr<TSequenceStore> Store;
    QTimer* ChainDue = nullptr; // sends the key chain's own datagrams when due
    std::chrono::steady_clock::time_point ChainDueAt; // while it runs
    // The send stage hears of every bit dispatched, before any window.
    TDatagramReceivers::TRegistration BitStage;
    std::optional<TReceiveService> Service; // last: stops before the rest goes
};

TNetLink::TNetLink(const TNetSettings& settings, QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<TImpl>(settings))
{
    m_impl->BitStage = m_impl->Dispatcher.Receivers().Add<TBitReceiver>(m_bitStage);
    m_impl->ChainDue = new QTimer(this);
    m_impl->ChainDue->setSingleShot(true);
    m_impl->ChainDue->setTimerType(Qt::PreciseTimer);
    connect(m_impl->ChainDue, &QTimer::timeout, this, [this] {
        try {
            SendChainDue();
        } catch (...) {
            // A send that fails now is tried again when the next is due.
        }
        ScheduleChainDue();
    });
}

TNetLink::~TNetLink()
{
    StopService();
}

TDatagramReceivers& TNetLink::Receivers()
{
    return m_impl->Dispatcher.Receivers();
}

// The receive side knows this copy's own datagrams by their port before
// the first one comes back.
void TNetLink::SendDatagram(std::string_view bytes)
{
    m_impl->Filter.SetOwnPort(m_impl->Sender.LocalPort());
    m_impl->Sender.Send(bytes);
    ScheduleChainDue();
}

void TNetLink::SendDatagramTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    m_impl->Filter.SetOwnPort(m_impl->Sender.LocalPort());
    m_impl->Sender.SendTo(address, port, bytes);
    ScheduleChainDue();
}

void TNetLink::SendChainDue()
{
    m_impl->Sender.SendChainDue();
}

void TNetLink::ScheduleChainDue()
{
    const std::optional<std::chrono::steady_clock::time_point> due = m_impl->Sender.NextChainDue();
    if (!due) {
        m_impl->ChainDue->stop();
        return;
    }
    // Restarted only when due sooner: a send at full speed asks every few
    // microseconds, a timer's restart costs more than the send.
    if (m_impl->ChainDue->isActive() && m_impl->ChainDueAt <= *due)
        return;
    m_impl->ChainDueAt = *due;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
    m_impl->ChainDue->start(std::max(0, static_cast<int>(wait.count())));
}

void TNetLink::SetSequenceFile(const QString& path)
{
    m_impl->Store = path.isEmpty() ? nullptr : std::make_shared<TSequenceStore>(path);
    m_impl->Sender.SetSequenceStore(m_impl->Store);
}

void TNetLink::SendToSelf(bool on)
{
    const int port = ServicePort();
    m_impl->Sender.SetToSelf(on && port > 0 ? std::optional(static_cast<std::uint16_t>(port)) : std::nullopt);
}

void TNetLink::SendBit(int bit)
{
    m_bitStage.Pass(bit, [this](int leaving) { SendDatagram(BitDatagram(leaving)); });
}

void TNetLink::SendBitInFrame(int bit)
{
    m_bitStage.Pass(bit, [this](int leaving) { m_impl->Sender.Hold(BitDatagram(leaving)); });
}

void TNetLink::FlushBits()
{
    m_impl->Filter.SetOwnPort(m_impl->Sender.LocalPort());
    m_impl->Sender.Flush();
    ScheduleChainDue();
}

void TNetLink::SendChat(std::string_view cipher)
{
    SendDatagram(ChatDatagram(cipher));
}

void TNetLink::RestartService(int port)
{
    StopService();
    std::unique_ptr<TLessonVerifier> verifier;
    if (!m_impl->Settings.TrustKey.empty())
        verifier = std::make_unique<TLessonVerifier>(ParseTrustedKeys(m_impl->Settings.TrustKey), m_impl->Store);
    m_impl->Resolver.Refresh(m_impl->Settings.Host);
    TUdpSocket socket = TUdpSocket::BoundTo(static_cast<std::uint16_t>(port & 0xFFFF));
    if (const std::optional<TIPv4> peer = m_impl->Resolver.Peer(); peer && IsMulticast(*peer))
        JoinGroup(socket.Handle(), *peer, GroupInterface(m_impl->Settings.Interface, *peer));
    m_impl->Filter.Configure(LocalNetworks(), std::move(verifier));
    // Runs on the receive thread; it never touches windows.
    auto handler = [impl = m_impl.get()](TEndpoint from, TEndpoint to, std::string_view datagram) {
        const auto deliver = [impl](std::string_view plain, TEndpoint sender) {
            impl->Dispatcher.Enqueue(std::string(plain), sender);
            // Last, so that a reader who sees the count may count on the
            // datagram's dispatch being on its way.
            impl->Accepted.fetch_add(1);
        };
        if (const std::optional<std::string_view> plain = impl->Filter.Pass(from, to, datagram, deliver))
            deliver(*plain, from);
    };
    m_impl->Service.emplace(std::move(socket), std::move(handler), m_impl->Received);
    m_impl->Sender.PrepareSigner();
}

void TNetLink::StopService()
{
    m_impl->Service.reset();
}

bool TNetLink::ServiceRunning() const
{
    return m_impl->Service.has_value();
}

int TNetLink::ServicePort() const
{
    return m_impl->Service ? m_impl->Service->Port() : 0;
}

std::uint64_t TNetLink::DroppedDatagrams() const
{
    return m_impl->Received.TooLong.load() + m_impl->Filter.Refused() + m_impl->Dispatcher.QueueDropped();
}

std::uint64_t TNetLink::LostDatagrams() const
{
    return m_impl->Received.SystemDropped.load() + m_impl->Dispatcher.QueueDropped();
}

std::uint64_t TNetLink::AcceptedDatagrams() const
{
    return m_impl->Accepted.load();
}

std::uint64_t TNetLink::RefusedDatagrams() const
{
    return m_impl->Filter.Refused();
}

std::optional<TIPv4> TNetLink::LastRefusedSender() const
{
    return m_impl->Filter.LastRefusedSender();
}

std::vector<TRefusalSource> TNetLink::BusiestRefusedSenders(std::size_t most) const
{
    return m_impl->Filter.BusiestRefused(most);
}

bool TNetLink::LastDatagramRefused() const
{
    return m_impl->Filter.LastRefused();
}

TRefusalReason TNetLink::LastRefusalReason() const
{
    return m_impl->Filter.LastReason();
}

std::optional<TIPv4> TNetLink::PeerAddress() const
{
    return m_impl->Resolver.Peer();
}

void TNetLink::SetResolver(std::function<TIPv4(std::string_view host)> resolve)
{
    m_impl->Resolver.SetResolve(std::move(resolve));
}

void TNetLink::AddTap(std::shared_ptr<TDatagramTap> tap)
{
    m_impl->Taps.Add(std::move(tap));
}

void TNetLink::RemoveTap(const TDatagramTap* tap)
{
    m_impl->Taps.Remove(tap);
}

bool TNetLink::InjectDatagram(std::string datagram, TEndpoint from)
{
    return m_impl->Dispatcher.Inject(std::move(datagram), from);
}

void TNetLink::DispatchDatagram(std::string_view bytes, TEndpoint from)
{
    m_impl->Dispatcher.Dispatch(bytes, from);
}

bool TNetLink::Dispatching() const
{
    return m_impl->Dispatcher.Dispatching();
}

bool TNetLink::DatagramsWaiting() const
{
    return m_impl->Dispatcher.DatagramsWaiting();
}

bool TNetLink::DispatchPending() const
{
    return m_impl->Dispatcher.DispatchPending();
}

void TNetLink::RunQueuedDispatches()
{
    m_impl->Dispatcher.RunQueued();
}
