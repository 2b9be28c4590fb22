/*
 * Declares the controller that owns the covering view's state, the runner that starts its routines
 * without making the caller wait, and the composer that builds both. The controller's routines do
 * their work as a fiber steps them, while its queries answer at once from the fields. The runner
 * keeps no transition state of its own and forwards its queries to the controller.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/FiberRunner.h"
#include "ui/transitions/IClientTransitionViewFactory.h"
#include "ui/transitions/ITransitionController.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::Transitions {

// Requests are serialised by one claim flag, tested and set within a single step; the routine
// that holds the claim releases it on exit, also when its fiber is terminated midway.
class TransitionController final : public ITransitionController {
public:
    TransitionController(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                         std::shared_ptr<IClientTransitionViewFactory> clientTransitionViewFactory);

    Fibers::Routine HideTransition(bool animate) override;
    Fibers::Routine ShowTransitionView(std::shared_ptr<ITransitionView> viewInstance, bool animate) override;
    Fibers::Routine ShowDefaultTransitionView(bool animate) override;
    // True from the start of a show until a hide has run to its end, both animations included.
    bool HasActiveTransitionView() const override { return currentTransitionView_ != nullptr; }
    // Reports the claim flag, so it is also true during instant changes and during the view's
    // preparation for removal.
    bool IsAnimatingTransition() const override { return isAnimating_; }
    bool IsAnimatingOut() const override { return isAnimatingOut_; }
    TransitionViewEvent& OnTransitionViewRemoved() override { return onTransitionViewRemoved_; }
    TransitionViewEvent& OnTransitionViewShown() override { return onTransitionViewShown_; }

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IClientTransitionViewFactory> clientTransitionViewFactory_;
    // Null when no view is up. Set by ShowTransitionView and cleared as the last step of
    // HideTransition.
    std::shared_ptr<ITransitionView> currentTransitionView_;
    // The claim flag: whoever finds it false sets it before yielding again.
    bool isAnimating_ = false;
    // Narrower than isAnimating_: it covers the hiding itself, after the view has prepared, and is
    // cleared together with the claim.
    bool isAnimatingOut_ = false;
    TransitionViewEvent onTransitionViewRemoved_;
    TransitionViewEvent onTransitionViewShown_;
};

// Lets code that is not itself a routine request transitions. Its calls return before the
// transition has happened, so callers that need the end should listen to the controller's events
// or poll the queries.
class TransitionRunner final : public ITransitionRunner {
public:
    explicit TransitionRunner(std::shared_ptr<ITransitionController> controller)
        : controller_(std::move(controller)) {}

    bool HasActiveTransitionView() const override { return controller_->HasActiveTransitionView(); }
    bool IsAnimatingTransition() const override { return controller_->IsAnimatingTransition(); }
    void ShowDefaultTransition() override;
    void ShowTransition(std::shared_ptr<ITransitionView> transitionViewInstance) override;
    void HideTransition() override;

private:
    void Start(Fibers::Routine routine);

    std::shared_ptr<ITransitionController> controller_;
    // Steps its fibers in the Update bucket; Start recycles the finished ones before adding
    // another.
    Fibers::FiberRunner transitionFiber_{Fibers::FiberBucket::Update};
};

class TransitionsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    TransitionsSystemComposer(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                              std::shared_ptr<IClientTransitionViewFactory> clientTransitionViewFactory);

    // Filled by the constructor and published by name through the type registry, as is the runner
    // below.
    std::shared_ptr<ITransitionController> transitionController;
    std::shared_ptr<ITransitionRunner> transitionRunner;
};

void RegisterTransitionsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Transitions
