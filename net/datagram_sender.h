#pragma once

#include "net/host_address.h"
#include "net/udp_socket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class TDatagramTaps;
class TLessonSigner;
class TSequenceStore;
class TPeerResolver;
struct TNetSettings;

// Sends datagrams to Host:HostPort (or another destination) from one
// socket, set up for multicast when Host is a group; signs each one on its
// way out when SignKey is set (the key file is read when SignKey changes;
// a file that holds no key fails the send): those to Host under the key
// chain, whose own datagrams go the same way, the others singly. Taps see
// each datagram once it has left. Called on one thread; failures of Send
// and SendTo are thrown as TAppError. The datagrams held for a frame leave from a send thread of
// their own, so that the caller draws while the system sends them; every
// datagram still leaves in the order it was given.
class TDatagramSender final {
public:
    TDatagramSender(const TNetSettings& settings, TPeerResolver& resolver, TDatagramTaps& taps);
    ~TDatagramSender();
    TDatagramSender(const TDatagramSender&) = delete;
    TDatagramSender& operator=(const TDatagramSender&) = delete;

    // Any datagrams held leave first.
    void Send(std::string_view bytes);
    void SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes);
    // Holds a datagram until Flush (or the next one sent), which hands every
    // one held to the send thread in one step; it sends them in one call
    // into the system, in order, after those handed over before (waiting,
    // while one batch leaves, until the one handed over before it began
    // to leave). Signed as they are handed over, in the order they were
    // held in. A batch the system refuses is lost like datagrams on a wire.
    void Hold(std::string_view bytes);
    void Flush();
    // The port the socket sends from; 0 before the first send.
    std::uint16_t LocalPort();
    // While set, what goes to Host goes to this copy's own service on
    // loopback instead (the port given), and to nobody else.
    void SetToSelf(std::optional<std::uint16_t> servicePort) { m_toSelf = servicePort; }
    // Returns once every datagram handed over has left.
    void WaitUntilSent();

    // The key chain's own datagrams due by now, to Host, after those
    // handed over before; and when the next are due (nothing while no
    // chain runs).
    void SendChainDue();
    std::optional<std::chrono::steady_clock::time_point> NextChainDue() const;

    // Reads the signing key ahead of the first send, so that its chain is
    // made by then. A key that cannot be read is reported by the send.
    void PrepareSigner();

    // Where the signer keeps its sequence numbers; a signer made later
    // uses it.
    void SetSequenceStore(std::shared_ptr<TSequenceStore> store);

private:
    // Datagrams handed to the send thread, with where they go and, when a
    // tap looks on, where they come from.
    struct TBatch {
        std::vector<std::string> Datagrams;
        TIPv4 Address = 0;
        std::uint16_t Port = 0;
        bool Tapped = false;
        TIPv4 Source = 0;
    };
    void HandOver(TIPv4 address, std::uint16_t port, std::vector<std::string> datagrams);
    void RunSendThread();
    void SendBatch(const TBatch& batch);
    // Sends on the caller's thread, once nothing handed over is leaving.
    void SendEach(TIPv4 address, std::uint16_t port, const std::vector<std::string>& datagrams);

    // Where the next datagram to Host goes, the socket made ready for it.
    std::pair<TIPv4, std::uint16_t> PrepareSend();
    void EnsureSocket();
    void PrepareSocket(TIPv4 destination);
    void PrepareMulticast(TIPv4 destination);
    TIPv4 SourceFor(TIPv4 destination, std::uint16_t port);
    // The signature's step: the datagram as it leaves, into storage when it
    // is signed.
    std::string_view Sign(std::string_view bytes, std::string& storage);
    TLessonSigner* CurrentSigner();
    void TapSent(TIPv4 address, std::uint16_t port, std::string_view bytes);

    const TNetSettings& m_settings;
    TPeerResolver& m_resolver;
    TDatagramTaps& m_taps;
    TUdpSocket m_socket;
    std::uint16_t m_port = 0; // the socket's own, known once it is made
    std::vector<std::string> m_held;
    std::optional<std::uint16_t> m_toSelf;
    // What the socket is set up for when Host is a group.
    std::optional<std::pair<int, std::string>> m_multicastSetUp;
    // The source address the system picks for the last destination.
    std::optional<std::pair<TIPv4, TIPv4>> m_source;
    // The signing key and the file it came from; none while SignKey is
    // empty.
    std::unique_ptr<TLessonSigner> m_signer;
    std::string m_signerFile;

    // The send thread, started at the first hand-over, and what it shares.
    std::mutex m_lock;
    std::condition_variable m_handedOver;
    std::condition_variable m_taken; // a batch began to leave, or all left
    std::deque<TBatch> m_batches;
    bool m_sending = false; // a batch is leaving
    bool m_stop = false;
    std::thread m_thread;

    std::shared_ptr<TSequenceStore> m_store;
};
