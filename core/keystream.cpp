/*
 * Steps a register to produce key bits and combines them with text by XOR. Each step outputs the
 * feedback bit of the current register and then feeds it into the next state. Eight bits make a
 * key byte, lowest bit first, and KnownKeystreamBits and ApplyKeystreamBits keep to that order, so
 * the bits one recovers fit the other. PhaseTable and KeystreamSequence both start from register
 * 1, so a phase is a position in that sequence.
 */
#include "core/keystream.h"

#include "core/scrembler_engine.h"

#include <array>

namespace {

// The register after step, for the start value 1: the low seven bits of
// the register at step p identify the phase p.
std::array<int, 128> PhaseTable()
{
    std::array<int, 128> phases {};
    phases.fill(-1);
    std::uint8_t reg = 1;
    for (int p = 0; p < kKeystreamPeriod; ++p) {
        phases[reg & 0x7Fu] = p;
        reg = NextRegister(reg, FeedbackOf(reg));
    }
    return phases;
}

} // namespace

std::vector<std::uint8_t> KeystreamBits(std::uint8_t start, std::size_t count)
{
    std::vector<std::uint8_t> bits;
    bits.reserve(count);
    std::uint8_t reg = start;
    for (std::size_t t = 0; t < count; ++t) {
        const std::uint8_t feedback = FeedbackOf(reg);
        bits.push_back(feedback);
        reg = NextRegister(reg, feedback);
    }
    return bits;
}

std::string ApplyKeystream(std::string_view text, std::uint8_t start)
{
    std::string result(text.size(), '\0');
    // The register runs on from byte to byte, so byte i uses bits 8i to 8i + 7.
    std::uint8_t reg = start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t key = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const std::uint8_t feedback = FeedbackOf(reg);
            key = static_cast<std::uint8_t>(key | (feedback << bit));
            reg = NextRegister(reg, feedback);
        }
        result[i] = static_cast<char>(static_cast<std::uint8_t>(text[i]) ^ key);
    }
    return result;
}

const std::vector<std::uint8_t>& KeystreamSequence()
{
    static const std::vector<std::uint8_t> sequence = KeystreamBits(1, kKeystreamPeriod);
    return sequence;
}

std::optional<int> KeystreamPhase(std::uint8_t start)
{
    static const std::array<int, 128> phases = PhaseTable();
    if (!GivesKeystream(start))
        return std::nullopt;
    return phases[start & 0x7Fu];
}

std::optional<std::vector<std::uint8_t>> KnownKeystreamBits(
    std::string_view cipher, std::string_view known, std::size_t offset)
{
    // The offset is tested first, as the unsigned subtraction could wrap otherwise. With 10 cipher
    // bytes and offset 8, 3 known bytes fail since 3 > 2.
    if (offset > cipher.size() || known.size() > cipher.size() - offset)
        return std::nullopt;
    std::vector<std::uint8_t> bits;
    bits.reserve(known.size() * 8);
    for (std::size_t i = 0; i < known.size(); ++i) {
        const auto key = static_cast<std::uint8_t>(cipher[offset + i] ^ known[i]);
        for (int bit = 0; bit < 8; ++bit)
            bits.push_back(static_cast<std::uint8_t>((key >> bit) & 1u));
    }
    return bits;
}

TDecryptedPart ApplyKeystreamBits(
    std::string_view cipher, const std::vector<std::uint8_t>& bits, std::size_t firstBit)
{
    TDecryptedPart part;
    // Rounds up to the first byte whose eight bits can all be given. With firstBit 5 and 20 bits,
    // bytes 1 and 2 are read; byte 3 would need 32 <= 25.
    part.FirstByte = (firstBit + 7) / 8;
    for (std::size_t byte = part.FirstByte; byte < cipher.size() && (byte + 1) * 8 <= firstBit + bits.size();
         ++byte) {
        std::uint8_t key = 0;
        for (int bit = 0; bit < 8; ++bit)
            key = static_cast<std::uint8_t>(
                key | ((bits[byte * 8 + std::size_t(bit) - firstBit] & 1u) << bit));
        part.Plain += static_cast<char>(static_cast<std::uint8_t>(cipher[byte]) ^ key);
    }
    return part;
}
