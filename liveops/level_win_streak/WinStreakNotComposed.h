#pragma once

#include "liveops/level_win_streak/ILevelWinStreak.h"

#include <memory>
#include <vector>

namespace KorvaneModules::LevelWinStreak {

// What the level win streak stands on while the game has no win streak of its own (its
// configuration, saved record and boosters): switched off, no tiers, nothing paid or kept.
struct WinStreakNotComposed {
    class Definition final : public ILevelWinStreakDefinitionRetriever {
    public:
        std::shared_ptr<LevelWinStreakDefinition> Get() override {
            return std::make_shared<LevelWinStreakDefinition>(nullptr);
        }
    };
    class State final : public ILevelWinStreakStateAccess {
    public:
        std::shared_ptr<LevelWinStreakState> GetCurrentState() override {
            return std::make_shared<LevelWinStreakState>();
        }
        void HandleStateUpdated(std::shared_ptr<LevelWinStreakState>) override {}
    };
    class Availability final : public StreakCore::IStreakAvailabilityProvider {
    public:
        StreakCore::StreakAvailabilityState Get() override {
            return StreakCore::StreakAvailabilityState::Disabled;
        }
    };
    class Boosters final : public IBoosterTypeChecker, public ILevelWinStreakBoosterApplier {
    public:
        bool IsBooster(const GameItems::GameItemId&) override { return false; }
        void Apply(const std::vector<GameItems::GameItemId>&) override {}
    };
};

} // namespace KorvaneModules::LevelWinStreak
