/*
 * Runs the story screens as fiber routines: the task panel, the not-enough-stars popup and the
 * day-complete chest. StoryTaskFlow decides which of the first two to open, or starts a free
 * closing task directly; DayCompletionTrigger listens for the end of story runs and opens the
 * chest by itself. Each panel or popup routine creates its view through a result box, subscribes
 * to its signals, waits on a flag that the handlers set, then hides and destroys the view. The
 * composer at the end wires these objects to shared services and registers the types.
 */
#include "story/story_ui/StoryTaskFlow.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "story/story_ui/StoryUIViews.h"
#include "ui/simple_views/DefaultViewController.h"

namespace Client::StoryUI {

using namespace KorvaneModules;

namespace {
// Accepts a null view and a game object that is already gone, so both a normal close and a
// teardown can call it.
void DestroyViewObject(const std::shared_ptr<ViewFramework::IView>& view) {
    if (!view) return;
    if (Engine::GameObject* object = view->ViewGameObject(); Engine::IsAlive(object))
        Engine::Object::Destroy(object);
}
std::shared_ptr<Story::StoryRunnerDTO> RunnerDto(const std::string& storyId) {
    auto dto = std::make_shared<Story::StoryRunnerDTO>();
    dto->id = storyId;
    return dto;
}
} // namespace

// The day counters and chest rewards are filled in every case; Task stays empty when there is no
// next task to offer, and the view must cope with that.
StoryTaskViewData StoryTaskViewDataGatherer::Get(const std::string& storyId) {
    const auto status = dayStatus_->Get(storyId);
    StoryTaskViewData data;
    data.Day = status.Day;
    data.CompletedTasks = status.CompletedTasks;
    data.TotalTasks = status.TotalTasks;
    data.IsDayComplete = status.IsDayComplete;
    data.ChestRewards = status.ChestRewards;
    // This check has to come before GetNextTaskStarCost, which may only be read while the story is
    // not at its end and the next task's assets are ready.
    if (storyFacade_->IsEndOfContent(storyId) || !storyFacade_->AreNextTaskAssetsReady(storyId)) return data;
    const auto next = storyFacade_->GetNextTaskPreviewData(storyId);
    if (!next) return data;
    // The fields are set by position: description, star cost, IsCompleted, IsEndOfContent.
    // IsCompleted is false because the row shows the task still to be done.
    data.Task = StoryTaskRowViewData{next->title, dayTasks_->GetNextTaskStarCost(storyId), false,
                                     dayTasks_->IsOutOfContentAfterCurrentDay(storyId)};
    return data;
}

// Shows the popup once and reports how it was closed. The result is written only after the popup
// is hidden; if no view could be created, the routine ends early and leaves the result untouched.
Fibers::Routine NotEnoughStoryCurrencyViewController::ShowView(
    std::shared_ptr<Fibers::EnumeratorResult<NotEnoughStoryCurrencyOutcome>> result) {
    // Both are reset so that a second ShowView on the same controller does not see the last close
    // and end its wait at once.
    closed_ = false;
    outcome_ = NotEnoughStoryCurrencyOutcome::Dismissed;
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<INotEnoughStoryCurrencyView>>>();
    co_yield assetModel_->CreateNotEnoughStoryCurrencyViewAsync(box);
    view_ = box->value;
    if (!view_) co_return;
    auto close = view_->CloseClicked().Subscribe([this] {
        outcome_ = NotEnoughStoryCurrencyOutcome::Dismissed;
        closed_ = true;
    });
    auto playNow = view_->PlayNowClicked().Subscribe([this] {
        outcome_ = NotEnoughStoryCurrencyOutcome::PlayNowRequested;
        closed_ = true;
    });
    view_->Refresh();
    co_yield presenter_->Show(view_);
    // The click handlers only set flags; hiding and destroying happen here, in the routine that
    // owns the view.
    while (!closed_)
        co_yield nullptr;
    // Both subscriptions end before the hide starts, so a late click during it cannot change
    // outcome_, which is read afterwards.
    close.Reset();
    playNow.Reset();
    co_yield presenter_->Hide(view_);
    DestroyViewObject(view_);
    // A caller that does not need the outcome may pass null.
    if (result) result->value = outcome_;
}

Fibers::Routine StoryTaskViewController::ShowView(std::string storyIdToShow) {
    auto self = shared_from_this(); // the subscriptions below point here
    storyId_ = std::move(storyIdToShow);
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IStoryTaskView>>>();
    co_yield p_.assetModel->CreateStoryTaskViewAsync(box);
    view_ = box->value;
    if (!view_) co_return;
    closeClicked_ = view_->CloseClicked().Subscribe([this] { closed_ = true; });
    taskClicked_ = view_->TaskClicked().Subscribe([this] { OnTaskClicked(); });
    // Closes the panel for a task started from elsewhere as well as for one started by its own
    // click.
    aboutToStart_ =
        p_.storyFacade->AboutToStartTask().Subscribe([this](const Story::TaskAsset&) -> Fibers::Routine {
            closed_ = true;
            co_return;
        });
    // Registers the cleanup for a fiber that ends before the normal close below, for example when
    // StoryTaskFlow is destroyed. The captured self keeps the controller alive for it. After a
    // normal close, TearDown finds the view already null and the subscriptions already reset.
    co_yield Fibers::Fiber::OnExit{[self] { self->TearDown(); }};
    // The data is gathered once per opening, after the subscriptions are in place and before the
    // view is shown; the loop below does not refresh it.
    view_->Refresh(p_.gatherer->Get(storyId_));
    co_yield p_.presenter->Show(view_);
    while (!closed_)
        co_yield nullptr;
    // Ends the subscriptions before the hide, so that a click on the closing panel cannot run a
    // task or open the popup.
    Unsubscribe();
    co_yield p_.presenter->Hide(view_);
    DestroyViewObject(view_);
    view_.reset();
    // The level start waits until the panel is hidden and destroyed. The flag was set by the
    // popup's own fiber, and clearing it keeps a later ShowView from starting a level again.
    if (isPlayNowRequested_) {
        isPlayNowRequested_ = false;
        if (p_.levels) p_.levels->TryStartLevelSession();
    }
}

// Does not close the panel itself: after RunNextTask, closing is left to the AboutToStartTask
// subscription, so the panel stays up until a task is really about to start.
void StoryTaskViewController::OnTaskClicked() {
    if (p_.dayTasks->CanAffordNextTask(storyId_)) {
        // The stars are taken by the story's item distributor when the task runs.
        p_.storyFacade->RunNextTask(RunnerDto(storyId_));
        return;
    }
    // Further clicks are ignored while the popup is up, so there is never a second popup from this
    // panel. It has a fiber of its own because the panel's routine is busy waiting for closed_.
    if (notEnoughStoryCurrencyFiber_->IsTerminated())
        notEnoughStoryCurrencyFiber_->Start(ShowNotEnoughStoryCurrency());
}

Fibers::Routine StoryTaskViewController::ShowNotEnoughStoryCurrency() {
    auto self = shared_from_this();
    auto outcome = std::make_shared<Fibers::EnumeratorResult<NotEnoughStoryCurrencyOutcome>>();
    co_yield p_.popups->Create()->ShowView(outcome);
    // Only "Play Now" closes the panel as well: closed_ ends the wait in ShowView, and
    // isPlayNowRequested_ tells it to start a level afterwards. A dismissed popup leaves the panel
    // open.
    if (outcome->value == NotEnoughStoryCurrencyOutcome::PlayNowRequested) {
        isPlayNowRequested_ = true;
        closed_ = true;
    }
}

void StoryTaskViewController::Unsubscribe() {
    closeClicked_.Reset();
    taskClicked_.Reset();
    aboutToStart_.Reset();
}

// Unsubscribes first, so that no click can start the popup fiber again after it has been
// terminated.
void StoryTaskViewController::TearDown() {
    Unsubscribe();
    notEnoughStoryCurrencyFiber_->Terminate();
    DestroyViewObject(view_);
    view_.reset();
}

void StoryTaskFlow::Run(std::string storyId, NoStarsBehaviour noStarsBehaviour) {
    if (!fiber_->IsTerminated()) return;
    fiber_->Start(RunAsync(std::move(storyId), noStarsBehaviour));
}

// The checks run from the strongest reason not to open the panel to the weakest: no content,
// assets not ready, a closing task that needs no panel, then no stars. The end-of-content and
// asset checks also guard the star cost that the panel reads later.
Fibers::Routine StoryTaskFlow::RunAsync(std::string storyId, NoStarsBehaviour noStarsBehaviour) {
    if (p_.storyFacade->IsEndOfContent(storyId)) co_return;
    if (!p_.storyFacade->AreNextTaskAssetsReady(storyId)) {
        LogAssetsNotReady();
        co_return;
    }
    // If three counted tasks are all done and more content follows, the closing task runs at once.
    // If the content ends with this day, control goes on to the popup check and the panel, whose
    // row then carries IsEndOfContent.
    if (p_.dayTasks->IsLastCountedTaskCompleted(storyId) &&
        !p_.dayTasks->IsOutOfContentAfterCurrentDay(storyId)) {
        // The day's closing task is free and starts without the panel.
        if (!p_.storyFacade->IsTaskRunning()) p_.storyFacade->RunNextTask(RunnerDto(storyId));
        co_return;
    }
    // Applies only with exactly zero stars. With one star the panel opens even if the task costs
    // more, and the shortfall comes up when the task is clicked.
    if (noStarsBehaviour == NoStarsBehaviour::ShowNotEnoughStarsPopup &&
        StoryDayTasks::StarsHeld(*p_.items) == 0) {
        auto outcome = std::make_shared<Fibers::EnumeratorResult<NotEnoughStoryCurrencyOutcome>>();
        co_yield p_.popups->Create()->ShowView(outcome);
        // The launcher may be null; "Play Now" then just closes the popup.
        if (outcome->value == NotEnoughStoryCurrencyOutcome::PlayNowRequested && p_.levels)
            p_.levels->TryStartLevelSession();
        co_return;
    }
    co_yield p_.panels->Create()->ShowView(storyId);
}

// Reports at most once per flow object, so that repeated attempts to open the panel while assets
// are not ready do not send an event each time.
void StoryTaskFlow::LogAssetsNotReady() {
    if (isAssetsNotReadyErrorAlreadyLogged_) return;
    isAssetsNotReadyErrorAlreadyLogged_ = true;
    if (!p_.analytics) return;
    const auto stack = Fibers::StackTrace::Capture(std::source_location::current()).ToString();
    p_.analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(AssetsNotReadyError, stack));
}

// Wraps the inner controller's ShowView, which runs the screen, and adds the reward presentation
// that the opened chest starts.
Fibers::Routine StoryTaskRewardViewController::ShowView() {
    chestOpened_.Reset();
    // The presentation gets its own fiber because this routine stays inside inner_->ShowView until
    // the screen closes, and it is PresentRewards that asks for the close.
    chestOpened_ = view_->ChestOpened().Subscribe([this] { rewardFiber_->Start(PresentRewards()); });
    auto fiber = rewardFiber_;
    // If the screen ends while rewards are still being presented, their fiber ends with it and the
    // chest signal is dropped.
    co_yield Fibers::Fiber::OnExit{[this, fiber] {
        fiber->Terminate();
        chestOpened_.Reset();
    }};
    co_yield inner_->ShowView();
}

Fibers::Routine StoryTaskRewardViewController::PresentRewards() {
    auto data = std::make_shared<const RewardGiver::RewardFlowData>(data_.Rewards, "", true, false);
    // A null factory or a null flow skips the presentation but still reaches CloseView, so the
    // screen does not wait for rewards that will not be shown.
    if (rewardFlows_)
        if (auto flow = rewardFlows_->CreateFlow(data)) co_yield flow->Run();
    CloseView();
}

// Builds the chest screen for one completed day and returns when it has closed. Without a view it
// returns at once and nothing is presented.
Fibers::Routine DayCompletionRewardFlow::Run(DayCompletionRewardFlowData data) {
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IStoryTaskRewardView>>>();
    co_yield assetModel_->CreateStoryTaskRewardViewAsync(box);
    if (!box->value) co_return;
    auto gatherer = std::make_shared<StoryTaskRewardViewDataGatherer>(data.CompletedDay, data.ChestVariant);
    // The inner controller and the outer one share the same view: the inner one drives the screen,
    // the outer one listens to its ChestOpened signal.
    auto inner = std::make_shared<SimpleViews::DefaultViewController<StoryTaskRewardViewData>>(
        box->value, presenter_, gatherer);
    // The move comes last because the gatherer above still reads the day and the variant from
    // data.
    auto controller =
        std::make_shared<StoryTaskRewardViewController>(box->value, inner, rewardFlows_, std::move(data));
    co_yield controller->ShowView();
}

DayCompletionTrigger::DayCompletionTrigger(std::shared_ptr<Story::IStoryFacade> storyFacade,
                                           std::shared_ptr<IStoryDayTasks> dayTasks,
                                           std::shared_ptr<IDayCompletionRewardFlow> flow,
                                           std::string storyId,
                                           std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds)
    : storyFacade_(std::move(storyFacade)), dayTasks_(std::move(dayTasks)), flow_(std::move(flow)),
      storyId_(std::move(storyId)), holds_(std::move(holds)) {
    runnerEnded_ = storyFacade_->RunnerEnded().Subscribe([this](const auto&) { OnRunnerEnded(); });
}

// Runs at the end of every story run and does nothing unless the last counted task is complete and
// no earlier chest is still waiting or showing.
void DayCompletionTrigger::OnRunnerEnded() {
    if (IsBusy() || !dayTasks_->IsLastCountedTaskCompleted(storyId_)) return;
    DayCompletionRewardFlowData data;
    // The rewards come from the last counted task alone, with each id turned back into a game item
    // id. No task or no reward list leaves data.Rewards empty.
    if (auto last = dayTasks_->GetLastCountedTask(storyId_); last && last->rewards)
        for (const auto& reward : *last->rewards)
            data.Rewards.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.Id), reward.Amount);
    if (data.Rewards.empty()) return;
    // The chapter index counts from zero and days from one, so chapter 0 is shown as day 1.
    data.CompletedDay = storyFacade_->GetCurrentChapterIndex(storyId_) + 1;
    data.ChestVariant = Chest::ChestVariant::Gold;
    // Held from the run's end, when the counters come back into view, until the chest has paid.
    auto hold = holds_ ? holds_->HoldArriving(data.Rewards) : nullptr;
    // The hold is taken before this line because it reads data.Rewards, which the move empties.
    fiber_->Start(Present(std::move(data), std::move(hold)));
}

Fibers::Routine
DayCompletionTrigger::Present(DayCompletionRewardFlowData data,
                              std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold) {
    // Registered before the first wait, so the hold is released even if the fiber is terminated
    // before the chest appears; otherwise the counters would stay at their old amounts.
    co_yield Fibers::Fiber::OnExit{[hold] {
        if (hold) hold->Release();
    }};
    // A run's end does not mean that nothing plays, so the chest waits until the facade reports no
    // running task.
    while (storyFacade_->IsTaskRunning())
        co_yield nullptr;
    co_yield flow_->Run(std::move(data));
}

StoryUISystemComposer::StoryUISystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<IStoryDayTasks> storyDayTasks,
    std::shared_ptr<Story::IStoryDayStatusRetriever> storyDayStatusRetriever,
    std::shared_ptr<IStoryLevelLauncher> levelLauncher, std::shared_ptr<Items::IItems> items,
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
    std::shared_ptr<IAssetModel> assetModel) {
    // Passing an asset model replaces the built-in one for the panel, the popup and the chest
    // alike.
    if (!assetModel) assetModel = std::make_shared<AssetModel>();
    dayCompletionRewardFlow =
        std::make_shared<DayCompletionRewardFlow>(assetModel, viewPresenter, rewardFlowFactory);
    // The trigger follows the main story only, while the task flow takes a story id with each
    // call.
    dayCompletionTrigger =
        std::make_shared<DayCompletionTrigger>(storyFacade, storyDayTasks, dayCompletionRewardFlow,
                                               Story::MainStoryId, std::move(rewardTargetHolds));
    auto gatherer =
        std::make_shared<StoryTaskViewDataGatherer>(storyFacade, storyDayStatusRetriever, storyDayTasks);
    auto popups = std::make_shared<NotEnoughStoryCurrencyViewControllerFactory>(assetModel, viewPresenter);
    // The launcher is copied into the panel parts here and moved into the flow parts below;
    // swapping the two statements would leave the panels with a null launcher.
    auto panels = std::make_shared<StoryTaskViewControllerFactory>(StoryTaskViewController::Parts{
        assetModel, viewPresenter, storyFacade, gatherer, storyDayTasks, popups, levelLauncher});
    auto flow = std::make_shared<StoryTaskFlow>(StoryTaskFlow::Parts{panels, storyFacade, storyDayTasks,
                                                                     std::move(analytics), std::move(items),
                                                                     popups, std::move(levelLauncher)});
    facade = std::make_shared<StoryUIFacade>(std::move(flow));
}

// The nine constructor types and the nine parameter names must stay in the same order. The
// optional assetModel is not among them, and of the public fields only the reward flow and the
// facade are registered.
void RegisterStoryUITypes(ReflectionUtilities::TypeRegistry& registry) {
    RegisterStoryDayTasksTypes(registry);
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryUIFacade>("KorvaneModules.StoryUI.IStoryUIFacade");
    package.Interface<IDayCompletionRewardFlow>("KorvaneModules.StoryUI.IDayCompletionRewardFlow");
    package.Interface<IStoryLevelLauncher>("KorvaneModules.StoryUI.IStoryLevelLauncher");
    package.Class<StoryUISystemComposer>("KorvaneModules.StoryUI.StoryUISystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Story::IStoryFacade>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<RewardGiver::IRewardFlowFactory>, std::shared_ptr<IStoryDayTasks>,
                     std::shared_ptr<Story::IStoryDayStatusRetriever>, std::shared_ptr<IStoryLevelLauncher>,
                     std::shared_ptr<Items::IItems>,
                     std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds>>(
            {.Parameters = {"viewPresenter", "storyFacade", "analytics", "rewardFlowFactory", "storyDayTasks",
                            "storyDayStatusRetriever", "levelLauncher", "items", "rewardTargetHolds"}})
        .Field("dayCompletionRewardFlow", &StoryUISystemComposer::dayCompletionRewardFlow)
        .Field("facade", &StoryUISystemComposer::facade);
}

} // namespace Client::StoryUI
