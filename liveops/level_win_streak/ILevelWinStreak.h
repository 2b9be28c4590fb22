/*
 * Declares what the level win streak and the game exchange: wrappers around the streak core's
 * definition and state, the interfaces for loading and saving them, and the booster hooks. The
 * facade at the end adds no methods of its own; it joins three streak core interfaces so that one
 * pointer answers for state, rewards and refills.
 */
#pragma once

#include "liveops/streak_core/IStreak.h"

#include <memory>
#include <vector>

namespace KorvaneModules::LevelWinStreak {

struct LevelWinStreakDefinition {
    // A null core is replaced by an empty definition, so Core is non-null after construction. It
    // is a public member, though, and can be reassigned later.
    explicit LevelWinStreakDefinition(std::shared_ptr<const StreakCore::StreakDefinition> core)
        : Core(core ? std::move(core) : std::make_shared<const StreakCore::StreakDefinition>()) {}
    std::shared_ptr<const StreakCore::StreakDefinition> Core;
};

struct LevelWinStreakState {
    LevelWinStreakState() = default;
    explicit LevelWinStreakState(std::shared_ptr<StreakCore::StreakPersistableState> core)
        : Core(core ? std::move(core) : std::make_shared<StreakCore::StreakPersistableState>()) {}
    // This initializer gives a default-constructed state its own empty record. The explicit
    // constructor uses the caller's record instead, shared rather than copied.
    std::shared_ptr<StreakCore::StreakPersistableState> Core =
        std::make_shared<StreakCore::StreakPersistableState>();
};

// What the win streak's game side supplies.
class ILevelWinStreakDefinitionRetriever {
public:
    virtual ~ILevelWinStreakDefinitionRetriever() = default;
    virtual std::shared_ptr<LevelWinStreakDefinition> Get() = 0;
};

class ILevelWinStreakStateAccess {
public:
    virtual ~ILevelWinStreakStateAccess() = default;
    virtual std::shared_ptr<LevelWinStreakState> GetCurrentState() = 0;
    virtual void HandleStateUpdated(std::shared_ptr<LevelWinStreakState> updatedState) = 0;
};

class IBoosterTypeChecker {
public:
    virtual ~IBoosterTypeChecker() = default;
    virtual bool IsBooster(const GameItems::GameItemId& itemId) = 0;
};

class ILevelWinStreakBoosterApplier {
public:
    virtual ~ILevelWinStreakBoosterApplier() = default;
    // The boosters to place on the board of the level being started.
    virtual void Apply(const std::vector<GameItems::GameItemId>& boosterIds) = 0;
};

// The win streak as its screens see it.
class ILevelWinStreak : public StreakCore::IStreakStateRetriever,
                        public StreakCore::IStreakTierRewardsRetriever,
                        public StreakCore::IStreakRefill {};

} // namespace KorvaneModules::LevelWinStreak
