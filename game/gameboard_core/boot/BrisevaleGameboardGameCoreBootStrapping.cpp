#include "game/gameboard_core/boot/BrisevaleGameboardGameCoreBootStrapping.h"

#include "board/assembly/LevelStatsRecorder.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/elements/ClientInputBlocking.h"
#include "board/rules/elements/GameboardConfigSystemComposer.h"
#include "core/di/Configuration.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/reflection/AssemblyFilter.h"
#include "foundation/reflection/TypeRegistry.h"
#include "game/gameboard_core/core/GameCoreComposers.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/core/PreAttemptComposition.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/gameboard_core/play/PlayFlowComposers.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"
#include "game/games_hub/IGame.h"

namespace Client {

using namespace KorvaneModules;

namespace {

template <class I, class T> void BindForAll(DI::IDIConfiguration& configuration, std::shared_ptr<T> object) {
    configuration.ForAll().WhenInjecting<I>().UseObject(std::static_pointer_cast<I>(std::move(object)));
}

} // namespace

void BrisevaleGameboardGameCoreBootStrapping::ConfigureDI(DI::IDIConfiguration& diConfiguration) {
    // One blocker: the level flows lease it, the board reads it.
    auto inputBlocker = std::make_shared<BoardEngine::GameBoardClientInputBlocker>();
    BindForAll<BoardEngine::IGameBoardClientInputBlocker>(diConfiguration, inputBlocker);
    BindForAll<BoardEngine::IGameBoardClientInputBlockerGate>(diConfiguration, inputBlocker);
    // No provider registers with it: the board asks for the default minimum of moves.
    BindForAll<BoardEngine::IMinimumMovesProvider>(
        diConfiguration, std::make_shared<BoardEngine::MinimumMovesProviderRegistry>());
    BindForAll<BoardEngine::ILevelRecorderMovesAdjustmentFactory>(
        diConfiguration, std::make_shared<BoardEngine::LevelRecorderMovesAdjustmentFactory>());
    auto tickRunnerFactory = std::make_shared<BoardEngine::GameBoardTickRunnerFactory>();
    BindForAll<BoardEngine::IGameBoardTickRunnerFactory>(diConfiguration, tickRunnerFactory);
    BindForAll<BoardEngine::IGameBoardTickerFactory>(
        diConfiguration, std::make_shared<BoardEngine::GameBoardTickerFactory>(*tickRunnerFactory));
    PersistentObjectPooling::PersistentObjectPoolSystem pools(
        std::make_shared<PersistentObjectPooling::MockedPersistentObjectPoolsSessionInitializer>());
    BindForAll<PersistentObjectPooling::IPersistentObjectPoolsCache>(diConfiguration,
                                                                     pools.persistentObjectPoolsCache);
    BindForAll<BrisevaleGameboardGameCore::ILevelCheatRequester>(
        diConfiguration, std::make_shared<BrisevaleGameboardGameCore::NullLevelCheatRequester>());
    BindForAll<BoardEngine::ILevelCompletionCheckerFactory>(
        diConfiguration, std::make_shared<BoardEngine::LevelCompletionCheckerFactory>());
    // The game core's boosters and their board flows are not composed yet: the board screen plays
    // without a booster row.
    using PlayFlow = BrisevaleGameboardGameCore::BrisevaleGameboardGameCoreRaviZezuSystemComposer;
    diConfiguration.For<PlayFlow>().WhenInjecting<BrisevaleGameboardGameCore::IPlayFlowBoosters>().UseObject(
        ReflectionUtilities::ObjectRef());
    diConfiguration.For<PlayFlow>()
        .WhenInjecting<BrisevaleGameboardGameCore::IBoardInGameBoosterFlow>()
        .UseObject(ReflectionUtilities::ObjectRef());
    diConfiguration.For<PlayFlow>()
        .WhenInjecting<BrisevaleGameboardGameCore::IBoardPreLevelPowerUpFlow>()
        .UseObject(ReflectionUtilities::ObjectRef());
}

void BrisevaleGameboardGameCoreBootStrapping::AddTypesForBoot(Code::BootStrapping::TypeList& types) {
    using namespace BrisevaleGameboardGameCore;
    const Code::BootStrapping::TypeList gameCore = {
        typeid(BrisevaleGameboardGameCoreProgressionSystemComposer),
        typeid(BoardEngine::GameboardConfigSystemComposer),
        typeid(BoardEngine::LevelRecorderSystemComposer),
        typeid(BoardEngine::LevelStatsRecorderSystemComposer),
        typeid(BoardEngine::DynamicDifficultyAdjustmentSystemComposer),
        typeid(GameboardRuntimeDDASpawnRatioSystemComposer),
        typeid(BoardEngine::VisualPieceOverridingSystemComposer),
        typeid(GameboardRuntimeAccessSystemComposer),
        typeid(BrisevaleGameboardGameCoreRaviZezuSystemComposer),
        // The pre-attempt composer can register its factory without it, but is left out of the list:
        // its factory holds the full-screen manager, whose screens reach the session starter, and
        // the starter's session runner holds the factory, so the run would end with them holding
        // each other.
        typeid(LevelDatabase::BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer),
        // The game core's boosters composer joins here with the in-level booster flows.
        typeid(BrisevaleGameboardGameCoreSmokeTestSystemComposer),
        typeid(BrisevaleGameboardGameCoreSystemComposer),
    };
    types.insert(types.end(), gameCore.begin(), gameCore.end());
}

void RegisterGameboardGameCoreBootTypes(ReflectionUtilities::TypeRegistry& registry) {
    BrisevaleGameboardGameCore::RegisterGameboardGameCoreTypes(registry);
    BrisevaleGameboardGameCore::RegisterPreAttemptCompositionTypes(registry);
    BrisevaleGameboardGameCore::RegisterPlayFlowTypes(registry);
    BoardEngine::RegisterDifficultyServicesTypes(registry);
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<GamesHub::IGame>("KorvaneModules.GamesHub.IGame");
    game.Interface<BoardEngine::IGameBoardClientInputBlocker>("BoardEngine.IGameBoardClientInputBlocker");
    game.Interface<BoardEngine::IGameBoardClientInputBlockerGate>(
        "BoardEngine.IGameBoardClientInputBlockerGate");
    game.Interface<BoardEngine::ILevelRecorderMovesAdjustmentFactory>(
        "BoardEngine.ILevelRecorderMovesAdjustmentFactory");
    game.Interface<BoardEngine::IGameBoardTickRunnerFactory>("BoardEngine.IGameBoardTickRunnerFactory");
    game.Interface<BoardEngine::IGameBoardTickerFactory>("BoardEngine.IGameBoardTickerFactory");
    game.Interface<BoardEngine::ILevelCompletionCheckerFactory>("BoardEngine.ILevelCompletionCheckerFactory");
    game.Interface<BrisevaleGameboardGameCore::ILevelCheatRequester>(
        "BrisevaleGameboardGameCore.ILevelCheatRequester");
}

} // namespace Client
