/*
 * Declares the two screens of the daily spin wheel and the pieces that create, fill and drive
 * them. Both screens follow one chain: a displayer holds an instantiator, which delivers a view
 * through a shared result, and a controller factory, which puts that view into a new controller
 * whose ShowView is the screen's routine. For the wheel screen, a gatherer returns the state as a
 * DailySpinWheelViewData value, the view takes such a value in Refresh, and clicks and completed
 * spins come back through the view's signals.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRules.h"
#include "liveops/daily_spin_wheel/SpinningWheel.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::Ui {
class UITimer;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Ads {
class IRewardedVideoPresenter;
class IAdsAnalyticsFacade;
} // namespace KorvaneModules::Ads
namespace Client::InventoryItems {
class IInventoryItemDataProvider;
}

namespace Client::DailySpinWheel {

class DailySpinWheelSideButton;

inline constexpr const char* AdGroup = "WheelOfFortune";
inline constexpr const char* ViewPath = "DailySpinWheel/DailySpinWheelView";
inline constexpr const char* InfoViewPath = "DailySpinWheel/DailySpinWheelInfoView";
inline constexpr const char* SideButtonPath = "DailySpinWheel/DailySpinWheelSideButton";
inline constexpr const char* RewardWidgetPath = "DailySpinWheel/DailySpin_RewardWidget";

// A snapshot, not a live link: it does not follow later changes in spin or cooldown state, so
// showing them takes another Get and another Refresh.
struct DailySpinWheelViewData {
    // The wheel builds its slots from the first value passed to SpinningWheelWidget::Initialize. A
    // later value changes which spin button shows, but not the slots.
    SpinningWheel::SpinningWheelVisualData SpinningWheelVisualData;
    std::vector<DailySpinWheelRewardData> Rewards;
    DailySpinWheelRewardData SelectedReward;
    // The wheel's own buttons follow the flag of the same name inside SpinningWheelVisualData,
    // which ShowButtonState reads, so the two have to agree for a consistent screen.
    bool IsSpinAvailable = false;
    std::int32_t SecondsUntilNextSpinAvailable = 0;
};

// Virtual inheritance leaves a concrete view with one IView subobject even if another of its bases
// also derives virtually from IView. The signal getters return mutable references, so a caller can
// raise a signal as well as listen to it. In DailySpinWheelView they refer to members, so they
// must not be kept beyond the view.
class IDailySpinWheelView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& OnCloseClicked() = 0;
    virtual Engine::Signal<>& OnInfoButtonClicked() = 0;
    virtual Engine::Signal<>& OnAdSpinClicked() = 0;
    virtual Engine::Signal<DailySpinWheelRewardData>& OnSpinCompleted() = 0;
    virtual Engine::Signal<>& RefreshRequested() = 0;
    virtual bool IsSpinning() const = 0;
    virtual void Refresh(const DailySpinWheelViewData& viewData) = 0;
    virtual void SimulateSpinClick() = 0;
    virtual void Teardown() = 0;
    // While the prize is presented over the screen, the wheel and its spin buttons stand aside.
    virtual void ShowPrizeStage(bool presenting) { (void)presenting; }
    // The ad spin says that no video can play now, or offers its video again.
    virtual void SayNoVideo(bool none) { (void)none; }
};

// The wheel screen: the wheel, its countdown on the disabled spin button, and close and info.
class DailySpinWheelView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                 public IDailySpinWheelView {
public:
    DailySpinWheelView() = default;
    // A memberwise copy is impossible because spinMonitorFiber_ is a unique_ptr. A template
    // setting added below has to be handled in this constructor too, or a copied view will lack
    // it.
    DailySpinWheelView(const DailySpinWheelView& other);
    ~DailySpinWheelView() override;

    // Template settings.
    Engine::Ref<SpinningWheel::SpinningWheelWidget> widget;
    Engine::Ref<Client::Ui::UITimer> disabledSpinButtonTimer;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> infoButton;
    std::string spinButtonText = "SPIN!";

    Engine::Signal<>& OnCloseClicked() override { return onCloseClicked_; }
    Engine::Signal<>& OnInfoButtonClicked() override { return onInfoButtonClicked_; }
    Engine::Signal<>& OnAdSpinClicked() override { return onAdSpinClicked_; }
    Engine::Signal<DailySpinWheelRewardData>& OnSpinCompleted() override { return onSpinCompleted_; }
    Engine::Signal<>& RefreshRequested() override { return refreshRequested_; }
    // Answers from the view's own monitor fiber, not from the wheel's isSpinning_ flag. The
    // pointer is used without a null check, so spinMonitorFiber_ must stay set for the view's
    // whole life.
    bool IsSpinning() const override { return !spinMonitorFiber_->IsTerminated(); }
    void Refresh(const DailySpinWheelViewData& viewData) override;
    void SimulateSpinClick() override { SpinPressed(); }
    void Teardown() override;
    void ShowPrizeStage(bool presenting) override;
    void SayNoVideo(bool none) override;

    // The wheel asks its factory for reward widgets only while building slots, on its first
    // Initialize. A factory that reaches the wheel after that adds nothing to the slots already
    // there, so this belongs before the first Refresh.
    void InjectDependencies(std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory);
    void SimulateCloseClick() { onCloseClicked_.Raise(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SpinPressed();
    Fibers::Routine SpinMonitor();

    // Created with the view, before any spin, so IsSpinning can be asked at once. It sits in the
    // Manual bucket, whereas the controller's fibers use Update.
    std::unique_ptr<Fibers::Fiber> spinMonitorFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    DailySpinWheelRewardData selectedReward_;
    bool isInitialized_ = false;
    bool timersInitialized_ = false;
    Engine::Signal<> onCloseClicked_, onInfoButtonClicked_, onAdSpinClicked_, refreshRequested_;
    Engine::Signal<DailySpinWheelRewardData> onSpinCompleted_;
    // Declared after the signals, so these subscriptions are destroyed before them: members go in
    // reverse order of declaration.
    std::vector<Engine::Subscription> subscriptions_;
    Engine::Subscription timerExpired_;
};

class IDailySpinWheelInfoView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseRequested() = 0;
};

class DailySpinWheelInfoView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                     public IDailySpinWheelInfoView {
public:
    DailySpinWheelInfoView() = default;
    // Copies the bases and the button reference only. The copy gets a fresh signal and an empty
    // click subscription, so it never reports to the original's listeners.
    DailySpinWheelInfoView(const DailySpinWheelInfoView& other)
        : CanvasView(other), IDailySpinWheelInfoView(other), closeButton(other.closeButton) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Signal<>& CloseRequested() override { return closeRequested_; }

protected:
    void Awake() override;
    void OnDestroy() override { closeClick_.Reset(); }

private:
    Engine::Signal<> closeRequested_;
    Engine::Subscription closeClick_;
};

// The feature's templates, built into the app.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IDailySpinWheelView> CreateDailySpinWheelView() = 0;
    // Fibers::Routine names no result type, so the created object comes back through result. The
    // caller keeps its own pointer to that holder and reads it once the routine has run.
    virtual Fibers::Routine CreateDailySpinWheelViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelView>>> result) = 0;
    virtual std::shared_ptr<IDailySpinWheelInfoView> CreateDailySpinWheelInfoView() = 0;
    virtual Fibers::Routine CreateDailySpinWheelInfoViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelInfoView>>> result) = 0;
    // The side button and the reward widget come as raw pointers, which express no ownership,
    // while the two views come as shared pointers.
    virtual DailySpinWheelSideButton* CreateDailySpinWheelSideButton() = 0;
    virtual Fibers::Routine CreateDailySpinWheelSideButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<DailySpinWheelSideButton*>> result) = 0;
    virtual Rewards::RewardWidget* CreateDailySpinRewardWidget() = 0;
    virtual Fibers::Routine CreateDailySpinRewardWidgetAsync(
        std::shared_ptr<Fibers::EnumeratorResult<Rewards::RewardWidget*>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<IDailySpinWheelView> CreateDailySpinWheelView() override;
    Fibers::Routine CreateDailySpinWheelViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelView>>> result) override;
    std::shared_ptr<IDailySpinWheelInfoView> CreateDailySpinWheelInfoView() override;
    Fibers::Routine CreateDailySpinWheelInfoViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelInfoView>>> result) override;
    DailySpinWheelSideButton* CreateDailySpinWheelSideButton() override;
    Fibers::Routine CreateDailySpinWheelSideButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<DailySpinWheelSideButton*>> result) override;
    Rewards::RewardWidget* CreateDailySpinRewardWidget() override;
    Fibers::Routine CreateDailySpinRewardWidgetAsync(
        std::shared_ptr<Fibers::EnumeratorResult<Rewards::RewardWidget*>> result) override;
};

// A prize drawn on a wheel slot: its icon and amount, or its duration for timed items.
class DailySpinWheelRewardWidgetFactory final : public Rewards::IRewardWidgetFactory {
public:
    DailySpinWheelRewardWidgetFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider)
        : assetModel_(std::move(assetModel)), itemDataProvider_(std::move(itemDataProvider)) {}
    // SpinningWheelWidget::Build calls this once for each slot that has a reward id and hands the
    // result to the slot, which moves it under itself. The slot accepts null and then shows no
    // widget, so returning null does not stop the rest of the wheel from being built.
    Rewards::RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                     std::int32_t amount) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<Client::InventoryItems::IInventoryItemDataProvider> itemDataProvider_;
};

class IDailySpinWheelViewDataGatherer {
public:
    virtual ~IDailySpinWheelViewDataGatherer() = default;
    virtual DailySpinWheelViewData Get() = 0;
};

// Keeps no snapshot between calls: its fields are only the sources that Get has to work from.
class DailySpinWheelViewDataGatherer final : public IDailySpinWheelViewDataGatherer {
public:
    DailySpinWheelViewDataGatherer(
        std::shared_ptr<IDailySpinWheelConfigGetter> configGetter,
        std::shared_ptr<IDailySpinWheelRewardSelector> selector,
        std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker,
        std::shared_ptr<IDailySpinWheelCooldownTimer> cooldownTimer,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter)
        : configGetter_(std::move(configGetter)), selector_(std::move(selector)),
          usageTracker_(std::move(usageTracker)), cooldownTimer_(std::move(cooldownTimer)),
          rewardedVideoPresenter_(std::move(rewardedVideoPresenter)) {}
    DailySpinWheelViewData Get() override;

private:
    std::shared_ptr<IDailySpinWheelConfigGetter> configGetter_;
    std::shared_ptr<IDailySpinWheelRewardSelector> selector_;
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker_;
    std::shared_ptr<IDailySpinWheelCooldownTimer> cooldownTimer_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter_;
};

// Two layers of sharing: the outer pointer shares the result holder between caller and routine,
// and the inner one is the view placed in it. It names the same types that the asset model's two
// asynchronous view methods spell out in full.
template <class View> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<View>>>;

class IDailySpinWheelInfoViewController {
public:
    virtual ~IDailySpinWheelInfoViewController() = default;
    virtual Fibers::Routine ShowView() = 0;
};

// shared_from_this works only on an object that a shared_ptr already owns, and throws bad_weak_ptr
// otherwise. The factory's make_shared meets that condition, so a controller should not be put on
// the stack or held as a plain member.
class DailySpinWheelInfoViewController final
    : public IDailySpinWheelInfoViewController,
      public std::enable_shared_from_this<DailySpinWheelInfoViewController> {
public:
    DailySpinWheelInfoViewController(
        std::shared_ptr<IDailySpinWheelInfoView> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : view_(std::move(view)), viewPresenter_(std::move(viewPresenter)) {}
    Fibers::Routine ShowView() override;

private:
    // Static, with self taken by value: a coroutine keeps such a parameter in its frame, so the
    // controller stays alive until the routine is destroyed, even if the caller drops its own
    // pointer.
    static Fibers::Routine Show(std::shared_ptr<DailySpinWheelInfoViewController> self);

    std::shared_ptr<IDailySpinWheelInfoView> view_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    bool isOpen_ = false;
};

class IDailySpinWheelInfoViewControllerFactory {
public:
    virtual ~IDailySpinWheelInfoViewControllerFactory() = default;
    virtual std::shared_ptr<IDailySpinWheelInfoViewController>
    Create(std::shared_ptr<IDailySpinWheelInfoView> view) = 0;
};

// Moves the view into the controller but copies viewPresenter_, so one factory can make any number
// of controllers that share the same presenter.
class DailySpinWheelInfoViewControllerFactory final : public IDailySpinWheelInfoViewControllerFactory {
public:
    explicit DailySpinWheelInfoViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}
    std::shared_ptr<IDailySpinWheelInfoViewController>
    Create(std::shared_ptr<IDailySpinWheelInfoView> view) override {
        return std::make_shared<DailySpinWheelInfoViewController>(std::move(view), viewPresenter_);
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

class IDailySpinWheelInfoViewInstantiator {
public:
    virtual ~IDailySpinWheelInfoViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IDailySpinWheelInfoView> result) = 0;
};

class DailySpinWheelInfoViewInstantiator final : public IDailySpinWheelInfoViewInstantiator {
public:
    explicit DailySpinWheelInfoViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(ViewResult<IDailySpinWheelInfoView> result) override {
        return assetModel_->CreateDailySpinWheelInfoViewAsync(std::move(result));
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

class IDailySpinWheelInfoViewDisplayer {
public:
    virtual ~IDailySpinWheelInfoViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

// The two parts have a fixed order: the instantiator supplies the view that the factory's Create
// needs as its argument.
class DailySpinWheelInfoViewDisplayer final : public IDailySpinWheelInfoViewDisplayer {
public:
    DailySpinWheelInfoViewDisplayer(
        std::shared_ptr<IDailySpinWheelInfoViewInstantiator> instantiator,
        std::shared_ptr<IDailySpinWheelInfoViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IDailySpinWheelInfoViewInstantiator> instantiator_;
    std::shared_ptr<IDailySpinWheelInfoViewControllerFactory> controllerFactory_;
};

class IDailySpinWheelViewController {
public:
    virtual ~IDailySpinWheelViewController() = default;
    // Lasts until the screen is gone, and any prize it owes has been given.
    virtual Fibers::Routine ShowView() = 0;
};

// What every opening's controller shares.
struct DailySpinWheelViewControllerServices {
    // The struct is an aggregate, so an initializer may leave out trailing fields and they stay
    // null. A service added here has to be set wherever the struct is filled.
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward> dailyReward;
    std::shared_ptr<IDailySpinWheelViewDataGatherer> dataGatherer;
    std::shared_ptr<IDailySpinWheelInfoViewDisplayer> infoViewDisplayer;
    std::shared_ptr<IDailySpinWheelRewardGiver> rewardGiver;
    std::shared_ptr<IDailySpinWheelViewCloseConditions> closeConditions;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<IDailySpinWheelUsageTracker> usageTracker;
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> adsAnalyticsFacade;
    std::shared_ptr<const System::IClock> clock;
};

// One opening of the wheel screen: records and gives each spin's prize, plays the ad spin's video.
class DailySpinWheelViewController final : public IDailySpinWheelViewController,
                                           public std::enable_shared_from_this<DailySpinWheelViewController> {
public:
    DailySpinWheelViewController(std::shared_ptr<IDailySpinWheelView> view,
                                 DailySpinWheelViewControllerServices services);
    ~DailySpinWheelViewController() override;
    Fibers::Routine ShowView() override;

private:
    // Holds the controller through self. RewardFlow and AdSpinFlow are ordinary members that carry
    // only this, so they rely on the controller outliving them.
    static Fibers::Routine Show(std::shared_ptr<DailySpinWheelViewController> self);
    // The reward is taken by value because a coroutine can resume after the reference given to
    // OnSpinCompleted has gone; its frame needs a copy of its own.
    Fibers::Routine RewardFlow(DailySpinWheelRewardData reward);
    Fibers::Routine AdSpinFlow();
    void RefreshView();
    void CloseView();
    void OnSpinCompleted(const DailySpinWheelRewardData& reward);
    void OnAdSpinClicked();
    void OnInfoClicked();
    void OnCloseClicked();
    void OnRefreshRequested();

    std::shared_ptr<IDailySpinWheelView> view_;
    DailySpinWheelViewControllerServices services_;
    // With a fiber each, the reward, the info screen and the ad spin keep separate progress, and
    // one can be stopped without stopping another. As members, the fibers do not outlast the
    // controller.
    Fibers::Fiber rewardFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber infoFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber adSpinFiber_{Fibers::FiberBucket::Update};
    // Empty until a snapshot is stored, so "no data yet" can be told apart from a snapshot that
    // says no spin is available.
    std::optional<DailySpinWheelViewData> viewData_;
    // These flags belong to one opening: the factory makes a new controller for each Create, so
    // they start false every time.
    bool isViewShowing_ = false;
    bool closeViewAfterReward_ = false;
    bool pendingAdSpinRecord_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

class IDailySpinWheelViewControllerFactory {
public:
    virtual ~IDailySpinWheelViewControllerFactory() = default;
    virtual std::shared_ptr<IDailySpinWheelViewController>
    Create(std::shared_ptr<IDailySpinWheelView> view) = 0;
};

class DailySpinWheelViewControllerFactory final : public IDailySpinWheelViewControllerFactory {
public:
    explicit DailySpinWheelViewControllerFactory(DailySpinWheelViewControllerServices services)
        : services_(std::move(services)) {}
    // Copying services_ copies only shared pointers: each controller gets its own struct but the
    // same service objects behind it, so state kept in a service carries over from one opening to
    // the next.
    std::shared_ptr<IDailySpinWheelViewController>
    Create(std::shared_ptr<IDailySpinWheelView> view) override {
        return std::make_shared<DailySpinWheelViewController>(std::move(view), services_);
    }

private:
    DailySpinWheelViewControllerServices services_;
};

class IDailySpinWheelViewInstantiator {
public:
    virtual ~IDailySpinWheelViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IDailySpinWheelView> result) = 0;
};

// Besides the asset model it holds a reward widget factory, of the type that
// DailySpinWheelView::InjectDependencies takes. The info screen's instantiator has no counterpart
// to it.
class DailySpinWheelViewInstantiator final : public IDailySpinWheelViewInstantiator {
public:
    DailySpinWheelViewInstantiator(std::shared_ptr<IAssetModel> assetModel,
                                   std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : assetModel_(std::move(assetModel)), rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}
    Fibers::Routine InstantiateView(ViewResult<IDailySpinWheelView> result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

class IDailySpinWheelViewDisplayer {
public:
    virtual ~IDailySpinWheelViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

// Has no view or controller among its fields, so it carries nothing from one opening to the next.
class DailySpinWheelViewDisplayer final : public IDailySpinWheelViewDisplayer {
public:
    DailySpinWheelViewDisplayer(std::shared_ptr<IDailySpinWheelViewInstantiator> instantiator,
                                std::shared_ptr<IDailySpinWheelViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IDailySpinWheelViewInstantiator> instantiator_;
    std::shared_ptr<IDailySpinWheelViewControllerFactory> controllerFactory_;
};

// The four templates with placeholder art, unless templates of their paths exist.
void RegisterDailySpinWheelTemplates();

} // namespace Client::DailySpinWheel
