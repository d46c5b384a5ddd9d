#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// SplitMix64's top bit from seed: not linear over GF(2), so the linear
// complexity of count bits is about count / 2, unlike the low bit of
// std::mt19937, whose linear complexity is its 19,937 bits of state.
inline std::vector<std::uint8_t> NonlinearBits(std::size_t count, std::uint64_t seed)
{
    std::uint64_t state = seed;
    std::vector<std::uint8_t> bits(count);
    for (auto& bit : bits) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        bit = static_cast<std::uint8_t>((z ^ (z >> 31)) >> 63);
    }
    return bits;
}
