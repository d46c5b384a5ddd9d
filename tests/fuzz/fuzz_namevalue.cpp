#include "common/namevalue_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Parsing never fails, and a parsed list written out and read again gives
// the same lines (writing is the reader's normal form).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TNameValueList list = TNameValueList::Parse(text);
    for (const std::string& line : list.Lines())
        (void)SplitEntry(line);
    if (TNameValueList::Parse(list.Serialize()).Lines() != list.Lines())
        std::abort();
    return 0;
}
