#include "net/datagram_format.h"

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
