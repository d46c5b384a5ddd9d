#pragma once

#include "tests/support/test_network.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

// A net_peer (tests/net/net_peer.cpp) in its own process, in a host of a
// test network or on this machine, with every line it printed kept.
class TPeerProcess final {
public:
    TPeerProcess(const QString& peerPath, const std::string& host, const QStringList& arguments)
    {
        if (host.empty()) {
            m_process.setProgram(peerPath);
            m_process.setArguments(arguments);
        } else {
            m_process.setProgram(QStringLiteral("ip"));
            m_process.setArguments(TTestNetwork::InHost(host, peerPath, arguments));
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { TakeLines(); });
        m_process.start();
    }
    ~TPeerProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    TPeerProcess(const TPeerProcess&) = delete;
    TPeerProcess& operator=(const TPeerProcess&) = delete;

    void Tell(const std::string& line)
    {
        m_process.write(QByteArray::fromStdString(line + "\n"));
        m_process.waitForBytesWritten();
    }

    // Every line printed so far (events must run for them to come in).
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Running() const { return m_process.state() != QProcess::NotRunning; }

    // The next line not yet taken by NextLine, waiting for it without
    // running other events; empty when none comes before the deadline.
    std::string NextLine(int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (m_next >= m_lines.size()) {
            if (deadline.hasExpired() || !Running())
                return {};
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            TakeLines();
        }
        return m_lines[m_next++];
    }

private:
    void TakeLines()
    {
        while (m_process.canReadLine())
            m_lines.push_back(m_process.readLine().trimmed().toStdString());
    }

    QProcess m_process;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};
