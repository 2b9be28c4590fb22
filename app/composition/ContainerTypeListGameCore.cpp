// The board's console commands, the games hub's progression and the board game core (the battle
// royale's groups, which stand here, are in its module).

#include "app/composition/ContainerTypeListParts.h"
#include "board/assembly/LevelStatsRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "devtools/board_console/BoardConsoleCommands.h"
#include "devtools/board_console/DefaultLevelCommandHandler.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/boot/BrisevaleGameboardGameCoreBootStrapping.h"
#include "game/gameboard_core/core/GameCoreComposers.h"
#include "game/gameboard_core/play/PlayFlowComposers.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/gameboard_level_database/GameboardMockLevelDatabase.h"
#include "game/games_hub/GamesHubBootConfiguration.h"
#include "game/games_hub/GamesHubViewController.h"
#include "game/games_hub/MultiGameMainProgression.h"
#include "game/games_hub/SelectedGameBoosters.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/games_hub/SelectedGameViewAssets.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Adds the board game core, its level databases, the games hub's progression and several sets of
// console commands to the package list. Each full entry ties a name to a register function, taken
// by address and not called, and to the type identities that go with it. Phase entries stand
// between them with a name alone, so the groups of other modules get their position from this
// list. The order inside the braces becomes the order in the list, directly behind whatever the
// caller already had. There is no branch here, so the same entries go in on every call, whatever
// features are switched on.
void AddGameCore(Packages& packages) {
    // Ten entries are added: six full ones and four phases. Phase("BattleRoyale") is the fourth,
    // so with 50 entries already present it lands at index 53, ahead of the three command
    // packages, and Phase("BattleRoyaleCommands") follows them at index 57. Moving a line
    // therefore moves a whole group. The first package lists twelve types, seven from
    // BrisevaleGameboardGameCore and five from BoardEngine, while its register function belongs to
    // Client; a package is held together by its entry, not by a namespace. The three command
    // packages have empty type lists, so their register functions are all they contribute.
    packages.insert(
        packages.end(),
        {
            // The board game core, its access to the board engine and what the engine reads.
            {"BrisevaleGameboardGameCore",
             &Client::RegisterGameboardGameCoreBootTypes,
             {typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreBoostersSystemComposer),
              typeid(BoardEngine::DynamicDifficultyAdjustmentSystemComposer),
              typeid(BoardEngine::LevelRecorderClientSystemComposer),
              typeid(BoardEngine::LevelStatsRecorderSystemComposer), typeid(BoardEngine::MinimumMovesSystem),
              typeid(BoardEngine::VisualPieceOverridingSystemComposer),
              typeid(BrisevaleGameboardGameCore::GameboardRuntimeDDASpawnRatioSystemComposer),
              typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreRaviZezuSystemComposer),
              typeid(BrisevaleGameboardGameCore::GameboardRuntimeAccessSystemComposer),
              typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreSystemComposer),
              typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreProgressionSystemComposer),
              typeid(BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreSmokeTestSystemComposer)}},
            // Known to the container: the gameboard's boot plug-in composes the main database.
            {"BrisevaleGameboardGameCore.LevelDatabase",
             &BrisevaleGameboardGameCore::LevelDatabase::RegisterGameboardLevelDatabaseTypes,
             {typeid(BrisevaleGameboardGameCore::LevelDatabase::
                         BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer),
              typeid(BrisevaleGameboardGameCore::LevelDatabase::
                         BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer)}},
            {"com.zarozudidado.gameshub.progression",
             &GamesHub::RegisterGamesHubProgressionTypes,
             // The hub's screen is composed only with the games hub switched on, which it is not.
             {typeid(GamesHub::GamesHubUiSystemComposer),
              typeid(GamesHub::Progression::MultiGameMainProgressionSystemComposer),
              typeid(GamesHub::MainMap::GamesHubMainMapAssetsSystemComposer),
              typeid(GamesHub::MainMap::GamesHubMainMapBridgeSystemComposer),
              typeid(GamesHub::LevelWonBackground::GamesHubLevelWonBackgroundAssetsSystemComposer),
              typeid(GamesHub::Decorators::SelectedGameBoostersInitializationSystemComposer),
              typeid(GamesHub::Decorators::SelectedGameEocLoopSystemComposer),
              typeid(GamesHub::Decorators::SelectedGameMetaProgressionSystemComposer),
              typeid(GamesHub::Boosters::SelectedGameBoostersSystemComposer)}},
            Phase("BattleRoyale"),
            {"BoardConsoleCommands", &BoardEngine::RegisterBoardConsoleCommandTypes, {}},
            {"DefaultLevelCommand", &RegisterDefaultLevelCommandTypes, {}},
            {"MagicConsoleCommands", &BoardEngine::ConsoleCommands::RegisterMagicConsoleCommandTypes, {}},
            Phase("BattleRoyaleCommands"),
            Phase("com.zarozudidado.themedfeatureassets"),
            Phase("com.zarozudidado.progressionfeature"),
        });
}

} // namespace ContainerTypeListParts
