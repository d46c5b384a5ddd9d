#include "net/refusal_tally.h"

#include <algorithm>

void TRefusalTally::Count(TIPv4 sender)
{
    const std::lock_guard lock(m_mutex);
    const auto end = m_sources.begin() + static_cast<std::ptrdiff_t>(m_used);
    const auto found = std::find_if(m_sources.begin(), end, [&](const TRefusalSource& s) { return s.Address == sender; });
    if (found != end) {
        ++found->Count;
        return;
    }
    if (m_used < kRoom) {
        m_sources[m_used++] = { sender, 1 };
        return;
    }
    TRefusalSource& least = *std::min_element(
        m_sources.begin(), m_sources.end(), [](const auto& a, const auto& b) { return a.Count < b.Count; });
    least = { sender, least.Count + 1 };
}

std::vector<TRefusalSource> TRefusalTally::Busiest(std::size_t most) const
{
    std::vector<TRefusalSource> sources;
    {
        const std::lock_guard lock(m_mutex);
        sources.assign(m_sources.begin(), m_sources.begin() + static_cast<std::ptrdiff_t>(m_used));
    }
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.Count > b.Count; });
    if (sources.size() > most)
        sources.resize(most);
    return sources;
}

void TRecentRefusals::Look(std::uint64_t refused, TClock::time_point now)
{
    // A count that fell is a new link's.
    if (!m_looks.empty() && refused < m_looks.back().Refused)
        m_looks.clear();
    m_looks.push_back({ now, refused });
    while (m_looks.size() > 1 && now - m_looks[1].At >= kSpan)
        m_looks.pop_front();
}

std::uint64_t TRecentRefusals::Recent() const
{
    return m_looks.empty() ? 0 : m_looks.back().Refused - m_looks.front().Refused;
}
