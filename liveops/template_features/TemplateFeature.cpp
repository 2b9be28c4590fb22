#include "liveops/template_features/TemplateFeature.h"

#include "liveops/feature_timers/FeatureTimers.h"
#include "platform/engine/core/Debug.h"

namespace Client::TemplateFeature {

namespace TF = Client::TemplateFeatures;

std::shared_ptr<TemplateFeatureInstanceCustomData> TemplateFeaturePersistence::State() {
    return TF::ActiveState<TemplateFeatureInstanceCustomData>(*featureManager_, handler_);
}

std::shared_ptr<TemplateFeatureInstanceCustomData> TemplateFeaturePersistence::StateFor(const char* write) {
    return TF::ActiveStateFor<TemplateFeatureInstanceCustomData>(*featureManager_, handler_,
                                                                 "TemplateFeature", write);
}

std::int32_t TemplateFeaturePersistence::GetProgress() {
    auto state = State();
    return state ? state->LevelsWon : 0;
}

bool TemplateFeaturePersistence::HaveRewardsBeenClaimed() {
    auto state = State();
    return state && state->RewardsClaimed;
}

bool TemplateFeaturePersistence::GetIntroSeen() {
    auto state = State();
    return state && state->IntroSeen;
}

void TemplateFeaturePersistence::AddProgress(std::int32_t progress) {
    if (auto state = StateFor("AddProgress")) state->LevelsWon += progress;
}

void TemplateFeaturePersistence::MarkRewardsClaimed() {
    if (auto state = StateFor("MarkRewardsClaimed")) state->RewardsClaimed = true;
}

void TemplateFeaturePersistence::MarkIntroSeen() {
    if (auto state = StateFor("MarkIntroSeen")) state->IntroSeen = true;
}

std::vector<GI::GameItemAmount> TemplateFeatureRewardsProvider::GetEndRewards() {
    return TF::ActiveEndRewards<TemplateFeatureMetaData>(*featureManager_, handler_);
}

void TemplateFeatureAnalytics::LogInteraction() {
    notifier_->NotifyFeatureInteracted({activation_->FeatureID()});
}

void TemplateFeatureAnalytics::LogMilestoneReached(const std::string& milestoneType, std::int32_t milestone,
                                                   bool completed, std::int32_t iteration) {
    notifier_->NotifyFeatureMilestoneReached(
        TF::MilestoneData(activation_->FeatureID(), milestoneType, milestone, completed, iteration));
}

TemplateFeatureSystemComposer::TemplateFeatureSystemComposer(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics,
    std::shared_ptr<Client::FeatureTimer::IFeatureTimerRegistry> timers) {
    featureHandler = std::make_shared<TemplateFeatureHandler>(std::move(analytics));
    featureManager->RegisterFeatureHandler(featureHandler);
    activation = std::make_shared<TemplateFeatureActivation>(featureManager, featureHandler);
    featurePersistence = std::make_shared<TemplateFeaturePersistence>(featureManager, featureHandler);
    rewardsProvider = std::make_shared<TemplateFeatureRewardsProvider>(featureManager, featureHandler);
    if (timers) timers->Register(featureHandler);
}

TemplateFeatureModelSystemComposer::TemplateFeatureModelSystemComposer(
    std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateFeaturePersistence> persistence) {
    progression = std::make_shared<TemplateFeatureProgression>(persistence);
    rewards = std::make_shared<TemplateFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
}

} // namespace Client::TemplateFeature
