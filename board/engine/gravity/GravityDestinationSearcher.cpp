#include "board/engine/gravity/GravityDestinationSearcher.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/gravity/LogCategory.h"
#include "board/engine/grid/Cell.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/Cells.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/pieces/Piece.h"
#include "board/engine/spawning/ISpawnerSystem.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace BoardEngine {

namespace {

// A cell with no enabled cell right above it (on a board of more than one row): the fall may pass
// around it.
bool NothingEnabledAbove(const ICell& cell, std::int32_t rows) {
    return rows > 1 && cell.GetNeighbor(Coord(0, 1)) == nullptr;
}

// The grid makes every cell a Cell and the game every piece a Piece in a SingleCellOccupancy (all
// final): the straight reads ask those without virtual calls, any other kind through its interface.
// The kinds are told by the address of their type's record (one in the program), not its name: a
// record told apart only by name is asked through the interface, which answers the same.
template <class Kind, class Interface> bool IsExactly(const Interface* object) {
    return &typeid(*object) == &typeid(Kind);
}

const Cell* AsGridCell(const ICell* cell) {
    return IsExactly<Cell>(cell) ? static_cast<const Cell*>(cell) : nullptr;
}

Coord CoordOf(const ICell* cell) {
    const Cell* grid = AsGridCell(cell);
    return grid != nullptr ? grid->coord() : cell->coord();
}

// True when the piece stands in a single cell of size 1x1 (or in none of its own).
bool StandsInOneCell(const IPiece* piece) {
    const ICellOccupancy* occupancy = IsExactly<Piece>(piece)
                                          ? static_cast<const Piece*>(piece)->Piece::CellOccupancy()
                                          : piece->CellOccupancy();
    if (occupancy == nullptr || IsExactly<SingleCellOccupancy>(occupancy)) return true;
    return occupancy->CoordCount() <= 1 && occupancy->CalculateSize() == Coord(1, 1);
}

// As GravityUtility::IsCellGravityBlocked for the grid's cell `target` at `at`, the row's count
// asked first (inline): a fall's target row seldom holds a block.
bool TimedBlockAt(const IPiece* piece, const ICell* target, Coord at, const TimedCellGravityBlocks& blocks) {
    if (!blocks.MayBlockRow(at.y)) return false;
    if (piece->Definition().GetComponent<StaticMultiCellLayout>() != nullptr)
        return GravityUtility::IsCellGravityBlocked(piece, target, blocks);
    return blocks.IsCellGravityBlocked(target, at);
}

} // namespace

GravityDestinationSearcher::GravityDestinationSearcher(TimedCellGravityBlocks& timedCellGravityBlocks_,
                                                       GravityBlockerTracker& gravityBlockerTracker_,
                                                       IGameBoard& gameBoard,
                                                       std::vector<IGravityModifier*>& gravityModifiers_,
                                                       const IGravityCellsFilter& cellsFilter_)
    : timedCellGravityBlocks_(timedCellGravityBlocks_), gravityBlockerTracker_(gravityBlockerTracker_),
      cells_(gameBoard.Pieces().Cells()), gridChanges_(cells_.Changes()),
      grid_(typeid(cells_) == typeid(Cells) ? static_cast<const Cells*>(&cells_) : nullptr),
      gravityModifiers_(gravityModifiers_), cellsFilter_(cellsFilter_),
      gravityFilters_(typeid(cellsFilter_) == typeid(GravityCellFilters)
                          ? static_cast<const GravityCellFilters*>(&cellsFilter_)
                          : nullptr) {}

// As cells_.Get(x, y, CellsFilter::OnlyEnabledCells), the grid's table read in place where it is a
// Cells: only the enabled test is a call.
inline const ICell* GravityDestinationSearcher::EnabledCellAt(std::int32_t x, std::int32_t y) const {
    if (grid_ == nullptr) return cells_.Get(x, y, CellsFilter::OnlyEnabledCells);
    const std::int32_t columns = grid_->Cells::Columns();
    if (x < 0 || y < 0 || x >= columns || y >= grid_->Cells::Rows()) return nullptr;
    const ICell* cell =
        grid_
            ->Cells::Unsafe_RawCellData()[static_cast<std::size_t>(x) +
                                          static_cast<std::size_t>(y) * static_cast<std::size_t>(columns)]
            .get();
    return cell != nullptr && !grid_->Cells::IsCellDisabled(cell) ? cell : nullptr;
}

bool GravityDestinationSearcher::CanEmptyCellBeUsed(const ICell* cell) const {
    return gravityFilters_ != nullptr ? gravityFilters_->CanEmptyCellBeUsedForGravity(cell)
                                      : cellsFilter_.CanCellBeUsedForGravity(cell);
}

std::optional<std::vector<ICell*>> GravityDestinationSearcher::TryFindNextCells(const ICell* from) const {
    std::vector<ICell*> next;
    if (!TryFindNextCells(from, next)) return std::nullopt;
    return next;
}

bool GravityDestinationSearcher::TryFindNextCells(const ICell* from, std::vector<ICell*>& into) const {
    // The modifiers as they stand when the search starts: a modifier may add others as it runs, and
    // the list only grows, so its first ones stay where they are.
    for (std::size_t i = 0, count = gravityModifiers_.size(); i < count; ++i) {
        IGravityModifier* modifier = gravityModifiers_[i];
        if (!modifier->IsValid()) continue;
        if (const auto* next = modifier->TryFindNextCells(from)) {
            into.insert(into.end(), next->begin(), next->end());
            return true;
        }
    }
    if (TraitsOf(from).blocksDownwards) return false;
    ICell* below = cells_.Get(from->coord() + Coord::Down, CellsFilter::AllCells);
    into.push_back(cellsFilter_.CanCellBeUsedForGravity(below) ? below : nullptr);
    return true;
}

inline std::optional<Coord> GravityDestinationSearcher::TryFindModifiedDestination(IPiece* piece) const {
    for (std::size_t i = 0, count = gravityModifiers_.size(); i < count; ++i) { // as TryFindNextCells
        IGravityModifier* modifier = gravityModifiers_[i];
        if (!modifier->IsValid()) continue;
        if (auto target = modifier->TryFindDestination(piece)) return target;
    }
    return std::nullopt;
}

std::optional<Coord> GravityDestinationSearcher::TryFindDestination(IPiece* piece) {
    lastSupportRow_ = 0;
    if (auto target = TryFindModifiedDestination(piece)) return target;
    return TryFindUnmodifiedDestination(piece);
}

std::optional<Coord> GravityDestinationSearcher::TryFindUnmodifiedDestination(IPiece* piece) {
    walkFoundNothing_ = false;
    auto target = TryFindDestinationInternal(piece);
    if (!target && walkFoundNothing_) RaiseIfDropShouldReachBottom(piece);
    if (!target || GravityUtility::IsCellGravityBlocked(piece, *target, timedCellGravityBlocks_) ||
        piece->States().HasState<PieceGravityBlockingState>())
        return std::nullopt;
    return target;
}

inline const GravityDestinationSearcher::CellTraitFacts*
GravityDestinationSearcher::TraitsInCurrentMemo(const ICell* cell, Coord at) const {
    if (!crossCheckTraits_ && gridChanges_.Anywhere() == factsAnywhere_ && at.x >= 0 && at.y >= 0 &&
        at.x < factsColumns_ && at.y < factsRows_) {
        const CellTraitFacts& facts =
            traitFacts_[static_cast<std::size_t>(at.x) +
                        static_cast<std::size_t>(at.y) * static_cast<std::size_t>(factsColumns_)];
        if (facts.cell == cell) return &facts;
    }
    return nullptr;
}

// TraitsOf for a cell whose coordinate the caller holds: a current memo's facts told inline.
inline const GravityDestinationSearcher::CellTraitFacts&
GravityDestinationSearcher::TraitsAt(const ICell* cell, Coord at) const {
    if (const CellTraitFacts* facts = TraitsInCurrentMemo(cell, at)) return *facts;
    return TraitsOf(cell);
}

std::optional<Coord> GravityDestinationSearcher::TryFindNextDestination(IPiece* piece) {
    lastSupportRow_ = 0;
    if (auto target = TryFindModifiedDestination(piece)) return target;
    // A piece TryFallDownPiece walks as a single cell: its blocking trait first, then the cells below.
    const ICell* from = GravityUtility::CellOf(piece);
    if (from == nullptr) return TryFindUnmodifiedDestination(piece);
    const Coord at = CoordOf(from);
    // A drop's way out of the bottom edge is the general walk's to find.
    if (at.y <= 0 || !StandsInOneCell(piece) ||
        piece->Definition().FindComponentImplementing<IGravityDropCollectible>() != nullptr)
        return TryFindUnmodifiedDestination(piece);
    const ICellTraitBlockDownwardsGravity* blocking = TraitsAt(from, at).blocking;
    if (blocking != nullptr && blocking->IsBlocking()) return std::nullopt;
    std::int32_t support = 0;
    const ICell* into = nullptr;
    const StraightFall straight = ReadStraightFall(piece, from, support, into);
    if (straight == StraightFall::Unknown) return TryFindUnmodifiedDestination(piece);
    if (blocking == nullptr) lastSupportRow_ = support;
    if (straight == StraightFall::Nowhere || piece->States().HasState<PieceGravityBlockingState>())
        return std::nullopt;
    return into->coord();
}

GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::ReadStraightFall(const IPiece* piece, const ICell* from, std::int32_t& support,
                                             const ICell*& into) const {
    // The common read, with no call on its way: the grid a Cells that disables no cell and holds
    // no gravity blocker, `from` and the cell right below it the grid's own Cell. Anything else goes the full
    // way, which reads it all again: the answers are the same either way. The cell below's piece, or its
    // emptiness, is then answered by the same function the full way ends in.
    const Cells* grid = grid_;
    if (grid == nullptr || grid->MayDisableCells() || from == nullptr || !IsExactly<Cell>(from) ||
        gravityBlockerTracker_.AnyGravityBlocker())
        return ReadStraightFallInFull(piece, from, support, into);
    const Coord at = static_cast<const Cell*>(from)->Cell::coord();
    const std::int32_t columns = grid->Cells::Columns();
    const std::int32_t r = at.y - 1;
    if (r < 0 || at.x < 0 || at.x >= columns || r >= grid->Cells::Rows())
        return ReadStraightFallInFull(piece, from, support, into);
    const ICell* below =
        grid->Cells::Unsafe_RawCellData()[static_cast<std::size_t>(at.x) +
                                          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns)]
            .get();
    if (below == nullptr || !IsExactly<Cell>(below))
        return ReadStraightFallInFull(piece, from, support, into);
    if (const IPiece* main = static_cast<const Cell*>(below)->Cell::GetPiece())
        return OnPiece(*main, r, support);
    support = r;
    return FromEmptyCell(piece, below, static_cast<const Cell*>(below)->Cell::coord(), into);
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::OnPiece(const IPiece& main, std::int32_t row, std::int32_t& support) {
    if (main.Definition().HasComponent<GravityFallThrough>()) return StraightFall::Unknown;
    support = row;
    return StraightFall::Nowhere;
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::FromEmptyCell(const IPiece* piece, const ICell* below, Coord where,
                                          const ICell*& into) const {
    // The common case without a call: no block kept in the cell's row, its traits in the memo.
    if (timedCellGravityBlocks_.MayBlockRow(where.y))
        return FromEmptyCellInBlockedRow(piece, below, where, into);
    const CellTraitFacts* facts = TraitsInCurrentMemo(below, where);
    if (facts == nullptr) return FromEmptyCellInFull(piece, below, where, into);
    if (facts->portalDestination) return StraightFall::Nowhere;
    return IntoIfUsable(below, into);
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::FromEmptyCellInBlockedRow(const IPiece* piece, const ICell* below, Coord where,
                                                      const ICell*& into) const {
    // The same where the row keeps a block: a 1x1 piece asks the table at the cell, read in place.
    if (piece->Definition().GetComponent<StaticMultiCellLayout>() != nullptr)
        return FromEmptyCellInFull(piece, below, where, into);
    const auto timed = timedCellGravityBlocks_.TableAnswerAt(below, where);
    if (timed == TimedCellGravityBlocks::TableAnswer::Unknown)
        return FromEmptyCellInFull(piece, below, where, into);
    if (timed == TimedCellGravityBlocks::TableAnswer::Blocked) return StraightFall::Nowhere;
    const CellTraitFacts* facts = TraitsInCurrentMemo(below, where);
    if (facts == nullptr) return FromEmptyCellInFull(piece, below, where, into);
    if (facts->portalDestination) return StraightFall::Nowhere;
    return IntoIfUsable(below, into);
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::FromEmptyCellInFull(const IPiece* piece, const ICell* below, Coord where,
                                                const ICell*& into) const {
    // Each test is a plain question of the empty cell: the cheapest go first. A piece resting on
    // one whose piece just fell away most often finds it held by a timed block.
    if (TimedBlockAt(piece, below, where, timedCellGravityBlocks_) ||
        TraitsAt(below, where).portalDestination)
        return StraightFall::Nowhere;
    return IntoIfUsable(below, into);
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::IntoIfUsable(const ICell* below, const ICell*& into) const {
    if (!CanEmptyCellBeUsed(below)) return StraightFall::Nowhere;
    into = below;
    return StraightFall::Into;
}

[[gnu::noinline]] GravityDestinationSearcher::StraightFall
GravityDestinationSearcher::ReadStraightFallInFull(const IPiece* piece, const ICell* from,
                                                   std::int32_t& support, const ICell*& into) const {
    // As TryFallDownPiece's walk for a single cell reads it, up to where it stops, and what
    // TryFindDestination then makes of the cell it stopped on.
    const Coord at = CoordOf(from);
    for (std::int32_t r = at.y - 1; r >= 0; --r) {
        const ICell* below = EnabledCellAt(at.x, r);
        if (below == nullptr) continue;
        const Cell* gridBelow = AsGridCell(below);
        const IPiece* main = gridBelow != nullptr ? gridBelow->Cell::GetPiece() : below->GetPiece();
        if ((main != nullptr && main->Definition().HasComponent<GravityFallThrough>()) ||
            gravityBlockerTracker_.DoesCellHaveGravityBlocker(below))
            return StraightFall::Unknown;
        support = r;
        if (main != nullptr) return StraightFall::Nowhere;
        return FromEmptyCell(piece, below, gridBelow != nullptr ? gridBelow->coord() : below->coord(), into);
    }
    support = 0; // nowhere below at all
    return StraightFall::Nowhere;
}

GravityDestinationSearcher::CellTraitFacts GravityDestinationSearcher::ReadTraits(const ICell* cell) {
    CellTraitFacts facts;
    facts.cell = cell;
    const auto& traits = cell->Traits();
    facts.blocksDownwards = traits.Has<CellTraitBlockDownwardsGravity>();
    facts.blocking = traits.GetImplementation<ICellTraitBlockDownwardsGravity>();
    const auto* portal = traits.Get<CellTraitPortal>();
    facts.portalDestination = portal != nullptr && portal->IsDestination;
    return facts;
}

// Most look-ups find the cell's facts already read: told without the reading's code around it.
inline const GravityDestinationSearcher::CellTraitFacts&
GravityDestinationSearcher::TraitsInMemo(const ICell* cell) const {
    const Coord at = cell->coord();
    if (!crossCheckTraits_ && at.x >= 0 && at.y >= 0 && at.x < factsColumns_ && at.y < factsRows_) {
        const CellTraitFacts& facts =
            traitFacts_[static_cast<std::size_t>(at.x) +
                        static_cast<std::size_t>(at.y) * static_cast<std::size_t>(factsColumns_)];
        if (facts.cell == cell) return facts;
    }
    return ReadTraitsInMemo(cell);
}

const GravityDestinationSearcher::CellTraitFacts&
GravityDestinationSearcher::TraitsOf(const ICell* cell) const {
    const ICells& cells = cells_;
    // The grid's size changes only with a change anywhere (a resize starts its counts afresh), so
    // its count alone tells the memo is current; the first look-up sizes it.
    if (gridChanges_.Anywhere() != factsAnywhere_ || factsColumns_ < 0) {
        factsAnywhere_ = gridChanges_.Anywhere();
        factsColumns_ = cells.Columns();
        factsRows_ = cells.Rows();
        traitFacts_.assign(static_cast<std::size_t>(std::max(factsColumns_, 0)) *
                               static_cast<std::size_t>(std::max(factsRows_, 0)),
                           CellTraitFacts{});
    }
    return TraitsInMemo(cell);
}

[[gnu::noinline]] const GravityDestinationSearcher::CellTraitFacts&
GravityDestinationSearcher::ReadTraitsInMemo(const ICell* cell) const {
    const Coord at = cell->coord();
    if (at.x < 0 || at.y < 0 || at.x >= factsColumns_ || at.y >= factsRows_) {
        outsideFacts_ = ReadTraits(cell);
        return outsideFacts_;
    }
    CellTraitFacts& facts =
        traitFacts_[static_cast<std::size_t>(at.x) +
                    static_cast<std::size_t>(at.y) * static_cast<std::size_t>(factsColumns_)];
    if (facts.cell != cell) facts = ReadTraits(cell);
    if (crossCheckTraits_) {
        const CellTraitFacts fresh = ReadTraits(cell);
        if (fresh.blocksDownwards != facts.blocksDownwards || fresh.blocking != facts.blocking ||
            fresh.portalDestination != facts.portalDestination) {
            ++traitReadsMissed_;
            facts = fresh; // the cross-checked searches read what a search without the memo reads
        }
    }
    return facts;
}

// As GravityUtility::CanFallIntoCell, with the cell's traits from the memo, which the search's
// look-up of its own cell found current.
bool GravityDestinationSearcher::CanFallInto(const ICell* target) const {
    if (target == nullptr || target->HasPieceInMainLayer() || !CanEmptyCellBeUsed(target)) return false;
    return !TraitsInMemo(target).portalDestination;
}

std::optional<Coord> GravityDestinationSearcher::TryFindDestinationInternal(IPiece* piece) const {
    const ICell* from = GravityUtility::CellOf(piece);
    if (from == nullptr) return std::nullopt;
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    const Coord size = occupancy != nullptr ? occupancy->CalculateSize() : Coord(1, 1);
    std::vector<Coord> pieceCells;
    if (occupancy != nullptr && occupancy->CoordCount() > 1)
        for (Coord offset : occupancy->IterateCoords())
            pieceCells.push_back(from->coord() + offset);
    const ICell* next = TryFallDownPiece(from, size, pieceCells);
    if (next == nullptr) return std::nullopt;
    return next->coord();
}

bool GravityDestinationSearcher::IsAcceptingCell(const ICell* cell) const {
    return cell != nullptr && !cells_.IsCellDisabled(cell) &&
           !gravityBlockerTracker_.DoesCellHaveGravityBlocker(cell) &&
           !GravityUtility::CellHasFallThrough(cell);
}

bool GravityDestinationSearcher::DoesPieceFitsBelow(const ICell* next, Coord size,
                                                    const std::vector<Coord>& pieceCells) const {
    if (next == nullptr) return false;
    const ICells& cells = cells_;
    for (std::int32_t x = next->coord().x; x < next->coord().x + size.x; ++x)
        for (std::int32_t y = next->coord().y; y < next->coord().y + size.y; ++y) {
            const ICell* cell = cells.Get(x, y, CellsFilter::OnlyEnabledCells);
            if (!IsAcceptingCell(cell)) return false;
            if (!pieceCells.empty() && cell->HasPieceInMainLayer() &&
                std::find(pieceCells.begin(), pieceCells.end(), cell->coord()) == pieceCells.end())
                return false;
        }
    return true;
}

const ICell* GravityDestinationSearcher::TryFallDownPiece(const ICell* from, Coord size,
                                                          const std::vector<Coord>& pieceCells) const {
    const ICells& cells = cells_;
    const ICellTraitBlockDownwardsGravity* blocking = TraitsOf(from).blocking;
    if (blocking != nullptr && blocking->IsBlocking()) return nullptr;
    const Coord at = from->coord();
    const std::int32_t x = at.x;
    const std::int32_t y = at.y;
    const ICell* next = nullptr;
    bool passable = false;
    if (y > 0 && size == Coord(1, 1) && pieceCells.empty()) {
        // A single cell's piece: the row's only cell is the one it would fit into, so each cell
        // below is looked up and tested once (the general walk below gives the same answer).
        std::int32_t stoppedAt = 0;
        for (std::int32_t r = y - 1; r >= 0; --r) {
            next = cells.Get(x, r, CellsFilter::OnlyEnabledCells);
            if (next == nullptr) continue;
            stoppedAt = r;
            const bool fallThrough = GravityUtility::CellHasFallThrough(next);
            if (fallThrough) passable = true;
            // The look-up above found it enabled.
            if (!gravityBlockerTracker_.DoesCellHaveGravityBlocker(next) && !fallThrough) break;
            if (NothingEnabledAbove(*next, cells.Rows())) passable = true;
            next = nullptr;
            break;
        }
        // Past the first cell below, only a walk on through it reads further down; a trait that
        // may block is read as resting on the whole column.
        if (next == nullptr && passable)
            next = GetNextValidNonFallThroughCell(from, size);
        else if (blocking == nullptr)
            lastSupportRow_ = stoppedAt;
    } else if (y > 0) {
        for (std::int32_t r = y - 1; r >= 0; --r) {
            next = cells.Get(x, r, CellsFilter::OnlyEnabledCells);
            std::int32_t accepting = 0;
            for (std::int32_t c = x; c < x + size.x; ++c) {
                const ICell* cell = cells.Get(c, r, CellsFilter::OnlyEnabledCells);
                if (cell == nullptr) continue;
                if (IsAcceptingCell(cell) && (size.x == 1 || !cell->HasPieceInMainLayer())) ++accepting;
                if (GravityUtility::CellHasFallThrough(cell)) passable = true;
            }
            if (DoesPieceFitsBelow(next, size, pieceCells)) {
                if (accepting == size.x) break;
                continue; // a lower row may still take the whole piece
            }
            if (next == nullptr) continue;
            if (NothingEnabledAbove(*next, cells.Rows())) passable = true;
            next = nullptr;
            break;
        }
        if (next == nullptr && passable) next = GetNextValidNonFallThroughCell(from, size);
    }
    if (next == nullptr) {
        walkFoundNothing_ = y > 0;
        return nullptr;
    }
    if (size.x > 1 || size.y > 1) {
        for (std::int32_t c = 0; c < size.x; ++c)
            for (std::int32_t r = 0; r < size.y; ++r)
                if (timedCellGravityBlocks_.IsCellGravityBlocked(next->coord() + Coord(c, r))) return nullptr;
    }
    return CanFallInto(next) ? next : nullptr;
}

bool GravityDestinationSearcher::HasValidSpaceToFallInto(const ICell* from, Coord size) const {
    const ICells& cells = cells_;
    const Coord at = from->coord();
    auto solid = [](const ICell* cell) {
        const IPiece* main = cell->GetPiece();
        return main == nullptr || !main->Definition().HasComponent<GravityFallThrough>();
    };
    for (std::int32_t r = at.y - 1; r >= 0; --r) {
        bool valid = true;
        for (std::int32_t c = at.x; valid && c < at.x + size.x; ++c)
            for (std::int32_t rr = r; valid && rr > r - size.y; --rr) {
                const ICell* cell = cells.Get(c, rr, CellsFilter::AllCells);
                if (cell == nullptr) {
                    valid = false;
                } else if (!solid(cell)) {
                    // A fall-through piece counts as room only while something solid holds it up.
                    const ICell* below = cells.Get(c, rr - 1, CellsFilter::AllCells);
                    const IPiece* under = below != nullptr ? below->GetPiece() : nullptr;
                    valid = under != nullptr && !under->Definition().HasComponent<GravityFallThrough>();
                }
            }
        if (valid) return true;
    }
    return false;
}

void GravityDestinationSearcher::RaiseIfDropShouldReachBottom(IPiece* piece) {
    const auto* drop = piece->Definition().FindComponentImplementing<IGravityDropCollectible>();
    const ICell* from = GravityUtility::CellOf(piece);
    if (drop == nullptr || from == nullptr) return;
    const ICellOccupancy* occupancy = piece->CellOccupancy();
    const Coord size = occupancy != nullptr ? occupancy->CalculateSize() : Coord(1, 1);
    if (HasValidSpaceToFallInto(from, size) || !drop->MayBeCollectedNow(*piece)) return;
    DetachedPieceShouldReachBottom.Raise(from->GetPiece(), size);
}

const ICell* GravityDestinationSearcher::GetNextValidNonFallThroughCell(const ICell* from, Coord size) const {
    const ICells& cells = cells_;
    const std::int32_t x = from->coord().x;
    if (std::max(size.x, size.y) == 1) {
        for (std::int32_t r = from->coord().y - 1; r >= 0; --r) {
            const ICell* cell = cells.Get(x, r, CellsFilter::OnlyEnabledCells);
            if (cell == nullptr) continue;
            if (cell->HasComponentInAnyLayer<GravityBlocker>()) return nullptr;
            const IPiece* main = cell->GetPiece();
            if (main == nullptr) return cell;
            if (!main->Definition().HasComponent<GravityFallThrough>()) return nullptr;
        }
        return nullptr;
    }
    for (std::int32_t r = from->coord().y - 1; r >= 0; --r) {
        bool usable = true;
        for (std::int32_t c = x; c < x + size.x; ++c)
            for (std::int32_t rr = r; rr > r - size.y; --rr) {
                const ICell* cell = cells.Get(c, rr, CellsFilter::OnlyEnabledCells);
                if (cell == nullptr) {
                    usable = false;
                    continue;
                }
                if (cell->HasComponentInAnyLayer<GravityBlocker>()) return nullptr;
                const IPiece* main = cell->GetPiece();
                if (main != nullptr) {
                    if (!main->Definition().HasComponent<GravityFallThrough>()) return nullptr;
                    usable = false;
                }
            }
        if (usable) return cells.Get(x, r - size.y + 1, CellsFilter::OnlyEnabledCells);
    }
    return nullptr;
}

std::vector<ICell*> GravityCellSorter::FindSpawnPoints(IPieces& pieces, const ISpawnerSystem* spawnerSystem,
                                                       const IGravityCellsFilter& cellsFilter) {
    std::vector<ICell*> result;
    if (spawnerSystem == nullptr) return result;
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cellsFilter.CanCellBeUsedForGravity(cell) && spawnerSystem->IsSpawnPoint(cell))
            result.push_back(cell);
    return result;
}

namespace {

// The cells a gravity walk meets, numbered in the order met, so that its book-keeping sits in flat
// arrays (a board's start walks every cell; per-cell hash nodes were most of its allocations).
class CellNumbers {
public:
    explicit CellNumbers(std::size_t expected) {
        std::size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots_.assign(size, Slot{});
        cells_.reserve(expected);
    }
    std::int32_t Find(const ICell* cell) const {
        for (std::size_t i = Hash(cell);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].cell == cell) return slots_[i].number;
            if (slots_[i].cell == nullptr) return -1;
        }
    }
    std::int32_t Add(const ICell* cell) {
        if (const std::int32_t found = Find(cell); found >= 0) return found;
        if ((cells_.size() + 1) * 2 > slots_.size()) Grow();
        const auto number = static_cast<std::int32_t>(cells_.size());
        cells_.push_back(cell);
        Place(cell, number);
        return number;
    }
    const ICell* Cell(std::int32_t number) const { return cells_[static_cast<std::size_t>(number)]; }
    std::size_t Count() const { return cells_.size(); }
    std::size_t Expected() const { return cells_.capacity(); }

private:
    struct Slot {
        const ICell* cell = nullptr;
        std::int32_t number = -1;
    };
    std::size_t Hash(const ICell* cell) const {
        auto bits = reinterpret_cast<std::uintptr_t>(cell);
        bits ^= bits >> 17;
        bits *= 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(bits >> 20) & (slots_.size() - 1);
    }
    void Place(const ICell* cell, std::int32_t number) {
        std::size_t i = Hash(cell);
        while (slots_[i].cell != nullptr)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = Slot{cell, number};
    }
    void Grow() {
        slots_.assign(slots_.size() * 2, Slot{});
        for (std::size_t n = 0; n < cells_.size(); ++n)
            Place(cells_[n], static_cast<std::int32_t>(n));
    }
    std::vector<Slot> slots_;
    std::vector<const ICell*> cells_;
};

// Longest distance from any spawn point, by cell number; -1 for a cell no spawn point reaches.
// Walking every path, as a naive search would, grows exponentially with branching portal chains;
// instead one depth-first pass orders the graph (dropping the edges that close a loop) and the
// depths follow in topological order.
std::vector<std::int32_t> GravityDepths(const std::vector<ICell*>& spawnPoints,
                                        const GravityDestinationSearcher& searcher, CellNumbers& numbers) {
    enum class Mark : std::uint8_t { None, Open, Done };
    std::vector<Mark> marks;
    std::vector<std::pair<std::int32_t, std::int32_t>> edges; // in the order the walk kept them
    std::vector<std::int32_t> postOrder;
    // The next cells of every open frame, one after another: a frame's list ends where its
    // children's begin, so closing a frame gives its room back.
    std::vector<ICell*> nextCells;
    struct Frame {
        std::int32_t cell;
        std::size_t begin;
        std::size_t next;
        std::size_t end;
    };
    std::vector<Frame> stack;
    // Sized for the cells expected, so a board's start does not grow them step by step.
    marks.reserve(numbers.Expected());
    edges.reserve(numbers.Expected());
    postOrder.reserve(numbers.Expected());
    nextCells.reserve(numbers.Expected());
    auto markOf = [&](std::int32_t number) -> Mark& {
        if (static_cast<std::size_t>(number) >= marks.size()) marks.resize(numbers.Count() + 16, Mark::None);
        return marks[static_cast<std::size_t>(number)];
    };
    auto open = [&](const ICell* cell) {
        const std::int32_t number = numbers.Add(cell);
        markOf(number) = Mark::Open;
        const std::size_t begin = nextCells.size();
        // Read straight into the open frames' list; nothing continues: nothing kept.
        if (!searcher.TryFindNextCells(cell, nextCells)) nextCells.resize(begin);
        stack.push_back(Frame{number, begin, begin, nextCells.size()});
        return number;
    };
    for (ICell* spawnPoint : spawnPoints) {
        if (spawnPoint == nullptr) continue;
        if (const std::int32_t known = numbers.Find(spawnPoint); known >= 0 && markOf(known) != Mark::None)
            continue;
        open(spawnPoint);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.end) {
                markOf(top.cell) = Mark::Done;
                postOrder.push_back(top.cell);
                nextCells.resize(top.begin);
                stack.pop_back();
                continue;
            }
            const ICell* next = nextCells[top.next++];
            if (next == nullptr) continue;
            const std::int32_t known = numbers.Find(next);
            const Mark mark = known >= 0 ? markOf(known) : Mark::None;
            if (mark == Mark::Open) {
                KorvaneModules::KorvaneLogging::Log::Error(Logging::GravityLogCategory::Instance(), [&] {
                    return std::string("Looping gravity rules detected");
                });
                continue;
            }
            const std::int32_t from = top.cell; // `top` moves when a frame is opened
            const std::int32_t to = mark == Mark::None ? open(next) : known;
            edges.emplace_back(from, to);
        }
    }
    std::vector<std::int32_t> depths(numbers.Count(), -1);
    for (const ICell* cell : spawnPoints)
        if (cell != nullptr) depths[static_cast<std::size_t>(numbers.Find(cell))] = 0;
    // The kept edges grouped by their cell, each group in the order kept.
    std::vector<std::size_t> firstEdge(numbers.Count() + 1, 0);
    for (const auto& edge : edges)
        ++firstEdge[static_cast<std::size_t>(edge.first) + 1];
    for (std::size_t i = 1; i < firstEdge.size(); ++i)
        firstEdge[i] += firstEdge[i - 1];
    std::vector<std::int32_t> targets(edges.size());
    {
        std::vector<std::size_t> fill(firstEdge.begin(), firstEdge.end() - 1);
        for (const auto& edge : edges)
            targets[fill[static_cast<std::size_t>(edge.first)]++] = edge.second;
    }
    for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it) {
        const std::int32_t depth = depths[static_cast<std::size_t>(*it)];
        if (depth < 0) continue;
        for (std::size_t e = firstEdge[static_cast<std::size_t>(*it)];
             e < firstEdge[static_cast<std::size_t>(*it) + 1]; ++e) {
            auto& stored = depths[static_cast<std::size_t>(targets[e])];
            stored = std::max(std::max(stored, 0), depth + 1);
        }
    }
    return depths;
}

// As FindSpawnPoints, from the cells the filter already let through, in the grid's order.
std::vector<ICell*> SpawnPointsAmong(const std::vector<ICell*>& usable, const ISpawnerSystem* spawnerSystem) {
    std::vector<ICell*> result;
    if (spawnerSystem == nullptr) return result;
    // One block, not one at every doubling: a board has a spawn point atop each column.
    result.reserve(usable.size());
    for (ICell* cell : usable)
        if (spawnerSystem->IsSpawnPoint(cell)) result.push_back(cell);
    return result;
}

} // namespace

std::unordered_map<const ICell*, std::int32_t>
GravityCellSorter::CalculateGravityDepths(const std::vector<ICell*>& spawnPoints,
                                          const GravityDestinationSearcher& searcher) {
    CellNumbers numbers(spawnPoints.size() * 4);
    const auto depths = GravityDepths(spawnPoints, searcher, numbers);
    std::unordered_map<const ICell*, std::int32_t> result;
    for (std::size_t n = 0; n < depths.size(); ++n)
        if (depths[n] >= 0) result.emplace(numbers.Cell(static_cast<std::int32_t>(n)), depths[n]);
    return result;
}

std::vector<ICell*> GravityCellSorter::SortCells(IPieces& pieces, const GravityDestinationSearcher& searcher,
                                                 const ISpawnerSystem* spawnerSystem,
                                                 const IGravityCellsFilter& cellsFilter) {
    const std::vector<ICell*> all = pieces.Cells().Iterate(CellsFilter::AllCells);
    std::vector<ICell*> result;
    result.reserve(all.size());
    for (ICell* cell : all)
        if (cellsFilter.CanCellBeUsedForGravity(cell)) result.push_back(cell);
    CellNumbers numbers(result.size());
    const auto depths = GravityDepths(SpawnPointsAmong(result, spawnerSystem), searcher, numbers);
    // Each cell's key is read once, not on every comparison.
    struct Keyed {
        std::int32_t depth;
        Coord at;
        ICell* cell;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(result.size());
    for (ICell* cell : result) {
        const std::int32_t number = numbers.Find(cell);
        const std::int32_t depth = number < 0 ? 0 : std::max(depths[static_cast<std::size_t>(number)], 0);
        keyed.push_back(Keyed{depth, cell->coord(), cell});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.at.x != b.at.x) return a.at.x < b.at.x;
        return a.at.y < b.at.y;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        result[i] = keyed[i].cell;
    return result;
}

} // namespace BoardEngine
