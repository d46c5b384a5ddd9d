#include "net/datagram_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any datagram is either no result, or a result whose own datagram is the
// bytes it was read from, up to what follows it (a signature), and which
// reads again as the same result unsigned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    const auto result = ResultOf(datagram);
    if (!result)
        return 0;
    const std::string again = ResultDatagram(*result);
    if (again.size() > datagram.size() || datagram.substr(0, again.size()) != again)
        std::abort();
    if (result->Task < 1 || result->Task > 255 || result->Points < 0 || result->Points > 255
        || result->Name.empty() || result->Name.size() > 255)
        std::abort();
    auto plain = *result;
    plain.Seal = TResultSeal::Unsigned;
    plain.Key = {};
    if (ResultOf(again) != plain)
        std::abort();
    return 0;
}
