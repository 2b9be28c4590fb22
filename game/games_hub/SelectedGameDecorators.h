/*
 * Lets code written for a single game work with several, by answering questions about levels,
 * progress, boosters and the loop configuration for the selected game. The decorators share one
 * ISelectedGameProvider and ask it for the game instead of keeping one, so a switch needs no reset
 * here. The progression and progressor pair passes the selected id into a multi-game model, while
 * the others pair the selection with a game, level database or booster registry. The composers at
 * the end publish the results as interface pointers. Reads and writes of progress meet only in the
 * model, so both sides must be given the same instance.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "game/games_hub/GameId.h"
#include "game/games_hub/MultiGameMainProgression.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::GamesHub {
class IGameRegistry;
class ISelectedGameProvider;
} // namespace KorvaneModules::GamesHub

// The shared services' one implementation, each call forwarded to the game selected at that moment.
namespace KorvaneModules::GamesHub::Decorators {

// The read side of progress. An answer can change in two ways, through another game being selected
// or through the model itself moving on, which is why there are two subscriptions beside the one
// callback.
class SelectedGameProgressionDecorator final : public MainLevelsProgression::IMainLevelsProgression {
public:
    SelectedGameProgressionDecorator(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression);
    // Dispose is public and may already have run when the object dies, so it has to bear a second
    // call.
    ~SelectedGameProgressionDecorator() override { Dispose(); }

    // Const although the provider's Selected() is not: constness of a shared_ptr does not reach
    // the object it points to. With SelectedGameProvider that read can be the one that makes the
    // first choice.
    GameId Selected() const;
    // Hands out the slot itself: assigning to it replaces the handler set before, so a second
    // listener has to wrap the first one to keep it.
    std::function<void()>& ProgressionChanged() override { return progressionChanged_; }
    std::int32_t CurrentLevelIndex() override {
        return multiGameProgression_->GetCurrentLevelIndex(Selected());
    }
    // Nothing is cached. With game A at level number 7 and game B at 3, this gives 7 while A is
    // selected and 3 on the first call after B is.
    std::int32_t CurrentLevelNumber() override {
        return multiGameProgression_->GetCurrentLevelNumber(Selected());
    }
    bool CompletedAllAvailableLevels() override {
        return multiGameProgression_->CompletedAllAvailableLevels(Selected());
    }
    std::int32_t NumAvailableLevels() override {
        return multiGameProgression_->NumAvailableLevels(Selected());
    }
    void Dispose();

private:
    void Raise();

    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression_;
    // Starts as a lambda that does nothing, because calling an empty std::function throws; a
    // change that comes before a listener is set is then harmless.
    std::function<void()> progressionChanged_ = [] {};
    // Declared last and so destroyed first, while the callback and the two shared services above
    // still exist.
    Engine::Subscription selectedChanged_, modelChanged_;
};

// The write side. The id is read at the moment of the call, so progress goes to the game selected
// then, even if the caller began its work under another one.
class SelectedGameProgressorDecorator final : public MainLevelsProgression::IMainLevelsProgressor {
public:
    SelectedGameProgressorDecorator(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression)
        : selectedGameProvider_(std::move(selectedGameProvider)),
          multiGameProgression_(std::move(multiGameProgression)) {}

    GameId Selected() const;
    void ProgressToNextLevel() override { multiGameProgression_->ProgressToNextLevel(Selected()); }
    // The number is passed on unchecked; which values are valid is for the model to decide.
    void SetLevelNumber(std::int32_t levelNumber) override {
        multiGameProgression_->SetLevelNumber(Selected(), levelNumber);
    }

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression_;
};

class SelectedGameMainLevelsDatabaseGetter final : public LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    SelectedGameMainLevelsDatabaseGetter(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression,
        std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter)
        : selectedGameProvider_(std::move(selectedGameProvider)),
          multiGameProgression_(std::move(multiGameProgression)),
          levelDatabaseGetter_(std::move(levelDatabaseGetter)) {}
    // None, with one error in a row per missing game, while the selected game registered no database.
    std::shared_ptr<LevelAbstractions::ILevelDatabase> Get() override;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression_;
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter_;
    GameId lastLoggedMissingGame_ = GameId::None;
    // Needed beside the id because lastLoggedMissingGame_ starts as None, which can also be the
    // selected id while no game is registered. The id alone could not tell a reported None from no
    // report at all.
    bool hasLoggedMissingGame_ = false;
};

class SelectedGameRaviZezuContextExtractor final : public LevelSessionRunner::ILevelContextExtractor {
public:
    SelectedGameRaviZezuContextExtractor(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                         std::shared_ptr<IGameRegistry> gameRegistry)
        : selectedGameProvider_(std::move(selectedGameProvider)), gameRegistry_(std::move(gameRegistry)) {}
    // The call carries a level proxy but no game id, so the game has to come from the selection;
    // ask while the level's own game is still selected.
    LevelAbstractions::LevelPlayingContext
    ExtractContext(const std::shared_ptr<LevelAbstractions::ILevelProxy>& levelProxy) override;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<IGameRegistry> gameRegistry_;
};

// The interface is named by its full path because lookup of a plain Boosters starts inside
// GamesHub and would take a namespace of that name there first.
class SelectedGamePlayerLevelProvider final : public KorvaneModules::Boosters::IPlayerLevelProvider {
public:
    SelectedGamePlayerLevelProvider(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                    std::shared_ptr<Boosters::IGameBoosterPlayerLevelRegistry> registry)
        : selectedGameProvider_(std::move(selectedGameProvider)), registry_(std::move(registry)) {}
    std::int32_t CurrentLevel() override;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<Boosters::IGameBoosterPlayerLevelRegistry> registry_;
};

class SelectedGameEocLoopConfiguration final : public IEocLoopConfiguration {
public:
    SelectedGameEocLoopConfiguration(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                     std::shared_ptr<IGameRegistry> gameRegistry)
        : selectedGameProvider_(std::move(selectedGameProvider)), gameRegistry_(std::move(gameRegistry)) {}
    bool HasEocLoop() const override;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<IGameRegistry> gameRegistry_;
};

// The published decorators hold their dependencies through shared_ptr, so a pointer copied from
// these fields stays usable after the composer is gone.
class SelectedGameMetaProgressionSystemComposer final : public SystemComposition::ISystemComposer {
public:
    SelectedGameMetaProgressionSystemComposer(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<IGameRegistry> gameRegistry,
        std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression,
        std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter);

    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression;
    // Must write to the model that mainLevelsProgression reads, or a finished level would not show
    // in the current level.
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgressor> mainLevelsProgressor;
    std::shared_ptr<LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter;
    std::shared_ptr<LevelSessionRunner::ILevelContextExtractor> levelContextExtractor;
};

class SelectedGameBoostersInitializationSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit SelectedGameBoostersInitializationSystemComposer(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider);

    // Has to be the registry playerLevelProvider was built with; entries added to a second one
    // would not be seen by it.
    std::shared_ptr<Boosters::IGameBoosterPlayerLevelRegistry> gameBoosterPlayerLevelRegistry;
    std::shared_ptr<KorvaneModules::Boosters::IPlayerLevelProvider> playerLevelProvider;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterFreeAmountProvider> defaultBoosterFreeAmountProvider;
};

// Builds its decorator in the initialiser list, where both parameters are used for the last time
// and can be moved.
class SelectedGameEocLoopSystemComposer final : public SystemComposition::ISystemComposer {
public:
    SelectedGameEocLoopSystemComposer(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                      std::shared_ptr<IGameRegistry> gameRegistry)
        : eocLoopConfiguration(std::make_shared<SelectedGameEocLoopConfiguration>(
              std::move(selectedGameProvider), std::move(gameRegistry))) {}

    std::shared_ptr<IEocLoopConfiguration> eocLoopConfiguration;
};

} // namespace KorvaneModules::GamesHub::Decorators
