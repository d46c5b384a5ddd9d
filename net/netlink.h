#pragma once

#include "net/bit_send_stage.h"
#include "net/datagram_receivers.h"
#include "net/datagram_tap.h"
#include "net/host_address.h"
#include "net/net_settings.h"
#include "net/receive_filter.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sends datagrams to Host:HostPort (TDatagramSender) and runs the
// receiving service on a local port, whose thread passes each datagram
// through the receive filter (TReceiveFilter: the sender check and, with
// TrustKey set, the signature check) into the dispatcher's bounded queue;
// the dispatcher (TDatagramDispatcher) hands them to the receivers the
// windows registered, on the user-interface thread.
// Only datagrams from the address Host resolves to are accepted (any
// 127.0.0.0/8 sender when that is a loopback address, any sender on this
// machine's networks when it is a multicast group, which the service then
// joins). Host is resolved when the service starts, when it changes, and
// again once a second while sends go on; a refused datagram also has it
// resolved again (off this thread) when the last lookup is a second old.
// With SignKey set every datagram sent is signed; with TrustKey set a
// received one must also carry the signature of a trusted key, checked on
// the receive thread (see lesson_signature.h). A signed lesson's datagrams
// are taken once their key comes, a few milliseconds after they were
// sent; the key chain's own datagrams leave from a timer of the link.
// Ports are taken as their low 16 bits. Every public member is called on the user-interface thread;
// failures are thrown as TAppError.
class TNetLink final : public QObject {
    Q_OBJECT

public:
    // settings is read at every send.
    explicit TNetLink(const TNetSettings& settings, QObject* parent = nullptr);
    ~TNetLink() override;

    // Where the windows register for the kinds of datagram they consume;
    // a kind nobody receives is dropped at its dispatch.
    TDatagramReceivers& Receivers();

    // Any bits held for the frame leave first. Signed when SignKey is set
    // (its file is read when SignKey changes; a file that holds no key
    // fails the send).
    void SendDatagram(std::string_view bytes);
    // The same to another destination than Host:HostPort (a practicum
    // result to the teacher's copy).
    void SendDatagramTo(TIPv4 address, std::uint16_t port, std::string_view bytes);
    void SendBit(int bit); // "s0" / "s1"
    // As SendBit, but the datagram waits until FlushBits (or the next
    // datagram sent), which hands every held bit to the send thread in one
    // step; it sends them in one call into the system, one datagram per
    // bit, in order, while the caller goes on. The send stage's watcher
    // sees the bit now; taps see each datagram once it has left, on the
    // send thread. A datagram sent otherwise leaves after them.
    void SendBitInFrame(int bit);
    void FlushBits();
    void SendChat(std::string_view cipher); // "c", length low, high, text
    // While on, what would go to Host:HostPort goes to this copy's own
    // service on loopback instead, and to nobody else (a student's task
    // about his own channel); nothing while the service is stopped. This
    // copy's own datagrams are taken without the sender and signature
    // checks.
    void SendToSelf(bool on);

    // Keeps the sequence numbers of signed lessons in path from now on
    // (see sequence_store.h), so that a restart never takes a datagram
    // taken before nor signs a number twice; empty: in memory only. Takes
    // effect at the next RestartService, for the signing key too. Throws TAppError when path holds no such file.
    void SetSequenceFile(const QString& path);

    // Stops the service if it runs, then binds port and starts it again;
    // a failure leaves the service stopped. TrustKey is read here: a bad
    // value fails the start. SignKey is read here too, so that its chain
    // is ready by the first send (which reports a key it cannot read).
    void RestartService(int port);
    void StopService();
    bool ServiceRunning() const;
    // The bound port (useful after RestartService(0)); 0 when stopped.
    int ServicePort() const;

    // Datagrams the service received and threw away: from a refused
    // sender, longer than 65,507 bytes, or beyond the queue's bounds.
    std::uint64_t DroppedDatagrams() const;
    // Datagrams lost on the way in: dropped by the system before the
    // service read them (where it tells so; the count goes on across
    // restarts), or beyond the queue's bounds.
    std::uint64_t LostDatagrams() const;

    // Datagrams the sender check took (counted once they are queued and
    // their dispatch posted, or dropped for the queue's bounds) and
    // refused, and the sender of the last one refused (nothing before the
    // first).
    std::uint64_t AcceptedDatagrams() const;
    std::uint64_t RefusedDatagrams() const;
    std::optional<TIPv4> LastRefusedSender() const;
    // The senders of the most refused datagrams since the link was made,
    // most first: a flood's sources.
    std::vector<TRefusalSource> BusiestRefusedSenders(std::size_t most = 3) const;
    // Whether the last datagram the sender check saw was refused.
    bool LastDatagramRefused() const;
    // Why the last refused datagram was refused.
    TRefusalReason LastRefusalReason() const;
    // The address Host resolved to at the last lookup; nothing when it was
    // not found (or before any lookup).
    std::optional<TIPv4> PeerAddress() const;

    // How Host is looked up; tests give their own instead of the system's
    // name service. Any later lookup uses it.
    void SetResolver(std::function<TIPv4(std::string_view host)> resolve);

    // Taps see every datagram on the wire (see TDatagramTap). After
    // RemoveTap returns no new call into that tap starts; a call already
    // running keeps its shared_ptr alive until it returns.
    void AddTap(std::shared_ptr<TDatagramTap> tap);
    void RemoveTap(const TDatagramTap* tap);

    // Queues a datagram for dispatch as if the service had received it,
    // without the sender check: for datagrams the user brought in himself.
    // False when the queue is full and the datagram was dropped.
    bool InjectDatagram(std::string datagram, TEndpoint from = {});

    // Routes one received datagram to its receiver; a malformed one is
    // dropped without a word. from: its sender, which practicum datagrams
    // are answered at and told apart by.
    void DispatchDatagram(std::string_view bytes, TEndpoint from = {});

    // True while a queued datagram is being dispatched: its receiver may be
    // letting the user interface run, and no further datagram is dispatched
    // until it returns.
    bool Dispatching() const;
    // True while received datagrams wait for their dispatch.
    bool DatagramsWaiting() const;
    // True while a datagram is queued or being dispatched.
    bool DispatchPending() const;

    // Runs now, on the calling user-interface thread, the dispatches of the
    // datagrams already queued, as the event loop would have; nothing when
    // a dispatch is running further up. For a handler that lets only the
    // link's work in between its steps.
    void RunQueuedDispatches();

    // Every bit datagram passes this stage on its way out (the channel
    // lab's faults), and its watcher hears of the bit datagrams dispatched.
    TBitSendStage& BitStage() { return m_bitStage; }

private:
    // The key chain's own datagrams, sent when due.
    void SendChainDue();
    void ScheduleChainDue();

    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
    TBitSendStage m_bitStage;
};
