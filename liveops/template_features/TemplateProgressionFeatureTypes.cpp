/*
 * Describes the feature's interfaces, classes, constructors and fields to a type registry, so that
 * its parts can be wired together from these descriptions. Four composers form a chain: the first
 * exposes the handler, rewards provider and persistence, the second turns provider and persistence
 * into progression and rewards, the third exposes the assets, and the last takes the results of
 * the others. What one composer exposes as a field appears as a constructor parameter of a later
 * one. The names are plain strings, so the compiler does not notice when a renamed type or field
 * leaves them behind.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"

namespace Client::TemplateProgressionFeature {

namespace {
using namespace KorvaneModules;
} // namespace

// All entries go into one assembly entry, whose name lacks the "Client." prefix that the full type
// names carry.
void RegisterTemplateProgressionFeatureTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("TemplateProgressionFeature");
    assembly.Interface<ITemplateProgressionFeaturePersistence>(
        "Client.TemplateProgressionFeature.ITemplateProgressionFeaturePersistence");
    assembly.Interface<ITemplateProgressionFeatureRewardsProvider>(
        "Client.TemplateProgressionFeature.ITemplateProgressionFeatureRewardsProvider");
    assembly.Interface<ITemplateProgressionFeatureProgression>(
        "Client.TemplateProgressionFeature.ITemplateProgressionFeatureProgression");
    assembly.Interface<ITemplateProgressionFeatureRewards>(
        "Client.TemplateProgressionFeature.ITemplateProgressionFeatureRewards");
    // Implements ties the handler to the general handler interface, while the assets and client
    // composers below still ask for the concrete class.
    assembly
        .Class<TemplateProgressionFeatureHandler>(
            "Client.TemplateProgressionFeature.TemplateProgressionFeatureHandler")
        .Implements<FeatureManager::IFeatureTypeHandler>();
    assembly.Class<TemplateProgressionFeatureAssets>(
        "Client.TemplateProgressionFeature.TemplateProgressionFeatureAssets");
    // The parameter names stand in the same order as the constructor's types: featureManager
    // belongs to IFeatureManager, featureInteractionAnalytics to IFeatureInteractionAnalytics.
    // Changing the constructor means changing both lists.
    assembly
        .Class<TemplateProgressionFeatureSystemComposer>(
            "Client.TemplateProgressionFeature.TemplateProgressionFeatureSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<FeatureManager::Analytics::IFeatureInteractionAnalytics>>(
            {.Parameters = {"featureManager", "featureInteractionAnalytics"}})
        .Field("featureHandler", &TemplateProgressionFeatureSystemComposer::featureHandler)
        .Field("rewardsProvider", &TemplateProgressionFeatureSystemComposer::rewardsProvider)
        .Field("featurePersistence", &TemplateProgressionFeatureSystemComposer::featurePersistence);
    // The first composer's field is called featurePersistence but the parameter here is
    // persistence, so the two cannot be paired by name alone; the interface type is what
    // identifies the dependency.
    assembly
        .Class<TemplateProgressionModelSystemComposer>(
            "Client.TemplateProgressionFeature.TemplateProgressionModelSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITemplateProgressionFeatureRewardsProvider>,
                     std::shared_ptr<ITemplateProgressionFeaturePersistence>>(
            {.Parameters = {"rewardsProvider", "persistence"}})
        .Field("progression", &TemplateProgressionModelSystemComposer::progression)
        .Field("rewards", &TemplateProgressionModelSystemComposer::rewards);
    assembly
        .Class<TemplateProgressionFeatureAssetsSystemComposer>(
            "Client.TemplateProgressionFeature.TemplateProgressionFeatureAssetsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>,
                     std::shared_ptr<TemplateProgressionFeatureHandler>>(
            {.Parameters = {"featureAssetsFactory", "handler"}})
        .Field("assets", &TemplateProgressionFeatureAssetsSystemComposer::assets);
    // The end of the chain: it takes eight dependencies and, unlike the other three composers,
    // describes no fields. With this many, the order is easy to upset; the sixth type,
    // IRewardGiver, for instance, goes with the sixth name, "rewardGiver".
    assembly
        .Class<TemplateProgressionFeatureClientSystemComposer>(
            "Client.TemplateProgressionFeature.TemplateProgressionFeatureClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureFactory>,
                     std::shared_ptr<TemplateProgressionFeatureHandler>,
                     std::shared_ptr<TemplateProgressionFeatureAssets>,
                     std::shared_ptr<ITemplateProgressionFeatureProgression>,
                     std::shared_ptr<ITemplateProgressionFeatureRewards>,
                     std::shared_ptr<RewardGiver::IRewardGiver>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<FeatureManager::IFeatureManager>>(
            {.Parameters = {"progressionFeatureFactory", "handler", "assets", "progression", "rewards",
                            "rewardGiver", "viewPresenter", "featureManager"}});
}

} // namespace Client::TemplateProgressionFeature
