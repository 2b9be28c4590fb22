/*
 * Creates playable sessions around a game board and runs each one from level load to teardown.
 * GameboardAccess holds the shared collaborators, builds a board for a level and wraps it in a
 * GameboardSession, which owns the board, caches pointers to its systems and passes their events
 * on as its own. Loading is separate: the session's initializer starts the recording, loads the
 * level, starts the board and then its ticker. Visuals come later, on request, and are put away
 * before the board is destroyed.
 */
#include "board/assembly/GameboardSession.h"

#include "base/logging/Log.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/LevelUnboxingSystem.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "board/engine/tutorials/SwapTutorialSystem.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/rules/boosters/PowerPieceUtility.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/element_support/ConfigSystem.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/tutorials/BoardTutorialSteps.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine {
namespace {

class GameboardSessionLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    GameboardSessionLogCategory() : NamedLogCategory("GameboardSession") {}
    // Made on first use and alive until the program ends, so log calls can hold the reference
    // freely.
    static const GameboardSessionLogCategory& Instance() {
        static const GameboardSessionLogCategory instance;
        return instance;
    }
};

} // namespace

// The board is held by reference and not owned, so it must outlive the initializer; the level
// asset and collaborators are kept as the initializer's own copies.
GameboardInitializer::GameboardInitializer(GameBoard& board, std::shared_ptr<ILevelAsset> levelAsset,
                                           GameboardSessionCollaborators collaborators,
                                           std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult)
    : board_(board), levelAsset_(std::move(levelAsset)), collaborators_(std::move(collaborators)),
      movesAdjustmentResult_(std::move(movesAdjustmentResult)) {}

GameboardInitializer::~GameboardInitializer() = default;

// False means the board was not started, either for lack of level data or because the board
// refused the level. In the first case nothing has been recorded yet.
bool GameboardInitializer::Initialize() {
    auto levelData = levelAsset_ ? levelAsset_->LevelData() : nullptr;
    if (!levelData) return false;
    const auto& recorder = collaborators_.levelRecorder;
    if (recorder) {
        // Recorders are attached before the load, so they are already in place when the level's
        // contents arrive.
        recorder->RecordGameBoard(board_, levelData, levelAsset_->Name());
        AddRecordingEntries(*levelData);
    }
    if (collaborators_.levelStatsRecorder)
        collaborators_.levelStatsRecorder->RecordGameboard(board_, *levelAsset_);
    // A refused level ends the recording begun above and leaves the board without a start or a
    // ticker.
    if (!board_.TryLoadBoard(*levelData)) {
        if (recorder) recorder->StopRecording();
        return false;
    }
    // The board starts before the ticker does, so the first tick meets a started board.
    board_.Start();
    // Without a factory nothing here ticks the board, and initialization still counts as a
    // success.
    if (collaborators_.gameBoardTickerFactory) {
        ticker_ = collaborators_.gameBoardTickerFactory->Create(board_);
        ticker_->StartTicking();
    }
    return true;
}

// Needs a level recorder, as it is dereferenced at once; Initialize calls this just when there is
// one.
void GameboardInitializer::AddRecordingEntries(const LevelData& levelData) {
    // Absent collaborators are recorded as what the board ran with in their place.
    ILevelRecorder& levelRecorder = *collaborators_.levelRecorder;
    const auto& ddaLevelAttemptsReader = collaborators_.ddaLevelAttemptsReader;
    const auto& ddaSpawnRatioConfigProvider = collaborators_.ddaSpawnRatioConfigProvider;
    const auto& visualPieceOverrideProvider = collaborators_.visualPieceOverrideProvider;
    // Stands in when the board has no ConfigSystem, so the recording still holds a gameboard
    // config.
    const GameboardConfig defaultConfig;
    const auto* configSystem = board_.GetSystem<ConfigSystem>();
    levelRecorder.AddCustomDataToRecording(
        LevelRecorderGameboardConfig::CUSTOM_DATA_KEY,
        LevelRecorderGameboardConfig::CopyFrom(configSystem ? configSystem->Get() : defaultConfig));

    // The attempt count is kept even without a ratio provider: a reader that says 3 and no
    // provider give an otherwise empty record with AttemptNumber 3. With no reader the count is 0.
    const std::int32_t attempts = ddaLevelAttemptsReader ? ddaLevelAttemptsReader->Attempts() : 0;
    levelRecorder.AddCustomDataToRecording(
        LevelRecorderDDASpawnRatioConfigProvider::CUSTOM_DATA_KEY,
        ddaSpawnRatioConfigProvider
            ? std::make_shared<LevelRecorderDDASpawnRatioConfigProvider>(*ddaSpawnRatioConfigProvider,
                                                                         attempts, levelData)
            : [attempts] {
                  auto empty = std::make_shared<LevelRecorderDDASpawnRatioConfigProvider>();
                  empty->AttemptNumber = attempts;
                  return empty;
              }());

    // With no event set, FromData is handed a null pointer, and the entry is written under its key
    // all the same.
    levelRecorder.AddCustomDataToRecording(
        LevelRecorderSuperMagicEvent::CUSTOM_DATA_KEY,
        LevelRecorderSuperMagicEvent::FromData(collaborators_.board.superMagicEvent.get()));

    // A local default, so the reference below has something to bind to when no factory was
    // supplied; it lives until this method returns.
    LevelRecorderMovesAdjustmentFactory defaultMovesFactory;
    ILevelRecorderMovesAdjustmentFactory& movesFactory =
        collaborators_.levelRecorderMovesAdjustmentFactory
            ? *collaborators_.levelRecorderMovesAdjustmentFactory
            : defaultMovesFactory;
    // A default result stands for a level played without adjustment, so the factory can take its
    // argument by reference in both cases.
    const MovesAdjustmentResult noAdjustment;
    levelRecorder.AddCustomDataToRecording(
        LevelRecorderMovesAdjustmentResult::CUSTOM_DATA_KEY,
        movesFactory.CreateLevelRecorderResult(movesAdjustmentResult_ ? *movesAdjustmentResult_
                                                                      : noAdjustment));

    levelRecorder.AddCustomDataToRecording(
        LevelRecorderVisualPieceOverrideProvider::CUSTOM_DATA_KEY,
        visualPieceOverrideProvider
            ? LevelRecorderVisualPieceOverrideProvider::FromData(*visualPieceOverrideProvider)
            : std::make_shared<LevelRecorderVisualPieceOverrideProvider>());
}

// The initializer gets its own copies of everything but the board, so it can outlive this factory.
std::unique_ptr<IGameboardInitializer> GameboardInitializerFactory::Create() {
    return std::make_unique<GameboardInitializer>(board_, levelAsset_, collaborators_,
                                                  movesAdjustmentResult_);
}

// Neither the board nor the level data may be null, since both are dereferenced here. Systems are
// looked up once and kept as plain pointers, which hold good because the session owns the board. A
// missing system leaves its pointer null, and the methods below answer with a fallback.
GameboardSession::GameboardSession(std::unique_ptr<GameBoard> gameBoard, std::shared_ptr<LevelData> levelData,
                                   const GameboardSessionFactories& factories,
                                   const GameboardSessionCollaborators& collaborators,
                                   IGameboardInitializerFactory& initializerFactory)
    : levelData_(std::move(levelData)), gameBoard_(std::move(gameBoard)),
      poolsCache_(collaborators.poolsCache), deviceTier_(collaborators.deviceTier),
      tutorialBoosterHandlers_(collaborators.board.tutorialBoosterHandlers),
      visualsFactory_(collaborators.visualsFactory) {
    initializer_ = initializerFactory.Create();
    // Each of these factories is optional, and its product stays empty when the factory is absent.
    if (factories.levelAttemptFactory) levelAttempt_ = factories.levelAttemptFactory->Create(*levelData_);
    if (auto* input = gameBoard_->GetSystem<BoardEngine::BoardInput>())
        boardInputUtility_ = std::make_unique<BoardEngine::BoardInputUtility>(*input);
    if (factories.powerComboUtilityFactory) powerComboUtility_ = factories.powerComboUtilityFactory->Create();
    if (factories.powerPieceUtilityFactory) powerPieceUtility_ = factories.powerPieceUtilityFactory->Create();
    if (auto* goalsTracker = gameBoard_->GetSystem<IGoalsTracker>())
        goals_ = std::make_unique<GameboardGoals>(*goalsTracker);
    movesTracker_ = gameBoard_->GetSystem<BoardEngine::MovesTracker>();
    powerHitsCommunicator_ = gameBoard_->GetSystem<BoardEngine::PowerHitsCommunicator>();
    stability_ = gameBoard_->GetSystem<StabilityMonitoringSystem>();
    unboxing_ = gameBoard_->GetSystem<LevelUnboxingSystem>();
    spawnerSystem_ = gameBoard_->GetSystem<ISpawnerSystem>();
    // Board events are raised again as session events, so listeners subscribe to the session and
    // need not know the systems. These handlers capture this, so the subscriptions must end before
    // the session's members do.
    if (auto* shuffle = gameBoard_->GetSystem<BlastShuffleSystem>())
        shuffleEndedSubscription_ = shuffle->ShuffleEnded().Subscribe([this] { shuffleEnded_.Raise(*this); });
    if (auto* tutorial = gameBoard_->GetSystem<SwapTutorialSystem>())
        tutorialEndedSubscription_ = tutorial->TutorialEnded().Subscribe(
            [this](const TutorialDefinition& d) { tutorialEnded_.Raise(d); });
    // The piece is turned into a plain value while it is still at hand: its id, plus its colours
    // and coordinate if it has them. Listeners can keep that value after the piece has left the
    // board. A piece without a cell keeps the default coordinate.
    pieceCollectedSubscription_ =
        gameBoard_->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* piece) {
            CollectedPieceInfo info;
            info.Id = piece->Definition().Id();
            if (const auto* colorable = piece->GetState<ColorableState>()) info.Colors = colorable->Colors;
            if (const ICell* cell = piece->Cell()) info.CollectCoord = cell->coord();
            pieceCollected_.Raise(info);
        });
    if (movesTracker_)
        movesChangedSubscription_ = movesTracker_->MovesAmountChanged().Subscribe(
            [this](std::int32_t moves) { movesChanged_.Raise(moves); });
}

// Teardown runs from the outside in: views, event handlers, attachments, then the helpers made
// from the board and its systems, all while the board still exists.
GameboardSession::~GameboardSession() {
    // A session let go without its Destroy still puts its views away while the board exists: they
    // live on in the scene and read the board every frame.
    if (!destroyed_ && visuals_) visuals_->CleanUp();
    // The handlers go before the helpers, so a late board event cannot reach a session that is
    // half taken down.
    shuffleEndedSubscription_.Reset();
    tutorialEndedSubscription_.Reset();
    pieceCollectedSubscription_.Reset();
    movesChangedSubscription_.Reset();
    attachments_.clear();
    initializer_.reset(); // its ticker refers to the board
    // These were built on the board or its systems, so they are released while it is still there.
    goals_.reset();
    boardInputUtility_.reset();
    powerComboUtility_.reset();
    powerPieceUtility_.reset();
}

// The two fallbacks differ on purpose of meaning: a board without a stability monitor is never
// reported stable, while one without an unboxing system counts as unboxed, having nothing to wait
// for.
bool GameboardSession::IsBoardStable() const {
    return stability_ != nullptr && stability_->IsBoardStable();
}
bool GameboardSession::IsBoardUnboxed() const {
    return unboxing_ == nullptr || unboxing_->IsUnboxingComplete();
}
std::int32_t GameboardSession::UnboxingMovesLeft() const {
    return unboxing_ ? unboxing_->MovesLeft() : 0;
}

// Created on first request and then reused, so repeated calls continue one sequence of numbers and
// do not restart it.
IRandom& GameboardSession::Random() {
    if (!random_) random_ = gameBoard_->CreateRandom();
    return *random_;
}

std::int32_t GameboardSession::RandomSeed() const {
    return gameBoard_->Seed();
}
// Looked up on each call, unlike the moves tracker; null when the board has no input system.
IBoardInput* GameboardSession::BoardInput() const {
    return gameBoard_->GetSystem<BoardEngine::BoardInput>();
}
IMovesTracker* GameboardSession::MovesTracker() const {
    return movesTracker_;
}

// One attempt per session: the flag is set before the load, so a refused level cannot be tried
// again on the same session. A refusal is logged and not returned, so callers do not learn of it
// from this call.
void GameboardSession::InitializeGameboard() {
    if (initialized_) {
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [] {
            return std::string("Gameboard already initialized");
        });
        return;
    }
    initialized_ = true;
    if (!initializer_->Initialize())
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [] {
            return std::string("Level refused: the board was not started");
        });
}

// A plain function, not a coroutine: the system and the definition are looked up at the moment of
// the call, and the routine works with those results. The board has to outlive the routine, which
// holds a pointer to its system.
Fibers::Routine GameboardSession::PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) {
    return RunTutorial(gameBoard_->GetSystem<SwapTutorialSystem>(), GetTutorialDefinition(),
                       std::move(tutorialVisuals));
}

Fibers::Routine GameboardSession::RunTutorial(SwapTutorialSystem* system,
                                              const TutorialDefinition* definition,
                                              std::shared_ptr<ITutorialVisuals> visuals) {
    // On a board without the tutorial system the routine finishes without yielding, so a waiting
    // fiber simply goes on.
    if (system == nullptr) co_return;
    system->SetTutorial(definition, std::move(visuals));
    // Yields once per turn and checks again, so the routine ends on the first turn after the
    // system reports no active tutorial.
    while (system->HasActiveTutorial())
        co_yield nullptr;
}

bool GameboardSession::IsPlayingTutorial() const {
    const auto* system = gameBoard_->GetSystem<SwapTutorialSystem>();
    return system != nullptr && system->HasActiveTutorial();
}

// Without a moves tracker the added moves are dropped silently, and the getters below answer 0.
void GameboardSession::AddMoves(std::int32_t addMoves, const std::string& continueType) {
    if (movesTracker_) movesTracker_->AddMoves(addMoves, continueType);
}
std::int32_t GameboardSession::GetMovesLeft() const {
    return movesTracker_ ? movesTracker_->CurrentMoves() : 0;
}
std::int32_t GameboardSession::GetMovesAddedBySource(const std::string& source) const {
    return movesTracker_ ? movesTracker_->GetExtraMovesAddedBySource(source) : 0;
}
std::int32_t GameboardSession::GetMovesUsed() const {
    return movesTracker_ ? movesTracker_->MovesUsed() : 0;
}
void GameboardSession::SetMovesUsed(std::int32_t movesUsed) {
    if (movesTracker_) movesTracker_->SetMovesUsed(movesUsed);
}
const TutorialDefinition* GameboardSession::GetTutorialDefinition() const {
    return levelData_->FindTutorialDefinition();
}

// Gives a pointer that the session owns, or null when a collaborator is missing or the factory
// makes nothing. In both cases the booster utility is not made and VisualsCreated is not raised.
IGameboardVisuals* GameboardSession::CreateVisuals(ICollectGoalPanel* goalPanel,
                                                   IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                                   Engine::Camera* camera) {
    // When both are missing, the message names the visuals factory alone.
    if (!visualsFactory_ || !poolsCache_) {
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [&] {
            return std::string("The session cannot make visuals without ") +
                   (!visualsFactory_ ? "a visuals factory" : "a pools cache");
        });
        return nullptr;
    }
    visuals_ = visualsFactory_->Create(*gameBoard_, poolsCache_, camera, goalPanel, dynamicTutorialVisuals,
                                       deviceTier_);
    if (!visuals_) return nullptr;
    // Boosters need the view's space transformation, so their utility can be made no earlier than
    // this; BoosterUtility() gives null until then, and also on a board without a booster system.
    if (auto* boosters = gameBoard_->GetSystem<BoosterSystem>()) {
        // An aliasing shared pointer: it points at the transformation inside the visuals but
        // shares ownership of the visuals as a whole, so the transformation stays valid for as
        // long as the booster utility holds it.
        const std::shared_ptr<const IGameBoardSpaceTransformation> space(visuals_,
                                                                         &visuals_->SpaceTransformation());
        boosterUtility_ = std::make_unique<BoardEngine::BoosterUtility>(*gameBoard_, space, *boosters);
    }
    // Goals are connected before the event goes out, so a listener to VisualsCreated already finds
    // the goals and the booster utility ready.
    if (goals_) goals_->OnVisualsCreated(visuals_->CollectGoalsSystem());
    VisualsCreated.Raise(*visuals_);
    return visuals_.get();
}

IBoosterUtility* GameboardSession::BoosterUtility() const {
    return boosterUtility_.get();
}

// The flag is set first, so a call that comes back in during the cleanup returns at once, and the
// destructor later skips the views. The views go before the board because they read it. The board
// object itself is freed with the session.
void GameboardSession::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (visuals_) visuals_->CleanUp();
    gameBoard_->Destroy();
}

// Fills in shared assets and caches where the caller gave none and keeps those that were supplied.
// Every session made later copies these pointers, so piece definitions and settings tables are not
// built anew for each board.
GameboardAccess::GameboardAccess(GameboardSessionCollaborators collaborators)
    : collaborators_(std::move(collaborators)) {
    if (!collaborators_.board.assets) collaborators_.board.assets = CreateBoardCoreAssets();
    // The sessions' boards share their tables made from settings, as they share the assets.
    if (!collaborators_.board.environment.caches)
        collaborators_.board.environment.caches = std::make_shared<BoardCaches>();
}

namespace {

// Reads the definitions through the access's own cache when first asked, so that a run that never
// opens the console reads nothing for it.
class LazyPieceDefinitions final : public IPieceDefinitionDatabase {
public:
    // Shares ownership of the assets, so the database keeps working even after the access that
    // handed it out is gone.
    explicit LazyPieceDefinitions(std::shared_ptr<BoardCoreAssets> assets) : assets_(std::move(assets)) {}
    // When the definitions cannot be loaded, a lookup gives null, the list is empty and Contains
    // is false, so callers need no separate check for a failed load.
    const IPieceDefinition* Get(const std::string& id) const override {
        const auto* definitions = Definitions();
        return definitions != nullptr ? definitions->Get(id) : nullptr;
    }
    std::vector<const IPieceDefinition*> IterateDefinitions() const override {
        const auto* definitions = Definitions();
        return definitions != nullptr ? definitions->IterateDefinitions()
                                      : std::vector<const IPieceDefinition*>{};
    }
    bool Contains(const std::string& id) const override {
        const auto* definitions = Definitions();
        return definitions != nullptr && definitions->Contains(id);
    }

private:
    const IPieceDefinitionDatabase* Definitions() const {
        // Returns at once if a load has already succeeded, or with null if there are no assets to
        // load from.
        if (definitions_ || !assets_) return definitions_.get();
        try {
            // Assigned just when the load succeeds, so a throw leaves the pointer empty, which is
            // what makes the next call try again. Exceptions of other types pass through to the
            // caller.
            definitions_ = assets_->LoadPieceDefinitions(typeid(LevelAsset));
        } catch (const System::Exception& error) {
            // The console then suggests nothing; the next ask tries again.
            KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [&] {
                return std::string("No piece definitions for the console: ") + error.what();
            });
        }
        return definitions_.get();
    }
    std::shared_ptr<BoardCoreAssets> assets_;
    // Mutable because the const lookups above fill it on first use.
    mutable std::shared_ptr<const PieceDefinitions> definitions_;
};

} // namespace

// Each call gives a new object that has loaded nothing yet, though all of them draw on the same
// assets.
std::shared_ptr<const IPieceDefinitionDatabase> GameboardAccess::PieceDefinitionDatabase() const {
    return std::make_shared<LazyPieceDefinitions>(collaborators_.board.assets);
}

// Checks the level, builds the board with per-session collaborators, applies the moves adjustment,
// then wraps it all in a session. Null comes back when the level has no basic data. A level
// refused during immediate initialization still yields a session, with a board that was not
// started.
std::shared_ptr<IGameboardSession>
GameboardAccess::CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                               std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                               std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                               std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                               GameboardInitializationMode gameboardInitializationMode) {
    auto levelData = levelAsset ? levelAsset->LevelData() : nullptr;
    const LevelBasicData* basic = levelData ? levelData->FindBasicData() : nullptr;
    // This one test covers a missing asset, missing level data and missing basic data, so
    // everything below can dereference all three.
    if (basic == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [&] {
            return "Level '" + (levelAsset ? levelAsset->Name() : std::string()) +
                   "' has no readable level data with basic data; no session";
        });
        return nullptr;
    }
    BoardParams params;
    params.levelType = basic->Type;
    // A copy, so the tutorial factory, the event and the handler slot set below belong to this
    // session and do not carry over to the next one.
    GameboardSessionCollaborators collaborators = collaborators_;
    collaborators.board.dynamicTutorialsFactory = std::move(dynamicTutorialsFactory);
    collaborators.board.superMagicEvent = std::move(superMagicEvent);
    // The screen that plays the session sets the handler on this board alone.
    collaborators.board.tutorialBoosterHandlers = std::make_shared<TutorialBoosterHandlerSlot>();
    // An override given for the board wins; the general one fills in when there is none.
    if (!collaborators.board.visualPieceOverrideProvider)
        collaborators.board.visualPieceOverrideProvider = collaborators.visualPieceOverrideProvider;
    auto board = RuntimeGameBoardFactory::CreateEngine(levelData->Seed, &params, RuntimeType(*levelAsset),
                                                       collaborators.board);
    // Done while the board is still held here and before the result is moved into the initializer
    // factory below, so the tracker has the adjustment before the level loads.
    if (movesAdjustmentResult)
        if (auto* tracker = board->GetSystem<BoardEngine::MovesTracker>())
            tracker->AddMovesAdjustmentResult(movesAdjustmentResult);

    GameboardSessionFactories factories;
    factories.levelAttemptFactory = std::make_shared<LevelAttemptFactory>(*board);
    factories.powerPieceUtilityFactory = std::make_shared<PowerPieceUtilityFactory>(*board);
    // The combo factory is made just for boards with the combo system; otherwise the session has
    // no combo utility.
    if (auto* powerComboSystem = board->GetSystem<PowerComboSystem>())
        factories.powerComboUtilityFactory = std::make_shared<PowerComboUtilityFactory>(*powerComboSystem);
    // The factories hold references to the board, and these stay valid when its owning pointer
    // moves into the session on the next line, because the board itself does not change address.
    GameboardInitializerFactory initializerFactory(*board, levelAsset, collaborators,
                                                   std::move(movesAdjustmentResult));
    auto session = std::make_shared<GameboardSession>(std::move(board), levelData, factories, collaborators,
                                                      initializerFactory);
    // In other modes the level stays unloaded until the caller invokes InitializeGameboard, which
    // leaves time to subscribe to events or create visuals first.
    if (gameboardInitializationMode == GameboardInitializationMode::Immediate) session->InitializeGameboard();
    return session;
}

} // namespace BoardEngine
