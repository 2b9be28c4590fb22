/*
 * Declares the level-won screen: its data, the view and its backdrop, the loading of the view, the
 * ad placement around it, and the controller and runner that play it from start to end. Control
 * runs from the runner to the controller and on to a generic view controller, which works with the
 * gatherer, the presentation and the view. The way back is the view's close signal or a call to
 * CloseView. The composer joins these parts and exposes just the runner.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "economy/game_items/GameItemAmount.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "game/games_hub/GameViewAssets.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/PointerEventData.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViews.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
} // namespace Engine
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace Client::LevelRewards {
class ILevelRewardsProviderRepository;
class IPendingVisualRewardsRepository;
} // namespace Client::LevelRewards
namespace Client::MapElementsVisuals {
class ICurrentLevelDifficultyProvider;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}

namespace Client::LevelWonFlow {

// What one showing of the won view needs. The defaults, no rewards and no video, lead to a view
// with hidden slots and the tap hint.
struct LevelWonViewData {
    std::vector<KorvaneModules::GameItems::GameItemAmount> Rewards;
    bool HasAdsReady = false;
};

// Puts one widget per reward into the rows' slots, in row and slot order; slots and rows left
// without a widget are hidden.
class RewardSlotFiller final {
public:
    RewardSlotFiller(std::vector<Engine::Ref<Engine::GameObject>> rows,
                     std::shared_ptr<Client::Rewards::IRewardWidgetFactory> widgetFactory)
        : rows_(std::move(rows)), widgetFactory_(std::move(widgetFactory)) {}
    // Hides or shows every slot it visits, so the template's own active states do not matter.
    // Rewards without a widget are skipped and take up no slot.
    void Fill(const std::vector<KorvaneModules::GameItems::GameItemAmount>& rewards);

private:
    // Copied from the view when the filler is made. An entry may be empty and is then passed over.
    std::vector<Engine::Ref<Engine::GameObject>> rows_;
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> widgetFactory_;
};

// The looping effects of the reward slots, one object per slot.
class RewardSlotEffects final : public Engine::ScriptBehaviour {
public:
    // Template setting.
    std::vector<Engine::Ref<Engine::GameObject>> slotLoopEffects;

    // Stops emitting under the slot's effects; particles already out live on.
    void StopRewardSlotLoop(int slotIndex);
};

// The won view as the controller sees it: a simple view with data, plus the signal that it wants
// to close and the late handover of its widget factory.
class ILevelWonView : public Client::SimpleViews::ISimpleView<LevelWonViewData> {
public:
    virtual Engine::Signal<>& ShouldClose() = 0;
    // Needed because the view comes from a template and cannot take the factory in a constructor.
    // It has to be called before the first Refresh, or no reward widgets are made.
    virtual void
    InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) = 0;
};

// Plays several roles at once: it shows the rewards, hosts the ad widget, animates its own
// entrance and exit, and receives taps. The controller finds the ad role by a dynamic cast, so
// dropping that base would still compile but leave the placement without a view.
class LevelWonView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                           public ILevelWonView,
                           public KorvaneModules::Ads::IRewardedVideoAdsView,
                           public KorvaneModules::CanvasViewPresentation::IViewRevealAnimator,
                           public Engine::UI::IPointerDownHandler {
public:
    // Names of animator states, which the template's animator must contain for the entrance and
    // exit to play.
    static constexpr const char* IN_ANIMATION = "LevelCompleteIn";
    static constexpr const char* OUT_ANIMATION = "LevelCompleteOut";
    // The gatherer asks for a ready video under this same context, so the offer and the place
    // where the widget appears cannot drift apart.
    static inline const KorvaneModules::Ads::AdGroupContext& AdsWidgetContext =
        KorvaneModules::Ads::AdGroupContext::AFTERMATH;

    // Template settings.
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> subtitleLabel;
    // Each entry is a row whose direct children are the slots. The parent of the first row is the
    // panel that gets laid out again after filling.
    std::vector<Engine::Ref<Engine::GameObject>> rewardSlotRows;
    Engine::Ref<Engine::GameObject> tapToContinue;
    // Stays usable while an ad is offered, when the tap-to-continue object is hidden.
    Engine::Ref<Engine::UI::Button> closeButton;
    // May be unset; the entrance and exit then end immediately.
    Engine::Ref<Engine::Animator> viewAnimator;
    // Parent and layer for the ad widget; shown only while a video is ready.
    Engine::Ref<Engine::GameObject> rewardedAdsWidgetPivot;

    // Returns the same signal as CloseViewTriggered, so a single tap on "Continue" reaches the
    // listeners of the screen and those of the ad placement alike.
    Engine::Signal<>& ShouldClose() override { return shouldClose_; }
    Engine::Signal<>& CloseViewTriggered() override { return shouldClose_; }
    void
    InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) override;
    // Expects the dependencies to be injected already; it can fill slots only through the filler
    // made there.
    void Refresh(LevelWonViewData data) override;

    std::string SupportsAdsWidgetContext() const override { return AdsWidgetContext; }
    // Moves the widget under the pivot and onto the pivot's layer. It leaves the widget where it
    // is if either side is missing.
    void PositionAdsWidget(KorvaneModules::Ads::IRewardedVideoAdsWidget& widget) override;

    Fibers::Routine AnimateIn() override { return PlayAndWait(IN_ANIMATION); }
    Fibers::Routine AnimateOut() override { return PlayAndWait(OUT_ANIMATION); }

    // Bound to the tap-to-continue control and the close control.
    void OnTapToContinueClicked();
    // Once "Continue" is tapped the view is on its way out: a tap on it then is the player's
    // "next", kept for home's level button under the curtain that follows.
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Takes the state name by value because a coroutine outlives the call that starts it; a
    // reference would point to the temporary string made from the constant.
    Fibers::Routine PlayAndWait(std::string state);

    Engine::Signal<> shouldClose_;
    // Null until InjectDependencies has run.
    std::unique_ptr<RewardSlotFiller> slotFiller_;
    // First the tap hint's listener, second the close button's. They are members because both
    // handlers use this view and must not outlast it.
    Engine::Subscription clicks_[2];
    // Turned on by the first tap on a continue control. From then on OnPointerDown keeps taps for
    // what follows.
    bool continued_ = false;
};

// The full-screen backdrop behind the won view; fades in and out over 0.3 s of game time.
class LevelWonBackgroundView : public KorvaneModules::CanvasViewPresentation::CanvasView,
                               public KorvaneModules::GamesHub::ILevelWonBackgroundView,
                               public KorvaneModules::CanvasViewPresentation::IViewRevealAnimator,
                               public Engine::UI::IPointerDownHandler {
public:
    static constexpr float FadeDuration = 0.3f;

    // The won view over it takes every tap while it is up: one that reaches the backdrop comes
    // after "Continue", and is kept for home's level button as a tap on the won view is.
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;

    Fibers::Routine AnimateIn() override;
    // Starts from the opacity reached so far, so it can follow an entrance that was cut short.
    Fibers::Routine AnimateOut() override;
    // Not const, since asking for the opacity may add the missing canvas group.
    float Opacity();

private:
    Engine::UI::CanvasGroup* OpacityGroup();

    // Filled on first use by OpacityGroup and searched for again whenever it is found empty.
    Engine::Ref<Engine::UI::CanvasGroup> opacityGroup_;
};

using LevelWonViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>;

// Separates the loading of the view from its use, so that the instantiator works with any source
// that can fill the result box.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // The view is in the box only once the routine has ended.
    virtual Fibers::Routine CreateLevelWonViewAsync(LevelWonViewResult result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    // The template is registered and instantiated under this one path, so both sides must use the
    // constant.
    static constexpr const char* LevelWonViewPath = "RaviZezu/LevelWonView";
    Fibers::Routine CreateLevelWonViewAsync(LevelWonViewResult result) override;
};

// Passes a finished view from the asset model to the caller, whose box is written only after the
// load is through.
class LevelWonViewInstantiator final {
public:
    explicit LevelWonViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(LevelWonViewResult result);

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

// Names the gatherer for this data type, so that the controller can take it without knowing where
// the data comes from.
class ILevelWonViewDataGatherer : public Client::SimpleViews::IViewDataGatherer<LevelWonViewData> {};

class LevelWonViewDataGatherer final : public ILevelWonViewDataGatherer {
public:
    LevelWonViewDataGatherer(
        std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter)
        : levelRewardsProviderRepository_(std::move(levelRewardsProviderRepository)),
          rewardedVideoPresenter_(std::move(rewardedVideoPresenter)) {}
    // Asks both sources anew on each call and accepts either being null, which gives no rewards or
    // no video.
    LevelWonViewData Get() override;

private:
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter_;
};

// Sets the ad placement up before the view comes in and cleans it up before it goes.
class LevelWonViewPresentation final : public Client::SimpleViews::ISimpleViewPresentation {
public:
    LevelWonViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacement> rewardedAdsPlacement,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsView> levelWonView,
        std::function<void()> closeView)
        : viewPresenter_(std::move(viewPresenter)), rewardedAdsPlacement_(std::move(rewardedAdsPlacement)),
          levelWonView_(std::move(levelWonView)), closeView_(std::move(closeView)) {}
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacement> rewardedAdsPlacement_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsView> levelWonView_;
    std::function<void()> closeView_;
};

// Drives the won screen from the backdrop's entrance to its removal. It handles one showing at a
// time, because the running view controller sits in a single member.
class LevelWonViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    LevelWonViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<LevelWonViewInstantiator> viewInstantiator,
        std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets> backgroundAssets,
        std::shared_ptr<ILevelWonViewDataGatherer> viewDataGatherer,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> rewardedAdsPlacementFactory)
        : viewPresenter_(std::move(viewPresenter)), viewInstantiator_(std::move(viewInstantiator)),
          backgroundAssets_(std::move(backgroundAssets)), viewDataGatherer_(std::move(viewDataGatherer)),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)),
          rewardedAdsPlacementFactory_(std::move(rewardedAdsPlacementFactory)) {}

    Fibers::Routine ShowView() override;
    // Does nothing before the view controller is created and after it is reset, so a late call
    // from the ad placement has no effect.
    void CloseView() override {
        if (currentViewController_) currentViewController_->CloseView();
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<LevelWonViewInstantiator> viewInstantiator_;
    // May be null, in which case the won view is shown without a backdrop.
    std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets> backgroundAssets_;
    std::shared_ptr<ILevelWonViewDataGatherer> viewDataGatherer_;
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> rewardedAdsPlacementFactory_;
    // Set only while the won view runs. It holds the presentation and, through it, the ad
    // placement, so resetting it lets go of both.
    std::shared_ptr<Client::SimpleViews::DefaultViewController<LevelWonViewData>> currentViewController_;
};

// The entry point for callers, who wait on the routine and need to know nothing of views, ads or
// rewards.
class ILevelWonFlowRunner {
public:
    virtual ~ILevelWonFlowRunner() = default;
    virtual Fibers::Routine RunLevelWonFlow() = 0;
};

// Depends on the plain view controller interface, so it only starts the showing and waits for its
// end.
class LevelWonFlowRunner final : public ILevelWonFlowRunner {
public:
    explicit LevelWonFlowRunner(
        std::shared_ptr<Client::SimpleViews::ISimpleViewController> levelWonViewController)
        : levelWonViewController_(std::move(levelWonViewController)) {}
    Fibers::Routine RunLevelWonFlow() override;

private:
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> levelWonViewController_;
};

// Takes the shared services and assembles the whole screen in its constructor; no work is left for
// later and nothing is shown until the runner is started.
class LevelWinFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelWinFlowSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsViewControllerFactory>
            rewardedVideoAdsViewControllerFactory,
        std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
        std::shared_ptr<KorvaneModules::GamesHub::ILevelWonBackgroundAssets> levelWonBackgroundAssets,
        std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>
            currentLevelDifficultyProvider);

    // The composer's one product, registered as a field under this name; renaming it means
    // changing the registration too.
    std::shared_ptr<ILevelWonFlowRunner> levelWonFlowRunner;
};

// The placeholder won view, unless a template of its path exists already.
void RegisterLevelWonViewTemplate();
// Has to list the composer's constructor parameters in the same order as the declaration above.
void RegisterLevelWonFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelWonFlow
