#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "ui/transitions/ITransitionView.h"

#include <memory>

namespace KorvaneModules::Transitions {

using TransitionViewEvent = Engine::Signal<const std::shared_ptr<ITransitionView>&>;

// The one full-screen transition view: shows a given or the default view and takes it away again.
// Overlapping requests run one after another; a second view while one is up is destroyed.
class ITransitionController {
public:
    virtual ~ITransitionController() = default;
    virtual Fibers::Routine HideTransition(bool animate) = 0;
    virtual Fibers::Routine ShowTransitionView(std::shared_ptr<ITransitionView> viewInstance,
                                               bool animate) = 0;
    virtual Fibers::Routine ShowDefaultTransitionView(bool animate) = 0;
    virtual bool HasActiveTransitionView() const = 0;
    virtual bool IsAnimatingTransition() const = 0;
    virtual bool IsAnimatingOut() const = 0;
    virtual TransitionViewEvent& OnTransitionViewRemoved() = 0;
    virtual TransitionViewEvent& OnTransitionViewShown() = 0;
};

// Fire-and-forget shows and hides for callers outside a routine; they start with the next frame.
class ITransitionRunner {
public:
    virtual ~ITransitionRunner() = default;
    virtual bool HasActiveTransitionView() const = 0;
    virtual bool IsAnimatingTransition() const = 0;
    virtual void ShowDefaultTransition() = 0;
    virtual void ShowTransition(std::shared_ptr<ITransitionView> transitionViewInstance) = 0;
    virtual void HideTransition() = 0;
};

} // namespace KorvaneModules::Transitions
