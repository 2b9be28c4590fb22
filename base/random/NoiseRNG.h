#pragma once

#include "base/random/IRandom.h"

#include <cstdint>

namespace KorvaneModules::Random {

// A seedable generator over NoiseRNGMath: its whole state is the seed and a position. Every call
// consumes exactly one position, empty ranges included, so streams stay aligned.
class NoiseRNG final : public IRandom {
public:
    NoiseRNG() = default;
    explicit NoiseRNG(std::int32_t seed) : seed_(static_cast<std::uint32_t>(seed)) {}

    std::uint32_t GetNextValue();
    float GetNextFloat() override;
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::uint32_t seed_ = 0;
    std::uint32_t position_ = 0;
};

} // namespace KorvaneModules::Random
