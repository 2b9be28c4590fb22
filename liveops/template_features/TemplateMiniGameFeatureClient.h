/*
 * Declares the client types of the feature and binds them to a generic kit.
 * TemplateMiniGameFeatureKit is the hub: it lists the concrete types and asset names, and the
 * flow, placement, side button and composer classes are thin subclasses of kit templates that take
 * it as their parameter. The feature's own behaviour sits in the views, their controllers, the
 * reward widget factory and the reward target. While the main view is open, it raises signals, its
 * controller spends energy through the item service, and a data gatherer turns the model's count
 * into what the view shows.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/items/reward_targets/RewardTarget.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/template_features/TemplateFeatureClientKit.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "liveops/template_features/TemplateSelfShownFlows.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <string>

namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
// A declaration is enough here, because the main view just holds a Ref to it. Sources that call
// ShowMessage or add the component include the full header.
class FloatAwayText;
} // namespace Client::CanvasElements
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::Items {
class IItems;
}

namespace Client::TemplateMiniGameFeature {

// Also passed by address as a template argument further down. Being inline, it is one object
// across all sources, so those template types are the same type everywhere; a plain constexpr
// pointer would have a separate address in each source.
inline constexpr const char* FeatureId = "TemplateMiniGameFeature";
inline constexpr const char* ContainerId = "FeaturesLeft";
inline constexpr const char* IntroViewAsset = "TemplateMiniGameFeatureIntroView.prefab";
inline constexpr const char* MainViewAsset = "TemplateMiniGameFeatureMainView.prefab";
inline constexpr const char* SideButtonAsset = "TemplateMiniGameFeatureSideButton.prefab";
// Not part of the kit's list of assets: CreateEnergyRewardWidget asks for it by this name itself.
inline constexpr const char* EnergyRewardWidgetAsset = "TemplateMiniGameFeatureEnergyRewardWidget.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* IntroViewTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureIntroView";
// Doubles as the key under which the matching builder function is registered, so a path changed
// here must change in the bundle too.
inline constexpr const char* MainViewTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureMainView";
inline constexpr const char* SideButtonTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureSideButton";
inline constexpr const char* EnergyRewardWidgetTemplate =
    "TemplateMiniGameFeature/TemplateMiniGameFeatureEnergyRewardWidget";

// Raises the taps; the controller decides what they end.
class TemplateMiniGameFeatureIntroView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    TemplateMiniGameFeatureIntroView() = default;
    // Copies the template settings and leaves the signals and subscriptions fresh, so a copy made
    // from a template does not share its listeners. A new setting must be added to this list by
    // hand, or copies will come up without it.
    TemplateMiniGameFeatureIntroView(const TemplateMiniGameFeatureIntroView& other)
        : CanvasView(other), playButton(other.playButton), closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Button> playButton;
    // May stay unset; Awake then adds no listener, and a player can leave the intro through the
    // play button alone.
    Engine::Ref<Engine::UI::Button> closeButton;

    // Handed out by reference so that listeners subscribe to the view's own signal. The subscriber
    // keeps the returned Subscription and decides how long it listens.
    Engine::Signal<>& PlayClicked() { return playClicked_; }
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    void OnPlayClicked() { playClicked_.Raise(); }
    void OnCloseClicked() { closeClicked_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Left out of the copy constructor on purpose of the rule above: listeners belong to one
    // instance.
    Engine::Signal<> playClicked_, closeClicked_;
    Engine::Subscription play_, close_;
};

// Snapshot handed to Refresh by value. With Energy = 7 the view's text becomes "7"; the view never
// reads the model itself.
struct TemplateMiniGameFeatureMainViewData {
    std::int32_t Energy = 0;
};

// Shows the energy count and raises the close and spend taps. It holds no rules about energy:
// whether a tap may spend is decided in the controller, which answers through Refresh and
// ShowFloatAwayMessage.
class TemplateMiniGameFeatureMainView final
    : public KorvaneModules::CanvasViewPresentation::CanvasView,
      public Client::SimpleViews::ISimpleView<TemplateMiniGameFeatureMainViewData> {
public:
    TemplateMiniGameFeatureMainView() = default;
    // Follows the same rule as the intro view: bases and settings are copied, signals and
    // subscriptions start empty. Each setting added below needs an entry here.
    TemplateMiniGameFeatureMainView(const TemplateMiniGameFeatureMainView& other)
        : CanvasView(other), ISimpleView(other), energyText(other.energyText),
          spendEnergyButton(other.spendEnergyButton), floatAwayText(other.floatAwayText),
          closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> energyText;
    Engine::Ref<Engine::UI::Button> spendEnergyButton;
    // Optional; when it is unset, ShowFloatAwayMessage does nothing and a refused spend gives no
    // visible answer.
    Engine::Ref<Client::CanvasElements::FloatAwayText> floatAwayText;
    Engine::Ref<Engine::UI::Button> closeButton;

    // Returns the same signal as CloseViewTriggered, so one tap on the close button reaches
    // listeners of either, and subscribing to both would handle the tap twice.
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    Engine::Signal<>& SpendEnergyClicked() { return spendEnergyClicked_; }
    // The simple-view close is the close button's.
    Engine::Signal<>& CloseViewTriggered() override { return closeClicked_; }
    void Refresh(TemplateMiniGameFeatureMainViewData data) override;
    // Public, so a close can also be raised from code without a button; listeners cannot tell the
    // difference.
    void OnCloseClicked() { closeClicked_.Raise(); }
    void OnSpendEnergyClicked() { spendEnergyClicked_.Raise(); }
    void ShowFloatAwayMessage(const std::string& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> closeClicked_, spendEnergyClicked_;
    Engine::Subscription close_, spend_;
};

// Adds nothing to the base, but gives the button a component type of its own, which the template
// registration and the animator refer to.
class TemplateMiniGameFeatureSideButton final : public Client::TemplateFeatures::BouncingSideButton {};

// Registers the three templates with the app's template table (once).
void RegisterTemplateMiniGameFeatureTemplates();

// The kit below names these classes in aliases before they are defined, and their definitions in
// turn need the kit. Declaring them first breaks that circle.
class ITemplateMiniGameFeatureIntroViewController;
class ITemplateMiniGameFeatureEndFlow;
class ITemplateMiniGameFeatureAssetModel;
class TemplateMiniGameFeatureAssetModel;
class TemplateMiniGameFeatureIdentification;
class TemplateMiniGameFeatureAssets;
class TemplateMiniGameFeatureMainViewController;
class TemplateMiniGameFeatureRewardFlow;
class TemplateMiniGameFeatureEndFlow;
class TemplateMiniGameFeatureMainFlow;
class TemplateMiniGameFeaturePlacement;
class TemplateMiniGameFeatureSideButtonAnimator;
class TemplateMiniGameFeatureSideButtonFactory;

// What the kit builds this template from.
struct TemplateMiniGameFeatureKit : TemplateMiniGameFeatureModelKit {
    // The right side is fully qualified because the member hides the namespace constant of the
    // same name; a bare FeatureId would refer to the member being declared.
    static constexpr const char* FeatureId = Client::TemplateMiniGameFeature::FeatureId;
    static constexpr const char* ContainerId = Client::TemplateMiniGameFeature::ContainerId;
    static constexpr const char* IntroViewAsset = Client::TemplateMiniGameFeature::IntroViewAsset;
    static constexpr const char* MainViewAsset = Client::TemplateMiniGameFeature::MainViewAsset;
    static constexpr const char* SideButtonAsset = Client::TemplateMiniGameFeature::SideButtonAsset;
    using IntroView = TemplateMiniGameFeatureIntroView;
    using MainView = TemplateMiniGameFeatureMainView;
    using SideButton = TemplateMiniGameFeatureSideButton;
    // The number the main view shows and the side button bounces for.
    using CountSource = ITemplateMiniGameModel;
    using Assets = TemplateMiniGameFeatureAssets;
    using IAssetModel = ITemplateMiniGameFeatureAssetModel;
    using AssetModel = TemplateMiniGameFeatureAssetModel;
    using Identification = TemplateMiniGameFeatureIdentification;
    // Wrapped in a static function so that kit templates can reach the registration through their
    // type parameter, without knowing this feature's namespace.
    static void RegisterTemplates() { RegisterTemplateMiniGameFeatureTemplates(); }
    using IIntroViewController = ITemplateMiniGameFeatureIntroViewController;
    using IEndFlow = ITemplateMiniGameFeatureEndFlow;
    using MainViewController = TemplateMiniGameFeatureMainViewController;
    using RewardFlow = TemplateMiniGameFeatureRewardFlow;
    using EndFlow = TemplateMiniGameFeatureEndFlow;
    using MainFlow = TemplateMiniGameFeatureMainFlow;
    using Placement = TemplateMiniGameFeaturePlacement;
    using Activator = Client::TemplateFeatures::SelfActivator<
        ITemplateMiniGameFeatureActivation, TemplateMiniGameFeatureAssets, ITemplateMiniGameFeatureRewards>;
    using SideButtonAnimator = TemplateMiniGameFeatureSideButtonAnimator;
    using SideButtonFactory = TemplateMiniGameFeatureSideButtonFactory;
};

// The three views and the energy's reward widget.
class ITemplateMiniGameFeatureAssetModel
    : public Client::TemplateFeatures::ISelfShownAssetModel<TemplateMiniGameFeatureKit> {
public:
    // Goes beyond what the kit interface offers to self-shown features, since the energy widget
    // belongs to this feature alone.
    virtual Client::Rewards::RewardWidget* CreateEnergyRewardWidget() = 0;
};

// Supplies the widget creation on top of the kit's base. It stays non-final because
// BundleAssetModel takes it as its parameter to form the final model.
class TemplateMiniGameFeatureAssetModelBase
    : public Client::TemplateFeatures::SelfShownAssetModelBase<ITemplateMiniGameFeatureAssetModel,
                                                               TemplateMiniGameFeatureKit> {
public:
    Client::Rewards::RewardWidget* CreateEnergyRewardWidget() override;
};

class TemplateMiniGameFeatureAssetModel final
    : public Client::TemplateFeatures::BundleAssetModel<TemplateMiniGameFeatureAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

// The holder shared by the controllers and the reward widget factory. Callers keep this object and
// go through it to the current model, instead of holding the model themselves.
class TemplateMiniGameFeatureAssets final
    : public Client::TemplateFeatures::SelfShownAssets<ITemplateMiniGameFeatureAssetModel> {
public:
    using SelfShownAssets::SelfShownAssets;
    // Goes straight through Model(), so the assets must have a model by the time a reward widget
    // is requested.
    Client::Rewards::RewardWidget* CreateEnergyRewardWidget() { return Model()->CreateEnergyRewardWidget(); }
};

// Adds no methods; it is a separate type so that the kit can name this feature's intro controller
// apart from that of another feature.
class ITemplateMiniGameFeatureIntroViewController : public Client::TemplateFeatures::IIntroViewController {};

// Takes its constructor and the assets, presenter and persistence members from the base, and
// supplies the routine itself.
class TemplateMiniGameFeatureIntroViewController final
    : public Client::TemplateFeatures::IntroViewControllerOf<ITemplateMiniGameFeatureIntroViewController,
                                                             TemplateMiniGameFeatureAssets,
                                                             ITemplateMiniGameFeaturePersistence> {
public:
    using IntroViewControllerOf::IntroViewControllerOf;
    Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) override;
};

// The member pointer tells the generic gatherer which count to read, so no code is needed here.
// RefreshView asks it anew on each change, and the view gets the energy of that moment.
class TemplateMiniGameFeatureMainViewDataGatherer final
    : public Client::TemplateFeatures::CountDataGatherer<
          TemplateMiniGameFeatureMainViewData, ITemplateMiniGameModel, &ITemplateMiniGameModel::Energy> {
public:
    using CountDataGatherer::CountDataGatherer;
};

// Spends energy from the open main view and refreshes it when the energy changes; it listens exactly
// while a main view is open.
class TemplateMiniGameFeatureMainViewController final
    : public Client::TemplateFeatures::SelfShownMainViewController<TemplateMiniGameFeatureAssets,
                                                                   TemplateMiniGameFeatureMainView,
                                                                   TemplateMiniGameFeatureMainViewData> {
public:
    // Text key that is looked up through L::Get before it is shown. The "-1" mirrors the fixed
    // amount of 1 in SpendEnergy, so the two must be changed together.
    static constexpr const char* SpentMessage = "-1 Energy";

    // The gatherer goes to the base and is read back through DataGatherer(). It should count the
    // same model that is passed here, otherwise a change in one would redraw the number of the
    // other.
    TemplateMiniGameFeatureMainViewController(
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITemplateMiniGameModel> model, std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TemplateMiniGameFeatureMainViewData>>
            dataGatherer)
        : SelfShownMainViewController(std::move(assets), std::move(viewPresenter), std::move(dataGatherer)),
          model_(std::move(model)), items_(std::move(items)) {}
    // Safe to call with no view open, as it then does nothing. It redraws from fresh data and does
    // not spend or subscribe.
    void RefreshView();
    bool IsEventHandlerSet() const { return isEventHandlerSet_; }

protected:
    // These two hooks pair the subscriptions with the view: opening adds them, closing removes
    // them. As SetEventHandlers ignores repeated calls, a missed close would leave the handlers on
    // the old view.
    void ViewOpened() override { SetEventHandlers(); }
    void ViewClosed() override { RemoveEventHandlers(); }

private:
    void SpendEnergy();
    void SetEventHandlers();
    void RemoveEventHandlers();

    // Read for the energy check and listened to for changes, but never written here; spending goes
    // through items_.
    std::shared_ptr<ITemplateMiniGameModel> model_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    // True exactly between SetEventHandlers and RemoveEventHandlers, which makes both of them
    // harmless to repeat.
    bool isEventHandlerSet_ = false;
    // The handlers capture this, so these are kept as members and end no later than
    // RemoveEventHandlers when the view is closed.
    Engine::Subscription spend_, energyChanged_;
};

// The energy's reward widget: the template's own icon, the amount as a number.
class TemplateMiniGameRewardWidgetFactory final : public Client::Rewards::IRewardWidgetFactory {
public:
    // Shares ownership of the assets, because the registry may ask for widgets long after the
    // composer's constructor has returned.
    explicit TemplateMiniGameRewardWidgetFactory(std::shared_ptr<TemplateMiniGameFeatureAssets> assets)
        : assets_(std::move(assets)) {}
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                             std::int32_t amount) override;

private:
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets_;
};

// Where energy flights land.
class TemplateMiniGameFeatureRewardTarget final : public KorvaneModules::Rewards::RewardTarget {
public:
    TemplateMiniGameFeatureRewardTarget() = default;
    // A plain member copy is enough here, unlike in the views: both fields are template settings,
    // and there are no signals or subscriptions to leave behind.
    TemplateMiniGameFeatureRewardTarget(const TemplateMiniGameFeatureRewardTarget&) = default;

    // Template settings.
    std::string itemId;
    // Optional; when unset, CollectPosition returns the component's own transform.
    Engine::Ref<Engine::Transform> collectPosition;

    Engine::Transform* CollectPosition() const override;
    // Exact string comparison, so a target takes one item id and no family of ids.
    bool SupportsId(const std::string& id) const override { return id == itemId; }
};

// Like FeatureId, it is inline because its address is a template argument; the text itself could
// not be passed as one.
inline constexpr const char* RewardsTitle = "TemplateMiniGameFeature Rewards";

// Configured wholly by its template arguments: the rewards source, the title and the feature id. A
// different title is a matter of changing RewardsTitle.
class TemplateMiniGameFeatureRewardFlow final
    : public Client::TemplateFeatures::EndRewardFlow<ITemplateMiniGameFeatureRewards, &RewardsTitle,
                                                     &FeatureId> {
public:
    using EndRewardFlow::EndRewardFlow;
};

class ITemplateMiniGameFeatureEndFlow : public Client::TemplateFeatures::IEndFlow {};

// The kit argument is what ties this flow to the feature. The inherited constructors keep its
// parameters the same as the kit flow's, so a change there carries over without an edit here.
class TemplateMiniGameFeatureEndFlow final
    : public Client::TemplateFeatures::SelfShownEndFlow<TemplateMiniGameFeatureKit> {
public:
    using SelfShownEndFlow::SelfShownEndFlow;
};

class TemplateMiniGameFeatureMainFlow final
    : public Client::TemplateFeatures::SelfShownMainFlow<TemplateMiniGameFeatureKit> {
public:
    using SelfShownMainFlow::SelfShownMainFlow;
};

// Defined as a class and not an alias, since the kit has to declare the name ahead of its
// definition.
class TemplateMiniGameFeaturePlacement final
    : public Client::TemplateFeatures::SelfShownPlacement<TemplateMiniGameFeatureKit> {
public:
    using SelfShownPlacement::SelfShownPlacement;
};

// Bounces the button once on the first return home after the energy changed.
class TemplateMiniGameFeatureSideButtonAnimator final
    : public Client::TemplateFeatures::BouncingSideButtonAnimator<
          TemplateMiniGameFeatureSideButton, ITemplateMiniGameModel, &ITemplateMiniGameModel::Energy> {
public:
    using BouncingSideButtonAnimator::BouncingSideButtonAnimator;
};

class TemplateMiniGameFeatureSideButtonFactory final
    : public Client::TemplateFeatures::SelfShownSideButtonFactory<TemplateMiniGameFeatureKit> {
public:
    using SelfShownSideButtonFactory::SelfShownSideButtonFactory;
};

// Receives the address of FeatureId, so the identification and the end reward flow are tied to one
// constant and cannot drift apart.
class TemplateMiniGameFeatureIdentification final
    : public Client::TemplateFeatures::FixedFeatureIdentification<&FeatureId> {};

// Starts an available instance; ends an expired one unless its end rewards are still owed.
using TemplateMiniGameFeatureActivator = TemplateMiniGameFeatureKit::Activator;

class TemplateMiniGameFeatureAssetsSystemComposer final
    : public Client::TemplateFeatures::SelfShownAssetsSystemComposer<TemplateMiniGameFeatureKit> {
public:
    using SelfShownAssetsSystemComposer::SelfShownAssetsSystemComposer;
};

// Builds the parts that need feature-specific arguments and leaves the rest to the base's Compose.
// All work happens in the constructor, so the registries passed in must be ready to take entries
// at that point.
class TemplateMiniGameFeatureClientSystemComposer final
    : public Client::TemplateFeatures::SelfShownClientSystemComposer<TemplateMiniGameFeatureKit> {
public:
    TemplateMiniGameFeatureClientSystemComposer(
        std::shared_ptr<TemplateMiniGameFeatureHandler> handler,
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
        std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets, std::shared_ptr<ITemplateMiniGameModel> model,
        std::shared_ptr<ITemplateMiniGameFeatureRewards> rewards,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactoryRegistry> rewardWidgetFactoryRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher);

    // The game's level rewards pay it (the game registers it with its level-rewards registry).
    std::shared_ptr<TemplateMiniGameLevelRewardsProvider> levelRewardsProvider;
};

void RegisterTemplateMiniGameFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TemplateMiniGameFeature
