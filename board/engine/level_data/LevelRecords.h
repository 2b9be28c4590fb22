#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/BoardData.h"
#include "board/engine/level_data/LevelEnums.h"
#include "board/engine/level_data/LevelFeatureData.h"
#include "board/engine/pieces/MatchColors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

// "b"
class LevelBasicData final : public LevelFeatureData {
public:
    std::int32_t Moves = 100;
    LevelDifficulty Difficulty = LevelDifficulty::Normal;
    LevelType Type = LevelType::Normal;
    float ExpectedAttempts = 1.0f;
};

// "Goal": nested, never a sub-data entry of its own.
struct LevelGoal {
    std::optional<std::string> PieceId;
    std::int32_t Amount = 0;
    bool IsClearAllGoal = false;
    MatchColors Colors = MatchColors::None;
};

// "Goals"
class LevelGoals final : public LevelFeatureData {
public:
    std::vector<std::shared_ptr<LevelGoal>> Goals;
};

// "tg"
class LevelTagData final : public LevelFeatureData {
public:
    std::vector<std::string> Tags;
};

// "SpawnSt": nested in the spawning configuration and in cell traits.
struct Spawner {
    float Weight = 1.0f;
    std::int32_t BoardCap = -1;
    std::int32_t PerMoveCap = -1;
    SpawnerMode Mode = SpawnerMode::Always;
    std::optional<std::string> PieceId;
    std::vector<Coord> DisabledSpawnLocations;
    std::vector<std::shared_ptr<IRuntimeState>> PieceStates;
    bool ShowIndicator = false;
};

// "SpawnC"
class SpawningConfiguration final : public LevelFeatureData {
public:
    std::vector<std::shared_ptr<Spawner>> Spawners;
    std::vector<PieceData> PreDeterminedPieces;
    std::int32_t PreDeterminedPiecesTimesToSpawn = 1;
    bool PreDeterminedPiecesSpawnUnlimitedTimes = false;
};

// "LevelRegion"
struct LevelRegion {
    // The defaults contain no coordinate (Left > Right, Bottom < Top).
    std::int32_t Top = 1, Bottom = 0, Left = 1, Right = 0;
    bool AllowGravityWhenInactive = false;
    bool DarkenWhenInactive = true;
};

// "LevelRegions"
class LevelRegions final : public LevelFeatureData {
public:
    std::vector<std::shared_ptr<LevelRegion>> Regions;
};

// "UnlockableArea"
struct UnlockableAreaData {
    // The defaults contain no coordinate (Left > Right, Bottom < Top).
    std::int32_t Top = 1, Bottom = 0, Left = 1, Right = 0;
    std::shared_ptr<LevelGoal> UnlockGoal = std::make_shared<LevelGoal>();
};

// "UnlockableAreas"
class UnlockableAreasData final : public LevelFeatureData {
public:
    std::vector<std::shared_ptr<UnlockableAreaData>> Areas;
};

// "smf"
class SmfLevelData final : public LevelFeatureData {
public:
    std::int32_t MovesOffset = 0;
};

// "frd": 0 horizontal, 1 vertical.
class FirstRocketDirectionData final : public LevelFeatureData {
public:
    std::int32_t Direction = 0;
};

// "TimedLevelFeatureData": whole seconds; a record that leaves "tl" out gives 30.
class TimedLevelFeatureData final : public LevelFeatureData {
public:
    std::int32_t TimeLimit = 30;
};

} // namespace BoardEngine
