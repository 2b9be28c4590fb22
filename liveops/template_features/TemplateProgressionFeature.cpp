/*
 * Holds the core of the progression feature that needs no views: the check that an available
 * instance's meta data can be read, the two analytics events, and the wiring. The first composer
 * makes the handler and builds the rewards provider and the persistence with it; the second turns
 * those two into the level counter and the claim logic. Counter and claim share one persistence
 * object, so both work on the same instance state.
 */
#include "liveops/template_features/TemplateProgressionFeature.h"

#include "liveops/progression_features/ProgressionFeatures.h"

namespace FM = KorvaneModules::FeatureManager;

namespace Client::TemplateProgressionFeature {

namespace TF = Client::TemplateFeatures;

bool TemplateProgressionFeatureRewardsProvider::AvailableMetaDataDecodes() {
    return TF::AvailableMetaDataDecodes<TemplateProgressionFeatureMetaData>(*featureManager_, handler_, Name);
}

// The id is read through activator_, not the parameter, which has been moved from by then; this
// relies on activator_ being declared before instanceIdAtCreation_.
TemplateProgressionFeatureAnalytics::TemplateProgressionFeatureAnalytics(
    std::shared_ptr<FM::Analytics::IFeatureInteractionNotifier> notifier,
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator)
    : notifier_(std::move(notifier)), activator_(std::move(activator)),
      instanceIdAtCreation_(activator_->FeatureInstanceId()) {}

std::string TemplateProgressionFeatureAnalytics::InstanceId() {
    std::string id = activator_->FeatureInstanceId();
    return id.empty() ? instanceIdAtCreation_ : id;
}

void TemplateProgressionFeatureAnalytics::LogInteraction() {
    notifier_->NotifyFeatureInteracted({InstanceId()});
}

void TemplateProgressionFeatureAnalytics::LogMilestoneReached() {
    notifier_->NotifyFeatureMilestoneReached(TF::MilestoneData(InstanceId(), "", 0, true, 0));
}

TemplateProgressionFeatureSystemComposer::TemplateProgressionFeatureSystemComposer(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> analytics) {
    // Made first, because the provider and the persistence are both built with it.
    featureHandler = std::make_shared<TemplateProgressionFeatureHandler>(std::move(analytics));
    rewardsProvider =
        std::make_shared<TemplateProgressionFeatureRewardsProvider>(featureManager, featureHandler);
    featurePersistence =
        std::make_shared<TemplateProgressionFeaturePersistence>(std::move(featureManager), featureHandler);
}

TemplateProgressionModelSystemComposer::TemplateProgressionModelSystemComposer(
    std::shared_ptr<ITemplateProgressionFeatureRewardsProvider> rewardsProvider,
    std::shared_ptr<ITemplateProgressionFeaturePersistence> persistence) {
    progression = std::make_shared<TemplateProgressionFeatureProgression>(persistence);
    rewards = std::make_shared<TemplateProgressionFeatureRewards>(std::move(rewardsProvider),
                                                                  std::move(persistence));
}

} // namespace Client::TemplateProgressionFeature
