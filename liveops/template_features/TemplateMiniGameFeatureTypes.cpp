/*
 * Describes the mini game feature's types to a reflection registry under their dotted names.
 * Everything goes through one assembly object: plain contracts and classes get little more than a
 * name, while two composers also get their constructor types, parameter names and result fields.
 * The other two composers are handed to shared TemplateFeatures helpers, which take just the
 * assembly and the name. Nothing of the feature itself is created here; the code only records
 * descriptions.
 */
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/analytics/IAnalytics.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/template_features/TemplateFeatureKitTypes.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"

namespace Client::TemplateMiniGameFeature {

namespace {
using namespace KorvaneModules;
namespace TF = Client::TemplateFeatures;
} // namespace

// The class names and member pointers are checked by the compiler, but the quoted names are plain
// strings. Renaming a type or a parameter leaves its string as it was without any error, so both
// have to be changed together.
void RegisterTemplateMiniGameFeatureTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The registrations that follow all go through this object, which files them under the one
    // assembly name.
    auto assembly = registry.Assembly("TemplateMiniGameFeature");
    assembly.Interface<ITemplateMiniGameFeatureActivation>(
        "Client.TemplateMiniGameFeature.ITemplateMiniGameFeatureActivation");
    assembly.Interface<ITemplateMiniGameFeaturePersistence>(
        "Client.TemplateMiniGameFeature.ITemplateMiniGameFeaturePersistence");
    assembly.Interface<ITemplateMiniGameFeatureRewardsProvider>(
        "Client.TemplateMiniGameFeature.ITemplateMiniGameFeatureRewardsProvider");
    assembly.Interface<ITemplateMiniGameFeatureRewards>(
        "Client.TemplateMiniGameFeature.ITemplateMiniGameFeatureRewards");
    assembly.Interface<ITemplateMiniGameModel>("Client.TemplateMiniGameFeature.ITemplateMiniGameModel");
    assembly.Class<TemplateMiniGameLevelRewardsProvider>(
        "Client.TemplateMiniGameFeature.TemplateMiniGameLevelRewardsProvider");
    // Implements ties the concrete handler to the feature manager's contract, in addition to its
    // own name.
    assembly
        .Class<TemplateMiniGameFeatureHandler>(
            "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureHandler")
        .Implements<FeatureManager::IFeatureTypeHandler>();
    assembly.Class<TemplateMiniGameFeatureAssets>(
        "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureAssets");
    TF::RegisterSelfShownFeatureSystemComposer<TemplateMiniGameFeatureSystemComposer>(
        assembly, "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureSystemComposer");
    // Parameter names pair with the constructor types by position: the third type,
    // ITemplateMiniGameFeatureActivation, goes with "activation". A parameter added, removed or
    // moved in one list needs the same change in the other. The two fields carry the names "model"
    // and "rewards", which the client composer below uses for its own parameters.
    assembly
        .Class<TemplateMiniGameFeatureModelSystemComposer>(
            "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureModelSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITemplateMiniGameFeatureRewardsProvider>,
                     std::shared_ptr<ITemplateMiniGameFeaturePersistence>,
                     std::shared_ptr<ITemplateMiniGameFeatureActivation>,
                     std::shared_ptr<GameItems::IGameItemConsumerRegistry>>(
            {.Parameters = {"rewardsProvider", "persistence", "activation", "gameItemConsumerRegistry"}})
        .Field("model", &TemplateMiniGameFeatureModelSystemComposer::model)
        .Field("rewards", &TemplateMiniGameFeatureModelSystemComposer::rewards);
    TF::RegisterSelfShownAssetsSystemComposer<TemplateMiniGameFeatureAssetsSystemComposer>(
        assembly, "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureAssetsSystemComposer");
    // Fifteen types and fifteen names, again matched by position; the seventh, IRewardGiver, is
    // "rewardGiver". The handler and the assets are asked for as concrete classes, while
    // activation, persistence, model and rewards are asked for by interface. The composer exposes
    // one field, levelRewardsProvider.
    assembly
        .Class<TemplateMiniGameFeatureClientSystemComposer>(
            "Client.TemplateMiniGameFeature.TemplateMiniGameFeatureClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<TemplateMiniGameFeatureHandler>,
                     std::shared_ptr<ITemplateMiniGameFeatureActivation>,
                     std::shared_ptr<ITemplateMiniGameFeaturePersistence>,
                     std::shared_ptr<TemplateMiniGameFeatureAssets>, std::shared_ptr<ITemplateMiniGameModel>,
                     std::shared_ptr<ITemplateMiniGameFeatureRewards>,
                     std::shared_ptr<RewardGiver::IRewardGiver>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>, std::shared_ptr<Items::IItems>,
                     std::shared_ptr<Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry>,
                     std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>,
                     std::shared_ptr<FeatureActivation::IFeatureActivatorRegistry>,
                     std::shared_ptr<Client::Rewards::IRewardWidgetFactoryRegistry>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>>(
            {.Parameters = {"handler", "activation", "persistence", "assets", "model", "rewards",
                            "rewardGiver", "viewPresenter", "items", "placementRunnableRegistry",
                            "featureSideButtonsRegistry", "featureSideButtonAnimatorRegistry",
                            "featureActivatorRegistry", "rewardWidgetFactoryRegistry",
                            "featureSideButtonsRefresher"}})
        .Field("levelRewardsProvider", &TemplateMiniGameFeatureClientSystemComposer::levelRewardsProvider);
}

} // namespace Client::TemplateMiniGameFeature
