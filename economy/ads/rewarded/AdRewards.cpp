/*
 * Turns a placement rule into the rewards of its ads and tracks how far a player is through them.
 * GetRewardsForAd picks the rule for one position, AdRewards resolves it into amounts, and
 * RewardedVideoAdsSequence caches those objects by position. That cache is what carries an
 * unlocked result from the showing of an ad to CollectUnlockedRewards, which reads the same
 * objects.
 */
#include "economy/ads/rewarded/AdRewards.h"

#include "foundation/lotteries/Lottery.h"

namespace KorvaneModules::RewardedVideoAds {

// rule_ is declared before possibleRewards_, so it is already set when the second initializer
// reads it; a null rule gives no possible rewards.
AdRewards::AdRewards(std::shared_ptr<const BaseSimplePlacementTypeRewards> rule)
    : rule_(std::move(rule)), possibleRewards_(rule_ ? rule_->AsGameItemAmount() : GameItemAmounts()) {}

// The rule's dynamic type decides: fixed amounts, one weighted draw, or the player's pick. A rule
// of another type, or none, leaves the earlier state as it was.
void AdRewards::UnlockReward(const RewardSelectionData* rewardSelectionData) {
    if (const auto* simple = dynamic_cast<const SimplePlacementRewards*>(rule_.get())) {
        unlockedRewards_ = simple->AsGameItemAmount();
    } else if (const auto* random = dynamic_cast<const RandomRewardPlacementRewards*>(rule_.get())) {
        // Nothing to draw from (a consecutive term may hold such a rule) unlocks nothing rather
        // than the lottery's empty item.
        if (!random->Rewards || random->Rewards->empty()) {
            // The optional then holds an empty list, so DidUnlockRewards still answers true.
            unlockedRewards_ = GameItemAmounts();
            return;
        }
        ::Lottery<GameItems::GameItemAmount> lottery;
        for (const WeightedAdRewardData& entry : *random->Rewards)
            lottery.Add(static_cast<float>(entry.Weight), AdRewardExtensions::AsGameItemAmount(entry));
        unlockedRewards_ = GameItemAmounts{lottery.PickRandomItem(false)};
    } else if (const auto* selected = dynamic_cast<const SelectedRewardPlacementRewards*>(rule_.get())) {
        const auto* selection =
            dynamic_cast<const SelectedRewardPlacementRewards::SelectionData*>(rewardSelectionData);
        // With three rewards, indexes 0 to 2 pass; 3, -1 or a selection of another type return
        // without touching unlockedRewards_.
        if (selection == nullptr || !selected->Rewards || selection->Index < 0 ||
            selection->Index >= static_cast<std::int32_t>(selected->Rewards->size()))
            return;
        unlockedRewards_ = GameItemAmounts{AdRewardExtensions::AsGameItemAmount(
            (*selected->Rewards)[static_cast<std::size_t>(selection->Index)])};
    }
}

std::shared_ptr<IAdRewards> GetRewardsForAd(const std::shared_ptr<const BasePlacementTypeRewards>& rule,
                                            std::int32_t sequenceIndex) {
    if (!rule || sequenceIndex < 0 || sequenceIndex > rule->SequenceLength() - 1) return nullptr;
    if (auto simple = std::dynamic_pointer_cast<const BaseSimplePlacementTypeRewards>(rule))
        return std::make_shared<AdRewards>(std::move(simple));
    // Only here does the index choose a rule; a single-ad rule above gives the same rewards for
    // each index in range.
    if (const auto* consecutive = dynamic_cast<const ConsecutivePlacementRewards*>(rule.get()))
        return std::make_shared<AdRewards>(
            (*consecutive->RewardsPerAd)[static_cast<std::size_t>(sequenceIndex)].Rewards);
    return nullptr;
}

RewardedVideoAdsSequence::RewardedVideoAdsSequence(std::shared_ptr<const BasePlacementTypeRewards> rule)
    : rule_(std::move(rule)), sequenceLength_(rule_ ? rule_->SequenceLength() : 0) {}

// The 1-based term and the 0-based index must move together: with two ads, two steps give term 3
// and index 2, and 3 > 2 completes the sequence.
void RewardedVideoAdsSequence::StepToNextTerm() {
    ++currentSequenceTerm_;
    ++sequenceIndex_;
}

std::shared_ptr<IAdRewards> RewardedVideoAdsSequence::GetRewardsForNextAd() {
    if (CompletedSequence()) return nullptr;
    if (static_cast<std::int32_t>(cache_.size()) > sequenceIndex_)
        return cache_[static_cast<std::size_t>(sequenceIndex_)];
    std::shared_ptr<IAdRewards> rewards = GetRewardsForAd(rule_, sequenceIndex_);
    // The cache fills in order; a term asked past a gap fills the gap first.
    while (static_cast<std::int32_t>(cache_.size()) < sequenceIndex_)
        cache_.push_back(GetRewardsForAd(rule_, static_cast<std::int32_t>(cache_.size())));
    // The cache now reaches exactly sequenceIndex_, so a slot's position is the index of its ad.
    cache_.push_back(rewards);
    return rewards;
}

std::vector<std::shared_ptr<IAdRewards>> RewardedVideoAdsSequence::GetRewardsForAllTerms() {
    // Starts after the terms already cached, so their unlocked state survives.
    for (auto index = static_cast<std::int32_t>(cache_.size()); index < sequenceLength_; ++index)
        cache_.push_back(GetRewardsForAd(rule_, index));
    return cache_;
}

GameItemAmounts CollectUnlockedRewards(IRewardedVideoAdsSequence& sequence) {
    GameItemAmounts collected;
    for (const std::shared_ptr<IAdRewards>& term : sequence.GetRewardsForAllTerms())
        if (term && term->DidUnlockRewards())
            collected.insert(collected.end(), term->UnlockedRewards()->begin(),
                             term->UnlockedRewards()->end());
    return collected;
}

namespace {
std::vector<std::string>& Values() {
    static std::vector<std::string> values;
    return values;
}
} // namespace

void AdRewardsItems::Initialize(std::vector<std::string> values) {
    Values() = std::move(values);
}
const std::vector<std::string>& AdRewardsItems::GetValues() {
    return Values();
}

} // namespace KorvaneModules::RewardedVideoAds
