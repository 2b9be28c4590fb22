/*
 * Hides a view through the wrapped presenter and then destroys its scene object, and registers the
 * composer that provides this presenter.
 */
#include "story/story_map/PortViewPresenter.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace Client::Story {

using namespace KorvaneModules;

namespace {
void DestroyViewObject(ViewFramework::IView& view) {
    // A view without an object, or with one no longer alive, is left alone.
    if (auto* object = view.ViewGameObject(); object && object->IsAlive()) Engine::Object::Destroy(object);
}
} // namespace

void DestroyOnHideViewPresenter::HideInstantly(std::shared_ptr<ViewFramework::IView> view) {
    // The view is copied into the call, not moved, because it is still needed for the destruction
    // below.
    inner_->HideInstantly(view);
    if (view) DestroyViewObject(*view);
}

Fibers::Routine DestroyOnHideViewPresenter::Hide(std::shared_ptr<ViewFramework::IView> view) {
    // The object is destroyed only after the inner hide has finished, so that hide still has it to
    // work on.
    co_yield inner_->Hide(view);
    if (view) DestroyViewObject(*view);
}

void RegisterPortViewPresenterTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<PortViewPresenterSystemComposer>("Client.Story.PortViewPresenterSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("portViewPresenter", &PortViewPresenterSystemComposer::portViewPresenter);
}

} // namespace Client::Story
