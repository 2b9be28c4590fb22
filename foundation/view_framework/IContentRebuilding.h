#pragma once

#include "platform/engine/core/Signal.h"

namespace KorvaneModules::ViewFramework {

// A part of a view that builds some of its content anew while the view is shown (a list of cards
// refilled after a purchase): what was placed on the shown view's controls is placed again on the
// new ones.
class IContentRebuilding {
public:
    virtual ~IContentRebuilding() = default;
    virtual Engine::Signal<>& ContentRebuilt() = 0;
};

} // namespace KorvaneModules::ViewFramework
