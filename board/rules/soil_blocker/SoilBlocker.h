/*
 * Declares the soil's runtime state, its piece component and the board system that breaks soil in
 * groups. The component holds the timing shared by a piece type, while the state holds one piece's
 * group and delay. The system owns the tracker, the group table and the destroyer: the tracker
 * feeds the table, and the destroyer reads it to time the wave before emptying the entry. Groups
 * refer to pieces by bare pointer and do not own them.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

class IAttackSystem;
class IPiece;
class IPieceTrackingList;
class IPieceTrackingListFactory;
struct HitInfo;

// A soil piece's group and its delay in the group's breaking wave. Level data stores it as
// "SoilBlockerState": "g" group, "dd" death delay in seconds.
class SoilBlockerState final : public RuntimeState {
public:
    // Zero is an ordinary group id, so pieces left at the default all belong to one group.
    std::int32_t GroupId = 0;

    float DeathDelay() const { return deathDelay_; }
    void SetDeathDelay(float value) { deathDelay_ = value; }
    Engine::Signal<>& IsBeingRemoved() { return isBeingRemoved_; }
    // Called by the piece's death routine shortly before its wave delay runs out.
    void InvokeIsBeingRemoved() { isBeingRemoved_.Raise(); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    float deathDelay_ = 0.0f;
    Engine::Signal<> isBeingRemoved_;
};

class SoilBlocker final : public PieceComponentOf<SoilBlockerState> {
public:
    static constexpr const char* Description =
        "Soil in numbered groups: a lethal hit on one piece breaks its whole group in a wave.";

    // Marks a piece as busy while it waits for its turn in the wave.
    class SoilBusyState final : public IBusyState {};

    // Delay of the hit piece, and the base to which every ring's delay is added.
    float initialDeathDelay = 0.0f;
    float deathDelayPerNeighbourDistance = 0.0f;
    // Waited after the wave delay, the same for each piece whatever its ring.
    float finalDeathDelay = 0.0f;
    // Shapes the spacing of the rings: 0 spaces them evenly, values between 0 and 1 bring later
    // rings closer together, and 1 breaks all rings beyond the hit piece at the same moment. Above
    // 1, farther rings break sooner than nearer ones.
    float deathDelaySpeedModiferPerNeighbourDistance = 0.0f;

    float InitialDeathDelay() const { return initialDeathDelay; }
    float DeathDelayPerNeighbourDistance() const { return deathDelayPerNeighbourDistance; }
    float DeathDelaySpeedModiferPerNeighbourDistance() const {
        return deathDelaySpeedModiferPerNeighbourDistance;
    }

    void PieceInitialized(IPiece& piece) const override;

protected:
    // Leaves a new state at its defaults, group 0 and no delay.
    void SetInitialState(SoilBlockerState&) const override {}

private:
    static Fibers::Routine LethalHitLogic(const SoilBlocker* self, IPiece* piece);
};

class SoilBlockerGroup final {
public:
    const std::vector<IPiece*>& Pieces() const { return pieces_; }
    const std::vector<Coord>& Coords() const { return coords_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(pieces_.size()); }
    Coord GetPieceCoord(const IPiece* piece) const;

    void Add(IPiece* piece);
    void Destroy();

private:
    // Runs parallel to coords_: Add appends to both, so equal indexes mean the same piece.
    std::vector<IPiece*> pieces_;
    std::map<const IPiece*, Coord> pieceCoords_;
    std::vector<Coord> coords_;
};

class SoilBlockerGroups final {
public:
    void AddPiece(IPiece* piece);
    // Turns false before the first member is told to die, because the entry is erased first.
    bool IsGroupAlive(std::int32_t groupId) const { return blockerGroups_.contains(groupId); }
    // An empty group, not stored, for an id without one.
    SoilBlockerGroup GetGroup(std::int32_t groupId) const;
    // Every piece ever added under the id, destroyed ones included.
    std::int32_t GetGroupSize(std::int32_t groupId) const;
    void DestroyGroup(std::int32_t groupId);
    const SoilBlockerGroup* FindGroup(std::int32_t groupId) const;

    Engine::Signal<std::int32_t>& GroupIsGettingDestroyed() { return groupIsGettingDestroyed_; }

private:
    std::map<std::int32_t, SoilBlockerGroup> blockerGroups_;
    // Never lowered, so it can exceed the Count() of the living group when an id is used again.
    std::map<std::int32_t, std::int32_t> blockerCounter_;
    Engine::Signal<std::int32_t> groupIsGettingDestroyed_;
};

class SoilBlockerGroupDestroyer final {
public:
    explicit SoilBlockerGroupDestroyer(SoilBlockerGroups& groups) : groups_(groups) {}
    void DestroyGroup(IPiece* piece);
    void CalculateDeathDelaysForEntireGroup(IPiece* initialPiece, std::int32_t groupId);
    // Raised once the delays are set and while the group can still be looked up; the table's own
    // signal with the same id follows.
    Engine::Signal<std::int32_t>& GroupIsGettingDestroyed() { return groupIsGettingDestroyed_; }

private:
    // Not owned: the table must outlive the destroyer.
    SoilBlockerGroups& groups_;
    Engine::Signal<std::int32_t> groupIsGettingDestroyed_;
};

class SoilBlockerPiecesTracker final {
public:
    SoilBlockerPiecesTracker(IPieceTrackingListFactory& factory, std::string pieceId);
    Engine::Signal<IPiece*>& OnSoilBlockerPieceAdded() { return added_; }
    const std::vector<IPiece*>& GetAllPieces() const;

private:
    std::string pieceId_;
    std::shared_ptr<IPieceTrackingList> pieceTrackingList_;
    Engine::Signal<IPiece*> added_;
    // Declared last and so destroyed first, before the signal it forwards to.
    Engine::Subscription forward_;
};

class SoilBlockerSystem final : public SystemNoStart {
public:
    // The tracker compares this with the whole type id, so soil of another type id does not join a
    // group.
    static constexpr const char* BLOCKER_PIECE_ID = "csb";

    SoilBlockerSystem(IPieceTrackingListFactory& pieceTrackingListFactory, IAttackSystem& attackSystem);

    SoilBlockerGroups& Groups() { return blockerGroups_; }
    SoilBlockerGroupDestroyer& Destroyer() { return blockerGroupDestroyer_; }
    const std::vector<IPiece*>& GetAllPieces() const { return piecesTracker_.GetAllPieces(); }

private:
    void OnPieceLethalHit(const HitInfo& hit);

    // The order matters: the destroyer is built on blockerGroups_, and the subscriptions come last
    // so that they are destroyed before the members their handlers use.
    SoilBlockerPiecesTracker piecesTracker_;
    SoilBlockerGroups blockerGroups_;
    SoilBlockerGroupDestroyer blockerGroupDestroyer_;
    Engine::Subscription pieceAdded_, lethalHit_;
};

} // namespace BoardEngine
