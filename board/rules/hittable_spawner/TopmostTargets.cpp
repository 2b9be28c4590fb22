/*
 * Picks targets for a spawner that works from the top of the board down. A reserve call rescans
 * the board into at most one entry a column, the picker draws cells from those entries tier by
 * tier, and the reserver turns them into targets and reserves the whole set or none of it. The two
 * selectors at the end stand apart from that path: they take one entry out of a caller's candidate
 * list and throw when it is empty. Rows count upwards, so a larger y is higher.
 */
#include "board/rules/hittable_spawner/TopmostTargets.h"

#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace BoardEngine {

bool CellCoordYComparer::operator()(const TopmostCellData* a, const TopmostCellData* b) const {
    // Two absent entries compare as equal because a is tested first; the strict ordering that
    // std::stable_sort demands would break if both orders answered true.
    if (a == nullptr || a->cell == nullptr) return false;
    if (b == nullptr || b->cell == nullptr) return true;
    return a->cell->coord().y > b->cell->coord().y;
}

TopmostCells::TopmostCells(const ICells& cells, const HittableSpawner& hittableSpawner,
                           const ICellBlockerSystem* cellBlockerSystem, MatchColors matchColor,
                           const IHittableSpawnerGlobalReservedTargetChecker& globalReservedTargetChecker,
                           const IGravitySystem* gravitySystem)
    : cells_(cells), hittableSpawner_(hittableSpawner), cellBlockerSystem_(cellBlockerSystem),
      matchColor_(matchColor), globalReservedTargetChecker_(globalReservedTargetChecker),
      gravitySystem_(gravitySystem) {}

void TopmostCells::Update() {
    topmostCells_.clear();
    for (std::int32_t x = 0; x < cells_.Columns(); ++x) {
        // -1 means no usable cell. The scan runs bottom up and overwrites, so the highest match
        // stays: with usable rows 2 and 5 it ends at 5.
        std::int32_t chosen = -1;
        for (std::int32_t y = 0; y < cells_.Rows(); ++y) {
            const ICell* cell = cells_.Get(x, y);
            if (cell == nullptr || !IsCellAvailable(*cell)) continue;
            // An empty main layer qualifies even when the spawner does not allow targeting empty
            // cells, but such a cell has then passed the blocker checks in IsCellAvailable as
            // well.
            const IPiece* main = cell->GetPiece(BoardLayer::Main);
            if (main == nullptr || IsPieceReplacable(*main)) chosen = y;
        }
        if (chosen < 0) continue;
        ICell* cell = cells_.Get(x, chosen);
        topmostCells_.push_back({cell, FindDepth(*cell)});
    }
}

bool TopmostCells::DoesCellHaveForbiddenOverlay(const ICell& cell) {
    const IPiece* top = cell.GetPiece(BoardLayer::Top);
    // Of the pieces that can sit on the top layer, only a bubble leaves the cell usable.
    return top != nullptr && !PieceIdentification::IsBubble(top->Definition().Id());
}

bool TopmostCells::IsCellAvailable(const ICell& cell) const {
    if (HittableSpawnerTargetRules::IsCellPreventedForSpawner(cell, hittableSpawner_)) return false;
    if (DoesCellHaveForbiddenOverlay(cell)) return false;
    if (globalReservedTargetChecker_.IsCellTargeted(&cell)) return false;
    if (gravitySystem_ != nullptr && gravitySystem_->IsCellGravityBlocked(&cell)) return false;
    // The order matters: an allowed empty cell is accepted before the two blocker checks below, so
    // neither a blocked position nor a HittableSpawnerBlocker rejects it.
    if (hittableSpawner_.AllowTargetingEmptyMainLayerCell() && !cell.HasPieceInMainLayer()) return true;
    if (cellBlockerSystem_ != nullptr && cellBlockerSystem_->IsPositionBlocked(cell.coord())) return false;
    return !cell.HasComponentInAnyLayer<HittableSpawnerBlocker>();
}

bool TopmostCells::IsPieceReplacable(const IPiece& piece) const {
    return HittableSpawnerTargetRules::IsPieceReplacable(hittableSpawner_.PieceToTarget(),
                                                         hittableSpawner_.PieceToSpawn(), matchColor_, piece);
}

std::int32_t TopmostCells::FindDepth(const ICell& topmostCell) const {
    const Coord at = topmostCell.coord();
    std::int32_t depth = 0;
    // Holes are skipped: with 9 rows, a chosen row 5 and no cell at row 7, rows 6 and 8 count and
    // the depth is 2.
    for (std::int32_t y = at.y + 1; y < cells_.Rows(); ++y)
        if (cells_.Get(at.x, y) != nullptr) ++depth;
    return depth;
}

// ---- picker ------------------------------------------------------------------------------------

std::int32_t TopmostCellPicker::GetLowestDepth(const std::vector<const TopmostCellData*>& list) {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const auto* entry : list)
        lowest = std::min(lowest, entry->depth);
    return lowest;
}

void TopmostCellPicker::UpdatedSortedCells() {
    // The pointers refer into the vector held by TopmostCells and die with its next Update, so the
    // list is rebuilt for each PickCells call.
    sortedTopmostCells_.clear();
    for (const auto& entry : topmostCells_.Get())
        sortedTopmostCells_.push_back(&entry);
    // Stable, so equal rows keep their column order and a seeded pick repeats exactly.
    std::stable_sort(sortedTopmostCells_.begin(), sortedTopmostCells_.end(), CellCoordYComparer{});
}

void TopmostCellPicker::UpdateLowestDepthCells(const std::vector<const TopmostCellData*>& list) {
    // The list passed in must not be lowestDepthCells_ itself, which is emptied here before the
    // list is read.
    lowestDepthCells_.clear();
    const std::int32_t lowest = GetLowestDepth(list);
    for (const auto* entry : list)
        if (entry->depth == lowest) lowestDepthCells_.push_back(entry);
}

const TopmostCellData* TopmostCellPicker::PickRandomCellData(std::vector<const TopmostCellData*>& list) {
    // The upper bound has to be exclusive, as the result indexes the list directly; the list must
    // not be empty.
    const auto index = random_.Range(0, static_cast<std::int32_t>(list.size()));
    const TopmostCellData* picked = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    return picked;
}

const std::vector<ICell*>& TopmostCellPicker::PickCells(std::int32_t amount) {
    resultList_.clear();
    UpdatedSortedCells();
    UpdateLowestDepthCells(sortedTopmostCells_);
    // Stops early when the columns run out, so the result can be shorter than the amount; zero or
    // less gives an empty list. With depths 0, 0 and 2 and an amount of 3, both depth-0 cells come
    // first in random order, then the tier is refilled with the depth-2 cell.
    while (static_cast<std::int32_t>(resultList_.size()) < amount && !sortedTopmostCells_.empty()) {
        if (lowestDepthCells_.empty()) UpdateLowestDepthCells(sortedTopmostCells_);
        const TopmostCellData* picked = PickRandomCellData(lowestDepthCells_);
        // The pick must leave the sorted list too, or the next refill would offer the same cell
        // again.
        std::erase(sortedTopmostCells_, picked);
        resultList_.push_back(picked->cell);
    }
    return resultList_;
}

// ---- reserver ----------------------------------------------------------------------------------

const HittableSpawnerTargets& HittableSpawnerTopmostTargetReserver::TryReserve(std::int32_t targetCount) {
    reservedTargets_.clear();
    // Must run before the pick: the picker reads the entries left by the latest scan, which would
    // otherwise describe the board of an earlier call.
    topmostCells_->Update();
    HittableSpawnerTargets targets;
    for (ICell* cell : topmostCellPicker_->PickCells(targetCount)) {
        IPiece* main = cell->GetPiece(BoardLayer::Main);
        targets.push_back(main != nullptr ? std::make_shared<HittableSpawnerTarget>(cell, main)
                                          : std::make_shared<HittableSpawnerTarget>(cell));
    }
    // Every target is checked before the first one is reserved, so a refusal leaves no partial
    // reservation and returns an empty list. A set that passes may still be smaller than
    // targetCount.
    if (!std::all_of(targets.begin(), targets.end(), [&](const auto& t) { return CanReserveTarget(*t); }))
        return reservedTargets_;
    for (auto& target : targets) {
        ReserveTarget(target);
        reservedTargets_.push_back(std::move(target));
    }
    return reservedTargets_;
}

// ---- selectors ---------------------------------------------------------------------------------

namespace {

// Removes the entry from the caller's own list, so a repeated call cannot choose it again; the
// rest keep their order. The index must be in range.
template <class T> T TakeAt(std::vector<T>& list, std::size_t index) {
    T taken = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

} // namespace

std::shared_ptr<HittableSpawnerTarget>
RandomHittableSpawnerTargetSelector::SelectPiece(std::vector<IPiece*>& candidates) {
    if (candidates.empty())
        throw System::InvalidOperationException("Cannot select random piece from a list with zero elements.");
    const auto index = random_.Range(0, static_cast<std::int32_t>(candidates.size()));
    return std::make_shared<HittableSpawnerTarget>(TakeAt(candidates, static_cast<std::size_t>(index)));
}

std::shared_ptr<HittableSpawnerTarget>
RandomHittableSpawnerTargetSelector::SelectCell(std::vector<ICell*>& candidates) {
    if (candidates.empty())
        throw System::InvalidOperationException("Cannot select random cell from a list with zero elements.");
    const auto index = random_.Range(0, static_cast<std::int32_t>(candidates.size()));
    return std::make_shared<HittableSpawnerTarget>(TakeAt(candidates, static_cast<std::size_t>(index)));
}

std::shared_ptr<HittableSpawnerTarget>
TopmostHittableSpawnerTargetSelector::SelectPiece(std::vector<IPiece*>& candidates) {
    if (candidates.empty())
        throw System::InvalidOperationException("Cannot select any piece from a list with zero elements.");
    // The comparison is strict, so pieces on row 0 or without a cell never win in the loop; if
    // there are no others, the random pick below decides among all candidates. Of rows 2, 5 and 5,
    // the first 5 is taken.
    std::int32_t bestRow = 0;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ICell* cell = candidates[i]->Cell();
        if (cell != nullptr && cell->coord().y > bestRow) {
            bestRow = cell->coord().y;
            best = i;
        }
    }
    if (!best)
        best = static_cast<std::size_t>(random_.Range(0, static_cast<std::int32_t>(candidates.size())));
    return std::make_shared<HittableSpawnerTarget>(TakeAt(candidates, *best));
}

std::shared_ptr<HittableSpawnerTarget>
TopmostHittableSpawnerTargetSelector::SelectCell(std::vector<ICell*>& candidates) {
    if (candidates.empty())
        throw System::InvalidOperationException("Cannot select any cell from a list with zero elements.");
    std::int32_t bestRow = 0;
    // Cells need no random fallback: when all candidates lie on row 0, the first entry stays
    // chosen.
    std::size_t best = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i]->coord().y > bestRow) {
            bestRow = candidates[i]->coord().y;
            best = i;
        }
    return std::make_shared<HittableSpawnerTarget>(TakeAt(candidates, best));
}

} // namespace BoardEngine
