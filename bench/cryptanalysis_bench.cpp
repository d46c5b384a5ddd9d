// The scrambler key search of the cryptanalysis lab: all 256 start values
// tried and scored on 4 KB of cipher text, next to one plain decryption
// pass of the same text (the baseline: what a single key costs without
// scoring). Then the frequency proposal for the chat's substitution on
// the same amount of chat text, next to counting its bytes. Best of
// several runs each.

#include "common/win1251.h"
#include "core/frequency_attack.h"
#include "core/key_search.h"
#include "core/keystream.h"
#include "core/mycrypt_cipher.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kCipherBytes = 4096;
constexpr int kRuns = 15;

std::string Plain()
{
    const std::string sentence
        = ToWin1251(QStringLiteral("Скремблер складывает данные с гаммой, которую даёт регистр. "));
    std::string plain;
    while (plain.size() < kCipherBytes)
        plain += sentence;
    plain.resize(kCipherBytes);
    return plain;
}

template <typename Work> double BestMilliseconds(Work work)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

} // namespace

int main()
{
    const std::string cipher = ApplyKeystream(Plain(), 77);
    std::size_t sink = 0;
    const double pass = BestMilliseconds([&] { sink += ApplyKeystream(cipher, 77).size(); });
    int found = -1;
    const double search = BestMilliseconds([&] { found = SearchKeys(cipher).front().StartValue; });
    std::printf("cipher text:                     %zu bytes\n", cipher.size());
    std::printf("baseline, one decryption pass:   %.3f ms\n", pass);
    std::printf("256-key search with scoring:     %.3f ms (%.0f passes' worth; best group %d)\n", search,
        search / pass, found);

    const std::vector<std::string> chat { TMyCrypt::EncryptText(Plain()) };
    const double counting = BestMilliseconds([&] { sink += CountBytes(chat[0]).size(); });
    const double proposal = BestMilliseconds([&] { sink += ProposeSubstitution(chat)[0]; });
    std::printf("chat text:                       %zu bytes\n", chat[0].size());
    std::printf("baseline, counting its bytes:    %.3f ms\n", counting);
    std::printf("frequency proposal:              %.3f ms\n", proposal);
    return sink == 0 ? 1 : 0;
}
