#include "board/engine/clusters/ClusterCalculator.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>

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
    if (piece == nullptr || CellBlocksMatching(cell) || piece->GetState<MatchableState>() == nullptr)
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
    cells.Iterate(CellsFilter::OnlyEnabledCells, enabled_);
    const std::vector<ICell*>& enabled = enabled_;
    // Every id is reset, not only those of candidates: a piece under a match blocker, or one that
    // left the enabled cells, would otherwise keep an id a later cluster may reuse.
    for (auto& [id, states] : clustersPerGroup_)
        for (MatchableState* state : states)
            state->clusterId = 0;
    for (const ICell* cell : enabled)
        if (IPiece* piece = cell->GetPiece())
            if (auto* state = piece->GetState<MatchableState>()) state->clusterId = 0;
    for (auto& [id, states] : clustersPerGroup_)
        states.clear();
    checkedEntities_.Clear(enabled.size());
    UpdateCandidates(cells, enabled);

    std::int32_t counter = 1;
    for (const ICell* cell : enabled) {
        IPiece* piece = candidates_[CellIndex(cell->coord())];
        if (piece == nullptr) continue;
        if (updateMatchablePieces) matchablePieces_.push_back(piece);
        walkedCluster_ = nullptr;
        Recurse(cells, counter, piece);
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
}

IPiece* ClusterCalculator::Candidate(const ICell* cell) {
    IPiece* piece = GetPiece(cell);
    return piece != nullptr && !IsClusterBlocked(piece) ? piece : nullptr;
}

void ClusterCalculator::UpdateCandidates(const ICells& cells, const std::vector<ICell*>& enabled) {
    const GridChanges& changes = cells.Changes();
    const auto& columns = changes.Columns();
    const bool partial = candidatesKept_ && columns_ == cells.Columns() && rows_ == cells.Rows() &&
                         changes.Anywhere() == seenAnywhere_ && seenColumns_.size() == columns.size() &&
                         columns.size() == static_cast<std::size_t>(std::max(columns_, 0));
    columns_ = cells.Columns();
    rows_ = cells.Rows();
    if (partial) {
        ++partialCandidateUpdates_;
        // Enabled cells only change with a change anywhere, so the kept table has no others.
        for (const ICell* cell : enabled) {
            const auto x = static_cast<std::size_t>(cell->coord().x);
            if (columns[x] != seenColumns_[x]) candidates_[CellIndex(cell->coord())] = Candidate(cell);
        }
    } else {
        candidates_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), nullptr);
        for (const ICell* cell : enabled)
            candidates_[CellIndex(cell->coord())] = Candidate(cell);
    }
    seenColumns_.assign(columns.begin(), columns.end());
    seenAnywhere_ = changes.Anywhere();
    candidatesKept_ = true;
    if (!crossCheckCandidates_ || !partial) return;
    std::vector<IPiece*> fresh(candidates_.size(), nullptr);
    for (const ICell* cell : enabled)
        fresh[CellIndex(cell->coord())] = Candidate(cell);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (fresh[i] != candidates_[i]) ++candidatesMissed_;
}

void ClusterCalculator::Recurse(const ICells& cells, std::int32_t clusterId, IPiece* e) {
    if (checkedEntities_.Contains(e)) return;
    auto* state = e->GetState<MatchableState>();
    const ICell* cell = e->Cell();
    if (state == nullptr || cell == nullptr) return;
    if (cell->HasComponentInAnyLayer<MatchBlocker>() || cell->HasComponentInAnyLayer<Cage>()) return;
    checkedEntities_.Insert(e);
    state->clusterId = clusterId;
    if (walkedCluster_ == nullptr) {
        walkedCluster_ = &clustersPerGroup_[clusterId];
        // Lists stay with their id from one pass to the next; room for a few members at once
        // spares the first passes regrowing each one by one.
        if (walkedCluster_->capacity() == 0) walkedCluster_->reserve(kTypicalClusterSize);
    }
    walkedCluster_->push_back(state);
    const auto* colour = e->GetState<ColorableState>();
    const bool isPower = IsPowerPiece(e);
    // Left, up, right, down, as the grid lists neighbours; looked up one by one to spare a list per piece.
    static constexpr Coord kNeighbours[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    const Coord at = cell->coord();
    for (Coord offset : kNeighbours) {
        const Coord next = at + offset;
        if (next.x < 0 || next.y < 0 || next.x >= columns_ || next.y >= rows_) continue;
        IPiece* n = candidates_[CellIndex(next)];
        if (n != nullptr && IsMatching(colour, isPower, n)) Recurse(cells, clusterId, n);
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
