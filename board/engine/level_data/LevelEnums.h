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
enum class LevelDifficulty : std::int32_t { Normal = 0, Hard = 1, VeryHard = 2 };
enum class SpawnerMode : std::int32_t {
    Always = 0,
    StopWhenEnoughOnBoard = 1,
    StopWhenGoalReached = 2,
    StopWhenSpawnersSpawnEnoughOnBoard = 3
};

} // namespace BoardEngine
