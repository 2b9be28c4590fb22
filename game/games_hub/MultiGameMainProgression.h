/*
 * Tracks how far the player is in each game's main levels and offers that progress in two shapes.
 * The model serves all games and takes a game id on every call, while GameCoreProgression binds
 * one id and presents the plain main-levels interfaces to that game's level flow. Both read the
 * same stored state, so a change made through either is seen by the other. A game has to be
 * registered with its level database id before its progress can be changed.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/games_hub/GameId.h"
#include "game/games_hub/GamesHubRecords.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::GamesHub::Progression {

// Each game's place in its own main levels. Game cores register at composition.
class IMultiGameMainProgressionModel {
public:
    virtual ~IMultiGameMainProgressionModel() = default;
    // Raised with the id of the game whose level changed, inside the call that changed it.
    virtual Engine::Signal<const GameId&>& ProgressionChanged() = 0;
    virtual const std::vector<GameId>& RegisteredGameIds() const = 0;
    // Sum of the current indexes of the registered games; saved progress of an unregistered game
    // is left out.
    virtual std::int32_t TotalProgression() = 0;
    virtual void RegisterGame(const GameId& gameId, const std::string& levelDatabaseId) = 0;
    // Empty for a game that did not register.
    virtual std::string GetLevelDatabaseId(const GameId& gameId) const = 0;
    // Zero-based. An invalid id, a game with nothing stored and a negative stored value all give
    // 0.
    virtual std::int32_t GetCurrentLevelIndex(const GameId& gameId) = 0;
    virtual std::int32_t GetCurrentLevelNumber(const GameId& gameId) = 0;
    // False for an unregistered game and for one whose database is absent or has no levels.
    virtual bool CompletedAllAvailableLevels(const GameId& gameId) = 0;
    virtual std::int32_t NumAvailableLevels(const GameId& gameId) = 0;
    // Does nothing for an invalid or unregistered id; otherwise it may step beyond the last
    // available level.
    virtual void ProgressToNextLevel(const GameId& gameId) = 0;
    // Takes a 1-based number and clamps it to the available levels; without available levels
    // nothing is stored or raised.
    virtual void SetLevelNumber(const GameId& gameId, std::int32_t levelNumber) = 0;
};

// The stored indexes belong to the settings record; the model itself owns only the registrations,
// the signal and the fallback record.
class MultiGameMainProgressionModel final : public IMultiGameMainProgressionModel {
public:
    MultiGameMainProgressionModel(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter)
        : userSettings_(std::move(userSettings)), levelDatabaseGetter_(std::move(levelDatabaseGetter)) {}

    Engine::Signal<const GameId&>& ProgressionChanged() override { return progressionChanged_; }
    const std::vector<GameId>& RegisteredGameIds() const override { return registeredGameIds_; }
    std::int32_t TotalProgression() override;
    void RegisterGame(const GameId& gameId, const std::string& levelDatabaseId) override;
    std::string GetLevelDatabaseId(const GameId& gameId) const override;
    std::int32_t GetCurrentLevelIndex(const GameId& gameId) override;
    // One above the index, so even an unknown game reports level 1, not 0.
    std::int32_t GetCurrentLevelNumber(const GameId& gameId) override {
        return GetCurrentLevelIndex(gameId) + 1;
    }
    bool CompletedAllAvailableLevels(const GameId& gameId) override;
    std::int32_t NumAvailableLevels(const GameId& gameId) override;
    void ProgressToNextLevel(const GameId& gameId) override;
    void SetLevelNumber(const GameId& gameId, std::int32_t levelNumber) override;

private:
    // Not const, since it may create the missing index map inside the record.
    MultiGameMainProgressionState& State();
    bool IsRegistered(const GameId& gameId) const { return levelDatabaseIdByGame_.contains(gameId); }
    void Store(const GameId& gameId, std::int32_t index);

    // May be null; progress is then kept in fallbackState_ and not saved.
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter_;
    std::map<GameId, std::string> levelDatabaseIdByGame_;
    // Keeps the order of first registration, which the map, sorted by id, cannot give.
    std::vector<GameId> registeredGameIds_;
    Engine::Signal<const GameId&> progressionChanged_;
    // Stands in for a store that does not hold the record.
    MultiGameMainProgressionState fallbackState_;
};

// Builds the one model that is to be shared; a second instance would have its own registrations
// and its own signal.
class MultiGameMainProgressionSystemComposer final : public SystemComposition::ISystemComposer {
public:
    MultiGameMainProgressionSystemComposer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter)
        : multiGameMainProgressionModel(std::make_shared<MultiGameMainProgressionModel>(
              std::move(userSettings), std::move(levelDatabaseGetter))) {}

    std::shared_ptr<IMultiGameMainProgressionModel> multiGameMainProgressionModel;
};

} // namespace KorvaneModules::GamesHub::Progression

namespace KorvaneModules::GamesHub::GameCore {

// One game's main levels, as the level flow of that game reads and advances them.
class GameCoreProgression : public MainLevelsProgression::IMainLevelsProgression,
                            public MainLevelsProgression::IMainLevelsProgressor {
public:
    GameCoreProgression(std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression,
                        GameId gameId);

    // Hands out the callback itself, so assigning to it replaces the previous listener instead of
    // adding one.
    std::function<void()>& ProgressionChanged() override { return progressionChanged_; }
    std::int32_t CurrentLevelIndex() override { return multiGameProgression_->GetCurrentLevelIndex(gameId_); }
    std::int32_t CurrentLevelNumber() override {
        return multiGameProgression_->GetCurrentLevelNumber(gameId_);
    }
    bool CompletedAllAvailableLevels() override {
        return multiGameProgression_->CompletedAllAvailableLevels(gameId_);
    }
    std::int32_t NumAvailableLevels() override { return multiGameProgression_->NumAvailableLevels(gameId_); }
    void ProgressToNextLevel() override { multiGameProgression_->ProgressToNextLevel(gameId_); }
    void SetLevelNumber(std::int32_t levelNumber) override {
        multiGameProgression_->SetLevelNumber(gameId_, levelNumber);
    }

private:
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression_;
    GameId gameId_;
    // Starts as an empty action, so it can be called before a listener is set.
    std::function<void()> progressionChanged_ = [] {};
    // Declared last, so it is destroyed first, before the id and callback that its handler reads
    // through this.
    Engine::Subscription modelChanged_;
};

} // namespace KorvaneModules::GamesHub::GameCore
