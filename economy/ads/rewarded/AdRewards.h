#pragma once

#include "economy/ads/rewarded/RewardedVideoAdsRecords.h"
#include "economy/game_items/GameItemAmount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The rewards of a placement's ads: what one ad may give and unlocks when it starts, and the
// sequence of ads a placement offers in a row.
namespace KorvaneModules::RewardedVideoAds {

using GameItemAmounts = std::vector<GameItems::GameItemAmount>;

class IAdRewards {
public:
    virtual ~IAdRewards() = default;
    virtual const GameItemAmounts& PossibleRewards() const = 0;
    // Null until unlocked.
    virtual const std::optional<GameItemAmounts>& UnlockedRewards() const = 0;
    virtual void UnlockReward(const RewardSelectionData* rewardSelectionData) = 0;
    virtual void ClearUnlockedRewards() = 0;
    virtual bool DidUnlockRewards() const = 0;
};

// The rewards of one ad under a single-ad rule. A random rule draws anew on every unlock.
class AdRewards final : public IAdRewards {
public:
    explicit AdRewards(std::shared_ptr<const BaseSimplePlacementTypeRewards> rule);

    const GameItemAmounts& PossibleRewards() const override { return possibleRewards_; }
    const std::optional<GameItemAmounts>& UnlockedRewards() const override { return unlockedRewards_; }
    void UnlockReward(const RewardSelectionData* rewardSelectionData) override;
    void ClearUnlockedRewards() override { unlockedRewards_.reset(); }
    bool DidUnlockRewards() const override { return unlockedRewards_.has_value(); }

private:
    std::shared_ptr<const BaseSimplePlacementTypeRewards> rule_;
    GameItemAmounts possibleRewards_;
    std::optional<GameItemAmounts> unlockedRewards_;
};

// The rewards of ad `sequenceIndex` (0-based) of the rule, or null past its end.
std::shared_ptr<IAdRewards> GetRewardsForAd(const std::shared_ptr<const BasePlacementTypeRewards>& rule,
                                            std::int32_t sequenceIndex);

class IRewardedVideoAdsSequence {
public:
    virtual ~IRewardedVideoAdsSequence() = default;
    virtual bool CompletedSequence() const = 0;
    // 1-based.
    virtual std::int32_t CurrentSequenceTerm() const = 0;
    virtual std::int32_t SequenceLength() const = 0;
    virtual void StepToNextTerm() = 0;
    virtual std::shared_ptr<IAdRewards> GetRewardsForNextAd() = 0;
    virtual std::vector<std::shared_ptr<IAdRewards>> GetRewardsForAllTerms() = 0;
};

// Walks a rule's terms as ads complete. Asking twice for a term gives the same rewards object,
// so what it unlocked stays until the term completes.
class RewardedVideoAdsSequence final : public IRewardedVideoAdsSequence {
public:
    explicit RewardedVideoAdsSequence(std::shared_ptr<const BasePlacementTypeRewards> rule);

    bool CompletedSequence() const override { return sequenceLength_ < currentSequenceTerm_; }
    std::int32_t CurrentSequenceTerm() const override { return currentSequenceTerm_; }
    std::int32_t SequenceLength() const override { return sequenceLength_; }
    void StepToNextTerm() override;
    std::shared_ptr<IAdRewards> GetRewardsForNextAd() override;
    std::vector<std::shared_ptr<IAdRewards>> GetRewardsForAllTerms() override;

private:
    std::shared_ptr<const BasePlacementTypeRewards> rule_;
    std::int32_t sequenceIndex_ = 0;
    std::vector<std::shared_ptr<IAdRewards>> cache_;
    std::int32_t currentSequenceTerm_ = 1;
    std::int32_t sequenceLength_ = 0;
};

// What every completed term unlocked, in term order.
GameItemAmounts CollectUnlockedRewards(IRewardedVideoAdsSequence& sequence);

// The item names ad rewards may use, for editing tools; nothing reads it at run time.
class AdRewardsItems {
public:
    static void Initialize(std::vector<std::string> values);
    static const std::vector<std::string>& GetValues();
};

} // namespace KorvaneModules::RewardedVideoAds
