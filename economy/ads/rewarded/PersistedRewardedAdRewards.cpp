/*
 * Keeps rewards won before a level in memory and in local storage, tied to a level number and a
 * context string. Load fills the memory copy once boot completes, MarkRewardAsPending writes both
 * copies, and the query drops a record whose level no longer matches. The preview wraps the
 * amounts as an already completed sequence.
 */
#include "economy/ads/rewarded/PersistedRewardedAdRewards.h"

#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

namespace KorvaneModules::RewardedVideoAds {

void DescribeJson(JSON::RecordBuilder<PersistedAdReward>& r) {
    r.Name("KorvaneModules.RewardedVideoAds.PersistedAdReward")
        .Field("rewards", &PersistedAdReward::Rewards)
        .Field("level", &PersistedAdReward::Level)
        .Field("context", &PersistedAdReward::Context);
}

std::vector<std::shared_ptr<IAdRewards>>
PersistedRewardedAdRewards::UnlockedRewardedVideoAdSequence::GetRewardsForAllTerms() {
    std::vector<std::shared_ptr<IAdRewards>> terms;
    terms.reserve(rewards_.size());
    // Amounts won together by one ad come back as separate terms; joined in order they give the
    // same list.
    for (const GameItems::GameItemAmount& reward : rewards_)
        terms.push_back(std::make_shared<UnlockedAdRewards>(GameItemAmounts{reward}));
    return terms;
}

PersistedRewardedAdRewards::PersistedRewardedAdRewards(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedAdReward>> storage,
    std::shared_ptr<Ads::IGameProgressionProvider> progression,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycleEvents)
    : storage_(std::move(storage)), progression_(std::move(progression)) {
    // Without life cycle events nothing stored is read, and pending_ stays empty until
    // MarkRewardAsPending is called.
    if (lifeCycleEvents != nullptr)
        bootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { Load(); });
}

void PersistedRewardedAdRewards::Load() {
    // Nothing stored, or a tampered entry, loads as a fresh record.
    pending_ = storage_ && storage_->Exists() ? storage_->Load() : PersistedAdReward();
}

void PersistedRewardedAdRewards::MarkRewardAsPending(const GameItemAmounts& rewards,
                                                     const std::string& levelPlayingContext) {
    PersistedAdReward record;
    record.Rewards = rewards;
    record.Level = progression_ ? progression_->Get() : 0;
    record.Context = levelPlayingContext;
    pending_ = record;
    if (storage_) storage_->Save(record);
}

bool PersistedRewardedAdRewards::IsThereAnyPendingRewardForContext(
    const std::optional<std::string>& levelPlayingContext) {
    // A question about another context leaves the record alone, even when its level is out of
    // date.
    if (!levelPlayingContext || !pending_ || pending_->Context != levelPlayingContext) return false;
    // A record saved at level 12 counts only while the progress is 12; at 13 the call below
    // overwrites it.
    if (pending_->Level == (progression_ ? progression_->Get() : 0))
        return pending_->Rewards && !pending_->Rewards->empty();
    ConsumePersistedSequence();
    return false;
}

std::shared_ptr<IRewardedVideoAdsSequence> PersistedRewardedAdRewards::PreviewPendingRewardSequence() {
    return std::make_shared<UnlockedRewardedVideoAdSequence>(
        pending_ && pending_->Rewards ? *pending_->Rewards : GameItemAmounts());
}

} // namespace KorvaneModules::RewardedVideoAds
