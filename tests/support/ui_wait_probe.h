#pragma once

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

// A timer probe inside the program: a 1 ms timer on the user-interface
// thread, and the longest gap between two of its calls, which is the
// longest the user interface kept input, repaints and timers waiting.
class TUiWaitProbe final : public QObject {
public:
    TUiWaitProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    }

    void Start()
    {
        m_longest = {};
        m_start = m_last = m_longestEnd = std::chrono::steady_clock::now();
        m_timer.start();
    }

    void Stop()
    {
        Tick();
        m_timer.stop();
    }

    double LongestMilliseconds() const
    {
        return std::chrono::duration<double, std::milli>(m_longest).count();
    }
    // When the longest wait ended, from Start.
    double LongestEndedMilliseconds() const
    {
        return std::chrono::duration<double, std::milli>(m_longestEnd - m_start).count();
    }

private:
    void Tick()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestEnd = now;
        }
        m_last = now;
    }

    QTimer m_timer;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::time_point m_longestEnd;
    std::chrono::steady_clock::duration m_longest {};
};
