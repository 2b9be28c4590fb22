#pragma once

#include "platform/engine/core/Object.h"

#include <cstdint>
#include <string>

namespace Engine {

class GameObject;
class Transform;

// A part of a game object. The engine sets the owner when the component is added; a component
// has no owner in its constructor, so set-up that needs one belongs in Awake.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

protected:
    Component() = default;
    // A copy belongs to no object until added to one.
    Component(const Component& other) : Object(other) {}

    void DestroyNow() override;

    // Set by a layout rectangle: its object (and the objects under it) are read by UI layout.
    bool placesInLayout_ = false;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
};

// A component that can be switched off on its own.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    bool enabled_ = true;
};

// A scripted component: the engine calls these as the object lives. Awake when its object is
// first active, OnEnable / OnDisable as it becomes active and enabled or stops being so, Start
// once before its first update, the updates every frame (FixedUpdate per fixed step) while active
// and enabled, OnDestroy when destroyed (if it was ever awake). Exceptions thrown out of a
// callback are logged and the frame goes on.
class ScriptBehaviour : public Behaviour {
public:
    bool didAwake() const { return awoken_; }
    bool didStart() const { return started_; }
    // Which of Update, LateUpdate and FixedUpdate were found to be ScriptBehaviour's own no-ops.
    enum : std::uint8_t { InheritsUpdate = 1, InheritsLateUpdate = 2, InheritsFixedUpdate = 4 };
    std::uint8_t inheritedUpdates() const { return inherited_; }

protected:
    ScriptBehaviour() = default;
    ScriptBehaviour(const ScriptBehaviour& other) : Behaviour(other) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that keeps these as they are has nothing to do in them: the first call marks it
    // so, and the scene passes it over in that callback from then on (a board's hundreds of views
    // cost each frame's three walks otherwise). An override calls none of these.
    virtual void Update() { inherited_ |= InheritsUpdate; }
    virtual void LateUpdate() { inherited_ |= InheritsLateUpdate; }
    virtual void FixedUpdate() { inherited_ |= InheritsFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable was called and OnDisable not yet: keeps the pair balanced whatever the order of
    // activation changes.
    bool enabledNotified_ = false;
    // Its place in the update order (0 until registered) and whether the scene lists it among the
    // behaviours that run: the frame walks those only, so inactive ones (pooled views) cost nothing.
    std::uint64_t sceneOrder_ = 0;
    bool running_ = false;
    std::uint8_t inherited_ = 0;
};

} // namespace Engine
