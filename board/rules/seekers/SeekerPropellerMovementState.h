#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/rules/seekers/SeekerFlightTypes.h"
#include "board/rules/seekers/SeekerSettings.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "board/rules/targets/ValueEvaluatorTarget.h"
#include "core/fibers/Routine.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BoardEngine {

class IBoardClock;

class ISeekersLauncher;
class IPiece;

// The take-off of one seeker: a wait, then a climb in a fixed direction up to a ceiling row.
class SeekerPropellerLauncher final {
public:
    static constexpr float MinimumLaunchTime = 0.1f;

    // Draws the two jitters of the launch aim from `random`, x first.
    SeekerPropellerLauncher(const ISeekersLauncher& seekersLauncher, const SeekerSettings& settings,
                            Coord origin, std::int32_t seekerIndex, KorvaneModules::Random::IRandom& random);

    float launchingDelay = 0.0f;
    Engine::Vector2 LaunchingDirection;
    TargetValueEvaluation::ValueEvaluatorTarget LaunchingTarget;
    bool IsPreparingToLaunch = true;
    std::int32_t launcherCeilingTargetRow = 0;

    std::int32_t CeilingLimit() const;
    bool IsLaunching(Engine::Vector2 position, float timeSinceStart) const;

private:
    const ISeekersLauncher& seekersLauncher_;
};

// One seeker's flight, held as the seeker piece's busy state while it flies. Views read the
// position, velocity and phase.
class SeekerPropellerMovementState final : public IBusyState,
                                           public TargetValueEvaluation::ISeekerPropellerMovementState {
public:
    SeekerPropellerMovementState(IPiece* seekerPiece, std::int32_t seekerIndex, Coord origin,
                                 const SeekerSettings& settings,
                                 TargetValueEvaluation::ITargetSearcher& seekerTargetSearcher,
                                 std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                 const ISeekersLauncher& seekersLauncher);
    // The settings shared, not copied: a swarm's seekers fly by their type's one set.
    SeekerPropellerMovementState(IPiece* seekerPiece, std::int32_t seekerIndex, Coord origin,
                                 std::shared_ptr<const SeekerSettings> settings,
                                 TargetValueEvaluation::ITargetSearcher& seekerTargetSearcher,
                                 std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                 const ISeekersLauncher& seekersLauncher);

    Engine::Vector2 Position;
    Engine::Vector2 Direction;
    float Speed = 0.0f;
    float DistanceToTarget = 0.0f;
    bool HasEnteredCentralSafeBand = false;
    IPiece* SeekerPiece() const { return seekerPiece_; }
    std::int32_t SeekerIndex() const { return seekerIndex_; }
    Engine::Vector2 Velocity() const { return Direction * Speed; }
    bool IsTargetReached() const override { return isTargetReached_; }
    bool IsTargetLocked() const { return isTargetLocked_; }
    float TimeSinceStart() const { return timeSinceStart_; }
    float SearchCooldown() const { return searchCooldown_; }
    const SeekerSettings& Settings() const { return *settings_; }
    const SeekerPropellerLauncher* Launcher() const { return launcher_.get(); }

    // The climb's aim while it lasts, then the homing target. A copy: the climb's aim goes with the launcher.
    TargetValueEvaluation::ValueEvaluatorTarget Target();
    // Drops the launcher for good once the climb is over.
    bool IsLaunching();
    bool IsPreparingToLaunch() const { return launcher_ != nullptr && launcher_->IsPreparingToLaunch; }

    // The take-off: direction and distance first, the launch wait, then speed and a first target.
    static Fibers::Routine LaunchSeeker(std::shared_ptr<SeekerPropellerMovementState> state);
    void SetupBeforeLaunching();
    void SetupAfterLaunching();

    void UpdateTarget();
    void CheckAndUpdateTarget();
    bool CanUpdateTarget() const;
    void CheckAndLockTarget();
    bool CanLockTarget();
    void UpdateSpeed();
    // Turns towards `steeringPoint`; nothing while the climb lasts.
    void UpdateDirection(Engine::Vector2 steeringPoint);
    void UpdatePosition();
    void UpdateDistanceToTarget();
    // The clocks of one flight update.
    void AdvanceTime();
    // The strike: the claim on the target is released and the seeker counts as arrived.
    void OnSeekerAttack();

private:
    IPiece* seekerPiece_;
    std::shared_ptr<const IBoardClock> clock_;
    std::int32_t seekerIndex_;
    std::shared_ptr<const SeekerSettings> settings_;
    TargetValueEvaluation::ITargetSearcher& seekerTargetSearcher_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    TargetValueEvaluation::ValueEvaluatorTarget target_;
    bool isTargetLocked_ = false;
    bool isTargetReached_ = false;
    float searchCooldown_ = 0.0f;
    float timeSinceStart_ = 0.0f;
    std::unique_ptr<SeekerPropellerLauncher> launcher_;
};

// How a seeker moves once it has taken off.
class ISeekerMovement {
public:
    virtual ~ISeekerMovement() = default;
    virtual Fibers::Routine Launch(std::shared_ptr<SeekerPropellerMovementState> state) const = 0;
    virtual bool IsReadyToAttack(SeekerPropellerMovementState& state) const = 0;
    virtual Fibers::Routine UpdateStep(std::shared_ptr<SeekerPropellerMovementState> state) const = 0;
};

// Straight for the target, within the turn rate.
class HomingSeekerMovement final : public ISeekerMovement {
public:
    Fibers::Routine Launch(std::shared_ptr<SeekerPropellerMovementState> state) const override;
    bool IsReadyToAttack(SeekerPropellerMovementState& state) const override;
    Fibers::Routine UpdateStep(std::shared_ptr<SeekerPropellerMovementState> state) const override;
    // One update without its wait, in its fixed order; `steeringPoint` is asked only when the
    // seeker steers (after the target and lock checks, never during the climb).
    static void Update(SeekerPropellerMovementState& state,
                       const std::function<Engine::Vector2(SeekerPropellerMovementState&)>& steeringPoint);
};

} // namespace BoardEngine
