/*
 * Describes one event feature to the reflection registry: its interfaces, handler, assets and
 * composers, each under a full string name in the assembly "TemplateFeature". Constructor entries
 * pair C++ parameter types with parameter names, and Field entries expose what a composer has
 * built. Read together they show the wiring: the model composer takes a rewards provider and
 * persistence and exposes progression and rewards, and the client composer asks for those two
 * types again beside the app's own services.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/analytics/IAnalytics.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateFeatureKitTypes.h"

namespace Client::TemplateFeature {

namespace {
using namespace KorvaneModules;
namespace TF = Client::TemplateFeatures;
} // namespace

void RegisterTemplateFeatureTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("TemplateFeature");
    // An interface entry carries a name and nothing else. The five feature interfaces registered
    // from here on all come back below as constructor parameter types of a composer.
    assembly.Interface<ITemplateFeatureActivation>("Client.TemplateFeature.ITemplateFeatureActivation");
    assembly.Interface<ITemplateFeaturePersistence>("Client.TemplateFeature.ITemplateFeaturePersistence");
    assembly.Interface<ITemplateFeatureRewardsProvider>(
        "Client.TemplateFeature.ITemplateFeatureRewardsProvider");
    assembly.Interface<ITemplateFeatureRewards>("Client.TemplateFeature.ITemplateFeatureRewards");
    assembly.Interface<ITemplateFeatureProgression>("Client.TemplateFeature.ITemplateFeatureProgression");
    // The feature manager's interaction events over the run's analytics.
    assembly
        .Class<FeatureManager::Analytics::FeatureInteractionAnalytics>(
            "KorvaneModules.FeatureManager.Analytics.FeatureInteractionAnalytics")
        .Implements<FeatureManager::Analytics::IFeatureInteractionAnalytics>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>>({.Parameters = {"analytics"}});
    // Class and interface keep their KorvaneModules names although they are registered through
    // this feature's assembly.
    assembly.Interface<FeatureManager::Analytics::IFeatureInteractionAnalytics>(
        "KorvaneModules.FeatureManager.Analytics.IFeatureInteractionAnalytics");
    assembly.Class<TemplateFeatureHandler>("Client.TemplateFeature.TemplateFeatureHandler")
        .Implements<FeatureManager::IFeatureTypeHandler>();
    assembly.Class<TemplateFeatureAssets>("Client.TemplateFeature.TemplateFeatureAssets");
    // The kit's helper describes this composer's constructor and fields, so they are not spelled
    // out here as they are for the model and client composers.
    TF::RegisterSelfShownFeatureSystemComposer<TemplateFeatureSystemComposer>(
        assembly, "Client.TemplateFeature.TemplateFeatureSystemComposer");
    // Parameter names match the constructor types by position: rewardsProvider is the first type,
    // persistence the second. Reordering one list without the other would put a name on the wrong
    // dependency.
    assembly
        .Class<TemplateFeatureModelSystemComposer>(
            "Client.TemplateFeature.TemplateFeatureModelSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITemplateFeatureRewardsProvider>,
                     std::shared_ptr<ITemplateFeaturePersistence>>(
            {.Parameters = {"rewardsProvider", "persistence"}})
        .Field("progression", &TemplateFeatureModelSystemComposer::progression)
        .Field("rewards", &TemplateFeatureModelSystemComposer::rewards);
    TF::RegisterSelfShownAssetsSystemComposer<TemplateFeatureAssetsSystemComposer>(
        assembly, "Client.TemplateFeature.TemplateFeatureAssetsSystemComposer");
    // Fourteen types and fourteen names, again matched by position. The first six are the
    // feature's own parts, from handler to persistence; the other eight are services and
    // registries of the app. A dependency added to the constructor needs an entry at the same
    // place in both lists. No Field entry follows, so nothing this composer holds is exposed
    // through the registry.
    assembly
        .Class<TemplateFeatureClientSystemComposer>(
            "Client.TemplateFeature.TemplateFeatureClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<TemplateFeatureHandler>, std::shared_ptr<ITemplateFeatureActivation>,
                     std::shared_ptr<TemplateFeatureAssets>, std::shared_ptr<ITemplateFeatureProgression>,
                     std::shared_ptr<ITemplateFeatureRewards>, std::shared_ptr<ITemplateFeaturePersistence>,
                     std::shared_ptr<RewardGiver::IRewardGiver>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry>,
                     std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>,
                     std::shared_ptr<FeatureActivation::IFeatureActivatorRegistry>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>>(
            {.Parameters = {"handler", "activation", "assets", "progression", "rewards", "persistence",
                            "rewardGiver", "viewPresenter", "placementRunnableRegistry",
                            "featureSideButtonsRegistry", "featureSideButtonAnimatorRegistry",
                            "featureActivatorRegistry", "levelSessionEvents",
                            "featureSideButtonsRefresher"}});
}

} // namespace Client::TemplateFeature
