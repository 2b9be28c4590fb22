/*
 * Turns a level into a playable board and gives the caller one session object to drive it.
 * GameboardAccess makes the session, which owns both the board and the GameboardInitializer that
 * loads, starts and ticks it. Callers read state and change moves through IGameboardSession, and
 * hear of events through callback slots. The order of the session's members matters: they are
 * destroyed in reverse, so the initializer goes before the board it refers to, and the board
 * before its level data.
 */
#pragma once

#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/board/RuntimeGameBoardFactory.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BoardEngine {

class ILevelAsset;
class ILevelAttempt;
class ILevelRecorder;
class IBoardInput;
class IMovesTracker;
class ISpawnerSystem;
class ITutorialVisuals;
class LevelData;
class LevelUnboxingSystem;
class MovesAdjustmentResult;
class StabilityMonitoringSystem;
class SwapTutorialSystem;
class TutorialDefinition;

enum class GameboardInitializationMode : std::int32_t { Immediate = 0, Deferred = 1 };

// Holds its own copy of the id, so a listener may keep the struct after the piece is gone.
struct CollectedPieceInfo {
    std::string Id;
    MatchColors Colors = MatchColors::None;
    Coord CollectCoord;
};

class IGameboardSession {
public:
    virtual ~IGameboardSession() = default;
    // A single slot, not a list of listeners: assigning to the returned reference replaces whoever
    // listened before. The other callback getters hand out their slots alike.
    virtual std::function<void(std::int32_t)>& MovesChanged() = 0;
    virtual std::function<void(const CollectedPieceInfo&)>& PieceCollected() = 0;
    virtual std::function<void(IGameboardSession&)>& ShuffleEnded() = 0;
    virtual bool HasTutorial() const = 0;
    virtual bool IsBoardStable() const = 0;
    virtual bool IsBoardUnboxed() const = 0;
    virtual std::int32_t UnboxingMovesLeft() const = 0;
    virtual IRandom& Random() = 0;
    virtual std::int32_t RandomSeed() const = 0;
    virtual IBoardInput* BoardInput() const = 0;
    virtual ILevelAttempt* LevelAttempt() const = 0;
    virtual IMovesTracker* MovesTracker() const = 0;
    virtual ISpawnerSystem* SpawnerSystem() const = 0;
    virtual std::function<void(const TutorialDefinition&)>& TutorialEnded() = 0;
    virtual void InitializeGameboard() = 0;
    virtual Fibers::Routine PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) = 0;
    virtual bool IsPlayingTutorial() const = 0;
    virtual void AddMoves(std::int32_t addMoves, const std::string& continueType) = 0;
    virtual std::int32_t GetMovesLeft() const = 0;
    virtual std::int32_t GetMovesAddedBySource(const std::string& source) const = 0;
    virtual std::int32_t GetMovesUsed() const = 0;
    virtual void SetMovesUsed(std::int32_t movesUsed) = 0;
    virtual const TutorialDefinition* GetTutorialDefinition() const = 0;
    virtual void Destroy() = 0;
};

class IGameboardAccess {
public:
    virtual ~IGameboardAccess() = default;
    // None, with a logged error, for a level that cannot make a board.
    virtual std::shared_ptr<IGameboardSession> CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                                                             std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                                                             std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                                                             GameboardInitializationMode gameboardInitializationMode) = 0;
};

// Starts the recording, loads the board (refusing bad level data), starts it and makes it tick.
class GameboardInitializer {
public:
    GameboardInitializer(GameBoard& board, std::shared_ptr<ILevelAsset> levelAsset, std::shared_ptr<LevelData> levelData,
                         std::shared_ptr<IGameBoardTickerFactory> tickerFactory, std::shared_ptr<ILevelRecorder> levelRecorder)
        : board_(board), levelAsset_(std::move(levelAsset)), levelData_(std::move(levelData)), tickerFactory_(std::move(tickerFactory)),
          levelRecorder_(std::move(levelRecorder)) {}
    // False when the level was refused: the board is then neither started nor ticking.
    bool Initialize();

private:
    // A plain reference, so the board must outlive this object; the session declares its board
    // before its initializer for that.
    GameBoard& board_;
    std::shared_ptr<ILevelAsset> levelAsset_;
    std::shared_ptr<LevelData> levelData_;
    std::shared_ptr<IGameBoardTickerFactory> tickerFactory_;
    std::shared_ptr<ILevelRecorder> levelRecorder_;
    // Owned here, so the ticker goes when the initializer does: the initializer has to be kept
    // after Initialize returns.
    std::unique_ptr<IGameBoardTicker> ticker_;
};

class GameboardSession final : public IGameboardSession {
public:
    // Takes over both objects. The initializer refers to the board itself, not to the pointer, so
    // moving the unique_ptr leaves that reference valid.
    GameboardSession(std::unique_ptr<GameBoard> gameBoard, std::shared_ptr<LevelData> levelData, std::unique_ptr<GameboardInitializer> initializer);
    ~GameboardSession() override;

    std::function<void(std::int32_t)>& MovesChanged() override { return movesChanged_; }
    std::function<void(const CollectedPieceInfo&)>& PieceCollected() override { return pieceCollected_; }
    std::function<void(IGameboardSession&)>& ShuffleEnded() override { return shuffleEnded_; }
    bool HasTutorial() const override { return GetTutorialDefinition() != nullptr; }
    bool IsBoardStable() const override;
    bool IsBoardUnboxed() const override;
    std::int32_t UnboxingMovesLeft() const override;
    IRandom& Random() override;
    std::int32_t RandomSeed() const override;
    IBoardInput* BoardInput() const override;
    // The session keeps its share of the ownership; the caller gets a bare pointer, null when
    // there is no attempt.
    ILevelAttempt* LevelAttempt() const override { return levelAttempt_.get(); }
    IMovesTracker* MovesTracker() const override;
    ISpawnerSystem* SpawnerSystem() const override { return spawnerSystem_; }
    std::function<void(const TutorialDefinition&)>& TutorialEnded() override { return tutorialEnded_; }
    void InitializeGameboard() override;
    Fibers::Routine PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) override;
    bool IsPlayingTutorial() const override;
    void AddMoves(std::int32_t addMoves, const std::string& continueType) override;
    std::int32_t GetMovesLeft() const override;
    std::int32_t GetMovesAddedBySource(const std::string& source) const override;
    std::int32_t GetMovesUsed() const override;
    void SetMovesUsed(std::int32_t movesUsed) override;
    const TutorialDefinition* GetTutorialDefinition() const override;
    void Destroy() override;

    // Const covers only the pointer: the board handed out can be changed. Nothing tests for null,
    // so the session must still hold a board.
    GameBoard& Board() const { return *gameBoard_; }
    bool IsInitialized() const { return initialized_; }

private:
    // Static, so the routine gets no hidden pointer to the session and takes what it needs as
    // arguments. The visuals come as a shared pointer by value, but the system and definition are
    // bare pointers that must stay valid until the run ends.
    static Fibers::Routine RunTutorial(SwapTutorialSystem* system, const TutorialDefinition* definition, std::shared_ptr<ITutorialVisuals> visuals);

    // Each slot starts with a handler that does nothing, so it can be called with no listener set.
    // To stop listening, assign such a handler again: an empty std::function throws
    // std::bad_function_call when called.
    std::function<void(std::int32_t)> movesChanged_ = [](std::int32_t) {};
    std::function<void(const CollectedPieceInfo&)> pieceCollected_ = [](const CollectedPieceInfo&) {};
    std::function<void(IGameboardSession&)> shuffleEnded_ = [](IGameboardSession&) {};
    std::function<void(const TutorialDefinition&)> tutorialEnded_ = [](const TutorialDefinition&) {};
    // Kept for the whole session: tutorial steps and records point into it.
    std::shared_ptr<LevelData> levelData_;
    std::unique_ptr<GameBoard> gameBoard_;
    std::unique_ptr<GameboardInitializer> initializer_;
    std::shared_ptr<ILevelAttempt> levelAttempt_;
    // Bare pointers, null at first, which the session does not delete. The namespace is spelled
    // out because the method MovesTracker() hides the class name inside this class.
    BoardEngine::MovesTracker* movesTracker_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    LevelUnboxingSystem* unboxing_ = nullptr;
    ISpawnerSystem* spawnerSystem_ = nullptr;
    // One stream kept for the session, as Random() returns a reference. The board's CreateRandom
    // starts over from the seed on every call, so asking it for each draw would repeat the first
    // value.
    std::unique_ptr<IRandom> random_;
    bool initialized_ = false;
    bool destroyed_ = false;
    // Declared last, so the subscriptions are destroyed first, while the board and the callback
    // slots above still exist.
    Engine::Subscription shuffleEndedSubscription_;
    Engine::Subscription tutorialEndedSubscription_;
    Engine::Subscription pieceCollectedSubscription_;
    Engine::Subscription movesChangedSubscription_;
};

class GameboardAccess final : public IGameboardAccess {
public:
    GameboardAccess(std::shared_ptr<ILevelRecorder> levelRecorder, std::shared_ptr<IGameBoardTickerFactory> gameBoardTickerFactory,
                    BoardCollaborators collaborators)
        : levelRecorder_(std::move(levelRecorder)), gameBoardTickerFactory_(std::move(gameBoardTickerFactory)), collaborators_(std::move(collaborators)) {}
    std::shared_ptr<IGameboardSession> CreateSession(std::shared_ptr<ILevelAsset> levelAsset, std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                                                     std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                                                     GameboardInitializationMode gameboardInitializationMode) override;

private:
    // Kept between calls, so one access object can make several sessions with the same recorder
    // and ticker factory.
    std::shared_ptr<ILevelRecorder> levelRecorder_;
    std::shared_ptr<IGameBoardTickerFactory> gameBoardTickerFactory_;
    BoardCollaborators collaborators_;
};

} // namespace BoardEngine
