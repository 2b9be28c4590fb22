#pragma once

#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace Client::SimpleViews {

// One screen view filled from one data record; it raises CloseViewTriggered when the player asks
// it to close.
template <class T> class ISimpleView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseViewTriggered() = 0;
    virtual void Refresh(T data) = 0;
};

// Builds the view's record anew on each call.
template <class T> class IViewDataGatherer {
public:
    virtual ~IViewDataGatherer() = default;
    virtual T Get() = 0;
};

class ISimpleViewPresentation {
public:
    virtual ~ISimpleViewPresentation() = default;
    virtual Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) = 0;
    virtual Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) = 0;
};

class ISimpleViewController {
public:
    virtual ~ISimpleViewController() = default;
    // Shows the view, waits until it is closed, hides and destroys it.
    virtual Fibers::Routine ShowView() = 0;
    virtual void CloseView() = 0;
};

} // namespace Client::SimpleViews
