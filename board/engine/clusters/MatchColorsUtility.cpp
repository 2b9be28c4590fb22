/*
 * Draws piece colours from a caller's random stream, either evenly or by weight. The two functions
 * that take a choice of colours fall back to the plain six-colour draw when there is nothing to
 * choose from, so None comes out only if the input holds it.
 */
#include "board/engine/clusters/MatchColorsUtility.h"

namespace BoardEngine {

const std::array<MatchColors, 7>& MatchColorsUtility::AllColors() {
    static const std::array<MatchColors, 7> all{MatchColors::None,  MatchColors::Red,    MatchColors::Purple,
                                                MatchColors::Blue,  MatchColors::Yellow, MatchColors::Pink,
                                                MatchColors::Orange};
    return all;
}

MatchColors MatchColorsUtility::RandomColor(KorvaneModules::Random::IRandom& random) {
    // The upper bound is left out of the range, as the list index below needs, so the draw gives 1
    // to 6 and 6 lands on default, Red.
    switch (random.Range(1, 7)) {
    case 1:
        return MatchColors::Purple;
    case 2:
        return MatchColors::Blue;
    case 3:
        return MatchColors::Yellow;
    case 4:
        return MatchColors::Pink;
    case 5:
        return MatchColors::Orange;
    default:
        return MatchColors::Red;
    }
}

MatchColors MatchColorsUtility::RandomColor(const std::vector<MatchColors>* availableColors,
                                            KorvaneModules::Random::IRandom& random) {
    if (availableColors != nullptr && !availableColors->empty()) {
        const auto count = static_cast<std::int32_t>(availableColors->size());
        return (*availableColors)[static_cast<std::size_t>(random.Range(0, count))];
    }
    return RandomColor(random);
}

MatchColors MatchColorsUtility::RandomColorFromWeights(const MatchColorWeights* availableColors,
                                                       KorvaneModules::Random::IRandom& random) {
    if (availableColors == nullptr || availableColors->empty()) return RandomColor(random);
    float total = 0.0f;
    for (const auto& [colour, weight] : *availableColors)
        total += weight;
    const float a = random.RangeFloat(0.0f, total);
    float sum = 0.0f;
    // Adds weights until the running sum reaches the draw. With Red 1, then Blue 3, the total is
    // 4: a draw of 0.5 gives Red, 2.5 gives Blue.
    for (const auto& [colour, weight] : *availableColors) {
        sum += weight;
        if (a <= sum) return colour;
    }
    return RandomColor(random);
}

} // namespace BoardEngine
