#pragma once

#include "platform/engine/core/Signal.h"

namespace KorvaneModules::ApplicationLifeCycle {

// App-wide moments: boot completion (once per run) and every return to the foreground after it.
class IApplicationLifeCycleEvents {
public:
    virtual ~IApplicationLifeCycleEvents() = default;
    virtual Engine::Signal<>& ApplicationWillEnterForeground() = 0;
    virtual Engine::Signal<>& BootCompleted() = 0;
    // Called by the boot when it is complete; only the first call has an effect.
    virtual void BootWasCompleted() = 0;
    // Whether the previous run reached boot completion, as known when this run was composed.
    virtual bool DidCompleteBootstrappingPreviousSession() = 0;
};

} // namespace KorvaneModules::ApplicationLifeCycle

namespace KorvaneModules::Foundation {
// The same events under the name part of the systems inject.
class IApplicationLifeCycleEvents : public virtual ApplicationLifeCycle::IApplicationLifeCycleEvents {};
} // namespace KorvaneModules::Foundation
