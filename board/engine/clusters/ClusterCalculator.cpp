#include "board/engine/clusters/ClusterCalculator.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace BoardEngine {
namespace {

bool CellBlocksMatching(const ICell* cell) {
    return cell->HasComponentInAnyLayer<MatchBlocker>();
}

bool IsMatching(const ColorableState* originColour, bool originIsPower, const IPiece* n) {
    const bool nIsPower = ClusterCalculator::IsPowerPiece(n);
    if (originIsPower) return nIsPower;
    if (originColour == nullptr || nIsPower) return false;
    const auto* colour = n->GetState<ColorableState>();
    return colour != nullptr && colour->Colors == originColour->Colors;
}

} // namespace

IPiece* ClusterCalculator::GetPiece(const ICell* cell) {
    if (cell == nullptr) return nullptr;
    IPiece* piece = cell->GetPiece();
    // The state is one slot read; the blocker test walks every layer of the cell.
    if (piece == nullptr || piece->GetState<MatchableState>() == nullptr || CellBlocksMatching(cell))
        return nullptr;
    return piece;
}

bool ClusterCalculator::IsClusterBlocked(const IPiece* piece) {
    return piece->IsBusy() && piece->Busyness().IsBusyWith<IMatchClusterBlockingBusyState>();
}

bool ClusterCalculator::IsPowerPiece(const IPiece* piece) {
    return piece->Definition().HasComponent<IPowerPieceComponent>();
}

void ClusterCalculator::UpdateClusterInformation(const ICells& cells) {
    matchablePieces_.clear();
    UpdateEnabled(cells);
    // Every id is reset, not only those of candidates: a piece under a match blocker, or one that
    // left the enabled cells, would otherwise keep an id a later cluster may reuse.
    for (auto& [id, states] : clustersPerGroup_) {
        for (MatchableState* state : states)
            state->clusterId = 0;
        states.clear();
    }
    UpdateCandidates(cells);
    for (std::uint32_t at : enabledAt_)
        if (MatchableState* state = entries_[at].anyMatchable) state->clusterId = 0;
    checkedEntities_.Clear(0);
    visitedAt_.resize(entries_.size(), 0);
    if (++calculation_ == 0) { // wrapped: no mark may look like this calculation's
        std::fill(visitedAt_.begin(), visitedAt_.end(), 0);
        calculation_ = 1;
    }

    // Ids count candidate cells, so the grid's size is room for all of them at once.
    clustersPerGroup_.ReserveIds(entries_.size() + 1);
    std::int32_t counter = 1;
    for (std::uint32_t at : enabledAt_) {
        const CellEntry& entry = entries_[at];
        if (entry.candidate == nullptr) continue;
        if (updateMatchablePieces) matchablePieces_.push_back(entry.candidate);
        // A candidate standing in its own cell that is caged or already walked adds nothing:
        // its id is spent all the same.
        if (!entry.own || (!entry.caged && visitedAt_[at] != calculation_)) {
            walkedCluster_ = nullptr;
            Recurse(counter, entry.candidate, entry, at);
        }
        ++counter;
    }

    if (updateMatchablePieces) {
        for (std::size_t i = matchablePieces_.size(); i-- > 0;) {
            const auto* state = matchablePieces_[i]->GetState<MatchableState>();
            auto it = clustersPerGroup_.find(state->clusterId);
            const bool unknown = it == clustersPerGroup_.end();
            if (unknown || (matchablePieces_[i]->Definition().Id() == "n" && it->second.size() < 2))
                matchablePieces_.erase(matchablePieces_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (crossCheckCandidates_) clustersMissed_ += DifferencesFromFullPass(cells);
}

void ClusterCalculator::UpdateEnabled(const ICells& cells) {
    const std::uint64_t anywhere = cells.Changes().Anywhere();
    const bool kept = enabledOf_ == &cells && enabledAnywhere_ == anywhere &&
                      enabledColumns_ == cells.Columns() && enabledRows_ == cells.Rows();
    if (kept) {
        ++enabledCellsKept_;
        if (crossCheckCandidates_ && cells.Iterate(CellsFilter::OnlyEnabledCells) != enabled_)
            ++candidatesMissed_;
        return;
    }
    cells.Iterate(CellsFilter::OnlyEnabledCells, enabled_);
    enabledOf_ = &cells;
    enabledAnywhere_ = anywhere;
    enabledColumns_ = cells.Columns();
    enabledRows_ = cells.Rows();
    enabledAt_.clear();
    enabledAt_.reserve(enabled_.size());
    const auto columns = static_cast<std::size_t>(std::max(enabledColumns_, 0));
    for (const ICell* cell : enabled_) {
        const Coord at = cell->coord();
        enabledAt_.push_back(static_cast<std::uint32_t>(static_cast<std::size_t>(at.x) +
                                                        static_cast<std::size_t>(at.y) * columns));
    }
}

std::int64_t ClusterCalculator::DifferencesFromFullPass(const ICells& cells) const {
    const std::vector<ICell*> enabled = cells.Iterate(CellsFilter::OnlyEnabledCells);
    const std::int32_t columns = cells.Columns();
    const std::int32_t rows = cells.Rows();
    auto indexOf = [columns](Coord at) {
        return static_cast<std::size_t>(at.x) +
               static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns);
    };
    std::vector<IPiece*> candidates(static_cast<std::size_t>(std::max(columns, 0)) *
                                        static_cast<std::size_t>(std::max(rows, 0)),
                                    nullptr);
    for (const ICell* cell : enabled)
        candidates[indexOf(cell->coord())] = Candidate(cell);
    std::unordered_set<const IPiece*> visited;
    std::unordered_map<const MatchableState*, std::int32_t> ids;
    ClustersMap clusters;
    auto walk = [&](auto& self, std::int32_t id, IPiece* e) -> void {
        if (visited.contains(e)) return;
        auto* state = e->GetState<MatchableState>();
        const ICell* cell = e->Cell();
        if (state == nullptr || cell == nullptr) return;
        if (cell->HasComponentInAnyLayer<MatchBlocker>() || cell->HasComponentInAnyLayer<Cage>()) return;
        visited.insert(e);
        ids[state] = id;
        clusters[id].push_back(state);
        const auto* colour = e->GetState<ColorableState>();
        const bool isPower = IsPowerPiece(e);
        for (const ICell* neighbour : cells.GetNeighbors(cell->coord(), CellsFilter::AllCells)) {
            IPiece* n = candidates[indexOf(neighbour->coord())];
            if (n != nullptr && IsMatching(colour, isPower, n)) self(self, id, n);
        }
    };
    std::int32_t counter = 1;
    for (const ICell* cell : enabled) {
        IPiece* piece = candidates[indexOf(cell->coord())];
        if (piece == nullptr) continue;
        walk(walk, counter, piece);
        ++counter;
    }
    std::int64_t differences = 0;
    for (const auto& [id, members] : clusters) {
        auto kept = clustersPerGroup_.find(id);
        if (kept == clustersPerGroup_.end() || kept->second != members) ++differences;
    }
    for (const auto& [id, members] : clustersPerGroup_)
        if (!members.empty() && !clusters.contains(id)) ++differences;
    for (const ICell* cell : enabled) {
        const IPiece* main = cell->GetPiece();
        const auto* state = main != nullptr ? main->GetState<MatchableState>() : nullptr;
        if (state == nullptr) continue;
        const auto id = ids.find(state);
        if (state->clusterId != (id == ids.end() ? 0 : id->second)) ++differences;
    }
    return differences;
}

IPiece* ClusterCalculator::Candidate(const ICell* cell) {
    IPiece* piece = GetPiece(cell);
    return piece != nullptr && !IsClusterBlocked(piece) ? piece : nullptr;
}

ClusterCalculator::CellEntry ClusterCalculator::EntryOf(const ICell* cell) {
    CellEntry entry;
    if (const IPiece* main = cell->GetPiece()) entry.anyMatchable = main->GetState<MatchableState>();
    IPiece* piece = Candidate(cell);
    if (piece == nullptr) return entry;
    entry.candidate = piece;
    entry.matchable = piece->GetState<MatchableState>();
    entry.colour = piece->GetState<ColorableState>();
    entry.power = IsPowerPiece(piece);
    // A candidate's own cell holds no match blocker, or it would be none.
    entry.own = piece->Cell() == cell;
    entry.caged = entry.own && cell->HasComponentInAnyLayer<Cage>();
    return entry;
}

void ClusterCalculator::UpdateCandidates(const ICells& cells) {
    const GridChanges& changes = cells.Changes();
    const auto& columns = changes.Columns();
    const bool partial = candidatesKept_ && columns_ == cells.Columns() && rows_ == cells.Rows() &&
                         changes.Anywhere() == seenAnywhere_ && seenColumns_.size() == columns.size() &&
                         columns.size() == static_cast<std::size_t>(std::max(columns_, 0));
    columns_ = cells.Columns();
    rows_ = cells.Rows();
    const auto width = static_cast<std::size_t>(std::max(columns_, 0));
    if (partial) {
        ++partialCandidateUpdates_;
        // Enabled cells only change with a change anywhere, so the kept table has no others.
        for (std::size_t i = 0; i < enabled_.size(); ++i) {
            const std::size_t x = enabledAt_[i] % width;
            if (columns[x] != seenColumns_[x]) entries_[enabledAt_[i]] = EntryOf(enabled_[i]);
        }
    } else {
        entries_.assign(width * static_cast<std::size_t>(std::max(rows_, 0)), CellEntry{});
        for (std::size_t i = 0; i < enabled_.size(); ++i)
            entries_[enabledAt_[i]] = EntryOf(enabled_[i]);
    }
    seenColumns_.assign(columns.begin(), columns.end());
    seenAnywhere_ = changes.Anywhere();
    candidatesKept_ = true;
    if (!crossCheckCandidates_ || !partial) return;
    std::vector<CellEntry> fresh(entries_.size());
    for (const ICell* cell : cells.Iterate(CellsFilter::OnlyEnabledCells))
        fresh[CellIndex(cell->coord())] = EntryOf(cell);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (!(fresh[i] == entries_[i])) ++candidatesMissed_;
}

bool ClusterCalculator::Visit(const IPiece* piece, const ICell* cell) {
    const Coord at = cell->coord();
    if (!InGrid(at)) {
        if (checkedEntities_.Contains(piece)) return false;
        checkedEntities_.Insert(piece);
        return true;
    }
    std::uint32_t& mark = visitedAt_[CellIndex(at)];
    if (mark == calculation_) return false;
    mark = calculation_;
    return true;
}

std::uint32_t ClustersMap::IndexOf(std::int32_t id) const {
    if (id >= 0 && id < kIndexedIds) {
        const auto slot = static_cast<std::size_t>(id);
        return slot < byId_.size() ? byId_[slot] : kAbsent;
    }
    for (const auto& [other, at] : others_)
        if (other == id) return at;
    return kAbsent;
}

ClusterMembers& ClustersMap::operator[](std::int32_t id) {
    const std::uint32_t found = IndexOf(id);
    if (found != kAbsent) return items_[found].second;
    const auto at = static_cast<std::uint32_t>(items_.size());
    if (id >= 0 && id < kIndexedIds) {
        const auto slot = static_cast<std::size_t>(id);
        if (slot >= byId_.size()) {
            if (slot >= byId_.capacity()) byId_.reserve(std::max(slot + 1, byId_.capacity() * 2));
            byId_.resize(slot + 1, kAbsent);
        }
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(id), std::forward_as_tuple());
        byId_[slot] = at;
    } else {
        if (others_.size() == others_.capacity()) others_.reserve(others_.size() * 2 + 1);
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(id), std::forward_as_tuple());
        others_.emplace_back(id, at);
    }
    return items_.back().second;
}

void ClusterCalculator::Recurse(std::int32_t clusterId, IPiece* e, const CellEntry& found,
                                std::size_t foundAt) {
    MatchableState* state = found.matchable;
    Coord at;
    if (found.own) {
        // The entry was taken at the piece's own cell, which holds no match blocker and lies in
        // the grid: its index stands for the cell.
        if (found.caged) return;
        std::uint32_t& mark = visitedAt_[foundAt];
        if (mark == calculation_) return;
        mark = calculation_;
        const auto width = static_cast<std::size_t>(columns_);
        at = Coord(static_cast<std::int32_t>(foundAt % width), static_cast<std::int32_t>(foundAt / width));
    } else {
        // A wide piece met at another of its cells: its own cell is looked at afresh.
        const ICell* cell = e->Cell();
        if (state == nullptr || cell == nullptr) return;
        if (cell->HasComponentInAnyLayer<MatchBlocker>() || cell->HasComponentInAnyLayer<Cage>()) return;
        if (!Visit(e, cell)) return;
        at = cell->coord();
    }
    state->clusterId = clusterId;
    if (walkedCluster_ == nullptr) {
        walkedCluster_ = &clustersPerGroup_[clusterId];
        // Lists stay with their id from one pass to the next; room for a few members at once
        // spares the first passes regrowing each one by one.
        if (walkedCluster_->capacity() == 0) walkedCluster_->reserve(kTypicalClusterSize);
    }
    walkedCluster_->push_back(state);
    const ColorableState* colour = found.colour;
    const bool isPower = found.power;
    // Left, up, right, down, as the grid lists neighbours; looked up one by one to spare a list per piece.
    static constexpr Coord kNeighbours[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (Coord offset : kNeighbours) {
        const Coord next = at + offset;
        if (!InGrid(next)) continue;
        const std::size_t index = CellIndex(next);
        const CellEntry& n = entries_[index];
        if (n.candidate == nullptr) continue;
        const bool matching = isPower ? n.power
                                      : colour != nullptr && !n.power && n.colour != nullptr &&
                                            n.colour->Colors == colour->Colors;
        if (matching) Recurse(clusterId, n.candidate, n, index);
    }
}

void ClusterCalculator::VisitedPieces::Clear(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2)
        capacity *= 2;
    if (table_.size() < capacity)
        table_.assign(capacity, nullptr);
    else if (size_ > 0)
        std::fill(table_.begin(), table_.end(), nullptr);
    size_ = 0;
}

std::size_t ClusterCalculator::VisitedPieces::Find(const IPiece* piece) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t i = ((reinterpret_cast<std::uintptr_t>(piece) >> 4) * 0x9E3779B97F4A7C15ull >> 7) & mask;
    while (table_[i] != nullptr && table_[i] != piece)
        i = (i + 1) & mask;
    return i;
}

bool ClusterCalculator::VisitedPieces::Contains(const IPiece* piece) const {
    return !table_.empty() && table_[Find(piece)] == piece;
}

void ClusterCalculator::VisitedPieces::Insert(const IPiece* piece) {
    if ((size_ + 1) * 2 > table_.size()) {
        std::vector<const IPiece*> old(table_.size() < 16 ? 32 : table_.size() * 2, nullptr);
        old.swap(table_);
        size_ = 0;
        for (const IPiece* p : old)
            if (p != nullptr) Insert(p);
    }
    const std::size_t i = Find(piece);
    if (table_[i] == piece) return;
    table_[i] = piece;
    ++size_;
}

std::vector<IPiece*> ClusterCalculator::FindCluster(IPiece* origin, CellsFilter filter) const {
    std::vector<IPiece*> result;
    if (origin == nullptr) return result;
    const auto* originColour = origin->GetState<ColorableState>();
    const bool originIsPower = IsPowerPiece(origin);
    auto matches = [&](const IPiece* n) {
        if (originIsPower) return IsPowerPiece(n);
        const ICell* cell = n->Cell();
        if (cell == nullptr || cell->HasComponentInAnyLayer<Cage>() ||
            !cell->HasComponentInAnyLayer<Matchable>() || cell->HasComponentInAnyLayer<MatchBlocker>())
            return false;
        const auto* colour = n->GetState<ColorableState>();
        return colour != nullptr && originColour != nullptr && colour->Colors == originColour->Colors;
    };
    std::unordered_set<const IPiece*> visited;
    const ICells& cells = origin->GameBoard().Cells();
    auto visit = [&](auto& self, IPiece* p) -> void {
        if (!p->Definition().HasComponent<Colorable>() || visited.contains(p)) return;
        visited.insert(p);
        result.push_back(p);
        const ICell* cell = p->Cell();
        if (cell == nullptr) return;
        for (const ICell* neighbour : cells.GetNeighbors(cell->coord(), filter)) {
            IPiece* n = neighbour->GetPiece();
            if (n != nullptr && matches(n)) self(self, n);
        }
    };
    visit(visit, origin);
    return result;
}

} // namespace BoardEngine
