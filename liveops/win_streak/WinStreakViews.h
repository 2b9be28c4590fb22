/*
 * Declares the client side of the win streak feature: a widget showing the streak and its tiers,
 * an info view opened from that widget, and an offer to restore a lost streak. Gatherers turn the
 * state of ILevelWinStreak into plain structs, and the widget and the refill view draw themselves
 * from those. The info and refill views run along the same chain: a displayer obtains a view
 * through an instantiator, has a factory wrap it in a controller, and runs ShowView until the view
 * has closed. Composers wire the pieces together, and the info composer has to be built before the
 * widget composer, which takes its displayer.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/level_win_streak/ILevelWinStreak.h"
#include "liveops/win_streak/WinStreak.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::KorvaneUI {
// Forward declarations are enough here because these types appear just as references or as the
// targets of Ref and shared_ptr. Code that calls into them needs their full headers.
class FillModifier;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SharedViewControllers {
class IBasicDialogViewController;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
class RewardWidget;
} // namespace Client::Rewards

namespace Client::WinStreak {

// These strings are keys, not just labels: a template is found by its path, so a renamed prefab or
// placeholder template must be changed together with the constant.
inline constexpr const char* InfoViewPath = "WinStreak/WinStreakInfoView";
inline constexpr const char* RefillViewPath = "WinStreak/WinStreakRefillView";
// The widget as other views' templates place it.
inline constexpr const char* WidgetPath = "WinStreak/WinStreakWidget";

// A routine hands its caller no return value, so the caller passes in this holder and reads the
// view from it once the routine has ended. The holder is shared, which keeps it alive for the
// routine even if the caller is stopped halfway. The view inside is a shared_ptr and can be null,
// so check it before use.
template <class View> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<View>>>;

// ---- widget ------------------------------------------------------------------------------------------

struct WinStreakTierViewData {
    std::int32_t Tier = 0;
    // The tier's own items, not the running total.
    std::vector<KorvaneModules::GameItems::GameItemAmount> Rewards;
    // Stored per tier, so a drawer need not compare Tier with CurrentTier itself.
    bool IsReached = false;
};

// A snapshot by value: it keeps no link to the streak, so a later change shows up after another
// Get and Refresh.
struct WinStreakWidgetViewData {
    // The defaults describe a disabled feature with no tiers, so a default-built struct is a valid
    // "nothing to show" state.
    KorvaneModules::StreakCore::StreakAvailabilityState AvailabilityState =
        KorvaneModules::StreakCore::StreakAvailabilityState::Disabled;
    std::int32_t CurrentTier = 0;
    std::int32_t MaxTier = 0;
    // Counted separately from CurrentTier, since a streak can grow without reaching a new tier.
    // The booster pictures follow this number, while the bar follows the tiers.
    std::int32_t StreakLength = 0;
    std::int32_t UnlockLevel = 0;
    std::vector<WinStreakTierViewData> Tiers;
};

// The interface lets the lifecycle handler refresh widgets without knowing where the streak state
// comes from.
class IWinStreakWidgetViewDataGatherer {
public:
    virtual ~IWinStreakWidgetViewDataGatherer() = default;
    virtual WinStreakWidgetViewData Get() = 0;
};

class WinStreakWidgetViewDataGatherer final : public IWinStreakWidgetViewDataGatherer {
public:
    WinStreakWidgetViewDataGatherer(
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<IWinStreakDisplayStateProvider> displayState)
        : levelWinStreak_(std::move(levelWinStreak)), displayState_(std::move(displayState)) {}
    WinStreakWidgetViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak_;
    // A second source beside the streak itself: what is displayed may be governed by its own
    // state, so do not assume that Get mirrors levelWinStreak_ alone.
    std::shared_ptr<IWinStreakDisplayStateProvider> displayState_;
};

// The segmented bar: a fill, a divider on every inner tier boundary, and "current/max".
class WinstreakBar final : public Engine::ScriptBehaviour {
public:
    // Template settings.
    Engine::Ref<KorvaneModules::KorvaneUI::FillModifier> barFill;
    Engine::Ref<Engine::Transform> dividersContainer;
    // The pattern for new dividers. It is a template setting shared by all of them, while the ones
    // made from it are kept in dividers_.
    Engine::Ref<Engine::UI::RectTransform> dividerTemplate;
    // The two pivots are alternatives for a bar below its maximum and a bar that has reached it.
    Engine::Ref<Engine::GameObject> notFullPivot;
    Engine::Ref<Engine::GameObject> fullPivot;
    Engine::Ref<Engine::UI::Text> progressLabel;

    // Can be called repeatedly with different maximums because dividers are reused. With maxTier 5
    // there are four inner boundaries and so four dividers; a following call with maxTier 3 needs
    // two, and the other two stay in the list, hidden. The label for currentTier 2 of 5 reads
    // "2/5".
    void Refresh(std::int32_t currentTier, std::int32_t maxTier);
    // Every divider made so far; extra ones are hidden, never destroyed.
    const std::vector<Engine::Ref<Engine::UI::RectTransform>>& Dividers() const { return dividers_; }

private:
    // Grows to the largest number of dividers needed so far, so its size is not the number
    // currently visible. Code that looks at Dividers() has to check whether each one is active.
    std::vector<Engine::Ref<Engine::UI::RectTransform>> dividers_;
};

// Widgets are placed by other views' templates, so they are not built with constructor arguments.
// They get their dependencies and first data from WinStreakWidgetLifecycleHandler, which learns
// about them through the broadcaster base.
class WinStreakWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default constructor.
    WinStreakWidget() = default;
    // Written by hand because a member-wise copy would also take in the source's runtime state:
    // its click subscriptions, its spawned reward widgets and its remembered rewards, which belong
    // to that one instance. A new template setting must be added to this constructor too, or
    // clones lose it.
    WinStreakWidget(const WinStreakWidget& other);

    // Template settings.
    Engine::Ref<Engine::GameObject> activePivot;
    // The active, locked and unavailable pivots are alternative looks chosen by AvailabilityState;
    // unlockLabel belongs with the locked one and UnlockLevel.
    Engine::Ref<Engine::GameObject> lockedPivot;
    Engine::Ref<Engine::GameObject> unavailablePivot;
    Engine::Ref<Engine::UI::Text> unlockLabel;
    Engine::Ref<WinstreakBar> winstreakBar;
    Engine::Ref<Engine::UI::Text> totalStreakLabel;
    Engine::Ref<Engine::Transform> rewardsContainer;
    // One picture per streak step; the last stands for every longer streak.
    std::vector<Engine::Ref<Engine::GameObject>> BoosterImages;
    // Several buttons can open the info view. They all feed the single infoClicked_ signal, so a
    // listener cannot tell which one was tapped.
    std::vector<Engine::Ref<Engine::UI::Button>> infoButtons;

    Engine::Signal<>& InfoClicked() { return infoClicked_; }
    // The factory is null until this has been called, so it must come before the first Refresh
    // that has rewards to show.
    void InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
        rewardWidgetFactory_ = std::move(rewardWidgetFactory);
    }
    // Borrows the view data for the length of the call; whatever is needed later has to be copied.
    void Refresh(const WinStreakWidgetViewData& viewData);
    // Counts widgets that were actually spawned, not the rewards in the view data.
    std::size_t RewardWidgetCount() const { return instantiatedRewardWidgets_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Picks a picture by streak length, with the last as the cap: with three pictures, a streak of
    // 10 shows the third. Guard against an empty BoosterImages list, which has no last element,
    // when changing the index logic.
    void RefreshBoosterImages(std::int32_t streakLength);
    void PopulateRewards(const WinStreakWidgetViewData& viewData);

    Engine::Signal<> infoClicked_;
    // One subscription for each connected info button. They must go when the widget is destroyed,
    // since their callbacks refer to this widget.
    std::vector<Engine::Subscription> buttonClicks_;
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    // The spawned widgets are tracked here so that a new set of rewards can replace them instead
    // of being added beside them.
    std::vector<Engine::Ref<Client::Rewards::RewardWidget>> instantiatedRewardWidgets_;
    // Held by value because the view data passed to Refresh may be gone by the next call. It must
    // stay in step with instantiatedRewardWidgets_, or a comparison with new rewards would
    // describe widgets that are not there.
    std::vector<KorvaneModules::GameItems::GameItemAmount> lastPopulatedRewards_;
};

// ---- info view ---------------------------------------------------------------------------------------

class IWinStreakInfoView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseClicked() = 0;
};

// Inherits the drawing side from CanvasView and the contract the controller sees from
// IWinStreakInfoView. The latter derives virtually from IView, so paths that inherit it virtually
// share one IView subobject.
class WinStreakInfoView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                public IWinStreakInfoView {
public:
    WinStreakInfoView() = default;
    // Copies the template's button reference and leaves the signal and the subscription fresh, so
    // listeners of the source do not hear clicks on the clone. The virtual IView base is not named
    // and is therefore default-built rather than copied.
    WinStreakInfoView(const WinStreakInfoView& other)
        : CanvasView(other), IWinStreakInfoView(other), closeButton(other.closeButton) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    // Raises the signal and nothing more. The view does not close itself; that is up to the
    // controller listening to CloseClicked.
    void OnCloseButtonClicked() { closeClicked_.Raise(); }

protected:
    void Awake() override;
    // Drops the button connection when the component is destroyed, not when the C++ object goes,
    // because a shared_ptr may keep the view object alive for longer.
    void OnDestroy() override { closeClick_.Reset(); }

private:
    Engine::Signal<> closeClicked_;
    Engine::Subscription closeClick_;
};

// Offers creation both at once and as a routine; the instantiator's own interface is routine-based
// and delivers through a ViewResult.
class IWinStreakAssetModel {
public:
    virtual ~IWinStreakAssetModel() = default;
    virtual std::shared_ptr<IWinStreakInfoView> CreateWinStreakInfoView() = 0;
    virtual Fibers::Routine CreateWinStreakInfoViewAsync(ViewResult<IWinStreakInfoView> result) = 0;
};

class WinStreakAssetModel final : public IWinStreakAssetModel {
public:
    std::shared_ptr<IWinStreakInfoView> CreateWinStreakInfoView() override;
    Fibers::Routine CreateWinStreakInfoViewAsync(ViewResult<IWinStreakInfoView> result) override;
};

class IWinStreakInfoViewInstantiator {
public:
    virtual ~IWinStreakInfoViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IWinStreakInfoView> result) = 0;
};

class WinStreakInfoViewInstantiator final : public IWinStreakInfoViewInstantiator {
public:
    explicit WinStreakInfoViewInstantiator(std::shared_ptr<IWinStreakAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(ViewResult<IWinStreakInfoView> result) override;

private:
    std::shared_ptr<IWinStreakAssetModel> assetModel_;
};

class IWinStreakInfoViewController {
public:
    virtual ~IWinStreakInfoViewController() = default;
    // Ends when the view has closed.
    virtual Fibers::Routine ShowView() = 0;
};

// Must be owned by a shared_ptr, as the factory's make_shared provides, because shared_from_this
// throws std::bad_weak_ptr otherwise.
class WinStreakInfoViewController final : public IWinStreakInfoViewController,
                                          public std::enable_shared_from_this<WinStreakInfoViewController> {
public:
    WinStreakInfoViewController(
        std::shared_ptr<IWinStreakInfoView> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : view_(std::move(view)), viewPresenter_(std::move(presenter)) {}
    Fibers::Routine ShowView() override;

private:
    // Static with an owning self parameter, so the running routine keeps the controller alive even
    // when the caller has dropped its own pointer. A non-static routine would hold a bare this.
    static Fibers::Routine Show(std::shared_ptr<WinStreakInfoViewController> self);
    void OnCloseClicked();
    void TearDown();

    std::shared_ptr<IWinStreakInfoView> view_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Spans the time the view is open; the close click is what ends it.
    bool isShowing_ = false;
    // Belongs to one showing. Its callback refers to this controller, so TearDown has to release
    // it before the view is reused or dropped.
    Engine::Subscription closeClicked_;
};

class IWinStreakInfoViewControllerFactory {
public:
    virtual ~IWinStreakInfoViewControllerFactory() = default;
    virtual std::shared_ptr<IWinStreakInfoViewController>
    Create(std::shared_ptr<IWinStreakInfoView> view) = 0;
};

class WinStreakInfoViewControllerFactory final : public IWinStreakInfoViewControllerFactory {
public:
    explicit WinStreakInfoViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}
    // Makes a new controller for each view, as a controller carries the state of one showing. The
    // presenter is shared between all controllers made here.
    std::shared_ptr<IWinStreakInfoViewController> Create(std::shared_ptr<IWinStreakInfoView> view) override {
        return std::make_shared<WinStreakInfoViewController>(std::move(view), viewPresenter_);
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

class IWinStreakInfoViewDisplayer {
public:
    virtual ~IWinStreakInfoViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

// Holds no view of its own: both the view and its controller are made anew along the chain, so a
// displayer can be kept and used again.
class WinStreakInfoViewDisplayer final : public IWinStreakInfoViewDisplayer {
public:
    WinStreakInfoViewDisplayer(std::shared_ptr<IWinStreakInfoViewInstantiator> instantiator,
                               std::shared_ptr<IWinStreakInfoViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IWinStreakInfoViewInstantiator> instantiator_;
    std::shared_ptr<IWinStreakInfoViewControllerFactory> controllerFactory_;
};

// Binds every widget that starts: dependencies, one refresh, and the info view on a click.
class WinStreakWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<WinStreakWidget> {
public:
    WinStreakWidgetLifecycleHandler(
        std::shared_ptr<IWinStreakWidgetViewDataGatherer> gatherer,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer);
    // Stops an info view routine that is still running. This happens in the destructor body, while
    // the displayer and the other members still exist.
    ~WinStreakWidgetLifecycleHandler() override { infoViewFiber_.Terminate(); }

    void InitializeComponent(WinStreakWidget* widget) override;
    // The counterpart of InitializeComponent. The widget's entry in infoClicks_ must go here, or a
    // later widget at the same address would meet a stale one.
    void TeardownComponent(WinStreakWidget* widget) override;
    const Fibers::Fiber& InfoViewFiber() const { return infoViewFiber_; }

private:
    void OnInfoClicked();

    std::shared_ptr<IWinStreakWidgetViewDataGatherer> gatherer_;
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer_;
    // One fiber for the whole handler, not one per widget, so clicks on different widgets share
    // the same info view run.
    Fibers::Fiber infoViewFiber_{Fibers::FiberBucket::Update};
    // The pointer serves as an identity and does not own the widget. The map holds at most one
    // subscription for a widget, so binding the same widget twice cannot leave two click listeners
    // under its key.
    std::unordered_map<const WinStreakWidget*, Engine::Subscription> infoClicks_;
};

// ---- refill view -------------------------------------------------------------------------------------

struct WinStreakRefillViewData {
    std::int32_t RefillCost = 0;
    KorvaneModules::GameItems::GameItemId RefillCurrencyId;
    // The tier the player gets back by paying. LostTier is kept apart from it because the two need
    // not be equal.
    std::int32_t RestoredTier = 0;
    std::int32_t LostTier = 0;
};

class IWinStreakRefillView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& RefillClicked() = 0;
    virtual Engine::Signal<>& DeclineClicked() = 0;
    virtual void Refresh(const WinStreakRefillViewData& viewData) = 0;
};

class WinStreakRefillView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                  public IWinStreakRefillView {
public:
    WinStreakRefillView() = default;
    // Copies the template settings and leaves out both signals and the click subscriptions, so a
    // clone starts without listeners. A new setting has to be added to this list as well.
    WinStreakRefillView(const WinStreakRefillView& other)
        : CanvasView(other), IWinStreakRefillView(other), costLabel(other.costLabel),
          refillButton(other.refillButton), declineButton(other.declineButton),
          closeButton(other.closeButton) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> costLabel;
    Engine::Ref<Engine::UI::Button> refillButton;
    Engine::Ref<Engine::UI::Button> declineButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& RefillClicked() override { return refillClicked_; }
    Engine::Signal<>& DeclineClicked() override { return declineClicked_; }
    void Refresh(const WinStreakRefillViewData& viewData) override;
    // Closing counts as declining: it raises the same signal as the decline button, so the
    // controller has two outcomes to handle, not three.
    void OnCloseButtonClicked() { declineClicked_.Raise(); }

protected:
    void Awake() override;
    // Releases all button connections together when the component is destroyed. The signals stay
    // usable for whoever still holds the view.
    void OnDestroy() override { clicks_.clear(); }

private:
    Engine::Signal<> refillClicked_, declineClicked_;
    std::vector<Engine::Subscription> clicks_;
};

// The context every refill is spent with.
KorvaneModules::StreakCore::StreakContext RefillContext();

class IWinStreakRefillViewDataGatherer {
public:
    virtual ~IWinStreakRefillViewDataGatherer() = default;
    virtual WinStreakRefillViewData Get() = 0;
};

// Keeps the config getter rather than a config value, so cost and currency can be read at the time
// of Get instead of being fixed at construction.
class WinStreakRefillViewDataGatherer final : public IWinStreakRefillViewDataGatherer {
public:
    WinStreakRefillViewDataGatherer(
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config)
        : levelWinStreak_(std::move(levelWinStreak)), config_(std::move(config)) {}
    WinStreakRefillViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config_;
};

class IWinStreakRefillViewController {
public:
    virtual ~IWinStreakRefillViewController() = default;
    // Ends when the view has closed.
    virtual Fibers::Routine ShowView() = 0;
};

// Tries the refill on a tap; a refused one is explained in a dialog over the still open view.
class WinStreakRefillViewController final
    : public IWinStreakRefillViewController,
      public std::enable_shared_from_this<WinStreakRefillViewController> {
public:
    // The two messages below match different reasons for a refused refill; FailureDialog chooses
    // by the StreakRefillResult it is given. A new kind of refusal needs a text of its own.
    static constexpr const char* FailureHeader = "Save Your Streak";
    static constexpr const char* AlreadyProgressedMessage =
        "Your streak has already moved on, so there is nothing to restore.";
    static constexpr const char* LackOfFundsMessage = "You don't have enough to restore your streak.";

    WinStreakRefillViewController(
        std::shared_ptr<IWinStreakRefillView> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IWinStreakRefillViewDataGatherer> gatherer,
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog)
        : view_(std::move(view)), viewPresenter_(std::move(viewPresenter)), gatherer_(std::move(gatherer)),
          levelWinStreak_(std::move(levelWinStreak)), dialog_(std::move(dialog)) {}
    // FailureDialog is a non-static routine and so has no owning reference to the controller.
    // Ending its fiber here keeps it from running on with a destroyed this.
    ~WinStreakRefillViewController() override { failureDialogFiber_.Terminate(); }
    Fibers::Routine ShowView() override;

private:
    // Takes an owning self, so the controller lives at least as long as the routine showing the
    // view, and with it the fiber of the failure dialog.
    static Fibers::Routine Show(std::shared_ptr<WinStreakRefillViewController> self);
    // Takes the result by value because the routine outlives the click handler that produced it.
    Fibers::Routine FailureDialog(KorvaneModules::StreakCore::StreakRefillResult result);
    // A refusal leaves the view open, so this can run more than once in one showing. The streak
    // may have changed since the view data was gathered, which is why the result of the refill
    // decides and not the displayed numbers.
    void OnRefillClicked();
    void Close();
    void TearDown();

    std::shared_ptr<IWinStreakRefillView> view_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IWinStreakRefillViewDataGatherer> gatherer_;
    // The same streak object the gatherer reads, so the offer shown and the refill attempted
    // concern the same streak.
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog_;
    Fibers::Fiber failureDialogFiber_{Fibers::FiberBucket::Update};
    bool isShowing_ = false;
    // Separate from isShowing_: it records that clean-up has been done, so that TearDown can be
    // reached from more than one path without repeating it.
    bool tornDown_ = false;
    // Holds the refill and decline listeners together, so one clear releases both.
    std::vector<Engine::Subscription> viewEvents_;
};

class IWinStreakRefillViewControllerFactory {
public:
    virtual ~IWinStreakRefillViewControllerFactory() = default;
    virtual std::shared_ptr<IWinStreakRefillViewController>
    Create(std::shared_ptr<IWinStreakRefillView> view) = 0;
};

class WinStreakRefillViewControllerFactory final : public IWinStreakRefillViewControllerFactory {
public:
    WinStreakRefillViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IWinStreakRefillViewDataGatherer> gatherer,
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog)
        : viewPresenter_(std::move(viewPresenter)), gatherer_(std::move(gatherer)),
          levelWinStreak_(std::move(levelWinStreak)), dialog_(std::move(dialog)) {}
    std::shared_ptr<IWinStreakRefillViewController>
    Create(std::shared_ptr<IWinStreakRefillView> view) override {
        // Each view gets its own controller, since the flags, the fiber and the subscriptions
        // describe a single showing. The services are shared.
        return std::make_shared<WinStreakRefillViewController>(std::move(view), viewPresenter_, gatherer_,
                                                               levelWinStreak_, dialog_);
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IWinStreakRefillViewDataGatherer> gatherer_;
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog_;
};

class IWinStreakRefillAssetModel {
public:
    virtual ~IWinStreakRefillAssetModel() = default;
    virtual std::shared_ptr<IWinStreakRefillView> CreateWinStreakRefillView() = 0;
    virtual Fibers::Routine CreateWinStreakRefillViewAsync(ViewResult<IWinStreakRefillView> result) = 0;
};

class WinStreakRefillAssetModel final : public IWinStreakRefillAssetModel {
public:
    std::shared_ptr<IWinStreakRefillView> CreateWinStreakRefillView() override;
    Fibers::Routine CreateWinStreakRefillViewAsync(ViewResult<IWinStreakRefillView> result) override;
};

class IWinStreakRefillViewInstantiator {
public:
    virtual ~IWinStreakRefillViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IWinStreakRefillView> result) = 0;
};

class WinStreakRefillViewInstantiator final : public IWinStreakRefillViewInstantiator {
public:
    explicit WinStreakRefillViewInstantiator(std::shared_ptr<IWinStreakRefillAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(ViewResult<IWinStreakRefillView> result) override;

private:
    std::shared_ptr<IWinStreakRefillAssetModel> assetModel_;
};

class IWinStreakRefillViewDisplayer {
public:
    virtual ~IWinStreakRefillViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

class WinStreakRefillViewDisplayer final : public IWinStreakRefillViewDisplayer {
public:
    WinStreakRefillViewDisplayer(std::shared_ptr<IWinStreakRefillViewInstantiator> instantiator,
                                 std::shared_ptr<IWinStreakRefillViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IWinStreakRefillViewInstantiator> instantiator_;
    std::shared_ptr<IWinStreakRefillViewControllerFactory> controllerFactory_;
};

// Offers the refill after the level that broke a streak, when the player can pay for it: a
// "PostLevel" runnable, so it comes after the level-end flow and before the way home.
class WinStreakRefillPlacement final : public KorvaneModules::Placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* Id = "WinStreakRefill";

    // The session events come in by reference and are not stored, so this object holds no share in
    // them; what it keeps is the subscription.
    WinStreakRefillPlacement(std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
                             std::shared_ptr<IWinStreakRefillViewDisplayer> displayer,
                             KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents);

    std::string ID() const override { return Id; }
    // Only right after a lost level whose loss reset a reached tier; once per loss.
    bool WillRun() override;
    // Expects WillRun to have agreed first; the checks for a lost tier and for enough funds belong
    // there.
    Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak_;
    std::shared_ptr<IWinStreakRefillViewDisplayer> displayer_;
    // Starts false, so there is nothing to offer until a session has ended while this object
    // exists. A loss from before its construction is not known here.
    bool lastSessionLost_ = false;
    // Declared last and therefore destroyed first, so the listener goes before the flag it writes
    // to.
    Engine::Subscription finalResult_;
};

// ---- composers ---------------------------------------------------------------------------------------

class ClientLevelWinStreakInfoSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit ClientLevelWinStreakInfoSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);
    // The product of this composer, which the widget composer takes as its infoViewDisplayer
    // argument.
    std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer;
};

// No products: its lifecycle handler binds every widget from now on.
class ClientLevelWinStreakWidgetSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ClientLevelWinStreakWidgetSystemComposer(
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<IWinStreakDisplayStateProvider> displayStateProvider,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<IWinStreakInfoViewDisplayer> infoViewDisplayer);
    const std::shared_ptr<WinStreakWidgetLifecycleHandler>& LifecycleHandler() const { return handler_; }

private:
    // Owned here, and destroying the handler also stops an open info view routine, so the composer
    // should live as long as widgets are to be served.
    std::shared_ptr<WinStreakWidgetLifecycleHandler> handler_;
};

class ClientLevelWinStreakRefillSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The last two parameters are optional as a pair: with just one of them no placement is made,
    // and the refill view can still be opened through refillViewDisplayer.
    ClientLevelWinStreakRefillSystemComposer(
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
            basicDialogViewController,
        // With both, the refill is offered after a level that broke the streak.
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry =
            nullptr,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents = nullptr);
    // Usable with or without the placement, for callers that want to open the refill view
    // themselves.
    std::shared_ptr<IWinStreakRefillViewDisplayer> refillViewDisplayer;
    // Null without a registry and session events.
    const std::shared_ptr<WinStreakRefillPlacement>& RefillPlacement() const { return placement_; }

private:
    std::shared_ptr<WinStreakRefillPlacement> placement_;
};

// The widget, info and refill templates in placeholder art, unless templates of their paths exist.
void RegisterWinStreakTemplates();
// The caller supplies the registry, so it must be run for each registry that has to know these
// view types.
void RegisterWinStreakViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::WinStreak
