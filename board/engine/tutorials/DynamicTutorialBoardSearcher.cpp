/*
 * Finds the largest cluster of neighbouring cells whose pieces carry the ids a hint names. It
 * first gathers the candidate cells from the map of cells by id, then flood fills from each
 * candidate not yet reached, and tests every finished group against the hint's limits for size and
 * different ids. Nothing is kept between calls; the result goes into the caller's vector.
 */
#include "board/engine/tutorials/DynamicTutorialBoardSearcher.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/tutorials/DynamicTutorial.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace KorvaneModules::DynamicLevelTutorials {

using BoardEngine::ICell;

namespace {

// One level of the hand-made stack: the neighbours are fetched once on entry, and next remembers
// where to go on after a deeper cell is finished.
struct Frame {
    ICell* cell;
    std::vector<ICell*> neighbours;
    std::size_t next = 0;
};

} // namespace

bool DynamicTutorialBoardSearcher::TryToFindValidTutorialCellGroup(const IDynamicTutorial& tutorial,
                                                                   const PieceCellsById& pieceCellsById,
                                                                   std::vector<ICell*>& bestMatchingGroup) {
    bestMatchingGroup.clear();

    // Keeps the order of the hint's ids and their cells, so the outcome does not hang on the order
    // of a hash table.
    std::vector<ICell*> candidates;
    // The pointers lead into the hint's own id list, which must stay unchanged during the search.
    // A cell listed twice keeps its first id.
    std::unordered_map<ICell*, const std::string*> idOfCandidate;
    for (const std::string& id : tutorial.PieceIds()) {
        const auto* cells = pieceCellsById.TryGetValue(id);
        if (cells == nullptr) continue;
        for (ICell* cell : *cells)
            if (cell != nullptr && idOfCandidate.emplace(cell, &id).second) candidates.push_back(cell);
    }

    const auto minimumPieces = static_cast<std::int64_t>(tutorial.MinimumNeighbouringPiecesRequired());
    // Widened to 64 bits before the addition, so even the largest 32-bit setting cannot overflow.
    // A setting of 2 gives a limit of 3 cells.
    const auto maximumPieces = static_cast<std::int64_t>(tutorial.MaximumNeighbouringPieceIdsAllowed()) + 1;
    const auto minimumIds = static_cast<std::int64_t>(tutorial.MinimumNeighbouringPieceIdsRequired());

    std::unordered_set<ICell*> visited;
    for (ICell* start : candidates) {
        if (visited.count(start) != 0) continue;

        // Depth first in neighbour order, without recursion: a big board must not deepen the stack.
        std::vector<ICell*> group;
        std::unordered_set<ICell*> inGroup;
        std::vector<Frame> stack;
        auto enter = [&](ICell* cell) {
            group.push_back(cell);
            // Marked on entry, so cells that neighbour each other in a ring are not entered again
            // and the walk ends.
            inGroup.insert(cell);
            stack.push_back(Frame{cell, cell->GetNeighbors(BoardEngine::CellsFilter::OnlyEnabledCells)});
        };
        enter(start);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next >= top.neighbours.size()) {
                stack.pop_back();
                continue;
            }
            // Read the neighbour and advance the index before calling enter: its push may
            // reallocate the stack and leave top dangling.
            ICell* neighbour = top.neighbours[top.next++];
            if (neighbour != nullptr && idOfCandidate.count(neighbour) != 0 && inGroup.count(neighbour) == 0)
                enter(neighbour);
        }
        // The whole group is marked even if it fails the limits, since starting from another of
        // its cells would only find the same group.
        visited.insert(group.begin(), group.end());

        std::unordered_set<std::string> idsInGroup;
        for (ICell* cell : group)
            idsInGroup.insert(*idOfCandidate[cell]);
        const auto size = static_cast<std::int64_t>(group.size());
        const bool qualifies = size >= minimumPieces && size <= maximumPieces &&
                               static_cast<std::int64_t>(idsInGroup.size()) >= minimumIds;
        // The strict comparison lets the earlier of two equal groups win: with qualifying sizes 3,
        // 5 and 5 the first 5 is kept.
        if (qualifies && group.size() > bestMatchingGroup.size()) bestMatchingGroup = std::move(group);
    }
    return !bestMatchingGroup.empty();
}

} // namespace KorvaneModules::DynamicLevelTutorials
