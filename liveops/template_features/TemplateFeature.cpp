#include "liveops/template_features/TemplateFeature.h"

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

TemplateFeatureModelSystemComposer::TemplateFeatureModelSystemComposer(
    std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateFeaturePersistence> persistence) {
    progression = std::make_shared<TemplateFeatureProgression>(persistence);
    rewards = std::make_shared<TemplateFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
}

} // namespace Client::TemplateFeature
