/*
 * Builds byte requests and holds them in one first-in, first-out queue, whose running flag tells a
 * caller whether to start draining it.
 */
#include "windows/scremble_queue.h"

TScrembleRequest LineRequest(std::string_view line)
{
    TScrembleRequest request;
    request.reserve(line.size() + 1);
    for (const char c : line)
        request.push_back({ static_cast<std::uint8_t>(c), true });
    request.push_back({ 13, false });
    return request;
}

TScrembleRequest CharRequest(std::uint8_t value)
{
    return { { value, false } };
}

bool TScrembleQueue::Add(const TScrembleRequest& request)
{
    m_items.insert(m_items.end(), request.begin(), request.end());
    if (m_running)
        return false;
    m_running = true;
    return true;
}

std::optional<TScrembleItem> TScrembleQueue::Next()
{
    // Only finding the queue empty ends the run; taking the last byte leaves it on, so Add then
    // returns false.
    if (m_items.empty()) {
        m_running = false;
        return std::nullopt;
    }
    const TScrembleItem item = m_items.front();
    m_items.pop_front();
    return item;
}

void TScrembleQueue::Clear()
{
    m_items.clear();
    m_running = false;
}
