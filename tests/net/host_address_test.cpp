/*
 * Pins the conversion between host texts and 32-bit addresses, whose top byte is the first number,
 * and the check for loopback. Parsing tells success by its return value and hands the address out
 * through its second argument, so the table holds both.
 */
#include "common/app_error.h"
#include "net/host_address.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

struct QuadCase {
    const char* text;
    bool valid;
    TIPv4 address;
};

TEST(HostAddress, DottedQuadIsFourWholeNumbersUpTo255)
{
    const std::vector<QuadCase> cases = {
        { "127.0.0.1", true, 0x7F000001 },
        { "0.0.0.0", true, 0 },
        { "255.255.255.255", true, 0xFFFFFFFF },
        { "192.0.2.1", true, 0xC0000201 },
        { "010.001.002.003", true, 0x0A010203 }, // decimal, never octal
        { "256.0.0.1", false, 0 },
        { "1.2.3", false, 0 },
        { "1.2.3.4.5", false, 0 },
        { "1..2.3", false, 0 },
        { "1.2.3.4.", false, 0 },
        { " 1.2.3.4", false, 0 },
        { "1.2.3.4 ", false, 0 },
        { "+1.2.3.4", false, 0 },
        { "0x7F.0.0.1", false, 0 },
        { "99999999999999999999.0.0.1", false, 0 },
        { "", false, 0 },
    };
    for (const QuadCase& c : cases) {
        TIPv4 address = 0;
        EXPECT_EQ(ParseDottedQuad(c.text, address), c.valid) << c.text;
        // For a refused text nothing is expected of address, so it is compared for valid ones
        // only.
        if (c.valid) {
            EXPECT_EQ(address, c.address) << c.text;
        }
    }
}

// Written as the status bar and the replay's flows show it, and read back.
TEST(HostAddress, DottedQuadIsWrittenAsItIsRead)
{
    const std::pair<TIPv4, const char*> cases[] = { { 0x7F000001, "127.0.0.1" }, { 0, "0.0.0.0" },
        { 0xFFFFFFFF, "255.255.255.255" }, { 0xC6120002, "198.18.0.2" }, { 0x0A010203, "10.1.2.3" } };
    for (const auto& [address, text] : cases) {
        EXPECT_EQ(DottedQuad(address), QString::fromLatin1(text));
        TIPv4 read = 0;
        EXPECT_TRUE(ParseDottedQuad(text, read));
        EXPECT_EQ(read, address) << text;
    }
}

TEST(HostAddress, LocalhostInAnyCaseIsTheLoopbackAddress)
{
    for (const char* host : { "localhost", "LOCALHOST", "lOcAlHoSt" })
        EXPECT_EQ(ResolveHost(host), 0x7F000001u) << host;
    EXPECT_EQ(ResolveHost("10.20.30.40"), 0x0A141E28u);
}

TEST(HostAddress, LoopbackIsTheWhole127Network)
{
    EXPECT_TRUE(IsLoopback(0x7F000001));
    EXPECT_TRUE(IsLoopback(0x7FFFFFFE));
    EXPECT_FALSE(IsLoopback(0x80000001));
    EXPECT_FALSE(IsLoopback(0xC0000201));
}
