/*
 * Shows and hides one covering view at a time, with routines that a fiber steps across frames.
 * Each show or hide waits until isAnimating_ is clear, claims it, and gives it back through an
 * exit action. The runner turns plain calls into fibers on the same controller, so overlapping
 * requests meet at that flag. The default path first has the factory create a view and then goes
 * through the ordinary show. The composer at the end wires one controller to one runner, and the
 * registry function publishes the types by name.
 */
#include "ui/transitions/TransitionController.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "ui/transitions/LogCategory.h"

namespace KorvaneModules::Transitions {

using Fibers::Fiber;
using Fibers::Routine;

namespace {

// Destroys the game object behind the view; a null view is ignored.
void DestroyViewObject(const std::shared_ptr<ITransitionView>& view) {
    if (view != nullptr) Engine::Object::Destroy(view->ViewGameObject());
}

} // namespace

TransitionController::TransitionController(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IClientTransitionViewFactory> clientTransitionViewFactory)
    : viewPresenter_(std::move(viewPresenter)),
      clientTransitionViewFactory_(std::move(clientTransitionViewFactory)) {}

Routine TransitionController::ShowTransitionView(std::shared_ptr<ITransitionView> viewInstance,
                                                 bool animate) {
    // Tested before waiting, so a missing view is logged and dropped without taking the claim.
    // This also catches a factory that left its result null.
    if (viewInstance == nullptr) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [] { return std::string("There is no transition view to show"); });
        co_return;
    }
    // Waits one step at a time while another show or hide holds the claim. No yield stands between
    // the last test and the assignment below, so two waiting routines cannot both get through.
    while (isAnimating_)
        co_yield nullptr;
    isAnimating_ = true;
    // Registered straight after the claim, so the early return below releases it too.
    co_yield Fiber::OnExit{[this] { isAnimating_ = false; }};
    // Views never stack: the one on screen stays.
    if (currentTransitionView_ != nullptr) {
        // The caller hands the view over: a rejected one is destroyed here. For example, if B is
        // requested while A is animating in, B waits, then finds A current and is destroyed. Had A
        // been hiding, B would find no current view and be shown.
        DestroyViewObject(viewInstance);
        co_return;
    }
    // Set before the animation starts, so HasActiveTransitionView is already true while the view
    // is coming in.
    currentTransitionView_ = viewInstance;
    if (animate)
        co_yield viewPresenter_->Show(viewInstance);
    else
        viewPresenter_->ShowInstantly(viewInstance);
    // Raised after the show has finished but with the claim still held, so handlers see
    // IsAnimatingTransition as true.
    onTransitionViewShown_.Raise(currentTransitionView_);
}

Routine TransitionController::HideTransition(bool animate) {
    while (isAnimating_)
        co_yield nullptr;
    // Checked after the wait, because the routine waited for may have shown or removed the view.
    // With nothing on screen no claim is taken and no event is raised.
    if (currentTransitionView_ == nullptr) co_return;
    isAnimating_ = true;
    co_yield Fiber::OnExit{[this] { isAnimating_ = false; }};
    // The local copy keeps the view object owned by this routine across the yields and until the
    // destruction below.
    std::shared_ptr<ITransitionView> view = currentTransitionView_;
    co_yield view->PrepareToBeRemoved();
    // Replaces the exit action above: from here on both flags go together.
    co_yield Fiber::OnExit{[this] {
        isAnimating_ = false;
        isAnimatingOut_ = false;
    }};
    // Set after the preparation, so during PrepareToBeRemoved the controller reports animating but
    // not yet animating out.
    isAnimatingOut_ = true;
    if (animate)
        co_yield viewPresenter_->Hide(view);
    else
        viewPresenter_->HideInstantly(view);
    // Raised before the object is destroyed and the field cleared, so handlers still receive the
    // view, and HasActiveTransitionView still answers true to them.
    onTransitionViewRemoved_.Raise(view);
    DestroyViewObject(view);
    currentTransitionView_ = nullptr;
}

Routine TransitionController::ShowDefaultTransitionView(bool animate) {
    // The factory's routine writes its view into this shared holder, which is read after that
    // routine has finished. No claim is held meanwhile, so another view may get on screen first;
    // the new one is then destroyed by ShowTransitionView.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITransitionView>>>();
    co_yield clientTransitionViewFactory_->CreateDefaultTransitionViewInstance(result);
    co_yield ShowTransitionView(result->value, animate);
}

namespace {

// Leaves the first step to the fiber controller's next update.
Routine NextFrame(Routine routine) {
    co_yield nullptr;
    co_yield std::move(routine);
}

} // namespace

// Returns without waiting for the routine. A later request does not cancel an earlier one here;
// the controller's claim makes them take turns.
void TransitionRunner::Start(Routine routine) {
    // The fiber controller steps these fibers, not the runner: finished ones are recycled here.
    transitionFiber_.RecycleTerminated();
    transitionFiber_.Run(NextFrame(std::move(routine)));
}

// The runner's requests are animated; callers wanting an instant change use the controller's
// routines directly.
void TransitionRunner::ShowDefaultTransition() {
    Start(controller_->ShowDefaultTransitionView(true));
}

void TransitionRunner::ShowTransition(std::shared_ptr<ITransitionView> transitionViewInstance) {
    Start(controller_->ShowTransitionView(std::move(transitionViewInstance), true));
}

void TransitionRunner::HideTransition() {
    Start(controller_->HideTransition(true));
}

TransitionsSystemComposer::TransitionsSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IClientTransitionViewFactory> clientTransitionViewFactory) {
    // Both public fields rest on this one controller, so state read through the runner matches
    // state read through the controller.
    auto controller = std::make_shared<TransitionController>(std::move(viewPresenter),
                                                             std::move(clientTransitionViewFactory));
    transitionController = controller;
    transitionRunner = std::make_shared<TransitionRunner>(controller);
}

// The names under Parameters follow the order of the constructor's arguments and have to be kept
// in step with it.
void RegisterTransitionsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.transitions");
    package.Interface<ITransitionView>("KorvaneModules.Transitions.ITransitionView");
    package.Interface<IClientTransitionViewFactory>(
        "KorvaneModules.Transitions.IClientTransitionViewFactory");
    package.Interface<ITransitionController>("KorvaneModules.Transitions.ITransitionController");
    package.Interface<ITransitionRunner>("KorvaneModules.Transitions.ITransitionRunner");
    package.Class<TransitionsSystemComposer>("KorvaneModules.Transitions.TransitionsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<IClientTransitionViewFactory>>(
            {.Parameters = {"viewPresenter", "clientTransitionViewFactory"}})
        .Field("transitionController", &TransitionsSystemComposer::transitionController)
        .Field("transitionRunner", &TransitionsSystemComposer::transitionRunner);
}

} // namespace KorvaneModules::Transitions
