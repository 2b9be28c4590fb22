/*
 * Holds the settings, busy state and flight routines of a rocket whose heads sweep a row or
 * column. A Rocket component gives its piece a death sequence, which creates an ActiveRocketState
 * from the settings and fills it with heads. The functions of RocketHeadUtility keep no data of
 * their own: they work on that state, its heads and the attack scopes passed in. At least one head
 * must be added before RunRocketHeads starts, or its loop ends at once.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <span>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IGameBoard;
class IGravitySystem;
class IPiece;
class IPieces;
class IRocketHeadAttackStrategy;
class RocketHead;

// Durations and delays are in seconds. ActiveRocketState takes a copy for one shot, so a change to
// a component's settings reaches only rockets fired later.
struct RocketConfiguration {
    float unitsPerSec = 10.0f;
    float delayGravityPerHitDuration = 0.0f;
    float delayGravityPerHitDurationFromMagic = 0.0f;
    float rotationDuration = 0.0f;
    float spinMergeDuration = 0.0f;
    float attackDelay = 0.0f;
    // Steps a head may take, the origin being step 0: 20 covers the origin and 19 cells beyond it.
    std::int32_t maxDistance = 20;

    float UnitsPerSec() const { return unitsPerSec; }
    float DelayGravityPerHitDuration() const { return delayGravityPerHitDuration; }
    float DelayGravityPerHitDurationFromMagic() const { return delayGravityPerHitDurationFromMagic; }
    float RotationDuration() const { return rotationDuration; }
    float SpinMergeDuration() const { return spinMergeDuration; }
    float AttackDelay() const { return attackDelay; }
    std::int32_t MaxDistance() const { return maxDistance; }
};

// Marker: the rocket-rotation mechanic never rotates this piece.
class BlockRocketRotation final : public PieceComponent {};

// The busy state of a firing rocket, holding its heads.
class ActiveRocketState final : public IBusyState {
public:
    ActiveRocketState(RocketConfiguration rocketConfiguration, bool comesFromMagicCombo);

    // Raised on a change in either direction and without the value; a listener has to ask
    // IsWaitingForRotation.
    Engine::Signal<> IsWaitingForRotationUpdated;
    float AdditionalGravityDelay = 0.0f;
    // Starts as the configured maxDistance, but locking and flight read this field, so a change
    // alters one shot alone. It has to be made before the heads activate, as that is when they
    // lock their lines.
    std::int32_t MaxDistance = 0;
    Coord Origin;
    float PendingMergeDuration = 0.0f;

    // Heads are only appended, which RunRocketHeads relies on: it keeps each head's count of
    // locked cells by position.
    void AddHead(std::shared_ptr<RocketHead> head) { heads_.push_back(std::move(head)); }
    // Two a rocket, more for a combo's: from the block pool.
    using Heads =
        std::vector<std::shared_ptr<RocketHead>, Fibers::PoolAllocator<std::shared_ptr<RocketHead>>>;
    const Heads& GetHeads() const { return heads_; }
    std::int32_t HeadCount() const { return static_cast<std::int32_t>(heads_.size()); }
    const RocketConfiguration& GetRocketConfiguration() const { return rocketConfiguration_; }
    bool IsWaitingForRotation() const { return isWaitingForRotation_; }
    void SetIsWaitingForRotation(bool value);
    float GetRequiredGravityDelay() const;

private:
    bool comesFromMagicCombo_;
    Heads heads_;
    RocketConfiguration rocketConfiguration_;
    bool isWaitingForRotation_ = false;
};

// The cell a rocket head is over.
class RocketHeadCellOccupancyState final : public RuntimeState, public ICellOccupancy {
public:
    static constexpr BoardEngine::Coord Size{1, 1};
    // The member hides the type of the same name, which is why the class writes BoardEngine::Coord
    // in full.
    BoardEngine::Coord Coord;

    std::int32_t CoordCount() const override { return 1; }
    // Ignored: the head is moved by UpdateHeadAttack writing Coord, not by being put on a cell.
    void SetPrimaryCell(ICell*) override {}
    ICell* GetPrimaryCell() const override;
    std::vector<BoardEngine::Coord> IterateCoords() const override { return {Coord}; }
    BoardEngine::Coord CalculateSize() const override { return Size; }
    Engine::Signal<>& PrimaryCellChanged() override { return primaryCellChanged_; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Engine::Signal<> primaryCellChanged_;
};

// The two-headed rocket that shoots both ways along its row or column when destroyed.
class Rocket final : public PieceComponent {
public:
    RocketConfiguration rocketConfiguration;
    const RocketConfiguration& GetRocketConfiguration() const { return rocketConfiguration; }
    void PieceInitialized(IPiece& piece) const override;

private:
    static Fibers::Routine LethalHitLogic(const Rocket* rocket, IPiece* piece);
};

struct RocketHeadUtility {
    // Seconds from the start of the run, delays and rotation included. 20 cells at 10 units a
    // second take 2 seconds; at 4 units they would need 5, so such heads are cut off on the way.
    static constexpr float MaxTravelTime = 4.5f;

    struct ScopeOfDelay {
        float delay;
        AttackScope* scope;
    };

    // Shared ownership of `state` keeps the heads alive while the routine is suspended between
    // ticks.
    static Fibers::Routine RunRocketHeads(IPiece* activePiece, std::shared_ptr<ActiveRocketState> state,
                                          float unitsPerSec, float attackDelay, IGameBoard* gameBoard);
    // A rocket's few, from the block pool.
    using ScopesOfDelay = std::vector<ScopeOfDelay, Fibers::PoolAllocator<ScopeOfDelay>>;
    static ScopesOfDelay CreateScopesPerDelay(std::span<const std::shared_ptr<RocketHead>> heads,
                                              IGameBoard& gameBoard);
    static void StartHeadAttack(const ActiveRocketState& state, RocketHead& head,
                                IGravitySystem* gravitySystem);
    static void UpdateHeadAttack(ActiveRocketState& state, RocketHead& head, float unitsPerSec,
                                 AttackScope& attackScope, IGravitySystem* gravitySystem, IPieces& pieces,
                                 float elapsedTime, float deltaTime);
    static const IRocketHeadAttackStrategy* GetRocketHeadAttackStrategy(const IPiece& piece);
    static bool HasRocketBlocker(const IPieces& pieces, Coord target);
    static void TryRotateRocket(Coord target, const IPieces& pieces, Coord attackDir);
    static std::int32_t VisitAllTargetsForSingleRocketHead(const ActiveRocketState& state,
                                                           const RocketHead& head, AttackScope& attacks,
                                                           const IPieces& pieces);
    // Unlocks the cells from the head's CellNumber up to the first lockedCells cells of its line.
    static void ReleaseUnreachedTargets(const RocketHead& head, std::int32_t lockedCells,
                                        AttackScope& attacks, const IPieces& pieces);
};

} // namespace BoardEngine
