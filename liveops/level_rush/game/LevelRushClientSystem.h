/*
 * Wires the game side of level rush in one step: the constructor takes the package's services,
 * such as the activator, progression model, rewards and tiers, together with the game's own. There
 * is no separate start call and no setter, so construction is the only way to feed it. What it
 * builds sits in private members, and const accessors hand out most of it, among them the client,
 * the controllers and the view state. Ownership is shared, so an object can outlive the composer
 * if another holder keeps it.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/level_rush/game/LevelRushScreens.h"

#include <memory>

namespace Korvane {
// Declared only, because a shared_ptr in a signature accepts an incomplete type; code that calls
// into these services needs their full headers.
class IUserSettings;
class IUserSettingsGetterFactory;
} // namespace Korvane
namespace KorvaneModules::Items {
class IItems;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace FeaturesCommon::ProgressionFeature {
class IManagedProgressionFeatureFactory;
class IProgressionFeatureAssetsFactory;
} // namespace FeaturesCommon::ProgressionFeature

namespace Client::LevelRush {

// Builds every game-side object of level rush once and registers the feature "LevelRush" with
// the progression framework. No products: the objects it registers hold what it builds.
class LevelRush2ClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The pointers are taken by value, so a caller may move its handle in or keep a copy. Only
    // analytics has a default, and defaults must trail: a new required dependency goes before it.
    LevelRush2ClientSystem(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushFeatureTypeHandler> featureTypeHandler,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushActivator> activator,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushProgressionModel> progressionModel,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushRewards> rewards,
        std::shared_ptr<KorvaneModules::LevelRush::ILevelRushTiers> tiers,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IManagedProgressionFeatureFactory>
            managedProgressionFeatureFactory,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            featureAssetsFactory,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimationsInvoker>
            sideButtonAnimationsInvoker,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
            themeNameProviderRegisterer,
        // Takes the character's client error; may be null.
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics = nullptr);

    // What tests and the bench drive; not products.
    const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>& Feature() const {
        // Returns a reference to the member, not a new owner. It is valid as long as this composer
        // lives; a caller that needs the feature longer copies the pointer. The same holds for the
        // accessors below.
        return feature_;
    }
    const std::shared_ptr<LevelRushProgressionFeatureClient>& Client() const { return client_; }
    const std::shared_ptr<LevelRushProgressViewController>& ProgressViewController() const {
        return progressViewController_;
    }
    const std::shared_ptr<LevelRushFeatureButtonController>& ButtonController() const {
        return buttonController_;
    }
    const std::shared_ptr<LevelRushConsequence>& Consequence() const { return consequence_; }
    // Handed out as the interface, so callers do not depend on the class behind it.
    const std::shared_ptr<IProgressViewState>& ViewState() const { return viewState_; }
    const std::shared_ptr<LevelRushFeatureAssets>& Assets() const { return assets_; }
    const std::shared_ptr<LevelRushClientCheats>& Cheats() const { return cheats_; }

private:
    // Members are released in reverse order of declaration, feature_ first and assets_ last, so a
    // new member belongs after the ones it uses.
    std::shared_ptr<LevelRushFeatureAssets> assets_;
    std::shared_ptr<IProgressViewState> viewState_;
    std::shared_ptr<LevelRushInfoButtonLifecycleHandler> infoButtons_;
    std::shared_ptr<LevelRushProgressViewController> progressViewController_;
    std::shared_ptr<LevelRushProgressViewInteractionAnalytics> interactionAnalytics_;
    std::shared_ptr<LevelRushConsequence> consequence_;
    std::shared_ptr<LevelRushFeatureButtonController> buttonController_;
    std::shared_ptr<LevelRushProgressionFeatureClient> client_;
    std::shared_ptr<LevelRushClientCheats> cheats_;
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature_;
};

} // namespace Client::LevelRush
