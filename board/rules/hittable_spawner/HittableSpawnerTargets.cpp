/*
 * Decides which cells and pieces a spawner may replace, and reserves the ones it picks. TryReserve
 * asks TryFindTarget for one candidate at a time: the static rules filter the board, the injected
 * selector picks, and ReserveTarget records the target board-wide, holds gravity unless the
 * spawner allows it, and marks the piece. Those marks feed back into the rules, which refuse a
 * piece that is already reserved. The cleaner empties the board-wide list once a move has been
 * made and the board is stable again.
 */
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/gravity/NoPortalEntryAllowedState.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"

#include <algorithm>

namespace BoardEngine {

// ---- rules -------------------------------------------------------------------------------------

bool HittableSpawnerTargetRules::IsCellPreventedForSpawner(const ICell& cell,
                                                           const HittableSpawner& spawner) {
    const auto* trait = cell.Traits().Get<CellTraitPreventHittableSpawn>();
    // Without the trait, or without a piece to spawn, nothing is prevented. The trait lists ids of
    // spawned pieces, so one cell can refuse one spawner and accept another.
    if (trait == nullptr || spawner.PieceDefinition() == nullptr) return false;
    const std::string& own = spawner.PieceDefinition()->Id();
    return std::find(trait->PieceIds.begin(), trait->PieceIds.end(), own) != trait->PieceIds.end();
}

// True when the piece already has exactly the colours asked for, in which case IsPieceReplacable
// refuses it. None never matches, so a spawner without a colour is not held back here.
bool HittableSpawnerTargetRules::MatchesColors(MatchColors matchColors, const IPiece& piece) {
    if (matchColors == MatchColors::None) return false;
    const auto* colours = piece.GetState<ColorableState>();
    return colours != nullptr && colours->Colors == matchColors;
}

// Refuses a mere recolouring: the cell forbids colouring, a colour is asked for, and the piece
// would be replaced by one of its own id. A spawn with a different id still passes on such a cell.
bool HittableSpawnerTargetRules::IsBlockedByPreventColoring(MatchColors matchColors, const IPiece& piece,
                                                            const IPieceDefinition* replaceWith) {
    if (matchColors == MatchColors::None || piece.Cell() == nullptr ||
        !piece.Cell()->Traits().Has<CellTraitPreventColoring>())
        return false;
    return replaceWith != nullptr && piece.Definition().Id() == replaceWith->Id();
}

// A replacement in the same layer takes over the old piece's place. In another layer it needs that
// layer free at the piece's cell, so a piece without a cell fails there.
bool HittableSpawnerTargetRules::CanReplacePieceOrOtherLayerIsEmpty(const IPiece& piece,
                                                                    const IPieceDefinition* replace,
                                                                    const IPieceDefinition* replaceWith) {
    if (replace == nullptr || replaceWith == nullptr) return false;
    if (replace->BoardLayer() == replaceWith->BoardLayer()) return true;
    return piece.Cell() != nullptr && !piece.Cell()->HasPieceInLayer(replaceWith->BoardLayer());
}

bool HittableSpawnerTargetRules::IsPieceReplacable(const IPieceDefinition* replace,
                                                   const IPieceDefinition* replaceWith,
                                                   MatchColors matchColors, const IPiece& piece) {
    // Definitions are compared by address, not by id, so both pointers must come from the same set
    // of definitions. A null replace matches no piece.
    if (&piece.Definition() != replace) return false;
    // ReserveTarget adds this state when reserved pieces may go on falling. Such a piece can still
    // be busy with its fall, which the busy check below lets through, so this state is what shows
    // that it is taken.
    if (piece.States().HasState<AllowGravityState>()) return false;
    if (piece.IsBusy()) {
        const IBusyState* busy = piece.Busyness().Get();
        // A busy lock, or anything but a fall, holds the piece for someone else.
        if (busy == nullptr) return false;
        // A falling piece stays a valid target, since ReserveTarget can stop the fall or wait for
        // it to end. A fall that was force-stopped is refused like any other busy state.
        const auto* fall = dynamic_cast<const GravityBusyState*>(busy);
        if (fall == nullptr || fall->IsForceStopped()) return false;
    }
    if (MatchesColors(matchColors, piece)) return false;
    if (IsBlockedByPreventColoring(matchColors, piece, replaceWith)) return false;
    if (!CanReplacePieceOrOtherLayerIsEmpty(piece, replace, replaceWith)) return false;
    return !piece.States().HasState<HittableSpawnerBlockerState>();
}

// The cell's own ban comes first, so it holds for empty cells too. A null piece stands for an
// empty main layer and is settled by the spawner's setting alone; the checks after it need a
// piece.
bool HittableSpawnerTargetRules::CanTargetPiece(const IPieceDefinition* replace,
                                                const IPieceDefinition* replaceWith, MatchColors matchColors,
                                                IPiece* piece, const ICell* cell,
                                                const ICellBlockerSystem* cellBlockerSystem,
                                                const HittableSpawner& spawner) {
    if (cell != nullptr && IsCellPreventedForSpawner(*cell, spawner)) return false;
    if (piece == nullptr) return spawner.AllowTargetingEmptyMainLayerCell();
    if (&piece->Definition() != replace) return false;
    // Position blocks are looked up by the piece's own cell, not by the cell argument, and a piece
    // without a cell skips them.
    if (cellBlockerSystem != nullptr && piece->Cell() != nullptr &&
        cellBlockerSystem->IsPositionBlocked(piece->Cell()->coord()))
        return false;
    if (!IsPieceReplacable(replace, replaceWith, matchColors, *piece)) return false;
    return piece->Cell() == nullptr || !piece->Cell()->HasComponentInAnyLayer<HittableSpawnerBlocker>();
}

bool HittableSpawnerTopmostTargetRules::CanTargetPiece(const IPieceDefinition* replace,
                                                       const IPieceDefinition* replaceWith,
                                                       MatchColors matchColors, IPiece* piece,
                                                       const ICell* cell,
                                                       const ICellBlockerSystem* cellBlockerSystem,
                                                       const HittableSpawner& spawner, const ICells& cells) {
    if (!HittableSpawnerTargetRules::CanTargetPiece(replace, replaceWith, matchColors, piece, cell,
                                                    cellBlockerSystem, spawner))
        return false;
    // Stricter than the base rule about the cell: a null one is refused here, because there is no
    // column to look up.
    return cell != nullptr && IsTheCellTopmost(*cell, cells);
}

bool HittableSpawnerTopmostTargetRules::IsTheCellTopmost(const ICell& cell, const ICells& cells) {
    const Coord at = cell.coord();
    // Rows grow upwards: for a cell at y 3 on a board of 9 rows, rows 4 to 8 are looked at.
    // Missing cells, empty ones and other pieces such as bubbles are passed over.
    for (std::int32_t y = at.y + 1; y < cells.Rows(); ++y) {
        const ICell* above = cells.Get(at.x, y);
        if (above == nullptr) continue;
        const IPiece* piece = above->GetPiece(BoardLayer::Main);
        if (piece == nullptr) continue;
        const std::string& id = piece->Definition().Id();
        if (PieceIdentification::IsNormal(id) || PieceIdentification::IsBooster(id)) return false;
    }
    return true;
}

// ---- board-wide reservations -------------------------------------------------------------------

void HittableSpawnerGlobalReservedTargets::Remove(const HittableSpawnerTarget* target) {
    // Matched by address. A target that is no longer in the list, for instance after Clear, is not
    // found and the list stays as it is.
    auto it =
        std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t.get() == target; });
    if (it != targets_.end()) targets_.erase(it);
}

bool HittableSpawnerGlobalReservedTargets::IsCellTargeted(const ICell* cell) const {
    if (cell == nullptr) return false;
    // Compared by coordinate, so the answer does not depend on both sides holding the same cell
    // object.
    const Coord at = cell->coord();
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const auto& t) { return t->Cell() != nullptr && t->Cell()->coord() == at; });
}

HittableSpawnerReservedTargetsCleaner::HittableSpawnerReservedTargetsCleaner(
    BoardInput* boardInput, IHittableSpawnerGlobalReservedTargets& globalReservedTargets,
    const IBoardStability& boardStability)
    : globalReservedTargets_(globalReservedTargets), boardStability_(boardStability) {
    // With no input there is no subscription, and the cleaner stays idle unless HandleMadeMove is
    // called directly.
    if (boardInput != nullptr)
        madeMove_ =
            boardInput->Events().MadeMove().Subscribe([this](const DetectedInput& i) { HandleMadeMove(i); });
}

void HittableSpawnerReservedTargetsCleaner::HandleMadeMove(const DetectedInput&) {
    // Only raises the flag. Clearing here would drop reservations while the board may still be
    // working through the move, so Tick does it once the board is stable.
    shouldBeClearedWhenStable_ = true;
}

void HittableSpawnerReservedTargetsCleaner::Tick() {
    if (!shouldBeClearedWhenStable_ || !boardStability_.IsBoardStable()) return;
    globalReservedTargets_.Clear();
    // Lowered after clearing, so that reservations made later survive further stable ticks until
    // the next move.
    shouldBeClearedWhenStable_ = false;
}

// ---- reservation -------------------------------------------------------------------------------

bool HittableSpawnerTargetReserverBase::CanReserveTarget(const HittableSpawnerTarget& target) const {
    return target.HasPiece() || spawner_.AllowTargetingEmptyMainLayerCell();
}

void HittableSpawnerTargetReserverBase::BlockCell(const ICell* cell) {
    if (cell != nullptr && gravitySystem_ != nullptr)
        gravitySystem_->BlockCellForSeconds(cell->coord(), MAX_GRAVITY_LOCK_TIME);
}

// Stops the fall in the gravity system first, then drops a fall state still left on the piece, so
// that ReserveTarget can set its mark at once if nothing else holds it. Blocking the cell comes
// last. The piece must not be null.
void HittableSpawnerTargetReserverBase::StopGravityForPiece(IPiece* piece) {
    if (gravitySystem_ != nullptr) gravitySystem_->StopGravityForPieceInstantly(piece);
    if (piece->Busyness().IsBusyWith<GravityBusyState>()) piece->Busyness().Clear<GravityBusyState>();
    BlockCell(piece->Cell());
}

void HittableSpawnerTargetReserverBase::ReserveTarget(const std::shared_ptr<HittableSpawnerTarget>& target) {
    // Recorded before anything else, so empty-cell targets, which return early below, are in the
    // board-wide list too.
    globalReservedTargets_.Add(target);
    IPiece* piece = target->Piece();
    if (piece == nullptr) {
        BlockCell(target->Cell());
        return;
    }
    // StopGravityForPiece blocks the cell the piece is in; the target's own cell is blocked as
    // well, since it can be null or another one.
    if (!spawner_.AllowGravityForReservedTargets()) {
        StopGravityForPiece(piece);
        BlockCell(target->Cell());
    }
    // One mark serves both uses: AllowGravityState carries the same object that later becomes the
    // piece's busy state.
    auto mark = std::make_shared<BusyAsHittableSpawnerTarget>();
    if (spawner_.AllowGravityForReservedTargets())
        piece->States().AddState(std::make_shared<AllowGravityState>(mark));
    piece->States().AddState(std::make_shared<NoPortalEntryAllowedState>());
    if (!piece->IsBusy()) {
        piece->Busyness().Set(std::move(mark));
        return;
    }
    // The mark waits for whatever holds the piece now (its fall, mostly) to let go.
    auto subscription = std::make_shared<Engine::Subscription>();
    *subscription = piece->Busyness().BusyStateChanged().Subscribe([piece, mark, subscription] {
        // A change can leave the piece busy with something else, so the handler keeps listening
        // until it is free. It holds its own subscription, which therefore outlives this function,
        // and resets it so the mark is set once.
        if (piece->IsBusy()) return;
        subscription->Reset();
        piece->Busyness().Set(mark);
    });
}

HittableSpawnerDefaultTargetReserver::HittableSpawnerDefaultTargetReserver(
    const HittableSpawner& spawner, HittableSpawnerState& state, IGravitySystem* gravitySystem,
    std::unique_ptr<IHittableSpawnerTargetSelector> targetSelector,
    const ICellBlockerSystem* cellBlockerSystem, const ICells& cells, const IPieces& pieces,
    MatchColors color, IHittableSpawnerGlobalReservedTargets& globalReservedTargets)
    : HittableSpawnerTargetReserverBase(spawner, state, gravitySystem, globalReservedTargets),
      targetSelector_(std::move(targetSelector)), cellBlockerSystem_(cellBlockerSystem), cells_(cells),
      pieces_(pieces), color_(color) {}

// Candidates are gathered afresh for each call, since pieces move and change between calls, but
// are shared by the attempts within one call. A failed attempt uses up its turn: with 3 targets
// asked for and 2 pieces to be had, the third attempt finds nothing and the list holds 2. A count
// of zero or less gives an empty list.
const HittableSpawnerTargets& HittableSpawnerDefaultTargetReserver::TryReserve(std::int32_t targetCount) {
    randomTargetsNonEmpty_.clear();
    randomTargetsEmpty_.clear();
    reservedTargets_.clear();
    for (std::int32_t i = 0; i < targetCount; ++i) {
        auto target = TryFindTarget();
        if (!target || !CanReserveTarget(*target)) continue;
        ReserveTarget(target);
        reservedTargets_.push_back(std::move(target));
    }
    return reservedTargets_;
}

bool HittableSpawnerDefaultTargetReserver::CanTargetPiece(const ICell* cell) const {
    IPiece* main = cell != nullptr ? cell->GetPiece(BoardLayer::Main) : nullptr;
    return HittableSpawnerTargetRules::CanTargetPiece(spawner_.PieceToTarget(), spawner_.PieceToSpawn(),
                                                      color_, main, cell, cellBlockerSystem_, spawner_);
}

void HittableSpawnerDefaultTargetReserver::FillNonEmptyTargets() {
    pieces_.IteratePieces(
        [&](IPiece* piece) {
            // CanTargetPiece judges the main-layer piece of the cell, so a piece from another
            // layer would be listed on the strength of its neighbour.
            if (piece->Definition().BoardLayer() != BoardLayer::Main) return;
            if (CanTargetPiece(piece->Cell())) randomTargetsNonEmpty_.push_back(piece);
        },
        CellsFilter::OnlyEnabledCells);
}

void HittableSpawnerDefaultTargetReserver::FillEmptyTargets() {
    for (ICell* cell : cells_.Iterate(CellsFilter::OnlyEnabledCells)) {
        // Reserving an empty cell blocks gravity there, so this also keeps out cells already held
        // that way. Without a gravity system the check is skipped.
        if (gravitySystem_ != nullptr && gravitySystem_->IsCellGravityBlocked(cell)) continue;
        if (cell->HasPieceInMainLayer() || cell->HasComponentInAnyLayer<HittableSpawnerBlocker>()) continue;
        randomTargetsEmpty_.push_back(cell);
    }
}

std::shared_ptr<HittableSpawnerTarget> HittableSpawnerDefaultTargetReserver::TryFindTarget() {
    // The selector takes its pick out of the list, so an empty list means used up or never filled,
    // and the board is scanned again. Pieces reserved meanwhile are refused by the rules and do
    // not come back.
    if (randomTargetsNonEmpty_.empty()) FillNonEmptyTargets();
    if (randomTargetsEmpty_.empty() && spawner_.AllowTargetingEmptyMainLayerCell()) FillEmptyTargets();
    // The selector must not be given an empty list, hence the tests. Empty cells get their turn
    // only when no piece is left to target.
    if (!randomTargetsNonEmpty_.empty()) return targetSelector_->SelectPiece(randomTargetsNonEmpty_);
    if (!randomTargetsEmpty_.empty()) return targetSelector_->SelectCell(randomTargetsEmpty_);
    return nullptr;
}

} // namespace BoardEngine
