#include "tools/passwd_input.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Input that hands out one character per read and notes, at every read,
// where the line being read keeps its characters.
struct TWatchedInput {
    std::string text;
    std::size_t next = 0;
    const std::string* line = nullptr;
    std::set<const char*> buffers;
};

ssize_t ReadWatched(void* cookie, char* buffer, std::size_t size)
{
    auto& input = *static_cast<TWatchedInput*>(cookie);
    input.buffers.insert(input.line->data());
    if (size == 0 || input.next == input.text.size())
        return 0;
    *buffer = input.text[input.next++];
    return 1;
}

// What ReadInputLine reads from text, and the buffers the line used meanwhile.
std::string ReadWatchedLine(TWatchedInput& input)
{
    std::string line;
    input.line = &line;
    std::FILE* file = fopencookie(&input, "r", { ReadWatched, nullptr, nullptr, nullptr });
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(setvbuf(file, nullptr, _IONBF, 0), 0);
    EXPECT_TRUE(ReadInputLine(file, line));
    std::fclose(file);
    input.buffers.insert(line.data());
    return line;
}

// A password grows in one buffer: no freed, unwiped buffer keeps its first
// characters.
TEST(PasswdInput, ReadsAPasswordIntoOneBuffer)
{
    TWatchedInput input;
    input.text = std::string(200, 'p') + "\r\nnext";
    EXPECT_EQ(ReadWatchedLine(input), std::string(200, 'p'));
    EXPECT_EQ(input.buffers.size(), 1u);
}

// A line longer than any password is still read whole.
TEST(PasswdInput, ReadsALongLineWhole)
{
    const std::string text = std::string(5000, 'a') + std::string(5000, 'b');
    TWatchedInput input;
    input.text = text + "\n";
    EXPECT_EQ(ReadWatchedLine(input), text);
}

} // namespace
