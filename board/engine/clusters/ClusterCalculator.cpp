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
#include <new>
#include <tuple>
#include <unordered_map>

namespace BoardEngine {
namespace {

template <class T> using PoolVector = std::vector<T, Fibers::PoolAllocator<T>>;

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

IPiece* Candidate(const ICell* cell) {
    IPiece* piece = ClusterCalculator::GetPiece(cell);
    return piece != nullptr && !ClusterCalculator::IsClusterBlocked(piece) ? piece : nullptr;
}

// Two neighbours join when their keys are equal. The key of a cell with no candidate, a caged
// one, or one walked already is kNoKey, and a piece of no colour that is no power piece joins
// none.
constexpr std::uint64_t kNoKey = 0;
constexpr std::uint64_t kPowerKey = 1;
constexpr std::uint64_t kColourlessKey = 2;
constexpr std::uint64_t kFirstColourKey = 3;

// What the pass reads of one cell, kept with its candidate.
struct CellEntry {
    // The piece a cluster may start from or grow into (matchable, not under a match blocker,
    // not held by a cluster-blocking busy state).
    IPiece* candidate = nullptr;
    // What the candidate joins a cluster by: a colour's key holds the colour read here, as every
    // change of a piece's colour is noted under its cells.
    std::uint64_t key = kNoKey;
    // The main piece's state, candidate or not (its id is reset when the cell is read): the
    // candidate's, when there is one.
    MatchableState* anyMatchable = nullptr;
    // The candidate stands here (its own cell, not another of a wide piece), so the walk may
    // use `caged` instead of looking at its cell again.
    bool own = false;
    bool caged = false;

    bool operator==(const CellEntry&) const = default;
};

// Inlined: it runs for every cell read again, and the entry is then built in place.
[[gnu::always_inline]] inline CellEntry EntryOf(const ICell* cell) {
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
    if (ClusterCalculator::IsClusterBlocked(main)) return entry;
    entry.candidate = main;
    entry.own = main->Cell() == cell;
    entry.caged = entry.own && caged;
    if (entry.caged) return entry;
    if (ClusterCalculator::IsPowerPiece(main)) {
        entry.key = kPowerKey;
    } else if (const auto* colour = main->GetState<ColorableState>()) {
        entry.key =
            kFirstColourKey + static_cast<std::uint64_t>(static_cast<std::uint32_t>(colour->Colors.Get()));
    } else {
        entry.key = kColourlessKey;
    }
    return entry;
}

// The pieces one calculation visited: open addressing over a table kept between calculations.
class VisitedPieces {
public:
    void Clear(std::size_t expected);
    bool Contains(const IPiece* piece) const;
    void Insert(const IPiece* piece);

private:
    std::size_t Find(const IPiece* piece) const;

    PoolVector<const IPiece*> table_;
    std::size_t size_ = 0;
};

constexpr std::uint32_t kNotEnabled = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoHead = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kTypicalClusterSize = 8;

} // namespace

struct ClusterCalculator::State {
    // One cell of the bordered table, with what the pass read there: a border of one empty cell
    // all round, so a neighbour is one step of the index away and never out of the table. Ids
    // count candidate cells, so the table has room for one list per id as well: one block a board.
    struct Slot {
        // What the piece here joins a cluster by: the entry's key, but during a partition, once a
        // walk took the piece (and until the partition's cell loop has passed it).
        std::uint64_t key = kNoKey;
        CellEntry entry;
        std::uint32_t enabled = kNotEnabled; // its place among the enabled cells
        // The calculation that last walked the wide piece standing here from another cell.
        std::uint32_t visitedAt = 0;
        // The update that last read this cell again.
        std::uint32_t readAt = 0;
        // The list of the id this slot's index is, once found in the map (lists never move), and
        // its place in the map's order.
        std::uint32_t listPosition = 0;
        ClusterMembers* list = nullptr;
        // The first cell, in the enabled cells' order, of the cluster the latest calculation put
        // the piece here in.
        std::uint32_t head = kNoHead;
        // At a head: its cluster's id, the calculation that walks the cluster again, and where a
        // kept cluster whose id moves holds its list meanwhile.
        std::int32_t headId = 0;
        std::uint32_t dirtyAt = 0;
        std::uint32_t held = 0;
        std::uint32_t heldSize = 0;
        // One more than the candidate cells before this one in the latest calculation that
        // visited it: the id a cluster from here takes. No later calculation changed any cell
        // before it.
        std::int32_t ordinal = 0;
    };
    // A cell whose entry differs from the latest calculation's, and what that did to the count of
    // candidate cells.
    struct ChangedCell {
        std::uint32_t at = 0;
        std::int32_t candidateDelta = 0;
        std::uint32_t enabled = 0; // its place among the enabled cells
    };
    // One cluster of the latest calculation, in id order.
    struct Cluster {
        std::uint32_t head = 0;
        std::int32_t id = 0;
    };
    struct SeenColumn {
        std::uint64_t count = 0;
        // For one calculation: the log named a cell of it, or the whole column.
        bool logged = false;
        bool whole = false;
    };

    ClusterCalculator& owner;

    explicit State(ClusterCalculator& calculator) : owner(calculator) {}

    std::size_t CellIndex(Coord at) const {
        return static_cast<std::size_t>(at.x + 1) +
               static_cast<std::size_t>(at.y + 1) * static_cast<std::size_t>(stride);
    }
    bool InGrid(Coord at) const { return at.x >= 0 && at.y >= 0 && at.x < columns && at.y < rows; }

    // Every cell's part of the table back to none; the lists found by id stay.
    void ClearCells();
    // Whether the enabled cells were listed again.
    bool UpdateEnabled(const ICells& grid);
    // Also resets the id of the piece in every cell read afresh, and takes each cell's key for
    // the calculation.
    void UpdateCandidates(const ICells& grid, bool enabledListed);
    // A cell's entry, read afresh: its piece starts without an id.
    static CellEntry ReadCell(const ICell* cell) {
        const CellEntry entry = EntryOf(cell);
        if (entry.anyMatchable != nullptr) entry.anyMatchable->clusterId = 0;
        return entry;
    }
    // The whole partition afresh, after the last calculation's lists were emptied.
    void Partition();
    // Walks again only the clusters at or beside a changed cell and keeps the others with their
    // lists, renumbered by the change in the count of candidate cells before their first cell.
    // False, having done nothing, when the last partition cannot be kept from.
    bool PartitionChanges();
    // Every candidate, in the enabled cells' order.
    void ListMatchable() {
        for (const std::uint32_t at : enabledAt)
            if (IPiece* candidate = slots[at].entry.candidate) owner.matchablePieces_.push_back(candidate);
    }
    // Empties the last calculation's lists and resets their members' ids.
    void ResetFilled();
    // The cluster of the candidate standing in its own cell at `at`, whose key is `key`: when no
    // neighbour shares the key, a cluster of this piece alone, as the walk would find it.
    [[gnu::always_inline]] void TakeCluster(std::int32_t id, std::size_t at, std::uint64_t key) {
        Slot* table = slots.data();
        const auto step = static_cast<std::size_t>(stride);
        if (key == kColourlessKey || (table[at - 1].key != key && table[at - step].key != key &&
                                      table[at + 1].key != key && table[at + step].key != key)) {
            Slot& here = table[at];
            here.key = kNoKey;
            here.head = static_cast<std::uint32_t>(at);
            here.entry.anyMatchable->clusterId = id;
            ListOf(id).push_back(here.entry.anyMatchable);
            ++loneMembersTaken;
        } else {
            Walk(id, at);
        }
        NoteCluster(static_cast<std::uint32_t>(at), id);
    }
    // The id's cluster found: its place for the next calculation.
    void NoteCluster(std::uint32_t head, std::int32_t id) {
        table()[head].headId = id;
        nextClusters[nextCount++] = Cluster{head, id};
    }
    // The list of an id the latest calculation filled (during a calculation).
    ClusterMembers& FilledList(std::int32_t clusterId) {
        const auto index = static_cast<std::size_t>(clusterId);
        if (index < listSlots && slots[index].list != nullptr) return *slots[index].list;
        return owner.clustersPerGroup_[clusterId];
    }
    Slot* table() { return slots.data(); }
    void NextCalculation();
    // The id's list, with the calculation's note that it filled it.
    ClusterMembers& ListOf(std::int32_t clusterId, bool fresh = true) {
        const auto index = static_cast<std::size_t>(clusterId);
        if (index < listSlots) {
            const Slot& kept = slots[index];
            if (kept.list != nullptr) {
                ++listsFoundById;
                NoteFilled(kept.listPosition, fresh, kept.list);
                return *kept.list;
            }
        }
        return FindList(clusterId, fresh);
    }
    // Written in place, field by field: a note built on the stack and then copied whole was read
    // back right after its three narrow stores, the hottest spot of the whole calculation.
    void NoteFilled(std::uint32_t position, bool fresh, ClusterMembers* members) {
        FilledCluster& filled = owner.filled_.emplace_back();
        filled.position = position;
        filled.fresh = fresh;
        filled.members = members;
    }
    // The same, the first time the id takes members: from the map.
    [[gnu::noinline]] ClusterMembers& FindList(std::int32_t clusterId, bool fresh);
    // One cluster, depth first from the cell at `from`, each piece's neighbours left, up, right,
    // down.
    // Each member's cell notes `from` as its head.
    void Walk(std::int32_t clusterId, std::size_t from);
    // A wide piece met at another of its cells: its own cell is looked at afresh. Where the walk
    // goes on from (its own cell), or false when the piece is out or already walked.
    bool VisitFromOwnCell(const IPiece* piece, const ICell*& cell);

    VisitedPieces checkedEntities; // wide pieces standing outside the grid
    std::uint32_t calculation = 0;
    // The enabled cells and their places. Both are kept while the grid changes nowhere but in its
    // columns: cells are made, replaced, enabled or disabled only as a change anywhere.
    std::vector<ICell*> enabled;
    PoolVector<std::uint32_t> enabledAt; // in the bordered table
    // The same places by column: those of column x are byColumn[columnStart[x] .. columnStart[x + 1]).
    PoolVector<std::uint32_t> byColumn;
    PoolVector<std::uint32_t> columnStart;
    const ICells* enabledOf = nullptr;
    std::uint64_t enabledAnywhere = 0;
    std::int32_t enabledColumns = -1;
    std::int32_t enabledRows = -1;
    PoolVector<Slot> slots;
    // slots.size(), for one calculation: ids are looked up by it per cluster.
    std::size_t listSlots = 0;
    PoolVector<std::uint32_t> pending; // the walk's cells to visit
    PoolVector<std::uint32_t> rereads; // for one update: the cells to read again
    PoolVector<SeenColumn> seenColumns;
    std::uint64_t seenLogEnd = 0; // the grid's change log, read up to here
    std::uint64_t seenAnywhere = 0;
    std::uint32_t readMark = 0; // counts the updates that read cells again
    bool candidatesKept = false;
    // The cells changed since the latest calculation, in the enabled cells' order, when it can be
    // kept from: noted by a partial update while the latest partition met no wide piece away from
    // its own cell.
    PoolVector<ChangedCell> changedCells;
    bool changesNoted = false;
    bool partitionKept = false;
    // Each holds room for one cluster per enabled cell; the counts tell how many there are.
    PoolVector<Cluster> clusters;
    PoolVector<Cluster> nextClusters;
    std::size_t clusterCount = 0;
    std::size_t nextCount = 0;
    // The members of kept clusters whose id moves, while the lists change hands.
    // Room for the members of every enabled cell's piece.
    PoolVector<MatchableState*> heldMembers;
    std::int64_t incrementalPartitions = 0;
    std::int64_t clustersKeptWhole = 0;
    std::uint64_t calculations = 0;
    // The first filled lists the latest calculation kept as they were.
    std::size_t keptFilled = 0;
    bool crossCheck = false;
    std::int64_t candidatesMissed = 0;
    std::int64_t clustersMissed = 0;
    std::int64_t partialCandidateUpdates = 0;
    std::int64_t cellsKeptBelowChanges = 0;
    std::int64_t enabledCellsKept = 0;
    std::int64_t listsFoundById = 0;
    std::int64_t loneMembersTaken = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t stride = 2; // a bordered row
};

void ClusterCalculator::StateDeleter::operator()(State* state) const noexcept {
    state->~State();
    Fibers::PoolAllocator<State>().deallocate(state, 1);
}

ClusterCalculator::ClusterCalculator() {
    Fibers::PoolAllocator<State> pool;
    State* state = pool.allocate(1);
    state_.reset(::new (state) State(*this));
}

ClusterCalculator::~ClusterCalculator() = default;

void ClusterCalculator::SetCrossCheckCandidates(bool value) {
    state_->crossCheck = value;
}
std::int64_t ClusterCalculator::CandidatesMissed() const {
    return state_->candidatesMissed;
}
std::int64_t ClusterCalculator::ClustersMissed() const {
    return state_->clustersMissed;
}
std::int64_t ClusterCalculator::PartialCandidateUpdates() const {
    return state_->partialCandidateUpdates;
}
std::int64_t ClusterCalculator::CellsKeptBelowChanges() const {
    return state_->cellsKeptBelowChanges;
}
std::int64_t ClusterCalculator::EnabledCellsKept() const {
    return state_->enabledCellsKept;
}
std::int64_t ClusterCalculator::ListsFoundById() const {
    return state_->listsFoundById;
}
std::int64_t ClusterCalculator::LoneMembersTaken() const {
    return state_->loneMembersTaken;
}
std::int64_t ClusterCalculator::IncrementalPartitions() const {
    return state_->incrementalPartitions;
}
std::int64_t ClusterCalculator::ClustersKeptWhole() const {
    return state_->clustersKeptWhole;
}
std::size_t ClusterCalculator::KeptFilled() const {
    return state_->keptFilled;
}
std::uint64_t ClusterCalculator::Calculations() const {
    return state_->calculations;
}
bool ClusterCalculator::CrossChecking() const {
    return state_->crossCheck;
}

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

namespace {
std::int64_t DifferencesFromFullPass(const ICells& cells, const ClustersMap& clustersPerGroup_,
                                     const ClusterCalculator::FilledClusterList& filled_);
} // namespace

void ClusterCalculator::UpdateClusterInformation(const ICells& cells) {
    State& state = *state_;
    matchablePieces_.clear();
    ++state.calculations;
    const bool enabledListed = state.UpdateEnabled(cells);
    state.UpdateCandidates(cells, enabledListed);
    if (!state.PartitionChanges()) {
        state.ResetFilled();
        state.keptFilled = 0;
        state.Partition();
    }

    if (updateMatchablePieces) {
        for (std::size_t i = matchablePieces_.size(); i-- > 0;) {
            const auto* matchable = matchablePieces_[i]->GetState<MatchableState>();
            auto it = clustersPerGroup_.find(matchable->clusterId);
            const bool unknown = it == clustersPerGroup_.end();
            if (unknown || (matchablePieces_[i]->Definition().Id() == "n" && it->second.size() < 2))
                matchablePieces_.erase(matchablePieces_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!state.crossCheck) return;
    state.clustersMissed += DifferencesFromFullPass(cells, clustersPerGroup_, filled_);
    // Between calculations every cell holds its entry's key, which the next one starts from.
    for (const std::uint32_t at : state.enabledAt)
        if (state.slots[at].key != state.slots[at].entry.key) ++state.candidatesMissed;
}

void ClusterCalculator::State::ResetFilled() {
    // Every id is reset, not only those of candidates: a piece under a match blocker, or one that
    // left the enabled cells, would otherwise keep an id a later cluster may reuse. Only the lists
    // the last calculation filled hold members; a piece in no list has had no id since its cell
    // was read (a piece's copy may come with one).
    for (const FilledCluster& filled : owner.filled_) {
        // The calculator's own list, handed out read-only.
        auto& states = const_cast<ClusterMembers&>(*filled.members);
        for (MatchableState* member : states)
            member->clusterId = 0;
        states.clear();
    }
    owner.filled_.clear();
}

void ClusterCalculator::State::NextCalculation() {
    checkedEntities.Clear(0);
    if (++calculation == 0) { // wrapped: no mark may look like this calculation's
        for (Slot& slot : slots) {
            slot.visitedAt = 0;
            slot.dirtyAt = 0;
        }
        calculation = 1;
    }
    // Most clusters are small: the walk's list grows as one needs it.
    if (pending.size() < kTypicalClusterSize * 4) pending.resize(kTypicalClusterSize * 4);
    // Ids count candidate cells, so the grid's size is room for all of them at once.
    owner.clustersPerGroup_.ReserveIds(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) +
                                       1);
    listSlots = slots.size();
    // At most one cluster per enabled cell.
    if (nextClusters.size() < enabledAt.size()) nextClusters.resize(enabledAt.size());
    nextCount = 0;
}

void ClusterCalculator::State::ClearCells() {
    for (Slot& slot : slots) {
        ClusterMembers* list = slot.list;
        const std::uint32_t position = slot.listPosition;
        slot = Slot{};
        slot.list = list;
        slot.listPosition = position;
    }
}

bool ClusterCalculator::State::UpdateEnabled(const ICells& grid) {
    const std::uint64_t anywhere = grid.Changes().Anywhere();
    const bool kept = enabledOf == &grid && enabledAnywhere == anywhere && enabledColumns == grid.Columns() &&
                      enabledRows == grid.Rows();
    if (kept) {
        ++enabledCellsKept;
        if (crossCheck && grid.Iterate(CellsFilter::OnlyEnabledCells) != enabled) ++candidatesMissed;
        return false;
    }
    grid.Iterate(CellsFilter::OnlyEnabledCells, enabled);
    enabledOf = &grid;
    enabledAnywhere = anywhere;
    enabledColumns = grid.Columns();
    enabledRows = grid.Rows();
    columns = std::max(enabledColumns, 0);
    rows = std::max(enabledRows, 0);
    stride = columns + 2;
    enabledAt.clear();
    enabledAt.reserve(enabled.size());
    // At most one cluster per enabled cell.
    owner.filled_.reserve(enabled.size());
    columnStart.assign(static_cast<std::size_t>(columns) + 1, 0);
    for (const ICell* cell : enabled) {
        const Coord at = cell->coord();
        enabledAt.push_back(static_cast<std::uint32_t>(CellIndex(at)));
        if (InGrid(at)) ++columnStart[static_cast<std::size_t>(at.x) + 1];
    }
    for (std::size_t x = 1; x < columnStart.size(); ++x)
        columnStart[x] += columnStart[x - 1];
    byColumn.assign(columnStart.back(), 0);
    PoolVector<std::uint32_t> next(columnStart.begin(), columnStart.end() - 1);
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        const Coord at = enabled[i]->coord();
        if (InGrid(at)) byColumn[next[static_cast<std::size_t>(at.x)]++] = enabledAt[i];
    }
    return true;
}

void ClusterCalculator::State::UpdateCandidates(const ICells& grid, bool enabledListed) {
    const GridChanges& changes = grid.Changes();
    const auto& changed = changes.Columns();
    const bool partial = candidatesKept && !enabledListed && changes.Anywhere() == seenAnywhere &&
                         seenColumns.size() == changed.size() &&
                         changed.size() == static_cast<std::size_t>(columns);
    if (partial) {
        ++partialCandidateUpdates;
        // A cell's entry reads only that cell (a wide piece notes every cell it stands in), and
        // every change counted under a column is in the grid's log: while the log still holds all
        // of them since the last read, only the cells it names are read again. A column logged
        // whole, or one that moved with nothing logged (the log having moved past what was read),
        // is read whole.
        if (++readMark == 0) { // wrapped: no slot may look read already
            for (Slot& slot : slots)
                slot.readAt = 0;
            readMark = 1;
        }
        for (SeenColumn& seen : seenColumns) {
            seen.logged = false;
            seen.whole = false;
        }
        // The cells to read again are gathered first, each once, and read in one loop after: the
        // log names many cells twice or more. No more than the enabled cells can be gathered.
        if (rereads.size() < enabledAt.size()) rereads.resize(enabledAt.size());
        Slot* const table = slots.data();
        std::uint32_t* const queue = rereads.data();
        std::size_t queued = 0;
        const std::uint32_t mark = readMark;
        auto gather = [table, queue, &queued, mark](std::size_t at) {
            Slot& cell = table[at];
            if (cell.enabled == kNotEnabled || cell.readAt == mark) return;
            cell.readAt = mark;
            queue[queued++] = static_cast<std::uint32_t>(at);
        };
        SeenColumn* const seenColumn = seenColumns.data();
        const std::size_t seenCount = seenColumns.size();
        const auto rowCount = static_cast<std::uint32_t>(rows);
        const auto step = static_cast<std::size_t>(stride);
        const bool logged = changes.ForEachLoggedSince(
            seenLogEnd, [&gather, seenColumn, seenCount, rowCount, step](std::int32_t x, std::int32_t y) {
                // A negative column reads as one past every column.
                const auto column = static_cast<std::size_t>(static_cast<std::uint32_t>(x));
                if (column >= seenCount) return;
                SeenColumn& seen = seenColumn[column];
                seen.logged = true;
                if (y < 0) {
                    seen.whole = true;
                    return;
                }
                if (static_cast<std::uint32_t>(y) >= rowCount) return;
                gather(column + 1 + (static_cast<std::size_t>(y) + 1) * step);
            });
        std::int64_t inMovedColumns = 0;
        for (std::size_t x = 0; x < changed.size(); ++x) {
            SeenColumn& seen = seenColumns[x];
            if (changed[x] == seen.count) continue;
            inMovedColumns += columnStart[x + 1] - columnStart[x];
            if (logged && seen.logged && !seen.whole) continue;
            for (std::uint32_t k = columnStart[x]; k < columnStart[x + 1]; ++k)
                gather(byColumn[k]);
        }
        const auto read = static_cast<std::int64_t>(queued);
        // At most every gathered cell changed.
        changedCells.clear();
        if (changedCells.capacity() < enabledAt.size()) changedCells.reserve(enabledAt.size());
        for (std::size_t k = 0; k < queued; ++k) {
            const std::uint32_t at = queue[k];
            Slot& cell = table[at];
            // A piece read again as it was keeps its id: only the last calculation's members
            // have one, and a piece put with a stale one is a piece not seen here before.
            const CellEntry fresh = EntryOf(enabled[cell.enabled]);
            if (fresh == cell.entry) continue;
            if (fresh.anyMatchable != nullptr) fresh.anyMatchable->clusterId = 0;
            changedCells.push_back(ChangedCell{
                at, (fresh.candidate != nullptr ? 1 : 0) - (cell.entry.candidate != nullptr ? 1 : 0),
                cell.enabled});
            cell.entry = fresh;
            cell.key = fresh.key;
        }
        cellsKeptBelowChanges += inMovedColumns - read;
    } else {
        // Only enabled cells take a key below: every other one keeps none.
        const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows + 2);
        if (slots.size() < size) slots.resize(size);
        ClearCells();
        seenColumns.resize(changed.size());
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            Slot& cell = slots[enabledAt[i]];
            cell.enabled = static_cast<std::uint32_t>(i);
            cell.entry = ReadCell(enabled[i]);
            cell.key = cell.entry.key;
        }
        changedCells.clear();
    }
    // Past this share of changed cells the whole partition is made afresh.
    changesNoted = partial && partitionKept && changedCells.size() <= enabledAt.size() / 2;
    if (changesNoted) {
        // Gathered in the log's order: few, and most often nearly in place.
        ChangedCell* const cells = changedCells.data();
        const std::size_t count = changedCells.size();
        for (std::size_t i = 1; i < count; ++i) {
            const ChangedCell moved = cells[i];
            std::size_t j = i;
            for (; j > 0 && cells[j - 1].enabled > moved.enabled; --j)
                cells[j] = cells[j - 1];
            cells[j] = moved;
        }
    }
    for (std::size_t x = 0; x < changed.size(); ++x)
        seenColumns[x].count = changed[x];
    seenLogEnd = changes.LogEnd();
    seenAnywhere = changes.Anywhere();
    candidatesKept = true;
    if (!crossCheck || !partial) return;
    for (const ICell* cell : grid.Iterate(CellsFilter::OnlyEnabledCells)) {
        const Slot& slot = slots[CellIndex(cell->coord())];
        if (slot.enabled == kNotEnabled || !(EntryOf(cell) == slot.entry)) ++candidatesMissed;
    }
}

void ClusterCalculator::State::Partition() {
    NextCalculation();
    if (owner.updateMatchablePieces) ListMatchable();
    Slot* table = slots.data();
    // Cells no cluster takes name no head for the next calculation.
    for (const std::uint32_t at : enabledAt)
        table[at].head = kNoHead;
    bool wide = false;
    std::int32_t counter = 1;
    for (const std::uint32_t at : enabledAt) {
        Slot& here = table[at];
        here.ordinal = counter;
        const CellEntry& entry = here.entry;
        if (entry.candidate == nullptr) continue;
        const std::int32_t id = counter++;
        if (!entry.own) {
            wide = true;
            Walk(id, at);
            continue;
        }
        // A candidate standing in its own cell that is caged or already walked (its key is gone)
        // adds nothing: its id is spent all the same.
        const std::uint64_t key = here.key;
        if (key == kNoKey) continue;
        TakeCluster(id, at, key);
    }
    // A wide piece met away from its own cell is walked from that cell: the heads do not tell its
    // cluster.
    partitionKept = !wide;
    clusters.swap(nextClusters);
    clusterCount = nextCount;
    // The walks took the keys: each cell's is its entry's again for the next calculation.
    for (const std::uint32_t at : enabledAt)
        table[at].key = table[at].entry.key;
}

bool ClusterCalculator::State::PartitionChanges() {
    // With no wide piece met, each cluster filled one list.
    if (!changesNoted || owner.filled_.size() != clusterCount) return false;
    Slot* table = slots.data();
    for (const ChangedCell& changed : changedCells) {
        const CellEntry& entry = table[changed.at].entry;
        if (entry.candidate != nullptr && !entry.own) return false;
    }
    NextCalculation();
    ++incrementalPartitions;
    const auto step = static_cast<std::size_t>(stride);
    // A change may split the cluster it was in and join those beside it that share its new key:
    // all of them are walked again. Any other cluster has no cell beside one that changed and
    // took its key (an unchanged neighbour with its key would be in it), so no walk can reach it.
    // Before the first changed cell or first cell of such a cluster, nothing moved.
    auto first = static_cast<std::uint32_t>(enabledAt.size());
    if (!changedCells.empty()) first = table[changedCells.front().at].enabled;
    if (owner.updateMatchablePieces) ListMatchable();
    auto walkAgain = [table, &first, this](std::size_t at) {
        const std::uint32_t head = table[at].head;
        if (head == kNoHead) return;
        table[head].dirtyAt = calculation;
        first = std::min(first, table[head].enabled);
    };
    for (const ChangedCell& changed : changedCells) {
        const std::size_t cell = changed.at;
        walkAgain(cell);
        // No key, or one that joins nothing: no neighbour's cluster grows by it.
        const std::uint64_t key = table[cell].key;
        if (key == kNoKey || key == kColourlessKey) continue;
        for (const std::size_t at : {cell - step, cell - 1, cell + 1, cell + step})
            if (table[at].key == key) walkAgain(at);
    }
    for (const ChangedCell& changed : changedCells)
        table[changed.at].head = kNoHead;
    // The clusters before it stand as they were, ids, lists and places in the filled lists all:
    // with no wide piece, each cluster filled one list, in id order, which is their order.
    auto& filled = owner.filled_;
    const auto keptEnd =
        std::partition_point(clusters.data(), clusters.data() + clusterCount,
                             [table, first](const Cluster& c) { return table[c.head].enabled < first; });
    const auto kept = static_cast<std::size_t>(keptEnd - clusters.data());
    filled.resize(kept);
    keptFilled = kept;
    clustersKeptWhole += static_cast<std::int64_t>(kept);
    // The clusters walked again give up their members. A kept one whose id moves, because the
    // count of candidate cells before its first cell changed, takes its new id's list, which no
    // cluster holds by then when ids move down; moving up, the list of a later cluster's old id
    // may be its new one, so it lifts its members out first.
    // Members are those of the enabled cells' pieces, one each.
    if (heldMembers.size() < enabledAt.size()) heldMembers.resize(enabledAt.size());
    MatchableState** const held = heldMembers.data();
    std::size_t heldCount = 0;
    std::int32_t shift = 0;
    const ChangedCell* nextChange = changedCells.data();
    const ChangedCell* const changesEnd = nextChange + changedCells.size();
    const Cluster* const walked = clusters.data();
    const std::uint32_t now = calculation;
    for (std::size_t c = kept; c < clusterCount; ++c) {
        const Cluster& cluster = walked[c];
        Slot& head = table[cluster.head];
        if (head.dirtyAt == now) {
            ClusterMembers& list = FilledList(cluster.id);
            for (MatchableState* member : list)
                member->clusterId = 0;
            list.clear();
            continue;
        }
        while (nextChange != changesEnd && table[nextChange->at].enabled < head.enabled)
            shift += (nextChange++)->candidateDelta;
        if (shift <= 0) continue;
        ClusterMembers& list = FilledList(cluster.id);
        head.held = static_cast<std::uint32_t>(heldCount);
        head.heldSize = static_cast<std::uint32_t>(list.size());
        for (MatchableState* member : list)
            held[heldCount++] = member;
        list.clear();
    }
    // The clusters before the first change stay where they are; the rest are noted anew after them.
    nextClusters.swap(clusters);
    nextCount = kept;
    if (nextClusters.size() < enabledAt.size()) nextClusters.resize(enabledAt.size());
    const std::size_t cells = enabledAt.size();
    const std::uint32_t* const order = enabledAt.data();
    std::int32_t counter = first < cells ? table[order[first]].ordinal : 0;
    for (std::size_t i = first; i < cells; ++i) {
        const std::uint32_t at = order[i];
        Slot& here = table[at];
        here.ordinal = counter;
        const CellEntry& entry = here.entry;
        if (entry.candidate == nullptr) continue;
        const std::int32_t id = counter++;
        // Caged, or walked already. Once passed, a cell takes its key back: its cluster is whole,
        // and no other one has a cell beside it with the same key.
        const std::uint64_t key = here.key;
        if (key == kNoKey) {
            here.key = entry.key;
            continue;
        }
        if (here.head != kNoHead && table[here.head].dirtyAt != now) {
            if (here.head != at) continue; // a kept cluster's other cells
            ++clustersKeptWhole;
            ClusterMembers& list = ListOf(id, false);
            if (id < here.headId) {
                list.swap(FilledList(here.headId));
                for (MatchableState* member : list)
                    member->clusterId = id;
            } else if (id > here.headId && here.held + here.heldSize <= heldCount) {
                for (std::uint32_t k = 0; k < here.heldSize; ++k) {
                    MatchableState* member = held[here.held + k];
                    member->clusterId = id;
                    list.push_back(member);
                }
            }
            NoteCluster(at, id);
            continue;
        }
        TakeCluster(id, at, key);
        here.key = key;
    }
    clusters.swap(nextClusters);
    clusterCount = nextCount;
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

ClusterMembers& ClusterCalculator::State::FindList(std::int32_t clusterId, bool fresh) {
    const auto index = static_cast<std::size_t>(clusterId);
    Slot* kept = index < slots.size() ? &slots[index] : nullptr;
    std::uint32_t position = 0;
    ClusterMembers& members = owner.clustersPerGroup_.ListOf(clusterId, position);
    // Lists stay with their id from one pass to the next; room for a few members at once spares
    // the first passes regrowing each one by one.
    if (members.capacity() == 0) members.reserve(kTypicalClusterSize);
    if (kept != nullptr) {
        kept->list = &members;
        kept->listPosition = position;
    }
    NoteFilled(position, fresh, &members);
    return members;
}

bool ClusterCalculator::State::VisitFromOwnCell(const IPiece* piece, const ICell*& cell) {
    cell = piece->Cell();
    if (cell == nullptr) return false;
    if (cell->HasComponentInAnyLayer<MatchBlocker>() || cell->HasComponentInAnyLayer<Cage>()) return false;
    const Coord at = cell->coord();
    if (!InGrid(at)) {
        if (checkedEntities.Contains(piece)) return false;
        checkedEntities.Insert(piece);
        return true;
    }
    // Walked already, from another of its cells or from this one (whose candidate's key is then
    // gone).
    Slot& own = slots[CellIndex(at)];
    const CellEntry& entry = own.entry;
    if (own.visitedAt == calculation ||
        (entry.own && entry.candidate != nullptr && !entry.caged && own.key == kNoKey))
        return false;
    own.visitedAt = calculation;
    // The same mark keeps the piece standing in this cell from being walked from it.
    if (entry.own) own.key = kNoKey;
    return true;
}

void ClusterCalculator::State::Walk(std::int32_t clusterId, std::size_t from) {
    Slot* table = slots.data();
    const auto head = static_cast<std::uint32_t>(from);
    const std::uint64_t key = table[from].key;
    // The list is looked up once the cluster takes its first piece.
    ClusterMembers* members = nullptr;
    const auto step = static_cast<std::size_t>(stride);
    std::uint32_t* stack = pending.data();
    std::size_t room = pending.size();
    std::size_t top = 0;
    stack[top++] = static_cast<std::uint32_t>(from);
    // Taken from the top and pushed in reverse: the order of a depth-first walk that goes to each
    // neighbour in turn (left, up, right, down) as soon as it meets it.
    while (top > 0) {
        const std::size_t at = stack[--top];
        Slot& slot = table[at];
        const CellEntry& entry = slot.entry;
        std::size_t centre = at;
        const ICell* outside = nullptr; // a wide piece's own cell outside the grid
        if (entry.own) {
            if (slot.key == kNoKey) continue; // caged, or walked since it was pushed
            slot.key = kNoKey;
            slot.head = head;
        } else {
            const ICell* cell = nullptr;
            if (!VisitFromOwnCell(entry.candidate, cell)) continue;
            if (InGrid(cell->coord()))
                centre = CellIndex(cell->coord());
            else
                outside = cell;
        }
        if (members == nullptr) members = &ListOf(clusterId);
        entry.anyMatchable->clusterId = clusterId;
        members->push_back(entry.anyMatchable);
        if (key == kColourlessKey) continue;
        if (top + 4 > room) {
            pending.resize(room * 2);
            stack = pending.data();
            room = pending.size();
        }
        if (outside == nullptr) {
            // The border's keys are kNoKey: no step leaves the table.
            if (table[centre - step].key == key) stack[top++] = static_cast<std::uint32_t>(centre - step);
            if (table[centre + 1].key == key) stack[top++] = static_cast<std::uint32_t>(centre + 1);
            if (table[centre + step].key == key) stack[top++] = static_cast<std::uint32_t>(centre + step);
            if (table[centre - 1].key == key) stack[top++] = static_cast<std::uint32_t>(centre - 1);
        } else {
            static constexpr Coord kReversedNeighbours[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            for (Coord offset : kReversedNeighbours) {
                const Coord next = outside->coord() + offset;
                if (!InGrid(next)) continue;
                const std::size_t index = CellIndex(next);
                if (table[index].key == key) stack[top++] = static_cast<std::uint32_t>(index);
            }
        }
    }
}

namespace {

std::int64_t DifferencesFromFullPass(const ICells& cells, const ClustersMap& clustersPerGroup_,
                                     const ClusterCalculator::FilledClusterList& filled_) {
    using FilledCluster = ClusterCalculator::FilledCluster;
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
        const bool isPower = ClusterCalculator::IsPowerPiece(e);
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
    // The rewards walk only the filled lists: they must be every list with members, in id order.
    std::vector<std::pair<std::int32_t, FilledCluster>> byId;
    std::uint32_t position = 0;
    for (const auto& [id, members] : clustersPerGroup_) {
        if (!members.empty()) byId.emplace_back(id, FilledCluster{position, true, &members});
        ++position;
    }
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FilledCluster> filled;
    for (const auto& entry : byId)
        filled.push_back(entry.second);
    for (std::size_t i = 0; i < std::max(filled.size(), filled_.size()); ++i)
        if (i >= filled.size() || i >= filled_.size() || filled[i].position != filled_[i].position ||
            filled[i].members != filled_[i].members)
            ++differences;
    return differences;
}

void VisitedPieces::Clear(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2)
        capacity *= 2;
    if (table_.size() < capacity)
        table_.assign(capacity, nullptr);
    else if (size_ > 0)
        std::fill(table_.begin(), table_.end(), nullptr);
    size_ = 0;
}

std::size_t VisitedPieces::Find(const IPiece* piece) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t i = ((reinterpret_cast<std::uintptr_t>(piece) >> 4) * 0x9E3779B97F4A7C15ull >> 7) & mask;
    while (table_[i] != nullptr && table_[i] != piece)
        i = (i + 1) & mask;
    return i;
}

bool VisitedPieces::Contains(const IPiece* piece) const {
    return !table_.empty() && table_[Find(piece)] == piece;
}

void VisitedPieces::Insert(const IPiece* piece) {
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

} // namespace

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
