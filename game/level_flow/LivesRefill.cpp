/*
 * Runs the lives screen from opening to teardown: it shows the player's lives, sells a refill for
 * coins and animates the purchase. LivesFlow creates the view, subscribes to its signals and steps
 * the refill fiber once a frame until the flow is closed. The gatherers turn the lives service and
 * the price configuration into plain data that the view displays, so the view never asks the
 * services itself. While the purchase animation plays, the view holds back new data and applies it
 * at the end. The composer wires these parts together and also opens the same flow from lives
 * buttons elsewhere in the game.
 */
#include "game/level_flow/LivesRefill.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/items/lives/ILives.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LogCategory.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "social/teams/LivesInbox.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <algorithm>
#include <cmath>

namespace Client::LivesRefill {

using Fibers::Routine;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::LevelAbstractions::LevelPlayingContext;

namespace {

// Used both for the reward in the coin flow's data and for the amounts in the purchase animation.
const GameItemId LifeItem{"Inventory", "Life"};
const GameItemId CoinItem{"Inventory", "Coin"};

// The small helpers here skip a reference that resolves to null, so a template may leave out a
// label, object or button without breaking the screen.
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(std::move(text));
}

void SetText(const Engine::Ref<Engine::UI::RichTextLabel>& label, std::string text) {
    if (Engine::UI::RichTextLabel* target = label.get()) target->SetText(std::move(text));
}

void SetVisible(const Engine::Ref<Engine::GameObject>& object, bool visible) {
    if (Engine::GameObject* target = object.get()) target->SetActive(visible);
}

Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    // A missing button gives an empty subscription, which callers can store and reset like a real
    // one.
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}

// The configured price, or the module's default when none is in force.
std::int32_t RefillCost(KorvaneModules::LivesForInventoryItems::ILivesConfigGetter& config) {
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::LivesConfig> current = config.Get();
    return current != nullptr ? current->CostAmount
                              : KorvaneModules::LivesForInventoryItems::LivesConfig{}.CostAmount;
}

} // namespace

// --- CountdownTimer ---

void CountdownTimer::SetTimesUpText(std::string text) {
    timesUpText_ = std::move(text);
    // A running countdown keeps its digits; the new text appears when it reaches zero.
    if (!running_) Show();
}

void CountdownTimer::Initialize(std::int32_t seconds) {
    // Starting afresh lifts a pause, while Refresh alone corrects the time and leaves the pause as
    // it was.
    paused_ = false;
    Refresh(seconds);
}

void CountdownTimer::Refresh(std::int32_t seconds) {
    // Negative input counts as zero: -3 stops the timer and shows the time's-up text. Expired is
    // not raised from here, only from Update, so a refresh that brings zero seconds cannot set off
    // another refresh.
    secondsLeft_ = std::max(seconds, 0);
    running_ = secondsLeft_ > 0;
    Show();
}

std::int32_t CountdownTimer::SecondsLeft() const {
    // Rounds up, so 0.2 seconds left still reads as 1 and zero is reached only when the time is
    // really over.
    return static_cast<std::int32_t>(std::ceil(secondsLeft_));
}

void CountdownTimer::Update() {
    if (!running_ || paused_) return;
    // Remembered so that the label is rewritten only when the whole second changes: from 5.0, a
    // step of 0.3 leaves 4.7, which still reads 5, and three more such steps reach 3.8, which
    // reads 4.
    const std::int32_t shown = SecondsLeft();
    // Unscaled time keeps the countdown going at real speed when the game's time scale is slowed
    // or zero.
    secondsLeft_ -= Engine::Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0) {
        // The timer is fully stopped before Expired is raised, because a listener may restart it:
        // the view answers by requesting a refresh, and that can set a new time on this same
        // timer. Returning right after the signal leaves that new state untouched.
        secondsLeft_ = 0;
        running_ = false;
        Show();
        expired_.Raise();
        return;
    }
    if (SecondsLeft() != shown) Show();
}

void CountdownTimer::Show() {
    SetText(label, secondsLeft_ > 0 ? L::FormatSecondsAsColumnSeparated(SecondsLeft(), timesUpText_, false)
                                    : timesUpText_);
}

// --- LivesAdWidget ---

void LivesAdWidget::PositionAdsWidget(KorvaneModules::Ads::IRewardedVideoAdsWidget& widget) {
    Engine::Transform* pivot = widgetPivot.get();
    Engine::Transform* placed = widget.Widget();
    // Without a pivot or a built widget the ad stays where it is.
    if (pivot == nullptr || placed == nullptr) return;
    // The widget keeps its local position, rotation and scale, so it lands relative to the pivot
    // instead of staying at its old place in the world.
    placed->SetParent(pivot, /*worldPositionStays=*/false);
    // The view's camera draws only its own layer: the widget's every part goes there, not its root alone.
    ::GameObjectExtensions::SetLayerRecursively(placed->gameObject(), pivot->gameObject()->layer());
}

// --- LivesView ---

void LivesView::Awake() {
    CanvasView::Awake();
    // The view only raises signals for its buttons; LivesFlow decides what closing or refilling
    // means.
    buttonClicks_[0] = Listen(closeButton, [this] { closed_.Raise(); });
    buttonClicks_[1] = Listen(refillButton, [this] { refillRequested_.Raise(); });
}

// Gives only the widgets that still exist, as plain pointers without ownership.
std::vector<LivesAdWidget*> LivesView::AdWidgets() const {
    std::vector<LivesAdWidget*> widgets;
    for (const Engine::Ref<LivesAdWidget>& widget : adWidgets)
        if (LivesAdWidget* alive = widget.get()) widgets.push_back(alive);
    return widgets;
}

void LivesView::Refresh(LivesViewData data) {
    // Busy with the purchase animation: only the newest data is kept, a later call overwriting an
    // earlier one, and Update applies it when the animation ends.
    if (!IsIdle()) {
        heldViewData_ = std::move(data);
        return;
    }
    Apply(std::move(data));
}

void LivesView::Apply(LivesViewData data) {
    viewData_ = data;
    // Set up once, on the first data: a second subscription would ask for two refreshes at each
    // expiry.
    if (!initialized_) {
        initialized_ = true;
        if (CountdownTimer* countdown = timer.get()) {
            // An expired countdown means the lives may have changed, so the flow is asked to
            // gather fresh data.
            timerExpired_ = countdown->Expired().Subscribe([this] { refreshRequested_.Raise(); });
            countdown->SetTimesUpText(L::Get(TimerFullText));
        }
    }
    ShowState(data);
    if (difficultyTheme && data.LevelPlayingContext) difficultyTheme->Set(*data.LevelPlayingContext);
}

void LivesView::ShowState(const LivesViewData& data) {
    SetVisible(regeneratingPivot, data.Status == LivesViewStatus::Regenerating);
    SetVisible(fullPivot, data.Status == LivesViewStatus::Full);
    SetVisible(unlimitedPivot, data.Status == LivesViewStatus::Unlimited);
    switch (data.Status) {
    case LivesViewStatus::Full:
        SetText(statusText, L::Get(fullText));
        break;
    case LivesViewStatus::Unlimited:
        SetText(statusText, L::Get(unlimitedText));
        break;
    case LivesViewStatus::Regenerating:
        // Regenerating covers both an empty and a partly filled stock, and only the text tells
        // them apart.
        SetText(statusText, L::Get(data.CurrentAmountOfLives == 0 ? noLivesText : regeneratingText));
        break;
    }
    SetText(livesAmount, std::to_string(data.CurrentAmountOfLives));
    SetText(fullLivesAmount, std::to_string(data.CurrentAmountOfLives));
    SetText(refillCost, System::Format(L::Get(RefillCostFormat), data.LivesRefillCost));
    // The two buttons exclude each other. With 3 of 5 lives and nothing unclaimed the buy button
    // shows; with 2 unclaimed lives the inbox button takes its place; at 5 of 5 neither shows.
    const bool missing = data.CurrentAmountOfLives < data.MaxAmountOfLives;
    SetVisible(buyButtonContainer, missing && data.UnclaimedLivesCount < 1);
    SetVisible(inboxButtonContainer, missing && data.UnclaimedLivesCount > 0);
    // The offer card is for a player with no lives at all who is waiting for the next one.
    SetVisible(offerCardContainer,
               data.Status == LivesViewStatus::Regenerating && data.CurrentAmountOfLives < 1);
    ShowTimer(data);
}

void LivesView::ShowTimer(const LivesViewData& data) {
    CountdownTimer* countdown = timer.get();
    if (countdown == nullptr) return;
    // Nothing to count down when full. timerStatus_ keeps its value, so a return to the earlier
    // status refreshes the timer rather than starting it afresh.
    if (data.Status == LivesViewStatus::Full) {
        countdown->gameObject()->SetActive(false);
        return;
    }
    countdown->gameObject()->SetActive(true);
    const std::int32_t seconds = data.Status == LivesViewStatus::Regenerating ? data.LivesRegenerationTimeLeft
                                                                              : data.UnlimitedSecondsLeft;
    // The same status corrects the running countdown and respects a pause; a change of status,
    // such as regenerating to unlimited, begins a new countdown.
    if (timerStatus_ == data.Status) {
        countdown->Refresh(seconds);
    } else {
        countdown->Initialize(seconds);
        timerStatus_ = data.Status;
    }
}

void LivesView::RefillPurchased(LivesRefillPurchasedData data) {
    // The countdown stands still during the animation, so it cannot expire in the middle of it;
    // Update resumes it afterwards.
    if (CountdownTimer* countdown = timer.get()) countdown->Pause();
    RewardGiver::InventoryTransferAnimator* animator = purchaseAnimator.get();
    if (animator == nullptr) {
        // Nothing to play: the screen stays as idle as it was.
        if (CountdownTimer* countdown = timer.get()) countdown->Resume();
        return;
    }
    purchaseFiber_.Start(animator->AnimateExchange(data.CoinsSpent, data.LivesReceived, purchasePivot.get()));
}

void LivesView::Update() {
    // Does work only while a purchase animation is running; the lines after the step run once, in
    // the frame the animation finishes.
    if (purchaseFiber_.IsTerminated()) return;
    purchaseFiber_.Step();
    if (!purchaseFiber_.IsTerminated()) return;
    if (CountdownTimer* countdown = timer.get()) countdown->Resume();
    if (heldViewData_) {
        // Moved out and cleared before it is applied, so the same data cannot be applied twice.
        LivesViewData held = std::move(*heldViewData_);
        heldViewData_.reset();
        Apply(std::move(held));
    }
}

void LivesView::OnDestroy() {
    // The animation is ended and the signals are dropped before the base class tears the view
    // down.
    purchaseFiber_.Terminate();
    timerExpired_.Reset();
    for (Engine::Subscription& click : buttonClicks_)
        click.Reset();
    CanvasView::OnDestroy();
}

// --- Assets and data ---

AssetModel::AssetModel() {
    // The template must be registered before CreateLivesView can instantiate it by path.
    RegisterLivesViewTemplate();
}

std::shared_ptr<ILivesView> AssetModel::CreateLivesView() {
    Engine::GameObject* instance = Engine::Object::Instantiate(LivesViewPath);
    if (instance == nullptr) return nullptr;
    auto* view = instance->GetComponent<LivesView>();
    if (view == nullptr) {
        // An instance without the view component is of no use to the caller and would otherwise
        // stay in the scene.
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    // Shares ownership with the component's existing owner while pointing at its interface; a
    // fresh shared_ptr from the raw pointer would start a second count and delete the view twice.
    return std::shared_ptr<ILivesView>(view->shared_from_this(), view);
}

Routine AssetModel::CreateLivesViewAsync(std::shared_ptr<LivesViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = CreateLivesView();
}

LivesViewData LivesViewDataGatherer::Get() {
    LivesViewData data;
    data.CurrentAmountOfLives = lives_->GetLivesCount();
    data.MaxAmountOfLives = lives_->LifeRegenerationMaxCount();
    // Order matters: unlimited lives win over a full stock, and a count above the maximum still
    // reads as full. With 5 of 5 the status is Full, with 4 of 5 Regenerating, and with unlimited
    // lives Unlimited in both cases.
    if (lives_->HasUnlimitedLives())
        data.Status = LivesViewStatus::Unlimited;
    else if (data.CurrentAmountOfLives >= data.MaxAmountOfLives)
        data.Status = LivesViewStatus::Full;
    else
        data.Status = LivesViewStatus::Regenerating;
    data.LivesRegenerationTimeLeft = lives_->GetRegenerationTimeLeft();
    data.LivesRefillCost = RefillCost(*config_);
    data.UnlimitedSecondsLeft = lives_->GetTimeLeftForUnlimitedLives();
    // Without an inbox there is nothing to claim, which leaves the buy button as the way to
    // refill.
    data.UnclaimedLivesCount = inbox_ != nullptr ? inbox_->GetUnclaimedItemCount() : 0;
    return data;
}

// Works out what was received from the count before the purchase: 1 life before and 5 now gives 4
// lives. Call it only after the lives have been filled.
LivesRefillPurchasedData LivesRefillPurchasedDataGatherer::Get(std::int32_t livesBeforePurchase) {
    return {GameItemAmount(CoinItem, RefillCost(*config_)),
            GameItemAmount(LifeItem, lives_->GetLivesCount() - livesBeforePurchase)};
}

RaviZezu::CoinFlowData CoinFlowDataGathererForLivesRefill::Get() {
    RaviZezu::CoinFlowData data;
    data.Context.SourceCategory = SourceCategory;
    data.Context.AnalyticsTag = AnalyticsTag;
    data.CoinPurchase = std::make_shared<ShopClient::CoinPurchase>();
    data.CoinPurchase->CoinPrice = RefillCost(*config_);
    data.PurchasedRewards = std::make_shared<KorvaneModules::GameItems::GameItemsPackage>();
    // Names the full maximum, not the missing part: with 2 of 5 lives left it still lists 5.
    data.PurchasedRewards->Items.emplace_back(LifeItem, lives_->LifeRegenerationMaxCount());
    return data;
}

Routine LivesPurchaser::Purchase(std::shared_ptr<Fibers::EnumeratorResult<LivesPurchaseResult>> result) {
    namespace Purchasing = KorvaneModules::Purchasing;
    // Cancelled is the answer from the start, so each early exit below reports a purchase that did
    // not happen.
    result->value = LivesPurchaseResult::Cancelled;
    RaviZezu::CoinFlowData data = coinFlowData_->Get();
    // The runner only pays: the lives come from filling them below, never from the items service.
    std::shared_ptr<Purchasing::IPurchaseRunner> runner =
        purchaseRunners_ != nullptr ? purchaseRunners_->Create(Purchasing::PurchaseRunnerData(
                                          data.CoinPurchase, nullptr, data.Context))
                                    : nullptr;
    if (runner == nullptr) co_return;
    auto bought = std::make_shared<Fibers::EnumeratorResult<Purchasing::PurchaseRunnerResult>>();
    bought->value = Purchasing::PurchaseRunnerResult::Cancelled;
    co_yield runner->Run(bought);
    // Lives are filled only after the payment has gone through, and the caller hears of success
    // only after that.
    if (bought->value != Purchasing::PurchaseRunnerResult::Purchased) co_return;
    KorvaneModules::Lives::LivesContext context;
    context.SourceDetails = RefillSourceDetails;
    lives_->FillAllLives(&context);
    result->value = LivesPurchaseResult::Purchased;
}

// --- The flow ---

Routine LivesFlow::Run() {
    // Cleared at the start, so an earlier close does not end this run at once.
    close_ = false;
    view_ = services_.assetModel->CreateLivesView();
    if (view_ == nullptr) {
        // A screen that cannot be shown must not hold the level road behind it.
        Log::Error(LevelFlow::LogCategory::Instance(),
                   [] { return std::string("LivesFlow: the lives screen template holds no lives view."); });
        co_return;
    }
    std::shared_ptr<ILivesView> view = view_;
    std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest> closeRequest = services_.closeRequest;
    // Shared with the exit handler, which clears these same subscriptions whichever way the run
    // ends.
    auto subscriptions = std::make_shared<std::vector<Engine::Subscription>>();
    subscriptions->push_back(view->Closed().Subscribe([this] { Close(); }));
    subscriptions->push_back(view->RefreshRequested().Subscribe([this] { Refresh(); }));
    subscriptions->push_back(view->RefillRequested().Subscribe([this] { OnRefillRequested(); }));
    if (closeRequest != nullptr) {
        subscriptions->push_back(closeRequest->CloseRequested().Subscribe([this] { Close(); }));
        // Lasts only for this run: the exit handler sets it back to false.
        closeRequest->SetHideGoToTeamsInInbox(hideGoToTeamsInInbox_);
    }
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacement> placement = adsPlacement_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter =
        services_.viewPresenter;
    // Undone also when the caller's fiber ends mid-run.
    co_yield Fibers::Fiber::OnExit{[this, view, closeRequest, subscriptions, placement, presenter] {
        // The refill is stopped first, so it cannot continue against a view that is being taken
        // down; the signals and ads go next, and the view itself last.
        refillFiber_.Terminate();
        subscriptions->clear();
        if (closeRequest != nullptr) closeRequest->SetHideGoToTeamsInInbox(false);
        if (placement != nullptr) placement->CleanUp();
        presenter->HideInstantly(view);
        // Hiding may already have destroyed the object, so it is checked before being destroyed
        // here.
        if (Engine::GameObject* object = view->ViewGameObject(); Engine::IsAlive(object))
            Engine::Object::Destroy(object);
        view_.reset();
    }};
    // Ads are optional. Each widget is passed as a pointer sharing the component's ownership, and
    // the callback closes the flow.
    if (placement != nullptr)
        for (LivesAdWidget* widget : view->AdWidgets())
            placement->Setup(std::shared_ptr<KorvaneModules::Ads::IRewardedVideoAdsView>(
                                 widget->shared_from_this(), widget),
                             [this] { Close(); });
    // The data is in place before the view is shown, so it never appears with the template's
    // placeholder content.
    Refresh();
    co_yield presenter->Show(view);
    while (!close_) {
        // The refill fiber has no other driver and advances once per frame here. A step can close
        // the flow, hence the second check, which saves waiting a further frame.
        if (!refillFiber_.IsTerminated()) refillFiber_.Step();
        if (close_) break;
        co_yield nullptr;
    }
}

void LivesFlow::Refresh() {
    // No view before the run has created one or after it has ended.
    if (view_ == nullptr) return;
    LivesViewData data = services_.viewDataGatherer->Get();
    // Without a theme from the caller the screen gets a context with empty names and the "normal"
    // difficulty.
    data.LevelPlayingContext = themeContext_
                                   ? *themeContext_
                                   : LevelPlayingContext(std::string(), std::string(), std::string("normal"));
    view_->Refresh(std::move(data));
}

void LivesFlow::OnRefillRequested() {
    // Lives may have filled up while the screen was open; there is nothing left to sell, so the
    // flow closes without charging.
    if (services_.lives->GetLivesCount() >= services_.lives->LifeRegenerationMaxCount()) {
        Close();
        return;
    }
    // Replaces an earlier attempt, so at most one refill runs at a time.
    refillFiber_.Terminate();
    refillFiber_.Start(Refill());
}

Routine LivesFlow::Refill() {
    // Read before the purchase, because afterwards the number of lives received could no longer be
    // worked out.
    const std::int32_t livesBefore = services_.lives->GetLivesCount();
    auto result = std::make_shared<Fibers::EnumeratorResult<LivesPurchaseResult>>();
    result->value = LivesPurchaseResult::Cancelled;
    co_yield services_.purchaser->Purchase(result);
    if (result->value == LivesPurchaseResult::Cancelled || view_ == nullptr) co_return;
    // The animation has to start before the refresh: the busy view then holds the new numbers
    // until the animation ends. Without an animator the view stays idle, takes the numbers at
    // once, and the wait below passes straight through.
    view_->RefillPurchased(services_.purchasedDataGatherer->Get(livesBefore));
    Refresh();
    while (view_ != nullptr && !view_->IsIdle())
        co_yield nullptr;
    Close();
}

std::shared_ptr<ILivesFlow>
LivesRefillFlowFactory::CreateFlow(bool hideGoToTeamsInInbox,
                                   std::optional<LevelPlayingContext> themeContext) {
    // Each flow gets a new ads placement of its own, or none when there is no placement factory.
    return std::make_shared<LivesFlow>(services_,
                                       adsPlacements_ != nullptr ? adsPlacements_->Create() : nullptr,
                                       hideGoToTeamsInInbox, std::move(themeContext));
}

// --- Lives buttons ---

void LivesRefillLifecycleHandler::InitializeComponent(LivesRefillWidget* widget) {
    // Stored with its widget, so teardown can find and drop the right click subscription.
    clicks_.emplace_back(widget, Listen(widget->inventoryButton, [this] { Open(); }));
}

void LivesRefillLifecycleHandler::TeardownComponent(LivesRefillWidget* widget) {
    std::erase_if(clicks_, [widget](const auto& click) { return click.first == widget; });
}

void LivesRefillLifecycleHandler::Open() {
    // One screen at a time: taps are ignored until the running flow has ended.
    if (!fiber_.IsTerminated()) return;
    std::shared_ptr<ILivesFlow> flow = flows_->CreateFlow(false, std::nullopt);
    // The flow is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while a capture would die with the temporary lambda before the fiber first ran on.
    // This also keeps the flow alive for its whole run.
    fiber_.Start([](std::shared_ptr<ILivesFlow> run) -> Routine { co_yield run->Run(); }(std::move(flow)));
}

LivesRefillSystemComposer::LivesRefillSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::ILivesConfigGetter> livesConfig,
    std::shared_ptr<KorvaneModules::Lives::ILives> lives,
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
    std::shared_ptr<KorvaneModules::Ads::IRewardedAdsPlacementFactory> adsPlacements,
    std::shared_ptr<KorvaneModules::Teams::ILifeInboxItemRetriever> inbox,
    std::shared_ptr<KorvaneModules::Teams::ILivesViewCloseRequest> closeRequest) {
    auto coinFlowData = std::make_shared<CoinFlowDataGathererForLivesRefill>(lives, livesConfig);
    // lives and livesConfig are copied because several parts share them; arguments with a single
    // user are moved. The inbox, purchase runner factory, close request and ads factory may be
    // null, and the parts using them check for that.
    LivesFlowServices services{
        std::make_shared<AssetModel>(),
        std::make_shared<LivesViewDataGatherer>(lives, livesConfig, std::move(inbox)),
        std::make_shared<LivesRefillPurchasedDataGatherer>(lives, livesConfig),
        std::move(viewPresenter),
        lives,
        std::make_shared<LivesPurchaser>(std::move(coinFlowData), std::move(purchaseRunners), lives),
        std::move(closeRequest)};
    flowFactory_ = std::make_shared<LivesRefillFlowFactory>(std::move(services), std::move(adsPlacements));
    livesRefillFlowFactory = flowFactory_;
    // Lives buttons use the same factory that the composer publishes, so both ways in open the
    // same kind of flow.
    lifecycleHandler_ = std::make_shared<LivesRefillLifecycleHandler>(flowFactory_);
}

} // namespace Client::LivesRefill
