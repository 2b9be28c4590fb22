#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IPiece;
class ColorableState;
class MatchableState;

using ClusterMembers = std::vector<MatchableState*, Fibers::PoolAllocator<MatchableState*>>;

// Cluster id to members, iterated in the order the ids were first used. Every board makes one
// entry per cluster it ever finds, so entries come from the pool and ids, which count the board's
// cells, are looked up by index. Entries never move: a reference to one stays good.
class ClustersMap {
public:
    using key_type = std::int32_t;
    using mapped_type = ClusterMembers;
    using value_type = std::pair<const std::int32_t, ClusterMembers>;
    using Items = std::deque<value_type, Fibers::PoolAllocator<value_type>>;
    using iterator = Items::iterator;
    using const_iterator = Items::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator find(std::int32_t id) {
        const std::uint32_t at = IndexOf(id);
        return at == kAbsent ? items_.end() : items_.begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator find(std::int32_t id) const {
        const std::uint32_t at = IndexOf(id);
        return at == kAbsent ? items_.end() : items_.begin() + static_cast<std::ptrdiff_t>(at);
    }
    bool contains(std::int32_t id) const { return IndexOf(id) != kAbsent; }
    // Room for the ids 0 .. count - 1 at once.
    void ReserveIds(std::size_t count) {
        if (count <= static_cast<std::size_t>(kIndexedIds)) byId_.reserve(count);
    }
    // Adds an empty list at the end when the id is new.
    ClusterMembers& operator[](std::int32_t id) {
        std::uint32_t position = 0;
        return ListOf(id, position);
    }
    // operator[] that also tells the list's place in the iteration order.
    ClusterMembers& ListOf(std::int32_t id, std::uint32_t& position);

private:
    static constexpr std::uint32_t kAbsent = 0xffffffffu;
    // Ids past this are not cell counts; they are kept in `others_`.
    static constexpr std::int32_t kIndexedIds = 1 << 16;
    std::uint32_t IndexOf(std::int32_t id) const;

    Items items_;
    std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> byId_; // item index, or kAbsent
    std::vector<std::pair<std::int32_t, std::uint32_t>> others_;
};

// The partition of the board's matchable pieces into clusters. Ids never leave the map: an id
// the latest calculation did not use maps to an empty list.
class ClusterCalculator {
public:
    ClusterCalculator() = default;
    // Keeps pointers into its own map: a copy would point into the original's.
    ClusterCalculator(const ClusterCalculator&) = delete;
    ClusterCalculator& operator=(const ClusterCalculator&) = delete;

    // Kept up only when set (the level auto-player reads it).
    bool updateMatchablePieces = false;

    // A list the latest calculation put members in, and its place in the map's order.
    struct FilledCluster {
        std::uint32_t position = 0;
        const ClusterMembers* members = nullptr;
    };
    using FilledClusterList = std::vector<FilledCluster, Fibers::PoolAllocator<FilledCluster>>;

    const ClustersMap& ClustersPerGroup() const { return clustersPerGroup_; }
    // The map's lists that the latest calculation filled, in the map's order: every other list
    // is empty.
    const FilledClusterList& FilledClusters() const { return filled_; }
    const std::vector<IPiece*>& MatchablePieces() const { return matchablePieces_; }

    void UpdateClusterInformation(const ICells& cells);
    // The same-colour group of a piece, depth first, ignoring busy states; with AllCells it also
    // walks through disabled cells.
    std::vector<IPiece*> FindCluster(IPiece* origin, CellsFilter filter) const;

    // With the cross-check on, every calculation also tests every cell afresh and counts the cells
    // whose kept entry differs: a count above zero names a change noted in the wrong column.
    void SetCrossCheckCandidates(bool value) { crossCheckCandidates_ = value; }
    std::int64_t CandidatesMissed() const { return candidatesMissed_; }
    // With the same cross-check on, every calculation is also made again by the plain full pass
    // (every cell tested afresh, every piece and cell looked up as the walk meets them), and each
    // cluster or id that differs, and each filled list missing from FilledClusters() or out of
    // its order there, is counted.
    std::int64_t ClustersMissed() const { return clustersMissed_; }
    // Calculations that tested only the cells of changed columns (at and above their lowest
    // change).
    std::int64_t PartialCandidateUpdates() const { return partialCandidateUpdates_; }
    // Cells of changed columns such calculations kept, lying below their column's lowest change.
    std::int64_t CellsKeptBelowChanges() const { return cellsKeptBelowChanges_; }
    // Calculations that walked the enabled cells kept from an earlier one, the grid having
    // changed nowhere but in its columns since.
    std::int64_t EnabledCellsKept() const { return enabledCellsKept_; }

    static IPiece* GetPiece(const ICell* cell);
    static bool IsClusterBlocked(const IPiece* piece);
    static bool IsPowerPiece(const IPiece* piece);

private:
    // What the pass reads of one cell, kept with its candidate.
    struct CellEntry {
        // The piece a cluster may start from or grow into (matchable, not under a match blocker,
        // not held by a cluster-blocking busy state).
        IPiece* candidate = nullptr;
        // The candidate's colour state: its colours are read afresh by every calculation, since a
        // colour may be set in place without a change noted.
        const ColorableState* colour = nullptr;
        // The main piece's state, candidate or not (every id is reset before the pass): the
        // candidate's, when there is one.
        MatchableState* anyMatchable = nullptr;
        bool power = false;
        // The candidate stands here (its own cell, not another of a wide piece), so the walk may
        // use `caged` instead of looking at its cell again.
        bool own = false;
        bool caged = false;

        bool operator==(const CellEntry&) const = default;
    };
    struct EnabledCell {
        std::uint32_t at = 0; // in the bordered tables
        std::uint32_t column = 0;
        std::uint32_t row = 0;
    };

    // One cluster, depth first from the cell at `from`, each piece's neighbours left, up, right,
    // down.
    void Walk(std::int32_t clusterId, std::size_t from);
    // A wide piece met at another of its cells: its own cell is looked at afresh. Where the walk
    // goes on from (its own cell), or false when the piece is out or already walked.
    bool VisitFromOwnCell(const IPiece* piece, const ICell*& cell);
    ClusterMembers& MembersOf(std::int32_t clusterId);
    // The clusters and ids of the plain full pass that differ from those just calculated.
    std::int64_t DifferencesFromFullPass(const ICells& cells) const;

    // The pieces one calculation visited: open addressing over a table kept between calculations.
    class VisitedPieces {
    public:
        void Clear(std::size_t expected);
        bool Contains(const IPiece* piece) const;
        void Insert(const IPiece* piece);

    private:
        std::size_t Find(const IPiece* piece) const;

        std::vector<const IPiece*, Fibers::PoolAllocator<const IPiece*>> table_;
        std::size_t size_ = 0;
    };

    // The per-cell tables have a border of one empty cell all round, so a neighbour is one step
    // of the index away and never out of the table.
    std::size_t CellIndex(Coord at) const {
        return static_cast<std::size_t>(at.x + 1) +
               static_cast<std::size_t>(at.y + 1) * static_cast<std::size_t>(stride_);
    }
    bool InGrid(Coord at) const { return at.x >= 0 && at.y >= 0 && at.x < columns_ && at.y < rows_; }

    VisitedPieces checkedEntities_; // wide pieces standing outside the grid
    std::uint32_t calculation_ = 0;
    std::vector<ICell*> enabled_;
    // Each enabled cell's place, in the same order. Both lists are kept while the grid changes
    // nowhere but in its columns: cells are made, replaced, enabled or disabled only as a change
    // anywhere.
    std::vector<EnabledCell, Fibers::PoolAllocator<EnabledCell>> enabledAt_;
    // Whether the enabled cells were listed again.
    bool UpdateEnabled(const ICells& cells);
    const ICells* enabledOf_ = nullptr;
    std::uint64_t enabledAnywhere_ = 0;
    std::int32_t enabledColumns_ = -1;
    std::int32_t enabledRows_ = -1;
    std::int64_t enabledCellsKept_ = 0;
    // Per cell of the grid, what the pass reads there; nothing the pass writes changes it, so
    // each cell is tested once instead of once from every neighbour. A cell's test reads only its
    // own cell, so it is kept between calculations and redone, in the columns the grid's changes
    // name since the last one, at and above each one's lowest change.
    static IPiece* Candidate(const ICell* cell);
    static CellEntry EntryOf(const ICell* cell);
    // Also resets every id and takes each cell's key for the calculation.
    void UpdateCandidates(const ICells& cells, bool enabledListed);
    // Two neighbours join when their keys are equal. The key of a cell with no candidate, a caged
    // one, or one walked already is kNoKey, and a piece of no colour that is no power piece joins
    // none.
    static constexpr std::uint64_t kNoKey = 0;
    static constexpr std::uint64_t kPowerKey = 1;
    static constexpr std::uint64_t kColourlessKey = 2;
    static std::uint64_t KeyOf(const CellEntry& entry);
    struct TableCell {
        CellEntry entry;
        // For one calculation: what the piece here joins a cluster by.
        std::uint64_t key = kNoKey;
        // The calculation that last walked the wide piece standing here from another cell.
        std::uint32_t visitedAt = 0;
    };
    std::vector<TableCell> table_;
    std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> pending_; // the walk's cells to visit
    struct SeenColumn {
        std::uint64_t count = 0;
        std::int32_t lowestMoved = 0; // for one calculation
    };
    std::vector<SeenColumn, Fibers::PoolAllocator<SeenColumn>> seenColumns_;
    std::uint64_t seenLogEnd_ = 0; // the grid's change log, read up to here
    std::uint64_t seenAnywhere_ = 0;
    bool candidatesKept_ = false;
    bool crossCheckCandidates_ = false;
    std::int64_t candidatesMissed_ = 0;
    std::int64_t clustersMissed_ = 0;
    std::int64_t partialCandidateUpdates_ = 0;
    std::int64_t cellsKeptBelowChanges_ = 0;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::int32_t stride_ = 2; // a bordered row
    ClustersMap clustersPerGroup_;
    static constexpr std::size_t kTypicalClusterSize = 8;
    FilledClusterList filled_;
    std::vector<IPiece*> matchablePieces_;
};

} // namespace BoardEngine
