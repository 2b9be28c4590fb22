/*
 * Finds the view a tutorial step refers to and the element inside it. The presenter's events keep
 * a list of shown views; the query reads it from the newest entry down and answers with a matching
 * view, or with one nested in the view it stops at. The resolver then walks from a given view's
 * object to the element at a path.
 */
#include "story/view_tutorials/TutorialViews.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"

#include <algorithm>

namespace KorvaneModules::ViewTutorials {

ViewTutorialsViewStackEventsListener::ViewTutorialsViewStackEventsListener(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
    : viewPresenter_(std::move(viewPresenter)) {
    if (!viewPresenter_) return;
    shown_ = viewPresenter_->ViewShown().Subscribe([this](IView* view) { OnViewShown(view); });
    hidden_ = viewPresenter_->ViewHidden().Subscribe([this](IView* view) { OnViewHidden(view); });
}

void ViewTutorialsViewStackEventsListener::OnViewShown(IView* view) {
    if (view == nullptr) return;
    shownViews_.push_back({view, Engine::Ref<Engine::GameObject>(view->ViewGameObject())});
    // Raised after the push, so a subscriber that queries the list already finds the new view.
    // Hiding a view raises nothing.
    viewChanged_.Raise(view);
}

// Removes the oldest entry of this view; one shown twice keeps its second entry until it is hidden
// again.
void ViewTutorialsViewStackEventsListener::OnViewHidden(IView* view) {
    auto at = std::find_if(shownViews_.begin(), shownViews_.end(),
                           [view](const ShownView& shown) { return shown.view == view; });
    if (at != shownViews_.end()) shownViews_.erase(at);
}

namespace {
bool Contains(const std::string& name, const std::string& part) {
    return name.find(part) != std::string::npos;
}

// The first view in the hierarchy (depth-first, active objects only) whose object's name holds the
// step's view name.
IView* FindNestedView(Engine::GameObject* object, const std::string& viewName) {
    if (object == nullptr || !object->activeInHierarchy()) return nullptr;
    for (auto* view : object->GetComponents<IView>()) {
        if (Contains(object->name(), viewName)) return view;
    }
    for (int i = 0; i < object->transform()->childCount(); ++i) {
        if (auto* found = FindNestedView(object->transform()->GetChild(i)->gameObject(), viewName))
            return found;
    }
    return nullptr;
}
} // namespace

IView* TutorialViewQuery::GetTutorialView(const std::string& viewName) {
    if (!listener_) return nullptr;
    const auto& views = listener_->ShownViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        Engine::GameObject* object = it->object.get();
        if (object == nullptr) continue;
        if (object->GetComponent<TutorialIgnoreViewStackQuery>() != nullptr) continue;
        if (Contains(object->name(), viewName)) return it->view;
        // Ends the walk even when the result is null. With Map shown before Popup, a step for Map
        // gets null while Popup is up, unless Popup carries the ignore component.
        return FindNestedView(object, viewName);
    }
    return nullptr;
}

// The name is taken by value because the routine outlives the call: its frame keeps the copy that
// is compared after each yield.
Fibers::Routine TutorialViewQuery::WaitUntilViewReady(std::string viewName) {
    while (!IsViewValid(viewName))
        co_yield nullptr;
}

Fibers::Routine TutorialViewQuery::WaitForAnyInput(bool /*ignoreInput*/) {
    while (!Engine::Input::anyPressDown())
        co_yield nullptr;
    co_yield nullptr;
}

Engine::Transform* ViewTutorialElementPathResolver::Resolve(const IView* stepView,
                                                            const std::string& elementPath) {
    if (stepView == nullptr || elementPath.empty()) return nullptr;
    Engine::GameObject* viewObject = stepView->ViewGameObject();
    if (!Engine::IsAlive(viewObject)) return nullptr;
    Engine::Transform* at = viewObject->transform();
    std::string path = elementPath;
    bool leftHierarchy = false;
    // rfind at position 0 is a starts-with test. "../../Panel/Ok" climbs two parents and leaves
    // "Panel/Ok"; a bare ".." has two characters, so min limits the erase to 2.
    while (path.rfind("..", 0) == 0) {
        // Climbing on after the scene root has no object to stand on.
        if (leftHierarchy) {
            Engine::Debug::LogWarning("Tutorial element path climbs above the scene: " + elementPath);
            return nullptr;
        }
        at = at->parent();
        leftHierarchy = at == nullptr;
        path.erase(0, std::min<std::size_t>(3, path.size()));
    }
    Engine::Transform* found = nullptr;
    if (!leftHierarchy) {
        found = path.empty() ? at : at->Find(path);
    } else if (!path.empty()) {
        // Above the root there is no transform to search from, so the rest of the path goes to
        // GameObject::Find.
        Engine::GameObject* object = Engine::GameObject::Find(path);
        found = object != nullptr ? object->transform() : nullptr;
    }
    if (found == nullptr) Engine::Debug::LogWarning("Tutorial element path finds nothing: " + elementPath);
    return found;
}

} // namespace KorvaneModules::ViewTutorials
