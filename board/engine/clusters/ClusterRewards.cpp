#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterRewardUtility.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/FormationChecking.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace BoardEngine {
void ClusterRewardUtility::SetClusterRewards(const FormationSettings& settings, bool powerPiecesDisabled,
                                             KorvaneModules::Random::IRandom& random,
                                             ClusterCalculator& calculator) {
    // A cluster smaller than every row earns nothing and draws no number: most lists (and every
    // id the latest pass left empty) are passed over without the rows.
    std::size_t smallestEarning = std::numeric_limits<std::size_t>::max();
    for (const ClusterReward& row : settings.clusterRewards)
        smallestEarning = std::min(smallestEarning, static_cast<std::size_t>(std::max(row.sizeRequired, 0)));
    ClusterCalculator::RewardNotes& notes = calculator.rewardNotes;
    if (!powerPiecesDisabled && smallestEarning == 0) {
        // A row that even an empty list meets draws for the empty ones too.
        for (const auto& [id, states] : calculator.ClustersPerGroup()) {
            const ClusterRewardSpawnInfo reward =
                settings.CalculateRewardPowerPieceIdFromCluster(states, random);
            for (MatchableState* state : states)
                state->rewardSpawnInfo = reward;
        }
        notes.calculation = 0;
        return;
    }
    if (powerPiecesDisabled) smallestEarning = std::numeric_limits<std::size_t>::max();
    // Only the lists the latest pass filled hold states. Those too small to earn lose any reward;
    // the others draw in the map's order (the order their ids were first used in), so they are
    // taken in the order of their places. Given the calculation right after the one the last
    // pass was given, with the same smallest size, the lists it kept as they were are passed over
    // (those that earned earn again), and so are, of the rest, the small ones with the same
    // members as before: their rewards went when they first came.
    const ClusterCalculator::FilledClusterList& filled = calculator.FilledClusters();
    const bool follows = notes.calculation != 0 && notes.calculation + 1 == calculator.Calculations() &&
                         notes.smallestEarning == smallestEarning;
    std::size_t from = 0;
    if (follows) {
        ++notes.followed;
        from = calculator.KeptFilled();
        auto& earned = notes.earning;
        earned.erase(std::lower_bound(earned.begin(), earned.end(), static_cast<std::uint32_t>(from)),
                     earned.end());
    } else {
        notes.earning.clear();
    }
    // Read once: the stores below could be to the list for all the compiler knows.
    const ClusterCalculator::FilledCluster* const lists = filled.data();
    const std::size_t count = filled.size();
    for (std::size_t i = from; i < count; ++i) {
        const ClusterCalculator::FilledCluster& list = lists[i];
        const ClusterMembers& states = *list.members;
        if (states.size() >= smallestEarning) {
            notes.earning.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        if (follows && !list.fresh) continue;
        // Most of these earned nothing the pass before either.
        for (MatchableState* state : states)
            if (state->rewardSpawnInfo.Earns()) state->rewardSpawnInfo = ClusterRewardSpawnInfo{};
    }
    notes.calculation = calculator.Calculations();
    notes.smallestEarning = smallestEarning;
    std::vector<const ClusterCalculator::FilledCluster*>& earning = notes.byPlace;
    earning.clear();
    for (const std::uint32_t i : notes.earning)
        earning.push_back(&filled[i]);
    std::sort(earning.begin(), earning.end(),
              [](const auto* a, const auto* b) { return a->position < b->position; });
    for (const ClusterCalculator::FilledCluster* list : earning) {
        const ClusterMembers& states = *list->members;
        const ClusterRewardSpawnInfo drawn = settings.DrawReward(states.size(), random);
        const ClusterRewardSpawnInfo reward = drawn.Earns() ? drawn : ClusterRewardSpawnInfo{};
        for (MatchableState* state : states)
            state->rewardSpawnInfo = reward;
    }
    if (!calculator.CrossChecking()) return;
    // Small lists hold no reward; the states of a list that earns hold one reward: a state found
    // otherwise counts as missed too.
    for (const ClusterCalculator::FilledCluster& list : filled) {
        const ClusterMembers& states = *list.members;
        if (states.size() < smallestEarning) {
            for (const MatchableState* state : states)
                if (state->rewardSpawnInfo.Earns()) ++notes.missed;
        } else {
            for (const MatchableState* state : states)
                if (state->rewardSpawnInfo != states.front()->rewardSpawnInfo) ++notes.missed;
        }
    }
}

std::vector<Coord> FormationChecking::TranslateCoords(std::span<const Coord> formation, Coord translation) {
    std::vector<Coord> result;
    result.reserve(formation.size());
    for (Coord c : formation)
        result.push_back(c + translation);
    return result;
}

bool FormationChecking::HasFormation(const std::unordered_set<Coord>& cluster,
                                     std::span<const Coord> formation) {
    for (Coord c : formation)
        if (!cluster.contains(c)) return false;
    return true;
}

bool FormationChecking::ClusterContainsFormation(const std::vector<Coord>& cluster,
                                                 const std::vector<MergeFormation>& formations) {
    if (cluster.size() < 3) return false;
    const std::unordered_set<Coord> members(cluster.begin(), cluster.end());
    for (const MergeFormation& formation : formations)
        for (CoordAngle angle : formation.angles) {
            const std::vector<Coord>& offsets = formation.GetRotationFormation(angle);
            for (Coord anchor : cluster) {
                bool all = true;
                for (Coord offset : offsets)
                    if (!members.contains(offset + anchor)) {
                        all = false;
                        break;
                    }
                if (all) return true;
            }
        }
    return false;
}

bool FormationChecking::IsPiecePartOfFormation(const ClusterSystem& clusterSystem, IPiece* piece,
                                               const std::vector<MergeFormation>& formations,
                                               CellsFilter filter) {
    std::vector<Coord> coords;
    for (IPiece* member : clusterSystem.GetClusterCalculator().FindCluster(piece, filter))
        if (const ICell* cell = member->Cell()) coords.push_back(cell->coord());
    return ClusterContainsFormation(coords, formations);
}

} // namespace BoardEngine
