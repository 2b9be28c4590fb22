#pragma once

#include "board/engine/board/ISystem.h"
#include "board/rules/seekers/SeekerFlightTypes.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"
#include "board/rules/targets/ValueEvaluatorTarget.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class ISeekerMovement;
class SeekerPropellerMovementState;
struct SeekerSettings;

// Where seekers take off from and how high they climb, on one board.
class ISeekersLauncher {
public:
    virtual ~ISeekersLauncher() = default;
    virtual std::int32_t CeilingLimit() const = 0;
    virtual float GetLauncherDelay(const SeekerSettings& settings, std::int32_t seekerIndex) const = 0;
    virtual float GetCellBlockTime(const SeekerSettings& settings) const = 0;
    virtual std::int32_t GetCeilingTargetRow(Coord origin, const SeekerSettings& settings) const = 0;
    virtual TargetValueEvaluation::ValueEvaluatorTarget
    GetLaunchingTarget(Coord origin, std::int32_t seekerIndex, const SeekerSettings& settings) const = 0;
};

class SeekersLauncher final : public ISeekersLauncher {
public:
    explicit SeekersLauncher(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    std::int32_t CeilingLimit() const override;
    float GetLauncherDelay(const SeekerSettings& settings, std::int32_t seekerIndex) const override;
    float GetCellBlockTime(const SeekerSettings& settings) const override;
    std::int32_t GetCeilingTargetRow(Coord origin, const SeekerSettings& settings) const override;
    TargetValueEvaluation::ValueEvaluatorTarget
    GetLaunchingTarget(Coord origin, std::int32_t seekerIndex, const SeekerSettings& settings) const override;

private:
    IGameBoard& gameBoard_;
};

// Flies one seeker: take-off, then updates until it is ready to strike, then the strike.
class ISeekerPropellerMovementRunner {
public:
    virtual ~ISeekerPropellerMovementRunner() = default;
    virtual Engine::Signal<SeekerPropellerMovementState&>& OnSeekerAttack() = 0;
    virtual Fibers::Routine Run(std::shared_ptr<SeekerPropellerMovementState> state,
                                const ISeekerMovement* movement, SeekerAttackCallback attack,
                                AttackScope* attackScope) = 0;
};

class SeekerPropellerMovementRunner final
    : public ISeekerPropellerMovementRunner,
      public std::enable_shared_from_this<SeekerPropellerMovementRunner> {
public:
    Engine::Signal<SeekerPropellerMovementState&>& OnSeekerAttack() override { return onSeekerAttack_; }
    Fibers::Routine Run(std::shared_ptr<SeekerPropellerMovementState> state, const ISeekerMovement* movement,
                        SeekerAttackCallback attack, AttackScope* attackScope) override;

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<SeekerPropellerMovementRunner> self,
                                      std::shared_ptr<SeekerPropellerMovementState> state,
                                      const ISeekerMovement* movement, SeekerAttackCallback attack,
                                      AttackScope* attackScope);
    Engine::Signal<SeekerPropellerMovementState&> onSeekerAttack_;
};

// Boards without target evaluation still fly their seekers, to the tracker's fallback target:
// the first enabled cell, or (0, 0) without any.
class FallbackSeekerTargetSearcher final : public TargetValueEvaluation::ITargetSearcher {
public:
    TargetValueEvaluation::ValueEvaluatorTarget GetTarget(IPiece* sourcePiece) override;
    void UpdateTarget(IPiece*) override {}
};

// The board's seeker launcher and flight runner. The target evaluation hears of every strike
// through ISeekerAttackNotifier, so it can release the seeker's claim.
class SeekerSystem final : public SystemNoStart, public TargetValueEvaluation::ISeekerAttackNotifier {
public:
    explicit SeekerSystem(IGameBoard& gameBoard);

    ISeekersLauncher& SeekersLauncher() const { return *seekersLauncher_; }
    void SetSeekersLauncher(std::shared_ptr<ISeekersLauncher> launcher);
    ISeekerPropellerMovementRunner& SeekerPropellerMovementRunner() const { return *runner_; }
    void SetSeekerPropellerMovementRunner(std::shared_ptr<ISeekerPropellerMovementRunner> runner);
    Engine::Signal<IPiece*>& OnSeekerAttack() override { return onSeekerAttack_; }
    // Where this board's seekers fly when the board evaluates no targets.
    TargetValueEvaluation::ITargetSearcher& FallbackTargetSearcher() { return fallbackTargetSearcher_; }

private:
    std::shared_ptr<ISeekersLauncher> seekersLauncher_;
    // Seekers in flight refer to the launcher they took off with, so a replaced one stays.
    std::vector<std::shared_ptr<ISeekersLauncher>> replacedLaunchers_;
    std::shared_ptr<ISeekerPropellerMovementRunner> runner_;
    Engine::Signal<IPiece*> onSeekerAttack_;
    FallbackSeekerTargetSearcher fallbackTargetSearcher_;
    Engine::Subscription runnerSubscription_;
};

} // namespace BoardEngine
