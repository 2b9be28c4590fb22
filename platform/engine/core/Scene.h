#pragma once

#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class Component;
class Object;
class ScriptBehaviour;

// The objects of the running game and the engine's side of their lifetime: which behaviours get
// which callback, the end-of-frame destruction queue, and activation changes down the hierarchy.
// The Player drives the per-frame entry points.
class Scene {
public:
    static std::vector<GameObject*> GetRootGameObjects();
    // A scene load: destroys every root not kept across loads.
    static void LoadEmpty();
    // Destroys everything, kept objects and queued destructions included (end of a run, tests).
    static void Reset();
    // Game seconds since the last scene load (or the start of the run).
    static double timeSinceLevelLoad();

    // Per-frame entry points, in the order the Player calls them.
    static void SetTime(double now);
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroyQueue();

    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationFocus(bool focused);
    static void BroadcastApplicationQuit();

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    static void AddRoot(std::shared_ptr<GameObject> root);
    // Takes `child` out of whichever list owns it (its parent's children or the roots) and
    // returns the owning pointer.
    static std::shared_ptr<GameObject> Detach(GameObject& child);
    static void Register(const std::shared_ptr<ScriptBehaviour>& behaviour);
    static void QueueDestroy(Object& object, float delaySeconds);
    // Brings callbacks in line with the current state: Awake on first activation, OnEnable /
    // OnDisable as active-and-enabled changes.
    static void Refresh(Component& component);
    static void RefreshTree(GameObject& root);
    static void DestroyComponent(Component& component);
    static void DestroyGameObject(GameObject& gameObject);
    static std::vector<std::shared_ptr<GameObject>>& Roots();
};

} // namespace Engine
