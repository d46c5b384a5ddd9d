#pragma once

#include "windows/animation_pause.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>

// An animation clock for tests: each wait lets the real event loop run for
// a few milliseconds and then moves the clock on by a step, so an 800 ms
// pause passes in a few real frames. At(time, action) runs action inside
// the wait in which the clock reaches time (counted from the clock's start).
class TTestAnimationClock final : public TAnimationClock {
public:
    static constexpr std::chrono::milliseconds kStep { 200 };
    static constexpr std::chrono::milliseconds kRealSlice { 5 };

    TTime Now() override { return m_now; }

    void RunEvents(TTime deadline) override
    {
        QEventLoop loop;
        QTimer::singleShot(kRealSlice, &loop, &QEventLoop::quit);
        loop.exec();
        m_now = std::min(deadline, m_now + kStep);
        while (!m_actions.empty() && m_actions.begin()->first <= Elapsed()) {
            const std::function<void()> action = m_actions.begin()->second;
            m_actions.erase(m_actions.begin());
            action();
        }
    }

    void At(std::chrono::milliseconds time, std::function<void()> action)
    {
        m_actions.emplace(time, std::move(action));
    }

    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_now - TTime {});
    }

private:
    TTime m_now {};
    std::multimap<std::chrono::milliseconds, std::function<void()>> m_actions;
};
