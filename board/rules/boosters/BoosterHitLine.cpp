/*
 * Sweeps a row or a column with power hits, cell by cell, at the speed given in the board's
 * settings. `Setup` builds the line state, computes the lead-in and moves the origin to the first
 * enabled cell; `RunAt` relies on what it left behind. The run turns falling off and blocks
 * spawning, then drives the sweep in parallel with a timer that restores both. The hits themselves
 * go through one attack scope, and the line state is shared by pointer so that its progress can be
 * watched from outside.
 */
#include "board/rules/boosters/BoosterHitLine.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/LogCategory.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Each swept cell keeps what falls into it away at least this long after its hit.
constexpr float kSweptCellGravityHold = 0.3f;

// Walks the full width or height of the board from index 0, so the hold covers the whole line and
// not just the part from the sweep's origin on. Without a gravity system there is nothing to hold.
void HoldGravityOnLine(IGameBoard& board, Coord at, bool alongRow, float seconds) {
    auto* gravity = board.GetSystem<IGravitySystem>();
    if (gravity == nullptr) return;
    const ICells& cells = board.Cells();
    const std::int32_t count = alongRow ? cells.Columns() : cells.Rows();
    for (std::int32_t i = 0; i < count; ++i)
        gravity->BlockCellForSeconds(alongRow ? Coord(i, at.y) : Coord(at.x, i), seconds);
}

} // namespace

// ---- the sweep --------------------------------------------------------------------------------

void BoosterHitLineUtility::ProcessBoosterHitLineState(Coord at, const ICells& cells,
                                                       BoosterHitLineState& state) {
    const auto enabled = [&](std::int32_t x, std::int32_t y) {
        return cells.HasCell(Coord(x, y), CellsFilter::OnlyEnabledCells);
    };
    // The scan starts at the edge opposite to the step, so the first enabled cell it meets is
    // where the sweep enters. With dir (1, 0) and columns 0 and 1 disabled, origin.x becomes 2. A
    // zero component leaves that coordinate of the origin alone.
    if (state.dir.x < 0) {
        for (std::int32_t x = cells.Columns() - 1; x >= 0; --x)
            if (enabled(x, at.y)) {
                state.origin.x = x;
                break;
            }
    } else if (state.dir.x > 0) {
        for (std::int32_t x = 0; x < cells.Columns(); ++x)
            if (enabled(x, at.y)) {
                state.origin.x = x;
                break;
            }
    }
    // Y grows upwards, so a downward step of (0, -1) scans from the highest row: on a board of 9
    // rows it tries y = 8 first.
    if (state.dir.y < 0) {
        for (std::int32_t y = cells.Rows() - 1; y >= 0; --y)
            if (enabled(at.x, y)) {
                state.origin.y = y;
                break;
            }
    } else if (state.dir.y > 0) {
        for (std::int32_t y = 0; y < cells.Rows(); ++y)
            if (enabled(at.x, y)) {
                state.origin.y = y;
                break;
            }
    }
}

// Ends by distance, not by the board's edge: it keeps running over positions without an enabled
// cell until more than `DEFAULT_STEPS` have been travelled. At 10 cells per second that takes a
// little over 2 seconds after the waits, whatever the board's size.
Fibers::Routine BoosterHitLineUtility::ClearLine(IGameBoard* gameBoard,
                                                 std::shared_ptr<BoosterHitLineState> state,
                                                 bool waitForInitialDelays, PieceHit pieceHit) {
    const auto clock = gameBoard->Clock();
    if (waitForInitialDelays) {
        co_yield BoardTime::Wait(clock, state->moveToStartTime);
        co_yield BoardTime::Wait(clock, state->warmUpTime);
    }
    auto* attacks = gameBoard->GetSystem<AttackSystem>();
    if (attacks == nullptr) {
        // Set on this early exit too, because whoever follows the line state stops on this flag.
        state->complete = true;
        co_return;
    }
    AttackScope& scope = attacks->CreateAttackScope(static_cast<std::int32_t>(MatchColors::None));
    auto* gravity = gameBoard->GetSystem<IGravitySystem>();
    const ICells& cells = gameBoard->Cells();
    Coord pos = state->origin;
    float traveled = 0.0f;
    std::int32_t cellsHit = 0;
    for (;;) {
        if (traveled > static_cast<float>(DEFAULT_STEPS)) {
            state->complete = true;
            co_return;
        }
        // Catches up when one frame covers several cells. At 10 cells per second and a frame of
        // 0.25 s, `traveled` goes from 0 to 2.5 and three cells are hit at once. On the first pass
        // `traveled` is 0, so the first hit comes one frame after the waits.
        while (traveled > static_cast<float>(cellsHit)) {
            ++cellsHit;
            if (ICell* cell = cells.Get(pos, CellsFilter::OnlyEnabledCells)) {
                if (gravity != nullptr) gravity->BlockCellForSeconds(pos, kSweptCellGravityHold);
                if (IPiece* top = cell->GetTopPiece(); top != nullptr && pieceHit) {
                    // Told before the attack is queued, while the piece still has its last hit
                    // point.
                    const auto* health = top->States().GetState<HealthState>();
                    if (health != nullptr && health->HitPoints() == 1) pieceHit(top);
                }
                scope.QueueCellAttack(pos, HitType::Power);
            }
            // Advances even when the position had no enabled cell, so a gap in the line costs the
            // same travel time as a cell.
            pos = pos + state->dir;
        }
        traveled += state->speed * clock->DeltaTime();
        co_yield nullptr;
    }
}

// ---- the two boosters -------------------------------------------------------------------------

bool BoosterHitLine::CanRunAt(IGameBoard& board, Coord target) const {
    if (!HasEnabledCell(board, target)) return false;
    const auto* settings = board.Setup().Get<BoosterSettings>();
    if (settings == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
            return Id() + ": the board has no BoosterSettings; the booster is refused";
        });
        return false;
    }
    // `ClearLine` ends only once its distance passes 20, so the speed has to be positive.
    if (SpeedOf(*settings) < 1) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
            return Id() + ": a hit speed of " + std::to_string(SpeedOf(*settings)) +
                   " would never end the sweep; the booster is refused";
        });
        return false;
    }
    return true;
}

// Resets the delay first so that one computed for an earlier target cannot carry over. Without
// settings it still makes a new state, and `RunAt` then finds the settings missing and sweeps
// nothing.
void BoosterHitLine::Setup(IGameBoard& board, Coord target) {
    initialDelay_ = 0.0f;
    const auto* settings = board.Setup().Get<BoosterSettings>();
    if (settings == nullptr) {
        NewState();
        return;
    }
    Prepare(board, target, *settings);
    // `Prepare` leaves the origin on the tapped cell; only this step moves it to the end where the
    // sweep enters.
    if (BoosterState* state = State())
        if (auto line = LineOf(*state))
            BoosterHitLineUtility::ProcessBoosterHitLineState(target, board.Cells(), *line);
}

// The target is ignored: the line and the delay come from the last `Setup`, which must have run
// for this target. Settings and speed are checked again because the run reads them anew.
Fibers::Routine BoosterHitLine::RunAt(IGameBoard* board, Coord) {
    const auto* settings = board->Setup().Get<BoosterSettings>();
    BoosterState* state = State();
    std::shared_ptr<BoosterHitLineState> line = state != nullptr ? LineOf(*state) : nullptr;
    if (settings == nullptr || line == nullptr || SpeedOf(*settings) < 1) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
            return Id() + ": run without usable BoosterSettings; nothing is swept";
        });
        co_return;
    }
    co_yield Sweep(board, this, std::move(line), settings->rakeBlockGravityTime, initialDelay_);
}

// Static and given everything by argument, so it reads nothing from the booster while it runs.
// `blocker` is just a key here: the pointer that registers the spawn block must also be the one
// that lifts it.
Fibers::Routine BoosterHitLine::Sweep(IGameBoard* board, const void* blocker,
                                      std::shared_ptr<BoosterHitLineState> line, float gravityTime,
                                      float initialDelay) {
    auto* gravity = board->GetSystem<IGravitySystem>();
    auto* spawner = board->GetSystem<ISpawnerSystem>();
    // Both are stopped before the first wait, so nothing falls or spawns through the lead-in
    // either.
    if (gravity != nullptr) gravity->SetFallingEnabled(false);
    if (spawner != nullptr) spawner->RegisterSpawnBlocker(blocker);
    const auto clock = board->Clock();
    co_yield BoardTime::Wait(clock, initialDelay);
    // The timer runs beside the sweep and does not wait for it, so falling may return while cells
    // are still being hit; the short hold that `ClearLine` puts on each swept cell covers those.
    // With an initial delay of 0.4 and a gravity time of 1.0, the sweep's own waits begin at 0.4 s
    // and falling returns at 1.8 s.
    co_yield Fibers::FiberHelper::RunParallel(
        BoosterHitLineUtility::ClearLine(board, std::move(line), true, [](IPiece*) {}),
        [](BoardTime::Clock clock, float seconds, IGravitySystem* gravity, ISpawnerSystem* spawner,
           const void* blocker) -> Fibers::Routine {
            co_yield BoardTime::Wait(clock, seconds);
            if (gravity != nullptr) gravity->SetFallingEnabled(true);
            if (spawner != nullptr) spawner->DeregisterSpawnBlocker(blocker);
        }(clock, initialDelay + gravityTime, gravity, spawner, blocker));
}

std::int32_t BoosterHitColumn::SpeedOf(const BoosterSettings& settings) const {
    return settings.HitColumnHitSpeed;
}

void BoosterHitColumn::Prepare(IGameBoard& board, Coord target, const BoosterSettings& settings) {
    BoosterState& state = NewState();
    state.direction = Coord(0, -1);
    auto line = std::make_shared<BoosterHitLineState>();
    line->dir = Coord(0, -1);
    line->origin = target;
    line->speed = static_cast<float>(settings.HitColumnHitSpeed);
    line->warmUpTime = settings.HitColumnWarmUpTime;
    line->moveToStartTime = settings.HitColumnMoveToStartTime;
    state.vertical = line;
    // Fills the lead-in up to `MaxImpactDelay`. A move of 0.5 and a warm-up of 0.1 leave 0.485, so
    // the waits total 1.085 s; if the two already take 1.2 s the delay is 0 and the first hit
    // comes later than the limit.
    initialDelay_ =
        std::clamp(MaxImpactDelay - line->moveToStartTime - line->warmUpTime, 0.0f, MaxImpactDelay);
    // This hold begins during `Setup`, ahead of the run, so the added delay keeps the column still
    // until the sweep begins and for the gravity time after that.
    HoldGravityOnLine(board, target, false, settings.rakeBlockGravityTime + initialDelay_);
}

std::int32_t BoosterHitRow::SpeedOf(const BoosterSettings& settings) const {
    return settings.HitRowHitSpeed;
}

void BoosterHitRow::Prepare(IGameBoard& board, Coord target, const BoosterSettings& settings) {
    // Both waits are cut to fit in the clip, the move first and the warm-up into what remains.
    // With a clip of 1.0, a move of 0.7 and a warm-up of 0.5, the warm-up shrinks to 0.3 and no
    // delay is left; a move of 0.5 and a warm-up of 0.1 stay whole and leave a delay of 0.4.
    const float clip = settings.LawnMowerAnticipationDuration;
    const float start = std::min(settings.HitRowMoveToStartTime, clip);
    const float warm = std::min(settings.HitRowWarmUpTime, clip - start);
    BoosterState& state = NewState();
    state.direction = Coord(1, 0);
    auto line = std::make_shared<BoosterHitLineState>();
    line->dir = Coord(1, 0);
    line->origin = target;
    line->speed = static_cast<float>(settings.HitRowHitSpeed);
    line->warmUpTime = warm;
    line->moveToStartTime = start;
    state.horizontal = line;
    initialDelay_ = std::max(0.0f, clip - start - warm);
    HoldGravityOnLine(board, target, true, initialDelay_ + settings.rakeBlockGravityTime);
}

} // namespace BoardEngine
