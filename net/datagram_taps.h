#pragma once

#include "net/datagram_tap.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// The taps of a link. The receive thread calls them while holding the
// lock, so that once Remove has taken it no new call starts; the flag lets
// a link without taps pass by without touching the lock.
class TDatagramTaps final {
public:
    void Add(std::shared_ptr<TDatagramTap> tap)
    {
        if (!tap)
            return;
        const std::lock_guard lock(m_mutex);
        m_list.push_back(std::move(tap));
        m_any.store(true, std::memory_order_release);
    }

    void Remove(const TDatagramTap* tap)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_list, [&](const auto& t) { return t.get() == tap; });
        m_any.store(!m_list.empty(), std::memory_order_release);
    }

    bool Any() const { return m_any.load(std::memory_order_acquire); }

    // On the receive thread.
    void Received(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted)
    {
        if (!Any())
            return;
        const std::lock_guard lock(m_mutex);
        for (const auto& tap : m_list)
            tap->Received(from, to, datagram, accepted);
    }

    // On the sending thread. A tap's call may remove taps; one removed by
    // an earlier tap's call gets nothing more.
    void Sent(TEndpoint from, TEndpoint to, std::string_view datagram)
    {
        std::vector<std::shared_ptr<TDatagramTap>> taps;
        {
            const std::lock_guard lock(m_mutex);
            taps = m_list;
        }
        for (const auto& tap : taps) {
            {
                const std::lock_guard lock(m_mutex);
                if (!Attached(tap.get()))
                    continue;
            }
            tap->Sent(from, to, datagram);
        }
    }

private:
    bool Attached(const TDatagramTap* tap) const
    {
        return std::any_of(m_list.begin(), m_list.end(), [&](const auto& t) { return t.get() == tap; });
    }

    std::atomic<bool> m_any { false };
    std::mutex m_mutex;
    std::vector<std::shared_ptr<TDatagramTap>> m_list;
};
