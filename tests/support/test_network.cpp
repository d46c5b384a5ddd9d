/*
 * Builds a virtual network from Linux network namespaces by running the ip command through the
 * shell. The constructor records a failure as a refusal, while AddHost throws, so callers check
 * Refusal() before adding hosts. Deleting a namespace also removes the virtual links inside it,
 * which is why the destructor deletes nothing else.
 */
#include "tests/support/test_network.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace {

bool Run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

void Must(const std::string& command)
{
    if (!Run(command))
        throw std::runtime_error("failed: " + command);
}

// Together with the process id this keeps names apart between processes and between networks of
// one process: process 4321 names its first switch sl4321n0sw and that network's first host
// sl4321n0h0.
std::atomic<int> g_networks { 0 };

} // namespace

TTestNetwork::TTestNetwork()
    : m_prefix("sl" + std::to_string(::getpid()) + "n" + std::to_string(g_networks.fetch_add(1)))
    , m_switch(m_prefix + "sw")
{
    if (::geteuid() != 0) {
        m_refusal = "network namespaces need root";
        return;
    }
    if (!Run("ip netns add " + m_switch)) {
        m_refusal = "the machine refuses network namespaces (ip netns add failed)";
        return;
    }
    // A plain switch: every port sees every group's datagrams, as on a
    // classroom switch without IGMP snooping.
    if (!Run("ip -n " + m_switch + " link add br0 type bridge mcast_snooping 0")
        || !Run("ip -n " + m_switch + " link set br0 up")) {
        m_refusal = "the machine refuses a bridge in a network namespace";
        Run("ip netns del " + m_switch);
        m_switch.clear();
    }
}

TTestNetwork::~TTestNetwork()
{
    for (const std::string& host : m_hosts)
        Run("ip netns del " + host);
    // After an early refusal m_switch still holds a name though no namespace was made, so the
    // refusal is tested too.
    if (!m_switch.empty() && m_refusal.empty())
        Run("ip netns del " + m_switch);
}

std::string TTestNetwork::AddHost(const std::string& address)
{
    const std::string port = "p" + std::to_string(m_hosts.size());
    const std::string host = m_prefix + "h" + std::to_string(m_hosts.size());
    Must("ip netns add " + host);
    // Recorded as soon as the namespace exists, so the destructor removes it even if a later step
    // throws.
    m_hosts.push_back(host);
    Must("ip -n " + m_switch + " link add " + port + " type veth peer name eth0 netns " + host);
    Must("ip -n " + m_switch + " link set " + port + " master br0 up");
    Must("ip -n " + host + " addr add " + address + " dev eth0");
    Must("ip -n " + host + " link set eth0 up");
    Must("ip -n " + host + " link set lo up");
    Must("ip -n " + host + " route add default dev eth0");
    return host;
}

QStringList TTestNetwork::InHost(
    const std::string& host, const QString& program, const QStringList& arguments)
{
    return QStringList { QStringLiteral("netns"), QStringLiteral("exec"), QString::fromStdString(host),
        program }
    + arguments;
}
