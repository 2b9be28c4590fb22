/*
 * Presents the selected game through the single-game interfaces for progression, level database,
 * flow context, player level and end-of-content loop. Each query reads the current selection first
 * and then asks the model or registry for that game, so a change of game needs no rewiring. The
 * progression decorator also turns a change of selection into a progression change, which tells
 * listeners to read again. When no matching game is found, the queries fall back to null, empty
 * strings, 0 or false.
 */
#include "game/games_hub/SelectedGameDecorators.h"

#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/Debug.h"

namespace KorvaneModules::GamesHub::Decorators {

SelectedGameProgressionDecorator::SelectedGameProgressionDecorator(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression)
    : selectedGameProvider_(std::move(selectedGameProvider)),
      multiGameProgression_(std::move(multiGameProgression)) {
    // A newly selected game has its own level, so listeners must refresh although no level was
    // changed.
    selectedChanged_ = selectedGameProvider_->SelectedChanged().Subscribe([this](const GameId&) { Raise(); });
    // Changes of all games pass through unfiltered, so a listener may be called while the selected
    // game's level is the same.
    modelChanged_ = multiGameProgression_->ProgressionChanged().Subscribe([this](const GameId&) { Raise(); });
}

GameId SelectedGameProgressionDecorator::Selected() const {
    return selectedGameProvider_->Selected();
}

void SelectedGameProgressionDecorator::Raise() {
    // Without a callback the change is dropped; listeners set later have to read the current state
    // themselves.
    if (progressionChanged_) progressionChanged_();
}

// Cuts both sources, so neither a selection nor a level change reaches Raise afterwards.
void SelectedGameProgressionDecorator::Dispose() {
    selectedChanged_.Reset();
    modelChanged_.Reset();
}

GameId SelectedGameProgressorDecorator::Selected() const {
    return selectedGameProvider_->Selected();
}

std::shared_ptr<LevelAbstractions::ILevelDatabase> SelectedGameMainLevelsDatabaseGetter::Get() {
    // Read once, so the lookup, the message and the remembered id all concern the same game.
    const GameId selected = selectedGameProvider_->Selected();
    const std::string id = multiGameProgression_->GetLevelDatabaseId(selected);
    if (!id.empty()) return levelDatabaseGetter_->Get(id);
    // Logs a missing game once in a row: misses for A, A, B, A log three times, for the first A, B
    // and the last A. The flag lets the very first miss through whatever id lastLoggedMissingGame_
    // starts with.
    if (!hasLoggedMissingGame_ || !(selected == lastLoggedMissingGame_)) {
        Engine::Debug::LogError(
            "SelectedGameMainLevelsDatabaseGetter: no level database registered for selected game '" +
            selected.ToString() +
            "'. Returning null — check that a game core is installed and its IBootPlugin registered an "
            "IGame and called IMultiGameMainProgressionModel.RegisterGame().");
        lastLoggedMissingGame_ = selected;
        hasLoggedMissingGame_ = true;
    }
    return nullptr;
}

// Takes the flow context from the selected game and the type and difficulty from the level. An
// unknown game or a null level leaves its own strings empty, and the other part is still filled.
LevelAbstractions::LevelPlayingContext SelectedGameRaviZezuContextExtractor::ExtractContext(
    const std::shared_ptr<LevelAbstractions::ILevelProxy>& levelProxy) {
    std::shared_ptr<IGame> game = gameRegistry_->TryGet(selectedGameProvider_->Selected());
    std::string flowContext = game ? game->RaviZezuIdentifier() : std::string();
    std::string levelType = levelProxy ? levelProxy->LevelType() : std::string();
    std::string difficulty = levelProxy ? levelProxy->Difficulty() : std::string();
    return LevelAbstractions::LevelPlayingContext(std::move(flowContext), std::move(levelType),
                                                  std::move(difficulty));
}

// Gives 0 while the selected game has no player-level provider.
std::int32_t SelectedGamePlayerLevelProvider::CurrentLevel() {
    return registry_->GetCurrentLevel(selectedGameProvider_->Selected());
}

// The game is asked each time; with no game registered for the selection the main levels do not
// loop.
bool SelectedGameEocLoopConfiguration::HasEocLoop() const {
    std::shared_ptr<IGame> game = gameRegistry_->TryGet(selectedGameProvider_->Selected());
    return game && game->HasEocLoop();
}

// The selection provider and the progression model are copied because several members need them.
// The game registry and the database getter serve one member each, so they can be moved whatever
// order the members are initialized in.
SelectedGameMetaProgressionSystemComposer::SelectedGameMetaProgressionSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider, std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<Progression::IMultiGameMainProgressionModel> multiGameProgression,
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter)
    : mainLevelsProgression(
          std::make_shared<SelectedGameProgressionDecorator>(selectedGameProvider, multiGameProgression)),
      mainLevelsProgressor(
          std::make_shared<SelectedGameProgressorDecorator>(selectedGameProvider, multiGameProgression)),
      mainLevelsDatabaseGetter(std::make_shared<SelectedGameMainLevelsDatabaseGetter>(
          selectedGameProvider, multiGameProgression, std::move(levelDatabaseGetter))),
      levelContextExtractor(std::make_shared<SelectedGameRaviZezuContextExtractor>(selectedGameProvider,
                                                                                   std::move(gameRegistry))) {
    // The console's "MainLevels" commands act on the progression the game plays.
    MainLevelsProgression::MainLevelsProgressionCommandHandler::InjectDependencies(mainLevelsProgression,
                                                                                   mainLevelsProgressor);
}

// Publishes the same level registry that the provider reads, so games registered later are found.
SelectedGameBoostersInitializationSystemComposer::SelectedGameBoostersInitializationSystemComposer(
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider) {
    auto registry = std::make_shared<Boosters::GameBoosterPlayerLevelRegistry>();
    gameBoosterPlayerLevelRegistry = registry;
    playerLevelProvider =
        std::make_shared<SelectedGamePlayerLevelProvider>(std::move(selectedGameProvider), registry);
    // Free amounts come from one default provider and do not depend on the selected game.
    defaultBoosterFreeAmountProvider =
        std::make_shared<KorvaneModules::Boosters::DefaultBoosterFreeAmountProvider>();
}

} // namespace KorvaneModules::GamesHub::Decorators
