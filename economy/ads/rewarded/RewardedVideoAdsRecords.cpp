/*
 * Converts configured rewards into game item amounts, tells how many ads each reward scheme spans,
 * and describes the records' JSON form. List conversions run through one template, which picks the
 * converter by entry type and ends in a single function that sets the item namespace. The
 * DescribeJson overloads are chosen by record type and hold the names and keys that tie the
 * structs to the data. Nothing here keeps state between calls.
 */
#include "economy/ads/rewarded/RewardedVideoAdsRecords.h"

namespace KorvaneModules::RewardedVideoAds {

namespace AdRewardExtensions {

// The one place that puts ad rewards into the "Ads" namespace: item "coins" with amount 50 becomes
// 50 of GameItemId("Ads", "coins"). A missing id and a zero or negative amount are passed on
// unchanged.
GameItems::GameItemAmount ConvertToGameItemAmount(const std::optional<std::string>& itemId,
                                                  std::int32_t amount) {
    return GameItems::GameItemAmount(GameItems::GameItemId("Ads", itemId), amount);
}
GameItems::GameItemAmount AsGameItemAmount(const AdRewardData& reward) {
    return ConvertToGameItemAmount(reward.ItemId, reward.Amount);
}
// The weight is dropped here, so a draw by weight has to work on the original entries.
GameItems::GameItemAmount AsGameItemAmount(const WeightedAdRewardData& reward) {
    return ConvertToGameItemAmount(reward.ItemId, reward.Amount);
}

} // namespace AdRewardExtensions

namespace {

// Keeps order and duplicates, so result index i belongs to entry i. An absent list and an empty
// one both give an empty vector.
template <class Entry>
std::vector<GameItems::GameItemAmount> Amounts(const std::optional<std::vector<Entry>>& rewards) {
    std::vector<GameItems::GameItemAmount> amounts;
    if (!rewards) return amounts;
    amounts.reserve(rewards->size());
    for (const Entry& reward : *rewards)
        amounts.push_back(AdRewardExtensions::AsGameItemAmount(reward));
    return amounts;
}

} // namespace

// One ad per entry: three entries make a sequence of 3, an absent list makes 0.
std::int32_t ConsecutivePlacementRewards::SequenceLength() const {
    return RewardsPerAd ? static_cast<std::int32_t>(RewardsPerAd->size()) : 0;
}

// The entries are alternatives for a single ad, so four of them still give 1; an absent or empty
// list gives 0.
std::int32_t RandomRewardPlacementRewards::SequenceLength() const {
    return Rewards && !Rewards->empty() ? 1 : 0;
}
// Returns all the candidates; no draw takes place here.
std::vector<GameItems::GameItemAmount> RandomRewardPlacementRewards::AsGameItemAmount() const {
    return Amounts(Rewards);
}

std::int32_t SelectedRewardPlacementRewards::SequenceLength() const {
    return Rewards && !Rewards->empty() ? 1 : 0;
}
// Returns all the options in list order, not the chosen one.
std::vector<GameItems::GameItemAmount> SelectedRewardPlacementRewards::AsGameItemAmount() const {
    return Amounts(Rewards);
}

// Tests just for presence: all entries belong to one ad, and a list that is present but empty
// still counts as 1, unlike in the random and selected schemes.
std::int32_t SimplePlacementRewards::SequenceLength() const {
    return Rewards ? 1 : 0;
}
std::vector<GameItems::GameItemAmount> SimplePlacementRewards::AsGameItemAmount() const {
    return Amounts(Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BasePlacementTypeRewards>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.BasePlacementTypeRewards");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BaseSimplePlacementTypeRewards>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.BaseSimplePlacementTypeRewards").Base<BasePlacementTypeRewards>();
}

// The quoted keys are the data format, so renaming a C++ member must leave them as they are.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdRewardData>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.AdRewardData")
        .Field("ItemId", &AdRewardData::ItemId)
        .Field("Amount", &AdRewardData::Amount);
}

// The key "weight" is lower case, unlike its neighbours; changing it means changing the data too.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WeightedAdRewardData>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.WeightedAdRewardData")
        .Field("ItemId", &WeightedAdRewardData::ItemId)
        .Field("Amount", &WeightedAdRewardData::Amount)
        .Field("weight", &WeightedAdRewardData::Weight);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardsPerAd>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.RewardsPerAd").Field("Rewards", &RewardsPerAd::Rewards);
}

// Derives directly from the general base, not the simple one, since its rewards are grouped per ad
// and do not form one flat list.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsecutivePlacementRewards>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.ConsecutivePlacementRewards")
        .JsonType("ConsecutivePlacementRewards")
        .Field("RewardsPerAd", &ConsecutivePlacementRewards::RewardsPerAd)
        .Base<BasePlacementTypeRewards>();
}

// Uses the same "Rewards" key as SelectedRewardPlacementRewards, so the key cannot tell them
// apart; the JsonType differs.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RandomRewardPlacementRewards>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.RandomRewardPlacementRewards")
        .JsonType("RandomRewardPlacementRewards")
        .Field("Rewards", &RandomRewardPlacementRewards::Rewards)
        .Base<BaseSimplePlacementTypeRewards>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SelectedRewardPlacementRewards>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.SelectedRewardPlacementRewards")
        .JsonType("SelectedRewardPlacementRewards")
        .Field("Rewards", &SelectedRewardPlacementRewards::Rewards)
        .Base<BaseSimplePlacementTypeRewards>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplePlacementRewards>& r) {
    // The singular key, unlike its siblings.
    r.Name("KorvaneModules.RewardedVideoAds.SimplePlacementRewards")
        .JsonType("SimplePlacementRewards")
        .Field("Reward", &SimplePlacementRewards::Rewards)
        .Base<BaseSimplePlacementTypeRewards>();
}

// The base is the ad configuration's custom data type, which lets a placement carry these limits
// and rewards. No ranges are checked here.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoAdsContextSequencesData>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.RewardedVideoAdsContextSequencesData")
        .JsonType("RewardedVideoAdsContextSequencesData")
        .Field("TimesAllowedPerLevelAttempt",
               &RewardedVideoAdsContextSequencesData::TimesAllowedPerLevelAttempt)
        .Field("RequiredAttemptsBeforeShowing",
               &RewardedVideoAdsContextSequencesData::RequiredAttemptsBeforeShowing)
        .Field("RandomChanceToShow", &RewardedVideoAdsContextSequencesData::RandomChanceToShow)
        .Field("Rewards", &RewardedVideoAdsContextSequencesData::Rewards)
        .Base<Ads::Configuration::RewardedVideoContextConfigurationCustomData>();
}

} // namespace KorvaneModules::RewardedVideoAds
