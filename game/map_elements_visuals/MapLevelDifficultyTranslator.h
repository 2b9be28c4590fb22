#pragma once

#include "game/map_elements_visuals/MapLevelVariant.h"

#include <optional>
#include <string_view>

namespace Client::MapElementsVisuals {

// The level data's texts that the variant rules recognise.
struct LevelProxyConstants {
    static constexpr std::string_view LevelTypeBonus = "bonus";
    static constexpr std::string_view LevelTypeChallenge = "challenge";
    static constexpr std::string_view DifficultyHard = "hard";
    static constexpr std::string_view DifficultySuperHard = "superhard";
    static constexpr std::string_view DifficultySuperHardHyphenated = "super-hard";
};

// Texts compare ignoring ASCII letter case; a missing, empty or unknown text gives the default.
class MapLevelDifficultyTranslator {
public:
    // Normal, Hard or SuperHard.
    static MapLevelDifficulty Translate(std::optional<std::string_view> text);
    // Regular, Bonus or Challenge.
    static MapLevelType TranslateLevelType(std::optional<std::string_view> text);
};

} // namespace Client::MapElementsVisuals
