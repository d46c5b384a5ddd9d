#include "net/netlink.h"

#include "common/win1251.h"
#include "net/datagram_format.h"
#include "net/datagram_queue.h"
#include "net/datagram_receivers.h"
#include "net/datagram_tap.h"
#include "net/host_address.h"
#include "net/lesson_signature.h"
#include "net/multicast.h"
#include "net/peer_resolver.h"
#include "net/receive_service.h"
#include "net/sender_check.h"
#include "net/sequence_store.h"
#include "net/udp_socket.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Datagrams dispatched per turn of the event loop, and the time a turn may
// take, before the other events get theirs, so that a flood never freezes
// repaints and input.
constexpr int kDispatchBatch = 256;
constexpr std::chrono::milliseconds kBatchTime { 8 };

constexpr std::uint64_t kNone = ~std::uint64_t { 0 };

TRefusalReason RefusalOf(TSignatureVerdict verdict)
{
    switch (verdict) {
    case TSignatureVerdict::Accepted:
    case TSignatureVerdict::BadSignature:
        return TRefusalReason::BadSignature;
    case TSignatureVerdict::Unsigned:
        return TRefusalReason::Unsigned;
    case TSignatureVerdict::Replayed:
        return TRefusalReason::Replayed;
    case TSignatureVerdict::TooOld:
        return TRefusalReason::TooOld;
    case TSignatureVerdict::Late:
        return TRefusalReason::Late;
    case TSignatureVerdict::Overflow:
        return TRefusalReason::Overflow;
    }
    return TRefusalReason::BadSignature;
}

// Bits held for a frame beyond this many leave at once, so that one call
// into the system (about a millisecond for these) never holds back the
// frame's pass; a frame of the fastest sending holds a few thousand.
constexpr std::size_t kMostHeldBits = 512;

// The queue holds what the receivers take in this long, as measured while
// they take it, so that after any flood the link catches up within it: a
// chat line behind a flood waits no longer. Never fewer than kMinQueued,
// so that a user interface busy for a moment loses nothing of a peer's
// steady stream, and a long line (1,000 characters are 8,008 bits) from a
// scrambler faster than this copy, whose bits come a frame's at a time,
// arrives whole.
constexpr std::chrono::nanoseconds kQueuedWork = std::chrono::seconds(1);
constexpr std::size_t kMinQueued = 16384;
constexpr std::chrono::milliseconds kLongestTurn { 1000 };

// The taps of a link. The receive thread calls them while holding the
// lock, so that once RemoveTap has taken it no new call starts; the flag
// lets a link without taps pass by without touching the lock.
struct TTaps {
    std::atomic<bool> Any { false };
    std::mutex Mutex;
    std::vector<std::shared_ptr<TDatagramTap>> List;

    bool Attached(const TDatagramTap* tap)
    {
        return std::any_of(List.begin(), List.end(), [&](const auto& t) { return t.get() == tap; });
    }
};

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
    std::uint16_t SendPort = 0;
    std::vector<std::string> HeldBits; // waiting for FlushBits
    // What the send socket is set up for when Host is a group.
    std::optional<std::pair<int, std::string>> MulticastSetUp;
    // The source address the system picks for the last destination.
    std::optional<std::pair<TIPv4, TIPv4>> Source;
    TPeerResolver Resolver;
    std::vector<TLocalNetwork> Networks; // fixed while the service runs
    std::atomic<std::uint64_t> Dropped { 0 };
    std::atomic<std::uint64_t> Accepted { 0 };
    std::atomic<std::uint64_t> Refused { 0 };
    std::atomic<std::uint64_t> LastRefused { kNone };
    std::atomic<bool> LastWasRefused { false };
    std::atomic<TRefusalReason> LastReason { TRefusalReason::Sender };
    TRefusalTally RefusalSources;
    // The signing key and the file it came from; none while SignKey is
    // empty.
    std::unique_ptr<TLessonSigner> Signer;
    std::string SignerFile;
    std::shared_ptr<TSequenceStore> Store;
    QTimer* ChainDue = nullptr; // sends the chain's own datagrams when due
    // Only the receive thread uses it; replaced while the service is
    // stopped.
    std::unique_ptr<TLessonVerifier> Verifier;
    TDatagramQueue Queue;
    TTaps Taps;
    bool Dispatching = false;
    double NanosecondsPerDatagram = 0; // the measured drain cost; 0 before any
    // When the last batch ended leaving datagrams queued; unset otherwise.
    std::optional<std::chrono::steady_clock::time_point> LastBatchEnd;
    std::optional<TReceiveService> Service; // last: stops before the rest goes

    // Where the next datagram goes, the socket made ready for it.
    std::pair<TIPv4, std::uint16_t> PrepareSend();
    void PrepareSocket(TIPv4 destination);
    TIPv4 SourceFor(TIPv4 destination, std::uint16_t port);
    TLessonSigner* CurrentSigner();
    void Refuse(TIPv4 sender, TRefusalReason reason);
    // On the receive thread: a datagram taken, shown to the taps first.
    void Tap(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted);
    void Deliver(TNetLink& link, std::string_view plain, TEndpoint from);
    void SendEach(TIPv4 address, std::uint16_t port, const std::vector<std::string>& datagrams);
    void PrepareMulticast(TIPv4 destination);
    void TapSent(TIPv4 address, std::uint16_t port, std::string_view bytes);
};

std::pair<TIPv4, std::uint16_t> TNetLink::TImpl::PrepareSend()
{
    const TIPv4 address = Resolver.AddressFor(Settings.Host);
    PrepareSocket(address);
    return { address, static_cast<std::uint16_t>(Settings.HostPort & 0xFFFF) };
}

void TNetLink::TImpl::PrepareSocket(TIPv4 destination)
{
    if (!SendSocket) {
        SendSocket = TUdpSocket::ForSending();
        SendPort = 0;
        MulticastSetUp.reset();
    }
    PrepareMulticast(destination);
}

TIPv4 TNetLink::TImpl::SourceFor(TIPv4 destination, std::uint16_t port)
{
    if (Source && Source->first == destination)
        return Source->second;
    TIPv4 source = 0;
    if (IsMulticast(destination)) {
        try {
            source = GroupInterface(Settings.Interface, destination).Address;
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
    Source.emplace(destination, source);
    return source;
}

TLessonSigner* TNetLink::TImpl::CurrentSigner()
{
    if (Settings.SignKey != SignerFile) {
        Signer.reset();
        SignerFile.clear();
        if (!Settings.SignKey.empty()) {
            TKeySeed seed = LoadKeySeed(FromWin1251(Settings.SignKey));
            Signer = std::make_unique<TLessonSigner>(seed, Store);
            seed.fill(0);
            SignerFile = Settings.SignKey;
        }
    }
    return Signer.get();
}

void TNetLink::TImpl::Refuse(TIPv4 sender, TRefusalReason reason)
{
    LastRefused.store(sender);
    LastReason.store(reason);
    LastWasRefused.store(true);
    RefusalSources.Count(sender);
    Refused.fetch_add(1);
    Dropped.fetch_add(1);
}

void TNetLink::TImpl::Tap(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted)
{
    if (!Taps.Any.load(std::memory_order_acquire))
        return;
    const std::lock_guard lock(Taps.Mutex);
    for (const auto& tap : Taps.List)
        tap->Received(from, to, datagram, accepted);
}

void TNetLink::TImpl::Deliver(TNetLink& link, std::string_view plain, TEndpoint from)
{
    // A chat line is one datagram a person wrote: a flood of bits never
    // crowds it out, it only waits its turn.
    const bool chat = ChatMessageOf(plain).has_value();
    const TDatagramQueue::TPushResult queued = Queue.Push(std::string(plain), chat, from);
    LastWasRefused.store(false);
    switch (queued) {
    case TDatagramQueue::TPushResult::Refused:
        Dropped.fetch_add(1);
        break;
    case TDatagramQueue::TPushResult::QueuedIntoEmpty:
        link.PostDispatch();
        break;
    case TDatagramQueue::TPushResult::Queued:
        break;
    }
    // Last, so that a reader who sees the count may count on the
    // datagram's dispatch being on its way.
    Accepted.fetch_add(1);
}

void TNetLink::TImpl::SendEach(TIPv4 address, std::uint16_t port, const std::vector<std::string>& datagrams)
{
    std::size_t sent = 0;
    const auto tapSent = [&] {
        if (!Taps.Any.load(std::memory_order_acquire))
            return;
        for (std::size_t i = 0; i < sent; ++i)
            TapSent(address, port, datagrams[i]);
    };
    try {
        SendSocket.SendEachTo(address, port, datagrams, sent);
    } catch (...) {
        tapSent();
        throw;
    }
    tapSent();
}

void TNetLink::TImpl::PrepareMulticast(TIPv4 destination)
{
    if (!IsMulticast(destination))
        return;
    std::pair<int, std::string> wanted { Settings.MulticastTTL, Settings.Interface };
    if (MulticastSetUp == wanted)
        return;
    SetMulticastSending(
        SendSocket.Descriptor(), Settings.MulticastTTL, GroupInterface(Settings.Interface, destination));
    MulticastSetUp = std::move(wanted);
    Source.reset();
}

void TNetLink::TImpl::TapSent(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    std::vector<std::shared_ptr<TDatagramTap>> taps;
    {
        const std::lock_guard lock(Taps.Mutex);
        taps = Taps.List;
    }
    if (SendPort == 0)
        SendPort = SendSocket.LocalPort();
    const TEndpoint from { SourceFor(address, port), SendPort };
    const TEndpoint to { address, port };
    for (const auto& tap : taps) {
        // A tap removed by an earlier one's call gets nothing more.
        {
            const std::lock_guard lock(Taps.Mutex);
            if (!Taps.Attached(tap.get()))
                continue;
        }
        tap->Sent(from, to, bytes);
    }
}

TNetLink::TNetLink(const TNetSettings& settings, TDatagramReceivers* receivers, QObject* parent)
    : QObject(parent)
    , m(std::make_unique<TImpl>(settings, receivers))
{
    m->ChainDue = new QTimer(this);
    m->ChainDue->setSingleShot(true);
    m->ChainDue->setTimerType(Qt::PreciseTimer);
    connect(m->ChainDue, &QTimer::timeout, this, [this] {
        try {
            SendChainDue();
        } catch (...) {
            // A send that fails now is tried again with the next datagram.
        }
        ScheduleChainDue();
    });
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
    FlushBits();
    const auto [address, port] = m->PrepareSend();
    SendSigned(address, port, bytes, true);
}

void TNetLink::SendDatagramTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    FlushBits();
    m->PrepareSocket(address);
    SendSigned(address, port, bytes, false);
}

void TNetLink::SendSigned(TIPv4 address, std::uint16_t port, std::string_view bytes, bool lesson)
{
    TLessonSigner* signer = m->CurrentSigner();
    if (signer && lesson) {
        // The lesson's stream is signed by the chain; its own datagrams
        // go the same way, in order.
        std::vector<std::string> out;
        signer->Chained(bytes, TSigningClock::now(), out);
        m->SendEach(address, port, out);
        ScheduleChainDue();
        return;
    }
    std::string signedBytes;
    if (signer) {
        signedBytes = signer->Signed(bytes);
        bytes = signedBytes;
    }
    m->SendSocket.SendTo(address, port, bytes);
    if (m->Taps.Any.load(std::memory_order_acquire))
        m->TapSent(address, port, bytes);
}

void TNetLink::SendChainDue()
{
    TLessonSigner* signer = m->Signer.get();
    if (!signer || m->Settings.SignKey != m->SignerFile)
        return;
    std::vector<std::string> out;
    signer->Due(TSigningClock::now(), out);
    if (out.empty())
        return;
    const auto [address, port] = m->PrepareSend();
    m->SendEach(address, port, out);
}

void TNetLink::ScheduleChainDue()
{
    const TLessonSigner* signer = m->Signer.get();
    const std::optional<TSigningClock::time_point> due = signer ? signer->NextDue() : std::nullopt;
    if (!due) {
        m->ChainDue->stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - TSigningClock::now());
    m->ChainDue->start(std::max<int>(0, static_cast<int>(wait.count())));
}

void TNetLink::SendBit(int bit)
{
    m_bitStage.Pass(bit, [this](int leaving) { SendDatagram(BitDatagram(leaving)); });
}

void TNetLink::SendBitInFrame(int bit)
{
    m_bitStage.Pass(bit, [this](int leaving) {
        m->HeldBits.push_back(BitDatagram(leaving));
        if (m->HeldBits.size() >= kMostHeldBits)
            FlushBits();
    });
}

void TNetLink::FlushBits()
{
    if (m->HeldBits.empty())
        return;
    std::vector<std::string> held = std::exchange(m->HeldBits, {});
    const auto [address, port] = m->PrepareSend();
    // Signed as they leave, in the bits' order: a chained datagram's time
    // is when it is sent.
    if (TLessonSigner* signer = m->CurrentSigner()) {
        std::vector<std::string> out;
        out.reserve(held.size() + 2);
        const auto now = TSigningClock::now();
        for (const std::string& bit : held)
            signer->Chained(bit, now, out);
        held = std::move(out);
        m->SendEach(address, port, held);
        ScheduleChainDue();
        return;
    }
    m->SendEach(address, port, held);
}

void TNetLink::SendChat(std::string_view cipher)
{
    SendDatagram(ChatDatagram(cipher));
}

void TNetLink::RestartService(int port)
{
    StopService();
    m->Verifier.reset();
    if (!m->Settings.TrustKey.empty())
        m->Verifier = std::make_unique<TLessonVerifier>(ParseTrustedKeys(m->Settings.TrustKey), m->Store);
    m->Resolver.Refresh(m->Settings.Host);
    TUdpSocket socket = TUdpSocket::BoundTo(static_cast<std::uint16_t>(port & 0xFFFF));
    if (const std::optional<TIPv4> peer = m->Resolver.Peer(); peer && IsMulticast(*peer))
        JoinGroup(socket.Descriptor(), *peer, GroupInterface(m->Settings.Interface, *peer));
    m->Networks = LocalNetworks();
    // Runs on the receive thread; it never touches windows.
    auto handler = [impl = m.get(), self = this](TEndpoint from, TEndpoint to, std::string_view datagram) {
        if (!SenderAccepted(impl->Resolver.Peer(), from.Address, impl->Networks)) {
            impl->Tap(from, to, datagram, false);
            impl->Refuse(from.Address, TRefusalReason::Sender);
            impl->Resolver.RefreshInBackground();
            return;
        }
        if (!impl->Verifier) {
            impl->Tap(from, to, datagram, true);
            impl->Deliver(*self, datagram, from);
            return;
        }
        // What the signature check makes of it, now or once its key comes.
        struct TVerdicts final : TVerdictSink {
            TImpl& Impl;
            TNetLink& Link;
            TVerdicts(TImpl& impl, TNetLink& link)
                : Impl(impl)
                , Link(link)
            {
            }
            void Taken(const TSignedDatagram& d, std::string_view plain) override
            {
                Impl.Tap(d.From, d.To, d.Bytes, true);
                Impl.Deliver(Link, plain, d.From);
            }
            void Refused(const TSignedDatagram& d, TSignatureVerdict why) override
            {
                Impl.Tap(d.From, d.To, d.Bytes, false);
                Impl.Refuse(d.From.Address, RefusalOf(why));
            }
            void ChainDatagram(const TSignedDatagram& d) override { Impl.Tap(d.From, d.To, d.Bytes, true); }
        } verdicts(*impl, *self);
        impl->Verifier->Check({ datagram, from, to }, TSigningClock::now(), verdicts);
    };
    m->Service.emplace(std::move(socket), std::move(handler), m->Dropped);
}

void TNetLink::SetSequenceFile(const QString& path)
{
    m->Store = path.isEmpty() ? nullptr : std::make_shared<TSequenceStore>(path);
    // A signer reads its numbers when made: the next send makes it anew.
    m->Signer.reset();
    m->SignerFile.clear();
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

std::uint64_t TNetLink::AcceptedDatagrams() const
{
    return m->Accepted.load();
}

std::uint64_t TNetLink::RefusedDatagrams() const
{
    return m->Refused.load();
}

std::optional<TIPv4> TNetLink::LastRefusedSender() const
{
    const std::uint64_t sender = m->LastRefused.load();
    if (sender == kNone)
        return std::nullopt;
    return static_cast<TIPv4>(sender);
}

std::vector<TRefusalSource> TNetLink::BusiestRefusedSenders(std::size_t most) const
{
    return m->RefusalSources.Busiest(most);
}

bool TNetLink::LastDatagramRefused() const
{
    return m->LastWasRefused.load();
}

TRefusalReason TNetLink::LastRefusalReason() const
{
    return m->LastReason.load();
}

std::optional<TIPv4> TNetLink::PeerAddress() const
{
    return m->Resolver.Peer();
}

void TNetLink::SetResolver(std::function<TIPv4(std::string_view host)> resolve)
{
    m->Resolver.SetResolve(std::move(resolve));
}

void TNetLink::AddTap(std::shared_ptr<TDatagramTap> tap)
{
    if (!tap)
        return;
    const std::lock_guard lock(m->Taps.Mutex);
    m->Taps.List.push_back(std::move(tap));
    m->Taps.Any.store(true, std::memory_order_release);
}

void TNetLink::RemoveTap(const TDatagramTap* tap)
{
    const std::lock_guard lock(m->Taps.Mutex);
    std::erase_if(m->Taps.List, [&](const auto& t) { return t.get() == tap; });
    m->Taps.Any.store(!m->Taps.List.empty(), std::memory_order_release);
}

bool TNetLink::InjectDatagram(std::string datagram, TEndpoint from)
{
    switch (m->Queue.Push(std::move(datagram), false, from)) {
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
void TNetLink::DispatchDatagram(std::string_view bytes, TEndpoint from)
{
    if (!m->Receivers)
        return;
    // The practicum takes note first: a receiving window may let the user
    // interface run, and when it returns the practicum may be gone.
    if (const std::optional<int> bit = BitOf(bytes)) {
        m_bitStage.NoteReceived(*bit);
        if (TLessonReceiver* practicum = m->Receivers->LessonReceiver())
            practicum->NoteBit(*bit);
        if (TBitReceiver* receiver = m->Receivers->BitReceiver())
            receiver->ReceiveBit(*bit);
    } else if (const std::optional<std::string_view> message = ChatMessageOf(bytes)) {
        if (TLessonReceiver* practicum = m->Receivers->LessonReceiver())
            practicum->NoteChat(*message);
        if (TChatReceiver* receiver = m->Receivers->ChatReceiver())
            receiver->ReceiveChat(*message);
    } else if (const std::optional<TLessonDatagram> lesson = LessonOf(bytes)) {
        if (TLessonReceiver* practicum = m->Receivers->LessonReceiver())
            practicum->ReceiveLesson(from, lesson->ReplyPort, lesson->Lesson);
    } else if (const std::optional<TResultReport> result = ResultOf(bytes)) {
        if (TResultReceiver* receiver = m->Receivers->ResultReceiver())
            receiver->ReceiveResult(from, *result);
    }
}

bool TNetLink::Dispatching() const
{
    return m->Dispatching;
}

bool TNetLink::DatagramsWaiting() const
{
    return !m->Queue.Empty();
}

bool TNetLink::DispatchPending() const
{
    return m->Dispatching || !m->Queue.Empty();
}

void TNetLink::RunQueuedDispatches()
{
    DispatchQueued();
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
    const auto start = std::chrono::steady_clock::now();
    int dispatched = 0;
    for (; dispatched < kDispatchBatch; ++dispatched) {
        if (dispatched > 0 && (dispatched & 7) == 0 && std::chrono::steady_clock::now() - start > kBatchTime)
            break;
        TEndpoint from;
        std::optional<std::string> datagram = m->Queue.Pop(&from);
        if (!datagram)
            break;
        m->Dispatching = true;
        try {
            DispatchDatagram(*datagram, from);
        } catch (...) {
            // A failure inside a receiving window is swallowed.
        }
        if (!alive)
            return;
        m->Dispatching = false;
    }
    const auto end = std::chrono::steady_clock::now();
    // While the queue stays full, the time from the last batch's end to
    // this one's counts too: repaints, other events and other programs
    // take their share between batches, and the drain is what the bound is
    // about. A longer gap is a user interface blocked elsewhere, which says
    // nothing of it.
    auto took = end - start;
    if (m->LastBatchEnd && start - *m->LastBatchEnd < kLongestTurn)
        took = end - *m->LastBatchEnd;
    if (dispatched > 0)
        BoundQueueByWork(dispatched, took);
    m->LastBatchEnd.reset();
    if (!m->Queue.Empty()) {
        m->LastBatchEnd = end;
        PostDispatch();
    }
}

void TNetLink::BoundQueueByWork(int dispatched, std::chrono::nanoseconds took)
{
    // Smoothed over batches, so that one slow datagram (a window that let
    // the user interface run) does not throw the bound about.
    const double cost = static_cast<double>(took.count()) / dispatched;
    double& smoothed = m->NanosecondsPerDatagram;
    smoothed = smoothed == 0 ? cost : 0.8 * smoothed + 0.2 * cost;
    const double fits = static_cast<double>(kQueuedWork.count()) / std::max(smoothed, 1.0);
    m->Queue.SetLimit(std::max(kMinQueued, static_cast<std::size_t>(std::min(fits, 1e9))));
}
