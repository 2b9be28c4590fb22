#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/template_features/TemplateFeature.h"
#include "liveops/template_features/TemplateFeatureClientKit.h"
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
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::TemplateFeature {

namespace FSB = KorvaneModules::FeatureSideButtons;
namespace VAB = KorvaneModules::ViewAssetBundles;
namespace TF = Client::TemplateFeatures;

inline constexpr const char* FeatureId = "TemplateFeature";
inline constexpr const char* ContainerId = "FeaturesLeft";
inline constexpr const char* IntroViewAsset = "TemplateFeatureIntroView.prefab";
inline constexpr const char* MainViewAsset = "TemplateFeatureMainView.prefab";
inline constexpr const char* SideButtonAsset = "TemplateFeatureSideButton.prefab";
// Where the shipped bundle's templates are built (the bundle names these paths).
inline constexpr const char* IntroViewTemplate = "TemplateFeature/TemplateFeatureIntroView";
inline constexpr const char* MainViewTemplate = "TemplateFeature/TemplateFeatureMainView";
inline constexpr const char* SideButtonTemplate = "TemplateFeature/TemplateFeatureSideButton";

// The intro ends only through Close; the play button records the choice first.
class TemplateFeatureIntroView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    TemplateFeatureIntroView() = default;
    TemplateFeatureIntroView(const TemplateFeatureIntroView& other)
        : CanvasView(other), playButton(other.playButton), closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Button> playButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    bool PlayClicked() const { return playClicked_; }
    bool IsRunning() const { return isRunning_; }
    Fibers::Routine Run();
    void Close() { isRunning_ = false; }
    void SetPlayClicked() { playClicked_ = true; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isRunning_ = true;
    bool playClicked_ = false;
    Engine::Subscription play_, close_;
};

struct TemplateFeatureMainViewData {
    std::int32_t LevelsWon = 0;
};

class TemplateFeatureMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                      public Client::SimpleViews::ISimpleView<TemplateFeatureMainViewData> {
public:
    TemplateFeatureMainView() = default;
    TemplateFeatureMainView(const TemplateFeatureMainView& other)
        : CanvasView(other), ISimpleView(other), levelsWonText(other.levelsWonText),
          closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> levelsWonText;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    void Refresh(TemplateFeatureMainViewData data) override;
    void OnCloseClicked() { closeViewTriggered_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override { close_.Reset(); }

private:
    Engine::Signal<> closeViewTriggered_;
    Engine::Subscription close_;
};

class TemplateFeatureSideButton final : public FSB::FeatureSideButtonInstance {
public:
    TemplateFeatureSideButton() = default;
    TemplateFeatureSideButton(const TemplateFeatureSideButton& other)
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
void RegisterTemplateFeatureTemplates();

class ITemplateFeatureAssetModel {
public:
    virtual ~ITemplateFeatureAssetModel() = default;
    virtual TemplateFeatureIntroView* CreateIntroView() = 0;
    virtual TemplateFeatureMainView* CreateMainView() = 0;
    virtual TemplateFeatureSideButton* CreateSideButton() = 0;
};

class TemplateFeatureAssetModelBase : public ITemplateFeatureAssetModel {
public:
    TemplateFeatureIntroView* CreateIntroView() override;
    TemplateFeatureMainView* CreateMainView() override;
    TemplateFeatureSideButton* CreateSideButton() override;

protected:
    // The template of that sub-path; raises when the bundle lacks it.
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
};

class TemplateFeatureAssetModel final : public TF::BundleAssetModel<TemplateFeatureAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

class TemplateFeatureAssets {
public:
    explicit TemplateFeatureAssets(std::shared_ptr<VAB::IFeatureAssets<ITemplateFeatureAssetModel>> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() { return assets_->AreAssetsAvailable(); }
    TemplateFeatureIntroView* CreateIntroView() { return assets_->GetAssetModel()->CreateIntroView(); }
    TemplateFeatureMainView* CreateMainView() { return assets_->GetAssetModel()->CreateMainView(); }
    TemplateFeatureSideButton* CreateSideButton() { return assets_->GetAssetModel()->CreateSideButton(); }

private:
    std::shared_ptr<VAB::IFeatureAssets<ITemplateFeatureAssetModel>> assets_;
};

class ITemplateFeatureIntroViewController {
public:
    virtual ~ITemplateFeatureIntroViewController() = default;
    virtual Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) = 0;
};

class TemplateFeatureIntroViewController final : public ITemplateFeatureIntroViewController {
public:
    TemplateFeatureIntroViewController(
        std::shared_ptr<TemplateFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITemplateFeaturePersistence> persistence)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          persistence_(std::move(persistence)) {}
    // The intro counts as seen however the player leaves it.
    Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) override;

private:
    std::shared_ptr<TemplateFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ITemplateFeaturePersistence> persistence_;
};

class TemplateFeatureMainViewDataGatherer final
    : public Client::SimpleViews::IViewDataGatherer<TemplateFeatureMainViewData> {
public:
    explicit TemplateFeatureMainViewDataGatherer(std::shared_ptr<ITemplateFeatureProgression> progression)
        : progression_(std::move(progression)) {}
    TemplateFeatureMainViewData Get() override { return {progression_->LevelsWon()}; }

private:
    std::shared_ptr<ITemplateFeatureProgression> progression_;
};

class TemplateFeatureMainViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    TemplateFeatureMainViewController(
        std::shared_ptr<TemplateFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TemplateFeatureMainViewData>> dataGatherer)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          dataGatherer_(std::move(dataGatherer)) {}
    Fibers::Routine ShowView() override;
    // Nothing without an open main view.
    void CloseView() override;
    bool IsViewOpen() const { return currentViewController_ != nullptr; }

private:
    std::shared_ptr<TemplateFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TemplateFeatureMainViewData>> dataGatherer_;
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> currentViewController_;
};

inline constexpr const char* RewardsTitle = "Template Feature Rewards";

class TemplateFeatureRewardFlow final
    : public TF::EndRewardFlow<ITemplateFeatureRewards, &RewardsTitle, &FeatureId> {
public:
    using EndRewardFlow::EndRewardFlow;
};

class ITemplateFeatureEndFlow {
public:
    virtual ~ITemplateFeatureEndFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

class TemplateFeatureEndFlow final
    : public TF::EndFlowOf<ITemplateFeatureEndFlow, ITemplateFeatureRewards, TemplateFeatureRewardFlow> {
public:
    TemplateFeatureEndFlow(std::shared_ptr<ITemplateFeatureRewards> rewards,
                           std::shared_ptr<TemplateFeatureRewardFlow> rewardFlow,
                           std::shared_ptr<ITemplateFeatureActivation> activation)
        : EndFlowOf(std::move(rewards), std::move(rewardFlow),
                    [activation] { activation->DeactivateFeature(); }) {}
};

class TemplateFeatureMainFlow final : public Client::TemplateFeatures::SelfShownMainFlow<
                                          ITemplateFeatureActivation, ITemplateFeaturePersistence,
                                          ITemplateFeatureIntroViewController, ITemplateFeatureEndFlow> {
public:
    TemplateFeatureMainFlow(std::shared_ptr<ITemplateFeatureIntroViewController> introViewController,
                            std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
                            std::shared_ptr<ITemplateFeatureEndFlow> endFlow,
                            std::shared_ptr<ITemplateFeatureActivation> activation,
                            std::shared_ptr<ITemplateFeaturePersistence> persistence,
                            std::shared_ptr<FSB::IFeatureSideButtonsRefresher> refresher)
        : SelfShownMainFlow("TemplateFeature", std::move(introViewController), std::move(mainViewController),
                            std::move(endFlow), std::move(activation), std::move(persistence),
                            std::move(refresher)) {}
};

class TemplateFeaturePlacement final
    : public Client::TemplateFeatures::SelfShownPlacement<
          ITemplateFeatureActivation, TemplateFeatureAssets, ITemplateFeatureEndFlow,
          ITemplateFeatureIntroViewController, ITemplateFeaturePersistence> {
public:
    static constexpr const char* ID_ = "TemplateFeature";

    TemplateFeaturePlacement(std::shared_ptr<ITemplateFeatureActivation> activation,
                             std::shared_ptr<TemplateFeatureAssets> assets,
                             std::shared_ptr<ITemplateFeatureEndFlow> endFlow,
                             std::shared_ptr<ITemplateFeatureIntroViewController> introViewController,
                             std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
                             std::shared_ptr<ITemplateFeaturePersistence> persistence)
        : SelfShownPlacement(ID_, std::move(activation), std::move(assets), std::move(endFlow),
                             std::move(introViewController), std::move(mainViewController),
                             std::move(persistence)) {}
};

// Bounces the button once on the first return home after the won levels changed.
class TemplateFeatureSideButtonAnimator final
    : public TF::BouncingSideButtonAnimator<TemplateFeatureSideButton, ITemplateFeatureProgression,
                                            &ITemplateFeatureProgression::LevelsWon> {
public:
    using BouncingSideButtonAnimator::BouncingSideButtonAnimator;
};

class TemplateFeatureSideButtonFactory final : public FSB::IFeatureSideButtonFactory,
                                               public FSB::IFeatureSideButtonAllowUnconfigured {
public:
    TemplateFeatureSideButtonFactory(
        std::shared_ptr<ITemplateFeatureActivation> activation, std::shared_ptr<TemplateFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<ITemplateFeatureProgression> progression,
        std::shared_ptr<TemplateFeatureMainFlow> mainFlow)
        : activation_(std::move(activation)), assets_(std::move(assets)),
          animatorRegistry_(std::move(animatorRegistry)), progression_(std::move(progression)),
          mainFlow_(std::move(mainFlow)) {}
    ~TemplateFeatureSideButtonFactory() override { fiber_.Terminate(); }

    std::string ContainerId() override { return Client::TemplateFeature::ContainerId; }
    std::string Id() override { return FeatureId; }
    bool CanBeShown() override { return activation_->HasActiveFeature() && !activation_->HasExpired(); }
    // Null while the bundle is missing.
    FSB::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(FSB::FeatureSideButtonInstance* instance) override;
    bool IsMainFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnButtonPressed();

    std::shared_ptr<ITemplateFeatureActivation> activation_;
    std::shared_ptr<TemplateFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry_;
    std::shared_ptr<ITemplateFeatureProgression> progression_;
    std::shared_ptr<TemplateFeatureMainFlow> mainFlow_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<TemplateFeatureSideButtonAnimator> animator_;
    Engine::Subscription pressed_;
};

class TemplateFeatureIdentification final : public TF::FixedFeatureIdentification<&FeatureId> {};

// Starts an available instance; ends an expired one unless its end rewards are still owed.
using TemplateFeatureActivator =
    Client::TemplateFeatures::SelfActivator<ITemplateFeatureActivation, TemplateFeatureAssets,
                                            ITemplateFeatureRewards>;

class TemplateFeatureAssetsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateFeatureAssetsSystemComposer(
        std::shared_ptr<VAB::IViewAssetBundlesFacade> facade,
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites);
    std::shared_ptr<TemplateFeatureAssets> assets;
};

class TemplateFeatureClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TemplateFeatureClientSystemComposer(
        std::shared_ptr<TemplateFeatureHandler> handler,
        std::shared_ptr<ITemplateFeatureActivation> activation, std::shared_ptr<TemplateFeatureAssets> assets,
        std::shared_ptr<ITemplateFeatureProgression> progression,
        std::shared_ptr<ITemplateFeatureRewards> rewards,
        std::shared_ptr<ITemplateFeaturePersistence> persistence,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry,
        std::shared_ptr<FSB::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<FSB::IFeatureSideButtonsRefresher> sideButtonsRefresher);

    // What the tests drive; the composer has no products.
    std::shared_ptr<TemplateFeatureSideButtonFactory> SideButtonFactory() const { return sideButtonFactory_; }

private:
    std::shared_ptr<TemplateFeatureSideButtonFactory> sideButtonFactory_;
    std::shared_ptr<ITemplateFeatureAnalytics> analytics_;
    Engine::Subscription finalResult_;
};

void RegisterTemplateFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TemplateFeature
