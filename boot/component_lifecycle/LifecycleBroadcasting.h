/*
 * Carries life-cycle events from engine callbacks to subscribers through a set of signals held in
 * the engine context. A ComponentLifecycleBroadcaster subclass reports itself as a single
 * component, while a LifecycleBroadcaster reports the list of components on its object. The two
 * families of signals are separate, so a subscriber to one does not hear the other. Each callback
 * goes through a Notify function that raises the matching signal, and replacing the set discards
 * the subscribers of both families at once.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Context.h"

#include <memory>
#include <vector>

namespace KorvaneModules::ComponentLifecycle {

using SceneComponents = std::vector<Engine::Component*>;

// Process-wide life-cycle events of scene components, raised only by the two broadcasters. The
// pointers are valid for the duration of the call.
class LifecycleBroadcasting {
public:
    // The returned reference points into the current event set and dangles after ResetEvents, so
    // fetch it anew for each use rather than keeping it.
    static Engine::Signal<const SceneComponents&>& SceneObjectCreated() {
        return Events().sceneObjectCreated;
    }
    static Engine::Signal<const SceneComponents&>& SceneObjectStarted() {
        return Events().sceneObjectStarted;
    }
    static Engine::Signal<const SceneComponents&>& SceneObjectWillBeDestroyed() {
        return Events().sceneObjectWillBeDestroyed;
    }
    static Engine::Signal<const SceneComponents&>& SceneObjectEnabled() {
        return Events().sceneObjectEnabled;
    }
    static Engine::Signal<const SceneComponents&>& SceneObjectDisabled() {
        return Events().sceneObjectDisabled;
    }
    static Engine::Signal<Engine::Component*>& ComponentCreated() { return Events().componentCreated; }
    static Engine::Signal<Engine::Component*>& ComponentStarted() { return Events().componentStarted; }
    static Engine::Signal<Engine::Component*>& ComponentWillBeDestroyed() {
        return Events().componentWillBeDestroyed;
    }
    static Engine::Signal<Engine::Component*>& ComponentEnabled() { return Events().componentEnabled; }
    static Engine::Signal<Engine::Component*>& ComponentDisabled() { return Events().componentDisabled; }

    static void NotifySceneObjectCreated(const SceneComponents& components) {
        SceneObjectCreated().Raise(components);
    }
    static void NotifySceneObjectStarted(const SceneComponents& components) {
        SceneObjectStarted().Raise(components);
    }
    static void NotifySceneObjectWillBeDestroyed(const SceneComponents& components) {
        SceneObjectWillBeDestroyed().Raise(components);
    }
    static void NotifySceneObjectEnabled(const SceneComponents& components) {
        SceneObjectEnabled().Raise(components);
    }
    static void NotifySceneObjectDisabled(const SceneComponents& components) {
        SceneObjectDisabled().Raise(components);
    }
    static void NotifyComponentCreated(Engine::Component* component) { ComponentCreated().Raise(component); }
    static void NotifyComponentStarted(Engine::Component* component) { ComponentStarted().Raise(component); }
    static void NotifyComponentWillBeDestroyed(Engine::Component* component) {
        ComponentWillBeDestroyed().Raise(component);
    }
    static void NotifyComponentEnabled(Engine::Component* component) { ComponentEnabled().Raise(component); }
    static void NotifyComponentDisabled(Engine::Component* component) {
        ComponentDisabled().Raise(component);
    }

    // Drops every subscriber; their subscriptions become inert.
    static void ResetEvents() { EventsSlot() = std::make_unique<EventSet>(); }

private:
    // ResetEvents swaps the set as a whole; the new one is built before the old one is destroyed,
    // so the slot is not left empty. Called from inside a handler, it would destroy the signal
    // that is still raising.
    struct EventSet {
        Engine::Signal<const SceneComponents&> sceneObjectCreated, sceneObjectStarted,
            sceneObjectWillBeDestroyed, sceneObjectEnabled, sceneObjectDisabled;
        Engine::Signal<Engine::Component*> componentCreated, componentStarted, componentWillBeDestroyed,
            componentEnabled, componentDisabled;
    };
    // Per engine context: a test's subscribers go with it.
    struct EventsHeld {
        // Filled on construction, so Events() can dereference the slot without a null check.
        std::unique_ptr<EventSet> events = std::make_unique<EventSet>();
    };
    // Returns the owning pointer by reference so that ResetEvents can replace the set in place.
    static std::unique_ptr<EventSet>& EventsSlot() { return System::Context::Get<EventsHeld>().events; }
    static EventSet& Events() { return *EventsSlot(); }
};

// The base of scene components that report their own life cycle.
class ComponentLifecycleBroadcaster : public Engine::ScriptBehaviour {
protected:
    // A subclass that overrides one of these callbacks must call the base version, or the event is
    // not raised and handlers subscribed to it miss the component.
    void Awake() override { LifecycleBroadcasting::NotifyComponentCreated(this); }
    void Start() override { LifecycleBroadcasting::NotifyComponentStarted(this); }
    void OnDestroy() override { LifecycleBroadcasting::NotifyComponentWillBeDestroyed(this); }
    void OnEnable() override { LifecycleBroadcasting::NotifyComponentEnabled(this); }
    void OnDisable() override { LifecycleBroadcasting::NotifyComponentDisabled(this); }
};

// Placed on a scene object: reports the life cycle of all components of that object.
class LifecycleBroadcaster : public Engine::ScriptBehaviour {
protected:
    // The list is gathered again for each event, so a component added after Awake is absent from
    // the created list but present in later ones. Two broadcasters on one object would raise each
    // event twice.
    void Awake() override { LifecycleBroadcasting::NotifySceneObjectCreated(Components()); }
    void Start() override { LifecycleBroadcasting::NotifySceneObjectStarted(Components()); }
    void OnDestroy() override { LifecycleBroadcasting::NotifySceneObjectWillBeDestroyed(Components()); }
    void OnEnable() override { LifecycleBroadcasting::NotifySceneObjectEnabled(Components()); }
    void OnDisable() override { LifecycleBroadcasting::NotifySceneObjectDisabled(Components()); }

private:
    SceneComponents Components() const;
};

} // namespace KorvaneModules::ComponentLifecycle
