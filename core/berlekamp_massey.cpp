/*
 * Finds the shortest linear recurrence of a bit sequence and extends a known piece of stream with
 * it. Polynomials and the sequence are packed 64 bits to a word, coefficient i in bit i, so that a
 * step of BerlekampMassey works on whole words; Unpacked turns the result into one byte per
 * coefficient. ContinueStream takes such a register and works bit by bit, forwards first and then,
 * where possible, backwards.
 */
#include "core/berlekamp_massey.h"

#include <algorithm>
#include <bit>

namespace {

using TWords = std::vector<std::uint64_t>;

constexpr std::size_t kWordBits = 64;

std::size_t WordsFor(std::size_t bits)
{
    // Always leaves room above the given number of bits: a polynomial of degree 64 has 65
    // coefficients and needs the second word.
    return bits / kWordBits + 1;
}

bool BitOf(const TWords& words, std::size_t i)
{
    return (words[i / kWordBits] >> (i % kWordBits)) & 1u;
}

// 64 bits of words from bit position on (words carries a spare word).
std::uint64_t WordAt(const TWords& words, std::size_t position)
{
    const std::size_t word = position / kWordBits;
    const std::size_t shift = position % kWordBits;
    // Shifting a 64-bit word by 64 is undefined, so an aligned position is read directly;
    // AddShifted guards its carry into the next word for the same reason.
    if (shift == 0)
        return words[word];
    return (words[word] >> shift) | (words[word + 1] << (kWordBits - shift));
}

// c ^= b * x^shift, b having degree below bBits.
void AddShifted(TWords& c, const TWords& b, std::size_t bBits, std::size_t shift)
{
    const std::size_t wordShift = shift / kWordBits;
    const std::size_t bitShift = shift % kWordBits;
    const std::size_t count = WordsFor(bBits);
    for (std::size_t i = 0; i < count && i + wordShift < c.size(); ++i) {
        c[i + wordShift] ^= b[i] << bitShift;
        if (bitShift != 0 && i + wordShift + 1 < c.size())
            c[i + wordShift + 1] ^= b[i] >> (kWordBits - bitShift);
    }
}

TLinearRecurrence Unpacked(const TWords& c, int length)
{
    TLinearRecurrence reg;
    reg.L = length;
    reg.Coefficients.resize(std::size_t(length) + 1);
    for (std::size_t i = 0; i <= std::size_t(length); ++i)
        reg.Coefficients[i] = BitOf(c, i);
    return reg;
}

} // namespace

TLinearRecurrence BerlekampMassey(
    const std::vector<std::uint8_t>& bits, std::vector<TBerlekampMasseyStep>* steps)
{
    const std::size_t n = bits.size();
    // The sequence backwards, so that the sum over c_i s[k-i] reads both
    // in the same direction, a word at a time.
    TWords reversed(WordsFor(n) + 1, 0);
    // Bit s[j] goes to position n-1-j, so s[k-i] stands at n-1-k+i and rises with i just as c_i
    // does. With n = 4 and k = 2, s[2] is at position 1 and s[1] at position 2.
    for (std::size_t i = 0; i < n; ++i)
        if (bits[i] & 1u)
            reversed[(n - 1 - i) / kWordBits] |= std::uint64_t(1) << ((n - 1 - i) % kWordBits);

    TWords c(WordsFor(n + 1), 0);
    TWords b(c.size(), 0);
    TWords previous(c.size(), 0);
    c[0] = b[0] = 1;
    std::size_t length = 0;
    std::size_t lengthOfB = 0;
    std::size_t lastChange = 0; // the bit after which b was the register, plus one
    for (std::size_t k = 0; k < n; ++k) {
        // c has degree at most length, and the bits it meets lie at
        // reversed positions n-1-k .. n-1-k+length.
        const std::size_t base = n - 1 - k;
        std::uint64_t sum = 0;
        const std::size_t words = WordsFor(length);
        for (std::size_t w = 0; w < words; ++w)
            sum ^= c[w] & WordAt(reversed, base + w * kWordBits);
        // The register predicts bit k correctly when the sum of c_i s[k-i] over i from 0 to L is
        // 0. XOR-ing the words keeps the parity of their set bits, so one popcount at the end
        // gives that sum modulo 2.
        const auto discrepancy = static_cast<std::uint8_t>(std::popcount(sum) & 1);
        if (discrepancy) {
            // b last failed at bit lastChange-1, and this shift moves that failure onto bit k,
            // where it cancels the present one. For 0, 0, 1 the first discrepancy comes at k = 2
            // with lastChange 0: the shift is 3, c becomes 1 + x^3 and the length 3.
            const std::size_t shift = k + 1 - lastChange;
            // Only a register with 2L <= k has to grow. Its old polynomial must be saved before
            // AddShifted changes c, since it becomes the new b; otherwise the correction fits
            // within the present length and b stays.
            if (2 * length <= k) {
                // What previous held had no more words than c has now.
                std::copy_n(c.begin(), WordsFor(length), previous.begin());
                AddShifted(c, b, lengthOfB, shift);
                const std::size_t oldLength = length;
                length = k + 1 - length;
                std::swap(b, previous);
                lengthOfB = oldLength;
                lastChange = k + 1;
            } else {
                AddShifted(c, b, lengthOfB, shift);
            }
        }
        if (steps)
            steps->push_back({ k, static_cast<std::uint8_t>(bits[k] & 1u), discrepancy,
                Unpacked(c, static_cast<int>(length)) });
    }
    return Unpacked(c, static_cast<int>(length));
}

TContinuedStream ContinueStream(const TLinearRecurrence& reg, const std::vector<std::uint8_t>& known,
    std::size_t first, std::size_t count)
{
    const auto length = static_cast<std::size_t>(reg.L);
    const std::vector<std::uint8_t>& c = reg.Coefficients;
    TContinuedStream stream;
    if (first >= count)
        return stream;
    std::vector<std::uint8_t> bits(count - first, 0);
    // The first L known bits are the register's starting state; known bits after them are not
    // copied but made anew by the recurrence.
    for (std::size_t i = 0; i < length && i < known.size() && i < bits.size(); ++i)
        bits[i] = known[i] & 1u;
    for (std::size_t k = length; k < bits.size(); ++k) {
        std::uint8_t next = 0;
        for (std::size_t i = 1; i <= length; ++i)
            next = static_cast<std::uint8_t>(next ^ (c[i] & bits[k - i]));
        bits[k] = next;
    }
    stream.First = first;
    // With cL = 0 the bit s[k-L] drops out of the recurrence and cannot be recovered, so the
    // stream then begins at first.
    if (length > 0 && c[length] && first > 0) {
        // s[k-L] = s[k] + c1 s[k-1] + ... + c(L-1) s[k-L+1].
        std::vector<std::uint8_t> before(first + bits.size(), 0);
        std::copy(bits.begin(), bits.end(), before.begin() + std::ptrdiff_t(first));
        // Runs downwards because each recovered bit serves the next. With L = 2 and first = 3, k
        // takes 4, 3 and 2 and fills bits 2, 1 and 0.
        for (std::size_t k = first + length; k-- > length;) {
            std::uint8_t earlier = before[k];
            for (std::size_t i = 1; i < length; ++i)
                earlier = static_cast<std::uint8_t>(earlier ^ (c[i] & before[k - i]));
            before[k - length] = earlier;
        }
        stream.First = 0;
        bits = std::move(before);
    } else if (length == 0) {
        // A register of length 0 makes nothing but zeros, so the whole stream is known without any
        // starting bits.
        stream.First = 0;
        bits.assign(count, 0);
    }
    stream.Bits = std::move(bits);
    return stream;
}
