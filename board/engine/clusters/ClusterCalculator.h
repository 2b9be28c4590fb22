#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <deque>
#include <memory>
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
    ClusterCalculator();
    ~ClusterCalculator();
    // Keeps pointers into its own map: a copy would point into the original's.
    ClusterCalculator(const ClusterCalculator&) = delete;
    ClusterCalculator& operator=(const ClusterCalculator&) = delete;

    // Kept up only when set (the level auto-player reads it).
    bool updateMatchablePieces = false;

    // A list the latest calculation put members in, and its place in the map's order. Not fresh:
    // the calculation before put the same members in one list (maybe under another id).
    struct FilledCluster {
        std::uint32_t position = 0;
        bool fresh = true;
        const ClusterMembers* members = nullptr;
    };
    using FilledClusterList = std::vector<FilledCluster, Fibers::PoolAllocator<FilledCluster>>;

    const ClustersMap& ClustersPerGroup() const { return clustersPerGroup_; }
    // The map's lists that the latest calculation filled, in id order (their places tell the
    // map's order): every other list is empty.
    const FilledClusterList& FilledClusters() const { return filled_; }
    // How many of the first filled lists the latest calculation kept as the one before left them,
    // each with its place in FilledClusters(): none after a partition made afresh.
    std::size_t KeptFilled() const;
    // Counts the calculations.
    std::uint64_t Calculations() const;
    bool CrossChecking() const;

    // What the rewards noted of the latest calculation they were given for, so that the next
    // may pass over the lists kept since: kept by the rewards, not by the calculator.
    struct RewardNotes {
        std::uint64_t calculation = 0; // none
        std::size_t smallestEarning = 0;
        // Places in FilledClusters() of the lists that earned, in order.
        std::vector<std::uint32_t, Fibers::PoolAllocator<std::uint32_t>> earning;
        // With the cross-check on: members of lists too small to earn found with a reward.
        std::int64_t missed = 0;
        // Reward passes that passed over kept lists.
        std::int64_t followed = 0;
        // Room for the lists that earn, in the order of their places: each pass reuses it.
        std::vector<const FilledCluster*> byPlace;
    };
    RewardNotes rewardNotes;
    const std::vector<IPiece*>& MatchablePieces() const { return matchablePieces_; }

    void UpdateClusterInformation(const ICells& cells);
    // The same-colour group of a piece, depth first, ignoring busy states; with AllCells it also
    // walks through disabled cells.
    std::vector<IPiece*> FindCluster(IPiece* origin, CellsFilter filter) const;

    // With the cross-check on, every calculation also tests every cell afresh and counts the cells
    // whose kept entry differs: a count above zero names a change noted in the wrong column.
    void SetCrossCheckCandidates(bool value);
    std::int64_t CandidatesMissed() const;
    // With the same cross-check on, every calculation is also made again by the plain full pass
    // (every cell tested afresh, every piece and cell looked up as the walk meets them), and each
    // cluster or id that differs, and each filled list missing from FilledClusters() or out of
    // its order there, is counted.
    std::int64_t ClustersMissed() const;
    // Calculations that tested again only the cells the grid's change log names (or, past what the
    // log holds, the cells of changed columns).
    std::int64_t PartialCandidateUpdates() const;
    // Cells of changed columns such calculations kept without testing them again.
    std::int64_t CellsKeptBelowChanges() const;
    // Calculations that walked the enabled cells kept from an earlier one, the grid having
    // changed nowhere but in its columns since.
    std::int64_t EnabledCellsKept() const;
    // Clusters whose list was found by id in the calculator's own table, not in the map.
    std::int64_t ListsFoundById() const;
    // Clusters of one piece, told by its neighbours' keys alone and taken without a walk.
    std::int64_t LoneMembersTaken() const;
    // Calculations that walked again only the clusters at or beside a cell changed since the one
    // before, and the clusters they kept whole (with their lists, renumbered where the count of
    // candidate cells before them changed).
    std::int64_t IncrementalPartitions() const;
    std::int64_t ClustersKeptWhole() const;

    static IPiece* GetPiece(const ICell* cell);
    static bool IsClusterBlocked(const IPiece* piece);
    static bool IsPowerPiece(const IPiece* piece);

private:
    // Everything the calculation keeps between passes lives in the source file, in one block
    // from the pool made with the calculator.
    struct State;
    struct StateDeleter {
        void operator()(State* state) const noexcept;
    };
    std::unique_ptr<State, StateDeleter> state_;
    ClustersMap clustersPerGroup_;
    FilledClusterList filled_;
    std::vector<IPiece*> matchablePieces_;
};

} // namespace BoardEngine
