#include "core/gf2_polynomial.h"

#include <bit>

namespace {

constexpr int kMostDegree = 32;

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A superscript digit in UTF-8 at text[i], its value and length.
std::optional<std::pair<int, std::size_t>> SuperscriptDigit(std::string_view text, std::size_t i)
{
    static constexpr std::string_view kDigits[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
    for (int d = 0; d < 10; ++d)
        if (text.substr(i).starts_with(kDigits[d]))
            return std::pair { d, kDigits[d].size() };
    return std::nullopt;
}

} // namespace

int Degree(TGf2Polynomial p)
{
    return p == 0 ? -1 : 63 - std::countl_zero(p);
}

TGf2Polynomial MulMod(TGf2Polynomial a, TGf2Polynomial b, TGf2Polynomial modulus)
{
    const int n = Degree(modulus);
    const TGf2Polynomial top = TGf2Polynomial(1) << n;
    TGf2Polynomial result = 0;
    while (b != 0) {
        if (b & 1)
            result ^= a;
        b >>= 1;
        a <<= 1;
        if (a & top)
            a ^= modulus;
    }
    return result;
}

TGf2Polynomial PowMod(TGf2Polynomial base, std::uint64_t exponent, TGf2Polynomial modulus)
{
    // Reduce the base first: MulMod keeps residues below the modulus' degree.
    const int n = Degree(modulus);
    for (int i = Degree(base); i >= n; i = Degree(base))
        base ^= modulus << (i - n);
    TGf2Polynomial result = n == 0 ? 0 : 1;
    while (exponent != 0) {
        if (exponent & 1)
            result = MulMod(result, base, modulus);
        base = MulMod(base, base, modulus);
        exponent >>= 1;
    }
    return result;
}

TGf2Polynomial Gcd(TGf2Polynomial a, TGf2Polynomial b)
{
    while (b != 0) {
        const int db = Degree(b);
        for (int da = Degree(a); da >= db; da = Degree(a))
            a ^= b << (da - db);
        std::swap(a, b);
    }
    return a;
}

std::vector<std::uint64_t> PrimeFactors(std::uint64_t n)
{
    std::vector<std::uint64_t> primes;
    for (std::uint64_t d = 2; d * d <= n; d += d == 2 ? 1 : 2)
        if (n % d == 0) {
            primes.push_back(d);
            while (n % d == 0)
                n /= d;
        }
    if (n > 1)
        primes.push_back(n);
    return primes;
}

TPolynomialFacts FactsOf(TGf2Polynomial p)
{
    TPolynomialFacts facts;
    facts.Degree = Degree(p);
    facts.ConstantTerm = (p & 1) != 0;
    const int n = facts.Degree;
    if (n < 1 || n > kMostDegree)
        return facts;
    const std::uint64_t groupOrder = (std::uint64_t(1) << n) - 1;
    facts.GroupOrderFactors = PrimeFactors(groupOrder);
    if (!facts.ConstantTerm)
        return facts;

    // Rabin's test: x^(2^n) = x, and x^(2^(n/q)) - x prime to p for every
    // prime q dividing n.
    const TGf2Polynomial x = n == 1 ? 0 : 2; // x reduced modulo p
    const auto frobenius = [&](int times) {
        TGf2Polynomial r = x;
        for (int i = 0; i < times; ++i)
            r = MulMod(r, r, p);
        return r;
    };
    if (n == 1) {
        facts.Irreducible = true; // x + 1
    } else {
        facts.Irreducible = frobenius(n) == x;
        for (const std::uint64_t q : PrimeFactors(std::uint64_t(n)))
            if (facts.Irreducible && Gcd(frobenius(n / int(q)) ^ x, p) != 1)
                facts.Irreducible = false;
    }
    if (!facts.Irreducible)
        return facts;

    // The order of x divides 2^n - 1; strip every prime it can do without.
    std::uint64_t order = groupOrder;
    for (const std::uint64_t prime : facts.GroupOrderFactors)
        while (order % prime == 0 && PowMod(2, order / prime, p) == 1)
            order /= prime;
    facts.Period = order;
    facts.Primitive = order == groupOrder;
    return facts;
}

TPolynomialReading ReadPolynomial(std::string_view text)
{
    TGf2Polynomial p = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && Blank(text[i]))
            ++i;
    };
    const auto fail = [&] { return TPolynomialReading { std::nullopt, i }; };
    skipBlanks();
    if (i == text.size())
        return fail();
    while (true) {
        skipBlanks();
        int exponent = 0;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            ++i;
            exponent = 1;
            bool caret = false;
            if (i < text.size() && text[i] == '^') {
                ++i;
                caret = true;
            }
            int value = 0;
            std::size_t digits = 0;
            while (i < text.size()) {
                if (text[i] >= '0' && text[i] <= '9') {
                    value = value * 10 + (text[i] - '0');
                    ++i;
                } else if (const auto super = SuperscriptDigit(text, i); super && !caret) {
                    value = value * 10 + super->first;
                    i += super->second;
                } else {
                    break;
                }
                if (++digits > 2)
                    return fail();
            }
            if (caret && digits == 0)
                return fail();
            if (digits > 0)
                exponent = value;
        } else if (i < text.size() && text[i] == '1') {
            ++i;
        } else {
            return fail();
        }
        if (exponent > kMostDegree) {
            i -= 1;
            return fail();
        }
        p ^= TGf2Polynomial(1) << exponent;
        skipBlanks();
        if (i == text.size())
            break;
        if (text[i] != '+')
            return fail();
        ++i;
    }
    return { p, 0 };
}

std::string PolynomialString(TGf2Polynomial p)
{
    std::string text;
    for (int i = Degree(p); i >= 0; --i) {
        if (!((p >> i) & 1))
            continue;
        if (!text.empty())
            text += " + ";
        text += i == 0 ? "1" : i == 1 ? "x" : "x^" + std::to_string(i);
    }
    return text.empty() ? "0" : text;
}
