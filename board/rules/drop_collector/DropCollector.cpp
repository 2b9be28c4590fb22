/*
 * Collects drop-collectible pieces once they rest on a cell where their way down ends. The system
 * keeps a list of such cells, rebuilt at Start and when the enabled cells change, and a map of
 * which pieces were last seen falling. The end of a fall sweeps the whole list and collects at
 * once, as does uncovering a piece; a piece that is added or turns collectable in place goes
 * through a delayed routine instead. Both routes end in PieceCollector.
 */
#include "board/rules/drop_collector/DropCollector.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/rules/pendant/Pendant.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

// Credits the goal before removing, while the piece is still in place. The container is fetched
// first, so nothing is read through the piece after Remove.
void PieceCollector::Collect(IPiece* piece) {
    IPieces& pieces = piece->GameBoard().Pieces();
    pieces.CollectForGoal(piece);
    pieces.Remove(piece);
}

namespace {

Fibers::Routine CollectAfterTicks(IPiece* piece, IPieceCollector* decoratee) {
    // While this state is set CanGetCollected refuses the piece, so a sweep during the wait leaves
    // it to this routine.
    piece->Busyness().Set(Fibers::MakePooledShared<DelayedCollectionState>());
    co_yield Fibers::FiberHelper::WaitForFrames(DelayedPieceCollector::FRAME_COUNT_TO_COLLECT);
    // Cleared before the cell test below: listeners to busy changes may run here, and if one of
    // them collects the piece, that test stops a second collection.
    if (piece->Busyness().IsBusyWith<DelayedCollectionState>())
        piece->Busyness().Clear<DelayedCollectionState>();
    // Destroyed meanwhile by something else: nothing is left to collect.
    if (piece->Cell() == nullptr) co_return;
    decoratee->Collect(piece);
}

// Pieces that can be worn down or emptied count as obstacles in IsCollectingCell, even when drops
// could fall through them.
bool HasHitPoints(const IPieceDefinition& definition) {
    return definition.HasComponent<Health>() || definition.HasComponent<GoalItemsContainer>() ||
           definition.HasComponent<Pendant>();
}

} // namespace

void DelayedPieceCollector::Collect(IPiece* piece) {
    // Steps once a board tick, after the systems.
    gameBoard_.RunLogic(CollectAfterTicks(piece, &decoratee_));
}

DropCollectorSystem::DropCollectorSystem(IGameBoard& gameBoard, ICells& cells, IPieces& pieces,
                                         IGravitySystem* gravitySystem)
    : cells_(cells), pieces_(pieces), gravitySystem_(gravitySystem),
      delayedCollector_(gameBoard, pieceCollector_) {
    subscriptions_.reserve(4); // with the three Start adds
    // Subscribed here and not in Start, so a change of enabled cells before Start already builds
    // the list.
    subscriptions_.push_back(cells_.EnabledCellsChanged().Subscribe([this] { RebuildCollectingCells(); }));
}

DropCollectorSystem::~DropCollectorSystem() = default;

void DropCollectorSystem::Start() {
    subscriptions_.push_back(SubscribePieceAdded(
        pieces_, [](const IPieceDefinition& type) { return type.HasComponent<DropCollectible>(); },
        [this](IPiece* p) { OnPieceAdded(p); }));
    // A removed top piece may free a drop below it.
    subscriptions_.push_back(SubscribePieceRemoved(
        pieces_,
        [](const IPieceDefinition& type) {
            return type.HasComponent<DropCollectible>() || type.BoardLayer() == BoardLayer::Top;
        },
        [this](IPiece* p) { OnPieceRemoved(p); }));
    if (gravitySystem_ != nullptr)
        subscriptions_.push_back(
            gravitySystem_->DetachedPieceShouldReachBottom().Subscribe([this](IPiece* p) {
                // Reacts only to pieces with an entry in the map. The entry is erased before
                // Collect, because the removal can erase it too through OnPieceRemoved and leave
                // the iterator invalid.
                auto it = pieceFallingStates_.find(p);
                if (it == pieceFallingStates_.end()) return;
                pieceFallingStates_.erase(it);
                pieceCollector_.Collect(p);
            }));
    // Pieces placed before Start never reached the subscription above, so they are hooked up here.
    // No creation signal is raised for them.
    for (ICell* cell : cells_.Iterate(CellsFilter::AllCells))
        if (IPiece* main = cell->GetPiece(BoardLayer::Main);
            main != nullptr && main->Definition().HasComponent<DropCollectible>())
            Listen(main);
    RebuildCollectingCells();
}

void DropCollectorSystem::RebuildCollectingCells() {
    collectingCells_.clear();
    const std::vector<ICell*> enabled = cells_.Iterate(CellsFilter::OnlyEnabledCells);
    // Room for all at once: growing cell by cell took a block at every doubling.
    collectingCells_.reserve(enabled.size());
    for (ICell* cell : enabled)
        if (IsCollectingCell(*cell)) collectingCells_.push_back(cell);
    built_ = true;
}

bool DropCollectorSystem::IsCollectingCell(const ICell& cell) const {
    if (cell.Traits().Has<CellTraitBlockDownwardsGravity>()) return true;
    // A portal source sends the drop on elsewhere, so its way does not end here.
    if (const auto* portal = cell.Traits().Get<CellTraitPortal>(); portal != nullptr && portal->IsSource)
        return false;
    const Coord at = cell.coord();
    // Walks down towards row 0. From y = 2, with row 1 disabled and row 0 enabled but empty, the
    // answer is false, as a drop could still go lower; with both rows disabled the loop runs out
    // and the cell collects. A cell at y = 0 skips the loop and collects.
    for (std::int32_t y = at.y - 1; y >= 0; --y) {
        const ICell* below = cells_.Get(at.x, y, CellsFilter::OnlyEnabledCells);
        if (below == nullptr) continue;
        if (const auto* portal = below->Traits().Get<CellTraitPortal>();
            portal != nullptr && portal->IsDestination)
            return true;
        const IPiece* main = below->GetPiece(BoardLayer::Main);
        if (main == nullptr) return false;
        if (!main->Definition().HasComponent<GravityFallThrough>() || HasHitPoints(main->Definition()))
            return false;
    }
    return true;
}

bool DropCollectorSystem::IsCellCollecting(const ICell* cell) const {
    return cell != nullptr &&
           std::find(collectingCells_.begin(), collectingCells_.end(), cell) != collectingCells_.end();
}

// A column can hold several collecting cells, for instance above a gravity blocker; the first in
// list order wins, and null means none.
ICell* DropCollectorSystem::GetCollectionCellInColumn(std::int32_t col) const {
    for (ICell* cell : collectingCells_)
        if (cell->coord().x == col) return cell;
    return nullptr;
}

bool DropCollectorSystem::IsPieceOnCollectingCell(const IPiece* piece) const {
    return piece != nullptr && built_ && IsCellCollecting(piece->Cell());
}

namespace {

bool IsCollectableNow(const IPiece* piece) {
    const auto* dynamic = piece->States().GetStateImplementing<IDynamicCollectabilityState>();
    return dynamic == nullptr || dynamic->CanBeCollected();
}

} // namespace

bool DropCollectible::MayBeCollectedNow(const IPiece& piece) const {
    return IsCollectableNow(&piece);
}

// Does not check that the cell is a collecting one; callers do that first or pass pieces from the
// list.
bool DropCollectorSystem::CanGetCollected(IPiece* piece) const {
    if (piece == nullptr || !piece->Definition().HasComponent<DropCollectible>()) return false;
    if (piece->Busyness().IsBusyWith<DelayedCollectionState>()) return false;
    if (piece->States().HasState<PortalExitState>() || GravityUtility::IsFalling(piece)) return false;
    if (!IsCollectableNow(piece)) return false;
    const ICell* cell = piece->Cell();
    if (cell == nullptr) return false;
    const IPiece* top = cell->GetTopPiece();
    return top == piece || top == nullptr ||
           top->Definition().FindComponentImplementing<TargetValueEvaluation::Elements::IBubble>() !=
               nullptr ||
           top->Definition().FindComponentImplementing<IOverlay>() != nullptr;
}

void DropCollectorSystem::Listen(IPiece* piece) {
    piece->Own(piece->Busyness().BusyStateChanged().Subscribe([this, piece] { OnBusyStateChanged(piece); }));
    // Looked up once, so a collectability state attached later is not listened to.
    if (auto* dynamic = piece->States().GetStateImplementing<IDynamicCollectabilityState>())
        piece->Own(
            dynamic->CollectabilityChanged().Subscribe([this, piece] { OnCollectabilityChanged(piece); }));
}

void DropCollectorSystem::OnPieceAdded(IPiece* piece) {
    if (!piece->Definition().HasComponent<DropCollectible>()) return;
    Listen(piece);
    dropCollectibleCreated_.Raise(piece);
    if (IsCellCollecting(piece->Cell()) && CanGetCollected(piece)) CollectDelayed(piece);
}

void DropCollectorSystem::OnPieceRemoved(IPiece* piece) {
    if (piece->Definition().HasComponent<DropCollectible>()) {
        pieceFallingStates_.erase(piece);
        dropCollectibleRemoved_.Raise(piece);
    }
    ICell* cell = piece->Cell();
    if (cell == nullptr || piece->Definition().BoardLayer() != BoardLayer::Top || !IsCellCollecting(cell))
        return;
    // The removed piece may still sit in its slot at this point; only a different top piece keeps
    // the cell covered.
    if (cell->GetPiece(BoardLayer::Top) != nullptr && cell->GetPiece(BoardLayer::Top) != piece) return;
    IPiece* main = cell->GetPiece(BoardLayer::Main);
    if (main != nullptr && main != piece && main->Definition().HasComponent<DropCollectible>() &&
        IsCollectableNow(main))
        pieceCollector_.Collect(main);
}

void DropCollectorSystem::OnBusyStateChanged(IPiece* piece) {
    const bool falling = GravityUtility::IsFalling(piece);
    auto it = pieceFallingStates_.find(piece);
    // Copied out before the sweep, which can erase entries and invalidate the iterator. A piece
    // without an entry counts as not falling, so its first event never sweeps; stored true and now
    // false does.
    const bool wasFalling = it != pieceFallingStates_.end() && it->second;
    if (wasFalling && !falling) CollectionSweep();
    pieceFallingStates_[piece] = falling;
}

void DropCollectorSystem::OnCollectabilityChanged(IPiece* piece) {
    // A piece already at rest has no fall left to end, so no sweep would pick it up for this
    // change.
    if (IsCellCollecting(piece->Cell()) && CanGetCollected(piece)) CollectDelayed(piece);
}

void DropCollectorSystem::CollectionSweep() {
    // Works on a copy, since collecting can set off a rebuild of the list during the loop.
    const std::vector<ICell*> points = collectingCells_;
    for (ICell* cell : points) {
        IPiece* main = cell->GetPiece(BoardLayer::Main);
        if (CanGetCollected(main)) pieceCollector_.Collect(main);
    }
}

void DropCollectorSystem::CollectDelayed(IPiece* piece) {
    delayedCollector_.Collect(piece);
}

} // namespace BoardEngine
