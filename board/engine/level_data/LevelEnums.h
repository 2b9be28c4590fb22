#pragma once

#include <cstdint>

namespace BoardEngine {

enum class LevelType : std::int32_t {
    Normal = 0,
    TimedGoals = 1,
    Bonus = 2,
    TimedBonus = 3,
    Challenge = 4,
    Scrolling = 5
};
// The member's name as level data and analytics write it; null for a value outside the enum.
constexpr const char* LevelTypeName(LevelType type) {
    switch (type) {
    case LevelType::Normal:
        return "Normal";
    case LevelType::TimedGoals:
        return "TimedGoals";
    case LevelType::Bonus:
        return "Bonus";
    case LevelType::TimedBonus:
        return "TimedBonus";
    case LevelType::Challenge:
        return "Challenge";
    case LevelType::Scrolling:
        return "Scrolling";
    }
    return nullptr;
}

enum class LevelDifficulty : std::int32_t { Normal = 0, Hard = 1, VeryHard = 2 };
enum class SpawnerMode : std::int32_t {
    Always = 0,
    StopWhenEnoughOnBoard = 1,
    StopWhenGoalReached = 2,
    StopWhenSpawnersSpawnEnoughOnBoard = 3
};

} // namespace BoardEngine
