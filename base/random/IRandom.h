#pragma once

#include <cstdint>

namespace KorvaneModules::Random {

// A source of random numbers. Range excludes its upper bound; RangeFloat's bounds depend on the
// source (see each implementation).
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual float GetNextFloat() = 0;
    virtual std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) = 0;
    virtual float RangeFloat(float minValue, float maxValue) = 0;
};

} // namespace KorvaneModules::Random
