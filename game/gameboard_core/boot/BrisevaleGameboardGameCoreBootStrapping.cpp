/*
 * Supplies the board game's part of the start-up in three steps that have to agree with each
 * other. ConfigureDI makes shared service objects and binds them by interface, AddTypesForBoot
 * names the composers to run, and RegisterGameboardGameCoreBootTypes describes types and
 * interfaces to the reflection registry. The composers receive the bound services as constructor
 * arguments: the pools cache, input blocker, ticker factory and completion checker factory bound
 * here are all parameters of GameboardRuntimeAccessSystemComposer. A new service of that kind
 * therefore needs a binding, a registered interface and a matching constructor parameter.
 */
#include "game/gameboard_core/boot/BrisevaleGameboardGameCoreBootStrapping.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/LevelStatsRecorder.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/rules/element_support/GameboardConfigSystemComposer.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "core/di/Configuration.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/core/GameCoreComposers.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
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

// Each service is built here and handed over as a finished object, so the container has no
// constructor to resolve for it. ForAll puts no limit on the consumer, which is why boards and
// level flows end up with the same instances.
void BrisevaleGameboardGameCoreBootStrapping::ConfigureDI(DI::IDIConfiguration& diConfiguration) {
    // One blocker: the level flows lease it, the board reads it.
    auto inputBlocker = std::make_shared<BoardEngine::GameBoardClientInputBlocker>();
    // This call and the next must receive the same pointer. With a blocker made per interface, a
    // lease taken through one would not show in the other.
    BindForAll<BoardEngine::IGameBoardClientInputBlocker>(diConfiguration, inputBlocker);
    BindForAll<BoardEngine::IGameBoardClientInputBlockerGate>(diConfiguration, inputBlocker);
    // One registry, the moves tracker's included; no provider registers with it, so boards ask
    // for the default minimum of moves.
    const BoardEngine::MinimumMovesSystem minimumMoves;
    BindForAll<BoardEngine::IMinimumMovesProvider>(diConfiguration, minimumMoves.minimumMovesProvider);
    BindForAll<BoardEngine::IMinimumMovesProviderRegistry>(diConfiguration,
                                                           minimumMoves.minimumMovesProviderRegistry);
    BindForAll<BoardEngine::ILevelRecorderMovesAdjustmentFactory>(
        diConfiguration, std::make_shared<BoardEngine::LevelRecorderMovesAdjustmentFactory>());
    // Kept in a local because it is needed twice: it is bound under its own interface, and the
    // ticker factory below is constructed from it. Making a second one for the ticker factory
    // would split the tickers from the runner factory other consumers are given.
    auto tickRunnerFactory = std::make_shared<BoardEngine::GameBoardTickRunnerFactory>();
    BindForAll<BoardEngine::IGameBoardTickRunnerFactory>(diConfiguration, tickRunnerFactory);
    BindForAll<BoardEngine::IGameBoardTickerFactory>(
        diConfiguration, std::make_shared<BoardEngine::GameBoardTickerFactory>(*tickRunnerFactory));
    PersistentObjectPooling::PersistentObjectPoolSystem pools(
        std::make_shared<PersistentObjectPooling::MockedPersistentObjectPoolsSessionInitializer>());
    // This cache is what GameboardRuntimeAccessSystemComposer takes as poolsCache, so the boards'
    // pools and the tracking objects bound below belong to one pool system.
    BindForAll<PersistentObjectPooling::IPersistentObjectPoolsCache>(diConfiguration,
                                                                     pools.persistentObjectPoolsCache);
    // The tracking of those same pools, for the level tester's pool tracking: resolved through
    // the container, they would come from a second pool system without a session initializer.
    BindForAll<PersistentObjectPooling::IPersistentObjectPoolTrackingStatus>(diConfiguration,
                                                                             pools.poolTrackingStatus);
    BindForAll<PersistentObjectPooling::IPersistentObjectPoolTrackingDataMap>(diConfiguration,
                                                                              pools.poolTrackingDataMap);
    BindForAll<PersistentObjectPooling::IPersistentObjectPoolTracker>(diConfiguration, pools.poolTracker);
    // Consumers of the cheat interface get this null object, so they can be constructed without a
    // real requester being bound.
    BindForAll<BrisevaleGameboardGameCore::ILevelCheatRequester>(
        diConfiguration, std::make_shared<BrisevaleGameboardGameCore::NullLevelCheatRequester>());
    BindForAll<BoardEngine::ILevelCompletionCheckerFactory>(
        diConfiguration, std::make_shared<BoardEngine::LevelCompletionCheckerFactory>());
}

void BrisevaleGameboardGameCoreBootStrapping::AddTypesForBoot(Code::BootStrapping::TypeList& types) {
    using namespace BrisevaleGameboardGameCore;
    // The entries are type identities; no composer is constructed here. Providers stand ahead of
    // their users: the progression composer opens the list and the game core composer, which takes
    // that progression, closes it. Likewise the recorder composer precedes the client composer
    // that needs its action registry. Keep that order when adding an entry.
    const Code::BootStrapping::TypeList gameCore = {
        typeid(BrisevaleGameboardGameCoreProgressionSystemComposer),
        typeid(BoardEngine::GameboardConfigSystemComposer),
        typeid(BoardEngine::LevelRecorderSystemComposer),
        // The recorder's taps, added moves and boosters: without them a recording closes empty.
        typeid(BoardEngine::LevelRecorderClientSystemComposer),
        typeid(BoardEngine::LevelStatsRecorderSystemComposer),
        typeid(BoardEngine::DynamicDifficultyAdjustmentSystemComposer),
        typeid(GameboardRuntimeDDASpawnRatioSystemComposer),
        typeid(BoardEngine::VisualPieceOverridingSystemComposer),
        typeid(GameboardRuntimeAccessSystemComposer),
        typeid(BrisevaleGameboardGameCoreRaviZezuSystemComposer),
        typeid(LevelDatabase::BrisevaleGameboardGameCoreMainLevelDatabaseSystemComposer),
        typeid(BrisevaleGameboardGameCoreBoostersSystemComposer),
        typeid(BrisevaleGameboardGameCoreSmokeTestSystemComposer),
        typeid(BrisevaleGameboardGameCoreSystemComposer),
    };
    // Appending keeps whatever the list already holds in front. Nothing filters duplicates, so a
    // second call with the same list would add these fourteen entries again.
    types.insert(types.end(), gameCore.begin(), gameCore.end());
}

// The helpers called first describe the composers and their constructor parameters; the interfaces
// added afterwards are ones that no composer in this group publishes as a field, because
// ConfigureDI binds ready objects for most of them.
void RegisterGameboardGameCoreBootTypes(ReflectionUtilities::TypeRegistry& registry) {
    BrisevaleGameboardGameCore::RegisterGameboardGameCoreTypes(registry);
    BrisevaleGameboardGameCore::RegisterPlayFlowTypes(registry);
    BrisevaleGameboardGameCore::RegisterGameboardGameCoreBoostersTypes(registry);
    BoardEngine::RegisterDifficultyServicesTypes(registry);
    BoardEngine::RegisterVisualPieceOverridingConsoleTypes(registry);
    // The same assembly name is used by RegisterGameboardGameCoreTypes, so the interfaces below
    // are filed beside the composers whose constructors ask for them.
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
