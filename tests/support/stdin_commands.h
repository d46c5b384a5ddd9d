#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <functional>
#include <unistd.h>

// The command loop of a test's second process: every line that arrives on
// standard input goes to obey (without its '\n'), from the event loop; the
// end of the input quits the application. A command may let events run,
// so no second read cuts in while lines are obeyed.
class TStdinCommands final {
public:
    explicit TStdinCommands(std::function<void(const QByteArray& line)> obey)
        : m_obey(std::move(obey))
    {
        QObject::connect(
            &m_input, &QSocketNotifier::activated, QCoreApplication::instance(), [this] { Read(); });
    }

private:
    void Read()
    {
        char buffer[4096];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_pending.append(buffer, size);
        m_input.setEnabled(false);
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            m_obey(line);
        }
        m_input.setEnabled(true);
    }

    std::function<void(const QByteArray&)> m_obey;
    QByteArray m_pending;
    QSocketNotifier m_input { STDIN_FILENO, QSocketNotifier::Read };
};
