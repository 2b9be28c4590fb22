/*
 * Declares the parts of the failed level's screen, from the flow runner down to the view. The
 * runner owns the outcome, the displayer creates a view and a controller for each showing, and the
 * controller links the view's signals to lives, boosters and the retry event. Controller and
 * runner do not know each other: a retry travels from one to the other through the event object,
 * so both have to be given the same one. The interfaces let the view, its creation and the flow be
 * replaced separately.
 */
#pragma once

#include "board/rules/element_support/ClientInputBlocking.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "game/level_session/pre_level/PreLevelViewController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
// Declaring these types is enough here, as they are held through shared pointers; the source file
// includes their definitions before calling them.
class IViewPresenter;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace Client::LivesRefill {
class ILivesRefillFlowFactory;
}

namespace Client::LevelEndFlow {

// The key under which the template is registered and looked up, so both sides must use this
// constant.
inline constexpr const char* FailedViewPath = "RaviZezu/FailedView";

struct FailedFlowResults {
    // Stays false when the view is closed without a retry request.
    bool ShouldRetry = false;
};

// Empty because the simple-view types need a data type, while the screen's content arrives through
// RefreshPreLevelView.
struct FailedViewData {};

// The listening side of a retry, used by the flow runner.
class IRetryLevelEvents {
public:
    virtual ~IRetryLevelEvents() = default;
    virtual Engine::Signal<>& RetryLevelRequested() = 0;
};

// The raising side of a retry, used by the view's controller.
class IRetryLevelEventsNotifier {
public:
    virtual ~IRetryLevelEventsNotifier() = default;
    virtual void InvokeRetryLevelRequested() = 0;
};

// Joins both sides over one signal. The runner and the controller must share one instance; with
// two, a request would be raised where the runner does not listen, and the flow would answer that
// no retry was wanted.
class RetryLevelEvents final : public IRetryLevelEvents, public IRetryLevelEventsNotifier {
public:
    Engine::Signal<>& RetryLevelRequested() override { return retryLevelRequested_; }
    void InvokeRetryLevelRequested() override { retryLevelRequested_.Raise(); }

private:
    Engine::Signal<> retryLevelRequested_;
};

// The controller calls Initialize first, then RefreshPreLevelView, and TearDownPreLevelView once
// when the view closes.
class IFailedView : public SimpleViews::ISimpleView<FailedViewData> {
public:
    virtual Engine::Signal<>& RetryClicked() = 0;
    virtual LevelSessionClient::BoosterClicked& BoosterButtonClicked() = 0;
    virtual void
    Initialize(const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& preLevelBoosters,
               std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
               std::shared_ptr<Engine::GameObject> boosterButtonPrefab,
               std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
               const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) = 0;
    virtual void RefreshPreLevelView(LevelSessionClient::PreLevelViewData data) = 0;
    virtual void TearDownPreLevelView() = 0;
};

// The failed level's screen: its own close and retry controls and the embedded pre-level view,
// whose Play retries and whose Back closes.
class FailedView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IFailedView {
public:
    FailedView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> retryButton;

    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    Engine::Signal<>& RetryClicked() override { return retryClicked_; }
    LevelSessionClient::BoosterClicked& BoosterButtonClicked() override { return boosterButtonClicked_; }
    // Null when Awake found no pre-level view among the children.
    LevelSessionClient::PreLevelView* PreLevelView() const { return preLevelView_.get(); }

    void
    Initialize(const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& preLevelBoosters,
               std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
               std::shared_ptr<Engine::GameObject> boosterButtonPrefab,
               std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
               const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override;
    void RefreshPreLevelView(LevelSessionClient::PreLevelViewData data) override;
    void TearDownPreLevelView() override;
    // There is nothing to apply, as the data type is empty.
    void Refresh(FailedViewData /*data*/) override {}
    void CloseButtonClicked() { closeViewTriggered_.Raise(); }
    void RetryButtonClicked() { retryClicked_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();

    Engine::Signal<> closeViewTriggered_;
    Engine::Signal<> retryClicked_;
    LevelSessionClient::BoosterClicked boosterButtonClicked_;
    Engine::Ref<LevelSessionClient::PreLevelView> preLevelView_;
    // True while preLevelHandlers_ is attached; set in Wire and cleared in OnDestroy.
    bool hasPreLevelViewEventHandlers_ = false;
    // In order: Play, Back and the booster buttons.
    Engine::Subscription preLevelHandlers_[3];
    // In order: close and retry.
    Engine::Subscription buttonClicks_[2];
};

class FailedViewDataGatherer final : public SimpleViews::IViewDataGatherer<FailedViewData> {
public:
    FailedViewData Get() override { return {}; }
};

using FailedViewResult = Fibers::EnumeratorResult<std::shared_ptr<IFailedView>>;

class IFailedViewAssetModel {
public:
    virtual ~IFailedViewAssetModel() = default;
    virtual std::shared_ptr<IFailedView> CreateFailedView() = 0;
    // The view is put into the result when the routine ends; until then the holder is not filled.
    virtual Fibers::Routine CreateFailedViewAsync(std::shared_ptr<FailedViewResult> result) = 0;
};

class FailedViewAssetModel final : public IFailedViewAssetModel {
public:
    FailedViewAssetModel();
    std::shared_ptr<IFailedView> CreateFailedView() override;
    Fibers::Routine CreateFailedViewAsync(std::shared_ptr<FailedViewResult> result) override;
};

// What a controller needs besides its view, copied into each controller while the services
// themselves stay shared. The playing context may be null, as may the boosters' button template
// provider; the lives, the refill factory, the notifier and the data gatherer are used without a
// check and must be set.
struct FailedViewServices {
    std::shared_ptr<LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory;
    std::shared_ptr<KorvaneModules::Lives::ILives> lives;
    std::shared_ptr<IRetryLevelEventsNotifier> retryNotifier;
    std::shared_ptr<LevelSessionClient::IPreLevelViewDataGatherer> preLevelViewDataGatherer;
    LevelSessionClient::PreLevelBoosterServices boosters;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory;
    // The lives screen opened before a retry wears the failed level's theme.
    std::shared_ptr<Client::LevelPlayingContext::ICurrentLevelPlayingContextGetter> playingContext;
};

// One showing of the failed view. Lives and booster refills run in fibers of their own, one of
// each at a time; both end with the showing.
class FailedViewController final : public SimpleViews::ISimpleViewController {
public:
    // The presenter is optional: without one the failed view is neither hidden before the lives
    // screen runs nor shown again after it.
    FailedViewController(
        std::shared_ptr<IFailedView> view, std::shared_ptr<SimpleViews::ISimpleViewController> inner,
        FailedViewServices services,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter = nullptr)
        : view_(std::move(view)), inner_(std::move(inner)), s_(std::move(services)),
          viewPresenter_(std::move(viewPresenter)) {}

    Fibers::Routine ShowView() override;
    // Tears down the embedded view once and passes the close to the inner controller, which ends
    // the wait in ShowView.
    void CloseView() override;

private:
    void HandleRetry();
    void HandleBooster(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster);
    Fibers::Routine RefillLivesAndRetry();

    std::shared_ptr<IFailedView> view_;
    std::shared_ptr<SimpleViews::ISimpleViewController> inner_;
    FailedViewServices s_;
    // Steps the failed view aside while the lives screen is up: one dialog at a time.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // One fiber for each kind of refill is what limits them to one at a time: a new one starts
    // only if the fiber has terminated. A lives refill and a booster refill do not hold each other
    // up.
    Fibers::Fiber livesRefillFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber boosterRefillFiber_{Fibers::FiberBucket::Update};
    // Reset at the start of each showing. Besides guarding the teardown, it tells a finished lives
    // refill that the view must not come back.
    bool isViewTornDown_ = false;
};

class FailedViewControllerFactory final {
public:
    FailedViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        FailedViewServices services)
        : viewPresenter_(std::move(viewPresenter)), services_(std::move(services)) {}
    // Wraps a default controller, which does the actual showing, in a FailedViewController that
    // adds the retry and booster handling.
    std::shared_ptr<SimpleViews::ISimpleViewController> Create(std::shared_ptr<IFailedView> view);

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    FailedViewServices services_;
};

class FailedViewDisplayer final {
public:
    FailedViewDisplayer(std::shared_ptr<IFailedViewAssetModel> assetModel,
                        std::shared_ptr<FailedViewControllerFactory> controllerFactory)
        : assetModel_(std::move(assetModel)), controllerFactory_(std::move(controllerFactory)) {}
    // Ends when the view it created has been closed.
    Fibers::Routine Display();

private:
    std::shared_ptr<IFailedViewAssetModel> assetModel_;
    std::shared_ptr<FailedViewControllerFactory> controllerFactory_;
};

class IFailedFlowRunner {
public:
    virtual ~IFailedFlowRunner() = default;
    // The result is filled when the flow runs to its end, not when it is terminated on the way.
    virtual Fibers::Routine
    RunFailedFlow(std::shared_ptr<Fibers::EnumeratorResult<FailedFlowResults>> result) = 0;
};

class FailedFlowRunner final : public IFailedFlowRunner {
public:
    FailedFlowRunner(std::shared_ptr<IRetryLevelEvents> retryEvents,
                     std::shared_ptr<FailedViewDisplayer> displayer,
                     std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker)
        : retryEvents_(std::move(retryEvents)), displayer_(std::move(displayer)),
          inputBlocker_(std::move(inputBlocker)) {}

    Fibers::Routine
    RunFailedFlow(std::shared_ptr<Fibers::EnumeratorResult<FailedFlowResults>> result) override;

private:
    std::shared_ptr<IRetryLevelEvents> retryEvents_;
    std::shared_ptr<FailedViewDisplayer> displayer_;
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker_;
    // Set by the retry handler through the runner's own pointer, so the runner must outlive its
    // flow. There is one flag for the whole runner, hence two flows must not overlap: the second
    // would clear the first one's answer.
    bool shouldRetry_ = false;
};

// The placeholder template, unless a template of its path exists already.
void RegisterFailedViewTemplate();

} // namespace Client::LevelEndFlow
