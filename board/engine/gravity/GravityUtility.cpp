/*
 * Answers the questions about cells and pieces that gravity rules share: whether a cell passes the
 * registered filters, whether a piece may enter it, whether a timed block holds it, and whether
 * something is falling. The helpers keep no state of their own; they read pieces, cells and the
 * timed blocks handed in, and the filter lists are the only data filled here. The two filter
 * questions run through one routine, differing in the list they ask.
 */
#include "board/engine/gravity/GravityUtility.h"

#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MultiCellStates.h"

#include <typeinfo>

namespace BoardEngine {

// The filter must not be null, as typeid reads its dynamic type. Every filter joins the full list;
// the fall-through filter stays out of the second, since it has nothing to refuse in an empty
// cell.
void GravityCellFilters::RegisterGravityCellsFilter(IGravityCellsFilter* filter) {
    filters_.push_back(filter);
    if (typeid(*filter) != typeid(GravitySystem::FallThroughFilter)) emptyCellFilters_.push_back(filter);
}

namespace {

// With no filter registered at all, only a disabled cell is refused; otherwise `asked` decide.
bool PassesFilters(const ICell* cell, bool noneRegistered, const std::vector<IGravityCellsFilter*>& asked) {
    if (cell == nullptr) return false;
    if (noneRegistered) return !cell->IsDisabled();
    for (IGravityCellsFilter* filter : asked)
        if (!filter->CanCellBeUsedForGravity(cell)) return false;
    return true;
}

} // namespace

bool GravityCellFilters::CanCellBeUsedForGravity(const ICell* cell) const {
    return PassesFilters(cell, filters_.empty(), filters_);
}

// Whether anything is registered is judged by the full list, not the shorter one: with the
// fall-through filter alone, the shorter list is empty and the cell passes without the disabled
// test.
bool GravityCellFilters::AskEmptyCellFilters(const ICell* cell) const {
    return PassesFilters(cell, filters_.empty(), emptyCellFilters_);
}

bool GravityUtility::IsGravitablePiece(const IPiece* piece) {
    return piece != nullptr && piece->Definition().HasComponent<Gravity>();
}

bool GravityUtility::CellHasFallThrough(const ICell* cell) {
    if (cell == nullptr) return false;
    const IPiece* piece = cell->GetPiece();
    return piece != nullptr && piece->Definition().HasComponent<GravityFallThrough>();
}

// A portal cell that is both entrance and exit is refused too, because only the exit flag is
// looked at.
bool GravityUtility::CanFallIntoCell(const ICell* target, const IGravityCellsFilter& filter) {
    if (target == nullptr || target->HasPieceInMainLayer() || !filter.CanCellBeUsedForGravity(target))
        return false;
    const auto* portal = target->Traits().Get<CellTraitPortal>();
    return portal == nullptr || !portal->IsDestination;
}

namespace {

bool BlockedAtCell(const ICell* target, Coord at, const TimedCellGravityBlocks& blocks) {
    return blocks.IsCellGravityBlocked(target, at);
}

bool BlockedAtCell(Coord target, Coord, const TimedCellGravityBlocks& blocks) {
    return blocks.IsCellGravityBlocked(target);
}

// `target` is the grid's cell at `at` (its coordinate), or `at` itself: every cell asked lies in
// the target's row.
template <class Target>
bool BlockedAt(const IPiece* piece, Coord at, Target target, const TimedCellGravityBlocks& blocks) {
    // Cheap way out: only this row is asked about below, so a row without blocks settles the
    // answer before the layout is looked up.
    if (!blocks.MayBlockRow(at.y)) return false;
    const auto* layout = piece->Definition().GetComponent<StaticMultiCellLayout>();
    if (layout == nullptr) return BlockedAtCell(target, at, blocks);
    // Only the layout's x offsets count. A piece bound for (3,5) with offsets (0,0), (1,0) and
    // (0,1) asks (3,5), (4,5) and (3,5) again; one blocked cell blocks the whole piece.
    for (Coord c : layout->coords)
        if (blocks.IsCellGravityBlocked(Coord(at.x + c.x, at.y))) return true;
    return false;
}

} // namespace

bool GravityUtility::IsCellGravityBlocked(const IPiece* piece, Coord target,
                                          const TimedCellGravityBlocks& timedCellGravityBlocks) {
    return BlockedAt(piece, target, target, timedCellGravityBlocks);
}

bool GravityUtility::IsCellGravityBlocked(const IPiece* piece, const ICell* target,
                                          const TimedCellGravityBlocks& timedCellGravityBlocks) {
    return BlockedAt(piece, target->coord(), target, timedCellGravityBlocks);
}

bool GravityUtility::IsFalling(const IPiece* piece) {
    return piece != nullptr && piece->Busyness().Get<GravityBusyState>() != nullptr;
}

// Walks down from piece to piece within one board layer and stops at the first falling one. A gap,
// a piece without a cell or the grid's edge ends the walk with false, so a fall below a gap is not
// seen.
bool GravityUtility::IsPieceOrPieceBelowFalling(const IPiece* piece) {
    while (piece != nullptr && piece->Cell() != nullptr) {
        if (IsFalling(piece)) return true;
        const ICell* below = piece->Cell()->GetNeighbor(Coord::Down);
        if (below == nullptr) return false;
        piece = below->GetPiece(piece->Definition().BoardLayer());
    }
    return false;
}

void GravityUtility::SetPieceGravityBlocked(IPiece* piece, bool isBlocked) {
    auto& states = piece->States();
    if (isBlocked) {
        // Asking first makes repeated calls harmless: a second block adds no second state, and an
        // unblock without a block removes nothing.
        if (!states.HasState<PieceGravityBlockingState>())
            states.AddState(std::make_shared<PieceGravityBlockingState>());
    } else if (states.HasState<PieceGravityBlockingState>()) {
        states.RemoveState<PieceGravityBlockingState>();
    }
}

void GravityUtility::BlockCellsForSeconds(IGravitySystem& gravitySystem, Coord origin,
                                          const std::vector<Coord>& formation, float seconds) {
    for (Coord c : formation)
        gravitySystem.BlockCellForSeconds(origin + c, seconds);
}

bool GravityUtility::HasGravityBlocker(const ICell* cell) {
    return cell != nullptr && cell->HasComponentInAnyLayer<GravityBlocker>();
}

ICell* CellsExtensions::FindNextCell(const ICells& cells, const ICell* origin, Coord direction,
                                     const std::function<bool(const ICell*)>& predicate) {
    // The origin itself is never offered to the predicate. The direction must not be zero, since
    // only a step out of bounds ends a search without a match.
    Coord at = origin->coord();
    while (true) {
        at = at + direction;
        if (!cells.IsInBounds(at)) return nullptr;
        ICell* cell = cells.Get(at, CellsFilter::OnlyEnabledCells);
        if (cell != nullptr && predicate(cell)) return cell;
    }
}

std::vector<ICell*> CellsExtensions::GetCells(const ICells& cells,
                                              const std::function<bool(const ICell*)>& predicate) {
    std::vector<ICell*> result;
    for (ICell* cell : cells.Iterate(CellsFilter::OnlyEnabledCells))
        if (predicate(cell)) result.push_back(cell);
    return result;
}

} // namespace BoardEngine
