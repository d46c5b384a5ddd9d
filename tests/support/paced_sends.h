#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

// Calls send(i) for i = 0 .. count - 1 at about rate a second, never faster.
// A sender that falls behind (a slow or busy machine) catches up by at most
// 5 ms worth of datagrams at once, as a scrambler would: never one long
// burst. The link's peer and the bare baseline pace alike through it.
template <typename Send> void SendPaced(int count, int rate, Send send)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kCatchUp { 5 };
    const auto interval = std::chrono::nanoseconds(1'000'000'000LL / rate);
    auto due = Clock::now();
    for (int i = 0; i < count; ++i) {
        const auto now = Clock::now();
        if (now < due)
            std::this_thread::sleep_until(due);
        else
            due = std::max(due, now - kCatchUp);
        send(i);
        due += interval;
    }
}
