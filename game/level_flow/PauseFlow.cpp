/*
 * Runs the pause of a level, from the click on the pause button to the outcome the level acts on.
 * A click only raises a request; the flow runner consumes it, blocks board input, shows the view
 * and waits until it closes. The view's buttons do not return a result: the controller turns them
 * into events, and the runner, listening during the showing, notes the last one as its outcome.
 * The request and the events are thus shared objects, and both sides must be given the same
 * instances.
 */
#include "game/level_flow/PauseFlow.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "ui/simple_views/SimpleViewPresentations.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelFlow {

using Fibers::Routine;

std::shared_ptr<IPauseView> PauseAssetModel::CreatePauseView() {
    return ViewTemplates::InstantiateView<IPauseView>(PauseViewPath);
}

Routine PauseAssetModel::CreatePauseViewAsync(std::shared_ptr<PauseViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = ViewTemplates::InstantiateView<IPauseView>(PauseViewPath);
}

Routine PauseViewInstantiator::InstantiateView(std::shared_ptr<PauseViewResult> result) {
    // The load writes into a result of its own, so the caller's result changes only after the load
    // has ended.
    auto own = std::make_shared<PauseViewResult>();
    co_yield assetModel_->CreatePauseViewAsync(own);
    result->value = own->value;
}

Routine PauseViewController::ShowView() {
    // Set anew for each showing, so that CloseView tears the view down once per showing.
    isViewTornDown_ = false;
    Engine::Subscription handlers[] = {view_->ResumeClicked().Subscribe([this] { CloseView(); }),
                                       view_->QuitLevelClicked().Subscribe([this] {
                                           // Raised before the close, because the runner records
                                           // its outcome on this event and reads it once the
                                           // showing has ended. The other way round, the quit
                                           // could be taken for a resume.
                                           events_->InvokeQuitLevelRequested();
                                           CloseView();
                                       }),
                                       view_->CheatCompleteLevelClicked().Subscribe([this] {
                                           events_->InvokeCheatCompleteLevelRequested();
                                           CloseView();
                                       }),
                                       view_->CheatFailLevelClicked().Subscribe([this] {
                                           events_->InvokeCheatFailLevelRequested();
                                           CloseView();
                                       })};
    co_yield inner_->ShowView();
    for (Engine::Subscription& handler : handlers)
        handler.Reset();
}

// The flag is set before TearDown, so a call that comes back here from the teardown does not start
// a second one. Repeated calls still reach the inner controller.
void PauseViewController::CloseView() {
    if (!isViewTornDown_) {
        isViewTornDown_ = true;
        view_->TearDown();
    }
    inner_->CloseView();
}

std::shared_ptr<SimpleViews::ISimpleViewController>
PauseViewControllerFactory::Create(std::shared_ptr<IPauseView> view) {
    auto presentation = std::make_shared<SimpleViews::InstantSimpleViewPresentation>(viewPresenter_);
    // `view` is copied here and moved only in the return below, because both controllers work on
    // the same view.
    auto inner = std::make_shared<SimpleViews::DefaultViewController<PauseViewData>>(
        view, std::move(presentation), std::make_shared<PauseViewDataGatherer>());
    return std::make_shared<PauseViewController>(std::move(view), std::move(inner), events_);
}

Routine PauseViewDisplayer::Display() {
    auto view = std::make_shared<PauseViewResult>();
    co_yield instantiator_->InstantiateView(view);
    std::shared_ptr<SimpleViews::ISimpleViewController> controller = controllerFactory_->Create(view->value);
    // The local pointer keeps the controller alive during the wait; its click handlers hold a bare
    // `this`.
    co_yield controller->ShowView();
}

Routine PauseFlowRunner::RunPauseFlow(std::shared_ptr<Fibers::EnumeratorResult<PauseFlowResults>> result) {
    // Consumed at the start and not at the end, so a request made during the showing is not wiped
    // out by this run.
    pauseRequest_->ConsumePauseRequest();
    // Resuming raises no event, so this value stands when the player just goes on. It also clears
    // the outcome of an earlier run, since the member outlives the routine.
    outcome_ = PauseFlowOutcome::Resume;
    std::shared_ptr<BoardEngine::IInputBlockLease> lease = inputBlocker_->Acquire();
    // Released also when the level's fiber ends here or the template fails: later levels must take taps.
    co_yield Fibers::Fiber::OnExit{[lease] { lease->Dispose(); }};
    Engine::Subscription handlers[] = {
        pauseViewEvents_->QuitLevelRequested().Subscribe([this] { outcome_ = PauseFlowOutcome::QuitLevel; }),
        pauseViewEvents_->CheatCompleteLevelRequested().Subscribe(
            [this] { outcome_ = PauseFlowOutcome::CheatCompleteLevel; }),
        pauseViewEvents_->CheatFailLevelRequested().Subscribe(
            [this] { outcome_ = PauseFlowOutcome::CheatFailLevel; })};
    co_yield pauseViewDisplayer_->Display();
    for (Engine::Subscription& handler : handlers)
        handler.Reset();
    // Released at once, so the board does not have to wait for the exit handler. That handler
    // holds the same lease, so Dispose has to bear a second call.
    lease->Dispose();
    result->value = PauseFlowResults{outcome_};
}

void PauseButtonController::Initialize() {
    PauseButton* button = pauseButton_.get();
    if (button == nullptr) return;
    button->Refresh();
    // The click opens nothing itself; it leaves a request for the level to take up.
    clicked_ = button->Clicked().Subscribe([this] { pauseRequest_->RequestPause(); });
}

void PauseButtonController::TearDown() {
    // The button may already be gone, so it is checked, while the subscription is dropped in
    // either case.
    if (PauseButton* button = pauseButton_.get()) button->TearDown();
    clicked_.Reset();
}

void PauseButtonLifecycleHandler::InitializeComponent(PauseButton* button) {
    controller_ = controllerFactory_->Create(button);
    controller_->Initialize();
}

void PauseButtonLifecycleHandler::TeardownComponent(PauseButton* button) {
    // An older HUD may go after a newer one came: only the live button's controller is torn down.
    if (!controller_ || controller_->Button() != button) return;
    controller_->TearDown();
    controller_.reset();
}

PauseLevelFlowSystemComposer::PauseLevelFlowSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker) {
    // One instance goes to the button controllers, which raise the request, and to the runner,
    // which consumes it. With two instances, clicks would never reach the runner.
    pauseRequest_ = std::make_shared<PauseRequest>();
    pauseViewEvents_ = std::make_shared<PauseViewEvents>();
    auto instantiator = std::make_shared<PauseViewInstantiator>(std::make_shared<PauseAssetModel>());
    auto controllerFactory =
        std::make_shared<PauseViewControllerFactory>(std::move(viewPresenter), pauseViewEvents_);
    auto displayer =
        std::make_shared<PauseViewDisplayer>(std::move(instantiator), std::move(controllerFactory));
    pauseFlowRunner_ = std::make_shared<PauseFlowRunner>(pauseRequest_, pauseViewEvents_,
                                                         std::move(displayer), std::move(inputBlocker));
    buttonLifecycleHandler_ = std::make_shared<PauseButtonLifecycleHandler>(
        std::make_shared<PauseButtonControllerFactory>(pauseRequest_));
    pauseRequest = pauseRequest_;
    pauseFlowRunner = pauseFlowRunner_;
}

} // namespace Client::LevelFlow
