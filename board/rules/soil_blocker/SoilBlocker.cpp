/*
 * Breaks a numbered group of soil pieces in a wave that starts at the piece hit. Pieces are sorted
 * into groups as the tracker reports them. A lethal hit on a piece of a living group gives each
 * member a delay by its distance from the hit, takes the group out of the table and then kills the
 * members. Each member's own death routine waits out its delay, so the delays have to be written
 * before the deaths begin.
 */
#include "board/rules/soil_blocker/SoilBlocker.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/PieceTrackingList.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace BoardEngine {

// Copies the two values but not the signal: subscribers stay with the original state.
std::shared_ptr<IRuntimeState> SoilBlockerState::CreateCopy() const {
    auto copy = std::make_shared<SoilBlockerState>();
    copy->GroupId = GroupId;
    copy->deathDelay_ = deathDelay_;
    return copy;
}

// A null or a state of another type fails the cast and compares as different.
bool SoilBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const SoilBlockerState*>(other);
    return o != nullptr && o->GroupId == GroupId && o->deathDelay_ == deathDelay_;
}

void SoilBlocker::PieceInitialized(IPiece& piece) const {
    const SoilBlocker* self = this;
    piece.InstallDeathSequence([self](IPiece* dying) { return LethalHitLogic(self, dying); });
}

Fibers::Routine SoilBlocker::LethalHitLogic(const SoilBlocker* self, IPiece* piece) {
    auto* state = piece->States().GetState<SoilBlockerState>();
    // The initial delay is the lower bound, so a piece without a state, or one with no delay set,
    // still waits that long.
    const float delay = std::max(state != nullptr ? state->DeathDelay() : 0.0f, self->initialDeathDelay);
    IGameBoard& board = piece->GameBoard();
    // Covers the wave delay only; the final delay at the end is not part of the block.
    if (auto* gravity = board.GetSystem<IGravitySystem>(); gravity != nullptr && piece->Cell() != nullptr)
        gravity->BlockCellForSeconds(piece->Cell()->coord(), delay);
    const auto clock = board.Clock();
    float elapsed = 0.0f;
    bool raised = false;
    // Counts clock steps instead of waiting once, because the busy mark and the signal need
    // attention along the way. A delay of zero skips the loop and with it the signal.
    while (elapsed < delay) {
        // Repeated on each pass: if another busy state is present at first and ends during the
        // wait, the soil's own mark takes over.
        if (!piece->IsBusy()) piece->Busyness().Set(Fibers::MakePooledShared<SoilBusyState>());
        const float step = clock->DeltaTime();
        elapsed += step;
        // Raises the signal once, when no more than one step is left. With a delay of 0.25 and
        // steps of 0.1, 0.15 remains after the first step and 0.05 after the second, so the second
        // raises it.
        if (!raised && delay - elapsed <= step) {
            raised = true;
            if (state != nullptr) state->InvokeIsBeingRemoved();
        }
        co_yield nullptr;
    }
    if (self->finalDeathDelay > 0.0f) co_yield BoardTime::Wait(clock, self->finalDeathDelay);
}

// ---- groups ------------------------------------------------------------------------------------

Coord SoilBlockerGroup::GetPieceCoord(const IPiece* piece) const {
    const auto it = pieceCoords_.find(piece);
    // Zero is also a real coordinate, so the result does not tell an unknown piece from one
    // standing there.
    return it != pieceCoords_.end() ? it->second : Coord::Zero;
}

void SoilBlockerGroup::Add(IPiece* piece) {
    // Recorded once, when the piece is added; the wave measures distances from these coordinates
    // even if a piece has since left its cell.
    const Coord at = piece->Cell() != nullptr ? piece->Cell()->coord() : Coord::Zero;
    pieces_.push_back(piece);
    pieceCoords_[piece] = at;
    coords_.push_back(at);
}

void SoilBlockerGroup::Destroy() {
    // Pieces whose death is already under way, possibly the hit one, are not killed a second time.
    for (IPiece* piece : pieces_)
        if (!piece->IsDying()) piece->Die();
}

void SoilBlockerGroups::AddPiece(IPiece* piece) {
    const auto* state = piece->States().GetState<SoilBlockerState>();
    if (state == nullptr) return;
    blockerGroups_[state->GroupId].Add(piece);
    ++blockerCounter_[state->GroupId];
}

SoilBlockerGroup SoilBlockerGroups::GetGroup(std::int32_t groupId) const {
    const auto it = blockerGroups_.find(groupId);
    return it != blockerGroups_.end() ? it->second : SoilBlockerGroup();
}

const SoilBlockerGroup* SoilBlockerGroups::FindGroup(std::int32_t groupId) const {
    const auto it = blockerGroups_.find(groupId);
    // The pointer stays valid while other groups are added or erased, since std::map keeps its
    // nodes in place, and ends with this group's own destruction.
    return it != blockerGroups_.end() ? &it->second : nullptr;
}

std::int32_t SoilBlockerGroups::GetGroupSize(std::int32_t groupId) const {
    const auto it = blockerCounter_.find(groupId);
    return it != blockerCounter_.end() ? it->second : 0;
}

void SoilBlockerGroups::DestroyGroup(std::int32_t groupId) {
    // Raised even for an id without a group. The lookup follows it, so a subscriber that changes
    // the table cannot leave a stale iterator.
    groupIsGettingDestroyed_.Raise(groupId);
    const auto it = blockerGroups_.find(groupId);
    if (it == blockerGroups_.end()) return;
    // Taken out first: a piece's death must not find its group alive again.
    SoilBlockerGroup group = std::move(it->second);
    blockerGroups_.erase(it);
    group.Destroy();
}

void SoilBlockerGroupDestroyer::DestroyGroup(IPiece* piece) {
    const auto* state = piece->States().GetState<SoilBlockerState>();
    if (state == nullptr) return;
    const std::int32_t groupId = state->GroupId;
    // The first lethal hit erases the group, so later hits on its falling pieces stop here and do
    // not rewrite running delays.
    if (!groups_.IsGroupAlive(groupId)) return;
    CalculateDeathDelaysForEntireGroup(piece, groupId);
    groupIsGettingDestroyed_.Raise(groupId);
    groups_.DestroyGroup(groupId);
}

void SoilBlockerGroupDestroyer::CalculateDeathDelaysForEntireGroup(IPiece* initialPiece,
                                                                   std::int32_t groupId) {
    const SoilBlockerGroup* group = groups_.FindGroup(groupId);
    // The hit piece's settings time the whole group, whatever type the others are.
    const auto* settings = initialPiece->Definition().GetComponent<SoilBlocker>();
    if (group == nullptr || settings == nullptr) return;
    const std::int32_t size = groups_.GetGroupSize(groupId);
    auto setDelay = [](IPiece* piece, float delay) {
        if (auto* state = piece->States().GetState<SoilBlockerState>()) state->SetDeathDelay(delay);
    };
    std::set<const IPiece*> visited = {initialPiece};
    std::vector<Coord> reached = {group->GetPieceCoord(initialPiece)};
    setDelay(initialPiece, settings->initialDeathDelay);
    // Each pass is one ring further out. The size may count pieces destroyed earlier under this
    // id, so the loop also needs the exit for an empty ring.
    for (std::int32_t k = 1; static_cast<std::int32_t>(visited.size()) < size; ++k) {
        std::vector<Coord> newCoords;
        // With initial delay 0.1, delay per neighbour 0.2 and modifier 0.5, rings 1, 2 and 3 get
        // 0.3, about 0.37 and 0.4 seconds. A modifier of zero or more keeps the divisor at 1 or
        // above.
        const float delay =
            settings->initialDeathDelay +
            settings->deathDelayPerNeighbourDistance /
                (settings->deathDelaySpeedModiferPerNeighbourDistance * static_cast<float>(k - 1) + 1.0f) *
                static_cast<float>(k);
        for (IPiece* piece : group->Pieces()) {
            if (visited.contains(piece)) continue;
            const Coord at = group->GetPieceCoord(piece);
            // Diagonals count as touching: (2,2) reaches (3,3) but not (4,2). Finds go to
            // newCoords first, so a piece found in this pass cannot extend the same ring.
            for (const Coord c : reached)
                if (std::abs(static_cast<std::int64_t>(at.x) - c.x) <= 1 &&
                    std::abs(static_cast<std::int64_t>(at.y) - c.y) <= 1) {
                    setDelay(piece, delay);
                    visited.insert(piece);
                    newCoords.push_back(at);
                    break;
                }
        }
        // A group that is not connected, or whose id was used again, has nothing further to reach:
        // what the wave missed goes with the hit piece.
        if (newCoords.empty()) break;
        reached.insert(reached.end(), newCoords.begin(), newCoords.end());
    }
    for (IPiece* piece : group->Pieces())
        if (!visited.contains(piece)) setDelay(piece, settings->initialDeathDelay);
}

SoilBlockerPiecesTracker::SoilBlockerPiecesTracker(IPieceTrackingListFactory& factory, std::string pieceId)
    : pieceId_(std::move(pieceId)) {
    pieceTrackingList_ = factory.CreateAllPieceTrackingList(
        PieceTypePredicate{[this](const IPieceDefinition& type) { return type.Id() == pieceId_; }, {}});
    // Both lambdas capture this, so the tracker must stay at one address once constructed.
    forward_ = pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { added_.Raise(piece); });
}

const std::vector<IPiece*>& SoilBlockerPiecesTracker::GetAllPieces() const {
    return pieceTrackingList_->GetAllPieces();
}

SoilBlockerSystem::SoilBlockerSystem(IPieceTrackingListFactory& pieceTrackingListFactory,
                                     IAttackSystem& attackSystem)
    : piecesTracker_(pieceTrackingListFactory, BLOCKER_PIECE_ID), blockerGroupDestroyer_(blockerGroups_) {
    pieceAdded_ = piecesTracker_.OnSoilBlockerPieceAdded().Subscribe(
        [this](IPiece* piece) { blockerGroups_.AddPiece(piece); });
    lethalHit_ =
        attackSystem.PieceLethalHit().Subscribe([this](const HitInfo& hit) { OnPieceLethalHit(hit); });
}

void SoilBlockerSystem::OnPieceLethalHit(const HitInfo& hit) {
    // Tests for the state and not the piece type, so any piece carrying the state can set off its
    // group.
    if (hit.piece != nullptr && hit.piece->States().GetState<SoilBlockerState>() != nullptr)
        blockerGroupDestroyer_.DestroyGroup(hit.piece);
}

} // namespace BoardEngine
