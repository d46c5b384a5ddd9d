#include "core/hex_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Any text either is refused at a token that really stands there, or
// reads as bytes that, written as log lines, read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const THexReadResult result = ReadHexBytes(text);
    if (result.Error) {
        const THexError& error = *result.Error;
        if (!result.Bytes.empty() || error.Token.empty() || error.Offset > text.size()
            || text.substr(error.Offset, error.Token.size()) != error.Token)
            std::abort();
        return 0;
    }
    std::string lines;
    for (const char c : result.Bytes) {
        char line[5];
        std::snprintf(line, sizeof line, "#%02X\n", static_cast<unsigned>(static_cast<std::uint8_t>(c)));
        lines += line;
    }
    const THexReadResult again = ReadHexBytes(lines);
    if (again.Error || again.Bytes != result.Bytes)
        std::abort();
    return 0;
}
