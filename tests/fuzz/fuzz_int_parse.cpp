#include "common/int_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Any text either is refused or reads as a value whose decimal form reads
// back to the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = TryStrToInt(text)) {
        if (TryStrToInt(std::to_string(*value)) != value)
            std::abort();
    }
    return 0;
}
