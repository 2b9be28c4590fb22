/*
 * Runs one play of a level as a coroutine that decides when and how it ends. LevelAttemptFactory
 * chooses the attempt by level type and registers it with the input system. Each Run sets State to
 * Running, tests its end conditions, yields and tests again, then leaves the outcome in the shared
 * result. The kinds differ in what they wait for: goals, moves, time and a stable board carry
 * different weight in each. For several of them State is also a way in, as a value set from
 * outside during a yield ends the run.
 */
#include "board/engine/play/LevelAttempts.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"

namespace BoardEngine {

namespace {
// A level without timed data gets a limit of 99, so a timed attempt has a running clock either
// way.
float TimeLimitOf(const LevelData& levelData) {
    const auto* timed = levelData.GetData<TimedLevelFeatureData>();
    return timed != nullptr ? static_cast<float>(timed->TimeLimit) : 99.0f;
}
} // namespace

// Goes through the tracker, so checkers registered there have a say as well as the goals
// themselves.
bool GoalsCompleteWonChecker::IsLevelWon() const {
    return goalsTracker_.AreAllGoalsComplete();
}

bool OutOfMovesFailedChecker::IsLevelFailed() const {
    return movesTracker_.CurrentMoves() < 1;
}

BonusLevelGoalCompletedChecker::BonusLevelGoalCompletedChecker(IMovesTracker& movesTracker,
                                                               IGoalsTracker& goalsTracker)
    : movesTracker_(movesTracker) {
    // The tracker stores this bare pointer and offers no way to take it back, so the checker must
    // stay alive and in place for as long as the tracker is asked about completion.
    goalsTracker.RegisterGoalCompletedChecker(this);
}

// On a bonus level the goals stay open while moves remain: at 3 moves left this vetoes
// AreAllGoalsComplete, at 0 it leaves the answer to the others.
bool BonusLevelGoalCompletedChecker::AreGoalsComplete() const {
    return movesTracker_.CurrentMoves() < 1;
}

Fibers::Routine NormalLevelAttempt::RunAttempt(std::shared_ptr<BoardStateResult> result) {
    // The routine shares ownership of the result but holds the attempt only by pointer, so the
    // attempt must outlive the routine.
    return Run(this, std::move(result));
}

void* NormalLevelAttempt::GetPart(std::type_index type) const {
    // The cast comes before the conversion to void* because the interface may sit at another
    // address than the whole object. A caller must cast back to exactly the type it asked for.
    if (type == typeid(IAttemptCompletedSkipping))
        return static_cast<IAttemptCompletedSkipping*>(&attemptCompletedSkipping_);
    return nullptr;
}

Fibers::Routine NormalLevelAttempt::Run(NormalLevelAttempt* self, std::shared_ptr<BoardStateResult> result) {
    self->State = BoardState::Running;
    while (true) {
        const bool won = self->wonChecker_.IsLevelWon();
        const bool failed = self->failedChecker_.IsLevelFailed();
        // Input closes as soon as the level is decided, even while the board still moves. It is
        // worked out afresh on each pass, so it opens again if, say, moves are added before the
        // end.
        self->isBlockingInput_ = won || failed;
        // Both answers are asked again while the board settles. With 0 moves left and goals open,
        // falling pieces can still complete the goals, and the run then ends as won.
        if ((won || failed) &&
            (self->boardStability_.IsBoardStable() || self->attemptCompletedSkipping_.ShouldSkip())) {
            // Won wins over failed: the last move may complete the goals at 0 moves left.
            self->State = won ? BoardState::CompletedGoals : BoardState::OutOfMoves;
            result->value = self->State;
            co_return;
        }
        co_yield nullptr;
        // Someone else ended the attempt during the yield. This is tested before the checkers are
        // asked again, so that outcome stands even if the goals were completed meanwhile.
        if (self->State != BoardState::Running) {
            result->value = self->State;
            co_return;
        }
    }
}

BonusLevelAttempt::BonusLevelAttempt(IMovesTracker& movesTracker, IGoalsTracker& goalsTracker,
                                     IBoardStability& boardStability)
    : movesTracker_(movesTracker), boardStability_(boardStability),
      goalCompletedChecker_(std::make_unique<BonusLevelGoalCompletedChecker>(movesTracker, goalsTracker)) {}

Fibers::Routine BonusLevelAttempt::RunAttempt(std::shared_ptr<BoardStateResult> result) {
    return Run(this, std::move(result));
}

Fibers::Routine BonusLevelAttempt::Run(BonusLevelAttempt* self, std::shared_ptr<BoardStateResult> result) {
    self->State = BoardState::Running;
    // Both conditions must be met to finish: 0 moves on a moving board goes on, and so does a
    // stable board with 2 moves left. Goals are not asked, and using up the moves is the way to
    // finish, not a loss.
    while (!self->boardStability_.IsBoardStable() || self->movesTracker_.CurrentMoves() >= 1) {
        co_yield nullptr;
        if (self->State != BoardState::Running) {
            result->value = self->State;
            co_return;
        }
    }
    result->value = BoardState::CompletedGoals;
}

TimedBonusLevelAttempt::TimedBonusLevelAttempt(const LevelData& levelData, IMovesTracker& movesTracker,
                                               IBoardStability& boardStability,
                                               std::shared_ptr<const IBoardClock> clock)
    : movesTracker_(movesTracker), boardStability_(boardStability), clock_(std::move(clock)),
      timer_(TimeLimitOf(levelData)) {}

Fibers::Routine TimedBonusLevelAttempt::RunAttempt(std::shared_ptr<BoardStateResult> result) {
    return Run(this, std::move(result));
}

void* TimedBonusLevelAttempt::GetPart(std::type_index type) const {
    // Hands out the attempt's own timer, so changes made through the pointer affect the running
    // attempt. Other types give null.
    return type == typeid(LevelAttemptTimer) ? &timer_ : nullptr;
}

Fibers::Routine TimedBonusLevelAttempt::Run(TimedBonusLevelAttempt* self,
                                            std::shared_ptr<BoardStateResult> result) {
    self->State = BoardState::Running;
    // Time running out ends the attempt at once, even with pieces still falling. Otherwise it ends
    // as a bonus level does, early if the moves are used up and the board is stable. Either way
    // counts as completed.
    while (self->timer_.TimeLeft() > 0.0f &&
           (!self->boardStability_.IsBoardStable() || self->movesTracker_.CurrentMoves() >= 1)) {
        co_yield nullptr;
        // Subtracted after the yield, so the first test sees the full limit and each pass pays for
        // the frame it resumed in.
        self->timer_.SubtractTime(self->clock_->FrameDeltaTime());
    }
    self->State = BoardState::CompletedGoals;
    result->value = self->State;
}

TimedGoalsLevelAttempt::TimedGoalsLevelAttempt(const LevelData& levelData, IGoalsTracker& goalsTracker,
                                               IMovesTracker& movesTracker, IBoardStability& boardStability,
                                               std::shared_ptr<const IBoardClock> clock)
    : goalsTracker_(goalsTracker), movesTracker_(movesTracker), boardStability_(boardStability),
      clock_(std::move(clock)), timer_(TimeLimitOf(levelData)) {}

Fibers::Routine TimedGoalsLevelAttempt::RunAttempt(std::shared_ptr<BoardStateResult> result) {
    return Run(this, std::move(result));
}

void* TimedGoalsLevelAttempt::GetPart(std::type_index type) const {
    return type == typeid(LevelAttemptTimer) ? &timer_ : nullptr;
}

Fibers::Routine TimedGoalsLevelAttempt::Run(TimedGoalsLevelAttempt* self,
                                            std::shared_ptr<BoardStateResult> result) {
    self->State = BoardState::Running;
    while (true) {
        // Nothing is decided on a moving board, though the clock keeps running. If time reaches 0
        // during a cascade, the attempt fails only once the board settles. Moves come before
        // goals, unlike in NormalLevelAttempt: goals completed by the last move still end as
        // OutOfMoves.
        if (self->boardStability_.IsBoardStable()) {
            // Time, then moves, then goals: a stable board out of time fails even with goals complete.
            BoardState end = BoardState::Running;
            if (self->timer_.TimeLeft() <= 0.0f)
                end = BoardState::Failed;
            else if (self->movesTracker_.CurrentMoves() < 1)
                end = BoardState::OutOfMoves;
            else if (self->goalsTracker_.AreAllGoalsComplete())
                end = BoardState::CompletedGoals;
            if (end != BoardState::Running) {
                self->State = end;
                result->value = end;
                co_return;
            }
        }
        co_yield nullptr;
        self->timer_.SubtractTime(self->clock_->FrameDeltaTime());
        // An outcome set from outside ends the run without waiting for a stable board.
        if (self->State != BoardState::Running) {
            result->value = self->State;
            co_return;
        }
    }
}

LevelAttemptFactory::LevelAttemptFactory(const GameBoardBase& gameBoard)
    : goalsTracker_(gameBoard.GetSystem<IGoalsTracker>()), movesTracker_(gameBoard.GetSystem<MovesTracker>()),
      wonChecker_(gameBoard.GetSystem<ILevelWonChecker>()),
      failedChecker_(gameBoard.GetSystem<ILevelFailedChecker>()),
      stability_(gameBoard.GetSystem<StabilityMonitoringSystem>()),
      input_(gameBoard.GetSystem<IBoardInput>()), clock_(gameBoard.Clock()) {
    // The won and failed checkers may be missing here, since only a normal attempt uses them;
    // Create tests them when it needs them.
    if (goalsTracker_ == nullptr || movesTracker_ == nullptr || stability_ == nullptr || input_ == nullptr)
        throw System::InvalidOperationException(
            "A level attempt needs the board's goals, moves, stability and input systems");
}

std::shared_ptr<ILevelAttempt> LevelAttemptFactory::Create(const LevelData& levelData) {
    const auto* basic = levelData.FindBasicData();
    // A level without basic data is played as a normal one.
    const LevelType type = basic != nullptr ? basic->Type : LevelType::Normal;
    std::shared_ptr<BaseLevelAttempt> attempt;
    switch (type) {
    case LevelType::TimedGoals:
        attempt = std::make_shared<TimedGoalsLevelAttempt>(levelData, *goalsTracker_, *movesTracker_,
                                                           *stability_, clock_);
        break;
    case LevelType::TimedBonus:
        attempt = std::make_shared<TimedBonusLevelAttempt>(levelData, *movesTracker_, *stability_, clock_);
        break;
    case LevelType::Bonus:
        attempt = std::make_shared<BonusLevelAttempt>(*movesTracker_, *goalsTracker_, *stability_);
        break;
    // Takes normal levels and every type without a case of its own.
    default:
        if (wonChecker_ == nullptr || failedChecker_ == nullptr)
            throw System::InvalidOperationException(
                "A normal level attempt needs the board's won and failed checkers");
        attempt = std::make_shared<NormalLevelAttempt>(*wonChecker_, *failedChecker_, *stability_);
        break;
    }
    // The input system gets a bare pointer and no share in ownership, so the caller must hold on
    // to the returned attempt while input can still ask it about blocking.
    input_->RegisterInputBlockingSystem(attempt.get());
    return attempt;
}

} // namespace BoardEngine
