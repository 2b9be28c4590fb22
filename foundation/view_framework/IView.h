#pragma once

#include "platform/engine/core/Forward.h"

namespace KorvaneModules::ViewFramework {

// Anything the view presenter can show: a scene object with the view's canvas.
class IView {
public:
    virtual ~IView() = default;
    virtual Engine::GameObject* ViewGameObject() const = 0;
};

// A view that can be closed from outside.
class IDismissableView : public virtual IView {
public:
    virtual bool IsDismissAllowed() const = 0;
    virtual void Dismiss() = 0;
};

} // namespace KorvaneModules::ViewFramework
