/*
 * Splits spawning into an object for each running spawn, a factory that builds it, a part that
 * counts hits and owns the running spawns, and a system that ties them to the board. Control comes
 * in two ways: hits arrive through a signal and may start a spawn, while the tick passes from the
 * system to the hit counter and on to each replacer, which steps its own routines. Finished spawns
 * are reported through a signal. The parts hold plain references and pointers to one another, so
 * the order of their members matters when they are torn down.
 */
#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"
#include "board/rules/hittable_spawner/SpawnerGoalTracking.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class HittableSpawner;
class IAttackSystem;
class IBoardClock;
class IBoardStability;
class ICellBlockerSystem;
class ICells;
class IGameBoard;
class IGoalsTracker;
class IGravitySystem;
class IPieceDefinition;
class IPieces;
struct HitInfo;

// One spawn of one spawner: searches and reserves targets, waits, then replaces each.
class HittableSpawnerPieceReplacer {
public:
    // Takes ownership of the reserver and shares the clock; everything else is only referred to
    // and has to outlive the replacer. The state must not be null, whereas a null gravity system
    // just means that no cell block is lifted.
    HittableSpawnerPieceReplacer(const HittableSpawner& spawner, HittableSpawnerState* state,
                                 MatchColors color,
                                 std::unique_ptr<IHittableSpawnerTargetReserver> targetReserver,
                                 const ICellBlockerSystem* cellBlockerSystem, const ICells& cells,
                                 IPieces& pieces, IGravitySystem* gravitySystem,
                                 IHittableSpawnerGlobalReservedTargets& globalReservedTargets,
                                 std::shared_ptr<const IBoardClock> clock);
    virtual ~HittableSpawnerPieceReplacer() = default;
    HittableSpawnerPieceReplacer(const HittableSpawnerPieceReplacer&) = delete;
    HittableSpawnerPieceReplacer& operator=(const HittableSpawnerPieceReplacer&) = delete;

    void Start();
    void Tick();
    bool IsDone() const { return isDone_; }
    std::int32_t ReplacedTargets() const { return replacedTargets_; }
    // The amount asked for, not the lower one accepted when the search time runs out. A spawn that
    // wanted 3 and found 2 reports 2 replaced of 3 expected.
    std::int32_t ExpectedReplacedTargets() const { return state_->SpawnAmount; }
    std::int32_t TargetCount() const { return static_cast<std::int32_t>(targets_->size()); }
    const HittableSpawner& Spawner() const { return spawner_; }
    HittableSpawnerState& SpawnerState() const { return *state_; }

protected:
    // Whether a fixed spawn position may be used.
    virtual bool CanTargetPiece(IPiece* piece, const ICell* cell) const;

    // Open to subclasses because their own CanTargetPiece needs the same inputs as the base rule.
    const HittableSpawner& spawner_;
    MatchColors color_;
    const ICellBlockerSystem* cellBlockerSystem_;
    const ICells& cells_;

private:
    void SearchAndReserveTargets();
    void FindSpawnPositionCells();
    void PlaceOnTargetsWhenPossible(std::int32_t expectedSpawnAmount);
    Fibers::Routine PlaceOnTargets();
    // Takes the pointer by value on purpose: the routine outlives the call that creates it, and
    // its own share keeps the target alive across the waits.
    Fibers::Routine PlaceOnTarget(std::shared_ptr<HittableSpawnerTarget> target);
    bool TrySpawnPiece(const HittableSpawnerTarget& target,
                       const IPieceDefinition* pieceDefinitionToReplaceWith);

    HittableSpawnerState* state_;
    std::unique_ptr<IHittableSpawnerTargetReserver> targetReserver_;
    IPieces& pieces_;
    IGravitySystem* gravitySystem_;
    IHittableSpawnerGlobalReservedTargets& globalReservedTargets_;
    std::shared_ptr<const IBoardClock> clock_;
    // The placement's own list: the state's targets are this same list.
    std::shared_ptr<HittableSpawnerTargets> targets_ = std::make_shared<HittableSpawnerTargets>();
    std::int32_t replacedTargets_ = 0;
    // How many replacements end this spawn, refreshed each tick: the state's SpawnAmount during
    // the search, the number of targets found afterwards.
    std::int32_t spawnAmount_ = 0;
    float searchDuration_ = 0.0f;
    float timeSinceLastSearch_ = 0.0f;
    // True until Start is called, so a replacer that was built but not started ignores its ticks.
    bool isDone_ = true;
    // Last, so that its routines end before what they use.
    Fibers::FiberRunner fiber_{Fibers::FiberBucket::Manual};
};

// Fixed positions must also be the topmost cells of their columns.
class HittableSpawnerTopmostPieceReplacer final : public HittableSpawnerPieceReplacer {
public:
    using HittableSpawnerPieceReplacer::HittableSpawnerPieceReplacer;

protected:
    bool CanTargetPiece(IPiece* piece, const ICell* cell) const override;
};

// The selectors and pickers it builds draw from the random source owned here, so the factory has
// to outlive the replacers it creates.
class HittableSpawnerPieceReplacerFactory final {
public:
    HittableSpawnerPieceReplacerFactory(IGameBoard& gameBoard, const ICellBlockerSystem* cellBlockerSystem,
                                        IGravitySystem* gravitySystem,
                                        HittableSpawnerGlobalReservedTargets& globalReservedTargets);
    std::unique_ptr<HittableSpawnerPieceReplacer> Create(const HittableSpawner& spawner,
                                                         HittableSpawnerState* state, MatchColors color);

private:
    IGameBoard& gameBoard_;
    const ICellBlockerSystem* cellBlockerSystem_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    IGravitySystem* gravitySystem_;
    HittableSpawnerGlobalReservedTargets& globalReservedTargets_;
};

// Counts the hits on spawner pieces, starts their spawns and stops spawners for good.
class HittableSpawnerDamaging final {
public:
    // Compared with time summed from the board clock's tick deltas, so it runs only as the board
    // is ticked.
    static constexpr float DisableDelay = 1.0f;

    // What listeners learn when a spawn ends. ActualReplaced also counts targets that were closed
    // without a new piece, such as those whose piece had left the board.
    struct ReplaceActionEndEventParameters {
        std::int32_t ActualReplaced = 0;
        std::int32_t ExpectedReplaced = 0;
        const HittableSpawner* Spawner = nullptr;
        HittableSpawnerState* SpawnerState = nullptr;
    };

    HittableSpawnerDamaging(IAttackSystem* attackSystem,
                            std::unique_ptr<HittableSpawnerPieceReplacerFactory> factory,
                            const HittableSpawnerGoalTracking& goalTracking,
                            const IBoardStability& boardStability, IPieces& pieces,
                            std::shared_ptr<const IBoardClock> clock);
    ~HittableSpawnerDamaging();

    void Tick();
    // No wait for stability, no replacement and no disabling pending: its tick does nothing.
    bool IsIdle() const {
        return boardStabilityFiber_.fibers.empty() && activePieceReplacers_.empty() &&
               !mustDisableSpawnersNextTick_;
    }
    // Targets of running replacements, replaced ones included.
    std::int32_t GetPieceCountInActiveReplacement() const;
    Engine::Signal<const ReplaceActionEndEventParameters&>& OnReplaceActionEnd() {
        return onReplaceActionEnd_;
    }

private:
    void OnPieceHit(const HitInfo& hitInfo);
    bool ShouldBlockSpawn(const HittableSpawner& spawner, const HittableSpawnerState& state,
                          IPiece* piece) const;
    void StartSpawningPieces(HittableSpawnerState* state, const HittableSpawner& spawner, MatchColors color);
    Fibers::Routine DelayedPieceTargeting(HittableSpawnerState* state, const HittableSpawner* spawner,
                                          MatchColors color);
    void SpawnPieces(HittableSpawnerState* state, const HittableSpawner& spawner, MatchColors color);
    void DisableAllHitSpawners();

    // Declared before the active replacers and therefore destroyed after them, as they use its
    // random source.
    std::unique_ptr<HittableSpawnerPieceReplacerFactory> pieceReplacerFactory_;
    const HittableSpawnerGoalTracking& goalTracking_;
    const IBoardStability& boardStability_;
    IPieces& pieces_;
    std::shared_ptr<const IBoardClock> clock_;
    // One entry for each running spawn, not for each spawner: the hits are reset as soon as a
    // spawn starts, so the same spawner can have several running at once.
    std::vector<std::unique_ptr<HittableSpawnerPieceReplacer>> activePieceReplacers_;
    // Raised by a hit that shows enough pieces are on their way, and lowered by Tick once the
    // delay is over and the spawners are disabled.
    bool mustDisableSpawnersNextTick_ = false;
    // Never reset, as the shipped game plays it: only the first disabling waits the full delay.
    float disableTime_ = 0.0f;
    Engine::Signal<const ReplaceActionEndEventParameters&> onReplaceActionEnd_;
    Engine::Subscription pieceHit_;
    Fibers::FiberRunner boardStabilityFiber_{Fibers::FiberBucket::Manual};
};

// Makes hittable spawners work on one board.
class HittableSpawnerSystem final : public SystemNoStart,
                                    public ITickableSystem,
                                    public TargetValueEvaluation::Elements::IHittableSpawnerSystem {
public:
    // Null goals, attack, cell blocker or gravity systems are boards without them.
    HittableSpawnerSystem(IGameBoard& gameBoard, const ICells& cells, const IGoalsTracker* goalsTracker,
                          IAttackSystem* attackSystem, const ICellBlockerSystem* cellBlockerSystem,
                          IGravitySystem* gravitySystem, const IBoardStability& boardStability);
    ~HittableSpawnerSystem() override;

    void Tick() override;
    // This accessor and the next share their names with the types they return, which hides those
    // types inside the class. The namespace qualifier here and the word class below are what still
    // name the types.
    BoardEngine::HittableSpawnerDamaging& HittableSpawnerDamaging() { return *damaging_; }
    const class HittableSpawnerGoalTracking& HittableSpawnerGoalTracking() const override {
        return goalTracking_;
    }
    const HittableSpawnerGlobalReservedTargets& GlobalReservedTargets() const {
        return *globalReservedTargets_;
    }

private:
    // The order of these members matters: the cleaner and the hit counter are built with
    // references to the goal tracking or the reserved targets, which must therefore be constructed
    // first and destroyed last.
    class HittableSpawnerGoalTracking goalTracking_;
    std::unique_ptr<HittableSpawnerGlobalReservedTargets> globalReservedTargets_;
    std::unique_ptr<HittableSpawnerReservedTargetsCleaner> reservedTargetsCleaner_;
    std::unique_ptr<BoardEngine::HittableSpawnerDamaging> damaging_;
    // Hits and moves are all that give an idle spawner work: each wakes it. A clearing that waits
    // for a stable board is woken when the board settles, where the board says so.
    const IBoardStability& boardStability_;
    // Declared after the parts, so these subscriptions are destroyed before the parts are.
    Engine::Subscription wakeOnHit_;
    Engine::Subscription wakeOnMove_;
    Engine::Subscription wakeOnSettled_;
};

} // namespace BoardEngine
