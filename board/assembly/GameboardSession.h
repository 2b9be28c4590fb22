#pragma once

#include "board/assembly/IGameboardVisuals.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/GameBoardTicker.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MatchColors.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class GameboardGoals;
class IBoardInputUtility;
class IBoosterUtility;
class BoosterUtility;
class IDDALevelAttemptsReader;
class IDDASpawnRatioConfigProvider;
class ILevelAsset;
class ILevelAttempt;
class ILevelAttemptFactory;
class ILevelRecorderMovesAdjustmentFactory;
class ILevelStatsRecorder;
class IPowerComboUtility;
class IPowerComboUtilityFactory;
class IPowerHitsCommunicator;
class IPowerPieceUtility;
class IPowerPieceUtilityFactory;
class IVisualPieceOverrideProvider;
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
class TutorialBoosterHandlerSlot;
class TutorialDefinition;
} // namespace BoardEngine
namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPoolsCache;
}
namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}
namespace BoardEngine {
using KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache;
using KorvaneModules::TieredPerformance::IDeviceTier;

enum class GameboardInitializationMode : std::int32_t { Immediate = 0, Deferred = 1 };

struct CollectedPieceInfo {
    std::string Id;
    MatchColors Colors = MatchColors::None;
    Coord CollectCoord;
};

class IGameboardSessionBoard;

class IGameboardSession {
public:
    virtual ~IGameboardSession() = default;
    // Raised with the moves left whenever the moves tracker changes them; each listener holds
    // its own subscription, so listeners come and go in any order.
    virtual Engine::Signal<std::int32_t>& MovesChanged() = 0;
    virtual Engine::Signal<const CollectedPieceInfo&>& PieceCollected() = 0;
    virtual Engine::Signal<IGameboardSession&>& ShuffleEnded() = 0;
    virtual bool HasTutorial() const = 0;
    virtual bool IsBoardStable() const = 0;
    virtual bool IsBoardUnboxed() const = 0;
    virtual std::int32_t UnboxingMovesLeft() const = 0;
    virtual IRandom& Random() = 0;
    virtual std::int32_t RandomSeed() const = 0;
    // None when the board has no goals tracker.
    virtual GameboardGoals* Goals() const = 0;
    // None before `CreateVisuals`.
    virtual IGameboardVisuals* Visuals() const = 0;
    virtual IBoardInput* BoardInput() const = 0;
    virtual IBoardInputUtility* BoardInputUtility() const = 0;
    // None when the board lacks the system the utility works on.
    virtual IPowerPieceUtility* PowerPieceUtility() const = 0;
    virtual IPowerComboUtility* PowerComboUtility() const = 0;
    // None until the session's visuals exist (the utility maps the screen through them), or when
    // the board has no booster system.
    virtual IBoosterUtility* BoosterUtility() const = 0;
    virtual ILevelAttempt* LevelAttempt() const = 0;
    virtual IPowerHitsCommunicator* PowerHitsCommunicator() const = 0;
    virtual IMovesTracker* MovesTracker() const = 0;
    virtual ISpawnerSystem* SpawnerSystem() const = 0;
    virtual Engine::Signal<const TutorialDefinition&>& TutorialEnded() = 0;
    virtual void InitializeGameboard() = 0;
    // Makes and initialises the session's visuals over its board, then the booster utility that
    // maps the screen through them. None, with a logged error, when the session cannot make them.
    virtual IGameboardVisuals* CreateVisuals(ICollectGoalPanel* goalPanel,
                                             IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                             Engine::Camera* camera) = 0;
    virtual Fibers::Routine PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) = 0;
    virtual bool IsPlayingTutorial() const = 0;
    virtual void AddMoves(std::int32_t addMoves, const std::string& continueType) = 0;
    virtual std::int32_t GetMovesLeft() const = 0;
    virtual std::int32_t GetMovesAddedBySource(const std::string& source) const = 0;
    virtual std::int32_t GetMovesUsed() const = 0;
    virtual void SetMovesUsed(std::int32_t movesUsed) = 0;
    virtual const TutorialDefinition* GetTutorialDefinition() const = 0;
    // Where the screen that plays this session sets the booster handler of the board's tutorial
    // steps; it serves this board alone.
    virtual std::shared_ptr<TutorialBoosterHandlerSlot> TutorialBoosterHandlers() const = 0;
    virtual void Destroy() = 0;
    // None for a session that plays no board of its own.
    virtual IGameboardSessionBoard* SessionBoard() = 0;
};

// The board a session plays, for the tools that work on its pieces and ticks directly (the
// pre-game booster tester, the level intro's piece triggers), and a place for such tools to live
// as long as the session does, going before its board.
class IGameboardSessionBoard {
public:
    virtual ~IGameboardSessionBoard() = default;
    virtual GameBoard& Board() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void KeepWithSession(std::shared_ptr<void> attachment) = 0;
};

class IGameboardAccess {
public:
    virtual ~IGameboardAccess() = default;
    // None, with a logged error, for a level that cannot make a board. A null super magic event
    // is the event switched off.
    virtual std::shared_ptr<IGameboardSession>
    CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                  GameboardInitializationMode gameboardInitializationMode) = 0;
    // Without the super magic event.
    std::shared_ptr<IGameboardSession>
    CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  GameboardInitializationMode gameboardInitializationMode) {
        return CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                             std::move(dynamicTutorialsFactory), nullptr, gameboardInitializationMode);
    }
};

class IGameboardInitializer {
public:
    virtual ~IGameboardInitializer() = default;
    // False when the level was refused: the board is then neither started nor ticking.
    virtual bool Initialize() = 0;
};

// What sessions are made with: the collaborators of their boards and the session services. Any
// may be none: its step or record then uses defaults.
struct GameboardSessionCollaborators {
    BoardCollaborators board;
    std::shared_ptr<IPersistentObjectPoolsCache> poolsCache;
    std::shared_ptr<ILevelRecorder> levelRecorder;
    std::shared_ptr<ILevelStatsRecorder> levelStatsRecorder;
    std::shared_ptr<IDeviceTier> deviceTier;
    std::shared_ptr<const IDDASpawnRatioConfigProvider> ddaSpawnRatioConfigProvider;
    std::shared_ptr<const IDDALevelAttemptsReader> ddaLevelAttemptsReader;
    // None: the session's owner ticks the board.
    std::shared_ptr<IGameBoardTickerFactory> gameBoardTickerFactory;
    std::shared_ptr<ILevelRecorderMovesAdjustmentFactory> levelRecorderMovesAdjustmentFactory;
    std::shared_ptr<const IVisualPieceOverrideProvider> visualPieceOverrideProvider;
    // None: the sessions make no visuals.
    std::shared_ptr<IGameboardVisualsFactory> visualsFactory;
};

// Starts the recording and the level statistics, loads the board (refusing bad level data),
// starts it and makes it tick. The super magic event is the board's (none: off).
class GameboardInitializer final : public IGameboardInitializer {
public:
    GameboardInitializer(GameBoard& board, std::shared_ptr<ILevelAsset> levelAsset,
                         GameboardSessionCollaborators collaborators,
                         std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult);
    ~GameboardInitializer() override;
    bool Initialize() override;

private:
    void AddRecordingEntries(const LevelData& levelData);

    GameBoard& board_;
    std::shared_ptr<ILevelAsset> levelAsset_;
    GameboardSessionCollaborators collaborators_;
    std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult_;
    std::unique_ptr<IGameBoardTicker> ticker_;
};

class IGameboardInitializerFactory {
public:
    virtual ~IGameboardInitializerFactory() = default;
    virtual std::unique_ptr<IGameboardInitializer> Create() = 0;
};

// Holds the initializer's values until the session asks for it.
class GameboardInitializerFactory final : public IGameboardInitializerFactory {
public:
    GameboardInitializerFactory(GameBoard& board, std::shared_ptr<ILevelAsset> levelAsset,
                                GameboardSessionCollaborators collaborators,
                                std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult)
        : board_(board), levelAsset_(std::move(levelAsset)), collaborators_(std::move(collaborators)),
          movesAdjustmentResult_(std::move(movesAdjustmentResult)) {}
    std::unique_ptr<IGameboardInitializer> Create() override;

private:
    GameBoard& board_;
    std::shared_ptr<ILevelAsset> levelAsset_;
    GameboardSessionCollaborators collaborators_;
    std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult_;
};

// The utility factories a session makes its utilities with; a missing one gives no utility.
struct GameboardSessionFactories {
    std::shared_ptr<ILevelAttemptFactory> levelAttemptFactory;
    std::shared_ptr<IPowerComboUtilityFactory> powerComboUtilityFactory;
    std::shared_ptr<IPowerPieceUtilityFactory> powerPieceUtilityFactory;
};

class GameboardSession final : public IGameboardSession, public IGameboardSessionBoard {
public:
    GameboardSession(std::unique_ptr<GameBoard> gameBoard, std::shared_ptr<LevelData> levelData,
                     const GameboardSessionFactories& factories,
                     const GameboardSessionCollaborators& collaborators,
                     IGameboardInitializerFactory& initializerFactory);
    ~GameboardSession() override;

    Engine::Signal<std::int32_t>& MovesChanged() override { return movesChanged_; }
    Engine::Signal<const CollectedPieceInfo&>& PieceCollected() override { return pieceCollected_; }
    Engine::Signal<IGameboardSession&>& ShuffleEnded() override { return shuffleEnded_; }
    bool HasTutorial() const override { return GetTutorialDefinition() != nullptr; }
    bool IsBoardStable() const override;
    bool IsBoardUnboxed() const override;
    std::int32_t UnboxingMovesLeft() const override;
    IRandom& Random() override;
    std::int32_t RandomSeed() const override;
    GameboardGoals* Goals() const override { return goals_.get(); }
    IBoardInput* BoardInput() const override;
    IBoardInputUtility* BoardInputUtility() const override { return boardInputUtility_.get(); }
    IPowerPieceUtility* PowerPieceUtility() const override { return powerPieceUtility_.get(); }
    IPowerComboUtility* PowerComboUtility() const override { return powerComboUtility_.get(); }
    ILevelAttempt* LevelAttempt() const override { return levelAttempt_.get(); }
    IPowerHitsCommunicator* PowerHitsCommunicator() const override { return powerHitsCommunicator_; }
    IMovesTracker* MovesTracker() const override;
    ISpawnerSystem* SpawnerSystem() const override { return spawnerSystem_; }
    Engine::Signal<const TutorialDefinition&>& TutorialEnded() override { return tutorialEnded_; }
    void InitializeGameboard() override;
    Fibers::Routine PlayTutorial(std::shared_ptr<ITutorialVisuals> tutorialVisuals) override;
    bool IsPlayingTutorial() const override;
    void AddMoves(std::int32_t addMoves, const std::string& continueType) override;
    std::int32_t GetMovesLeft() const override;
    std::int32_t GetMovesAddedBySource(const std::string& source) const override;
    std::int32_t GetMovesUsed() const override;
    void SetMovesUsed(std::int32_t movesUsed) override;
    const TutorialDefinition* GetTutorialDefinition() const override;
    std::shared_ptr<TutorialBoosterHandlerSlot> TutorialBoosterHandlers() const override {
        return tutorialBoosterHandlers_;
    }
    void Destroy() override;
    IGameboardSessionBoard* SessionBoard() override { return this; }

    GameBoard& Board() const override { return *gameBoard_; }
    bool IsInitialized() const override { return initialized_; }
    // Without a visuals factory or pools, none with a logged error.
    IGameboardVisuals* CreateVisuals(ICollectGoalPanel* goalPanel,
                                     IDynamicTutorialVisuals* dynamicTutorialVisuals,
                                     Engine::Camera* camera) override;
    IGameboardVisuals* Visuals() const override { return visuals_.get(); }
    IBoosterUtility* BoosterUtility() const override;
    Engine::Signal<IGameboardVisuals&> VisualsCreated;
    void KeepWithSession(std::shared_ptr<void> attachment) override {
        attachments_.push_back(std::move(attachment));
    }

private:
    static Fibers::Routine RunTutorial(SwapTutorialSystem* system, const TutorialDefinition* definition,
                                       std::shared_ptr<ITutorialVisuals> visuals);

    Engine::Signal<std::int32_t> movesChanged_;
    Engine::Signal<const CollectedPieceInfo&> pieceCollected_;
    Engine::Signal<IGameboardSession&> shuffleEnded_;
    Engine::Signal<const TutorialDefinition&> tutorialEnded_;
    // Kept for the whole session: tutorial steps and records point into it.
    std::shared_ptr<LevelData> levelData_;
    std::unique_ptr<GameBoard> gameBoard_;
    std::shared_ptr<IPersistentObjectPoolsCache> poolsCache_;
    std::shared_ptr<IDeviceTier> deviceTier_;
    std::unique_ptr<IGameboardInitializer> initializer_;
    std::shared_ptr<ILevelAttempt> levelAttempt_;
    std::unique_ptr<IBoardInputUtility> boardInputUtility_;
    std::shared_ptr<IPowerComboUtility> powerComboUtility_;
    std::shared_ptr<IPowerPieceUtility> powerPieceUtility_;
    std::unique_ptr<GameboardGoals> goals_;
    IPowerHitsCommunicator* powerHitsCommunicator_ = nullptr;
    BoardEngine::MovesTracker* movesTracker_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    LevelUnboxingSystem* unboxing_ = nullptr;
    ISpawnerSystem* spawnerSystem_ = nullptr;
    std::unique_ptr<IRandom> random_;
    std::shared_ptr<TutorialBoosterHandlerSlot> tutorialBoosterHandlers_;
    bool initialized_ = false;
    bool destroyed_ = false;
    Engine::Subscription shuffleEndedSubscription_;
    Engine::Subscription tutorialEndedSubscription_;
    Engine::Subscription pieceCollectedSubscription_;
    Engine::Subscription movesChangedSubscription_;
    std::vector<std::shared_ptr<void>> attachments_;
    // After the board: they refer to it and go first.
    std::shared_ptr<IGameboardVisualsFactory> visualsFactory_;
    std::shared_ptr<IGameboardVisuals> visuals_;
    std::unique_ptr<BoardEngine::BoosterUtility> boosterUtility_;
};

class GameboardAccess final : public IGameboardAccess {
public:
    // The difficulty adjustment factory and the client input blocker join the collaborators when
    // their packages exist. Without assets the sessions share a cache of their own.
    explicit GameboardAccess(GameboardSessionCollaborators collaborators);
    using IGameboardAccess::CreateSession;
    std::shared_ptr<IGameboardSession>
    CreateSession(std::shared_ptr<ILevelAsset> levelAsset,
                  std::shared_ptr<const MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                  GameboardInitializationMode gameboardInitializationMode) override;
    // The piece definitions of the standard levels as this access's sessions read them, read on the
    // first use (the console's suggestions ask for them long after the boot).
    std::shared_ptr<const IPieceDefinitionDatabase> PieceDefinitionDatabase() const;

private:
    GameboardSessionCollaborators collaborators_;
};

} // namespace BoardEngine
