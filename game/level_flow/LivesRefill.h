/*
 * Builds, shows and runs the lives screen, from a press on a lives button to the coin refill. A
 * gatherer packs the state into a whole LivesViewData value, which reaches the view through
 * Refresh, while the player's wishes come back from the view as signals. The flow knows the view
 * only as ILivesView and gets it from an asset model, so it does not depend on how the template is
 * built. Work that lasts over several frames runs as routines on fibers, and such routines hand
 * back their values through shared result objects. The composer takes the outside services from
 * which these parts are put together.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "game/level_flow/CoinFlowData.h"
#include "game/level_flow/ILivesRefillFlow.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Client::RewardGiver {
// Forward declarations are enough here because the header holds these types only through Ref and
// shared_ptr. A source file that calls into one of them or adds it as a component has to include
// the type's own header, as the template source does for the animator and the theme.
class InventoryTransferAnimator;
}
namespace Client::LevelPlayingContext {
class LevelPlayingContextTheme;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::LivesForInventoryItems {
class ILivesConfigGetter;
}
namespace KorvaneModules::Purchasing {
class IPurchaseRunnerFactory;
}
namespace KorvaneModules::Teams {
class ILifeInboxItemRetriever;
class ILivesViewCloseRequest;
} // namespace KorvaneModules::Teams

namespace Client::LivesRefill {

// The key under which the built-in template is looked up and registered, so a template registered
// elsewhere for this screen has to use the same path.
inline constexpr const char* LivesViewPath = "LivesRefill/LivesView";
// {0} is the place of the price: a cost of 900 gives the coin sprite followed by 900. The sprite
// tag is markup, which is why the refill button of the built-in template is made with a rich label
// instead of a plain one.
inline constexpr const char* RefillCostFormat = "Refill <sprite name=\"Currency_Coin\"> {0}";
inline constexpr const char* TimerFullText = "Full";

// Being out of lives is not a status of its own: it is Regenerating with a count of 0. A new value
// here also needs a root object in the template, since each status has its own pivot in LivesView.
enum class LivesViewStatus : std::int32_t { Regenerating = 0, Full = 1, Unlimited = 2 };

// A full snapshot, not a change: a later value replaces an earlier one completely, so no order of
// partial updates has to be kept. A default-built value reads as Regenerating with 0 of 0 lives.
struct LivesViewData {
    LivesViewStatus Status = LivesViewStatus::Regenerating;
    std::int32_t CurrentAmountOfLives = 0;
    std::int32_t MaxAmountOfLives = 0;
    // Kept apart from UnlimitedSecondsLeft because the two times belong to different statuses;
    // Status tells which of them matters.
    std::int32_t LivesRegenerationTimeLeft = 0;
    std::int32_t LivesRefillCost = 0;
    std::int32_t UnlimitedSecondsLeft = 0;
    std::int32_t UnclaimedLivesCount = 0;
    // The screen's theme; the flow always sets it.
    std::optional<KorvaneModules::LevelAbstractions::LevelPlayingContext> LevelPlayingContext;
};

struct LivesRefillPurchasedData {
    KorvaneModules::GameItems::GameItemAmount CoinsSpent;
    KorvaneModules::GameItems::GameItemAmount LivesReceived;
};

// Purchased is the zero value, so a value-initialized result reads as a purchase. A routine that
// reports this type therefore has to write it on its cancelled path too.
enum class LivesPurchaseResult : std::int32_t { Purchased = 0, Cancelled = 1 };

// A label counting whole seconds down to a deadline, in unscaled time; at zero it shows its
// times-up text and raises `Expired` once.
class CountdownTimer final : public Engine::ScriptBehaviour {
public:
    CountdownTimer() = default;

    // Template setting.
    Engine::Ref<Engine::UI::Text> label;

    // Returned by reference, so that listeners subscribe to the timer's own signal and not to a
    // copy.
    Engine::Signal<>& Expired() { return expired_; }
    void SetTimesUpText(std::string text);
    // Starts anew from `seconds`.
    void Initialize(std::int32_t seconds);
    // Moves the deadline of a running count-down.
    void Refresh(std::int32_t seconds);
    // Changes the flag alone: the remaining time and running_ stay as they are, so a paused timer
    // still answers true to IsRunning. Ask both IsRunning and IsPaused to learn whether time is
    // passing.
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    bool IsRunning() const { return running_; }
    // Gives whole seconds, although the remainder is stored with its fraction; don't feed the
    // answer back into Refresh expecting the exact same deadline.
    std::int32_t SecondsLeft() const;

protected:
    void Update() override;

private:
    void Show();

    Engine::Signal<> expired_;
    std::string timesUpText_;
    // A double because frame steps are far shorter than a second: at 60 frames a second each step
    // is about 0.017, which whole numbers would cut to 0, and the countdown would stand still.
    double secondsLeft_ = 0;
    // False at first, so a timer that a template has just added does not count as running before
    // it is given a time.
    bool running_ = false;
    bool paused_ = false;
};

// One ad slot of the lives screen.
class LivesAdWidget final : public Engine::ScriptBehaviour,
                            public KorvaneModules::Ads::IRewardedVideoAdsView {
public:
    LivesAdWidget() = default;

    // Template settings.
    std::string adGroupContext;
    // The place in the template that belongs to this slot; a transform is enough, since the ads
    // widget itself comes from outside through PositionAdsWidget.
    Engine::Ref<Engine::Transform> widgetPivot;

    std::string SupportsAdsWidgetContext() const override { return adGroupContext; }
    void PositionAdsWidget(KorvaneModules::Ads::IRewardedVideoAdsWidget& widget) override;
};

// IView is a virtual base so that a class which also reaches IView along another virtual path
// holds a single IView part. LivesView joins this interface with CanvasView, and making the
// inheritance plain could leave it with two.
class ILivesView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& Closed() = 0;
    virtual Engine::Signal<>& RefillRequested() = 0;
    virtual Engine::Signal<>& RefreshRequested() = 0;
    // The pointers carry no ownership and the vector is a new one at each call. Don't keep them
    // beyond the life of the view.
    virtual std::vector<LivesAdWidget*> AdWidgets() const = 0;
    // False while the exchange animation of a refill plays.
    virtual bool IsIdle() const = 0;
    virtual void Refresh(LivesViewData data) = 0;
    // Separate from Refresh because it reports an event, with what was paid and what was received,
    // where Refresh reports a state.
    virtual void RefillPurchased(LivesRefillPurchasedData data) = 0;
};

// The lives screen: the lives count and its timer, and while lives are missing, the refill for
// coins or the team inbox. Data that comes during the exchange animation waits for its end.
class LivesView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public ILivesView {
public:
    LivesView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Text> statusText;
    // In the built-in template the three status roots cover the same part of the panel, so two
    // active at once would be drawn over each other. Show exactly one, chosen by the status.
    Engine::Ref<Engine::GameObject> regeneratingPivot;
    Engine::Ref<Engine::GameObject> fullPivot;
    Engine::Ref<Engine::GameObject> unlimitedPivot;
    // This container and the inbox one fill the same strip at the bottom of the panel in the
    // built-in template, so they are alternatives too.
    Engine::Ref<Engine::GameObject> buyButtonContainer;
    Engine::Ref<Engine::GameObject> inboxButtonContainer;
    // The out-of-lives offer: its lives would be cut at the limit, so it is shown only without lives.
    Engine::Ref<Engine::GameObject> offerCardContainer;
    // The count has two labels because the regenerating and the full root each have a heart of
    // their own. The unlimited root shows fixed text, so the view holds no label for it.
    Engine::Ref<Engine::UI::Text> livesAmount;
    Engine::Ref<Engine::UI::Text> fullLivesAmount;
    Engine::Ref<Engine::UI::RichTextLabel> refillCost;
    Engine::Ref<CountdownTimer> timer;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> refillButton;
    // Four texts stand against three statuses, since the enum has no value for a player without
    // lives; that case can be told only from a count of 0.
    std::string noLivesText = "Out of Lives";
    std::string regeneratingText = "Lives";
    std::string fullText = "Lives Full";
    std::string unlimitedText = "Unlimited Lives";
    Engine::Ref<RewardGiver::InventoryTransferAnimator> purchaseAnimator;
    Engine::Ref<Engine::Transform> purchasePivot;
    // The built-in template leaves this list empty; a template that extends it can add slots here,
    // and AdWidgets is how the flow gets to them.
    std::vector<Engine::Ref<LivesAdWidget>> adWidgets;
    // Takes the context of each view data; optional.
    Engine::Ref<Client::LevelPlayingContext::LevelPlayingContextTheme> difficultyTheme;

    Engine::Signal<>& Closed() override { return closed_; }
    Engine::Signal<>& RefillRequested() override { return refillRequested_; }
    Engine::Signal<>& RefreshRequested() override { return refreshRequested_; }
    std::vector<LivesAdWidget*> AdWidgets() const override;
    // Read from the fiber itself, so there is no separate flag that could stay set when the
    // animation is cut short.
    bool IsIdle() const override { return purchaseFiber_.IsTerminated(); }
    void Refresh(LivesViewData data) override;
    void RefillPurchased(LivesRefillPurchasedData data) override;
    // Bought offers shown inside the screen close it this way.
    void RequestClose() { closed_.Raise(); }

    // The data on screen and the theme the screen took, for the flow's tests.
    const std::optional<LivesViewData>& ViewData() const { return viewData_; }
    const std::optional<LivesViewData>& HeldViewData() const { return heldViewData_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply(LivesViewData data);
    void ShowState(const LivesViewData& data);
    void ShowTimer(const LivesViewData& data);

    Engine::Signal<> closed_;
    Engine::Signal<> refillRequested_;
    Engine::Signal<> refreshRequested_;
    // Sits in the Manual bucket, unlike the fiber of the lifecycle handler, which is in the Update
    // one. While it has not terminated, the view is not idle.
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Manual};
    bool initialized_ = false;
    // Empty means that no status has been taken yet. A plain enum could not say so, because its
    // zero value is Regenerating, a real status.
    std::optional<LivesViewStatus> timerStatus_;
    std::optional<LivesViewData> viewData_;
    // One slot and not a queue: as each snapshot describes the full state, only the newest one is
    // worth showing after the animation. If data with 3 lives and then data with 4 lives comes in,
    // the 3 can be dropped.
    std::optional<LivesViewData> heldViewData_;
    Engine::Subscription timerExpired_;
    // Two handles for the two buttons that the view refers to, close and refill. The inbox button
    // is not among them: the template connects its press itself.
    Engine::Subscription buttonClicks_[2];
};

using LivesViewResult = Fibers::EnumeratorResult<std::shared_ptr<ILivesView>>;

// Lets the flow ask for a view without knowing the template path, and lets another source of views
// take its place. Check the result for null before use.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // Null when the template holds no lives view.
    virtual std::shared_ptr<ILivesView> CreateLivesView() = 0;
    // A routine returns steps and not a value, so the view is delivered in `result`. It is shared
    // so that it lives as long as either side needs it; read it only after the routine has ended.
    virtual Fibers::Routine CreateLivesViewAsync(std::shared_ptr<LivesViewResult> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    AssetModel();
    std::shared_ptr<ILivesView> CreateLivesView() override;
    Fibers::Routine CreateLivesViewAsync(std::shared_ptr<LivesViewResult> result) override;
};

class ILivesViewDataGatherer {
public:
    virtual ~ILivesViewDataGatherer() = default;
    virtual LivesViewData Get() = 0;
};

// Joins lives, configuration and team inbox in one snapshot, so that the view needs none of these
// services. It stores nothing but the three sources.
class LivesViewDataGatherer final : public ILivesViewDataGatherer {
public:
    LivesViewDataGatherer(std::shared_ptr<KorvaneModules::Lives::ILives> lives,
                          std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config,
                          std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever> inbox)
        : lives_(std::move(lives)), config_(std::move(config)), inbox_(std::move(inbox)) {}
    LivesViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config_;
    std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever> inbox_;
};

class LivesRefillPurchasedDataGatherer final {
public:
    LivesRefillPurchasedDataGatherer(
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config)
        : lives_(std::move(lives)), config_(std::move(config)) {}
    // The count has to be passed in because, once the refill is done, the lives object no longer
    // tells what it was. Read it before paying: with 2 lives before and 5 after, the refill
    // brought 3.
    LivesRefillPurchasedData Get(std::int32_t livesBeforePurchase);

private:
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config_;
};

// The refill as a coin purchase: all lives up to the regeneration maximum at the configured price.
class CoinFlowDataGathererForLivesRefill final {
public:
    static constexpr const char* SourceCategory = "Shop";
    static constexpr const char* AnalyticsTag = "Lives";

    CoinFlowDataGathererForLivesRefill(
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config)
        : lives_(std::move(lives)), config_(std::move(config)) {}
    // Nothing is kept between calls, as the class holds only its two sources. Ask again for each
    // purchase instead of storing an answer, because the lives and the price may have changed.
    RaviZezu::CoinFlowData Get();

private:
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> config_;
};

class ILivesPurchaser {
public:
    virtual ~ILivesPurchaser() = default;
    // Payment may take many frames, so this is a routine. Ending does not mean that something was
    // bought; only the value in `result` tells the two outcomes apart.
    virtual Fibers::Routine
    Purchase(std::shared_ptr<Fibers::EnumeratorResult<LivesPurchaseResult>> result) = 0;
};

// Pays the refill through the purchase runners, then fills the lives. Without a runner for coin
// purchases nothing is bought.
class LivesPurchaser final : public ILivesPurchaser {
public:
    static constexpr const char* RefillSourceDetails = "RefillLives";

    LivesPurchaser(std::shared_ptr<CoinFlowDataGathererForLivesRefill> coinFlowData,
                   std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
                   std::shared_ptr<KorvaneModules::Lives::ILives> lives)
        : coinFlowData_(std::move(coinFlowData)), purchaseRunners_(std::move(purchaseRunners)),
          lives_(std::move(lives)) {}
    Fibers::Routine Purchase(std::shared_ptr<Fibers::EnumeratorResult<LivesPurchaseResult>> result) override;

private:
    // The gatherer is held and not its data, so the amounts can be worked out at the time of the
    // purchase and not when the purchaser is made.
    std::shared_ptr<CoinFlowDataGathererForLivesRefill> coinFlowData_;
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners_;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives_;
};

// Holds what is the same for all showings. What differs from one showing to the next, such as the
// ads placement, the inbox option and the theme, is passed to LivesFlow separately. Copying the
// struct copies shared pointers, so each copy refers to the same services.
struct LivesFlowServices {
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<ILivesViewDataGatherer> viewDataGatherer;
    std::shared_ptr<LivesRefillPurchasedDataGatherer> purchasedDataGatherer;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives;
    std::shared_ptr<ILivesPurchaser> purchaser;
    std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest> closeRequest;
};

// One showing of the lives screen, until it is closed.
class LivesFlow final : public ILivesFlow {
public:
    // Only stores its arguments: view_ is still null afterwards, so creating a flow shows nothing
    // until Run is started.
    LivesFlow(LivesFlowServices services,
              std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacement> adsPlacement,
              bool hideGoToTeamsInInbox,
              std::optional<KorvaneModules::LevelAbstractions::LevelPlayingContext> themeContext)
        : services_(std::move(services)), adsPlacement_(std::move(adsPlacement)),
          hideGoToTeamsInInbox_(hideGoToTeamsInInbox), themeContext_(std::move(themeContext)) {}

    Fibers::Routine Run() override;

private:
    void Refresh();
    // A signal listener cannot wait, so the part that lasts over frames is split off into the
    // Refill routine, with refillFiber_ to run it.
    void OnRefillRequested();
    Fibers::Routine Refill();
    // Sets a flag and touches neither view_ nor the refill fiber, so a listener can call it while
    // the view is still raising its signal without the view vanishing underneath.
    void Close() { close_ = true; }

    LivesFlowServices services_;
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacement> adsPlacement_;
    bool hideGoToTeamsInInbox_;
    // Empty when the caller names no theme, although the view data that the flow passes on always
    // carries one.
    std::optional<KorvaneModules::LevelAbstractions::LevelPlayingContext> themeContext_;
    // Apart from the fiber that runs Run, so a payment under way does not hold up the screen's own
    // routine.
    Fibers::Fiber refillFiber_{Fibers::FiberBucket::Manual};
    std::shared_ptr<ILivesView> view_;
    bool close_ = false;
};

class LivesRefillFlowFactory final : public ILivesRefillFlowFactory {
public:
    LivesRefillFlowFactory(LivesFlowServices services,
                           std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> adsPlacements)
        : services_(std::move(services)), adsPlacements_(std::move(adsPlacements)) {}

    std::shared_ptr<ILivesFlow>
    CreateFlow(bool hideGoToTeamsInInbox,
               std::optional<KorvaneModules::LevelAbstractions::LevelPlayingContext> themeContext) override;

private:
    LivesFlowServices services_;
    // A factory and not a finished placement, so that each flow can be given a placement of its
    // own.
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> adsPlacements_;
};

// Any lives button of the interface.
class LivesRefillWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    LivesRefillWidget() = default;

    // Template setting.
    Engine::Ref<Engine::UI::Button> inventoryButton;
};

// Opens the lives screen from every lives button, one screen at a time.
class LivesRefillLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<LivesRefillWidget> {
public:
    explicit LivesRefillLifecycleHandler(std::shared_ptr<ILivesRefillFlowFactory> flows)
        : ComponentLifecycleHandler(InitializationTiming::Creation), flows_(std::move(flows)) {}

    void InitializeComponent(LivesRefillWidget* widget) override;
    // The pointer is the key under which the button's click subscription is found in clicks_, and
    // it has to match the one given to InitializeComponent. Several buttons can be alive at the
    // same time.
    void TeardownComponent(LivesRefillWidget* widget) override;
    // There is one fiber for all buttons, so a screen counts as running whichever of them opened
    // it.
    bool IsFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void Open();

    std::shared_ptr<ILivesRefillFlowFactory> flows_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Compared only, never followed.
    std::vector<std::pair<const LivesRefillWidget*, Engine::Subscription>> clicks_;
};

class LivesRefillSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Takes a ready placement factory, so callers can supply their own. The other constructor
    // makes one and delegates here, so wiring added to this constructor applies to both.
    LivesRefillSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> livesConfig,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> adsPlacements,
        std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever> inbox,
        std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest> closeRequest);
    // The game's: the lives screen's ad placement is made over the rewarded-video views and the items.
    LivesRefillSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> livesConfig,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsViewControllerFactory> adsViewControllers,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever> inbox,
        std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest> closeRequest)
        : LivesRefillSystemComposer(
              std::move(viewPresenter), std::move(livesConfig), std::move(lives), std::move(purchaseRunners),
              std::make_shared<KorvaneModules::Ads::LivesRefillRewardedAdsPlacementFactory>(
                  std::move(adsViewControllers), std::move(items)),
              std::move(inbox), std::move(closeRequest)) {}

    const std::shared_ptr<LivesRefillFlowFactory>& FlowFactory() const { return flowFactory_; }

    // Typed as the interface, for users that only create flows; FlowFactory gives the concrete
    // class.
    std::shared_ptr<ILivesRefillFlowFactory> livesRefillFlowFactory;

private:
    std::shared_ptr<LivesRefillFlowFactory> flowFactory_;
    std::shared_ptr<LivesRefillLifecycleHandler> lifecycleHandler_;
};

// The built-in lives screen, for templates that extend it.
void BuildLivesView(Engine::GameObject& root);
// Registers the built-in lives screen template unless one of its path exists.
void RegisterLivesViewTemplate();

} // namespace Client::LivesRefill
