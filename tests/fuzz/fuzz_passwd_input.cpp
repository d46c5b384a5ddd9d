#include "common/app_error.h"
#include "common/win1251.h"
#include "tools/passwd_input.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// What streamlab-passwd reads from its input and its argument is either
// refused with a message or stored as one non-empty line of Windows-1251
// that reads back as exactly the text that was given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* input = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    Check(input != nullptr);
    std::string line;
    for (int lines = 0; lines < 4 && ReadInputLine(input, line); ++lines) {
        Check(line.find('\n') == std::string::npos);
        const QString given = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        const bool hasZero = line.find('\0') != std::string::npos;
        try {
            const std::string password = PasswordFromInput(line);
            Check(!hasZero && !password.empty());
            Check(password.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos);
            Check(FromWin1251(password) == given);
        } catch (const TAppError&) {
        }
        Check(line.empty());
    }
    std::fclose(input);

    const QString argument
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const std::string name = UserNameFromArgument(argument);
        Check(!name.empty() && name.find_first_of(std::string_view("=\r\n", 3)) == std::string::npos);
        Check(FromWin1251(name) == argument);
    } catch (const TAppError&) {
    }
    return 0;
}
