#pragma once

#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"

namespace KorvaneModules::Transitions {

// A full-screen view that covers the screen while what lies below it changes.
class ITransitionView : public virtual ViewFramework::IView {
public:
    // Run before the view is hidden.
    virtual Fibers::Routine PrepareToBeRemoved() = 0;
};

} // namespace KorvaneModules::Transitions
