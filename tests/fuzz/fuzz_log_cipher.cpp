// The cryptanalysis lab's reading of a chat log and the attacks it feeds:
// the key search and the known-plaintext derivation on the scrambler's
// bytes, the frequency attack on the chat's messages.
#include "common/win1251.h"
#include "core/frequency_attack.h"
#include "core/key_search.h"
#include "core/known_plaintext.h"
#include "lab/log_cipher.h"

#include <QString>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Looking for a repeat is enough: the table has one entry for each of the 256 byte values, so if
// no plain value occurs twice, each occurs exactly once.
bool IsPermutation(const TSubstitution& guess)
{
    std::array<bool, 256> seen {};
    for (const std::uint8_t plain : guess) {
        if (seen[plain])
            return false;
        seen[plain] = true;
    }
    return true;
}

} // namespace

// The first byte splits the rest into a cipher text and a known plain
// text; the whole input is also read as a chat log in Windows-1251.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is nothing to split by, and size - 1 below would wrap round.
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<std::string> messages = ChatMessagesOfLog(FromWin1251(input));
    for (const std::string& message : messages)
        Check(message.find('\r') == std::string::npos);
    const TProposal proposal = ProposeSubstitutionInEitherLanguage(messages);
    Check(IsPermutation(proposal.Guess));
    for (const std::string& message : messages)
        Check(ReadWithSubstitution(message, proposal.Guess).size() == message.size());
    TSubstitution guess = proposal.Guess;
    // AssignPair works on a copy of the guess and must keep it a permutation. Simply overwriting
    // one entry would leave the new plain value in the table twice, which IsPermutation catches.
    if (input.size() >= 2) {
        AssignPair(guess, static_cast<std::uint8_t>(input[0]), static_cast<std::uint8_t>(input[1]));
        Check(IsPermutation(guess)
            && guess[static_cast<std::uint8_t>(input[0])] == static_cast<std::uint8_t>(input[1]));
    }
    const double share = CommonWordShare(messages, guess, proposal.Language);
    Check(share >= 0.0 && share <= 1.0);

    // A first byte larger than the rest is cut down to it: 200 with 50 bytes left gives a 50-byte
    // cipher and an empty known text.
    const std::size_t split = std::min<std::size_t>(data[0], input.size());
    const std::string_view cipher = input.substr(0, split);
    const std::string_view known = input.substr(split);
    const std::vector<TKeyGroup> groups = SearchKeys(cipher, 3);
    // A group stands for two start values 128 apart, such as 5 and 133, so 128 groups cover all
    // 256. They come best score first, and the first three, the count asked for above, must carry
    // their full plain text.
    Check(groups.size() == 128);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Check(groups[i].StartValue < 128 && groups[i].Twin == groups[i].StartValue + 128);
        if (i > 0)
            Check(groups[i - 1].Score >= groups[i].Score);
        if (i < 3)
            Check(groups[i].Plain.size() == cipher.size());
    }
    for (const TKeyGroup& group : PrintableKeyGroups(cipher))
        Check(group.Plain.size() == cipher.size());

    // The remainder runs from 0 to one past the cipher's end, so offsets that can't fit are tried
    // too: with 10 cipher bytes, a known byte of 23 gives 23 % 12 = 11. Adding 2 also keeps the
    // divisor above zero when the cipher is empty.
    const std::size_t offset = known.empty() ? 0 : static_cast<std::uint8_t>(known[0]) % (cipher.size() + 2);
    const TKnownPlainResult result
        = DeriveFromKnownPlain(cipher, known.substr(known.empty() ? 0 : 1), offset);
    if (result.Outcome == TKnownPlainOutcome::Found) {
        Check(result.StartValue < 128 && result.Twin == result.StartValue + 128);
        Check(result.Plain.size() == cipher.size());
        for (const TKnownPlainStep& step : result.Steps)
            Check(step.Agrees && step.KeyBit == (step.CipherBit ^ step.PlainBit));
        // The first known byte was spent on the offset. Both substr calls throw std::out_of_range
        // past the end, so Found with no known bytes, or with an offset beyond the plain text,
        // ends the run as well.
        const std::string_view plainKnown = known.substr(1);
        Check(std::string_view(result.Plain).substr(offset, plainKnown.size()) == plainKnown);
    }
    return 0;
}
