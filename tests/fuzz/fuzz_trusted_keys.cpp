// A TrustKey value of any bytes: its keys, each once, or TAppError; the
// keys written out again read back the same.
#include "common/app_error.h"
#include "net/lesson_key.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TPublicKey> keys;
    try {
        keys = ParseTrustedKeys(text);
    } catch (const TAppError& error) {
        if (error.Message().isEmpty())
            std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::count(keys.begin(), keys.end(), keys[i]) != 1)
            std::abort();
    std::string again;
    for (const TPublicKey& key : keys)
        again += (again.empty() ? "" : ", ") + KeyHex(key) + "," + KeyHex(key);
    if (ParseTrustedKeys(again) != keys)
        std::abort();
    return 0;
}
