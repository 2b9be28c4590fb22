#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/furnace/FireballSettings.h"
#include "board/rules/furnace/FireballTargeting.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BoardEngine {
class IBoardClock;
class IPiece;
} // namespace BoardEngine

namespace BoardEngine::Furnace {

class FireballMovementState;

// The wait of one fireball before its launch.
class FireballLauncher final {
public:
    FireballLauncher(std::shared_ptr<const FireballSettings> fireballSettings, FireballMovementState& state)
        : fireballSettings_(std::move(fireballSettings)), state_(state) {}
    Fibers::Routine RunLaunchDelay(std::shared_ptr<const IBoardClock> clock) const;

private:
    std::shared_ptr<const FireballSettings> fireballSettings_;
    FireballMovementState& state_;
};

// One fireball's flight, held as the fireball's busy state from its creation until it arrives.
// Views read the position and the phase every frame.
class FireballMovementState final : public IBusyState, public TargetValueEvaluation::IFireballMovementState {
public:
    using AcquireTarget = std::function<std::shared_ptr<const IFireballTarget>()>;

    FireballMovementState(IPiece* fireballPiece, std::int32_t fireballIndex, Engine::Vector2 originPosition,
                          std::int32_t ceilingLimit, std::shared_ptr<const FireballSettings> fireballSettings,
                          AcquireTarget acquireTarget);

    Engine::Signal<>& OnLaunched() { return onLaunched_; }
    std::shared_ptr<const IFireballTarget> Target;
    Engine::Vector2 CurrentPosition;
    Engine::Vector2 OriginPosition;
    std::int32_t CeilingLimit = 0;
    bool IsPreparingForLaunch = true;
    // Set when the flight's progress reaches 1; until then the target evaluation counts the
    // fireball among the attacks still looking for their targets.
    bool IsTargetReached() const override { return isTargetReached_; }
    void SetTargetReached() { isTargetReached_ = true; }

    IPiece* FireballPiece() const { return fireballPiece_; }
    std::int32_t FireballIndex() const { return fireballIndex_; }
    float TimeSinceStart() const { return timeSinceStart_; }
    float NormalizedProgress() const;
    const FireballSettings& Settings() const { return *fireballSettings_; }

    Fibers::Routine LaunchFireball(std::shared_ptr<const IBoardClock> clock);
    void UpdateTimeSinceStart(float deltaTime);
    void UpdatePosition();
    std::string ToString() const;

private:
    IPiece* fireballPiece_;
    std::int32_t fireballIndex_;
    float timeSinceStart_ = 0.0f;
    bool isTargetReached_ = false;
    std::shared_ptr<const FireballSettings> fireballSettings_;
    FireballLauncher fireballLauncher_;
    AcquireTarget acquireTarget_;
    Engine::Signal<> onLaunched_;
};

class IFireballMovementRunner {
public:
    virtual ~IFireballMovementRunner() = default;
    virtual Engine::Signal<FireballMovementState&>& OnFireballReachTarget() = 0;
    // The launch wait, the flight one board tick a step, then the arrival.
    virtual Fibers::Routine Run(std::shared_ptr<FireballMovementState> state) = 0;
};

// Flies every fireball of one board.
class FireballMovementRunner final : public IFireballMovementRunner {
public:
    Engine::Signal<FireballMovementState&>& OnFireballReachTarget() override {
        return onFireballReachTarget_;
    }
    Fibers::Routine Run(std::shared_ptr<FireballMovementState> state) override;

private:
    Engine::Signal<FireballMovementState&> onFireballReachTarget_;
};

// The same offsets whatever the attacker.
class PureAttackFormation final : public IAttackFormation {
public:
    explicit PureAttackFormation(std::vector<Coord> formation) : formation_(std::move(formation)) {}
    const std::vector<Coord>& Formation() const { return formation_; }
    std::vector<Coord> GetFormation(IPiece*) const override { return formation_; }

private:
    std::vector<Coord> formation_;
};

// A projectile launched from a broken furnace that flies to a target and explodes there in a blast
// formation.
class Fireball final : public PieceComponent, public TargetValueEvaluation::Elements::IFireball {
public:
    void PieceInitialized(IPiece& piece) const override;
    // The flight of `piece`; the caller runs it. Null routine, with the error logged, on a board
    // without a furnace system.
    Fibers::Routine RunFireball(IPiece* piece, FireballMovementState::AcquireTarget getTarget,
                                std::int32_t fireballIndex, Coord originCoord) const;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Fireball));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IFireball));
    }

private:
    static Fibers::Routine FireballDeathSequence(IPiece* piece);
};

} // namespace BoardEngine::Furnace
