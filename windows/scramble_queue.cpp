/*
 * Turns lines and single characters into byte requests and queues them so that one run at a time
 * drains them in order.
 */
#include "windows/scramble_queue.h"

TScrambleRequest LineRequest(std::string_view line)
{
    TScrambleRequest request;
    request.reserve(line.size() + 1);
    for (const char c : line)
        request.push_back({ static_cast<std::uint8_t>(c), true });
    request.push_back({ 13, false });
    return request;
}

TScrambleRequest CharRequest(std::uint8_t value)
{
    return { { value, false } };
}

bool TScrambleQueue::Add(const TScrambleRequest& request)
{
    m_items.insert(m_items.end(), request.begin(), request.end());
    if (m_running)
        return false;
    m_running = true;
    return true;
}

std::optional<TScrambleItem> TScrambleQueue::Next()
{
    // The run ends on the call after the last byte, so a request added during that byte still
    // joins it.
    if (m_items.empty()) {
        m_running = false;
        return std::nullopt;
    }
    const TScrambleItem item = m_items.front();
    m_items.pop_front();
    return item;
}

void TScrambleQueue::Clear()
{
    m_items.clear();
    m_running = false;
}
