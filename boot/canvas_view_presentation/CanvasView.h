#pragma once

#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Component.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {

// The base of the game's screen views: the component's own object is the view.
class CanvasView : public Engine::ScriptBehaviour, public virtual ViewFramework::IView, public ICanvasView {
public:
    CanvasView() = default;
    CanvasView(const CanvasView&) = default;

    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    bool OnTop() const override { return onTop_; }
    // A template setting.
    void SetOnTop(bool onTop) { onTop_ = onTop; }

    // The view as the presenter holds it; shares the component's ownership.
    template <class T> static std::shared_ptr<T> Shared(T* component) {
        if (component == nullptr) return nullptr;
        return std::shared_ptr<T>(component->shared_from_this(), component);
    }

private:
    bool onTop_ = false;
};

} // namespace KorvaneModules::CanvasViewPresentation
