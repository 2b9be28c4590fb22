/*
 * Declares the source of the app's life cycle signals, the monitor that records boot completion,
 * and the builder that joins them into a system. The events object reads the session store, while
 * the monitor listens to the events and writes to that store. System shares ownership of both, so
 * the signals and the recording last as long as it does.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/lifecycle/BootSession.h"
#include "core/di/SystemComposition.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::Configuration::Recovery {
// Declared ahead because System holds a shared_ptr to it, while its full definition further down
// needs the life cycle namespace first.
class BootSessionMonitor;
}

namespace KorvaneModules::ApplicationLifeCycle {

// Raises BootCompleted once, and ApplicationWillEnterForeground on every resume after it. Resumes
// are the activity's onResumeEvent, which leaves out a resume that an external screen asked to
// ignore.
class ApplicationLifeCycleEvents : public virtual IApplicationLifeCycleEvents {
public:
    explicit ApplicationLifeCycleEvents(
        std::shared_ptr<Configuration::Recovery::IBootSessionStore> bootSessionStore);

    Engine::Signal<>& ApplicationWillEnterForeground() override { return applicationWillEnterForeground_; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted_; }
    void BootWasCompleted() override;
    bool DidCompleteBootstrappingPreviousSession() override;

private:
    void AppWillEnterForeground();

    std::shared_ptr<Configuration::Recovery::IBootSessionStore> bootSessionStore_;
    Engine::Signal<> applicationWillEnterForeground_;
    Engine::Signal<> bootCompleted_;
    // Goes from false to true once and never back; it both limits BootCompleted to one raise and
    // lets resumes through.
    bool hasBooted_ = false;
    // Its handler captures this and raises a signal above. Being declared last, it is destroyed
    // first, while those signals still exist.
    Engine::Subscription onResume_;
};

class ApplicationLifeCycleSystemBuilder : public KorvaneModules::Foundation::ISystemBuilder {
public:
    class System : public KorvaneModules::Foundation::ISystem {
    public:
        std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents;
        std::shared_ptr<KorvaneModules::Foundation::IApplicationLifeCycleEvents>
            foundationApplicationLifeCycleEvents;
        // Kept for the run: it owns the subscription that records boot completion.
        std::shared_ptr<Configuration::Recovery::BootSessionMonitor> bootSessionMonitor;
    };

    std::shared_ptr<KorvaneModules::Foundation::ISystem> Build() override;
    // Must name the same type that Build creates.
    std::type_index GetSystemType() override { return typeid(System); }
};

void RegisterApplicationLifeCycleTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ApplicationLifeCycle

namespace KorvaneModules::Configuration::Recovery {

// Moves the record on at composition and marks the boot complete when it is.
class BootSessionMonitor {
public:
    BootSessionMonitor(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<IBootSessionStore> bootSessionStore)
        : applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
          bootSessionStore_(std::move(bootSessionStore)) {}
    // Call once, after construction; the constructor only stores its arguments and neither touches
    // the record nor subscribes.
    void Initialize();

private:
    void BootCompleted();

    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<IBootSessionStore> bootSessionStore_;
    // The handler captures this, so the monitor must outlive the subscription. Declared last, it
    // is released before the events object that it listens to.
    Engine::Subscription subscription_;
};

} // namespace KorvaneModules::Configuration::Recovery

namespace KorvaneModules::Foundation {
// Joins both life cycle interfaces in one object. It adds no state, and it inherits the
// constructor, so it too is built from a session store.
class ApplicationLifeCycleEvents : public ApplicationLifeCycle::ApplicationLifeCycleEvents,
                                   public IApplicationLifeCycleEvents {
public:
    using ApplicationLifeCycle::ApplicationLifeCycleEvents::ApplicationLifeCycleEvents;
};
} // namespace KorvaneModules::Foundation
