#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/rewards/targets/RewardTarget.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/template_features/TemplateFeatureClientKit.h"
#include "liveops/template_features/TemplateMiniGameFeature.h"
#include "liveops/template_features/TemplateSelfShownFlows.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <string>

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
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

namespace FSB = KorvaneModules::FeatureSideButtons;
namespace VAB = KorvaneModules::ViewAssetBundles;
namespace TF = Client::TemplateFeatures;

inline constexpr const char* FeatureId = "TemplateMiniGameFeature";
inline constexpr const char* ContainerId = "FeaturesLeft";
inline constexpr const char* IntroViewAsset = "TemplateMiniGameFeatureIntroView.prefab";
inline constexpr const char* MainViewAsset = "TemplateMiniGameFeatureMainView.prefab";
inline constexpr const char* SideButtonAsset = "TemplateMiniGameFeatureSideButton.prefab";
inline constexpr const char* EnergyRewardWidgetAsset = "TemplateMiniGameFeatureEnergyRewardWidget.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* IntroViewTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureIntroView";
inline constexpr const char* MainViewTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureMainView";
inline constexpr const char* SideButtonTemplate = "TemplateMiniGameFeature/TemplateMiniGameFeatureSideButton";
inline constexpr const char* EnergyRewardWidgetTemplate =
    "TemplateMiniGameFeature/TemplateMiniGameFeatureEnergyRewardWidget";

// Raises the taps; the controller decides what they end.
class TemplateMiniGameFeatureIntroView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    TemplateMiniGameFeatureIntroView() = default;
    TemplateMiniGameFeatureIntroView(const TemplateMiniGameFeatureIntroView& other)
        : CanvasView(other), playButton(other.playButton), closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Button> playButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& PlayClicked() { return playClicked_; }
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    void OnPlayClicked() { playClicked_.Raise(); }
    void OnCloseClicked() { closeClicked_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> playClicked_, closeClicked_;
    Engine::Subscription play_, close_;
};

struct TemplateMiniGameFeatureMainViewData {
    std::int32_t Energy = 0;
};

class TemplateMiniGameFeatureMainView final
    : public KorvaneModules::CanvasViewPresentation::CanvasView,
      public Client::SimpleViews::ISimpleView<TemplateMiniGameFeatureMainViewData> {
public:
    TemplateMiniGameFeatureMainView() = default;
    TemplateMiniGameFeatureMainView(const TemplateMiniGameFeatureMainView& other)
        : CanvasView(other), ISimpleView(other), energyText(other.energyText),
          spendEnergyButton(other.spendEnergyButton), floatAwayText(other.floatAwayText),
          closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> energyText;
    Engine::Ref<Engine::UI::Button> spendEnergyButton;
    Engine::Ref<Client::CanvasElements::FloatAwayText> floatAwayText;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    Engine::Signal<>& SpendEnergyClicked() { return spendEnergyClicked_; }
    // The simple-view close is the close button's.
    Engine::Signal<>& CloseViewTriggered() override { return closeClicked_; }
    void Refresh(TemplateMiniGameFeatureMainViewData data) override;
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

class TemplateMiniGameFeatureSideButton final : public FSB::FeatureSideButtonInstance {
public:
    TemplateMiniGameFeatureSideButton() = default;
    TemplateMiniGameFeatureSideButton(const TemplateMiniGameFeatureSideButton& other)
        : FeatureSideButtonInstance(other), button(other.button), bounceAnimator(other.bounceAnimator) {}

    // Template settings.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> bounceAnimator;

    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }
    void Initialize();
    void Teardown() { click_.Reset(); }
    Fibers::Routine AnimateBounce();

protected:
    void OnDestroy() override { Teardown(); }

private:
    Engine::Signal<> buttonPressed_;
    Engine::Subscription click_;
};

// Registers the three templates with the app's template table (once).
void RegisterTemplateMiniGameFeatureTemplates();

class ITemplateMiniGameFeatureAssetModel {
public:
    virtual ~ITemplateMiniGameFeatureAssetModel() = default;
    virtual TemplateMiniGameFeatureIntroView* CreateIntroView() = 0;
    virtual TemplateMiniGameFeatureMainView* CreateMainView() = 0;
    virtual TemplateMiniGameFeatureSideButton* CreateSideButton() = 0;
    virtual Client::Rewards::RewardWidget* CreateEnergyRewardWidget() = 0;
};

class TemplateMiniGameFeatureAssetModelBase : public ITemplateMiniGameFeatureAssetModel {
public:
    TemplateMiniGameFeatureIntroView* CreateIntroView() override;
    TemplateMiniGameFeatureMainView* CreateMainView() override;
    TemplateMiniGameFeatureSideButton* CreateSideButton() override;
    Client::Rewards::RewardWidget* CreateEnergyRewardWidget() override;

protected:
    // The template of that sub-path; raises when the bundle lacks it.
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
};

class TemplateMiniGameFeatureAssetModel final
    : public TF::BundleAssetModel<TemplateMiniGameFeatureAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

class TemplateMiniGameFeatureAssets {
public:
    explicit TemplateMiniGameFeatureAssets(
        std::shared_ptr<VAB::IFeatureAssets<ITemplateMiniGameFeatureAssetModel>> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() { return assets_->AreAssetsAvailable(); }
    TemplateMiniGameFeatureIntroView* CreateIntroView() {
        return assets_->GetAssetModel()->CreateIntroView();
    }
    TemplateMiniGameFeatureMainView* CreateMainView() { return assets_->GetAssetModel()->CreateMainView(); }
    TemplateMiniGameFeatureSideButton* CreateSideButton() {
        return assets_->GetAssetModel()->CreateSideButton();
    }
    Client::Rewards::RewardWidget* CreateEnergyRewardWidget() {
        return assets_->GetAssetModel()->CreateEnergyRewardWidget();
    }

private:
    std::shared_ptr<VAB::IFeatureAssets<ITemplateMiniGameFeatureAssetModel>> assets_;
};

class ITemplateMiniGameFeatureIntroViewController {
public:
    virtual ~ITemplateMiniGameFeatureIntroViewController() = default;
    virtual Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) = 0;
};

class TemplateMiniGameFeatureIntroViewController final : public ITemplateMiniGameFeatureIntroViewController {
public:
    TemplateMiniGameFeatureIntroViewController(
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          persistence_(std::move(persistence)) {}
    // The intro counts as seen however the player leaves it.
    Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) override;

private:
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence_;
};

class TemplateMiniGameFeatureMainViewDataGatherer final
    : public Client::SimpleViews::IViewDataGatherer<TemplateMiniGameFeatureMainViewData> {
public:
    explicit TemplateMiniGameFeatureMainViewDataGatherer(std::shared_ptr<ITemplateMiniGameModel> model)
        : model_(std::move(model)) {}
    TemplateMiniGameFeatureMainViewData Get() override { return {model_->Energy()}; }

private:
    std::shared_ptr<ITemplateMiniGameModel> model_;
};

class TemplateMiniGameFeatureMainViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    static constexpr const char* SpentMessage = "-1 Energy";

    TemplateMiniGameFeatureMainViewController(
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITemplateMiniGameModel> model, std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TemplateMiniGameFeatureMainViewData>>
            dataGatherer)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)), model_(std::move(model)),
          items_(std::move(items)), dataGatherer_(std::move(dataGatherer)) {}
    Fibers::Routine ShowView() override;
    void CloseView() override;
    void RefreshView();
    bool IsViewOpen() const { return currentViewController_ != nullptr; }
    bool IsEventHandlerSet() const { return isEventHandlerSet_; }

private:
    void SpendEnergy();
    void SetEventHandlers();
    void RemoveEventHandlers();

    std::shared_ptr<TemplateMiniGameFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ITemplateMiniGameModel> model_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TemplateMiniGameFeatureMainViewData>>
        dataGatherer_;
    std::shared_ptr<TemplateMiniGameFeatureMainView> currentView_;
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> currentViewController_;
    bool isEventHandlerSet_ = false;
    Engine::Subscription spend_, energyChanged_;
};

// The energy's reward widget: the template's own icon, the amount as a number.
class TemplateMiniGameRewardWidgetFactory final : public Client::Rewards::IRewardWidgetFactory {
public:
    explicit TemplateMiniGameRewardWidgetFactory(std::shared_ptr<TemplateMiniGameFeatureAssets> assets)
        : assets_(std::move(assets)) {}
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GI::GameItemId& id,
                                                             std::int32_t amount) override;

private:
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets_;
};

// Where energy flights land.
class TemplateMiniGameFeatureRewardTarget final : public KorvaneModules::Rewards::RewardTarget {
public:
    TemplateMiniGameFeatureRewardTarget() = default;
    TemplateMiniGameFeatureRewardTarget(const TemplateMiniGameFeatureRewardTarget&) = default;

    // Template settings.
    std::string itemId;
    Engine::Ref<Engine::Transform> collectPosition;

    Engine::Transform* CollectPosition() const override;
    bool SupportsId(const std::string& id) const override { return id == itemId; }
};

inline constexpr const char* RewardsTitle = "TemplateMiniGameFeature Rewards";

class TemplateMiniGameFeatureRewardFlow final
    : public TF::EndRewardFlow<ITemplateMiniGameFeatureRewards, &RewardsTitle, &FeatureId> {
public:
    using EndRewardFlow::EndRewardFlow;
};

class ITemplateMiniGameFeatureEndFlow {
public:
    virtual ~ITemplateMiniGameFeatureEndFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

class TemplateMiniGameFeatureEndFlow final
    : public TF::EndFlowOf<ITemplateMiniGameFeatureEndFlow, ITemplateMiniGameFeatureRewards,
                           TemplateMiniGameFeatureRewardFlow> {
public:
    TemplateMiniGameFeatureEndFlow(std::shared_ptr<ITemplateMiniGameFeatureRewards> rewards,
                                   std::shared_ptr<TemplateMiniGameFeatureRewardFlow> rewardFlow,
                                   std::shared_ptr<ITemplateMiniGameFeatureActivation> activation)
        : EndFlowOf(std::move(rewards), std::move(rewardFlow),
                    [activation] { activation->DeactivateFeature(); }) {}
};

class TemplateMiniGameFeatureMainFlow final
    : public Client::TemplateFeatures::SelfShownMainFlow<
          ITemplateMiniGameFeatureActivation, ITemplateMiniGameFeaturePersistence,
          ITemplateMiniGameFeatureIntroViewController, ITemplateMiniGameFeatureEndFlow> {
public:
    TemplateMiniGameFeatureMainFlow(
        std::shared_ptr<ITemplateMiniGameFeatureIntroViewController> introViewController,
        std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
        std::shared_ptr<ITemplateMiniGameFeatureEndFlow> endFlow,
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
        std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence,
        std::shared_ptr<FSB::IFeatureSideButtonsRefresher> refresher)
        : SelfShownMainFlow("TemplateMiniGameFeature", std::move(introViewController),
                            std::move(mainViewController), std::move(endFlow), std::move(activation),
                            std::move(persistence), std::move(refresher)) {}
};

class TemplateMiniGameFeaturePlacement final
    : public Client::TemplateFeatures::SelfShownPlacement<
          ITemplateMiniGameFeatureActivation, TemplateMiniGameFeatureAssets, ITemplateMiniGameFeatureEndFlow,
          ITemplateMiniGameFeatureIntroViewController, ITemplateMiniGameFeaturePersistence> {
public:
    static constexpr const char* ID_ = "TemplateMiniGameFeature";

    TemplateMiniGameFeaturePlacement(
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets,
        std::shared_ptr<ITemplateMiniGameFeatureEndFlow> endFlow,
        std::shared_ptr<ITemplateMiniGameFeatureIntroViewController> introViewController,
        std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
        std::shared_ptr<ITemplateMiniGameFeaturePersistence> persistence)
        : SelfShownPlacement(ID_, std::move(activation), std::move(assets), std::move(endFlow),
                             std::move(introViewController), std::move(mainViewController),
                             std::move(persistence)) {}
};

// Bounces the button once on the first return home after the won levels changed.
class TemplateMiniGameFeatureSideButtonAnimator final
    : public TF::BouncingSideButtonAnimator<TemplateMiniGameFeatureSideButton, ITemplateMiniGameModel,
                                            &ITemplateMiniGameModel::Energy> {
public:
    using BouncingSideButtonAnimator::BouncingSideButtonAnimator;
};

class TemplateMiniGameFeatureSideButtonFactory final : public FSB::IFeatureSideButtonFactory,
                                                       public FSB::IFeatureSideButtonAllowUnconfigured {
public:
    TemplateMiniGameFeatureSideButtonFactory(
        std::shared_ptr<ITemplateMiniGameFeatureActivation> activation,
        std::shared_ptr<TemplateMiniGameFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<ITemplateMiniGameModel> model,
        std::shared_ptr<TemplateMiniGameFeatureMainFlow> mainFlow)
        : activation_(std::move(activation)), assets_(std::move(assets)),
          animatorRegistry_(std::move(animatorRegistry)), model_(std::move(model)),
          mainFlow_(std::move(mainFlow)) {}
    ~TemplateMiniGameFeatureSideButtonFactory() override { fiber_.Terminate(); }

    std::string ContainerId() override { return Client::TemplateMiniGameFeature::ContainerId; }
    std::string Id() override { return FeatureId; }
    bool CanBeShown() override { return activation_->HasActiveFeature() && !activation_->HasExpired(); }
    // Null while the bundle is missing.
    FSB::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(FSB::FeatureSideButtonInstance* instance) override;
    bool IsMainFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnButtonPressed();

    std::shared_ptr<ITemplateMiniGameFeatureActivation> activation_;
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry_;
    std::shared_ptr<ITemplateMiniGameModel> model_;
    std::shared_ptr<TemplateMiniGameFeatureMainFlow> mainFlow_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<TemplateMiniGameFeatureSideButtonAnimator> animator_;
    Engine::Subscription pressed_;
};

class TemplateMiniGameFeatureIdentification final : public TF::FixedFeatureIdentification<&FeatureId> {};

// Starts an available instance; ends an expired one unless its end rewards are still owed.
using TemplateMiniGameFeatureActivator =
    Client::TemplateFeatures::SelfActivator<ITemplateMiniGameFeatureActivation, TemplateMiniGameFeatureAssets,
                                            ITemplateMiniGameFeatureRewards>;

class TemplateMiniGameFeatureAssetsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateMiniGameFeatureAssetsSystemComposer(
        std::shared_ptr<VAB::IViewAssetBundlesFacade> facade,
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites);
    std::shared_ptr<TemplateMiniGameFeatureAssets> assets;
};

class TemplateMiniGameFeatureClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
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
        std::shared_ptr<FSB::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactoryRegistry> rewardWidgetFactoryRegistry,
        std::shared_ptr<FSB::IFeatureSideButtonsRefresher> sideButtonsRefresher);

    // The game's level rewards pay it (the game registers it with its level-rewards registry).
    std::shared_ptr<TemplateMiniGameLevelRewardsProvider> levelRewardsProvider;

    std::shared_ptr<TemplateMiniGameFeatureSideButtonFactory> SideButtonFactory() const {
        return sideButtonFactory_;
    }

private:
    std::shared_ptr<TemplateMiniGameFeatureSideButtonFactory> sideButtonFactory_;
    std::shared_ptr<ITemplateMiniGameFeatureAnalytics> analytics_;
};

void RegisterTemplateMiniGameFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TemplateMiniGameFeature
