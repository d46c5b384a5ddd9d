/*
 * Describes the scrambler as a stream of bits added to the text and checks that this view agrees
 * with the engine. All start values that scramble at all share one sequence of 127 bits and differ
 * only in the phase at which they enter it. Known text gives part of that stream back, and the
 * part decrypts whatever whole bytes it covers.
 */
#include "core/keystream.h"
#include "tests/support/cipher_samples.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Keystream, AddingItIsWhatTheEngineDoesAndUndoesItself)
{
    const std::string plain = CipherSamples::RussianSentence();
    for (const int start : { 0, 1, 77, 128, 205, 255 }) {
        const std::string cipher = CipherSamples::Scrambled(plain, start);
        // Adding means exclusive or, so a second pass with the same start value restores the text.
        // In the example below, start value 1 gives the keystream bytes 0x60 and 0x28: 0x41
        // becomes 0x21 and 0x42 becomes 0x6A.
        EXPECT_EQ(ApplyKeystream(plain, static_cast<std::uint8_t>(start)), cipher) << start;
        EXPECT_EQ(ApplyKeystream(cipher, static_cast<std::uint8_t>(start)), plain) << start;
    }
    EXPECT_EQ(ApplyKeystream("AB", 1), "\x21\x6A");
}

TEST(Keystream, ZeroAndOneHundredTwentyEightGiveNone)
{
    for (const std::uint8_t start : std::initializer_list<std::uint8_t> { 0, 128 }) {
        EXPECT_FALSE(GivesKeystream(start));
        EXPECT_FALSE(KeystreamPhase(start)) << int(start);
        EXPECT_EQ(KeystreamBits(start, 300), std::vector<std::uint8_t>(300, 0));
    }
}

TEST(Keystream, EveryOtherKeyRunsThroughTheOneSequenceAtItsOwnPhase)
{
    const std::vector<std::uint8_t>& sequence = KeystreamSequence();
    ASSERT_EQ(sequence.size(), 127u);
    // Start value 1 sets the origin from which the phases of all other keys are counted.
    EXPECT_EQ(KeystreamPhase(1), 0);
    std::set<int> phases;
    for (int start = 1; start < 256; ++start) {
        if (start == 128)
            continue;
        const std::optional<int> phase = KeystreamPhase(static_cast<std::uint8_t>(start));
        ASSERT_TRUE(phase) << start;
        // Flipping bit 7 gives the twin, for example 77 and 205, which must enter the sequence at
        // the same place.
        EXPECT_EQ(KeystreamPhase(static_cast<std::uint8_t>(start ^ 0x80)), phase) << start;
        phases.insert(*phase);
        // 300 bits run through the 127 more than twice, so the repetition is checked along with
        // the phase.
        const std::vector<std::uint8_t> bits = KeystreamBits(static_cast<std::uint8_t>(start), 300);
        for (std::size_t t = 0; t < bits.size(); ++t)
            ASSERT_EQ(bits[t], sequence[(*phase + t) % 127]) << "start " << start << ", bit " << t;
    }
    // Maximal length: the 127 usable keys take the 127 phases.
    EXPECT_EQ(phases.size(), 127u);
}

// Known text reveals the keystream bit by bit as sent; the bits decrypt the
// bytes they cover whole.
TEST(Keystream, KnownTextGivesItsKeystreamBitsAndTheyDecryptWholeBytes)
{
    const std::string plain = CipherSamples::RussianSentence();
    const std::string cipher = ApplyKeystream(plain, 77);
    const std::vector<std::uint8_t> all = KeystreamBits(77, cipher.size() * 8);
    const std::optional<std::vector<std::uint8_t>> known = KnownKeystreamBits(cipher, plain.substr(5, 2), 5);
    ASSERT_TRUE(known);
    // Two characters from offset 5 cover the bits from 5 * 8 = 40 up to, but not including, 56.
    EXPECT_EQ(*known, std::vector<std::uint8_t>(all.begin() + 40, all.begin() + 56));
    // Two characters do not fit at the last byte. An empty known text is refused as well when its
    // offset lies beyond the end.
    EXPECT_FALSE(KnownKeystreamBits(cipher, "xy", cipher.size() - 1));
    EXPECT_FALSE(KnownKeystreamBits(cipher, "", cipher.size() + 1));

    // Bits 3 to 23 cover byte 0 only in part, so decryption starts at byte 1 and yields two bytes.
    // Bits 3 to 6 complete no byte: the text is empty, yet the first byte is still rounded up to
    // 1.
    const struct {
        std::size_t FirstBit;
        std::size_t Count;
        std::size_t FirstByte;
        std::size_t Bytes;
    } cases[] = { { 0, all.size(), 0, cipher.size() }, { 40, 16, 5, 2 }, { 3, 21, 1, 2 }, { 3, 4, 1, 0 } };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bits(
            all.begin() + std::ptrdiff_t(c.FirstBit), all.begin() + std::ptrdiff_t(c.FirstBit + c.Count));
        const TDecryptedPart part = ApplyKeystreamBits(cipher, bits, c.FirstBit);
        EXPECT_EQ(part.FirstByte, c.FirstByte) << c.FirstBit;
        EXPECT_EQ(part.Plain, plain.substr(c.FirstByte, c.Bytes)) << c.FirstBit;
    }
}

} // namespace
