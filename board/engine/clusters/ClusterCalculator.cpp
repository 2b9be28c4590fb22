#include "board/engine/clusters/ClusterCalculator.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <limits>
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
    const bool enabledListed = UpdateEnabled(cells);
    // Every id is reset, not only those of candidates: a piece under a match blocker, or one that
    // left the enabled cells, would otherwise keep an id a later cluster may reuse. Only the lists
    // the last calculation filled hold members.
    for (const FilledCluster& filled : filled_) {
        // The calculator's own list, handed out read-only.
        auto& states = const_cast<ClusterMembers&>(*filled.members);
        for (MatchableState* state : states)
            state->clusterId = 0;
        states.clear();
    }
    filled_.clear();
    UpdateCandidates(cells, enabledListed);
    checkedEntities_.Clear(0);
    if (++calculation_ == 0) { // wrapped: no mark may look like this calculation's
        for (TableCell& cell : table_)
            cell.visitedAt = 0;
        calculation_ = 1;
    }
    // Most clusters are small: the walk's list grows as one needs it.
    if (pending_.size() < kTypicalClusterSize * 4) pending_.resize(kTypicalClusterSize * 4);

    // Ids count candidate cells, so the grid's size is room for all of them at once.
    clustersPerGroup_.ReserveIds(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1);
    std::int32_t counter = 1;
    for (const EnabledCell& cell : enabledAt_) {
        const TableCell& at = table_[cell.at];
        if (at.entry.candidate == nullptr) continue;
        if (updateMatchablePieces) matchablePieces_.push_back(at.entry.candidate);
        // A candidate standing in its own cell that is caged or already walked (its key is gone)
        // adds nothing: its id is spent all the same.
        if (!at.entry.own || at.key != kNoKey) Walk(counter, cell.at);
        ++counter;
    }
    // Lists are filled in id order; the map keeps the order ids were first used in.
    for (std::size_t i = 1; i < filled_.size(); ++i)
        for (std::size_t j = i; j > 0 && filled_[j - 1].position > filled_[j].position; --j)
            std::swap(filled_[j - 1], filled_[j]);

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

bool ClusterCalculator::UpdateEnabled(const ICells& cells) {
    const std::uint64_t anywhere = cells.Changes().Anywhere();
    const bool kept = enabledOf_ == &cells && enabledAnywhere_ == anywhere &&
                      enabledColumns_ == cells.Columns() && enabledRows_ == cells.Rows();
    if (kept) {
        ++enabledCellsKept_;
        if (crossCheckCandidates_ && cells.Iterate(CellsFilter::OnlyEnabledCells) != enabled_)
            ++candidatesMissed_;
        return false;
    }
    cells.Iterate(CellsFilter::OnlyEnabledCells, enabled_);
    enabledOf_ = &cells;
    enabledAnywhere_ = anywhere;
    enabledColumns_ = cells.Columns();
    enabledRows_ = cells.Rows();
    columns_ = std::max(enabledColumns_, 0);
    rows_ = std::max(enabledRows_, 0);
    stride_ = columns_ + 2;
    enabledAt_.clear();
    enabledAt_.reserve(enabled_.size());
    // At most one cluster per enabled cell.
    filled_.reserve(enabled_.size());
    for (const ICell* cell : enabled_) {
        const Coord at = cell->coord();
        enabledAt_.push_back(EnabledCell{static_cast<std::uint32_t>(CellIndex(at)),
                                         static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y)});
    }
    return true;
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
    // The rewards walk only the filled lists: they must be every list with members, in order.
    std::vector<FilledCluster> filled;
    std::uint32_t position = 0;
    for (const auto& [id, members] : clustersPerGroup_) {
        if (!members.empty()) filled.push_back(FilledCluster{position, &members});
        ++position;
    }
    for (std::size_t i = 0; i < std::max(filled.size(), filled_.size()); ++i)
        if (i >= filled.size() || i >= filled_.size() || filled[i].position != filled_[i].position ||
            filled[i].members != filled_[i].members)
            ++differences;
    return differences;
}

IPiece* ClusterCalculator::Candidate(const ICell* cell) {
    IPiece* piece = GetPiece(cell);
    return piece != nullptr && !IsClusterBlocked(piece) ? piece : nullptr;
}

ClusterCalculator::CellEntry ClusterCalculator::EntryOf(const ICell* cell) {
    CellEntry entry;
    IPiece* main = cell->GetPiece();
    if (main == nullptr) return entry;
    entry.anyMatchable = main->GetState<MatchableState>();
    if (entry.anyMatchable == nullptr) return entry;
    // One walk of the layers for both marks; a blocker leaves no candidate, so its cage is moot.
    bool caged = false;
    for (const IPiece* piece : cell->PiecesByLayer()) {
        if (piece == nullptr) continue;
        const IPieceDefinition& definition = piece->Definition();
        if (definition.HasComponent<MatchBlocker>()) return entry;
        caged = caged || definition.HasComponent<Cage>();
    }
    if (IsClusterBlocked(main)) return entry;
    entry.candidate = main;
    entry.colour = main->GetState<ColorableState>();
    entry.power = IsPowerPiece(main);
    entry.own = main->Cell() == cell;
    entry.caged = entry.own && caged;
    return entry;
}

std::uint64_t ClusterCalculator::KeyOf(const CellEntry& entry) {
    if (entry.candidate == nullptr || entry.caged) return kNoKey;
    if (entry.power) return kPowerKey;
    if (entry.colour == nullptr) return kColourlessKey;
    return 3 + static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.colour->Colors));
}

void ClusterCalculator::UpdateCandidates(const ICells& cells, bool enabledListed) {
    const GridChanges& changes = cells.Changes();
    const auto& columns = changes.Columns();
    const bool partial = candidatesKept_ && !enabledListed && changes.Anywhere() == seenAnywhere_ &&
                         seenColumns_.size() == columns.size() &&
                         columns.size() == static_cast<std::size_t>(columns_);
    const std::size_t size = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(rows_ + 2);
    if (partial) {
        ++partialCandidateUpdates_;
        // A cell's entry reads only that cell: in a column that moved, the rows below its lowest
        // change keep theirs. Every change counted under a column is in the grid's log; once the
        // log has moved past what was read, a moved column is read whole.
        constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
        for (SeenColumn& seen : seenColumns_)
            seen.lowestMoved = kNone;
        const bool logged = changes.ForEachLoggedSince(seenLogEnd_, [this](std::int32_t x, std::int32_t y) {
            if (x < 0 || static_cast<std::size_t>(x) >= seenColumns_.size()) return;
            std::int32_t& lowest = seenColumns_[static_cast<std::size_t>(x)].lowestMoved;
            lowest = std::min(lowest, std::max(y, 0));
        });
        for (std::size_t x = 0; x < columns.size(); ++x)
            if (columns[x] != seenColumns_[x].count && (!logged || seenColumns_[x].lowestMoved == kNone))
                seenColumns_[x].lowestMoved = 0;
    } else {
        // Only enabled cells take a key below: every other one keeps none.
        table_.assign(size, TableCell{});
        seenColumns_.resize(columns.size());
    }
    auto takeKey = [](TableCell& at) {
        if (at.entry.anyMatchable != nullptr) at.entry.anyMatchable->clusterId = 0;
        at.key = KeyOf(at.entry);
    };
    // Enabled cells only change with a change anywhere, so the kept table has no others.
    if (partial) {
        std::int64_t keptBelow = 0;
        for (std::size_t i = 0; i < enabledAt_.size(); ++i) {
            const EnabledCell& cell = enabledAt_[i];
            TableCell& at = table_[cell.at];
            const std::int32_t lowest = seenColumns_[cell.column].lowestMoved;
            if (static_cast<std::int32_t>(cell.row) >= lowest)
                at.entry = EntryOf(enabled_[i]);
            else if (lowest != std::numeric_limits<std::int32_t>::max())
                ++keptBelow;
            takeKey(at);
        }
        cellsKeptBelowChanges_ += keptBelow;
    } else {
        for (std::size_t i = 0; i < enabledAt_.size(); ++i) {
            TableCell& at = table_[enabledAt_[i].at];
            at.entry = EntryOf(enabled_[i]);
            takeKey(at);
        }
    }
    for (std::size_t x = 0; x < columns.size(); ++x)
        seenColumns_[x].count = columns[x];
    seenLogEnd_ = changes.LogEnd();
    seenAnywhere_ = changes.Anywhere();
    candidatesKept_ = true;
    if (!crossCheckCandidates_ || !partial) return;
    std::vector<CellEntry> fresh(table_.size());
    for (const ICell* cell : cells.Iterate(CellsFilter::OnlyEnabledCells))
        fresh[CellIndex(cell->coord())] = EntryOf(cell);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (!(fresh[i] == table_[i].entry)) ++candidatesMissed_;
}

bool ClusterCalculator::VisitFromOwnCell(const IPiece* piece, const ICell*& cell) {
    cell = piece->Cell();
    if (cell == nullptr) return false;
    if (cell->HasComponentInAnyLayer<MatchBlocker>() || cell->HasComponentInAnyLayer<Cage>()) return false;
    const Coord at = cell->coord();
    if (!InGrid(at)) {
        if (checkedEntities_.Contains(piece)) return false;
        checkedEntities_.Insert(piece);
        return true;
    }
    // Walked already, from another of its cells or from this one (whose candidate's key is then
    // gone).
    TableCell& own = table_[CellIndex(at)];
    const CellEntry& entry = own.entry;
    if (own.visitedAt == calculation_ ||
        (entry.own && entry.candidate != nullptr && !entry.caged && own.key == kNoKey))
        return false;
    own.visitedAt = calculation_;
    // The same mark keeps the piece standing in this cell from being walked from it.
    if (entry.own) own.key = kNoKey;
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

ClusterMembers& ClustersMap::ListOf(std::int32_t id, std::uint32_t& position) {
    const std::uint32_t found = IndexOf(id);
    if (found != kAbsent) {
        position = found;
        return items_[found].second;
    }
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
    position = at;
    return items_.back().second;
}

ClusterMembers& ClusterCalculator::MembersOf(std::int32_t clusterId) {
    std::uint32_t position = 0;
    ClusterMembers& members = clustersPerGroup_.ListOf(clusterId, position);
    // Lists stay with their id from one pass to the next; room for a few members at once spares
    // the first passes regrowing each one by one.
    if (members.capacity() == 0) members.reserve(kTypicalClusterSize);
    filled_.push_back(FilledCluster{position, &members});
    return members;
}

void ClusterCalculator::Walk(std::int32_t clusterId, std::size_t from) {
    TableCell* table = table_.data();
    const std::uint64_t key = table[from].key;
    // The list is looked up once the cluster takes its first piece.
    ClusterMembers* members = nullptr;
    const auto stride = static_cast<std::size_t>(stride_);
    std::uint32_t* pending = pending_.data();
    std::size_t top = 0;
    pending[top++] = static_cast<std::uint32_t>(from);
    // Taken from the top and pushed in reverse: the order of a depth-first walk that goes to each
    // neighbour in turn (left, up, right, down) as soon as it meets it.
    while (top > 0) {
        const std::size_t at = pending[--top];
        const CellEntry& entry = table[at].entry;
        std::size_t centre = at;
        const ICell* outside = nullptr; // a wide piece's own cell outside the grid
        if (entry.own) {
            if (table[at].key == kNoKey) continue; // caged, or walked since it was pushed
            table[at].key = kNoKey;
        } else {
            const ICell* cell = nullptr;
            if (!VisitFromOwnCell(entry.candidate, cell)) continue;
            if (InGrid(cell->coord()))
                centre = CellIndex(cell->coord());
            else
                outside = cell;
        }
        if (members == nullptr) members = &MembersOf(clusterId);
        entry.anyMatchable->clusterId = clusterId;
        members->push_back(entry.anyMatchable);
        if (key == kColourlessKey) continue;
        if (top + 4 > pending_.size()) {
            pending_.resize(pending_.size() * 2);
            pending = pending_.data();
        }
        if (outside == nullptr) {
            // The border's keys are kNoKey: no step leaves the table.
            if (table[centre - stride].key == key)
                pending[top++] = static_cast<std::uint32_t>(centre - stride);
            if (table[centre + 1].key == key) pending[top++] = static_cast<std::uint32_t>(centre + 1);
            if (table[centre + stride].key == key)
                pending[top++] = static_cast<std::uint32_t>(centre + stride);
            if (table[centre - 1].key == key) pending[top++] = static_cast<std::uint32_t>(centre - 1);
        } else {
            static constexpr Coord kReversedNeighbours[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            for (Coord offset : kReversedNeighbours) {
                const Coord next = outside->coord() + offset;
                if (!InGrid(next)) continue;
                const std::size_t index = CellIndex(next);
                if (table[index].key == key) pending[top++] = static_cast<std::uint32_t>(index);
            }
        }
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
        decltype(table_) old(table_.size() < 16 ? 32 : table_.size() * 2, nullptr);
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
