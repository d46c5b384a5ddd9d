#include "core/known_plaintext.h"

#include "core/keystream.h"
#include "core/scrembler_engine.h"

namespace {

std::uint8_t BitOf(char byte, int bit)
{
    return static_cast<std::uint8_t>((static_cast<std::uint8_t>(byte) >> bit) & 1u);
}

// The register one step earlier than reg, which is the register after
// step `after` (so step 0 gives the start value with bit 7 open, taken 0).
std::uint8_t StepBack(std::uint8_t reg, std::size_t after)
{
    auto earlier = static_cast<std::uint8_t>(reg >> 1);
    if (after > 1) {
        const auto bit7 = static_cast<std::uint8_t>((earlier ^ (earlier >> 6)) & 1u);
        earlier = static_cast<std::uint8_t>(earlier | (bit7 << 7));
    }
    return earlier;
}

} // namespace

TKnownPlainResult DeriveFromKnownPlain(std::string_view cipher, std::string_view known, std::size_t offset)
{
    TKnownPlainResult result;
    if (known.empty())
        return result;
    if (offset > cipher.size() || known.size() > cipher.size() - offset) {
        result.Outcome = TKnownPlainOutcome::OutsideCipher;
        return result;
    }

    const std::size_t first = offset * 8;
    std::vector<TKnownPlainStep> steps;
    steps.reserve(known.size() * 8);
    std::uint8_t keyRegister = 0;
    for (std::size_t i = 0; i < known.size() * 8; ++i) {
        TKnownPlainStep step;
        step.Bit = first + i;
        step.CipherBit = BitOf(cipher[offset + i / 8], static_cast<int>(i % 8));
        step.PlainBit = BitOf(known[i / 8], static_cast<int>(i % 8));
        step.KeyBit = step.CipherBit ^ step.PlainBit;
        keyRegister = NextRegister(keyRegister, step.KeyBit);
        step.KeyRegister = keyRegister;
        step.KnownBits = i < 8 ? static_cast<int>(i + 1) : 8;
        steps.push_back(step);
    }

    // The register after the first known character is its eight keystream
    // bits; walk back to the start.
    std::uint8_t reg = steps[7].KeyRegister;
    result.BackSteps.push_back(reg);
    for (std::size_t after = first + 8; after > 0; --after) {
        reg = StepBack(reg, after);
        result.BackSteps.push_back(reg);
    }
    result.StartValue = reg;
    result.Twin = static_cast<std::uint8_t>(reg | 0x80u);

    // Run forward from it: every known keystream bit must be the feedback.
    std::uint8_t run = reg;
    for (std::size_t t = 0; t < first; ++t)
        run = NextRegister(run, FeedbackOf(run));
    result.Outcome = TKnownPlainOutcome::Found;
    for (TKnownPlainStep& step : steps) {
        const std::uint8_t feedback = FeedbackOf(run);
        step.Agrees = step.KeyBit == feedback;
        run = NextRegister(run, feedback);
        step.Register = run;
        result.Steps.push_back(step);
        if (!step.Agrees) {
            result.Outcome = TKnownPlainOutcome::Contradiction;
            return result;
        }
    }
    result.Plain = ApplyKeystream(cipher, result.StartValue);
    return result;
}
