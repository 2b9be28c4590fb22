#include "liveops/tournaments/common/TournamentRewards.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/tournaments/common/LogCategory.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::TournamentCommon {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReward>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentReward")
        .Field("id", &TournamentReward::Id)
        .Field("amount", &TournamentReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRankReward>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentRankReward")
        .Field("MinimumRank", &TournamentRankReward::MinimumRank)
        .Field("MaximumRank", &TournamentRankReward::MaximumRank)
        .Field("Rewards", &TournamentRankReward::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentLeagueTierConfig>& r) {
    using T = TournamentLeagueTierConfig;
    r.Name("KorvaneModules.TournamentCommon.TournamentLeagueTierConfig")
        .Field("Identifier", &T::Identifier)
        .Field("ThresholdForPromotion", &T::ThresholdForPromotion)
        .Field("ThresholdForDemotion", &T::ThresholdForDemotion)
        .Field("RankRewards", &T::RankRewards);
}

std::string LeagueSegmentName(LeagueSegment segment) {
    switch (segment) {
    case LeagueSegment::Remain:
        return "Remain";
    case LeagueSegment::Demoted:
        return "Demoted";
    case LeagueSegment::Promoted:
        return "Promoted";
    }
    return std::to_string(static_cast<std::int32_t>(segment));
}

namespace {

bool Given(const auto* list) {
    return list != nullptr && !list->empty();
}

const RankRewardList& RangesOf(const TournamentLeagueTierConfig& tier) {
    static const RankRewardList none;
    return tier.RankRewards ? *tier.RankRewards : none;
}

const RewardList& RewardsOf(const TournamentRankReward& range) {
    static const RewardList none;
    return range.Rewards ? *range.Rewards : none;
}

bool Holds(const TournamentRankReward& range, std::int32_t rank) {
    return range.MinimumRank <= rank && rank <= range.MaximumRank;
}

std::int32_t Clamp(std::int32_t tier, std::size_t count) {
    return std::clamp(tier, 0, static_cast<std::int32_t>(count) - 1);
}

} // namespace

// ---- TournamentLeagueTiers ------------------------------------------------------------------

TournamentLeagueTiers::TournamentLeagueTiers(
    std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config,
    std::shared_ptr<ITierPersistedState> tierState,
    std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider)
    : config_(std::move(config)), tierState_(std::move(tierState)),
      metaDataProvider_(std::move(metaDataProvider)) {}

TierList TournamentLeagueTiers::TiersInForce() {
    auto metaData = metaDataProvider_ ? metaDataProvider_->GetMetaData() : nullptr;
    if (metaData && Given(metaData->Tiers())) return *metaData->Tiers();
    auto config = config_->Get();
    return config && config->Tiers() ? *config->Tiers() : TierList();
}

std::optional<std::pair<TierList, std::int32_t>> TournamentLeagueTiers::Lookup(const char* operation) {
    TierList tiers = TiersInForce();
    if (tiers.empty()) {
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [operation] {
            return std::string("The tournament lists no league tiers: ") + operation + " has no tier to read";
        });
        return std::nullopt;
    }
    const std::int32_t tier = Clamp(tierState_->GetTier(), tiers.size());
    return std::make_pair(std::move(tiers), tier);
}

std::int32_t TournamentLeagueTiers::CurrentTier() {
    const TierList tiers = TiersInForce();
    return tiers.empty() ? 0 : Clamp(tierState_->GetTier(), tiers.size());
}

std::int32_t TournamentLeagueTiers::NumberOfTiers() {
    return static_cast<std::int32_t>(TiersInForce().size());
}

LeagueSegment TournamentLeagueTiers::GetSegmentForRank(std::int32_t rank) {
    auto found = Lookup("GetSegmentForRank");
    if (!found) return LeagueSegment::Remain;
    const auto& [tiers, t] = *found;
    const TournamentLeagueTierConfig& c = tiers[static_cast<std::size_t>(t)];
    const std::int32_t n = static_cast<std::int32_t>(tiers.size());
    // Promotion first: a rank that meets both thresholds moves up.
    if (rank <= c.ThresholdForPromotion && t < n - 1) return LeagueSegment::Promoted;
    if (rank >= c.ThresholdForDemotion && t > 0) return LeagueSegment::Demoted;
    return LeagueSegment::Remain;
}

std::optional<TournamentLeagueTierConfig> TournamentLeagueTiers::GetCurrentTierConfig() {
    auto found = Lookup("GetCurrentTierConfig");
    if (!found) return std::nullopt;
    return found->first[static_cast<std::size_t>(found->second)];
}

void TournamentLeagueTiers::ResolveTier(std::int32_t rankAtTournamentEnd) {
    switch (GetSegmentForRank(rankAtTournamentEnd)) {
    case LeagueSegment::Demoted:
        tierState_->SetTier(CurrentTier() - 1);
        break;
    case LeagueSegment::Promoted:
        tierState_->SetTier(CurrentTier() + 1);
        break;
    case LeagueSegment::Remain:
        break;
    }
}

RewardList TournamentLeagueTiers::GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) {
    if (auto found = Lookup("GetRewardsForTierRank")) {
        for (const TournamentRankReward& range :
             RangesOf(found->first[static_cast<std::size_t>(found->second)]))
            if (Holds(range, rankAtTournamentEnd)) return RewardsOf(range);
    }
    // A present but empty list of the meta data counts here (it pays nothing), unlike in
    // TournamentRewards, where only a non-empty one replaces the configuration's.
    auto metaData = metaDataProvider_ ? metaDataProvider_->GetMetaData() : nullptr;
    if (metaData && metaData->DefaultRewards()) return *metaData->DefaultRewards();
    auto config = config_->Get();
    return config && config->DefaultRewards() ? *config->DefaultRewards() : RewardList();
}

TournamentTierResolver::TournamentTierResolver(
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers)
    : leaderboardGetter_(std::move(leaderboardGetter)), leagueTiers_(std::move(leagueTiers)) {}

void TournamentTierResolver::ResolveTier() {
    auto leaderboard = leaderboardGetter_->Get();
    if (!leaderboard) return;
    leagueTiers_->ResolveTier(leaderboard->GetUserRank());
}

// ---- TournamentRewards ----------------------------------------------------------------------

TournamentRewards::TournamentRewards(RankRewardList rankRewards, RewardList defaultRewards)
    : rankRewards_(std::move(rankRewards)), defaultRewards_(std::move(defaultRewards)) {
    // Stable, so ranges with the same start keep the configured order.
    std::stable_sort(rankRewards_.begin(), rankRewards_.end(),
                     [](const TournamentRankReward& a, const TournamentRankReward& b) {
                         return a.MinimumRank < b.MinimumRank;
                     });
}

RewardList TournamentRewards::GetRankRewards(std::int32_t rank) {
    for (const TournamentRankReward& range : rankRewards_)
        if (Holds(range, rank)) return RewardsOf(range);
    return defaultRewards_;
}

std::int32_t TournamentRewards::GetRankRewardIndex(std::int32_t rank) {
    for (std::size_t i = 0; i < rankRewards_.size(); ++i)
        if (Holds(rankRewards_[i], rank)) return static_cast<std::int32_t>(i);
    return std::numeric_limits<std::int32_t>::max();
}

std::int32_t TournamentRewards::GetMaximumRankToGetReward() {
    std::int32_t maximum = 0;
    for (std::size_t i = 0; i < rankRewards_.size(); ++i)
        maximum = i == 0 ? rankRewards_[i].MaximumRank : std::max(maximum, rankRewards_[i].MaximumRank);
    return maximum;
}

std::shared_ptr<TournamentRewards>
TournamentRewards::CreateFromConfigWithRankRewards(const ITournamentWithRankRewards& config,
                                                   const ITournamentWithRankRewards* metaData) {
    const RankRewardList* ranges = config.RankRewards();
    const RewardList* defaults = config.DefaultRewards();
    if (metaData && Given(metaData->RankRewards())) ranges = metaData->RankRewards();
    if (metaData && Given(metaData->DefaultRewards())) defaults = metaData->DefaultRewards();
    return std::make_shared<TournamentRewards>(ranges ? *ranges : RankRewardList(),
                                               defaults ? *defaults : RewardList());
}

std::shared_ptr<TournamentRewards>
TournamentRewards::CreateFromConfigWithTier(std::int32_t tier, const ITournamentWithLeagueTiersConfig& config,
                                            const ITournamentWithLeagueTiersMetaData* metaData) {
    const TierList* tiers = config.Tiers();
    const RewardList* defaults = config.DefaultRewards();
    if (metaData && Given(metaData->Tiers())) tiers = metaData->Tiers();
    if (metaData && Given(metaData->DefaultRewards())) defaults = metaData->DefaultRewards();
    RankRewardList ranges;
    if (Given(tiers))
        ranges = RangesOf((*tiers)[static_cast<std::size_t>(Clamp(tier, tiers->size()))]);
    else
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [] {
            return std::string(
                "The tournament lists no league tiers: its rank rewards are the defaults only");
        });
    return std::make_shared<TournamentRewards>(std::move(ranges), defaults ? *defaults : RewardList());
}

TournamentRewardGetter::TournamentRewardGetter(
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
    std::shared_ptr<ITournamentRankReward> rankReward)
    : leaderboardGetter_(std::move(leaderboardGetter)), rankReward_(std::move(rankReward)) {}

RewardList TournamentRewardGetter::GetCurrentRankRewards() {
    auto leaderboard = leaderboardGetter_->Get();
    if (!leaderboard) return RewardList();
    return rankReward_->GetRankRewards(leaderboard->GetUserRank());
}

// ---- eligibility and participation --------------------------------------------------------------

TournamentRewardEligibility::TournamentRewardEligibility(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData,
    std::shared_ptr<ITournamentRewardGetter> rewardGetter, ILeaderboardUpdatedEvents& leaderboardEvents)
    : userSettings_(std::move(userSettings)), featureActivation_(std::move(featureActivation)),
      customData_(std::move(customData)), rewardGetter_(std::move(rewardGetter)) {
    leaderboardUpdated_ = leaderboardEvents.LeaderboardUpdated().Subscribe([this] {
        if (!GetWasEligibleForReward() && CheckIfEligibleForReward()) SetEligibleForReward();
    });
}

bool TournamentRewardEligibility::GetWasEligibleForReward() {
    if (!featureActivation_->HasActiveFeature()) return false;
    auto data = customData_->Get();
    return data && data->WasEligibleForReward;
}

void TournamentRewardEligibility::SetEligibleForReward() {
    if (!featureActivation_->HasActiveFeature()) return;
    auto data = customData_->Get();
    if (!data) return;
    data->WasEligibleForReward = true;
    userSettings_->SaveLocalSettings();
}

bool TournamentRewardEligibility::CheckIfEligibleForReward() {
    return !rewardGetter_->GetCurrentRankRewards().empty();
}

TournamentParticipationRewardsGetter::TournamentParticipationRewardsGetter(
    std::shared_ptr<Configuration::IConfigGetter<IConfigWithParticipationRewards>> config)
    : config_(std::move(config)) {}

RewardList TournamentParticipationRewardsGetter::Get() {
    auto config = config_->Get();
    return config && config->ParticipationRewards() ? *config->ParticipationRewards() : RewardList();
}

std::vector<GameItems::GameItemAmount> ToItemAmounts(const RewardList& rewards) {
    std::vector<GameItems::GameItemAmount> amounts;
    amounts.reserve(rewards.size());
    for (const TournamentReward& reward : rewards)
        amounts.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.Id), reward.Amount);
    return amounts;
}

TournamentParticipationRewardsClaimer::TournamentParticipationRewardsClaimer(
    std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData,
    std::shared_ptr<ITournamentParticipationRewardsGetter> rewards)
    : shop_(std::move(shop)), userSettings_(std::move(userSettings)), customData_(std::move(customData)),
      rewards_(std::move(rewards)) {}

void TournamentParticipationRewardsClaimer::ClaimParticipationRewards(const Purchasing::Context& context) {
    for (const GameItems::GameItemAmount& amount : ToItemAmounts(rewards_->Get()))
        shop_->Give({amount}, context);
    SetParticipationRewardAsClaimed();
}

void TournamentParticipationRewardsClaimer::SetParticipationRewardAsClaimed() {
    if (auto data = customData_->Get()) data->HasClaimedParticipationRewards = true;
    userSettings_->SaveLocalSettings();
    claimed_.Raise();
}

bool TournamentParticipationRewardsClaimer::HasClaimedParticipationRewards() {
    auto data = customData_->Get();
    return data && data->HasClaimedParticipationRewards;
}

// ---- claim policy, validation, repository -----------------------------------------------------

void RewardClaimerDefault::ClaimReward(ITournamentProgression& tournamentProgression) {
    if (!tournamentProgression.HasClaimedTournamentReward()) tournamentProgression.ClaimTournamentReward();
}

void RewardClaimerCheats::ClaimReward(ITournamentProgression& tournamentProgression) {
    if (!tournamentProgression.HasClaimedTournamentReward() && !ForceAllowRewards)
        tournamentProgression.ClaimTournamentReward();
}

bool RewardValidator::IsValidResponseResult(TournamentCloud::PresentResponseResult result) {
    return result == TournamentCloud::PresentResponseResult::Presented ||
           result == TournamentCloud::PresentResponseResult::PreviouslyPresented;
}

void RewardDataRepository::Register(std::shared_ptr<ITournamentCommonRewardData> rewardData) {
    if (std::find(data_.begin(), data_.end(), rewardData) == data_.end())
        data_.push_back(std::move(rewardData));
}

LeagueTierOutcomeViewDataGatherer::LeagueTierOutcomeViewDataGatherer(
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers, std::shared_ptr<ILeagueTextProvider> textProvider,
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter)
    : leagueTiers_(std::move(leagueTiers)), textProvider_(std::move(textProvider)),
      leaderboardGetter_(std::move(leaderboardGetter)) {}

LeagueTierOutcomeViewData LeagueTierOutcomeViewDataGatherer::GetData() {
    LeagueTierOutcomeViewData data;
    data.TextProvider = textProvider_;
    auto leaderboard = leaderboardGetter_->Get();
    if (leaderboard)
        data.Segment = leagueTiers_->GetSegmentForRank(leaderboard->GetUserRank());
    else
        KorvaneLogging::Log::Error(TournamentCommonLogCategory::Instance(), [] {
            return std::string("The league outcome needs a leaderboard: shown as staying in the tier");
        });
    data.NewTier = leagueTiers_->CurrentTier();
    return data;
}

TournamentCommonSystemComposer::TournamentCommonSystemComposer()
    : rewardValidator(std::make_shared<RewardValidator>()),
      rewardClaimer(std::make_shared<RewardClaimerDefault>()) {}

void RegisterTournamentCommonTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.tournament-common");
    package.Interface<IRewardValidator>("KorvaneModules.TournamentCommon.IRewardValidator");
    package.Interface<IRewardClaimer>("KorvaneModules.TournamentCommon.IRewardClaimer");
    package
        .Class<TournamentCommonSystemComposer>(
            "KorvaneModules.TournamentCommon.TournamentCommonSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("rewardValidator", &TournamentCommonSystemComposer::rewardValidator)
        .Field("rewardClaimer", &TournamentCommonSystemComposer::rewardClaimer);
}

} // namespace KorvaneModules::TournamentCommon
