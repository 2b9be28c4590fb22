/*
 * Sorts the cells a finder accepts into lists under integer keys and hands them out at random from
 * the lowest key that still has cells. The ranking is built on the first request and then shared,
 * so each cell taken shrinks it for the next caller. A change in the moves drops it, and the next
 * request ranks the board afresh. While a ranking is kept, the finder passed in is not consulted.
 */
#include "board/rules/boosters/BoosterPriorityGroupsSystem.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinder.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/MovesTracker.h"

#include <algorithm>
#include <unordered_map>

namespace BoardEngine {

ICell* BoosterPriorityGroup::FindTarget(KorvaneModules::Random::IRandom& random) {
    for (auto& [key, list] : cellPriorities) {
        // Lists emptied by earlier draws stay in the map, so they are passed over here; null comes
        // back once all are used up.
        if (list.empty()) continue;
        const std::int32_t index = random.Range(0, static_cast<std::int32_t>(list.size()));
        // A source that strays out of range must not reach past the list.
        const auto at =
            static_cast<std::size_t>(std::clamp(index, 0, static_cast<std::int32_t>(list.size()) - 1));
        ICell* cell = list[at];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        return cell;
    }
    return nullptr;
}

BoosterPriorityGroupsSystem::BoosterPriorityGroupsSystem(const ICells& cells_, IMovesTracker* movesTracker)
    : cells_(cells_) {
    if (movesTracker != nullptr)
        movesChanged_ =
            movesTracker->MovesAmountChanged().Subscribe([this](std::int32_t) { priorityGroup_.reset(); });
}

// The reference points into the cached group, so it must not be held across a moves change, which
// destroys that group.
BoosterPriorityGroup& BoosterPriorityGroupsSystem::GetPriorityGroup(const CellsFinder& cellsFinder) {
    if (!priorityGroup_) priorityGroup_ = CreateGroup(cellsFinder);
    return *priorityGroup_;
}

BoosterPriorityGroup BoosterPriorityGroupsSystem::CreateGroup(const CellsFinder& cellsFinder) const {
    const std::vector<ICell*> candidates =
        cellsFinder.FindCells(cells_.Iterate()).value_or(std::vector<ICell*>{});
    const auto n = static_cast<std::int32_t>(candidates.size());
    std::unordered_map<std::int32_t, std::int32_t> perCluster;
    std::vector<std::optional<std::int32_t>> clusterOf;
    clusterOf.reserve(candidates.size());
    for (ICell* cell : candidates) {
        IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        if (matchable != nullptr) {
            // Only candidates are counted, so a cluster with cells the finder left out can fall
            // short of the minimum size.
            ++perCluster[matchable->clusterId];
            clusterOf.emplace_back(matchable->clusterId);
        } else {
            clusterOf.emplace_back(std::nullopt);
        }
    }
    BoosterPriorityGroup group;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // With 30 candidates, a cell whose trait says 2 gets key 2, a piece in a cluster of four
        // gets 30 and one in a cluster of five gets 31, so big clusters are broken up last.
        std::int32_t key = n;
        if (const auto* trait = candidates[i]->Traits().Get<CellTraitPreGameBoosterPriority>())
            key = trait->PriorityValue;
        else if (clusterOf[i] && perCluster[*clusterOf[i]] >= MIN_CLUSTER_SIZE)
            key = n + 1;
        group.cellPriorities[key].push_back(candidates[i]);
    }
    return group;
}

} // namespace BoardEngine
