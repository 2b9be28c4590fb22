#pragma once

namespace Client::MapElementsVisuals {

// Placeholder level items, one look per variant, and the highlight rings; paths under
// "MapElementsVisuals/". Paths registered already keep their templates.
void RegisterMapItemTemplates();

inline constexpr const char* LevelItemPath = "MapElementsVisuals/LevelItem";
inline constexpr const char* HardLevelItemPath = "MapElementsVisuals/HardLevelItem";
inline constexpr const char* SuperHardLevelItemPath = "MapElementsVisuals/SuperHardLevelItem";
inline constexpr const char* BonusLevelItemPath = "MapElementsVisuals/BonusLevelItem";
inline constexpr const char* ChallengeLevelItemPath = "MapElementsVisuals/ChallengeLevelItem";
inline constexpr const char* LevelHighlightPath = "MapElementsVisuals/LevelHighlight";
inline constexpr const char* SuperHardLevelHighlightPath = "MapElementsVisuals/SuperHardLevelHighlight";

// The size of every placeholder level item in the canvas's reference resolution (1284 by 2778),
// its highlight ring included: the map scrolls the item's bottom edge to the viewport's, and the
// ring must not hang below it.
inline constexpr float LevelItemSize = 300.0f;

} // namespace Client::MapElementsVisuals
