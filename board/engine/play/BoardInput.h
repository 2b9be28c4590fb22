/*
 * Takes a detected tap through checks and cluster look-up to a routine the board runs as a move.
 * BoardInput resolves the tapped cell, fills a per-tap entry with the matchable state and cluster
 * cells, and passes a valid, idle cluster to the runner. The runner picks power click, combo,
 * merge or clear and leaves the routine in the entry; an entry without one makes no move. Systems
 * are found through memos that search again when the board's system count changes, and the events
 * object owned by BoardInput is shared with the runner.
 */
#pragma once

#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/tutorials/DynamicTutorialBoardParts.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class IMovesTracker;
class IGameBoard;
class IPiece;

// The board's first system of one kind, as a look-up found it while the board had `systems`
// systems; it holds while their number stays, as systems are only ever added.
struct FirstSystemMemo {
    // Holds a `T*` stored as `void*`, so a memo must be read with the one type it was filled for.
    // Null is remembered too: a missing system is not searched for again until the count changes.
    const void* system = nullptr;
    std::size_t systems = static_cast<std::size_t>(-1); // not looked up yet
};

// Filled in order: matchable state, cluster cells, then run logic. The runners dereference
// ClusterCoords() unchecked, so IsClusterValid() must hold before an entry reaches them.
class IBoardInputEntry {
public:
    virtual ~IBoardInputEntry() = default;
    virtual const BoardEngine::DetectedInput& DetectedInput() const = 0;
    // Mutable on purpose: the power click runner erases blocked cells from this list, and a combo
    // or clear moves it out.
    virtual std::optional<std::vector<Coord>>& ClusterCoords() = 0;
    virtual Coord TargetCoord() const = 0;
    virtual bool IsClusterValid() const = 0;
    virtual IBoardInputMatchable* MatchableState() const = 0;
    virtual bool HasRewardSpawnInfo() const = 0;
    virtual std::optional<Fibers::Routine>& RunLogic() = 0;
    virtual std::int32_t GetClusterSize() const = 0;
    virtual IBoardInputMatchable* SetMatchableState(const ICell* cell) = 0;
    virtual bool IsClusterBusy(const IGameBoard& gameBoard) const = 0;
    virtual void SetClusterCoords(const std::vector<IBoardInputMatchable*>& cluster) = 0;
    virtual void SetRunLogic(Fibers::Routine runLogic) = 0;
    virtual bool IsRewardedMatch() const = 0;
};

// The working record of one tap.
class BoardInputEntry final : public IBoardInputEntry {
public:
    explicit BoardInputEntry(BoardEngine::DetectedInput info) : detectedInput_(info) {}
    const BoardEngine::DetectedInput& DetectedInput() const override { return detectedInput_; }
    std::optional<std::vector<Coord>>& ClusterCoords() override { return clusterCoords_; }
    Coord TargetCoord() const override { return detectedInput_.at; }
    bool IsClusterValid() const override { return clusterCoords_ && !clusterCoords_->empty(); }
    IBoardInputMatchable* MatchableState() const override { return matchableState_; }
    bool HasRewardSpawnInfo() const override {
        return matchableState_ != nullptr && matchableState_->HasRewardSpawnInfo();
    }
    std::optional<Fibers::Routine>& RunLogic() override { return runLogic_; }
    std::int32_t GetClusterSize() const override {
        return clusterCoords_ ? static_cast<std::int32_t>(clusterCoords_->size()) : 0;
    }
    // Takes the first piece in layer order that has such a state. When there is none it returns
    // null and leaves matchableState_ as it was.
    IBoardInputMatchable* SetMatchableState(const ICell* cell) override;
    // Scans in cluster order and stops at the first busy piece or hole: with cells idle, empty,
    // busy the answer is false.
    bool IsClusterBusy(const IGameBoard& gameBoard) const override;
    // All or nothing: one member without a piece or cell leaves an empty list, not a shorter one,
    // so IsClusterValid() turns false and the tap is dropped.
    void SetClusterCoords(const std::vector<IBoardInputMatchable*>& cluster) override;
    void SetRunLogic(Fibers::Routine runLogic) override { runLogic_ = std::move(runLogic); }
    bool IsRewardedMatch() const override { return HasRewardSpawnInfo(); }

private:
    BoardEngine::DetectedInput detectedInput_;
    std::optional<std::vector<Coord>> clusterCoords_;
    // Not owned; it points at a state held by a piece in the tapped cell.
    IBoardInputMatchable* matchableState_ = nullptr;
    std::optional<Fibers::Routine> runLogic_;
};

class IBoardInputEntryFactory {
public:
    virtual ~IBoardInputEntryFactory() = default;
    virtual std::unique_ptr<IBoardInputEntry> Create(DetectedInput info) = 0;
};

class BoardInputEntryFactory final : public IBoardInputEntryFactory {
public:
    // BoardInput::HandleInput recognises this exact class and builds its entry on the stack, so a
    // change made here does not reach those taps.
    std::unique_ptr<IBoardInputEntry> Create(DetectedInput info) override {
        return std::make_unique<BoardInputEntry>(info);
    }
};

class IBoardInputMovesTrackerGetter {
public:
    virtual ~IBoardInputMovesTrackerGetter() = default;
    virtual IMovesTracker* Get() const = 0;
};

class IBoardInputClusterSystemGetter {
public:
    virtual ~IBoardInputClusterSystemGetter() = default;
    virtual IBoardInputClusterSystem* Get() const = 0;
};

// Asked afresh whenever systems were added since the last read: systems may be registered after
// board input.
class BoardInputMovesTrackerGetter final : public IBoardInputMovesTrackerGetter {
public:
    explicit BoardInputMovesTrackerGetter(const IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    // Searches for the concrete MovesTracker class; a different implementation of IMovesTracker
    // would not be found.
    IMovesTracker* Get() const override;

private:
    const IGameBoard& gameBoard_;
    mutable FirstSystemMemo moves_;
};

class BoardInputClusterSystemGetter final : public IBoardInputClusterSystemGetter {
public:
    explicit BoardInputClusterSystemGetter(const IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    IBoardInputClusterSystem* Get() const override;

private:
    const IGameBoard& gameBoard_;
    mutable FirstSystemMemo clusters_;
};

class BoardInputPowerClickRunner {
public:
    explicit BoardInputPowerClickRunner(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    ICellBlockerSystem* CellBlockerSystem() const { return cellBlockerSystem_; }
    void SetCellBlockerSystem(ICellBlockerSystem* system) { cellBlockerSystem_ = system; }
    // Drops blocked cells first, from the back so that erasing shifts no index still to be
    // visited. If the tapped cell is gone, nothing is set. Of three cells with two blocked, a
    // surviving target gets a single click; two or more survivors get a combo, unless
    // BlocksInput() holds for one of them.
    void SetRunLogic(IBoardInputEntry& entry);

private:
    bool BlocksInput(Coord coord) const;
    // Checked only for a single click; a combo does not ask it.
    bool ClickWouldBeLost(Coord coord) const;
    // Static, with its arguments passed by pointer and value: the coroutine frame keeps its own
    // copies and needs nothing from this runner.
    static Fibers::Routine SingleClick(IGameBoard* gameBoard, Coord at);

    IGameBoard& gameBoard_;
    ICellBlockerSystem* cellBlockerSystem_ = nullptr;
    mutable FirstSystemMemo stability_;
    FirstSystemMemo routines_;
};

class BoardInputMergingRunner {
public:
    explicit BoardInputMergingRunner(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    // A rewarded match hands over the entry itself; otherwise the cell list is moved out. Without
    // move routines on the board the entry stays without logic and no move is made.
    void SetRunLogic(IBoardInputEntry& entry);

private:
    IGameBoard& gameBoard_;
    FirstSystemMemo routines_;
};

class IBoardInputRunner {
public:
    virtual ~IBoardInputRunner() = default;
    virtual void Run(IBoardInputEntry& entry) = 0;
    virtual void RegisterCellBlockerSystem(ICellBlockerSystem* cellBlockerSystem) = 0;
};

class BoardInputRunner final : public IBoardInputRunner {
public:
    BoardInputRunner(IGameBoard& gameBoard, IBoardInputEventsTrigger& boardInputEventsTrigger)
        : gameBoard_(gameBoard), boardInputPowerClickRunner_(gameBoard), boardInputMergingRunner_(gameBoard),
          boardInputEventsTrigger_(boardInputEventsTrigger) {}
    // Chooses the logic before announcing anything, so a refused tap raises neither WillMakeMove
    // nor MadeMove. MadeMove follows only after the board has been given the routine.
    void Run(IBoardInputEntry& entry) override;
    // Holds one blocker: a later call replaces the earlier one, and null turns the filtering off.
    void RegisterCellBlockerSystem(ICellBlockerSystem* cellBlockerSystem) override {
        boardInputPowerClickRunner_.SetCellBlockerSystem(cellBlockerSystem);
    }

private:
    // Power pieces branch off before WillClearCluster is raised. A lone ordinary piece raises
    // WillClearCluster, then CannotMatch, and gets no logic.
    void SetRunLogic(IBoardInputEntry& entry);

    IGameBoard& gameBoard_;
    BoardInputPowerClickRunner boardInputPowerClickRunner_;
    BoardInputMergingRunner boardInputMergingRunner_;
    IBoardInputEventsTrigger& boardInputEventsTrigger_;
};

class IBoardInput {
public:
    virtual ~IBoardInput() = default;
    virtual IBoardInputEvents& Events() = 0;
    virtual IBoardInputRunner& Runner() = 0;
    virtual bool IsBoardInteractable() const = 0;
    virtual void DisableInput() = 0;
    virtual void EnableInput() = 0;
    virtual void RegisterInputBlockingSystem(IInputBlockingSystem* system) = 0;
    virtual void SetInputWhiteList(std::shared_ptr<const std::vector<Coord>> inputWhiteList) = 0;
    virtual bool IsWhiteListed(Coord coord) const = 0;
};

// Defined with the dynamic tutorials, which read it.
using KorvaneModules::DynamicLevelTutorials::IDynamicTutorialBoardInput;

// Turns one tap into a move.
class BoardInput final : public SystemNoStart, public IBoardInput, public IDynamicTutorialBoardInput {
public:
    BoardInput(IGameBoard& gameBoard, std::unique_ptr<BoardInputEvents> events,
               std::unique_ptr<IBoardInputRunner> runner,
               std::unique_ptr<IBoardInputEntryFactory> entryFactory,
               std::unique_ptr<IBoardInputMovesTrackerGetter> movesTrackerGetter,
               std::unique_ptr<IBoardInputClusterSystemGetter> clusterSystemGetter);

    IBoardInputEvents& Events() override { return *boardInputEvents_; }
    IBoardInputRunner& Runner() override { return *boardInputRunner_; }
    // Needs input enabled, a moves tracker with at least one move left, and no blocking system
    // objecting. A board without a tracker is not interactable.
    bool IsBoardInteractable() const override;
    // A flag, not a counter: one EnableInput() undoes any number of DisableInput() calls.
    void DisableInput() override { disabledInput_ = true; }
    void EnableInput() override { disabledInput_ = false; }
    // The pointer is not owned and is called on later interactability checks, so it must be
    // non-null and outlive its use here.
    void RegisterInputBlockingSystem(IInputBlockingSystem* system) override {
        inputBlockingSystems_.push_back(system);
    }
    // Keeps the caller's list itself, not a copy.
    void SetInputWhiteList(std::shared_ptr<const std::vector<Coord>> inputWhiteList) override;
    bool IsWhiteListed(Coord coord) const override;
    // Counts from the last completed move, not the last tap: a tap that makes no move leaves the
    // time alone. Before the first move it is the clock's full reading.
    float TimeSinceLastInputInSeconds() const override;
    // Empty means no restriction: a null or empty list lets every cell through IsWhiteListed().
    bool IsWhiteListEmpty() const { return !inputWhiteList_ || inputWhiteList_->empty(); }
    IMovesTracker* MovesTracker() const { return boardInputMovesTrackerGetter_->Get(); }

    bool IsInputAllowed(const DetectedInput& info) const {
        return IsBoardInteractable() && IsWhiteListed(info.at);
    }
    // `forceInput` skips only the interactability check; tap blockers and busy clusters still stop
    // the tap. The white list is not consulted here, only in IsInputAllowed().
    void HandleInput(const DetectedInput& info, bool forceInput);

private:
    bool AreAnySystemsBlockingInput() const;
    // A disabled cell, a tap blocker, or an invalid or busy cluster ends the tap silently. A
    // missing matchable state or unknown cluster raises CannotMatch instead.
    void Click(IBoardInputEntry& entry);

    IGameBoard& gameBoard_;
    bool disabledInput_ = false;
    std::shared_ptr<const std::vector<Coord>> inputWhiteList_;
    std::vector<IInputBlockingSystem*> inputBlockingSystems_;
    float lastInputTime_ = 0.0f;
    // Declared before the runner and the subscription: members are destroyed in reverse order, so
    // both go before the events they depend on.
    std::unique_ptr<BoardInputEvents> boardInputEvents_;
    std::unique_ptr<IBoardInputRunner> boardInputRunner_;
    std::unique_ptr<IBoardInputMovesTrackerGetter> boardInputMovesTrackerGetter_;
    std::unique_ptr<IBoardInputClusterSystemGetter> boardInputClusterSystemGetter_;
    std::unique_ptr<IBoardInputEntryFactory> boardInputEntryFactory_;
    // The tapped cluster's members, read only while a tap is checked: its room serves every tap.
    std::vector<IBoardInputMatchable*> clusterMembers_;
    Engine::Subscription lastInputTimeSubscription_;
};

struct BoardInputFactory {
    // The runner is built while the events are still at hand and keeps a reference to them; moving
    // the unique_ptr afterwards leaves the object at its address.
    static std::shared_ptr<BoardInput> Create(IGameBoard& gameBoard);
};

class IBoardInputUtility {
public:
    virtual ~IBoardInputUtility() = default;
    virtual Engine::Signal<IPiece*>& MergeCompleted() = 0;
};

// For callers that want only the merged piece.
class BoardInputUtility final : public IBoardInputUtility {
public:
    // The handler captures `this`, so the object must stay at its address while subscribed. It
    // passes on the piece and drops the coordinate.
    explicit BoardInputUtility(IBoardInput& boardInput);
    Engine::Signal<IPiece*>& MergeCompleted() override { return mergeCompleted_; }

private:
    Engine::Signal<IPiece*> mergeCompleted_;
    Engine::Subscription subscription_;
};

} // namespace BoardEngine
