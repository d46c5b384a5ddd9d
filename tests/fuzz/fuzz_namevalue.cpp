#include "common/namevalue_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Parsing never fails, and a parsed list written out and read again gives
// the same lines (writing is the reader's normal form) and the same bytes
// from the first byte 0 on, which are kept as they were.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TNameValueList list = TNameValueList::Parse(text);
    for (const std::string& line : list.Lines())
        (void)SplitEntry(line);
    const TNameValueList again = TNameValueList::Parse(list.Serialize());
    if (again.Lines() != list.Lines() || again.Tail() != list.Tail())
        std::abort();
    if (list.Tail() != text.substr(std::min(text.find('\0'), text.size())))
        std::abort();
    return 0;
}
