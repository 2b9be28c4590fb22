/*
 * Turns the level data's free texts into the two enumerations of a level variant. Both translators
 * match against the LevelProxyConstants texts and fall back to the plain value, so neither returns
 * Undefined.
 */
#include "game/map_elements_visuals/MapLevelDifficultyTranslator.h"

#include <algorithm>

namespace Client::MapElementsVisuals {

namespace {

// Lowers A to Z only, so the result does not depend on the locale and other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

MapLevelDifficulty MapLevelDifficultyTranslator::Translate(std::optional<std::string_view> text) {
    if (!text || text->empty()) return MapLevelDifficulty::Normal;
    if (EqualsIgnoringCase(*text, LevelProxyConstants::DifficultyHard)) return MapLevelDifficulty::Hard;
    // Both spellings count: "SuperHard" and "Super-Hard" match, while "super hard" with a space
    // falls through to Normal.
    if (EqualsIgnoringCase(*text, LevelProxyConstants::DifficultySuperHard) ||
        EqualsIgnoringCase(*text, LevelProxyConstants::DifficultySuperHardHyphenated))
        return MapLevelDifficulty::SuperHard;
    return MapLevelDifficulty::Normal;
}

MapLevelType MapLevelDifficultyTranslator::TranslateLevelType(std::optional<std::string_view> text) {
    if (!text || text->empty()) return MapLevelType::Regular;
    if (EqualsIgnoringCase(*text, LevelProxyConstants::LevelTypeBonus)) return MapLevelType::Bonus;
    if (EqualsIgnoringCase(*text, LevelProxyConstants::LevelTypeChallenge)) return MapLevelType::Challenge;
    return MapLevelType::Regular;
}

} // namespace Client::MapElementsVisuals
