/*
 * Holds one seeker's flight from take-off to strike and advances it one update at a time. The
 * launcher sets the climb, and while it exists Target gives its aim; once the climb ends it is
 * dropped and the searched target takes over. A target may change until it is locked, and the lock
 * is released at the strike. HomingSeekerMovement::Update fixes the order of the steps, which
 * matters because they pass time, target, speed and distance to one another through the state.
 */
#include "board/rules/seekers/SeekerPropellerMovementState.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/rules/seekers/SeekerSystem.h"

#include <cmath>

namespace BoardEngine {

using TargetValueEvaluation::ValueEvaluatorTarget;

namespace {

// Below the threshold the result is a zero vector, which avoids dividing by a length at or near
// zero.
Engine::Vector2 NormalizedOrZero(Engine::Vector2 v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Engine::Vector2(0.0f, 0.0f);
}

} // namespace

SeekerPropellerLauncher::SeekerPropellerLauncher(const ISeekersLauncher& seekersLauncher,
                                                 const SeekerSettings& settings, Coord origin,
                                                 std::int32_t seekerIndex,
                                                 KorvaneModules::Random::IRandom& random)
    : seekersLauncher_(seekersLauncher) {
    LaunchingTarget = seekersLauncher.GetLaunchingTarget(origin, seekerIndex, settings);
    launchingDelay = seekersLauncher.GetLauncherDelay(settings, seekerIndex);
    const Engine::Vector2 jitter = settings.GetLaunchingCoordinateRandomOffset(random);
    const Engine::Vector2 aim = static_cast<Engine::Vector2>(LaunchingTarget.GetCoord()) + jitter;
    const Engine::Vector2 n = NormalizedOrZero(aim - static_cast<Engine::Vector2>(origin));
    // A quarter turn counter-clockwise from the aim, so the seeker sets off sideways to it. From
    // origin (4, 2) with the jittered aim at (7, 6), n is (0.6, 0.8) and the launch direction
    // (-0.8, 0.6).
    LaunchingDirection = Engine::Vector2(-n.y, n.x);
    launcherCeilingTargetRow = seekersLauncher.GetCeilingTargetRow(origin, settings);
}

std::int32_t SeekerPropellerLauncher::CeilingLimit() const {
    return seekersLauncher_.CeilingLimit();
}

bool SeekerPropellerLauncher::IsLaunching(Engine::Vector2 position, float timeSinceStart) const {
    // Both conditions must be met to end the climb. With a ceiling row of 8, a seeker at y = 9
    // after 0.05 s is still launching, and so is one at y = 7.9 after 0.5 s; at y = 8 after 0.5 s
    // it is done.
    return timeSinceStart < MinimumLaunchTime || position.y < static_cast<float>(launcherCeilingTargetRow);
}

// Copies the settings into shared ownership, so the caller's object need not outlive the flight.
SeekerPropellerMovementState::SeekerPropellerMovementState(
    IPiece* seekerPiece, std::int32_t seekerIndex, Coord origin, const SeekerSettings& settings,
    TargetValueEvaluation::ITargetSearcher& seekerTargetSearcher,
    std::shared_ptr<KorvaneModules::Random::IRandom> random, const ISeekersLauncher& seekersLauncher)
    : SeekerPropellerMovementState(seekerPiece, seekerIndex, origin,
                                   std::make_shared<const SeekerSettings>(settings), seekerTargetSearcher,
                                   std::move(random), seekersLauncher) {}

SeekerPropellerMovementState::SeekerPropellerMovementState(
    IPiece* seekerPiece, std::int32_t seekerIndex, Coord origin,
    std::shared_ptr<const SeekerSettings> settings,
    TargetValueEvaluation::ITargetSearcher& seekerTargetSearcher,
    std::shared_ptr<KorvaneModules::Random::IRandom> random, const ISeekersLauncher& seekersLauncher)
    : Position(static_cast<Engine::Vector2>(origin)), seekerPiece_(seekerPiece),
      clock_(seekerPiece->GameBoard().Clock()), seekerIndex_(seekerIndex), settings_(std::move(settings)),
      seekerTargetSearcher_(seekerTargetSearcher), random_(std::move(random)), target_(nullptr, Coord::Zero) {
    // Uses the members because the settings and random parameters have been moved from by now.
    launcher_ =
        std::make_unique<SeekerPropellerLauncher>(seekersLauncher, *settings_, origin, seekerIndex, *random_);
}

// Not a plain query: the call that finds the climb over also drops the launcher and clears the
// search cooldown, so the next target check searches without waiting. Falling below the ceiling
// row later does not restart the climb.
bool SeekerPropellerMovementState::IsLaunching() {
    if (launcher_ == nullptr) return false;
    if (launcher_->IsLaunching(Position, timeSinceStart_)) return true;
    launcher_.reset();
    searchCooldown_ = 0.0f;
    return false;
}

ValueEvaluatorTarget SeekerPropellerMovementState::Target() {
    if (IsLaunching()) return launcher_->LaunchingTarget;
    return target_;
}

// Static with a shared pointer, so the coroutine itself keeps the state alive during the wait.
Fibers::Routine
SeekerPropellerMovementState::LaunchSeeker(std::shared_ptr<SeekerPropellerMovementState> state) {
    state->SetupBeforeLaunching();
    co_yield BoardTime::Wait(state->clock_, state->launcher_->launchingDelay);
    // The launcher must still exist after the wait. It does as long as no flight update runs
    // meanwhile: timeSinceStart_ then stays 0, under the minimum launch time, and IsLaunching
    // cannot drop it.
    state->launcher_->IsPreparingToLaunch = false;
    state->SetupAfterLaunching();
}

void SeekerPropellerMovementState::SetupBeforeLaunching() {
    Direction = launcher_->LaunchingDirection;
    DistanceToTarget = Engine::Vector2::Distance(Position, Target().GetTargetPosition());
}

void SeekerPropellerMovementState::SetupAfterLaunching() {
    const std::int32_t ceiling = launcher_ != nullptr ? launcher_->CeilingLimit() : 0;
    Speed = settings_->GetLaunchingSpeed(Position.y, ceiling, *random_);
    // Leaves the search cooldown at 0, so the first flight update searches again.
    UpdateTarget();
}

// Replaces target_ outright, so it must not run once the target is locked: the strike releases the
// lock through target_.
void SeekerPropellerMovementState::UpdateTarget() {
    seekerTargetSearcher_.UpdateTarget(seekerPiece_);
    target_ = seekerTargetSearcher_.GetTarget(seekerPiece_);
}

// A lock rules out a new search. Otherwise a changed choice in a fixed searcher overrides the
// cooldown.
bool SeekerPropellerMovementState::CanUpdateTarget() const {
    if (isTargetLocked_) return false;
    if (searchCooldown_ <= 0.0f) return true;
    const auto* fixed = dynamic_cast<const IFixedTargetSearcher*>(&seekerTargetSearcher_);
    return fixed != nullptr && fixed->HasPendingTargetUpdate();
}

void SeekerPropellerMovementState::CheckAndUpdateTarget() {
    if (!CanUpdateTarget()) return;
    // With an interval of 0.5 s and updates of 0.125 s, the cooldown reaches 0 on the fourth
    // update, which searches again.
    searchCooldown_ = settings_->SearchInterval();
    UpdateTarget();
}

bool SeekerPropellerMovementState::CanLockTarget() {
    if (const auto* fixed = dynamic_cast<const IFixedTargetSearcher*>(&seekerTargetSearcher_);
        fixed != nullptr && !fixed->IsTargetSelected())
        return false;
    // The distance is the one measured at the end of the previous update or at launch setup.
    // IsLaunching comes last because it can change the state.
    return !isTargetLocked_ && settings_->IsDelayBeforeLockingTargetOver(timeSinceStart_) &&
           settings_->IsAtLockDistance(DistanceToTarget) && !IsLaunching();
}

void SeekerPropellerMovementState::CheckAndLockTarget() {
    if (!CanLockTarget()) return;
    // Searches once more regardless of the cooldown, so the lock goes to the searcher's latest
    // choice, which then stays until the strike.
    UpdateTarget();
    isTargetLocked_ = true;
    target_.AddLockedState();
}

void SeekerPropellerMovementState::UpdateSpeed() {
    const bool launching = IsLaunching();
    Speed = settings_->GetSpeed(Speed, timeSinceStart_, DistanceToTarget, launching, clock_->DeltaTime());
}

void SeekerPropellerMovementState::UpdateDirection(Engine::Vector2 steeringPoint) {
    // A seeker already on the steering point passes on a zero desired direction.
    const Engine::Vector2 desired = NormalizedOrZero(steeringPoint - Position);
    Direction =
        settings_->GetDirection(Direction, desired, timeSinceStart_, DistanceToTarget, clock_->DeltaTime());
}

void SeekerPropellerMovementState::UpdatePosition() {
    const float step = Speed * clock_->DeltaTime();
    if (step <= 0.0f) return;
    // The step is capped at the last measured distance: speed 10 over 0.1 s gives a step of 1, but
    // with 0.4 left the seeker moves 0.4.
    Position += Direction * std::min(step, DistanceToTarget);
}

void SeekerPropellerMovementState::UpdateDistanceToTarget() {
    DistanceToTarget = Engine::Vector2::Distance(Position, Target().GetTargetPosition());
}

void SeekerPropellerMovementState::AdvanceTime() {
    const float dt = clock_->DeltaTime();
    timeSinceStart_ += dt;
    // May fall below zero, which is harmless because the check is for zero or less.
    searchCooldown_ -= dt;
}

// Pairs with AddLockedState in CheckAndLockTarget, so it must follow a lock. isTargetLocked_ stays
// true, which keeps later updates from searching or locking again.
void SeekerPropellerMovementState::OnSeekerAttack() {
    target_.RemoveLockedState();
    isTargetReached_ = true;
}

// ---- homing movement --------------------------------------------------------------------------

Fibers::Routine HomingSeekerMovement::Launch(std::shared_ptr<SeekerPropellerMovementState> state) const {
    return SeekerPropellerMovementState::LaunchSeeker(std::move(state));
}

bool HomingSeekerMovement::IsReadyToAttack(SeekerPropellerMovementState& state) const {
    return !state.IsLaunching() && state.IsTargetLocked() &&
           state.DistanceToTarget < state.Settings().AttackAtDistance();
}

void HomingSeekerMovement::Update(
    SeekerPropellerMovementState& state,
    const std::function<Engine::Vector2(SeekerPropellerMovementState&)>& steeringPoint) {
    // Time goes first so that the cooldown and the lock delay count this update.
    state.AdvanceTime();
    state.CheckAndUpdateTarget();
    state.CheckAndLockTarget();
    state.UpdateSpeed();
    // Steering follows the target checks, so it uses the target just chosen; during the climb the
    // launch direction is kept.
    if (!state.IsLaunching()) state.UpdateDirection(steeringPoint(state));
    state.UpdatePosition();
    // Measured after the move, so the attack test and the next update's lock check see the new
    // position.
    state.UpdateDistanceToTarget();
}

namespace {

// Reads the target's position anew in each update, so a changed target or position is followed.
Fibers::Routine HomingStep(std::shared_ptr<SeekerPropellerMovementState> state) {
    HomingSeekerMovement::Update(
        *state, [](SeekerPropellerMovementState& s) { return s.Target().GetTargetPosition(); });
    co_yield nullptr;
}

} // namespace

Fibers::Routine HomingSeekerMovement::UpdateStep(std::shared_ptr<SeekerPropellerMovementState> state) const {
    return HomingStep(std::move(state));
}

} // namespace BoardEngine
