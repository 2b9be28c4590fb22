/*
 * Models one attempt at a level, from running to won, out of moves or failed. An attempt runs as a
 * fiber routine that reports through a BoardStateResult shared with its caller, and keeps its own
 * outcome in State. The normal attempt is built on won and failed checkers, which in turn read the
 * goals and moves trackers, while the bonus and timed attempts take the trackers directly. Extras
 * such as a timer or the skip request are reached through Has and Get. Attempts hold trackers,
 * checkers and the stability monitor by reference, so these must outlive them.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <typeindex>

namespace BoardEngine {

class IBoardClock;
class GameBoardBase;
class IBoardInput;
class IBoardStability;
class IGoalsTracker;
class IMovesTracker;
class IMovesModifier;
class LevelData;

// Running is the one undecided value: BaseLevelAttempt::IsRunning compares with it, so storing any
// of the other three ends the attempt.
enum class BoardState : std::int32_t { Running = 0, CompletedGoals = 1, OutOfMoves = 2, Failed = 3 };

class ILevelAttemptData {
public:
    virtual ~ILevelAttemptData() = default;
};

class LevelAttemptTimer final : public ILevelAttemptData {
public:
    explicit LevelAttemptTimer(float timeLeft) : timeLeft_(timeLeft) {}
    float TimeLeft() const { return timeLeft_; }
    // The time is not clamped at zero: 0.5 left minus a step of 0.75 gives -0.25, and adding 5
    // then gives 4.75. A test for the end must therefore be "zero or less", not "equal to zero".
    void SubtractTime(float subtractTime) { timeLeft_ -= subtractTime; }
    void AddTime(float addTime) { timeLeft_ += addTime; }

private:
    float timeLeft_;
};

class IAttemptCompletedSkipping {
public:
    virtual ~IAttemptCompletedSkipping() = default;
    virtual bool CanSkip() const = 0;
    virtual void SkipIfPossible() = 0;
};

// Latches a request to skip: once shouldSkip_ is set nothing here clears it, so asking twice has
// the same effect as asking once. ShouldSkip is on this class only, so code that holds the
// interface can ask for a skip but cannot see whether one was asked for.
class AttemptCompletedSkipping final : public IAttemptCompletedSkipping {
public:
    bool CanSkip() const override { return canSkip_; }
    bool ShouldSkip() const { return shouldSkip_; }
    void SkipIfPossible() override {
        if (canSkip_) shouldSkip_ = true;
    }

private:
    bool canSkip_ = true;
    bool shouldSkip_ = false;
};

using BoardStateResult = Fibers::EnumeratorResult<BoardState>;

// Has<T>/Get<T> reach an optional part of an attempt by its exact type.
class ILevelAttempt {
public:
    virtual ~ILevelAttempt() = default;
    virtual void EndAttempt(BoardState endState) = 0;
    virtual bool IsRunning() const = 0;
    virtual Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult> result) = 0;
    // The key is the exact type: asking for a base interface of a part and asking for its concrete
    // class are two different lookups.
    template <class T> bool Has() const { return GetPart(typeid(T)) != nullptr; }
    // The void pointer is cast straight back without any adjustment. GetPart must therefore
    // convert to T* before it returns, or a T that is a base at a non-zero offset would be read at
    // the wrong address. The result is null when the attempt has no such part.
    template <class T> T* Get() const { return static_cast<T*>(GetPart(typeid(T))); }

protected:
    // A pointer to the part held as exactly `type` (already of that type), else none.
    virtual void* GetPart(std::type_index type) const = 0;
};

// Every attempt blocks taps while a decided attempt waits for the board to settle.
class BaseLevelAttempt : public ILevelAttempt, public IInputBlockingSystem {
public:
    BoardState State = BoardState::Running;
    // Only stores the outcome: it raises nothing and leaves isBlockingInput_ as it is. A later
    // call replaces an earlier one.
    void EndAttempt(BoardState endState) override { State = endState; }
    bool IsRunning() const override { return State == BoardState::Running; }
    bool IsBlockingInput() const override { return isBlockingInput_; }

protected:
    // By default an attempt has no parts, so Has is false for each type until a subclass overrides
    // this.
    void* GetPart(std::type_index) const override { return nullptr; }
    // Kept apart from State, because deciding the attempt and blocking taps are separate steps;
    // IsBlockingInput looks at this flag alone.
    bool isBlockingInput_ = false;
};

// ISystem is a virtual base here, so a class that reaches it through several virtual paths holds
// one ISystem, not one for each path.
class ILevelWonChecker : public virtual ISystem {
public:
    virtual bool IsLevelWon() const = 0;
};
class ILevelFailedChecker : public virtual ISystem {
public:
    virtual bool IsLevelFailed() const = 0;
};

class ICheatToggle {
public:
    virtual ~ICheatToggle() = default;
    virtual void Enable() = 0;
};

class GoalsCompleteWonChecker final : public SystemNoStart, public ILevelWonChecker {
public:
    explicit GoalsCompleteWonChecker(IGoalsTracker& goalsTracker) : goalsTracker_(goalsTracker) {}
    bool IsLevelWon() const override;

private:
    IGoalsTracker& goalsTracker_;
};

class OutOfMovesFailedChecker final : public SystemNoStart, public ILevelFailedChecker {
public:
    explicit OutOfMovesFailedChecker(IMovesTracker& movesTracker) : movesTracker_(movesTracker) {}
    bool IsLevelFailed() const override;

private:
    IMovesTracker& movesTracker_;
};

// Decorates another won checker with a forced win. The switch goes one way, since ICheatToggle has
// Enable but no counterpart to turn it off.
class CheatLevelWonChecker final : public SystemNoStart, public ILevelWonChecker, public ICheatToggle {
public:
    explicit CheatLevelWonChecker(std::shared_ptr<ILevelWonChecker> decoratee)
        : decoratee_(std::move(decoratee)) {}
    void Enable() override { forceWon_ = true; }
    // The forced win is tested first, so after Enable the wrapped checker is no longer asked.
    // Before that it is dereferenced on each call and must not be null.
    bool IsLevelWon() const override { return forceWon_ || decoratee_->IsLevelWon(); }

private:
    std::shared_ptr<ILevelWonChecker> decoratee_;
    bool forceWon_ = false;
};

// The pointers are const, so a pair can be copied but not assigned over: to change a checker,
// build a new pair.
class LevelCompletionCheckers {
public:
    LevelCompletionCheckers(std::shared_ptr<ILevelWonChecker> wonChecker,
                            std::shared_ptr<ILevelFailedChecker> failedChecker)
        : WonChecker(std::move(wonChecker)), FailedChecker(std::move(failedChecker)) {}
    const std::shared_ptr<ILevelWonChecker> WonChecker;
    const std::shared_ptr<ILevelFailedChecker> FailedChecker;
};

class ILevelCompletionCheckerFactory {
public:
    virtual ~ILevelCompletionCheckerFactory() = default;
    virtual LevelCompletionCheckers Create(IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) = 0;
};

class LevelCompletionCheckerFactory final : public ILevelCompletionCheckerFactory {
public:
    // Each call makes fresh checkers that refer to the given trackers without owning them, so both
    // trackers must outlive the returned pair and its copies.
    LevelCompletionCheckers Create(IGoalsTracker& goalsTracker, IMovesTracker& movesTracker) override {
        return {std::make_shared<GoalsCompleteWonChecker>(goalsTracker),
                std::make_shared<OutOfMovesFailedChecker>(movesTracker)};
    }
};

// On a bonus level the goals count as complete once no moves are left.
class BonusLevelGoalCompletedChecker final : public IGoalCompletedChecker {
public:
    BonusLevelGoalCompletedChecker(IMovesTracker& movesTracker, IGoalsTracker& goalsTracker);
    bool AreGoalsComplete() const override;

private:
    // The constructor also takes the goals tracker, but only the moves tracker is kept for
    // AreGoalsComplete to read.
    IMovesTracker& movesTracker_;
};

class NormalLevelAttempt final : public BaseLevelAttempt {
public:
    NormalLevelAttempt(ILevelWonChecker& wonChecker, ILevelFailedChecker& failedChecker,
                       IBoardStability& boardStability)
        : wonChecker_(wonChecker), failedChecker_(failedChecker), boardStability_(boardStability) {}
    Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult> result) override;

protected:
    void* GetPart(std::type_index type) const override;

private:
    // Static, so the attempt comes in as a plain pointer that does not keep it alive: the attempt
    // must last as long as the routine uses it. The result is passed as a shared pointer by value,
    // so it can outlast the caller's own copy.
    static Fibers::Routine Run(NormalLevelAttempt* self, std::shared_ptr<BoardStateResult> result);
    ILevelWonChecker& wonChecker_;
    ILevelFailedChecker& failedChecker_;
    IBoardStability& boardStability_;
    // Mutable because GetPart is const yet hands out a pointer through which callers change the
    // part. The part lives inside the attempt, so a pointer to it is valid only as long as the
    // attempt.
    mutable AttemptCompletedSkipping attemptCompletedSkipping_;
};

// Does not override GetPart, so Has is false for each type on this attempt.
class BonusLevelAttempt final : public BaseLevelAttempt {
public:
    BonusLevelAttempt(IMovesTracker& movesTracker, IGoalsTracker& goalsTracker,
                      IBoardStability& boardStability);
    Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult> result) override;

private:
    static Fibers::Routine Run(BonusLevelAttempt* self, std::shared_ptr<BoardStateResult> result);
    IMovesTracker& movesTracker_;
    IBoardStability& boardStability_;
    // Owned by the attempt and destroyed with it, so nothing may go on using this checker once the
    // attempt is gone.
    std::unique_ptr<BonusLevelGoalCompletedChecker> goalCompletedChecker_;
};

class TimedBonusLevelAttempt final : public BaseLevelAttempt {
public:
    // The timer counts the frame steps of the board's clock.
    TimedBonusLevelAttempt(const LevelData& levelData, IMovesTracker& movesTracker,
                           IBoardStability& boardStability, std::shared_ptr<const IBoardClock> clock);
    Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult> result) override;

protected:
    void* GetPart(std::type_index type) const override;

private:
    static Fibers::Routine Run(TimedBonusLevelAttempt* self, std::shared_ptr<BoardStateResult> result);
    IMovesTracker& movesTracker_;
    IBoardStability& boardStability_;
    // Shared ownership, unlike the references above: the clock stays alive as long as the attempt
    // does.
    std::shared_ptr<const IBoardClock> clock_;
    mutable LevelAttemptTimer timer_;
};

class TimedGoalsLevelAttempt final : public BaseLevelAttempt {
public:
    TimedGoalsLevelAttempt(const LevelData& levelData, IGoalsTracker& goalsTracker,
                           IMovesTracker& movesTracker, IBoardStability& boardStability,
                           std::shared_ptr<const IBoardClock> clock);
    Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult> result) override;

protected:
    void* GetPart(std::type_index type) const override;

private:
    static Fibers::Routine Run(TimedGoalsLevelAttempt* self, std::shared_ptr<BoardStateResult> result);
    IGoalsTracker& goalsTracker_;
    IMovesTracker& movesTracker_;
    IBoardStability& boardStability_;
    std::shared_ptr<const IBoardClock> clock_;
    // Mutable for the same reason as in the other attempts: time can be added or taken through the
    // pointer from Get, although GetPart is const.
    mutable LevelAttemptTimer timer_;
};

class ILevelAttemptFactory {
public:
    virtual ~ILevelAttemptFactory() = default;
    virtual std::shared_ptr<ILevelAttempt> Create(const LevelData& levelData) = 0;
};

// Takes the board's systems once, at construction.
class LevelAttemptFactory final : public ILevelAttemptFactory {
public:
    explicit LevelAttemptFactory(const GameBoardBase& gameBoard);
    std::shared_ptr<ILevelAttempt> Create(const LevelData& levelData) override;

private:
    // These pointers own nothing, so the factory must not be used once the board's systems are
    // gone. The attempt constructors take references, so a pointer has to be non-null before it is
    // dereferenced for one.
    IGoalsTracker* goalsTracker_;
    IMovesTracker* movesTracker_;
    ILevelWonChecker* wonChecker_;
    ILevelFailedChecker* failedChecker_;
    IBoardStability* stability_;
    IBoardInput* input_;
    std::shared_ptr<const IBoardClock> clock_;
};

} // namespace BoardEngine
