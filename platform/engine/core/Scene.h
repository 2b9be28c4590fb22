#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A handle of one scene of the running game: the first scene, or one created at run time.
// A handle stays valid after its scene is unloaded; it is then no longer loaded.
class SceneRef {
public:
    SceneRef() = default;
    int handle() const { return handle_; }
    // Names a scene that was created in this run (since the last reset).
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    friend bool operator==(const SceneRef& a, const SceneRef& b) { return a.handle_ == b.handle_; }

private:
    friend class Scene;
    explicit SceneRef(int handle) : handle_(handle) {}
    int handle_ = 0;
};
class Component;
class Object;
class ScriptBehaviour;

// The objects of the running game and the engine's side of their lifetime: which behaviours get
// which callback, the end-of-frame destruction queue, and activation changes down the hierarchy.
// The Player drives the per-frame entry points.
class Scene {
public:
    static std::vector<GameObject*> GetRootGameObjects();
    // The same into `out`, whose room serves again.
    static void GetRootGameObjects(std::vector<GameObject*>& out);
    // The roots as they stand, for a walk that neither adds nor removes one (finding the cameras,
    // the canvases, what a frame draws): no copy made.
    static const std::vector<std::shared_ptr<GameObject>>& RootObjects();
    // A scene load: destroys every root not kept across loads.
    static void LoadEmpty();
    // Destroys everything, kept objects and queued destructions included (end of a run, tests).
    static void Reset();
    // Additive scenes. New roots go to the active scene; a root keeps its scene when re-parented to
    // the root again. Unloading destroys the scene's roots but those kept across loads.
    static SceneRef GetActiveScene();
    // A new empty loaded scene; an invalid handle, logged, when a loaded scene has that name.
    static SceneRef CreateScene(const std::string& name);
    // False when the scene is not loaded.
    static bool SetActiveScene(SceneRef scene);
    // Moves a root object (and its tree) into a loaded scene; false for a child or an unloaded scene.
    static bool MoveGameObjectToScene(GameObject* gameObject, SceneRef scene);
    // The scene of the object's root.
    static SceneRef SceneOf(const GameObject& gameObject);
    // Marks the scene unloaded and answers the step that destroys its roots, which the engine's
    // asynchronous unload runs (see SceneUnload.h); the active scene cannot be unloaded (no step, logged).
    static std::function<void()> BeginUnload(SceneRef scene);
    // The loaded scenes in creation order.
    static std::vector<SceneRef> LoadedScenes();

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
