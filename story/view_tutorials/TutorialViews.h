#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ViewFramework {
class IView;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::ViewTutorials {

using ViewFramework::IView;

// Put on a view that tutorials look through, so a step can address the view below it.
class TutorialIgnoreViewStackQuery final : public Engine::Component {};

struct TutorialViewElementPath {
    std::string elementPath;
    bool isDynamicPath = false;
};

class ITutorialElementViewPath {
public:
    virtual ~ITutorialElementViewPath() = default;
    virtual TutorialViewElementPath ViewElementPath() const = 0;
};

// A shown view and its object as it was shown: a view destroyed without being hidden reads as gone
// and is never touched again.
struct ShownView {
    IView* view = nullptr;
    Engine::Ref<Engine::GameObject> object;
};

// The views on screen, in the order they were shown (the last is the topmost).
class ViewTutorialsViewStackEventsListener {
public:
    explicit ViewTutorialsViewStackEventsListener(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);
    const std::vector<ShownView>& ShownViews() const { return shownViews_; }
    Engine::Signal<IView*>& ViewChanged() { return viewChanged_; }
    // What the presenter's events do; public for presenters that do not raise them.
    void OnViewShown(IView* view);
    void OnViewHidden(IView* view);

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::vector<ShownView> shownViews_;
    Engine::Signal<IView*> viewChanged_;
    Engine::Subscription shown_, hidden_;
};

class ITutorialViewQuery {
public:
    virtual ~ITutorialViewQuery() = default;
    virtual Fibers::Routine WaitUntilViewReady(std::string viewName) = 0;
    virtual bool IsViewValid(const std::string& viewName) = 0;
    virtual IView* GetTutorialView(const std::string& viewName) = 0;
    virtual Fibers::Routine WaitForAnyInput(bool ignoreInput) = 0;
};

// Only the topmost view that is not passed over counts: a popup above the step's view hides it.
class TutorialViewQuery final : public ITutorialViewQuery {
public:
    explicit TutorialViewQuery(std::shared_ptr<ViewTutorialsViewStackEventsListener> listener)
        : listener_(std::move(listener)) {}
    Fibers::Routine WaitUntilViewReady(std::string viewName) override;
    bool IsViewValid(const std::string& viewName) override { return GetTutorialView(viewName) != nullptr; }
    IView* GetTutorialView(const std::string& viewName) override;
    Fibers::Routine WaitForAnyInput(bool ignoreInput) override;

private:
    std::shared_ptr<ViewTutorialsViewStackEventsListener> listener_;
};

class ViewTutorialElementPathResolver {
public:
    // The element at `elementPath` below the step's view ("../" climbs to the parent first); none
    // for no view, an empty path or a name that is not there (logged with the path).
    static Engine::Transform* Resolve(const IView* stepView, const std::string& elementPath);
};

} // namespace KorvaneModules::ViewTutorials
