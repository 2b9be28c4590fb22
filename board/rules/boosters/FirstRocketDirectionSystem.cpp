/*
 * Holds at most one direction from the level data until the first rocket that asks takes it; later
 * requests are refused until level data is loaded again.
 */
#include "board/rules/boosters/FirstRocketDirectionSystem.h"

#include "base/logging/Log.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/rules/boosters/LogCategory.h"

#include <string>

namespace BoardEngine {

void FirstRocketDirectionSystem::LoadLevelData(const LevelData& levelData) {
    // Cleared before the early returns, so a level with no direction, or an unknown one, does not
    // inherit the previous level's.
    forcedDirection_.reset();
    const FirstRocketDirectionData* data = levelData.FindFirstRocketDirectionData();
    if (data == nullptr) return;
    if (data->Direction == static_cast<std::int32_t>(Direction::Horizontal) ||
        data->Direction == static_cast<std::int32_t>(Direction::Vertical)) {
        forcedDirection_ = static_cast<Direction>(data->Direction);
        return;
    }
    KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
        return "FirstRocketDirectionData: unknown direction " + std::to_string(data->Direction) +
               "; no direction is forced";
    });
}

bool FirstRocketDirectionSystem::TryConsumeForcedDirection(Direction& direction) {
    if (!forcedDirection_) {
        // Written on refusal too, so the caller's variable has a value either way.
        direction = Direction::Horizontal;
        return false;
    }
    direction = *forcedDirection_;
    forcedDirection_.reset();
    return true;
}

} // namespace BoardEngine
