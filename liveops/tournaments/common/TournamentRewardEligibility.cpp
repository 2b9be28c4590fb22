/*
 * Keeps two facts in the feature instance's custom data: that the player once stood on a paying
 * rank, and that the participation rewards were claimed. The first is set from leaderboard
 * updates, the second by the claimer after it has given the items. Both are written to the data
 * object first and then saved through the user settings.
 */
#include "liveops/tournaments/common/TournamentRewardEligibility.h"

namespace KorvaneModules::TournamentCommon {

TournamentRewardEligibility::TournamentRewardEligibility(
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData,
    std::shared_ptr<ITournamentRewardGetter> rewardGetter, ILeaderboardUpdatedEvents& leaderboardEvents)
    : userSettings_(std::move(userSettings)), featureActivation_(std::move(featureActivation)),
      customData_(std::move(customData)), rewardGetter_(std::move(rewardGetter)) {
    leaderboardUpdated_ = leaderboardEvents.LeaderboardUpdated().Subscribe([this] {
        // The stored flag is tested first, so once it is set, later updates skip the reward
        // lookup. Nothing here clears it when the player drops to a rank that pays nothing.
        if (!GetWasEligibleForReward() && CheckIfEligibleForReward()) SetEligibleForReward();
    });
}

bool TournamentRewardEligibility::GetWasEligibleForReward() {
    if (!featureActivation_->HasActiveFeature()) return false;
    auto data = customData_->Get();
    return data && data->WasEligibleForReward;
}

void TournamentRewardEligibility::SetEligibleForReward() {
    // Without an active feature or its custom data there is nowhere to keep the flag, so the call
    // does nothing and a later update can try again.
    if (!featureActivation_->HasActiveFeature()) return;
    auto data = customData_->Get();
    if (!data) return;
    data->WasEligibleForReward = true;
    // Must follow the assignment, or the save would not include the new flag.
    userSettings_->SaveLocalSettings();
}

bool TournamentRewardEligibility::CheckIfEligibleForReward() {
    // Looks at the present rank only; a rank counts as paying when its reward list is not empty.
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
    // Each amount goes to the shop in a Give call of its own, in the order of the reward lines.
    for (const GameItems::GameItemAmount& amount : ToItemAmounts(rewards_->Get()))
        shop_->Give({amount}, context);
    // Comes after the giving, so listeners to the claimed signal run when the items have been
    // handed out. An empty reward list still ends up marked as claimed.
    SetParticipationRewardAsClaimed();
}

void TournamentParticipationRewardsClaimer::SetParticipationRewardAsClaimed() {
    // The flag is set and saved before the signal is raised, so a handler that asks
    // HasClaimedParticipationRewards sees the new state. Without custom data the save and the
    // signal still take place.
    if (auto data = customData_->Get()) data->HasClaimedParticipationRewards = true;
    userSettings_->SaveLocalSettings();
    claimed_.Raise();
}

bool TournamentParticipationRewardsClaimer::HasClaimedParticipationRewards() {
    auto data = customData_->Get();
    return data && data->HasClaimedParticipationRewards;
}

} // namespace KorvaneModules::TournamentCommon
