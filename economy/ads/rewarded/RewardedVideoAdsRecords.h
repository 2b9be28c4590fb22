#pragma once

#include "core/json/Record.h"
#include "economy/ads/AdConfiguration.h"
#include "economy/game_items/GameItemAmount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// When a sequence of rewarded videos is offered in a level and what each ad of it pays: the custom
// data of a rewarded-video context. Reward lines name items of the domain "Ads".
namespace KorvaneModules::RewardedVideoAds {

class IPlacementTypeRewards {
public:
    virtual ~IPlacementTypeRewards() = default;
    // How many ads in a row the rule pays for.
    virtual std::int32_t SequenceLength() const = 0;
};

// What a widget passes when the player picked one of the offered rewards.
struct RewardSelectionData {
    virtual ~RewardSelectionData() = 0;
};
inline RewardSelectionData::~RewardSelectionData() = default;

struct BasePlacementTypeRewards : IPlacementTypeRewards {
    ~BasePlacementTypeRewards() override = 0;
};
inline BasePlacementTypeRewards::~BasePlacementTypeRewards() = default;

// A rule for a single ad.
struct BaseSimplePlacementTypeRewards : BasePlacementTypeRewards {
    ~BaseSimplePlacementTypeRewards() override = 0;
    std::int32_t SequenceLength() const override = 0;
    // Everything the rule can give, in list order, as items of the domain "Ads".
    virtual std::vector<GameItems::GameItemAmount> AsGameItemAmount() const = 0;
};
inline BaseSimplePlacementTypeRewards::~BaseSimplePlacementTypeRewards() = default;

struct AdRewardData {
    std::optional<std::string> ItemId;
    std::int32_t Amount = 0;
};

struct WeightedAdRewardData {
    std::optional<std::string> ItemId;
    std::int32_t Amount = 0;
    std::int32_t Weight = 0;
};

// The rewards of one ad of a consecutive sequence.
struct RewardsPerAd {
    std::shared_ptr<BaseSimplePlacementTypeRewards> Rewards;
};

// More than one ad in a row, one entry per ad in showing order.
struct ConsecutivePlacementRewards final : BasePlacementTypeRewards {
    std::optional<std::vector<RewardedVideoAds::RewardsPerAd>> RewardsPerAd;
    std::int32_t SequenceLength() const override;
};

// One reward drawn by the entries' weights.
struct RandomRewardPlacementRewards final : BaseSimplePlacementTypeRewards {
    std::optional<std::vector<WeightedAdRewardData>> Rewards;
    std::int32_t SequenceLength() const override;
    std::vector<GameItems::GameItemAmount> AsGameItemAmount() const override;
};

// Options the player chooses one of.
struct SelectedRewardPlacementRewards final : BaseSimplePlacementTypeRewards {
    // The chosen option's position in `Rewards`.
    struct SelectionData final : RewardSelectionData {
        explicit SelectionData(std::int32_t index = 0) : Index(index) {}
        std::int32_t Index = 0;
    };

    std::optional<std::vector<AdRewardData>> Rewards;
    std::int32_t SequenceLength() const override;
    std::vector<GameItems::GameItemAmount> AsGameItemAmount() const override;
};

// What one impression gives.
struct SimplePlacementRewards final : BaseSimplePlacementTypeRewards {
    std::optional<std::vector<AdRewardData>> Rewards;
    // One ad even with an empty list: only a missing list offers none.
    std::int32_t SequenceLength() const override;
    std::vector<GameItems::GameItemAmount> AsGameItemAmount() const override;
};

// Ad rewards name items of the domain "Ads".
namespace AdRewardExtensions {
GameItems::GameItemAmount ConvertToGameItemAmount(const std::optional<std::string>& itemId,
                                                  std::int32_t amount);
GameItems::GameItemAmount AsGameItemAmount(const AdRewardData& reward);
GameItems::GameItemAmount AsGameItemAmount(const WeightedAdRewardData& reward);
} // namespace AdRewardExtensions

struct RewardedVideoAdsContextSequencesData final
    : Ads::Configuration::RewardedVideoContextConfigurationCustomData {
    // 0 means no limit.
    std::int32_t TimesAllowedPerLevelAttempt = 0;
    std::int32_t RequiredAttemptsBeforeShowing = 0;
    // Percent: 0 never, 100 always.
    std::int32_t RandomChanceToShow = 100;
    std::shared_ptr<BasePlacementTypeRewards> Rewards;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BasePlacementTypeRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BaseSimplePlacementTypeRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdRewardData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WeightedAdRewardData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardsPerAd>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsecutivePlacementRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RandomRewardPlacementRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SelectedRewardPlacementRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplePlacementRewards>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardedVideoAdsContextSequencesData>& r);

} // namespace KorvaneModules::RewardedVideoAds
