#pragma once

#include <QStringList>
#include <string>
#include <vector>

// A private network for tests that need several machines: a switch
// namespace holding a bridge, and host namespaces each with an eth0 on
// that bridge. Nothing is added to the machine's own namespace, so no
// datagram of the test can reach a real network. Addresses belong to
// 198.18.0.0/15. Everything is removed again with the object.
class TTestNetwork final {
public:
    // Makes the switch; where the machine refuses namespaces, Refusal()
    // says why and nothing else works.
    TTestNetwork();
    ~TTestNetwork();
    TTestNetwork(const TTestNetwork&) = delete;
    TTestNetwork& operator=(const TTestNetwork&) = delete;

    const std::string& Refusal() const { return m_refusal; }

    // A new host with eth0 at address (with its prefix, e.g.
    // "198.18.0.2/24"), up, with its default route on eth0; returns the
    // namespace's name. Throws std::runtime_error when a step fails.
    std::string AddHost(const std::string& address);

    // The arguments for "ip" that run program with arguments in host.
    static QStringList InHost(const std::string& host, const QString& program, const QStringList& arguments);

private:
    std::string m_prefix;
    std::string m_switch;
    std::vector<std::string> m_hosts;
    std::string m_refusal;
};
