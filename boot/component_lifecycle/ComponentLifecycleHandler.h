/*
 * Routes life-cycle signals to a derived handler's InitializeComponent and TeardownComponent for
 * components that are a T. The constructor makes both subscriptions: T decides at compile time
 * between the component and the scene-object signals, and the timing picks the pair at run time.
 * Events then pass a dynamic_cast filter; the scene-object path first checks the enabled flag and
 * walks the object's component list. Nothing records which components were initialised, so
 * teardown is called whether or not initialisation came before.
 */
#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"

#include <cstdint>
#include <type_traits>

namespace KorvaneModules::ComponentLifecycle {

// Hands components of type T their dependencies as they come to life and takes them back as they
// go. Built by a feature's composer; it owns its subscriptions and lives for the run.
template <class T> class ComponentLifecycleHandler {
public:
    // Creation and Start both pair with destruction, while EnableDisable can initialise and tear
    // down the same component repeatedly, so its hooks must bear repetition.
    enum class InitializationTiming : std::int32_t { Creation = 0, Start = 1, EnableDisable = 2 };

    // Only strict subclasses of the broadcaster report themselves; anything else (an interface
    // included) is reached through a LifecycleBroadcaster on its object.
    static constexpr bool IsBroadcasterType = std::is_base_of_v<ComponentLifecycleBroadcaster, T> &&
                                              !std::is_same_v<ComponentLifecycleBroadcaster, T>;

    explicit ComponentLifecycleHandler(InitializationTiming timing) {
        // With T equal to ComponentLifecycleBroadcaster itself the else branch is taken:
        // is_base_of_v is true for a class and itself, so IsBroadcasterType rules that case out.
        if constexpr (IsBroadcasterType) {
            auto init = [this](Engine::Component* component) { TryInitializeComponent(component); };
            auto teardown = [this](Engine::Component* component) { TryTeardownComponent(component); };
            switch (timing) {
            case InitializationTiming::Creation:
                initialize_ = LifecycleBroadcasting::ComponentCreated().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::ComponentWillBeDestroyed().Subscribe(teardown);
                break;
            case InitializationTiming::Start:
                initialize_ = LifecycleBroadcasting::ComponentStarted().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::ComponentWillBeDestroyed().Subscribe(teardown);
                break;
            case InitializationTiming::EnableDisable:
                initialize_ = LifecycleBroadcasting::ComponentEnabled().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::ComponentDisabled().Subscribe(teardown);
                break;
            }
        } else {
            auto init = [this](const SceneComponents& components) { InitializeSceneObject(components); };
            auto teardown = [this](const SceneComponents& components) { TeardownSceneObject(components); };
            switch (timing) {
            case InitializationTiming::Creation:
                initialize_ = LifecycleBroadcasting::SceneObjectCreated().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::SceneObjectWillBeDestroyed().Subscribe(teardown);
                break;
            case InitializationTiming::Start:
                initialize_ = LifecycleBroadcasting::SceneObjectStarted().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::SceneObjectWillBeDestroyed().Subscribe(teardown);
                break;
            case InitializationTiming::EnableDisable:
                initialize_ = LifecycleBroadcasting::SceneObjectEnabled().Subscribe(init);
                tearDown_ = LifecycleBroadcasting::SceneObjectDisabled().Subscribe(teardown);
                break;
            }
        }
    }
    virtual ~ComponentLifecycleHandler() = default;
    // The subscribed lambdas hold this object's address, so it must stay where it was built;
    // declaring these also suppresses the implicit moves.
    ComponentLifecycleHandler(const ComponentLifecycleHandler&) = delete;
    ComponentLifecycleHandler& operator=(const ComponentLifecycleHandler&) = delete;

    // Consulted by the scene-object path only.
    bool enabled = true;

    virtual void InitializeComponent(T* component) = 0;
    virtual void TeardownComponent(T* /*component*/) {}

private:
    // dynamic_cast yields null for a null pointer as well as for another type, so both are
    // skipped.
    void TryInitializeComponent(Engine::Component* component) {
        if (auto* typed = dynamic_cast<T*>(component)) InitializeComponent(typed);
    }
    void TryTeardownComponent(Engine::Component* component) {
        if (auto* typed = dynamic_cast<T*>(component)) TeardownComponent(typed);
    }
    // An object holding two components of type T gets two calls, in list order.
    void InitializeSceneObject(const SceneComponents& components) {
        if (!enabled) return;
        for (Engine::Component* component : components)
            TryInitializeComponent(component);
    }
    void TeardownSceneObject(const SceneComponents& components) {
        // The flag is read at each event: a component initialised while it was true gets no
        // teardown if it is false by then.
        if (!enabled) return;
        for (Engine::Component* component : components)
            TryTeardownComponent(component);
    }

    Engine::Subscription initialize_;
    Engine::Subscription tearDown_;
};

} // namespace KorvaneModules::ComponentLifecycle
