/*
 * Works out how many players remain after each level of a run. Each upcoming level gets a weight
 * from its type, the weight can be multiplied by a factor for its position, and the gap between
 * the starting crowd and a drawn final size is split in proportion to the weights. The resulting
 * list is stored through the progress map and is built only when an amount is asked for while no
 * list is stored. Weights and final size can be random draws, so the stored list is what keeps the
 * answers of one run consistent.
 */
#include "liveops/battle_royale/BattleRoyaleElimination.h"

#include "base/logging/Log.h"
#include "base/random/IRandom.h"
#include "liveops/battle_royale/LogCategory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace KorvaneModules::BattleRoyale {

namespace {

using KorvaneLogging::Log;

} // namespace

std::int32_t LevelWeightRetrieverFromConfig::GetWeight(const BattleRoyaleLevel& level) {
    const EliminationAlgorithmPrecalculatedSettings settings = data_->GetEliminationAlgorithmSettings();
    for (const LevelTypeEliminationWeights& entry : settings.LevelTypeEliminationWeights) {
        if (entry.LevelType.value_or("") != level.Type) continue;
        const WeightRange range = entry.WeightRange ? *entry.WeightRange : WeightRange();
        // An inverted range would make the draw undefined: it draws its lower bound.
        const std::int32_t max = std::max(range.MinWeight, range.MaxWeight);
        // Equal bounds are returned directly and use up no random number.
        return range.MinWeight == max ? range.MinWeight : random_->Range(range.MinWeight, max);
    }
    return 1;
}

std::int32_t ProgressWeightMultiplierRepositoryFromConfig::GetWeight(std::int32_t progress) {
    const EliminationAlgorithmPrecalculatedSettings settings = data_->GetEliminationAlgorithmSettings();
    if (!settings.ProgressEliminationWeightMultipliers ||
        !settings.ProgressEliminationWeightMultipliers->WeightMultipliers)
        return 1;
    const std::vector<std::int32_t>& multipliers =
        *settings.ProgressEliminationWeightMultipliers->WeightMultipliers;
    // With the multipliers 1, 2 and 4, progress 1 gives 2 and progress 3 gives 1.
    return progress >= 0 && progress < static_cast<std::int32_t>(multipliers.size()) ? multipliers[progress]
                                                                                     : 1;
}

LevelWeightsResult
BattleRoyaleCombinedLevelWeightsCalculator::Calculate(const std::vector<BattleRoyaleLevel>& levels) {
    LevelWeightsResult result;
    for (const BattleRoyaleLevel& level : levels) {
        const std::int32_t weight = weights_->GetWeight(level);
        result.LevelWeights.push_back(weight);
        result.TotalWeight += weight;
    }
    return result;
}

LevelWeightsResult BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress::Calculate(
    const std::vector<BattleRoyaleLevel>& levels) {
    LevelWeightsResult result = decoratee_->Calculate(levels);
    // The decoratee's total was summed from the plain weights, so it is rebuilt from zero. Weights
    // 2, 3, 1 with multipliers 1, 2, 4 become 2, 6, 4, and the total goes from 6 to 12.
    result.TotalWeight = 0;
    for (std::size_t i = 0; i < result.LevelWeights.size(); ++i) {
        result.LevelWeights[i] *= multipliers_->GetWeight(static_cast<std::int32_t>(i));
        result.TotalWeight += result.LevelWeights[i];
    }
    return result;
}

std::int32_t BattleRoyaleFinalPlayerAmountCalculator::CalculateFinalPlayerAmount() {
    // Each size enters the pool as often as its weight says, which turns an even draw into a
    // weighted one: size 1 with weight 3 and size 5 with weight 1 give 1, 1, 1, 5. A weight of 0
    // or less adds nothing.
    std::vector<std::int32_t> pool;
    for (const FinalPlayersAmountWeight& candidate :
         data_->GetEliminationAlgorithmSettings().FinalPlayersAmounts)
        for (std::int32_t i = 0; i < candidate.Weight; ++i)
            pool.push_back(candidate.AmountOfPlayers);
    if (pool.empty()) {
        Log::Error(BattleRoyaleLogCategory::Instance(), [] {
            return std::string("Battle royale final field sizes have no positive weight: the run ends on its "
                               "starting crowd");
        });
        return data_->GetStartingNumberOfPlayers();
    }
    // This relies on Range leaving out its upper bound, since an index equal to the pool size
    // would read past the end.
    return pool[static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(pool.size())))];
}

std::vector<std::int32_t> BattleRoyalePlayerAmountDistributionCalculator::Calculate(
    const PlayerAmountDistributionCalculationData& data) {
    const std::int32_t finalAmount = finalAmount_->CalculateFinalPlayerAmount();
    std::int32_t left = data.InitialPlayerAmount;
    std::vector<std::int32_t> map;
    map.reserve(data.LevelWeights.size());
    for (const std::int32_t weight : data.LevelWeights) {
        // A total of 0 would divide into NaN: every step is then 0.
        if (data.TotalLevelWeight != 0) {
            // The difference is negative when the field shrinks, so adding the share thins it.
            // From 100 to 10 with weights 1, 2, 1 the shares are -22.5, -45 and -22.5, rounded to
            // -22, -45 and -22. The list is then 78, 33, 11, and its last entry is replaced by 10.
            const float share = static_cast<float>(weight) / static_cast<float>(data.TotalLevelWeight) *
                                static_cast<float>(finalAmount - data.InitialPlayerAmount);
            if (std::isfinite(share))
                left += static_cast<std::int32_t>(std::nearbyint(static_cast<double>(share)));
        }
        map.push_back(left);
    }
    if (!map.empty()) map.back() = finalAmount;
    return map;
}

std::int32_t BattleRoyalePlayerAmountToProgressMap::GetPlayerAmountAtProgress(std::int32_t progress) {
    const std::vector<std::int32_t> map = state_->GetPlayerAmountToProgressMap();
    // Index 0 is the amount after the first level, so the starting crowd has no entry of its own.
    // With the list 78, 33, 10 and a crowd of 100, progress -1 gives 100, 0 gives 78 and 7 gives
    // 10.
    if (progress < 0 || map.empty()) return data_->GetStartingNumberOfPlayers();
    return progress < static_cast<std::int32_t>(map.size()) ? map[progress] : map.back();
}

void BattleRoyalePlayerElimination::Calculate() {
    const std::int32_t required = data_->GetProgressRequiredForCompletion();
    const std::int32_t start = data_->GetStartingNumberOfPlayers();
    const LevelWeightsResult weights = weights_->Calculate(levels_->GetUpcomingLevels(required));
    map_->SetNewDistribution(distribution_->Calculate({start, weights.LevelWeights, weights.TotalWeight}));
}

std::int32_t BattleRoyaleEliminationAlgorithm::GetPlayerAmountAtProgress(std::int32_t progress) {
    // If no levels come back, the stored list stays empty: the answer is then the starting crowd,
    // and the next call calculates again.
    if (!map_->HasMap()) elimination_->Calculate();
    return map_->GetPlayerAmountAtProgress(progress);
}

} // namespace KorvaneModules::BattleRoyale
