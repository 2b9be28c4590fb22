/*
 * Starts a seeker's flight and supplies the movement that passes through the middle columns before
 * homing. Run checks what the flight needs, picks a target searcher, makes the movement state the
 * piece's busy state, opens an attack scope and hands these to the movement runner. From then on
 * the shared movement state carries the flight: the launch, the update steps and the attack test
 * work on that same object. The propeller movement reuses the homing update and changes just the
 * point steered at.
 */
#include "board/rules/seekers/SeekerPropeller.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/seekers/LogCategory.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"

#include <cmath>

namespace BoardEngine {

using TargetValueEvaluation::ITargetSearcher;
using TargetValueEvaluation::ValueEvaluatorTarget;

namespace {

// Ends without waiting, so a refused flight still gives the caller a routine it can run.
Fibers::Routine Nothing() {
    co_return;
}

} // namespace

const HomingSeekerMovement& SeekerPropeller::DefaultMovement() {
    static const HomingSeekerMovement movement;
    return movement;
}

// Run is a plain function, not a coroutine: its checks and setup happen during the call, before
// the returned routine is first resumed.
Fibers::Routine SeekerPropeller::Run(IPiece* piece, Coord pieceCoord,
                                     std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                     SeekerAttackCallback attack, std::int32_t seekerIndex,
                                     ITargetSearcher* seekerTargetSearcher, bool dealLaunchCellHit) const {
    IGameBoard& board = piece->GameBoard();
    auto* seekerSystem = board.GetSystem<SeekerSystem>();
    auto* attackSystem = board.GetSystem<AttackSystem>();
    if (seekerSystem == nullptr || attackSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekerPropeller: the board has no " +
                   std::string(seekerSystem == nullptr ? "SeekerSystem" : "AttackSystem") + "; seeker " +
                   piece->Definition().Id() + " does not fly";
        });
        // Removed after the message, which still reads the piece's definition.
        board.Pieces().Remove(piece);
        return Nothing();
    }
    if (!seekerSettings->CanLand()) {
        // Such a seeker would circle for ever and the board would never settle.
        KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
            return "SeekerPropeller: seeker " + piece->Definition().Id() + " has " +
                   seekerSettings->LandingProblem() + "; it does not fly";
        });
        board.Pieces().Remove(piece);
        return Nothing();
    }
    // The caller's searcher comes first, then the board's target evaluation, then the seeker
    // system's fallback. The movement state keeps a reference to the chosen one, so it must
    // outlive the flight.
    if (seekerTargetSearcher == nullptr) {
        if (auto* evaluation = board.GetSystem<TargetValueEvaluation::ITargetEvaluationSystem>()) {
            seekerTargetSearcher = &evaluation->TargetSearcher();
        } else {
            seekerTargetSearcher = &seekerSystem->FallbackTargetSearcher();
        }
    }
    auto state = std::make_shared<SeekerPropellerMovementState>(
        piece, seekerIndex, pieceCoord, seekerSettings, *seekerTargetSearcher, std::move(random),
        seekerSystem->SeekersLauncher());
    // The piece and the flight routine share this one state, so what the piece shows as its busy
    // state is the live flight.
    piece->Busyness().Set(state);
    AttackScope& scope = attackSystem->CreateAttackScope(0);
    if (dealLaunchCellHit) scope.QueueCellAttack(pieceCoord, HitType::Power, nullptr);
    const ISeekerMovement* movement = piece->Definition().FindComponentImplementing<ISeekerMovement>();
    if (movement == nullptr) movement = &DefaultMovement();
    return seekerSystem->SeekerPropellerMovementRunner().Run(std::move(state), movement, std::move(attack),
                                                             &scope);
}

// ---- propeller movement -----------------------------------------------------------------------

Fibers::Routine PropellerSeekerMovement::Launch(std::shared_ptr<SeekerPropellerMovementState> state) const {
    return SeekerPropellerMovementState::LaunchSeeker(std::move(state));
}

// The distance test is strict: with an attack distance of 0.5, a seeker at exactly 0.5 flies on.
bool PropellerSeekerMovement::IsReadyToAttack(SeekerPropellerMovementState& state) const {
    return !state.IsLaunching() && state.IsTargetLocked() &&
           state.DistanceToTarget < state.Settings().AttackAtDistance();
}

// The band reaches a sixth of the board's width to either side of the middle. With 9 columns the
// middle is 4 and the band runs from x = 2.5 to 5.5. A seeker at x = 1 steers level towards (4,
// its own y); at x = 3 the flag is set and it steers at its target. The flag stays set, so leaving
// the band later does not pull the seeker back.
Engine::Vector2 PropellerSeekerMovement::SteeringPoint(SeekerPropellerMovementState& state,
                                                       std::int32_t columns) {
    if (!state.HasEnteredCentralSafeBand) {
        const float middle = static_cast<float>(columns - 1) * 0.5f;
        if (std::fabs(state.Position.x - middle) > static_cast<float>(columns) / 6.0f)
            return Engine::Vector2(middle, state.Position.y);
        state.HasEnteredCentralSafeBand = true;
    }
    return state.Target().GetTargetPosition();
}

namespace {

// The state is taken by value so that the coroutine's frame keeps it alive across the yield. One
// call makes one update, so a flight needs a fresh step for the next one.
Fibers::Routine PropellerStep(std::shared_ptr<SeekerPropellerMovementState> state) {
    const std::int32_t columns = state->SeekerPiece()->GameBoard().Cells().Columns();
    HomingSeekerMovement::Update(*state, [columns](SeekerPropellerMovementState& s) {
        return PropellerSeekerMovement::SteeringPoint(s, columns);
    });
    co_yield nullptr;
}

} // namespace

Fibers::Routine
PropellerSeekerMovement::UpdateStep(std::shared_ptr<SeekerPropellerMovementState> state) const {
    return PropellerStep(std::move(state));
}

} // namespace BoardEngine
