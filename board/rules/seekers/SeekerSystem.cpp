/*
 * Provides the launch timing and climb height of seekers on one board and runs each flight as a
 * fiber routine. A flight launches, steps until the movement reports it ready, then raises the
 * runner's signal and awaits the attack callback. SeekerSystem owns the launcher and the runner,
 * and passes the runner's signal on as its own, with the piece instead of the flight state. Both
 * parts can be replaced, but only through the setters, which keep the pointers non-null and the
 * subscription on the current runner.
 */
#include "board/rules/seekers/SeekerSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/seekers/SeekerSettings.h"

#include <algorithm>

namespace BoardEngine {

using TargetValueEvaluation::ValueEvaluatorTarget;

// The source piece is needed to reach the board, so it must not be null.
ValueEvaluatorTarget FallbackSeekerTargetSearcher::GetTarget(IPiece* sourcePiece) {
    const auto cells = sourcePiece->GameBoard().Cells().Iterate(CellsFilter::OnlyEnabledCells);
    if (cells.empty()) return ValueEvaluatorTarget(nullptr, Coord::Zero);
    return ValueEvaluatorTarget::FromCell(cells.front());
}

std::int32_t SeekersLauncher::CeilingLimit() const {
    // Rows count from 0, so a board of 9 rows has its ceiling at row 8.
    return gameBoard_.Cells().Rows() - 1;
}

float SeekersLauncher::GetLauncherDelay(const SeekerSettings& settings, std::int32_t seekerIndex) const {
    return settings.GetDefaultLauncherDelay() + settings.GetConsecutiveLauncherDelay(seekerIndex);
}

float SeekersLauncher::GetCellBlockTime(const SeekerSettings& settings) const {
    // The seeker count serves as an index one past the last seeker. With 3 seekers, no fixed delay
    // and 0.01 s between launches, the last leaves at 0.02 s and the result is 0.03 s.
    return GetLauncherDelay(settings, settings.DefaultAmountOfSeekers());
}

std::int32_t SeekersLauncher::GetCeilingTargetRow(Coord origin, const SeekerSettings& settings) const {
    // From row 6 with an offset of 5 the climb would end at row 11; a ceiling limit of 8 cuts it
    // to 8.
    return std::min(origin.y + settings.LauncherCeilingOffset(), CeilingLimit());
}

ValueEvaluatorTarget SeekersLauncher::GetLaunchingTarget(Coord origin, std::int32_t seekerIndex,
                                                         const SeekerSettings& settings) const {
    return ValueEvaluatorTarget(nullptr, settings.GetLaunchingTarget(origin, seekerIndex));
}

Fibers::Routine SeekerPropellerMovementRunner::Run(std::shared_ptr<SeekerPropellerMovementState> state,
                                                   const ISeekerMovement* movement,
                                                   SeekerAttackCallback attack, AttackScope* attackScope) {
    // The routine holds a shared pointer to its runner, so replacing the runner does not destroy
    // it in mid-flight. This requires the runner to be owned by a shared_ptr. The movement and the
    // attack scope are raw pointers and must outlive the routine.
    return RunRoutine(shared_from_this(), std::move(state), movement, std::move(attack), attackScope);
}

Fibers::Routine SeekerPropellerMovementRunner::RunRoutine(std::shared_ptr<SeekerPropellerMovementRunner> self,
                                                          std::shared_ptr<SeekerPropellerMovementState> state,
                                                          const ISeekerMovement* movement,
                                                          SeekerAttackCallback attack,
                                                          AttackScope* attackScope) {
    co_yield movement->Launch(state);
    // Readiness is tested before each step, so a seeker that is ready straight after its launch
    // strikes without an update.
    while (!movement->IsReadyToAttack(*state))
        co_yield movement->UpdateStep(state);
    // Target and coordinate are copied before the signal is raised, so a listener that changes the
    // state cannot redirect this strike.
    const ValueEvaluatorTarget target = state->Target();
    const Coord coord = target.GetCoord();
    state->Position = target.GetTargetPosition();
    // Listeners hear of the strike before the attack callback runs, and they see the state already
    // placed at the target position.
    self->onSeekerAttack_.Raise(*state);
    state->OnSeekerAttack();
    if (attack) co_yield attack(coord, state->SeekerPiece(), attackScope);
}

SeekerSystem::SeekerSystem(IGameBoard& gameBoard) {
    SetSeekersLauncher(std::make_shared<BoardEngine::SeekersLauncher>(gameBoard));
    SetSeekerPropellerMovementRunner(std::make_shared<BoardEngine::SeekerPropellerMovementRunner>());
}

void SeekerSystem::SetSeekersLauncher(std::shared_ptr<ISeekersLauncher> launcher) {
    // Null is ignored, because SeekersLauncher() dereferences the pointer without a test.
    if (launcher == nullptr) return;
    if (seekersLauncher_ != nullptr) replacedLaunchers_.push_back(std::move(seekersLauncher_));
    seekersLauncher_ = std::move(launcher);
}

void SeekerSystem::SetSeekerPropellerMovementRunner(std::shared_ptr<ISeekerPropellerMovementRunner> runner) {
    if (runner == nullptr) return;
    // The old subscription goes first, since the assignment below may destroy the old runner
    // together with its signal.
    runnerSubscription_ = Engine::Subscription();
    runner_ = std::move(runner);
    runnerSubscription_ = runner_->OnSeekerAttack().Subscribe(
        [this](SeekerPropellerMovementState& state) { onSeekerAttack_.Raise(state.SeekerPiece()); });
}

} // namespace BoardEngine
