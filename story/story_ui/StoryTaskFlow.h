/*
 * Declares the story screens' view interfaces, their data, and the controllers and flows that
 * drive them. A call enters at IStoryUIFacade, passes to StoryTaskFlow and from there to a fresh
 * panel or popup controller made by a factory. The day-complete chest takes a separate path:
 * DayCompletionTrigger reacts to the end of a story run and calls IDayCompletionRewardFlow, which
 * shows StoryTaskRewardViewController. Views only take data and raise signals; the decisions lie
 * in the controllers and flows. Long-running work sits in fibers that their owners terminate when
 * they go away.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/chest/ChestVariant.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Signal.h"
#include "story/story_facade/StoryFacade.h"
#include "story/story_ui/StoryDayTasks.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::Rewards {
class IRewardTargetHold;
class IRewardTargetHolds;
} // namespace KorvaneModules::Rewards

namespace Client::StoryUI {

// Matters only when the player holds no stars; with one or more, both values lead to the panel.
enum class NoStarsBehaviour { OpenTaskPanel = 0, ShowNotEnoughStarsPopup = 1 };
// Dismissed is the starting outcome, so that only a click on "Play Now" can lead to a level.
enum class NotEnoughStoryCurrencyOutcome { Dismissed = 0, PlayNowRequested = 1 };
enum class StoryTaskTab { ToDo = 0, Stories = 1 };

// The one way the story's panels start a level; the game's level session starter stands behind it.
class IStoryLevelLauncher {
public:
    virtual ~IStoryLevelLauncher() = default;
    virtual void TryStartLevelSession() = 0;
};

// The next task as the panel shows it. StoryTaskViewDataGatherer fills it by position, so a change
// in the order of the fields has to be made there too.
struct StoryTaskRowViewData {
    std::string Description;
    int StarCost = 0;
    bool IsCompleted = false;
    bool IsEndOfContent = false;
};

struct StoryTaskViewData {
    int Day = 1;
    int CompletedTasks = 0;
    int TotalTasks = 0;
    bool IsDayComplete = false;
    std::vector<Client::Rewards::RewardWidgetData> ChestRewards;
    // Empty when the story is at its end, the next task's assets are not ready, or there is no
    // preview data. The day counters and the chest are still valid then.
    std::optional<StoryTaskRowViewData> Task;
};

struct StoryTaskRewardViewData {
    int Day = 1;
    Client::Chest::ChestVariant ChestVariant = Client::Chest::ChestVariant::Regular;
};

// The controller calls Refresh before it shows the view. The signals are returned by reference, so
// they belong to the view and must live as long as it does.
class IStoryTaskView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual void Refresh(const StoryTaskViewData& data) = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual Engine::Signal<>& TaskClicked() = 0;
};

class INotEnoughStoryCurrencyView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual void Refresh() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual Engine::Signal<>& PlayNowClicked() = 0;
};

// Adds the chest signal to a simple view, so that one object can serve both DefaultViewController
// and StoryTaskRewardViewController.
class IStoryTaskRewardView : public virtual SimpleViews::ISimpleView<StoryTaskRewardViewData> {
public:
    virtual Engine::Signal<>& ChestOpened() = 0;
};

// A coroutine yields its steps and cannot return the view, so the caller passes this box and reads
// it once the routine has ended. A box that is still null means there is no view, and the callers
// then stop quietly.
template <class T> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>>;

// The story screens from their built-in templates.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IStoryTaskView> CreateStoryTaskView() = 0;
    virtual Fibers::Routine CreateStoryTaskViewAsync(ViewResult<IStoryTaskView> result) = 0;
    virtual std::shared_ptr<INotEnoughStoryCurrencyView> CreateNotEnoughStoryCurrencyView() = 0;
    virtual Fibers::Routine
    CreateNotEnoughStoryCurrencyViewAsync(ViewResult<INotEnoughStoryCurrencyView> result) = 0;
    virtual std::shared_ptr<IStoryTaskRewardView> CreateStoryTaskRewardView() = 0;
    virtual Fibers::Routine CreateStoryTaskRewardViewAsync(ViewResult<IStoryTaskRewardView> result) = 0;
};

class IStoryTaskViewDataGatherer {
public:
    virtual ~IStoryTaskViewDataGatherer() = default;
    virtual StoryTaskViewData Get(const std::string& storyId) = 0;
};

class StoryTaskViewDataGatherer final : public IStoryTaskViewDataGatherer {
public:
    StoryTaskViewDataGatherer(std::shared_ptr<Story::IStoryFacade> storyFacade,
                              std::shared_ptr<Story::IStoryDayStatusRetriever> dayStatus,
                              std::shared_ptr<IStoryDayTasks> dayTasks)
        : storyFacade_(std::move(storyFacade)), dayStatus_(std::move(dayStatus)),
          dayTasks_(std::move(dayTasks)) {}
    StoryTaskViewData Get(const std::string& storyId) override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<Story::IStoryDayStatusRetriever> dayStatus_;
    std::shared_ptr<IStoryDayTasks> dayTasks_;
};

class INotEnoughStoryCurrencyViewController {
public:
    virtual ~INotEnoughStoryCurrencyViewController() = default;
    // The result may be null. It is set when the popup has closed, so read it only after the
    // routine has finished.
    virtual Fibers::Routine
    ShowView(std::shared_ptr<Fibers::EnumeratorResult<NotEnoughStoryCurrencyOutcome>> result) = 0;
};

class NotEnoughStoryCurrencyViewController final : public INotEnoughStoryCurrencyViewController {
public:
    NotEnoughStoryCurrencyViewController(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)) {}
    Fibers::Routine
    ShowView(std::shared_ptr<Fibers::EnumeratorResult<NotEnoughStoryCurrencyOutcome>> result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    // Kept as a member because the routine needs the view across its waits. The controller does
    // not clear it after the close, so it still points to a view whose game object has been
    // destroyed.
    std::shared_ptr<INotEnoughStoryCurrencyView> view_;
    bool closed_ = false;
    NotEnoughStoryCurrencyOutcome outcome_ = NotEnoughStoryCurrencyOutcome::Dismissed;
};

class INotEnoughStoryCurrencyViewControllerFactory {
public:
    virtual ~INotEnoughStoryCurrencyViewControllerFactory() = default;
    virtual std::shared_ptr<INotEnoughStoryCurrencyViewController> Create() = 0;
};

// Gives each popup its own controller, so the closed flag and outcome of one popup never reach
// another. The asset model and presenter are shared by all of them.
class NotEnoughStoryCurrencyViewControllerFactory final
    : public INotEnoughStoryCurrencyViewControllerFactory {
public:
    NotEnoughStoryCurrencyViewControllerFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)) {}
    std::shared_ptr<INotEnoughStoryCurrencyViewController> Create() override {
        return std::make_shared<NotEnoughStoryCurrencyViewController>(assetModel_, presenter_);
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
};

// One opening of the task panel: it closes on its close button, on "Play Now" from the popup, or
// when any story task is about to start.
class StoryTaskViewController final : public std::enable_shared_from_this<StoryTaskViewController> {
public:
    // The factory keeps one copy and passes it to each new panel. Only levels may be null; the
    // others are used without a check.
    struct Parts {
        std::shared_ptr<IAssetModel> assetModel;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter;
        std::shared_ptr<Story::IStoryFacade> storyFacade;
        std::shared_ptr<IStoryTaskViewDataGatherer> gatherer;
        std::shared_ptr<IStoryDayTasks> dayTasks;
        std::shared_ptr<INotEnoughStoryCurrencyViewControllerFactory> popups;
        std::shared_ptr<IStoryLevelLauncher> levels;
    };
    // The object must be owned by a shared_ptr before ShowView runs, because that calls
    // shared_from_this and would throw otherwise. StoryTaskViewControllerFactory sees to this.
    explicit StoryTaskViewController(Parts parts) : p_(std::move(parts)) {}
    Fibers::Routine ShowView(std::string storyIdToShow);
    // Null until ShowView has created the view, and null again once the panel has closed or been
    // torn down.
    const std::shared_ptr<IStoryTaskView>& View() const { return view_; }

private:
    void OnTaskClicked();
    Fibers::Routine ShowNotEnoughStoryCurrency();
    void Unsubscribe();
    // Cleanup for a panel that is cut short; it must stay harmless when the normal close has
    // already done the same work.
    void TearDown();

    Parts p_;
    std::string storyId_;
    std::shared_ptr<IStoryTaskView> view_;
    bool closed_ = false;
    // Carries the popup's answer over to the end of ShowView, where the level starts after the
    // panel has gone.
    bool isPlayNowRequested_ = false;
    // Runs the popup beside the panel's own routine. Whether it has terminated also tells if a
    // popup is still open.
    std::shared_ptr<Fibers::Fiber> notEnoughStoryCurrencyFiber_ =
        std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    Engine::Subscription closeClicked_, taskClicked_, aboutToStart_;
};

class StoryTaskViewControllerFactory {
public:
    explicit StoryTaskViewControllerFactory(StoryTaskViewController::Parts parts)
        : parts_(std::move(parts)) {}
    // Returns a new controller on each call, so closed_ starts out false; ShowView itself does not
    // reset it.
    std::shared_ptr<StoryTaskViewController> Create() {
        return std::make_shared<StoryTaskViewController>(parts_);
    }

private:
    StoryTaskViewController::Parts parts_;
};

// The one entry to a story's task panel.
class StoryTaskFlow {
public:
    static constexpr const char* AssetsNotReadyError = "StoryTaskFlow - AssetsNotReady";

    // Analytics and levels may be null: no event is then logged and no level started. Items is
    // read only for ShowNotEnoughStarsPopup, and must be set for that.
    struct Parts {
        std::shared_ptr<StoryTaskViewControllerFactory> panels;
        std::shared_ptr<Story::IStoryFacade> storyFacade;
        std::shared_ptr<IStoryDayTasks> dayTasks;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
        std::shared_ptr<KorvaneModules::Items::IItems> items;
        std::shared_ptr<INotEnoughStoryCurrencyViewControllerFactory> popups;
        std::shared_ptr<IStoryLevelLauncher> levels;
    };
    explicit StoryTaskFlow(Parts parts) : p_(std::move(parts)) {}
    // RunAsync works on this object's members, so its fiber must not outlive the object. Ending it
    // also takes down a panel that is still open.
    ~StoryTaskFlow() { fiber_->Terminate(); }
    // Ignored while a run is still going.
    void Run(std::string storyId, NoStarsBehaviour noStarsBehaviour);
    // Stays true for as long as the panel or popup is up, since RunAsync waits for them to close.
    bool IsRunning() const { return !fiber_->IsTerminated(); }

private:
    Fibers::Routine RunAsync(std::string storyId, NoStarsBehaviour noStarsBehaviour);
    void LogAssetsNotReady();

    Parts p_;
    std::shared_ptr<Fibers::Fiber> fiber_ = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    // Never reset, so the error is reported once in the lifetime of the flow, whichever story
    // caused it.
    bool isAssetsNotReadyErrorAlreadyLogged_ = false;
};

class IStoryUIFacade {
public:
    virtual ~IStoryUIFacade() = default;
    virtual void RunStoryTaskFlow(const std::string& storyId, NoStarsBehaviour noStarsBehaviour) = 0;
};

// Hides the flow behind the interface. It returns as soon as the fiber has been started, and the
// caller is not told if the call was ignored because a run was still going.
class StoryUIFacade final : public IStoryUIFacade {
public:
    explicit StoryUIFacade(std::shared_ptr<StoryTaskFlow> flow) : flow_(std::move(flow)) {}
    void RunStoryTaskFlow(const std::string& storyId, NoStarsBehaviour noStarsBehaviour) override {
        flow_->Run(storyId, noStarsBehaviour);
    }

private:
    std::shared_ptr<StoryTaskFlow> flow_;
};

// ---- the day-complete chest -------------------------------------------------------------------

struct DayCompletionRewardFlowData {
    // What the chest screen presents. The trigger also asks for the counters to be held for these
    // same items, so both must come from one list.
    std::vector<KorvaneModules::GameItems::GameItemAmount> Rewards;
    // Counts from one, unlike the chapter index it is derived from.
    int CompletedDay = 1;
    Client::Chest::ChestVariant ChestVariant = Client::Chest::ChestVariant::Gold;
};

// Run returns a routine that ends when the chest screen has closed, which lets the trigger keep
// its hold until then.
class IDayCompletionRewardFlow {
public:
    virtual ~IDayCompletionRewardFlow() = default;
    virtual Fibers::Routine Run(DayCompletionRewardFlowData data) = 0;
};

// Returns the values fixed at construction, so the screen goes on showing the completed day even
// if the story has moved to the next chapter by then.
class StoryTaskRewardViewDataGatherer final : public SimpleViews::IViewDataGatherer<StoryTaskRewardViewData> {
public:
    StoryTaskRewardViewDataGatherer(int completedDay, Client::Chest::ChestVariant variant)
        : data_{completedDay, variant} {}
    StoryTaskRewardViewData Get() override { return data_; }

private:
    StoryTaskRewardViewData data_;
};

// The chest screen: once the chest has opened, the day's rewards are presented and the screen
// closes when the presentation ends.
class StoryTaskRewardViewController final : public SimpleViews::ISimpleViewController {
public:
    StoryTaskRewardViewController(
        std::shared_ptr<IStoryTaskRewardView> view, std::shared_ptr<SimpleViews::ISimpleViewController> inner,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows,
        DayCompletionRewardFlowData data)
        : view_(std::move(view)), inner_(std::move(inner)), rewardFlows_(std::move(rewardFlows)),
          data_(std::move(data)) {}
    // PresentRewards uses this object's members, so its fiber is stopped before they are
    // destroyed.
    ~StoryTaskRewardViewController() override { rewardFiber_->Terminate(); }
    Fibers::Routine ShowView() override;
    // Closing goes through the inner controller, which ends its ShowView and so the outer ShowView
    // that waits on it.
    void CloseView() override { inner_->CloseView(); }

private:
    Fibers::Routine PresentRewards();

    // Must be the same view that inner_ shows, or the chest signal would come from a screen that
    // is not visible.
    std::shared_ptr<IStoryTaskRewardView> view_;
    std::shared_ptr<SimpleViews::ISimpleViewController> inner_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows_;
    DayCompletionRewardFlowData data_;
    std::shared_ptr<Fibers::Fiber> rewardFiber_ =
        std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    Engine::Subscription chestOpened_;
};

// Keeps no state between runs: each Run builds its own view, gatherer and controllers from the
// shared services held here.
class DayCompletionRewardFlow final : public IDayCompletionRewardFlow {
public:
    DayCompletionRewardFlow(std::shared_ptr<IAssetModel> assetModel,
                            std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                            std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)),
          rewardFlows_(std::move(rewardFlows)) {}
    Fibers::Routine Run(DayCompletionRewardFlowData data) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows_;
};

// Opens the day's chest when a story run ends with the day's last counted task done, once no task
// plays any more. The task's items were given as it ended: the counters keep showing the amounts
// from before until the chest's items have flown to them.
class DayCompletionTrigger {
public:
    DayCompletionTrigger(std::shared_ptr<Story::IStoryFacade> storyFacade,
                         std::shared_ptr<IStoryDayTasks> dayTasks,
                         std::shared_ptr<IDayCompletionRewardFlow> flow, std::string storyId,
                         std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds = nullptr);
    // Ending the fiber also runs its exit step, which releases a hold on the counters that is
    // still in place.
    ~DayCompletionTrigger() { fiber_->Terminate(); }
    // True from the moment a chest is due, including the wait for a running task, and not just
    // while the screen is visible. Runs that end in that time do not open a second chest.
    bool IsBusy() const { return !fiber_->IsTerminated(); }

private:
    void OnRunnerEnded();
    // Takes ownership of both arguments, since OnRunnerEnded has returned long before the chest is
    // shown. The hold may be null.
    Fibers::Routine Present(DayCompletionRewardFlowData data,
                            std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold);

    std::shared_ptr<Story::IStoryFacade> storyFacade_;
    std::shared_ptr<IStoryDayTasks> dayTasks_;
    std::shared_ptr<IDayCompletionRewardFlow> flow_;
    std::string storyId_;
    // Optional: without it the chest still opens, but the counters are not held back.
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds_;
    std::shared_ptr<Fibers::Fiber> fiber_ = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    // Its handler uses the members above. Being declared last, it is destroyed before them.
    Engine::Subscription runnerEnded_;
};

// Builds the whole object graph in its constructor and offers the results as public fields. The
// trigger starts listening for ended runs during construction, so nothing has to be called to
// activate it.
class StoryUISystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryUISystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<IStoryDayTasks> storyDayTasks,
        std::shared_ptr<Story::IStoryDayStatusRetriever> storyDayStatusRetriever,
        std::shared_ptr<IStoryLevelLauncher> levelLauncher,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
        std::shared_ptr<IAssetModel> assetModel = nullptr);

    std::shared_ptr<IDayCompletionRewardFlow> dayCompletionRewardFlow;
    std::shared_ptr<IStoryUIFacade> facade;
    // Nothing calls into the trigger after construction, but this pointer keeps it alive: without
    // it the subscription would go and no day chest would open.
    std::shared_ptr<DayCompletionTrigger> dayCompletionTrigger;
};

// Covers the types of StoryDayTasks.h as well, so a caller needs only this one.
void RegisterStoryUITypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryUI
