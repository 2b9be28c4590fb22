/*
 * Builds the feature's progression and end rewards over one shared persistence.
 */
#include "liveops/template_features/TemplateFeature.h"

namespace Client::TemplateFeature {

TemplateFeatureModelSystemComposer::TemplateFeatureModelSystemComposer(
    std::shared_ptr<ITemplateFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateFeaturePersistence> persistence) {
    // Takes a copy of the pointer; the next line moves it away, so it must come second.
    progression = std::make_shared<TemplateFeatureProgression>(persistence);
    rewards = std::make_shared<TemplateFeatureRewards>(std::move(rewardsProvider), std::move(persistence));
}

} // namespace Client::TemplateFeature
