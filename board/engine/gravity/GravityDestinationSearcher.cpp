#include "board/engine/gravity/GravityDestinationSearcher.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityBlocks.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/gravity/LogCategory.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/ISpawnerSystem.h"

#include <algorithm>
#include <array>

namespace BoardEngine {

namespace {

// The modifiers as they stand when a search starts (a modifier may add or drop others as it runs),
// kept on the stack for the few a board has: searches run for every piece on every tick.
class ModifierSnapshot {
public:
    explicit ModifierSnapshot(const std::vector<IGravityModifier*>& modifiers) : size_(modifiers.size()) {
        if (size_ <= kInline)
            std::copy(modifiers.begin(), modifiers.end(), inline_.begin());
        else
            heap_.assign(modifiers.begin(), modifiers.end());
    }
    IGravityModifier* const* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
    IGravityModifier* const* end() const { return begin() + size_; }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t size_;
    std::array<IGravityModifier*, kInline> inline_{};
    std::vector<IGravityModifier*> heap_;
};

} // namespace

GravityDestinationSearcher::GravityDestinationSearcher(TimedCellGravityBlocks& timedCellGravityBlocks_,
                                                       GravityBlockerTracker& gravityBlockerTracker_,
                                                       IGameBoard& gameBoard,
                                                       std::vector<IGravityModifier*>& gravityModifiers_,
                                                       const IGravityCellsFilter& cellsFilter_)
    : timedCellGravityBlocks_(timedCellGravityBlocks_), gravityBlockerTracker_(gravityBlockerTracker_),
      pieces_(gameBoard.Pieces()), gravityModifiers_(gravityModifiers_), cellsFilter_(cellsFilter_) {}

std::optional<std::vector<ICell*>> GravityDestinationSearcher::TryFindNextCells(const ICell* from) const {
    for (IGravityModifier* modifier : ModifierSnapshot(gravityModifiers_)) {
        if (!modifier->IsValid()) continue;
        if (const auto* next = modifier->TryFindNextCells(from)) return *next;
    }
    if (from->Traits().Has<CellTraitBlockDownwardsGravity>()) return std::nullopt;
    ICell* below = pieces_.Cells().Get(from->coord() + Coord::Down, CellsFilter::AllCells);
    return std::vector<ICell*>{cellsFilter_.CanCellBeUsedForGravity(below) ? below : nullptr};
}

std::optional<Coord> GravityDestinationSearcher::TryFindDestination(IPiece* piece) {
    for (IGravityModifier* modifier : ModifierSnapshot(gravityModifiers_)) {
        if (!modifier->IsValid()) continue;
        if (auto target = modifier->TryFindDestination(piece)) return target;
    }
    auto target = TryFindDestinationInternal(piece);
    if (!target || GravityUtility::IsCellGravityBlocked(piece, *target, timedCellGravityBlocks_) ||
        piece->States().HasState<PieceGravityBlockingState>())
        return std::nullopt;
    return target;
}

std::optional<Coord> GravityDestinationSearcher::TryFindDestinationInternal(IPiece* piece) const {
    const ICell* from = piece->Cell();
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
    return cell != nullptr && !pieces_.Cells().IsCellDisabled(cell) &&
           !gravityBlockerTracker_.DoesCellHaveGravityBlocker(cell) &&
           !GravityUtility::CellHasFallThrough(cell);
}

bool GravityDestinationSearcher::DoesPieceFitsBelow(const ICell* next, Coord size,
                                                    const std::vector<Coord>& pieceCells) const {
    if (next == nullptr) return false;
    const ICells& cells = pieces_.Cells();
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
    const ICells& cells = pieces_.Cells();
    const auto* blocking = from->Traits().GetImplementation<ICellTraitBlockDownwardsGravity>();
    if (blocking != nullptr && blocking->IsBlocking()) return nullptr;
    const std::int32_t x = from->coord().x;
    const std::int32_t y = from->coord().y;
    const ICell* next = nullptr;
    bool passable = false;
    if (y > 0) {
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
            for (std::int32_t k = 1; k < cells.Rows(); ++k) {
                if (next->GetNeighbor(Coord(0, k)) != nullptr) break;
                passable = true;
            }
            next = nullptr;
            break;
        }
        if (next == nullptr && passable) next = GetNextValidNonFallThroughCell(from, size);
        // Drop collectables that can only leave through the bottom edge belong to the collector rules.
    }
    if (next == nullptr) return nullptr;
    if (size.x > 1 || size.y > 1) {
        for (std::int32_t c = 0; c < size.x; ++c)
            for (std::int32_t r = 0; r < size.y; ++r)
                if (timedCellGravityBlocks_.IsCellGravityBlocked(next->coord() + Coord(c, r))) return nullptr;
    }
    return GravityUtility::CanFallIntoCell(next, cellsFilter_) ? next : nullptr;
}

const ICell* GravityDestinationSearcher::GetNextValidNonFallThroughCell(const ICell* from, Coord size) const {
    const ICells& cells = pieces_.Cells();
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

std::unordered_map<const ICell*, std::int32_t>
GravityCellSorter::CalculateGravityDepths(const std::vector<ICell*>& spawnPoints,
                                          const GravityDestinationSearcher& searcher) {
    // Longest distance from any spawn point. Walking every path, as a naive search would, grows
    // exponentially with branching portal chains; instead one depth-first pass orders the graph
    // (dropping the edges that close a loop) and the depths follow in topological order.
    enum class Mark : std::uint8_t { Open, Done };
    std::unordered_map<const ICell*, Mark> marks;
    std::unordered_map<const ICell*, std::vector<const ICell*>> edges;
    std::vector<const ICell*> postOrder;
    struct Frame {
        const ICell* cell;
        std::vector<ICell*> next;
        std::size_t index;
    };
    for (ICell* spawnPoint : spawnPoints) {
        if (spawnPoint == nullptr || marks.contains(spawnPoint)) continue;
        std::vector<Frame> stack;
        auto open = [&](const ICell* cell) {
            marks[cell] = Mark::Open;
            auto next = searcher.TryFindNextCells(cell);
            stack.push_back(Frame{cell, next ? *next : std::vector<ICell*>{}, 0});
        };
        open(spawnPoint);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.index == top.next.size()) {
                marks[top.cell] = Mark::Done;
                postOrder.push_back(top.cell);
                stack.pop_back();
                continue;
            }
            const ICell* next = top.next[top.index++];
            if (next == nullptr) continue;
            auto mark = marks.find(next);
            if (mark != marks.end() && mark->second == Mark::Open) {
                KorvaneModules::KorvaneLogging::Log::Error(Logging::GravityLogCategory::Instance(), [&] {
                    return std::string("Looping gravity rules detected");
                });
                continue;
            }
            edges[top.cell].push_back(next);
            if (mark == marks.end()) open(next);
        }
    }
    std::unordered_map<const ICell*, std::int32_t> depths;
    for (const ICell* cell : spawnPoints)
        if (cell != nullptr) depths.emplace(cell, 0);
    for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it) {
        auto depth = depths.find(*it);
        if (depth == depths.end()) continue;
        for (const ICell* next : edges[*it]) {
            auto& stored = depths[next];
            stored = std::max(stored, depth->second + 1);
        }
    }
    return depths;
}

std::vector<ICell*> GravityCellSorter::SortCells(IPieces& pieces, const GravityDestinationSearcher& searcher,
                                                 const ISpawnerSystem* spawnerSystem,
                                                 const IGravityCellsFilter& cellsFilter) {
    const auto depths = CalculateGravityDepths(FindSpawnPoints(pieces, spawnerSystem, cellsFilter), searcher);
    std::vector<ICell*> result;
    for (ICell* cell : pieces.Cells().Iterate(CellsFilter::AllCells))
        if (cellsFilter.CanCellBeUsedForGravity(cell)) result.push_back(cell);
    auto depthOf = [&](const ICell* cell) {
        auto it = depths.find(cell);
        return it == depths.end() ? 0 : it->second;
    };
    std::stable_sort(result.begin(), result.end(), [&](const ICell* a, const ICell* b) {
        const std::int32_t da = depthOf(a), db = depthOf(b);
        if (da != db) return da > db;
        if (a->coord().x != b->coord().x) return a->coord().x < b->coord().x;
        return a->coord().y < b->coord().y;
    });
    return result;
}

} // namespace BoardEngine
