#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
}

// The client side the three feature templates share: the asset model over the feature's bundle,
// the bundle's name, the end of an instance with its rewards, and the side button's bounce; for the
// two that show themselves also the side button, its factory, the main view's controller and the
// client composition. Each template names its own classes over these, described by a small kit
// (its views, asset names, flows), so its views, composers and registrations keep their names.
namespace Client::TemplateFeatures {

// Loads each of the feature's views from its bundle by sub-path.
template <class TAssetModelBase> class BundleAssetModel : public TAssetModelBase {
public:
    BundleAssetModel(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle,
                     KorvaneModules::AssetModels::PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}

protected:
    Engine::GameObject* GetAsset(const std::string& subPathWithExtension) override {
        return KorvaneModules::AssetModels::AssetLoader::GetAsset<Engine::GameObject>(
            *bundle_, subPathWithExtension, callback_);
    }

private:
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    KorvaneModules::AssetModels::PrefabModifierCallback callback_;
};

// The feature's bundle is named by its fixed id.
template <const char* const* Id>
class FixedFeatureIdentification : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return *Id; }
};

// Pays the unclaimed end rewards under the feature's title and source category; nothing when none
// are listed.
template <class TRewards, const char* const* Title, const char* const* SourceCategory> class EndRewardFlow {
public:
    EndRewardFlow(std::shared_ptr<TRewards> rewards,
                  std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver)
        : rewards_(std::move(rewards)), rewardGiver_(std::move(rewardGiver)) {}
    Fibers::Routine Run() {
        if (rewards_->HasEndRewards()) co_yield GiveRewards();
    }
    Fibers::Routine GiveRewards() {
        auto rewards = rewards_;
        co_yield GiveEndRewards(rewardGiver_, rewards_->GetEndRewards(), *Title, *SourceCategory,
                                [rewards] { rewards->ClaimRewards(); });
    }

private:
    std::shared_ptr<TRewards> rewards_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
};

// Pays unclaimed end rewards, then deactivates the instance in every case.
template <class TEndFlow, class TRewards, class TRewardFlow> class EndFlowOf : public TEndFlow {
public:
    EndFlowOf(std::shared_ptr<TRewards> rewards, std::shared_ptr<TRewardFlow> rewardFlow,
              std::function<void()> deactivate)
        : rewards_(std::move(rewards)), rewardFlow_(std::move(rewardFlow)),
          deactivate_(std::move(deactivate)) {}
    Fibers::Routine Run() override { return EndInstance(rewards_, rewardFlow_, deactivate_); }

private:
    std::shared_ptr<TRewards> rewards_;
    std::shared_ptr<TRewardFlow> rewardFlow_;
    std::function<void()> deactivate_;
};

// The end flow of a template that activates itself: the instance is deactivated through its activation.
template <class Kit>
class SelfShownEndFlow
    : public EndFlowOf<typename Kit::IEndFlow, typename Kit::IRewards, typename Kit::RewardFlow> {
public:
    SelfShownEndFlow(std::shared_ptr<typename Kit::IRewards> rewards,
                     std::shared_ptr<typename Kit::RewardFlow> rewardFlow,
                     std::shared_ptr<typename Kit::IActivation> activation)
        : SelfShownEndFlow::EndFlowOf(std::move(rewards), std::move(rewardFlow),
                                      [activation] { activation->DeactivateFeature(); }) {}
};

// Bounces the side button once when the number it shows changed since the button was set or last
// bounced.
template <class TButton, class TSource, std::int32_t (TSource::*Read)()>
class BouncingSideButtonAnimator
    : public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator {
public:
    explicit BouncingSideButtonAnimator(std::shared_ptr<TSource> source)
        : source_(std::move(source)), lastKnown_(((*source_).*Read)()) {}
    void SetButton(TButton* button) {
        button_ = Engine::Ref<TButton>(button);
        lastKnown_ = ((*source_).*Read)();
    }
    Fibers::Routine PlayAnimations() override {
        lastKnown_ = ((*source_).*Read)();
        if (button_) co_yield button_->AnimateBounce();
    }
    bool HasAnimationsToPlay() override { return ((*source_).*Read)() != lastKnown_; }

private:
    std::shared_ptr<TSource> source_;
    Engine::Ref<TButton> button_;
    std::int32_t lastKnown_;
};

// The views of a template that shows itself, from its bundle.
template <class Kit> class ISelfShownAssetModel {
public:
    virtual ~ISelfShownAssetModel() = default;
    virtual typename Kit::IntroView* CreateIntroView() = 0;
    virtual typename Kit::MainView* CreateMainView() = 0;
    virtual typename Kit::SideButton* CreateSideButton() = 0;
};

// Each view is a new instance of the template the kit names.
template <class TInterface, class Kit> class SelfShownAssetModelBase : public TInterface {
public:
    typename Kit::IntroView* CreateIntroView() override {
        return Instantiate<typename Kit::IntroView>(GetAsset(Kit::IntroViewAsset));
    }
    typename Kit::MainView* CreateMainView() override {
        return Instantiate<typename Kit::MainView>(GetAsset(Kit::MainViewAsset));
    }
    typename Kit::SideButton* CreateSideButton() override {
        return Instantiate<typename Kit::SideButton>(GetAsset(Kit::SideButtonAsset));
    }

protected:
    // The template of that sub-path; raises when the bundle lacks it.
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
};

// The asset model is asked anew for each view.
template <class TAssetModel> class SelfShownAssets {
public:
    explicit SelfShownAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<TAssetModel>> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() { return assets_->AreAssetsAvailable(); }
    auto* CreateIntroView() { return Model()->CreateIntroView(); }
    auto* CreateMainView() { return Model()->CreateMainView(); }
    auto* CreateSideButton() { return Model()->CreateSideButton(); }

protected:
    std::shared_ptr<TAssetModel> Model() { return assets_->GetAssetModel(); }

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<TAssetModel>> assets_;
};

// The side button: its taps are raised, its bounce is the template's animator's.
class BouncingSideButton : public KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance {
public:
    BouncingSideButton() = default;
    BouncingSideButton(const BouncingSideButton& other)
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

// The main view's data is the one number the template counts.
template <class TData, class TSource, std::int32_t (TSource::*Read)()>
class CountDataGatherer : public Client::SimpleViews::IViewDataGatherer<TData> {
public:
    explicit CountDataGatherer(std::shared_ptr<TSource> source) : source_(std::move(source)) {}
    TData Get() override { return {((*source_).*Read)()}; }

private:
    std::shared_ptr<TSource> source_;
};

// Shows the main view through a simple-view controller until the player closes it. A template that
// listens while the view is open does so between ViewOpened and ViewClosed, which also runs when
// the routine is cut off.
template <class TAssets, class TView, class TData>
class SelfShownMainViewController : public Client::SimpleViews::ISimpleViewController {
public:
    SelfShownMainViewController(
        std::shared_ptr<TAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TData>> dataGatherer)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          dataGatherer_(std::move(dataGatherer)) {}
    Fibers::Routine ShowView() override {
        currentView_ = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(assets_->CreateMainView());
        currentViewController_ = std::make_shared<Client::SimpleViews::DefaultViewController<TData>>(
            currentView_, viewPresenter_, dataGatherer_);
        const auto controller = currentViewController_;
        ViewOpened();
        co_yield Fibers::Fiber::OnExit{[this] { EndView(); }};
        co_yield controller->ShowView();
        EndView();
    }
    // Nothing without an open main view.
    void CloseView() override {
        if (currentViewController_) currentViewController_->CloseView();
    }
    bool IsViewOpen() const { return currentViewController_ != nullptr; }

protected:
    virtual void ViewOpened() {}
    virtual void ViewClosed() {}
    const std::shared_ptr<TView>& CurrentView() const { return currentView_; }
    const std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TData>>& DataGatherer() const {
        return dataGatherer_;
    }

private:
    void EndView() {
        if (!currentViewController_) return;
        ViewClosed();
        currentView_.reset();
        currentViewController_.reset();
    }

    std::shared_ptr<TAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<Client::SimpleViews::IViewDataGatherer<TData>> dataGatherer_;
    std::shared_ptr<TView> currentView_;
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> currentViewController_;
};

// The side button in the kit's container: shown while an instance runs; a press starts the main
// flow on the factory's own fiber, and further presses wait for it to end. The animator lives and is
// registered exactly while a button exists.
template <class Kit>
class SelfShownSideButtonFactory
    : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonFactory,
      public KorvaneModules::FeatureSideButtons::IFeatureSideButtonAllowUnconfigured {
public:
    using AnimatorRegistry = KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry;

    SelfShownSideButtonFactory(std::shared_ptr<typename Kit::IActivation> activation,
                               std::shared_ptr<typename Kit::Assets> assets,
                               std::shared_ptr<AnimatorRegistry> animatorRegistry,
                               std::shared_ptr<typename Kit::CountSource> source,
                               std::shared_ptr<typename Kit::MainFlow> mainFlow)
        : activation_(std::move(activation)), assets_(std::move(assets)),
          animatorRegistry_(std::move(animatorRegistry)), source_(std::move(source)),
          mainFlow_(std::move(mainFlow)) {}
    ~SelfShownSideButtonFactory() override { fiber_.Terminate(); }

    std::string ContainerId() override { return Kit::ContainerId; }
    std::string Id() override { return Kit::FeatureId; }
    bool CanBeShown() override { return activation_->HasActiveFeature() && !activation_->HasExpired(); }
    // Null while the bundle is missing.
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override {
        if (!assets_->AreAssetsAvailable()) return nullptr;
        typename Kit::SideButton* button = assets_->CreateSideButton();
        button->Initialize();
        pressed_ = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
        if (!animator_) animator_ = std::make_shared<typename Kit::SideButtonAnimator>(source_);
        animator_->SetButton(button);
        if (animatorRegistry_) animatorRegistry_->Register(animator_);
        return button;
    }
    void DestroyInstance(KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) override {
        pressed_.Reset();
        if (animator_) {
            if (animatorRegistry_) animatorRegistry_->Unregister(animator_);
            animator_->SetButton(nullptr);
            animator_.reset();
        }
        if (instance == nullptr || !Engine::IsAlive(instance->gameObject())) return;
        if (auto* button = dynamic_cast<typename Kit::SideButton*>(instance)) button->Teardown();
        Engine::Object::Destroy(instance->gameObject());
    }
    bool IsMainFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnButtonPressed() {
        if (fiber_.IsTerminated()) fiber_.Start(mainFlow_->Run());
    }

    std::shared_ptr<typename Kit::IActivation> activation_;
    std::shared_ptr<typename Kit::Assets> assets_;
    std::shared_ptr<AnimatorRegistry> animatorRegistry_;
    std::shared_ptr<typename Kit::CountSource> source_;
    std::shared_ptr<typename Kit::MainFlow> mainFlow_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<typename Kit::SideButtonAnimator> animator_;
    Engine::Subscription pressed_;
};

// The client composition of a template that shows itself, in this order: its flows over the intro
// and main view the template built, the activator, the placement, the side button and the analytics.
// What a template adds (its level hook, rewards widgets) it composes after Compose.
template <class Kit>
class SelfShownClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // What the tests drive; the composer has no products.
    std::shared_ptr<typename Kit::SideButtonFactory> SideButtonFactory() const { return sideButtonFactory_; }

protected:
    struct Services {
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver;
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry;
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry;
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry;
        std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry> activatorRegistry;
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher;
    };

    void Compose(std::shared_ptr<typename Kit::Handler> handler,
                 const std::shared_ptr<typename Kit::IActivation>& activation,
                 const std::shared_ptr<typename Kit::Assets>& assets,
                 const std::shared_ptr<typename Kit::IRewards>& rewards,
                 const std::shared_ptr<typename Kit::IPersistence>& persistence,
                 const std::shared_ptr<typename Kit::CountSource>& source,
                 const std::shared_ptr<typename Kit::IIntroViewController>& intro,
                 const std::shared_ptr<typename Kit::MainViewController>& mainView, Services services) {
        auto rewardFlow =
            std::make_shared<typename Kit::RewardFlow>(rewards, std::move(services.rewardGiver));
        auto endFlow = std::make_shared<typename Kit::EndFlow>(rewards, rewardFlow, activation);
        auto mainFlow = std::make_shared<typename Kit::MainFlow>(
            intro, mainView, endFlow, activation, persistence, std::move(services.sideButtonsRefresher));
        if (services.activatorRegistry)
            services.activatorRegistry->Register(std::make_shared<typename Kit::Activator>(
                std::string(Kit::FeatureId) + "Activator", activation, assets, rewards));
        if (services.placementRegistry)
            services.placementRegistry->RegisterRunnable(std::make_shared<typename Kit::Placement>(
                activation, assets, endFlow, intro, mainView, persistence));
        sideButtonFactory_ = std::make_shared<typename Kit::SideButtonFactory>(
            activation, assets, std::move(services.animatorRegistry), source, mainFlow);
        if (services.sideButtonsRegistry) services.sideButtonsRegistry->Register(sideButtonFactory_);
        analytics_ = std::make_shared<typename Kit::Analytics>(std::move(handler), activation);
    }

private:
    std::shared_ptr<typename Kit::SideButtonFactory> sideButtonFactory_;
    std::shared_ptr<typename Kit::IAnalytics> analytics_;
};

// The bundle of a template that shows itself, named by its fixed id, with its templates registered and
// one download prerequisite per identifier of the bundle.
template <class Kit>
class SelfShownAssetsSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SelfShownAssetsSystemComposer(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> facade,
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites) {
        Kit::RegisterTemplates();
        auto provider =
            facade->CreateSingleAssetIdentifierProvider(std::make_shared<typename Kit::Identification>());
        assets = std::make_shared<typename Kit::Assets>(
            facade->template CreateFeatureAssets<typename Kit::IAssetModel, typename Kit::AssetModel>(
                provider));
        if (prerequisites)
            prerequisites->RegisterProvider(
                std::make_shared<BundlePrerequisitesProvider>(facade, Kit::FeatureId));
    }
    std::shared_ptr<typename Kit::Assets> assets;
};

} // namespace Client::TemplateFeatures
