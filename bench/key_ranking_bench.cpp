// How long a cipher text must be before the key search's ranking means
// something: for each length, the share of lesson lines (Russian text
// ending in a carriage return, as the scrambler sends a line, starting at
// each word of two texts) scrambled from each working start value whose
// right key group ranks first. The baseline of the same run is the share a ranking by chance
// would give, 1 in 127. Prints the shortest length at which the right key
// is first for 95 % of the lines.
#include "core/key_search.h"
#include "tests/support/cipher_samples.h"

#include <cstdio>
#include <string>
#include <vector>

int main()
{
    std::vector<std::string> texts = { CipherSamples::RussianProse(), CipherSamples::RussianStory() };
    int measured = 0;
    std::printf("%-8s %12s %12s %8s\n", "bytes", "right first", "by chance", "lines");
    for (int length = 1; length <= 24; ++length) {
        int lines = 0;
        int first = 0;
        for (const std::string& text : texts)
            for (std::size_t at = 0; at + static_cast<std::size_t>(length) < text.size(); ++at) {
                // A line starts at a word.
                if (at > 0 && text[at - 1] != ' ')
                    continue;
                const std::string line = text.substr(at, static_cast<std::size_t>(length - 1)) + '\r';
                for (int key = 1; key < 128; ++key) {
                    const std::vector<TKeyGroup> groups = SearchKeys(CipherSamples::Scrambled(line, key), 0);
                    first += groups.front().StartValue == key;
                    ++lines;
                }
            }
        const double share = double(first) / double(lines);
        std::printf("%-8d %11.1f%% %11.1f%% %8d\n", length, 100.0 * share, 100.0 / 127.0, lines);
        if (measured == 0 && share >= 0.95)
            measured = length;
    }
    std::printf("The right key is first for 95 %% of the lines from %d bytes on.\n", measured);
    return 0;
}
