#pragma once

// The game core's booster services as the board screen, its runner and its tutorials see them.

#include "core/fibers/Routine.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace BoardEngine {
class IBoosterUtility;
class IGameboardSession;
} // namespace BoardEngine

namespace BrisevaleGameboardGameCore {

// Runs one in-level booster on the board being played. The two events frame a booster's board
// animation: the screen locks its booster buttons between them.
class IBoardInGameBoosterActivationFlow
    : public KorvaneModules::Boosters::GameCore::IInGameBoosterActivationFlow {
public:
    virtual Engine::Signal<>& BoosterAnimationStarted() = 0;
    virtual Engine::Signal<>& BoosterAnimationEnded() = 0;
    // The id of a booster that waits for the player to choose where it goes; empty once it stops
    // waiting (placed, or taken back).
    virtual Engine::Signal<const std::string&>& BoosterAwaitsPlacement() = 0;
    // The utility of the board now played; it must stay alive until `ClearBoosterUtility`.
    virtual void SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility) = 0;
    virtual void ClearBoosterUtility() = 0;
};

// Places the boosters chosen before the level, and those other features queued, on the new board.
// The session is its runner's: the flow ends once the runner has let it go.
class IBoardPreLevelPowerUpSpawnFlow {
public:
    virtual ~IBoardPreLevelPowerUpSpawnFlow() = default;
    virtual Fibers::Routine Run(std::weak_ptr<BoardEngine::IGameboardSession> session) = 0;
};

// While a booster's use is forced, its activation needs no inventory and offers no refill.
class ITutorialForcedBoosterUse {
public:
    virtual ~ITutorialForcedBoosterUse() = default;
    virtual void BeginForcedUse(const std::string& boosterId) = 0;
    virtual void EndForcedUse() = 0;
    virtual bool IsForcedUse(const std::string& boosterId) const = 0;
};

// The game core's boosters by kind, with the services the board screen works with.
class IBrisevaleGameboardGameCoreBoosters : public KorvaneModules::Boosters::GameCore::IGameCoreBoosters {
public:
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() const = 0;
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() const = 0;
    virtual std::shared_ptr<ITutorialForcedBoosterUse> TutorialForcedBoosterUse() const = 0;
};

// How long the pre-level flow lets a settled board rest before it places the power pieces.
class IPreGamePowerUpSpawnSettingsProvider {
public:
    virtual ~IPreGamePowerUpSpawnSettingsProvider() = default;
    virtual float DelayBeforePowerUpsSpawn() const = 0;
};

// The board's shipped default, for a game without board settings of its own.
class DefaultPreGamePowerUpSpawnSettings final : public IPreGamePowerUpSpawnSettingsProvider {
public:
    static constexpr float DefaultDelayBeforePowerUpsSpawn = 0.25f;
    float DelayBeforePowerUpsSpawn() const override { return DefaultDelayBeforePowerUpsSpawn; }
};

// The delay of the board's built-in settings ("EngineSettings"); the shipped default when they
// cannot be read.
class GameBoardAssetsPowerUpSpawnSettings final : public IPreGamePowerUpSpawnSettingsProvider {
public:
    float DelayBeforePowerUpsSpawn() const override;
};

} // namespace BrisevaleGameboardGameCore
