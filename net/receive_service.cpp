#include "net/receive_service.h"

#include "net/datagram_format.h"
#include "net/socket_error.h"

namespace {

// The wait is cut into slices so that a stop is noticed within a second
// even if its wake-up were lost.
constexpr int kWaitSliceMs = 1000;
// While datagrams flow the socket is read this often.
constexpr int kDrainTickMs = 1;

} // namespace

TReceiveService::TReceiveService(TUdpSocket socket, THandler handler, TCounts& counts)
    : m_socket(std::move(socket))
    , m_port(m_socket.LocalPort())
    , m_handler(std::move(handler))
    , m_counts(counts)
{
    if (const int error = ReportDestinations(m_socket.Handle()))
        throw SystemSocketError(error);
    if (const int error = ReportSystemDrops(m_socket.Handle()))
        throw SystemSocketError(error);
    if (const int error = m_wait.Open())
        throw SystemSocketError(error);
    m_thread = std::thread([this] { Run(); });
}

TReceiveService::~TReceiveService()
{
    m_stop.store(true);
    m_wait.Wake();
    m_thread.join();
}

void TReceiveService::Run()
{
    // Each buffer one byte longer than the largest datagram, so that the
    // system marks a longer one as cut.
    TUdpReceiveBatch batch(kMaxUdpPayload + 1);
    while (!m_stop.load()) {
        if (m_wait.WaitReadable(m_socket.Handle(), kWaitSliceMs) != TSocketWait::TEnd::Readable)
            continue;
        // Draining on a tick while datagrams flow; a tick that finds none
        // sends the thread back to the blocking wait.
        while (!m_stop.load() && DrainSocket(batch) > 0)
            m_wait.Pause(kDrainTickMs);
    }
}

std::size_t TReceiveService::DrainSocket(TUdpReceiveBatch& batch)
{
    std::size_t read = 0;
    while (!m_stop.load()) {
        // None waiting, or a failure, which is swallowed.
        const std::size_t count = batch.Receive(m_socket.Handle());
        // Counted before the datagrams are handed on, so that whoever sees
        // the datagram after a loss sees the loss.
        if (const std::uint32_t drops = batch.SystemDrops(); drops != m_systemDrops) {
            m_counts.SystemDropped.fetch_add(static_cast<std::uint32_t>(drops - m_systemDrops));
            m_systemDrops = drops;
        }
        for (std::size_t i = 0; i < count; ++i)
            HandOn(batch.Datagram(i));
        read += count;
        if (count < TUdpReceiveBatch::kSize)
            return read;
    }
    return read;
}

void TReceiveService::HandOn(const TReceivedDatagram& datagram)
{
    if (datagram.Cut || datagram.Bytes.size() > kMaxUdpPayload) {
        m_counts.TooLong.fetch_add(1);
        return;
    }
    const TEndpoint from { datagram.FromAddress, datagram.FromPort };
    const TEndpoint to { datagram.ToAddress, m_port };
    try {
        m_handler(from, to, datagram.Bytes);
    } catch (...) {
        // Everything on the receiving side is swallowed.
    }
}
