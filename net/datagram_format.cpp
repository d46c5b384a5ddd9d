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
    // Just the first digit is read, so "s17" gives 1.
    if (datagram.size() < 2 || datagram[0] != 's' || datagram[1] < '0' || datagram[1] > '9')
        return std::nullopt;
    return datagram[1] - '0';
}

std::optional<std::string_view> ChatMessageOf(std::string_view datagram)
{
    if (datagram.size() < 3 || datagram[0] != 'c')
        return std::nullopt;
    // Plain char may be signed, so each byte goes through unsigned char first: bytes 0x2C 0x01
    // give 44 + 256 = 300.
    const std::size_t n = static_cast<unsigned char>(datagram[1])
        + 256 * std::size_t { static_cast<unsigned char>(datagram[2]) };
    // The size check above keeps this subtraction from wrapping.
    if (datagram.size() - 3 < n)
        return std::nullopt;
    return datagram.substr(3, n);
}

namespace {

// Does no bounds check: callers test the datagram's size first.
unsigned ByteAt(std::string_view data, std::size_t i)
{
    return static_cast<unsigned char>(data[i]);
}

} // namespace

std::string LessonDatagram(std::uint16_t replyPort, std::string_view lesson)
{
    // A longer lesson is cut here, and the length field then states the cut size.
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

namespace {

void AddShortText(std::string& datagram, std::string_view text)
{
    text = text.substr(0, 255);
    datagram += static_cast<char>(text.size());
    datagram += text;
}

void AddLessonAndTask(std::string& datagram, std::uint32_t lessonId, int task)
{
    for (int i = 0; i < 4; ++i)
        datagram += static_cast<char>((lessonId >> (8 * i)) & 0xFF);
    datagram += static_cast<char>(std::clamp(task, 0, 255));
}

// Reads one length-prefixed text at at, moving at past it.
std::optional<std::string> ShortTextAt(std::string_view datagram, std::size_t& at)
{
    if (at >= datagram.size())
        return std::nullopt;
    const std::size_t n = ByteAt(datagram, at);
    if (datagram.size() - at - 1 < n)
        return std::nullopt;
    std::string text(datagram.substr(at + 1, n));
    at += 1 + n;
    return text;
}

std::uint32_t LessonIdAt(std::string_view datagram, std::size_t at)
{
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < 4; ++i)
        id |= static_cast<std::uint32_t>(ByteAt(datagram, at + i)) << (8 * i);
    return id;
}

} // namespace

std::string AnswerDatagram(const TAnswerReport& answer)
{
    std::string datagram(1, 'a');
    datagram += static_cast<char>(answer.ReplyPort & 0xFF);
    datagram += static_cast<char>(answer.ReplyPort >> 8);
    AddLessonAndTask(datagram, answer.LessonId, answer.Task);
    AddShortText(datagram, answer.Answer);
    AddShortText(datagram, answer.Answer2);
    AddShortText(datagram, answer.Name);
    return datagram;
}

std::optional<TAnswerReport> AnswerOf(std::string_view datagram)
{
    if (datagram.size() < 11 || datagram[0] != 'a')
        return std::nullopt;
    TAnswerReport answer;
    answer.ReplyPort = static_cast<std::uint16_t>(ByteAt(datagram, 1) + 256 * ByteAt(datagram, 2));
    answer.LessonId = LessonIdAt(datagram, 3);
    answer.Task = static_cast<int>(ByteAt(datagram, 7));
    std::size_t at = 8;
    std::optional<std::string> first = ShortTextAt(datagram, at);
    std::optional<std::string> second = first ? ShortTextAt(datagram, at) : std::nullopt;
    std::optional<std::string> name = second ? ShortTextAt(datagram, at) : std::nullopt;
    if (answer.Task == 0 || !name || name->empty())
        return std::nullopt;
    answer.Answer = std::move(*first);
    answer.Answer2 = std::move(*second);
    answer.Name = std::move(*name);
    return answer;
}

std::string VerdictDatagram(const TVerdictReport& verdict)
{
    std::string datagram(1, 'v');
    AddLessonAndTask(datagram, verdict.LessonId, verdict.Task);
    datagram += static_cast<char>(verdict.Verdict);
    datagram += static_cast<char>(std::clamp(verdict.Points, 0, 255));
    datagram += static_cast<char>(std::clamp(verdict.Cost, 0, 255));
    datagram += static_cast<char>(verdict.TriesLeft < 0 ? 255 : std::min(verdict.TriesLeft, 254));
    AddShortText(datagram, verdict.Name);
    return datagram;
}

std::optional<TVerdictReport> VerdictOf(std::string_view datagram)
{
    if (datagram.size() < 11 || datagram[0] != 'v')
        return std::nullopt;
    TVerdictReport verdict;
    verdict.LessonId = LessonIdAt(datagram, 1);
    verdict.Task = static_cast<int>(ByteAt(datagram, 5));
    const unsigned kind = ByteAt(datagram, 6);
    verdict.Points = static_cast<int>(ByteAt(datagram, 7));
    verdict.Cost = static_cast<int>(ByteAt(datagram, 8));
    const unsigned tries = ByteAt(datagram, 9);
    std::size_t at = 10;
    std::optional<std::string> name = ShortTextAt(datagram, at);
    if (verdict.Task == 0 || kind > 3 || !name || name->empty())
        return std::nullopt;
    verdict.Verdict = static_cast<TVerdictKind>(kind);
    verdict.TriesLeft = tries == 255 ? -1 : static_cast<int>(tries);
    verdict.Name = std::move(*name);
    return verdict;
}
