#pragma once

#include <cstdint>

namespace KorvaneModules::Random {

// A position-based noise function: the same (position, seed) always gives the same value, so a
// generator over it needs no state beyond a counter.
class NoiseRNGMath {
public:
    static constexpr std::uint32_t Noise1 = 0xB529711D;
    static constexpr std::uint32_t Noise2 = 0x5BC2D348;
    static constexpr std::uint32_t Noise3 = 0x1B56C4F5;

    static constexpr std::uint32_t Value(std::uint32_t position, std::uint32_t seed) {
        std::uint32_t m = position * Noise1 + seed;
        m ^= m >> 8;
        m += Noise2;
        m ^= m << 8;
        m *= Noise3;
        m ^= m >> 8;
        return m;
    }
    static constexpr std::uint32_t Value(std::uint32_t position, std::int32_t seed) {
        return Value(position, static_cast<std::uint32_t>(seed));
    }

    // [0, 1], both ends reachable.
    static double GetDoubleFromUint(std::uint32_t value) { return value / 4294967295.0; }
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static std::int32_t GetIntInRangeFromUint(std::uint32_t value, std::int32_t minInclusive,
                                              std::int32_t maxExclusive);
    // [minInclusive, maxInclusive].
    static float GetFloatInRangeFromUint(std::uint32_t value, float minInclusive, float maxInclusive);
};

} // namespace KorvaneModules::Random
