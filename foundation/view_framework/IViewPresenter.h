#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::ViewFramework {
class IView;
}

namespace KorvaneModules::CanvasViewPresentation {

// Shows and hides every screen view; views are shown exactly while they are on the screen's
// camera stack. Showing a shown view and hiding a hidden one do nothing. The presenter never
// destroys a view: whoever made it does.
class IViewPresenter {
public:
    virtual ~IViewPresenter() = default;
    virtual Engine::Signal<ViewFramework::IView*>& ViewShown() = 0;
    virtual Engine::Signal<ViewFramework::IView*>& ViewHidden() = 0;
    virtual void ShowInstantly(std::shared_ptr<ViewFramework::IView> view) = 0;
    virtual void HideInstantly(std::shared_ptr<ViewFramework::IView> view) = 0;
    // Show, then the view's entry animation; the caller yields it inside a fiber.
    virtual Fibers::Routine Show(std::shared_ptr<ViewFramework::IView> view) = 0;
    // The view's exit animation, then hide.
    virtual Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView> view) = 0;
};

class ITopViewGetter {
public:
    virtual ~ITopViewGetter() = default;
    // The top-most view, or null.
    virtual std::shared_ptr<ViewFramework::IView> Get() const = 0;
};

class ICompositeTopViewGetter {
public:
    virtual ~ICompositeTopViewGetter() = default;
    virtual void Register(std::shared_ptr<ITopViewGetter> getter) = 0;
    virtual void Unregister(const std::shared_ptr<ITopViewGetter>& getter) = 0;
};

} // namespace KorvaneModules::CanvasViewPresentation
