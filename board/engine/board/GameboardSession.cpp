/*
 * Builds a playable session around one level's board and stands between that board and its users.
 * CreateSession makes the board, its initializer and the session; the constructor then looks up
 * the systems it needs and passes their events on to the session's own callbacks. Initialization
 * is a separate step, tried once per session: recording begins, the level loads, the board starts
 * and ticking follows. A board may lack some of these systems, so queries and commands that depend
 * on one have a fallback answer or do nothing.
 */
#include "board/engine/board/GameboardSession.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelUnboxingSystem.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "board/engine/tutorials/SwapTutorialSystem.h"
#include "foundation/logging/Log.h"

namespace BoardEngine {
namespace {

class GameboardSessionLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    GameboardSessionLogCategory() : NamedLogCategory("GameboardSession") {}
    static const GameboardSessionLogCategory& Instance() {
        static const GameboardSessionLogCategory instance;
        return instance;
    }
};

} // namespace

// False means the level was refused; the board is then neither started nor ticked.
bool GameboardInitializer::Initialize() {
    // The recorder is given the board before the level loads, so a refusal below has to stop it
    // again.
    if (levelRecorder_) levelRecorder_->RecordGameBoard(board_, levelData_, levelAsset_ ? levelAsset_->Name() : std::string());
    if (!board_.TryLoadBoard(*levelData_)) {
        if (levelRecorder_) levelRecorder_->StopRecording();
        return false;
    }
    board_.Start();
    // Ticking begins after Start, so the ticker cannot tick a system that has not been started.
    // Without a factory, the board advances only when someone else calls its Tick.
    if (tickerFactory_) {
        ticker_ = tickerFactory_->Create(board_);
        ticker_->StartTicking();
    }
    return true;
}

GameboardSession::GameboardSession(std::unique_ptr<GameBoard> gameBoard, std::shared_ptr<LevelData> levelData,
                                   std::unique_ptr<GameboardInitializer> initializer)
    : levelData_(std::move(levelData)), gameBoard_(std::move(gameBoard)), initializer_(std::move(initializer)) {
    // The parameters have been moved from by now, so the body reads the members. The systems must
    // already be registered on the board, as they are looked up here once and kept as plain
    // pointers that the board owns.
    levelAttempt_ = LevelAttemptFactory(*gameBoard_).Create(*levelData_);
    movesTracker_ = gameBoard_->GetSystem<BoardEngine::MovesTracker>();
    stability_ = gameBoard_->GetSystem<StabilityMonitoringSystem>();
    unboxing_ = gameBoard_->GetSystem<LevelUnboxingSystem>();
    spawnerSystem_ = gameBoard_->GetSystem<ISpawnerSystem>();
    if (auto* shuffle = gameBoard_->GetSystem<BlastShuffleSystem>())
        shuffleEndedSubscription_ = shuffle->ShuffleEnded().Subscribe([this] { shuffleEnded_(*this); });
    if (auto* tutorial = gameBoard_->GetSystem<SwapTutorialSystem>())
        tutorialEndedSubscription_ = tutorial->TutorialEnded().Subscribe([this](const TutorialDefinition& d) { tutorialEnded_(d); });
    // Listeners get a small record instead of the piece. A piece without a colorable state leaves
    // Colors at its default, and one that is on no cell leaves CollectCoord at its default.
    pieceCollectedSubscription_ = gameBoard_->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* piece) {
        CollectedPieceInfo info;
        info.Id = piece->Definition().Id();
        if (const auto* colorable = piece->GetState<ColorableState>()) info.Colors = colorable->Colors;
        if (const ICell* cell = piece->Cell()) info.CollectCoord = cell->coord();
        pieceCollected_(info);
    });
    if (movesTracker_)
        movesChangedSubscription_ = movesTracker_->MovesAmountChanged().Subscribe([this](std::int32_t moves) { movesChanged_(moves); });
}

GameboardSession::~GameboardSession() {
    // The handlers capture this session, so they go before the members they use.
    shuffleEndedSubscription_.Reset();
    tutorialEndedSubscription_.Reset();
    pieceCollectedSubscription_.Reset();
    movesChangedSubscription_.Reset();
    initializer_.reset(); // its ticker refers to the board
}

// A missing system counts differently in these two: without a stability monitor the board is never
// reported stable, whereas without an unboxing system there is nothing to wait for and it counts
// as unboxed.
bool GameboardSession::IsBoardStable() const { return stability_ != nullptr && stability_->IsBoardStable(); }
bool GameboardSession::IsBoardUnboxed() const { return unboxing_ == nullptr || unboxing_->IsUnboxingComplete(); }
std::int32_t GameboardSession::UnboxingMovesLeft() const { return unboxing_ ? unboxing_->MovesLeft() : 0; }

IRandom& GameboardSession::Random() {
    // Made once and kept, because CreateRandom restarts at the board's seed: a new stream per call
    // would repeat the same first draw. Draws here do not advance the streams that other callers
    // create.
    if (!random_) random_ = gameBoard_->CreateRandom();
    return *random_;
}

// The seed the board settled on: a board constructed with a negative seed reports the one it drew
// in its place.
std::int32_t GameboardSession::RandomSeed() const { return gameBoard_->Seed(); }
IBoardInput* GameboardSession::BoardInput() const { return gameBoard_->GetSystem<BoardEngine::BoardInput>(); }
IMovesTracker* GameboardSession::MovesTracker() const { return movesTracker_; }

void GameboardSession::InitializeGameboard() {
    if (initialized_) {
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [] { return std::string("Gameboard already initialized"); });
        return;
    }
    // Set before the attempt, so a refused level also uses up the one try: a second call logs an
    // error and returns. Another try needs a new session.
    initialized_ = true;
    if (!initializer_->Initialize())
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(),
                                                   [] { return std::string("Level refused: the board was not started"); });
}

Fibers::Routine GameboardSession::PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) {
    // The system and the definition go into the routine as plain pointers, so the board and the
    // level data must outlive it.
    return RunTutorial(gameBoard_->GetSystem<SwapTutorialSystem>(), GetTutorialDefinition(), std::move(tutorialVisuals));
}

Fibers::Routine GameboardSession::RunTutorial(SwapTutorialSystem* system, const TutorialDefinition* definition,
                                              std::shared_ptr<ITutorialVisuals> visuals) {
    if (system == nullptr) co_return;
    // The tutorial is set before the loop first asks for an active one; if none is active then,
    // the routine ends without yielding.
    system->SetTutorial(definition, std::move(visuals));
    while (system->HasActiveTutorial()) co_yield nullptr;
}

bool GameboardSession::IsPlayingTutorial() const {
    const auto* system = gameBoard_->GetSystem<SwapTutorialSystem>();
    return system != nullptr && system->HasActiveTutorial();
}

void GameboardSession::AddMoves(std::int32_t addMoves, const std::string& continueType) {
    if (movesTracker_) movesTracker_->AddMoves(addMoves, continueType);
}
std::int32_t GameboardSession::GetMovesLeft() const { return movesTracker_ ? movesTracker_->CurrentMoves() : 0; }
std::int32_t GameboardSession::GetMovesAddedBySource(const std::string& source) const {
    return movesTracker_ ? movesTracker_->GetExtraMovesAddedBySource(source) : 0;
}
std::int32_t GameboardSession::GetMovesUsed() const { return movesTracker_ ? movesTracker_->MovesUsed() : 0; }
void GameboardSession::SetMovesUsed(std::int32_t movesUsed) {
    if (movesTracker_) movesTracker_->SetMovesUsed(movesUsed);
}
const TutorialDefinition* GameboardSession::GetTutorialDefinition() const { return levelData_->FindTutorialDefinition(); }

void GameboardSession::Destroy() {
    if (destroyed_) return;
    // Set before the call, so an OnDestroy listener that calls back into this method returns at
    // once. The board object itself stays until the session is gone.
    destroyed_ = true;
    gameBoard_->Destroy();
}

std::shared_ptr<IGameboardSession> GameboardAccess::CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                                                                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                                                                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                                                                  GameboardInitializationMode gameboardInitializationMode) {
    auto levelData = levelAsset ? levelAsset->LevelData() : nullptr;
    const LevelBasicData* basic = levelData ? levelData->FindBasicData() : nullptr;
    // One test covers three cases: no asset, an asset without data, and data without basic data.
    // Past it all three pointers are non-null, which the dereferences below rely on.
    if (basic == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(GameboardSessionLogCategory::Instance(), [&] {
            return "Level '" + (levelAsset ? levelAsset->Name() : std::string()) + "' has no readable level data with basic data; no session";
        });
        return nullptr;
    }
    BoardParams params;
    params.levelType = basic->Type;
    // A copy, so this session's tutorials factory does not stay behind in collaborators_ for the
    // next session.
    BoardCollaborators collaborators = collaborators_;
    collaborators.dynamicTutorialsFactory = std::move(dynamicTutorialsFactory);
    auto board = RuntimeGameBoardFactory::CreateEngine(levelData->Seed, &params, RuntimeType(*levelAsset), collaborators);
    // Added before the initializer can run, since Immediate mode loads the level before this
    // method returns.
    if (movesAdjustmentResult)
        if (auto* tracker = board->GetSystem<BoardEngine::MovesTracker>()) tracker->AddMovesAdjustmentResult(movesAdjustmentResult);
    // Made while board still holds the pointer, as the next line moves it out. The initializer's
    // reference stays valid, because the move hands over ownership and leaves the board at its
    // address.
    auto initializer = std::make_unique<GameboardInitializer>(*board, levelAsset, levelData, gameBoardTickerFactory_, levelRecorder_);
    auto session = std::make_shared<GameboardSession>(std::move(board), levelData, std::move(initializer));
    // A refusal here is only logged, so the caller still gets a session, but its board was not
    // started. In any other mode the caller must call InitializeGameboard, and can attach its
    // listeners first.
    if (gameboardInitializationMode == GameboardInitializationMode::Immediate) session->InitializeGameboard();
    return session;
}

} // namespace BoardEngine
