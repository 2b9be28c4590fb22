/*
 * Turns the noise function into a stream by hashing a growing position with the seed, then scales
 * each 32-bit value into the range asked for.
 */
#include "base/random/NoiseRNG.h"

#include "base/random/NoiseRNGMath.h"

#include <cmath>

namespace KorvaneModules::Random {

std::int32_t NoiseRNGMath::GetIntInRangeFromUint(std::uint32_t value, std::int32_t minInclusive,
                                                 std::int32_t maxExclusive) {
    // The span is a 32-bit difference on purpose: it wraps for spans beyond the int range.
    const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxExclusive) -
                                                static_cast<std::uint32_t>(minInclusive));
    const double product = GetDoubleFromUint(value) * static_cast<double>(span);
    const double x = product + static_cast<double>(minInclusive);
    // Ceil minus one keeps the upper bound out: for [0, 10) the largest value gives 10 and returns
    // 9. Value 0 gives -1, which the next check lifts back to 0.
    const double result = std::ceil(x) - 1.0;
    if (result < static_cast<double>(minInclusive)) return minInclusive;
    return static_cast<std::int32_t>(result);
}

float NoiseRNGMath::GetFloatInRangeFromUint(std::uint32_t value, float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(GetDoubleFromUint(value));
    const float scaled = (maxInclusive - minInclusive) * unit;
    return scaled + minInclusive;
}

std::uint32_t NoiseRNG::GetNextValue() {
    // The position moves before hashing, so the first value comes from position 1.
    ++position_;
    return NoiseRNGMath::Value(position_, seed_);
}

float NoiseRNG::GetNextFloat() {
    return static_cast<float>(NoiseRNGMath::GetDoubleFromUint(GetNextValue()));
}

std::int32_t NoiseRNG::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    // The draw must stay ahead of the range check, or an empty range would shift every later
    // number.
    const std::uint32_t value = GetNextValue();
    if (minInclusive >= maxExclusive) return minInclusive;
    return NoiseRNGMath::GetIntInRangeFromUint(value, minInclusive, maxExclusive);
}

float NoiseRNG::RangeFloat(float minInclusive, float maxInclusive) {
    const std::uint32_t value = GetNextValue();
    // Written as a negation so that a NaN bound also returns minInclusive.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    return NoiseRNGMath::GetFloatInRangeFromUint(value, minInclusive, maxInclusive);
}

} // namespace KorvaneModules::Random
