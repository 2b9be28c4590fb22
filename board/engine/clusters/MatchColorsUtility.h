#pragma once

#include "base/random/IRandom.h"
#include "board/engine/pieces/MatchColors.h"
#include "platform/system/OrderedMap.h"

#include <array>
#include <vector>

namespace BoardEngine {

using MatchColorWeights = System::OrderedMap<MatchColors, float>;

// Colour draws over a caller's stream; each draw's count and order is fixed so levels replay.
struct MatchColorsUtility {
    // None first, then ascending by value.
    static const std::array<MatchColors, 7>& AllColors();
    // One integer draw.
    static MatchColors RandomColor(KorvaneModules::Random::IRandom& random);
    // Uniform over the list (duplicates weigh double); the six-way draw when it is empty or absent.
    static MatchColors RandomColor(const std::vector<MatchColors>* availableColors,
                                   KorvaneModules::Random::IRandom& random);
    // Walks the map in its order; the six-way draw when it is empty or absent, or when rounding
    // leaves the float draw past every running sum.
    static MatchColors RandomColorFromWeights(const MatchColorWeights* availableColors,
                                              KorvaneModules::Random::IRandom& random);
};

} // namespace BoardEngine
