#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Polynomials over GF(2) of degree up to 63 as bit sets: bit i is the
// coefficient of x^i. A register of n cells has a connection polynomial
// C(x) = 1 + c1 x + ... + cn x^n of degree n <= 32, so every product of
// two residues fits in 64 bits and 2^n - 1 is factored by trial division.
using TGf2Polynomial = std::uint64_t;

int Degree(TGf2Polynomial p); // -1 for the zero polynomial
TGf2Polynomial MulMod(TGf2Polynomial a, TGf2Polynomial b, TGf2Polynomial modulus);
TGf2Polynomial PowMod(TGf2Polynomial base, std::uint64_t exponent, TGf2Polynomial modulus);
TGf2Polynomial Gcd(TGf2Polynomial a, TGf2Polynomial b);

// The prime factors of n (each once), smallest first.
std::vector<std::uint64_t> PrimeFactors(std::uint64_t n);

// What the polynomial alone says of the register: a polynomial without
// its constant term is no register of its degree. The period is the
// order of x modulo p, known here when p is irreducible: then every
// non-zero start runs through a cycle of that length.
struct TPolynomialFacts {
    int Degree = 0;
    bool ConstantTerm = false;
    bool Irreducible = false;
    bool Primitive = false;
    std::optional<std::uint64_t> Period;
    std::vector<std::uint64_t> GroupOrderFactors; // the primes of 2^n - 1
};
TPolynomialFacts FactsOf(TGf2Polynomial p);

// "x^8 + x^6 + x^5 + x^4 + 1": terms "1", "x", "x^k" or "xk" with
// superscript digits allowed ("x⁸"), joined by "+", in any order; a term
// given twice cancels. Degree at most 32.
struct TPolynomialReading {
    std::optional<TGf2Polynomial> Polynomial;
    std::size_t ErrorAt = 0; // byte offset of the first thing not understood
};
TPolynomialReading ReadPolynomial(std::string_view text);

// Highest term first with carets: "x^8 + x^6 + x^5 + x^4 + 1".
std::string PolynomialString(TGf2Polynomial p);
