/*
 * Assembles the board game from services the container supplies. The progression composer
 * registers the game with the multi-game model, the spawn ratio composer supplies inactive
 * difficulty data, the access composer builds the chain of wrappers through which board sessions
 * are created, and the last composer makes the game object and puts it in the hub's registry.
 * Results are left in public fields, which RegisterGameboardGameCoreTypes describes together with
 * the constructor parameters, so a changed constructor or field has to be changed there too.
 */
#include "game/gameboard_core/core/GameCoreComposers.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/GameboardSession.h"
#include "board/assembly/LevelStatsRecorder.h"
#include "board/assembly/PreGameBoosterTester.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/RecorderBoosterAction.h"
#include "board/rules/difficulty/DifficultyServices.h"
#include "board/rules/difficulty/DynamicDifficultyAdjustment.h"
#include "board/rules/element_support/ClientInputBlocking.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "board/rules/visual_overriding/VisualPieceOverriding.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/boosters/TemplateLightningStormTimings.h"
#include "board/visuals/combos/TemplateComboMergeTimings.h"
#include "board/visuals/facade/GameboardVisuals.h"
#include "foundation/device_tier/DeviceTier.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "game/gameboard_core/core/BrisevaleGameboardGameCore.h"
#include "game/gameboard_core/core/BrisevaleGameboardGameCoreProgression.h"
#include "game/gameboard_core/core/DDAMocks.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/MultiGameMainProgression.h"
#include "game/level_progress/MovesAdjustment.h"

namespace BrisevaleGameboardGameCore {

using namespace KorvaneModules;

// Runs before anything can read the progression, since the field is filled only at the end of this
// constructor.
BrisevaleGameboardGameCoreProgressionSystemComposer::BrisevaleGameboardGameCoreProgressionSystemComposer(
    const std::shared_ptr<GamesHub::Progression::IMultiGameMainProgressionModel>& model) {
    const GamesHub::GameId gameId(BrisevaleGameboardGameCoreIdentifiers::GameId);
    // The game is made known to the model under its id, together with the id of its level
    // database, before a progression for that id is created. The same gameId value goes into both
    // calls; with different ids the progression would ask for a game that was not registered here.
    model->RegisterGame(gameId, BrisevaleGameboardGameCoreIdentifiers::LevelDatabaseId);
    progression = std::make_shared<BrisevaleGameboardGameCoreProgression>(model, gameId);
}

GameboardRuntimeDDASpawnRatioSystemComposer::GameboardRuntimeDDASpawnRatioSystemComposer(
    const std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProviderRegistry>& registry) {
    // The provider has both data sets disabled and both moves multipliers at 1.0, so a count of 20
    // moves multiplied by either stays 20. Registering it gives the game an explicit provider
    // instead of none.
    registry->Register(std::make_shared<MockDDASpawnRatioConfigProvider>());
}

// The work goes in three stages: fill the collaborators, build the engine access from them, then
// wrap that access. The pointers are taken by value and moved on, so each parameter is empty after
// its line and must not be read again further down.
GameboardRuntimeAccessSystemComposer::GameboardRuntimeAccessSystemComposer(
    std::shared_ptr<PersistentObjectPooling::IPersistentObjectPoolsCache> poolsCache,
    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder,
    std::shared_ptr<BoardEngine::ILevelStatsRecorder> levelStatsRecorder,
    std::shared_ptr<BoardEngine::IGameboardConfig> gameboardConfig,
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
    std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProvider> ddaSpawnRatioConfigProvider,
    std::shared_ptr<BoardEngine::IDDALevelAttemptsReader> ddaLevelAttemptsReader,
    std::shared_ptr<BoardEngine::IMinimumMovesProvider> minimumMovesProvider,
    std::shared_ptr<BoardEngine::IGameBoardTickerFactory> gameBoardTickerFactory,
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlocker> clientInputBlocker,
    std::shared_ptr<BoardEngine::ILevelRecorderMovesAdjustmentFactory> movesAdjustmentFactory,
    std::shared_ptr<BoardEngine::IVisualPieceOverrideProvider> visualPieceOverrideProvider,
    std::shared_ptr<BoardEngine::ILevelCompletionCheckerFactory> levelCompletionCheckerFactory,
    std::shared_ptr<BoardEngine::IDynamicDifficultyAdjustmentFactory> dynamicDifficultyAdjustmentFactory,
    std::shared_ptr<Client::LevelProgress::IMovesAdjustment> movesAdjustment) {
    // Collects what a session needs in two levels: the fields under board serve the board itself,
    // and the others serve the session around it. It is given away whole when the engine access is
    // made, so every field has to be set before that.
    BoardEngine::GameboardSessionCollaborators collaborators;
    // The game's boards follow the engine loop: its fixed step, frame step and real time.
    collaborators.board.environment.clock = std::make_shared<BoardEngine::EngineBoardClock>();
    // The console's "Magic" commands force the flask of the boards built after them.
    auto magicFlask = std::make_shared<BoardEngine::MagicFlaskChoice>();
    // The console commands and the boards must hold the same choice object, or a command would
    // change a flask no board looks at. The console is served first because the next line moves
    // the local pointer away and leaves it null.
    BoardEngine::ConsoleCommands::MagicConsoleCommands::InjectDependencies(magicFlask);
    collaborators.board.magicFlaskChoice = std::move(magicFlask);
    collaborators.board.dynamicDifficultyAdjustmentFactory = std::move(dynamicDifficultyAdjustmentFactory);
    collaborators.board.gameboardConfig = std::move(gameboardConfig);
    collaborators.board.minimumMovesProvider = std::move(minimumMovesProvider);
    collaborators.board.levelCompletionCheckerFactory = std::move(levelCompletionCheckerFactory);
    collaborators.board.clientInputBlocker = std::move(clientInputBlocker);
    // A board waits for its combo merges and its storm as long as its views show them, read from the
    // same view templates, so a board played without views (a bot's) plays as the drawn one does.
    collaborators.board.comboMergeTimings = BoardEngine::TemplateComboMergeTimings::FromTemplates();
    // Default timings object, whereas the merge timings above are produced by a FromTemplates
    // call. Both are set before the access is built, so its sessions get them whether or not views
    // are drawn.
    collaborators.board.lightningStormTimings = BoardEngine::TemplateLightningStormTimings();
    collaborators.poolsCache = std::move(poolsCache);
    collaborators.levelRecorder = std::move(levelRecorder);
    collaborators.levelStatsRecorder = std::move(levelStatsRecorder);
    collaborators.deviceTier = std::move(deviceTier);
    collaborators.ddaSpawnRatioConfigProvider = std::move(ddaSpawnRatioConfigProvider);
    collaborators.ddaLevelAttemptsReader = std::move(ddaLevelAttemptsReader);
    collaborators.gameBoardTickerFactory = std::move(gameBoardTickerFactory);
    collaborators.levelRecorderMovesAdjustmentFactory = std::move(movesAdjustmentFactory);
    collaborators.visualPieceOverrideProvider = std::move(visualPieceOverrideProvider);
    // The board screen draws every session it plays.
    collaborators.visualsFactory = std::make_shared<BoardEngine::GameboardVisualsFactory>();
    // From here on collaborators is moved from. Anything needed later has to be asked of
    // engineAccess, as the next call does for the piece definition database.
    auto engineAccess = std::make_shared<BoardEngine::GameboardAccess>(std::move(collaborators));
    // The console's override commands suggest the ids of the definitions the run's boards read.
    BoardEngine::VisualPieceOverridingConsoleCommands::InjectPieceDefinitionDatabase(
        engineAccess->PieceDefinitionDatabase());
    // The innermost wrapper. The pointer is passed without a move, so engineAccess stays valid and
    // the booster wrapper works on the same access whose definitions the console was given.
    auto withPreGameBoosters = std::make_shared<BoardEngine::GameboardAccessWithPGBFeature>(engineAccess);
    // Created ahead of the tracking wrapper because two parties need it: the wrapper that reports
    // to it and the field that publishes it.
    auto reader = std::make_shared<GameboardSessionBoardStateReader>();
    // The features' moves changes (the end-of-content levels' own moves among them).
    auto adjusted =
        std::make_shared<MovesAdjustingGameboardAccess>(withPreGameBoosters, std::move(movesAdjustment));
    // The finished nesting, from outside in, is tracking, moves adjustment, pre-game boosters,
    // engine. Tracking is outermost, so it works with sessions that have already passed through
    // the other layers. Adding a wrapper outside it would hide that wrapper's changes from the
    // reader.
    gameboardAccess = std::make_shared<SessionTrackingGameboardAccess>(adjusted, reader);
    // Has to be the very reader handed to the tracking wrapper; a new one here would never hear of
    // a session.
    levelBoardStateReader = reader;
}

BrisevaleGameboardGameCoreSystemComposer::BrisevaleGameboardGameCoreSystemComposer(
    const std::shared_ptr<GamesHub::IGameRegistry>& gameRegistry,
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression) {
    // Constructing the game also registers its view templates, through its assets member, so they
    // exist by the time the hub can see the game. The progression is moved in and is empty
    // afterwards.
    brisevaleGameboardGame = std::make_shared<BrisevaleGameboardGameCore>(std::move(progression));
    // The registry is given the same object the field holds, so a consumer of the field and a
    // consumer of the registry work with one game.
    gameRegistry->Register(brisevaleGameboardGame);
}

void RegisterGameboardGameCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    using SystemComposition::ISystemComposer;
    // All entries below go under the one game assembly, each with a dotted name that stands apart
    // from the C++ type. Interfaces are entered so that constructor parameters and fields of those
    // types can be described.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IBrisevaleGameboardGameCoreProgression>(
        "BrisevaleGameboardGameCore.IBrisevaleGameboardGameCoreProgression");
    game.Interface<ILevelBoardStateReader>("BrisevaleGameboardGameCore.ILevelBoardStateReader");
    game.Interface<BoardEngine::IGameboardAccess>("BoardEngine.IGameboardAccess");
    game.Interface<BoardEngine::ILevelRecorder>("BoardEngine.ILevelRecorder");
    game.Interface<BoardEngine::ILevelStatsRecorder>("BoardEngine.ILevelStatsRecorder");
    // An empty constructor list means this composer needs nothing from the others; it contributes
    // only the recorder in its field.
    game.Class<BoardEngine::LevelStatsRecorderSystemComposer>("BoardEngine.LevelStatsRecorderSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("levelStatsRecorder", &BoardEngine::LevelStatsRecorderSystemComposer::levelStatsRecorder);
    game.Interface<BoardEngine::ILevelRecordingActionRegistry>("BoardEngine.ILevelRecordingActionRegistry");
    game.Interface<BoardEngine::ILevelRecordingActionCollection>(
        "BoardEngine.ILevelRecordingActionCollection");
    // Publishes three results. The action registry is the one the client composer below lists as
    // its constructor parameter, so this composer has to have run before that one.
    game.Class<BoardEngine::LevelRecorderSystemComposer>("BoardEngine.LevelRecorderSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<>()
        .Field("levelRecordingActionRegistry",
               &BoardEngine::LevelRecorderSystemComposer::levelRecordingActionRegistry)
        .Field("LevelRecordingActionCollection",
               &BoardEngine::LevelRecorderSystemComposer::LevelRecordingActionCollection)
        .Field("levelRecorder", &BoardEngine::LevelRecorderSystemComposer::levelRecorder);
    // Registered without a field, because it acts on the registry it is handed and offers no
    // result of its own.
    game.Class<BoardEngine::LevelRecorderClientSystemComposer>(
            "BoardEngine.LevelRecorderClientSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngine::ILevelRecordingActionRegistry>>(
            {.Parameters = {"levelRecordingActionRegistry"}});
    // The result is published as "progression", while the game core composer names its parameter
    // "brisevaleGameboardGameCoreProgression". What the two have in common is the interface type,
    // so a second field of that type would make the source unclear.
    game.Class<BrisevaleGameboardGameCoreProgressionSystemComposer>(
            "BrisevaleGameboardGameCore.BrisevaleGameboardGameCoreProgressionSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<GamesHub::Progression::IMultiGameMainProgressionModel>>(
            {.Parameters = {"multiGameMainProgressionModel"}})
        .Field("progression", &BrisevaleGameboardGameCoreProgressionSystemComposer::progression);
    game.Class<GameboardRuntimeDDASpawnRatioSystemComposer>(
            "BrisevaleGameboardGameCore.GameboardRuntimeDDASpawnRatioSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProviderRegistry>>(
            {.Parameters = {"ddaSpawnRatioConfigProviderRegistry"}});
    // Types and names are parallel lists of fifteen, matched by position: the tenth type, the
    // client input blocker, goes with the tenth name, "gameBoardClientInputBlocker". Some names
    // are longer than the C++ parameter names, such as "persistentObjectPoolsCache" for
    // poolsCache. When a parameter is inserted or moved, change the constructor, the type list and
    // the name list together.
    game.Class<GameboardRuntimeAccessSystemComposer>(
            "BrisevaleGameboardGameCore.GameboardRuntimeAccessSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<
            std::shared_ptr<PersistentObjectPooling::IPersistentObjectPoolsCache>,
            std::shared_ptr<BoardEngine::ILevelRecorder>, std::shared_ptr<BoardEngine::ILevelStatsRecorder>,
            std::shared_ptr<BoardEngine::IGameboardConfig>, std::shared_ptr<TieredPerformance::IDeviceTier>,
            std::shared_ptr<BoardEngine::IDDASpawnRatioConfigProvider>,
            std::shared_ptr<BoardEngine::IDDALevelAttemptsReader>,
            std::shared_ptr<BoardEngine::IMinimumMovesProvider>,
            std::shared_ptr<BoardEngine::IGameBoardTickerFactory>,
            std::shared_ptr<BoardEngine::IGameBoardClientInputBlocker>,
            std::shared_ptr<BoardEngine::ILevelRecorderMovesAdjustmentFactory>,
            std::shared_ptr<BoardEngine::IVisualPieceOverrideProvider>,
            std::shared_ptr<BoardEngine::ILevelCompletionCheckerFactory>,
            std::shared_ptr<BoardEngine::IDynamicDifficultyAdjustmentFactory>,
            std::shared_ptr<Client::LevelProgress::IMovesAdjustment>>(
            {.Parameters = {"persistentObjectPoolsCache", "levelRecorder", "levelStatsRecorder",
                            "gameboardConfig", "deviceTier", "ddaSpawnRatioConfigProvider",
                            "ddaLevelAttemptsReader", "minimumMovesProvider", "gameBoardTickerFactory",
                            "gameBoardClientInputBlocker", "levelRecorderMovesAdjustmentFactory",
                            "visualPieceOverrideProvider", "levelCompletionCheckerFactory",
                            "dynamicDifficultyAdjustmentFactory", "movesAdjustment"}})
        .Field("gameboardAccess", &GameboardRuntimeAccessSystemComposer::gameboardAccess)
        .Field("levelBoardStateReader", &GameboardRuntimeAccessSystemComposer::levelBoardStateReader);
    // Depends on two earlier results, the hub's registry and this game's progression, and
    // publishes the game under its general IGame interface.
    game.Class<BrisevaleGameboardGameCoreSystemComposer>(
            "BrisevaleGameboardGameCore.BrisevaleGameboardGameCoreSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<GamesHub::IGameRegistry>,
                     std::shared_ptr<IBrisevaleGameboardGameCoreProgression>>(
            {.Parameters = {"gameRegistry", "brisevaleGameboardGameCoreProgression"}})
        .Field("brisevaleGameboardGame", &BrisevaleGameboardGameCoreSystemComposer::brisevaleGameboardGame);
}

} // namespace BrisevaleGameboardGameCore
