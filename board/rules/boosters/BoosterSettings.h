#pragma once

#include "board/engine/formations/BaseCoordFormation.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace BoardEngine {

// The board's booster tuning.
struct BoosterSettings {
    // Hit speeds are cells per second: a sweep ends only by travelling, so they stay positive.
    std::int32_t HitColumnHitSpeed = 8;
    float HitColumnMoveToStartTime = 0.35f;
    float HitColumnWarmUpTime = 0.1f;
    std::int32_t HitRowHitSpeed = 8;
    float HitRowMoveToStartTime = 0.35f;
    float HitRowWarmUpTime = 0.15f;
    // The length of the row booster's anticipation clip (the clip itself belongs to its view).
    float LawnMowerAnticipationDuration = 0.0f;
    Engine::Vector2 HitRowPieceVelocityMin{-5.0f, 5.0f};
    Engine::Vector2 HitRowPieceVelocityMax{-15.0f, 8.0f};
    Engine::Vector3 BlownPieceGravity{0.0f, -20.0f, 0.0f};
    float rakeBlockGravityTime = 3.0f;
    std::shared_ptr<const CellsFinderFilters> CellsFinderFilters = DefaultCellsFinderFilters();

    // Any replaceable piece, sparing goal pieces while there is another.
    static std::shared_ptr<const BoardEngine::CellsFinderFilters> DefaultCellsFinderFilters();

    // Unusable values are logged and keep their defaults.
    static std::shared_ptr<BoosterSettings> FromJson(std::string_view json);
    // "GameBoardSettings/BoosterSettings" from the resources; the defaults when it is missing.
    static std::shared_ptr<BoosterSettings> Load();
};

// When the pre-level power-ups drop, after the board has settled.
struct PreGamePowerUpSpawnSettings {
    float delayBeforePowerUpsSpawn = 0.25f;
    float DelayBeforePowerUpsSpawn() const { return delayBeforePowerUpsSpawn; }
};

} // namespace BoardEngine
