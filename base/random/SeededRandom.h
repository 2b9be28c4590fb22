#pragma once

#include "base/random/IRandom.h"

#include <array>
#include <cstdint>

namespace KorvaneModules::Random {

// The game's one seeded generator: a subtractive generator over a 55-entry lagged table. Board
// seeds, replays and every stored sequence depend on its exact output, so its arithmetic (the
// 32-bit wrap-around included) must never change.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::int32_t seed);

    float GetNextFloat() override;
    // [minValue, maxValue); throws System::ArgumentOutOfRangeException when minValue > maxValue.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override;
    // Always draws once; minValue when the range is empty.
    float RangeFloat(float minValue, float maxValue) override;

    // Restarts the stream as if newly constructed with `seed`.
    void Seed(std::int32_t seed);

private:
    std::int32_t NextSample(); // [0, 2147483647)
    double NextDouble();       // one sample scaled to [0, 1)
    double LargeRangeSample();

    std::array<std::int32_t, 56> table_{};
    int readIndex_ = 0;
    int laggedIndex_ = 21;
};

} // namespace KorvaneModules::Random
