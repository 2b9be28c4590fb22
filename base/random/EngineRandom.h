#pragma once

#include "base/random/IRandom.h"

namespace KorvaneModules::Random {

// The engine's one shared generator, unseeded: every EngineRandom draws from the same stream.
// GetNextFloat is in [0, 1], Range excludes its upper bound, RangeFloat includes both.
class EngineRandom final : public IRandom {
public:
    float GetNextFloat() override;
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override;
    float RangeFloat(float minValue, float maxValue) override;
};

} // namespace KorvaneModules::Random
