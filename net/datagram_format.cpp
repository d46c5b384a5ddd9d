#include "net/datagram_format.h"

#include <algorithm>

std::string BitDatagram(int bit)
{
    return std::string(1, 's') + std::to_string(bit);
}

std::string ChatDatagram(std::string_view message)
{
    const std::size_t n = message.size();
    std::string datagram;
    datagram.reserve(3 + n);
    datagram += 'c';
    datagram += static_cast<char>(n & 0xFF);
    datagram += static_cast<char>((n >> 8) & 0xFF);
    datagram += message;
    return datagram;
}

std::optional<int> BitOf(std::string_view datagram)
{
    if (datagram.size() < 2 || datagram[0] != 's' || datagram[1] < '0' || datagram[1] > '9')
        return std::nullopt;
    return datagram[1] - '0';
}

std::optional<std::string_view> ChatMessageOf(std::string_view datagram)
{
    if (datagram.size() < 3 || datagram[0] != 'c')
        return std::nullopt;
    const std::size_t n = static_cast<unsigned char>(datagram[1])
        + 256 * std::size_t { static_cast<unsigned char>(datagram[2]) };
    if (datagram.size() - 3 < n)
        return std::nullopt;
    return datagram.substr(3, n);
}

namespace {

unsigned ByteAt(std::string_view data, std::size_t i)
{
    return static_cast<unsigned char>(data[i]);
}

} // namespace

std::string LessonDatagram(std::uint16_t replyPort, std::string_view lesson)
{
    const std::size_t n = std::min(lesson.size(), kMaxLessonBytes);
    std::string datagram;
    datagram.reserve(5 + n);
    datagram += 'p';
    datagram += static_cast<char>(replyPort & 0xFF);
    datagram += static_cast<char>(replyPort >> 8);
    datagram += static_cast<char>(n & 0xFF);
    datagram += static_cast<char>((n >> 8) & 0xFF);
    datagram += lesson.substr(0, n);
    return datagram;
}

std::optional<TLessonDatagram> LessonOf(std::string_view datagram)
{
    if (datagram.size() < 5 || datagram[0] != 'p')
        return std::nullopt;
    const std::size_t n = ByteAt(datagram, 3) + 256 * std::size_t { ByteAt(datagram, 4) };
    if (datagram.size() - 5 < n)
        return std::nullopt;
    return TLessonDatagram { static_cast<std::uint16_t>(ByteAt(datagram, 1) + 256 * ByteAt(datagram, 2)),
        datagram.substr(5, n) };
}

std::string ResultDatagram(const TResultReport& result)
{
    const std::string_view name = std::string_view(result.Name).substr(0, 255);
    std::string datagram;
    datagram += 'r';
    for (int i = 0; i < 4; ++i)
        datagram += static_cast<char>((result.LessonId >> (8 * i)) & 0xFF);
    datagram += static_cast<char>(std::clamp(result.Task, 0, 255));
    datagram += static_cast<char>(result.Right ? 1 : result.Missed ? 2 : 0);
    datagram += static_cast<char>(std::clamp(result.Points, 0, 255));
    datagram += static_cast<char>(name.size());
    datagram += name;
    return datagram;
}

std::optional<TResultReport> ResultOf(std::string_view datagram)
{
    if (datagram.size() < 9 || datagram[0] != 'r')
        return std::nullopt;
    TResultReport result;
    for (int i = 0; i < 4; ++i)
        result.LessonId |= static_cast<std::uint32_t>(ByteAt(datagram, 1 + i)) << (8 * i);
    result.Task = static_cast<int>(ByteAt(datagram, 5));
    const unsigned right = ByteAt(datagram, 6);
    result.Points = static_cast<int>(ByteAt(datagram, 7));
    const std::size_t n = ByteAt(datagram, 8);
    if (result.Task == 0 || right > 2 || n == 0 || datagram.size() - 9 < n)
        return std::nullopt;
    result.Right = right == 1;
    result.Missed = right == 2;
    result.Name = std::string(datagram.substr(9, n));
    result.Seal = ResultSealOf(datagram.substr(0, 9 + n), datagram.substr(9 + n), result.Key);
    return result;
}
