#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalLogics.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {

class IPieces;

// One piece of a cluster of adjacent switch collectables: its hit points and whether the bird is
// on it.
class AdjacentSwitchCollectableState final : public RuntimeState,
                                             public IGoalItemsContainerState,
                                             public IHealthState {
public:
    using StateSignal = Engine::Signal<AdjacentSwitchCollectableState*>;

    bool HasCollectable = false;
    std::int32_t Hp = 0;

    std::int32_t HitPoints() const override { return Hp; }
    void SetHitPoints(std::int32_t value) { Hp = value; }
    std::int32_t GoalItems() const override { return HasCollectable ? 1 : 0; }

    StateSignal& CollectableStateChanged() { return collectableStateChanged_; }
    StateSignal& Collected() { return collected_; }
    StateSignal& ClusterDestroyed() { return clusterDestroyed_; }

    // Moves the bird on or off the piece.
    void SetCollectable(bool hasCollectable);
    void Collect() { collected_.Raise(this); }
    void InvokeClusterDestroyed() { clusterDestroyed_.Raise(this); }
    // The same cell or one of its four orthogonal neighbours; false for a piece off the grid.
    bool IsNeighbour(const AdjacentSwitchCollectableState& other) const;

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    StateSignal collectableStateChanged_;
    StateSignal collected_;
    StateSignal clusterDestroyed_;
};

// A piece of a cluster the bird hops through; damaged only while uncaged, and counted for its goal
// only when it dies holding the bird.
class AdjacentSwitchCollectable final : public PieceComponentOf<AdjacentSwitchCollectableState>,
                                        public ICustomGoalCollectable,
                                        public IGoalItemsContainer,
                                        public IAllowDamageWhileBusy {
public:
    static constexpr const char* Description =
        "A piece of a cluster through which a bird hops; the piece holding the bird counts for the goal.";
    // The id of the cage that covers such a piece.
    static constexpr const char* CagePieceId = "cg";

    // The busy state of a dying piece.
    class BusyState final : public IBusyState {};

    // Seconds of board time between the lethal hit and the end of the death sequence.
    float deathDelay = 0.25f;
    // Seconds for which nothing falls into the cell of a piece that dies or is removed.
    float blockGravity = 0.25f;

    void PieceInitialized(IPiece& piece) const override;
    bool CanCollect(IPiece* piece) const override;
    // A busy piece keeps at least 1 hit point.
    bool IsBusyDamageAllowed(const HitInfo& hit, std::int32_t& allowedDamage) const override;
    // Takes the piece off the board without a death, so it counts for no goal.
    void RemovePiece(IPiece* piece) const;

    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<AdjacentSwitchCollectableState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(ICustomGoalCollectable));
        keys.emplace_back(typeid(IGoalItemsContainer));
        keys.emplace_back(typeid(IAllowDamageWhileBusy));
    }

protected:
    void SetInitialState(AdjacentSwitchCollectableState&) const override {}

private:
    static void OnHit(IPiece* piece, const HitInfo& hit);
    static Fibers::Routine DeathSequence(IPiece* piece, float deathDelay, float blockGravity);
};

// Marker: while a piece carrying it stands in a cell, the bird neither leaves nor enters the cell.
class AdjacentSwitchCollectableBlocker final : public PieceComponent {
public:
    static constexpr const char* Description = "Marker: keeps the hopping bird out of and in its cell.";
};

class AdjacentSwitchCollectableGoalLogic final : public DefaultGoalLogicFixedAmount {
public:
    using DefaultGoalLogicFixedAmount::DefaultGoalLogicFixedAmount;
    std::int32_t GetGoalDistance() const override;
};

// Clear-all: the birds still held by matching pieces.
class AdjacentSwitchCollectableClearAllGoalLogic final : public ItemsContainerClearAllGoalLogic {
public:
    AdjacentSwitchCollectableClearAllGoalLogic(IPieces& pieces,
                                               IPieceTrackingListFactory& pieceTrackingListFactory,
                                               std::shared_ptr<const LevelGoal> assetGoal)
        : ItemsContainerClearAllGoalLogic(pieceTrackingListFactory, std::move(assetGoal)), pieces_(pieces) {}
    std::int32_t GetGoalDistance() const override;

private:
    IPieces& pieces_;
};

class AdjacentSwitchCollectableGoalLogicFactory final : public IGoalLogicFactory {
public:
    AdjacentSwitchCollectableGoalLogicFactory(IPieces& pieces,
                                              IPieceTrackingListFactory& pieceTrackingListFactory)
        : pieces_(pieces), pieceTrackingListFactory_(pieceTrackingListFactory) {}
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData>
    CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                 const SpawningConfiguration* spawningConfiguration) override;

private:
    IPieces& pieces_;
    IPieceTrackingListFactory& pieceTrackingListFactory_;
    std::string id_ = "AdjacentSwitchCollectable";
};

} // namespace BoardEngine
