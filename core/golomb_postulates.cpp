#include "core/golomb_postulates.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

// The period written twice and once more a word, so that any shift of it
// is read 64 bits at a time.
std::vector<std::uint64_t> Packed(const std::vector<std::uint8_t>& bits)
{
    const std::size_t n = bits.size();
    std::vector<std::uint64_t> words((2 * n + 127) / 64 + 1);
    for (std::size_t i = 0; i < 2 * n + 64; ++i)
        if (bits[i % n])
            words[i / 64] |= std::uint64_t(1) << (i % 64);
    return words;
}

std::uint64_t WordAt(const std::vector<std::uint64_t>& words, std::size_t bit)
{
    const std::size_t w = bit / 64;
    const unsigned shift = unsigned(bit % 64);
    return shift == 0 ? words[w] : (words[w] >> shift) | (words[w + 1] << (64 - shift));
}

} // namespace

TGolombReport CheckGolomb(const std::vector<std::uint8_t>& period)
{
    const std::size_t n = period.size();
    if (n == 0 || n > kMostGolombPeriod)
        throw std::invalid_argument("period length");
    TGolombReport report;
    report.Ones = std::size_t(std::count(period.begin(), period.end(), std::uint8_t(1)));
    report.Zeros = n - report.Ones;
    report.Balanced = std::max(report.Ones, report.Zeros) - std::min(report.Ones, report.Zeros) <= 1;

    // Runs on the cycle, counted from a place where the bit changes.
    std::size_t start = 0;
    while (start < n && period[start] == period[(start + n - 1) % n])
        ++start;
    if (start == n) {
        report.Runs.push_back({ n, period[0] ? 0 : std::size_t(1), period[0] ? std::size_t(1) : 0 });
        report.RunTotal = 1;
    } else {
        for (std::size_t i = 0; i < n;) {
            const std::uint8_t bit = period[(start + i) % n];
            std::size_t length = 0;
            while (i < n && period[(start + i) % n] == bit) {
                ++length;
                ++i;
            }
            if (report.Runs.size() < length)
                report.Runs.resize(length);
            report.Runs[length - 1].Length = length;
            (bit ? report.Runs[length - 1].Ones : report.Runs[length - 1].Zeros) += 1;
            ++report.RunTotal;
        }
        std::erase_if(report.Runs, [](const TRunCount& c) { return c.Length == 0; });
    }
    report.RunsKept = true;
    for (std::size_t k = 1; (report.RunTotal >> k) >= 2; ++k) {
        const std::size_t expected = report.RunTotal >> k;
        const auto it = std::find_if(
            report.Runs.begin(), report.Runs.end(), [k](const TRunCount& c) { return c.Length == k; });
        const std::size_t zeros = it == report.Runs.end() ? 0 : it->Zeros;
        const std::size_t ones = it == report.Runs.end() ? 0 : it->Ones;
        if ((report.RunTotal % (std::size_t(1) << k)) != 0 || zeros + ones != expected || zeros != ones)
            report.RunsKept = false;
    }

    const std::vector<std::uint64_t> words = Packed(period);
    report.Autocorrelation.resize(n);
    const std::size_t fullWords = n / 64;
    const std::uint64_t tailMask = (std::uint64_t(1) << (n % 64)) - 1;
    for (std::size_t t = 0; t < n; ++t) {
        std::size_t differing = 0;
        for (std::size_t w = 0; w < fullWords; ++w)
            differing += std::size_t(std::popcount(words[w] ^ WordAt(words, t + 64 * w)));
        if (tailMask != 0)
            differing += std::size_t(
                std::popcount((words[fullWords] ^ WordAt(words, t + 64 * fullWords)) & tailMask));
        report.Autocorrelation[t] = long(n) - 2 * long(differing);
    }
    report.TwoLevel = std::all_of(report.Autocorrelation.begin() + 1, report.Autocorrelation.end(),
        [&](long c) { return c == report.Autocorrelation[std::min<std::size_t>(1, n - 1)]; });
    return report;
}
