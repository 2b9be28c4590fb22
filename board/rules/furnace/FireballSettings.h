#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace BoardEngine {
class IGameBoardSetupRepository;
}

namespace BoardEngine::Furnace {

// One board's tuning of furnaces, their fireballs and the fireballs' flight; found through the
// board's setup repository.
class FireballSettings {
public:
    FireballSettings();

    // Fireball trajectory.
    std::string fireballPieceDefinition = "Fireball";
    std::int32_t fireballCount = 3;
    float maxOffsetOverCeiling = 1.0f;
    Engine::Vector2 startOffsetFromLauncher{0.0f, 1.0f};
    Engine::Vector2 launchControlPoint{0.0f, 1.0f};
    float midPointHeight = 3.0f;
    // Timing.
    float furnaceBreakDelay = 0.5f;
    float fireballDuration = 5.0f;
    float initialLaunchDelay = 0.2f;
    float consecutiveLaunchDelay = 0.1f;
    // Explosion.
    std::shared_ptr<CustomAttackFormation> blastFormation;
    float blastUnitsPerSecond = 20.0f;
    float blockGravityDuration = 0.27f;
    // Flight time progress to path progress; the file's curve must take 0 to 0 and 1 to 1.
    Engine::AnimationCurve normalizedProgressToPathProgressCurve;

    const std::string& FireballPieceDefinition() const { return fireballPieceDefinition; }
    std::int32_t FireballCount() const { return fireballCount; }
    float FurnaceBreakDelay() const { return furnaceBreakDelay; }
    float FireballDuration() const { return fireballDuration; }
    float InitialLaunchDelay() const { return initialLaunchDelay; }
    float ConsecutiveLaunchDelay() const { return consecutiveLaunchDelay; }
    const CustomAttackFormation& BlastFormation() const { return *blastFormation; }
    float BlastUnitsPerSecond() const { return blastUnitsPerSecond; }
    float BlockGravityDuration() const { return blockGravityDuration; }
    static constexpr bool IgnoreNegativeValueCells = true;

    float GetLaunchDelayForFireballIndex(std::int32_t index) const {
        return initialLaunchDelay + consecutiveLaunchDelay * static_cast<float>(index);
    }
    // The flight path in board units (one cell = 1): a cubic curve from above the launcher that
    // never rises more than `maxOffsetOverCeiling` above the top row, down onto `endPosition`.
    Engine::Vector2 GetPosition(float normalizedProgress, Engine::Vector2 startPosition,
                                Engine::Vector2 endPosition, std::int32_t ceilingLimit) const;

    // GameBoardSettings/FireballSettings; the defaults, with the error logged, when it is missing
    // or unreadable. Keys that are refused keep their defaults.
    static std::shared_ptr<FireballSettings> Load();
    static std::shared_ptr<FireballSettings> FromJson(std::string_view json);
};

// The board's settings as its setup holds them, or the defaults; a copy the board's systems share.
std::shared_ptr<const FireballSettings> BoardFireballSettings(const IGameBoardSetupRepository& setup);

} // namespace BoardEngine::Furnace
