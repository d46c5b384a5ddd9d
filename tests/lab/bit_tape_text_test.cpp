#include "lab/bit_tape.h"
#include "lab/bit_tape_view.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

TBitTape TapeOf(const std::vector<std::pair<int, TChannelFault>>& bits)
{
    TBitTape tape;
    for (const auto& [bit, fault] : bits)
        tape.Push(bit, fault);
    return tape;
}

constexpr TChannelFault None = TChannelFault::None;

// What a screen reader reads of a tape: the bits oldest first, bytes apart,
// a lost bit as "-", a repeated one twice, and "…" when older bits are left out.
TEST(TapeText, ReadsTheLastBitsByBytes)
{
    std::vector<std::pair<int, TChannelFault>> tenBits;
    for (int i = 0; i < 10; ++i)
        tenBits.push_back({ i % 2, None });
    const struct {
        const char* name;
        TBitTape tape;
        std::size_t count;
        std::string text;
    } cases[] = {
        { "empty", TBitTape(), 32, "" },
        { "three bits", TapeOf({ { 0, None }, { 1, None }, { 1, None } }), 32, "011" },
        { "a byte and two", TapeOf(tenBits), 32, "01010101 01" },
        { "only the last four", TapeOf(tenBits), 4,
            "\xE2\x80\xA6"
            "01 01" },
        { "faults",
            TapeOf({ { 1, TChannelFault::Lost }, { 0, TChannelFault::Inverted },
                { 1, TChannelFault::Repeated } }),
            32, "-011" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TapeText(c.tape, c.count), c.text) << c.name;
}

// The tape view tells assistive technology its last bits of both rows.
TEST(TapeText, TheViewIsReadWithBothRows)
{
    TBitTape sent = TapeOf({ { 1, None }, { 0, None }, { 1, None } });
    TBitTape received = TapeOf({ { 1, None } });
    TBitTapeView view;
    view.SetTapes(sent, received);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Лента битов"));
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("Отправлено: 101; принято: 1"));
    received.Push(0);
    view.Refresh();
    EXPECT_EQ(read->text(QAccessible::Description), QStringLiteral("Отправлено: 101; принято: 10"));
}

} // namespace
