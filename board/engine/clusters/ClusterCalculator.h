#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IPiece;
class ColorableState;
class MatchableState;

using ClustersMap = System::OrderedMap<std::int32_t, std::vector<MatchableState*>>;

// The partition of the board's matchable pieces into clusters. Ids never leave the map: an id
// the latest calculation did not use maps to an empty list.
class ClusterCalculator {
public:
    // Kept up only when set (the level auto-player reads it).
    bool updateMatchablePieces = false;

    const ClustersMap& ClustersPerGroup() const { return clustersPerGroup_; }
    const std::vector<IPiece*>& MatchablePieces() const { return matchablePieces_; }

    void UpdateClusterInformation(const ICells& cells);
    // The same-colour group of a piece, depth first, ignoring busy states; with AllCells it also
    // walks through disabled cells.
    std::vector<IPiece*> FindCluster(IPiece* origin, CellsFilter filter) const;

    static IPiece* GetPiece(const ICell* cell);
    static bool IsClusterBlocked(const IPiece* piece);
    static bool IsPowerPiece(const IPiece* piece);

private:
    void Recurse(const ICells& cells, std::int32_t clusterId, IPiece* e);

    // The pieces one calculation visited: open addressing over a table kept between calculations.
    class VisitedPieces {
    public:
        void Clear(std::size_t expected);
        bool Contains(const IPiece* piece) const;
        void Insert(const IPiece* piece);

    private:
        std::size_t Find(const IPiece* piece) const;

        std::vector<const IPiece*> table_;
        std::size_t size_ = 0;
    };

    std::size_t CellIndex(Coord at) const {
        return static_cast<std::size_t>(at.x) +
               static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns_);
    }

    VisitedPieces checkedEntities_;
    std::vector<ICell*> enabled_;
    // Per cell of the grid, the piece a cluster may start from or grow into (matchable, not under
    // a match blocker, not held by a cluster-blocking busy state); nothing the pass writes changes
    // it, so each cell is tested once instead of once from every neighbour.
    std::vector<IPiece*> candidates_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    ClustersMap clustersPerGroup_;
    // The members of the cluster being walked, looked up once it takes its first piece.
    std::vector<MatchableState*>* walkedCluster_ = nullptr;
    std::vector<IPiece*> matchablePieces_;
};

} // namespace BoardEngine
