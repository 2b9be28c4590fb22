/*
 * Chains small classes into one answer: how many players remain at a given progress. The
 * elimination algorithm asks the progress map, and when no map is stored it first has the player
 * elimination build one, turning upcoming levels into weights and the weights into a list of
 * remaining amounts. That list goes to the persisted state, and later questions are answered from
 * there. Settings are read from the data retriever at each use and not cached here, so changed
 * weights affect the next list to be built, not one already stored.
 */
#pragma once

#include "liveops/battle_royale/BattleRoyaleGameSide.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::Random {
class IRandom;
}

namespace KorvaneModules::BattleRoyale {

// Who is left after each win: the starting crowd thinned level by level towards a drawn final field.

struct LevelWeightsResult {
    // One weight per level, in the order in which the levels were passed in.
    std::vector<std::int32_t> LevelWeights;
    // Must stay the sum of LevelWeights, because the distribution divides by it; a step that
    // changes a weight has to rebuild the total.
    std::int32_t TotalWeight = 0;
};

// Filled by position in BattleRoyalePlayerElimination::Calculate, so the order of the fields
// matters.
struct PlayerAmountDistributionCalculationData {
    std::int32_t InitialPlayerAmount = 0;
    std::vector<std::int32_t> LevelWeights;
    // With 0 here, each entry of the result but the last stays at the initial amount.
    std::int32_t TotalLevelWeight = 0;
};

class ILevelWeightsRetriever {
public:
    virtual ~ILevelWeightsRetriever() = default;
    // Can give a different value for the same level on each call, as the implementation below may
    // draw at random. Ask once per level and keep the result.
    virtual std::int32_t GetWeight(const BattleRoyaleLevel& level) = 0;
};

// The first entry of the level's type draws from its range (an inverted range is clamped); 1 else.
class LevelWeightRetrieverFromConfig final : public ILevelWeightsRetriever {
public:
    LevelWeightRetrieverFromConfig(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                   std::shared_ptr<Random::IRandom> random)
        : data_(std::move(data)), random_(std::move(random)) {}
    std::int32_t GetWeight(const BattleRoyaleLevel& level) override;

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<Random::IRandom> random_;
};

// Supplies the factor for a level by its zero-based position in the run, whatever the type of the
// level.
class IProgressWeightMultiplierRepository {
public:
    virtual ~IProgressWeightMultiplierRepository() = default;
    virtual std::int32_t GetWeight(std::int32_t progress) = 0;
};

// Falls back to 1, the neutral factor, when the settings, their list or the entry for that
// position is missing. A short list therefore leaves the later levels at their plain weight.
class ProgressWeightMultiplierRepositoryFromConfig final : public IProgressWeightMultiplierRepository {
public:
    explicit ProgressWeightMultiplierRepositoryFromConfig(
        std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : data_(std::move(data)) {}
    std::int32_t GetWeight(std::int32_t progress) override;

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

// Shared by the plain calculator and its decorator, so that one can wrap the other without the
// caller noticing.
class IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    virtual ~IBattleRoyaleCombinedLevelWeightsCalculator() = default;
    virtual LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) = 0;
};

// Asks for one weight per level, in order, and adds them up on the way; no levels give an empty
// list and a total of 0.
class BattleRoyaleCombinedLevelWeightsCalculator final : public IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    explicit BattleRoyaleCombinedLevelWeightsCalculator(std::shared_ptr<ILevelWeightsRetriever> weights)
        : weights_(std::move(weights)) {}
    LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) override;

private:
    std::shared_ptr<ILevelWeightsRetriever> weights_;
};

// Multiplies each weight of the wrapped calculator by the factor for its index. The index is used
// as the progress, so the wrapped calculator must keep the order of the levels.
class BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress final
    : public IBattleRoyaleCombinedLevelWeightsCalculator {
public:
    BattleRoyaleCombinedLevelWeightsCalculatorWithWeightedProgress(
        std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> decoratee,
        std::shared_ptr<IProgressWeightMultiplierRepository> multipliers)
        : decoratee_(std::move(decoratee)), multipliers_(std::move(multipliers)) {}
    LevelWeightsResult Calculate(const std::vector<BattleRoyaleLevel>& levels) override;

private:
    std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> decoratee_;
    std::shared_ptr<IProgressWeightMultiplierRepository> multipliers_;
};

// Draws afresh on each call, so two calls may disagree. The distribution calculator calls it once
// and uses that value both as the target of the shares and as the last entry.
class BattleRoyaleFinalPlayerAmountCalculator final {
public:
    BattleRoyaleFinalPlayerAmountCalculator(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                            std::shared_ptr<Random::IRandom> random)
        : data_(std::move(data)), random_(std::move(random)) {}
    // A draw from the weighted pool; with no positive weight the starting crowd (logged).
    std::int32_t CalculateFinalPlayerAmount();

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<Random::IRandom> random_;
};

class IBattleRoyalePlayerAmountDistributionCalculator {
public:
    virtual ~IBattleRoyalePlayerAmountDistributionCalculator() = default;
    // Returns the players left after each level, one entry per weight; without weights the list is
    // empty.
    virtual std::vector<std::int32_t> Calculate(const PlayerAmountDistributionCalculationData& data) = 0;
};

// Each level's share of the eliminations in single precision, rounded half to even; the last entry
// is the drawn final size whatever the rounding did.
class BattleRoyalePlayerAmountDistributionCalculator final
    : public IBattleRoyalePlayerAmountDistributionCalculator {
public:
    explicit BattleRoyalePlayerAmountDistributionCalculator(
        std::shared_ptr<BattleRoyaleFinalPlayerAmountCalculator> finalAmount)
        : finalAmount_(std::move(finalAmount)) {}
    std::vector<std::int32_t> Calculate(const PlayerAmountDistributionCalculationData& data) override;

private:
    std::shared_ptr<BattleRoyaleFinalPlayerAmountCalculator> finalAmount_;
};

class IBattleRoyalePlayerAmountToProgressMap {
public:
    virtual ~IBattleRoyalePlayerAmountToProgressMap() = default;
    // Emptiness is the only sign of "not built yet", so storing an empty distribution makes this
    // false again.
    virtual bool HasMap() = 0;
    virtual std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) = 0;
    virtual void SetNewDistribution(std::vector<std::int32_t> newDistribution) = 0;
};

// Keeps no copy of the list: each question reads the persisted state, so once the list there is
// emptied, the next question to the algorithm builds a new one.
class BattleRoyalePlayerAmountToProgressMap final : public IBattleRoyalePlayerAmountToProgressMap {
public:
    BattleRoyalePlayerAmountToProgressMap(std::shared_ptr<IBattleRoyalePersistedState> state,
                                          std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : state_(std::move(state)), data_(std::move(data)) {}
    bool HasMap() override { return !state_->GetPlayerAmountToProgressMap().empty(); }
    // Past the end the final field; a negative progress or an empty map the starting crowd.
    std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) override;
    void SetNewDistribution(std::vector<std::int32_t> newDistribution) override {
        state_->SetPlayerAmountToProgressMap(std::move(newDistribution));
    }

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

class IBattleRoyalePlayerElimination {
public:
    virtual ~IBattleRoyalePlayerElimination() = default;
    // Builds and stores a new list on each call, replacing the present one with new draws.
    // Checking whether a list already exists is up to the caller.
    virtual void Calculate() = 0;
};

// Runs the whole chain once: as many levels as the run requires, their weights, the distribution,
// then the map. It keeps no result, so the outcome can only be read from the map.
class BattleRoyalePlayerElimination final : public IBattleRoyalePlayerElimination {
public:
    BattleRoyalePlayerElimination(
        std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> levels,
        std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> weights,
        std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
        std::shared_ptr<IBattleRoyalePlayerAmountDistributionCalculator> distribution,
        std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map)
        : levels_(std::move(levels)), weights_(std::move(weights)), data_(std::move(data)),
          distribution_(std::move(distribution)), map_(std::move(map)) {}
    void Calculate() override;

private:
    std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> levels_;
    std::shared_ptr<IBattleRoyaleCombinedLevelWeightsCalculator> weights_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePlayerAmountDistributionCalculator> distribution_;
    std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map_;
};

class IBattleRoyaleEliminationAlgorithm {
public:
    virtual ~IBattleRoyaleEliminationAlgorithm() = default;
    // Reads like a plain query but may write: without a stored list the call creates one.
    virtual std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) = 0;
};

// Checks for a list before reading, because an empty map answers with the starting crowd whatever
// the progress.
class BattleRoyaleEliminationAlgorithm final : public IBattleRoyaleEliminationAlgorithm {
public:
    BattleRoyaleEliminationAlgorithm(std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map,
                                     std::shared_ptr<IBattleRoyalePlayerElimination> elimination)
        : map_(std::move(map)), elimination_(std::move(elimination)) {}
    std::int32_t GetPlayerAmountAtProgress(std::int32_t progress) override;

private:
    // Has to read the same state that elimination_ writes to; otherwise the new list would not be
    // found and each call would calculate again.
    std::shared_ptr<IBattleRoyalePlayerAmountToProgressMap> map_;
    std::shared_ptr<IBattleRoyalePlayerElimination> elimination_;
};

} // namespace KorvaneModules::BattleRoyale
