/*
 * Runs the wheel and info screens from template to teardown. A displayer has the view
 * instantiated, gives it to a new controller and waits on the controller's routine, which ends
 * when the screen is closed and destroyed. The view turns widget and button events into signals;
 * the controller answers them with fibers for the reward, the info screen and the ad video. The
 * prize is picked when the data is gathered, before the spin, and the wheel only turns to it. A
 * finished or interrupted spin is reported once, and that report starts the reward flow.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"
#include "liveops/daily_spin_wheel/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/timers/TimeFormattingUtility.h"
#include "ui/timers/UITimer.h"

namespace Client::DailySpinWheel {

namespace {

using KorvaneModules::KorvaneLogging::Log;

// The first component of the template's root that is a T, sharing the root's ownership.
template <class T> std::shared_ptr<T> ImplementationOn(Engine::GameObject* root, const char* path) {
    // A null root was already logged by InstanceOf, so nothing is added here.
    if (root == nullptr) return nullptr;
    // The cast finds the view by its interface. The aliasing shared_ptr points at that interface
    // but counts on the component, so a holder keeps the component's memory valid even after its
    // object is destroyed.
    for (const auto& component : root->components())
        if (auto* found = dynamic_cast<T*>(component.get())) return std::shared_ptr<T>(component, found);
    Log::Error(LogCategory::Instance(),
               [path] { return std::string("The template ") + path + " carries no view"; });
    // The instance is already made at this point, so it has to be removed or it would stay behind
    // with no owner.
    Engine::Object::Destroy(root);
    return nullptr;
}

Engine::GameObject* InstanceOf(const char* path) {
    if (!Engine::ObjectTemplates::Contains(path)) {
        Log::Error(LogCategory::Instance(), [path] { return std::string("No template ") + path; });
        return nullptr;
    }
    return Engine::Object::Instantiate(path);
}

// Gives a plain pointer and no ownership, unlike ImplementationOn: the side button's factory, for
// one, destroys the object itself. Null means a missing template or one without a T, and both are
// logged.
template <class T> T* ComponentOf(const char* path) {
    Engine::GameObject* instance = InstanceOf(path);
    if (instance == nullptr) return nullptr;
    if (auto* component = instance->GetComponent<T>()) return component;
    Log::Error(LogCategory::Instance(),
               [path] { return std::string("The template ") + path + " is of another kind"; });
    Engine::Object::Destroy(instance);
    return nullptr;
}

} // namespace

// ---- wheel screen --------------------------------------------------------------------------------

DailySpinWheelView::DailySpinWheelView(const DailySpinWheelView& other)
    : CanvasView(other), IDailySpinWheelView(other), widget(other.widget),
      disabledSpinButtonTimer(other.disabledSpinButtonTimer), closeButton(other.closeButton),
      infoButton(other.infoButton), spinButtonText(other.spinButtonText) {}

DailySpinWheelView::~DailySpinWheelView() = default;

// InstantiateView calls this before a controller gets the view, so the widget has its factory by
// the time the first Refresh initialises it.
void DailySpinWheelView::InjectDependencies(
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    if (widget) widget->InjectDependencies(std::move(rewardWidgetFactory));
}

// The first call attaches the listeners and later calls only renew the data, so refreshing after
// each prize does not make one click count twice.
void DailySpinWheelView::Refresh(const DailySpinWheelViewData& viewData) {
    // Used twice later: its index tells the wheel where to stop, and the whole reward is reported
    // when the spin ends. It must not change in between.
    selectedReward_ = viewData.SelectedReward;
    if (!isInitialized_) {
        isInitialized_ = true;
        if (widget) {
            subscriptions_.push_back(widget->OnSpinClicked().Subscribe([this] { SpinPressed(); }));
            subscriptions_.push_back(
                widget->OnAdSpinClicked().Subscribe([this] { onAdSpinClicked_.Raise(); }));
        }
        if (closeButton)
            subscriptions_.push_back(closeButton->onClick().AddListener([this] { onCloseClicked_.Raise(); }));
        if (infoButton)
            subscriptions_.push_back(
                infoButton->onClick().AddListener([this] { onInfoButtonClicked_.Raise(); }));
        // The expiry is heard before the countdown starts further down. Its subscription is kept
        // apart from the others so that Teardown can drop it alone while the buttons go on
        // working.
        if (disabledSpinButtonTimer) {
            disabledSpinButtonTimer->SetTimesUpText(L::Get(spinButtonText));
            timerExpired_ =
                disabledSpinButtonTimer->Expired().Subscribe([this] { refreshRequested_.Raise(); });
        }
    }
    if (widget) widget->Initialize(viewData.SpinningWheelVisualData);
    if (disabledSpinButtonTimer) {
        const auto seconds = static_cast<float>(viewData.SecondsUntilNextSpinAvailable);
        // Initialize is for the first countdown only; the flag sends later values to Refresh.
        if (!timersInitialized_)
            disabledSpinButtonTimer->Initialize(seconds);
        else
            disabledSpinButtonTimer->Refresh(seconds);
        timersInitialized_ = true;
    }
}

void DailySpinWheelView::SpinPressed() {
    // A press during a spin is ignored, as the monitor fiber runs for as long as the wheel turns.
    if (!spinMonitorFiber_->IsTerminated() || !widget) return;
    widget->StartSpinning(selectedReward_.RewardIndex);
    spinMonitorFiber_->Start(SpinMonitor());
}

Fibers::Routine DailySpinWheelView::SpinMonitor() {
    // Registered before the wait, so the completion is raised however the fiber ends: by the wheel
    // coming to rest or by Terminate in Teardown.
    co_yield Fibers::FiberOnExit{[this] { onSpinCompleted_.Raise(selectedReward_); }};
    while (widget && widget->IsSpinning())
        co_yield nullptr;
}

void DailySpinWheelView::Update() {
    // This fiber is stepped by hand once per update, so a spin is seen to end only while the view
    // is being updated.
    if (!spinMonitorFiber_->IsTerminated()) spinMonitorFiber_->Step();
}

// Ends a running spin early and thereby reports its prize. The timer goes first so that no refresh
// is asked for during this, and the wheel is stopped before the report goes out. A second call
// finds the fiber terminated and reports nothing.
void DailySpinWheelView::Teardown() {
    timerExpired_.Reset();
    if (!spinMonitorFiber_->IsTerminated()) {
        if (widget) widget->StopSpinning();
        spinMonitorFiber_->Terminate();
    }
}

void DailySpinWheelView::ShowPrizeStage(bool presenting) {
    // Under the prize's dark backdrop the wheel read as a see-through grey panel, and "Tap to
    // continue" fell on the dimmed SPIN!.
    if (SpinningWheel::SpinningWheelWidget* wheel = widget.get()) wheel->gameObject()->SetActive(!presenting);
    // Found by the name the template gives it; a view without such a child just keeps its buttons
    // showing.
    if (Engine::Transform* buttons = transform()->Find("Buttons"))
        buttons->gameObject()->SetActive(!presenting);
}

void DailySpinWheelView::SayNoVideo(bool none) {
    if (SpinningWheel::SpinningWheelWidget* wheel = widget.get()) wheel->SayNoVideo(none);
}

void DailySpinWheelView::OnDestroy() {
    // Gone without a close: the owed prize is still reported, while the view is whole.
    Teardown();
    subscriptions_.clear();
}

void DailySpinWheelInfoView::Awake() {
    if (closeButton) closeClick_ = closeButton->onClick().AddListener([this] { closeRequested_.Raise(); });
}

// ---- templates -------------------------------------------------------------------------------------

std::shared_ptr<IDailySpinWheelView> AssetModel::CreateDailySpinWheelView() {
    return ImplementationOn<IDailySpinWheelView>(InstanceOf(ViewPath), ViewPath);
}

// A missing template leaves the value null, which the displayer takes as nothing to show.
Fibers::Routine AssetModel::CreateDailySpinWheelViewAsync(ViewResult<IDailySpinWheelView> result) {
    // Templates are built in place: the load is done on its first poll.
    result->value = CreateDailySpinWheelView();
    co_return;
}

std::shared_ptr<IDailySpinWheelInfoView> AssetModel::CreateDailySpinWheelInfoView() {
    return ImplementationOn<IDailySpinWheelInfoView>(InstanceOf(InfoViewPath), InfoViewPath);
}

Fibers::Routine AssetModel::CreateDailySpinWheelInfoViewAsync(ViewResult<IDailySpinWheelInfoView> result) {
    result->value = CreateDailySpinWheelInfoView();
    co_return;
}

DailySpinWheelSideButton* AssetModel::CreateDailySpinWheelSideButton() {
    return ComponentOf<DailySpinWheelSideButton>(SideButtonPath);
}

Fibers::Routine AssetModel::CreateDailySpinWheelSideButtonAsync(
    std::shared_ptr<Fibers::EnumeratorResult<DailySpinWheelSideButton*>> result) {
    result->value = CreateDailySpinWheelSideButton();
    co_return;
}

Rewards::RewardWidget* AssetModel::CreateDailySpinRewardWidget() {
    return ComponentOf<Rewards::RewardWidget>(RewardWidgetPath);
}

Fibers::Routine AssetModel::CreateDailySpinRewardWidgetAsync(
    std::shared_ptr<Fibers::EnumeratorResult<Rewards::RewardWidget*>> result) {
    result->value = CreateDailySpinRewardWidget();
    co_return;
}

// Makes a reward widget from its template and fills it with the item's icon, name and amount. Null
// comes back when the template could not be made, so callers must check.
Rewards::RewardWidget*
DailySpinWheelRewardWidgetFactory::GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                             std::int32_t amount) {
    Rewards::RewardWidget* widget = assetModel_->CreateDailySpinRewardWidget();
    if (widget == nullptr) return nullptr;
    const auto item = itemDataProvider_->GetItemData(id.ItemName());
    Rewards::RewardWidgetData data;
    data.RewardValue = amount;
    data.RewardSprite = item.ItemIcon;
    data.DisplayName = Client::InventoryItems::ItemDisplayName(id);
    // Items counted in time get a short time text; for others FormattedAmount stays unset and the
    // plain value is all the widget has.
    if (item.IsTimeFormatted)
        data.FormattedAmount = Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(amount);
    widget->Refresh(data);
    return widget;
}

// ---- data -----------------------------------------------------------------------------------------

DailySpinWheelViewData DailySpinWheelViewDataGatherer::Get() {
    const auto config = configGetter_->Get();
    DailySpinWheelViewData data;
    // Each slot is sent to the wheel with its RewardIndex, the same number the view later passes
    // to StartSpinning.
    data.Rewards = RewardDataOf(*config);
    for (const auto& reward : data.Rewards)
        data.SpinningWheelVisualData.Rewards.push_back(
            {reward.RewardIndex, {SpinningWheel::SpinReward{reward.RewardId, reward.RewardAmount}}});
    // Every gather picks anew, so each refresh may change the coming prize. With no rewards the
    // selector is not asked and the selection stays at its default.
    if (!data.Rewards.empty()) data.SelectedReward = selector_->Select(data.Rewards);
    data.IsSpinAvailable = !usageTracker_->HasUsedAllSpins();
    // All three must hold: the ad spin is unused, there is a presenter, and it has a video ready.
    // The presenter is tested before it is called, since it may be null.
    const bool adSpinAvailable = !usageTracker_->HasUsedAdSpin() && rewardedVideoPresenter_ &&
                                 rewardedVideoPresenter_->CanShowRewardedVideo({AdGroup});
    data.SpinningWheelVisualData.IsSpinAvailable = data.IsSpinAvailable;
    data.SpinningWheelVisualData.IsAdSpinAvailable = adSpinAvailable;
    data.SecondsUntilNextSpinAvailable = cooldownTimer_->GetSecondsUntilNextSpinAvailable();
    return data;
}

// ---- info screen -----------------------------------------------------------------------------------

Fibers::Routine DailySpinWheelInfoViewController::ShowView() {
    // The routine takes the controller as a by-value parameter, which lives in the coroutine's
    // frame, so the controller lasts as long as the routine even if everyone else lets go.
    return Show(shared_from_this());
}

Fibers::Routine
DailySpinWheelInfoViewController::Show(std::shared_ptr<DailySpinWheelInfoViewController> self) {
    self->isOpen_ = true;
    DailySpinWheelInfoViewController* controller = self.get();
    // A raw pointer is enough in the listener: the subscription is a local of the frame that holds
    // self, and locals are destroyed before parameters.
    Engine::Subscription close =
        self->view_->CloseRequested().Subscribe([controller] { controller->isOpen_ = false; });
    self->viewPresenter_->ShowInstantly(self->view_);
    while (self->isOpen_)
        co_yield nullptr;
    close.Reset();
    self->viewPresenter_->HideInstantly(self->view_);
    Engine::Object::Destroy(self->view_->ViewGameObject());
}

Fibers::Routine DailySpinWheelInfoViewDisplayer::Display() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelInfoView>>>();
    co_yield instantiator_->InstantiateView(result);
    // No view was made, so the display ends at once and the caller carries on.
    if (!result->value) co_return;
    co_yield controllerFactory_->Create(result->value)->ShowView();
}

// ---- wheel flow ------------------------------------------------------------------------------------

DailySpinWheelViewController::DailySpinWheelViewController(std::shared_ptr<IDailySpinWheelView> view,
                                                           DailySpinWheelViewControllerServices services)
    : view_(std::move(view)), services_(std::move(services)) {}

// The three routines work on this object, so none may run on after it is gone.
DailySpinWheelViewController::~DailySpinWheelViewController() {
    rewardFiber_.Terminate();
    infoFiber_.Terminate();
    adSpinFiber_.Terminate();
}

Fibers::Routine DailySpinWheelViewController::ShowView() {
    return Show(shared_from_this());
}

Fibers::Routine DailySpinWheelViewController::Show(std::shared_ptr<DailySpinWheelViewController> self) {
    DailySpinWheelViewController* c = self.get();
    // Data is put into the view before it is shown, so it never appears empty. The loop below runs
    // until CloseView lowers this flag.
    c->isViewShowing_ = true;
    c->RefreshView();
    auto& view = *c->view_;
    c->subscriptions_.push_back(view.OnCloseClicked().Subscribe([c] { c->OnCloseClicked(); }));
    c->subscriptions_.push_back(view.OnInfoButtonClicked().Subscribe([c] { c->OnInfoClicked(); }));
    c->subscriptions_.push_back(view.OnAdSpinClicked().Subscribe([c] { c->OnAdSpinClicked(); }));
    c->subscriptions_.push_back(view.OnSpinCompleted().Subscribe(
        [c](DailySpinWheelRewardData reward) { c->OnSpinCompleted(reward); }));
    c->subscriptions_.push_back(view.RefreshRequested().Subscribe([c] { c->OnRefreshRequested(); }));
    c->services_.viewPresenter->ShowInstantly(c->view_);

    while (c->isViewShowing_)
        co_yield nullptr;
    // CloseView can be called from within RewardFlow, which is then still running. Waiting for it
    // keeps the view alive until the flow has ended.
    while (!c->rewardFiber_.IsTerminated())
        co_yield nullptr;

    // The listeners go before the view is destroyed, because its OnDestroy runs Teardown, which
    // can raise signals.
    c->subscriptions_.clear();
    Engine::Object::Destroy(c->view_->ViewGameObject());
    c->viewData_.reset();
    c->rewardFiber_.Terminate();
    c->infoFiber_.Terminate();
    c->adSpinFiber_.Terminate();
}

// Also draws the next prize, as gathering the data selects one.
void DailySpinWheelViewController::RefreshView() {
    viewData_ = services_.dataGatherer->Get();
    view_->Refresh(*viewData_);
}

void DailySpinWheelViewController::CloseView() {
    // Hides the view once only. Destroying it is left to Show, which sees the flag on its next
    // step.
    if (!isViewShowing_) return;
    services_.viewPresenter->HideInstantly(view_);
    isViewShowing_ = false;
}

void DailySpinWheelViewController::OnSpinCompleted(const DailySpinWheelRewardData& reward) {
    // One prize at a time: a completion that comes while another is being given is dropped.
    if (!rewardFiber_.IsTerminated()) return;
    rewardFiber_.Start(RewardFlow(reward));
}

Fibers::Routine DailySpinWheelViewController::RewardFlow(DailySpinWheelRewardData reward) {
    // The spin is recorded before Give, which may take many frames, so it counts as used even if
    // the flow is ended halfway.
    services_.dailyReward->Save(services_.clock->Now());
    services_.usageTracker->RecordSpinUsed();
    // A spin won by a video counts in both records. The flag is cleared as it is spent, so the
    // next spin is an ordinary one.
    if (pendingAdSpinRecord_) {
        pendingAdSpinRecord_ = false;
        services_.usageTracker->RecordAdSpinUsed();
    }
    view_->ShowPrizeStage(true);
    co_yield services_.rewardGiver->Give(reward);
    view_->ShowPrizeStage(false);
    // The refresh in the other branch brings the used spin into the buttons and timer and selects
    // the prize for a further spin.
    if (closeViewAfterReward_ || services_.closeConditions->ShouldCloseAfterReward(reward))
        CloseView();
    else
        RefreshView();
}

void DailySpinWheelViewController::OnAdSpinClicked() {
    // Further clicks are ignored from the check for a video until it has closed.
    if (!adSpinFiber_.IsTerminated()) return;
    if (services_.adsAnalyticsFacade) services_.adsAnalyticsFacade->LogRewardedVideoButtonClicked(AdGroup);
    adSpinFiber_.Start(AdSpinFlow());
}

Fibers::Routine DailySpinWheelViewController::AdSpinFlow() {
    // Shared with the callback, which can then still write its answer if this routine has been
    // terminated meanwhile.
    auto completed = std::make_shared<bool>(false);
    KorvaneModules::Ads::RewardedVideoParameters parameters({AdGroup}, {});
    if (services_.adsAnalyticsFacade) services_.adsAnalyticsFacade->LogVideoPlacementDisplayed(parameters);
    const auto& videos = services_.rewardedVideoPresenter;
    if (!videos) co_return;
    // The button was offered while a video was loaded; that one may be gone (played and closed
    // before its end): the button says so, and the next one is asked for.
    if (!videos->CanShowRewardedVideo({AdGroup})) {
        videos->RequestVideo();
        view_->SayNoVideo(true);
        co_return;
    }
    view_->SayNoVideo(false);
    co_yield videos->ShowRewardedVideo(parameters, [completed](bool watched) { *completed = watched; });
    // Closed before its end: the next video loads while the player looks at the wheel, as after
    // a watched one elsewhere.
    if (!*completed) {
        videos->RequestVideo();
        co_return;
    }
    // Set before the click so that it is in place when the spin completes and RewardFlow reads it.
    pendingAdSpinRecord_ = true;
    view_->SimulateSpinClick();
}

void DailySpinWheelViewController::OnInfoClicked() {
    // The info screen does not open over a turning wheel, nor a second time while it is already
    // open.
    if (view_->IsSpinning() || !infoFiber_.IsTerminated()) return;
    infoFiber_.Start(services_.infoViewDisplayer->Display());
}

void DailySpinWheelViewController::OnCloseClicked() {
    // Ending a running spin reports it: its prize is given before the screen closes.
    view_->Teardown();
    // Tested after Teardown on purpose: a spin ended there has started the reward fiber by now.
    // Testing first would find no reward running and close the screen with the prize still owed.
    if (rewardFiber_.IsTerminated())
        CloseView();
    else
        closeViewAfterReward_ = true;
}

void DailySpinWheelViewController::OnRefreshRequested() {
    // A refresh during a spin would replace the selected reward, and the wheel would stop at one
    // prize while another was reported. Nothing is lost by skipping it: the reward flow refreshes
    // or closes the view afterwards.
    if (!view_->IsSpinning()) RefreshView();
}

Fibers::Routine DailySpinWheelViewInstantiator::InstantiateView(ViewResult<IDailySpinWheelView> result) {
    co_yield assetModel_->CreateDailySpinWheelViewAsync(result);
    // The cast gives null both for a failed load and for another kind of view, and then there is
    // nothing to inject.
    if (auto* view = dynamic_cast<DailySpinWheelView*>(result->value.get()))
        view->InjectDependencies(rewardWidgetFactory_);
}

// Lasts until the screen is closed and destroyed, so whatever a caller does next already sees the
// spins made there.
Fibers::Routine DailySpinWheelViewDisplayer::Display() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IDailySpinWheelView>>>();
    co_yield instantiator_->InstantiateView(result);
    if (!result->value) co_return;
    co_yield controllerFactory_->Create(result->value)->ShowView();
}

} // namespace Client::DailySpinWheel
