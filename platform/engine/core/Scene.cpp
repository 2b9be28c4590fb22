#include "platform/engine/core/Scene.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace Engine {
namespace {

struct PendingDestroy {
    std::weak_ptr<Object> object;
    double due;
};

struct SceneInfo {
    int handle;
    std::string name;
    bool loaded;
};

// A behaviour that is active and enabled (OnEnable called, OnDisable not yet), by update order.
struct RunningEntry {
    std::uint64_t order;
    std::weak_ptr<ScriptBehaviour> behaviour;
    // The behaviour's updates found to be ScriptBehaviour's own, passed over without a lock.
    std::uint8_t inherited = 0;
};

struct SceneState {
    SceneState() { scenes.push_back({1, "Main", true}); }
    // A context's scene goes as a reset leaves it: its objects destroyed, with their callbacks.
    ~SceneState() { Scene::Reset(); }
    std::vector<SceneInfo> scenes;
    int activeScene = 1;
    int nextHandle = 2;
    std::vector<std::shared_ptr<GameObject>> roots;
    // In the order they were added; the update order. Weak: a behaviour's owner decides its life.
    std::vector<std::weak_ptr<ScriptBehaviour>> behaviours;
    std::vector<RunningEntry> running;
    std::uint64_t nextOrder = 1;
    std::size_t behavioursAfterSweep = 1024;
    std::vector<PendingDestroy> pending;
    // Every object marked for destruction that may still be alive (a mark is never taken back):
    // while none is, no behaviour waits under one, and the callbacks skip the walk up each chain.
    // Not emptied by a reset, which can leave an object outside the scene alive.
    std::vector<std::weak_ptr<Object>> marked;
    // Whether the running list may hold a behaviour not yet started: RunStarts looks through the
    // list only then.
    bool startsDue = false;
    double now = 0.0;
    double loadedAt = 0.0;
    // RefreshTree's snapshots of each level's components and children, one stretch per level of
    // the walk: kept between walks, so activating or moving an object allocates nothing.
    std::vector<std::shared_ptr<Component>> refreshComponents;
    std::vector<std::shared_ptr<GameObject>> refreshChildren;
};

// The engine context's scene: each test's context starts with an empty one.
SceneState& SceneData() {
    return System::Context::Get<SceneState>();
}

// A callback's exception is the script's fault, not the frame's: log it and go on.
template <typename F> void Invoke(const char* callback, ScriptBehaviour& behaviour, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(callback) + " of \"" + behaviour.name() + "\" threw: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(callback) + " of \"" + behaviour.name() +
                        "\" threw an unknown exception");
    }
}

SceneInfo* FindScene(int handle) {
    for (auto& scene : SceneData().scenes)
        if (scene.handle == handle) return &scene;
    return nullptr;
}

std::vector<RunningEntry>::iterator FirstRunningFrom(std::uint64_t order) {
    auto& list = SceneData().running;
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const RunningEntry& e, std::uint64_t o) { return e.order < o; });
}

void SetRunning(ScriptBehaviour& behaviour, std::uint64_t order, bool& running, bool value) {
    if (running == value || order == 0) return;
    running = value;
    const auto at = FirstRunningFrom(order);
    if (value) {
        SceneData().startsDue = true;
        SceneData().running.insert(
            at, {order, std::static_pointer_cast<ScriptBehaviour>(behaviour.shared_from_this()),
                 behaviour.inheritedUpdates()});
    } else if (at != SceneData().running.end() && at->order == order) {
        SceneData().running.erase(at);
    }
}

// Drops the marks of objects gone since; true when a marked object may still be alive.
bool AnyMarkedForDestruction() {
    auto& marked = SceneData().marked;
    std::erase_if(marked, [](const std::weak_ptr<Object>& weak) {
        const auto object = weak.lock();
        return !object || !object->IsAlive();
    });
    return !marked.empty();
}

bool PendingUpTheChain(const GameObject* go) {
    // A mark made by a callback of this pass is listed at once.
    if (SceneData().marked.empty()) return false;
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->IsDestroyPending()) return true;
    }
    return false;
}

// One level's stretch of a RefreshTree snapshot vector, given back when the level is done.
template <typename T> struct Snapshot {
    Snapshot(std::vector<std::shared_ptr<T>>& into, const std::vector<std::shared_ptr<T>>& list)
        : into(into), first(into.size()) {
        into.insert(into.end(), list.begin(), list.end());
        end = into.size();
    }
    ~Snapshot() {
        // One by one and in place: an object whose last holder this was goes, and whatever its
        // going does finds the vector whole.
        for (std::size_t i = first; i < end; ++i)
            std::shared_ptr<T> gone = std::move(into[i]);
        into.resize(first);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    std::vector<std::shared_ptr<T>>& into;
    std::size_t first;
    std::size_t end;
};

} // namespace

std::vector<std::shared_ptr<GameObject>>& Scene::Roots() {
    return SceneData().roots;
}

std::vector<GameObject*> Scene::GetRootGameObjects() {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

const std::vector<std::shared_ptr<GameObject>>& Scene::RootObjects() {
    return SceneData().roots;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) {
    out.clear();
    for (const auto& root : SceneData().roots)
        out.push_back(root.get());
}

void Scene::AddRoot(std::shared_ptr<GameObject> root) {
    const SceneInfo* home = FindScene(root->sceneHandle_);
    if (home == nullptr || !home->loaded) root->sceneHandle_ = SceneData().activeScene;
    root->parent_ = nullptr;
    root->residence_ = GameObject::Residence::Scene;
    SceneData().roots.push_back(std::move(root));
}

std::shared_ptr<GameObject> Scene::Detach(GameObject& child) {
    child.NoteLayoutChange();
    // A child that becomes a root stays in its scene.
    child.sceneHandle_ = SceneOf(child).handle_;
    auto& list = child.parent_ ? child.parent_->children_ : SceneData().roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == list.end()) {
        // A template root being built, or an asset: owned by whoever built it.
        return std::static_pointer_cast<GameObject>(child.shared_from_this());
    }
    auto owned = std::move(*it);
    list.erase(it);
    child.parent_ = nullptr;
    return owned;
}

void Scene::Register(const std::shared_ptr<ScriptBehaviour>& behaviour) {
    if (behaviour->sceneOrder_ == 0) behaviour->sceneOrder_ = SceneData().nextOrder++;
    SceneData().behaviours.push_back(behaviour);
}

void Scene::Refresh(Component& component) {
    auto* behaviour = ComponentCasts::AsScriptBehaviour(component);
    if (behaviour == nullptr) return;
    // The callbacks may destroy this behaviour or its object; keep both in memory until done.
    const auto keep = behaviour->shared_from_this();
    GameObject* const go = behaviour->gameObject();
    const auto keepObject = go ? go->shared_from_this() : nullptr;
    auto active = [&] {
        return behaviour->IsAlive() && go != nullptr && behaviour->gameObject() == go &&
               go->activeInHierarchy();
    };
    if (!behaviour->awoken_ && active()) {
        behaviour->awoken_ = true;
        Invoke("Awake", *behaviour, [&] { behaviour->Awake(); });
    }
    const bool wanted = active() && behaviour->enabled();
    if (wanted && !behaviour->enabledNotified_) {
        behaviour->enabledNotified_ = true;
        SetRunning(*behaviour, behaviour->sceneOrder_, behaviour->running_, true);
        Invoke("OnEnable", *behaviour, [&] { behaviour->OnEnable(); });
    } else if (!wanted && behaviour->enabledNotified_) {
        behaviour->enabledNotified_ = false;
        SetRunning(*behaviour, behaviour->sceneOrder_, behaviour->running_, false);
        Invoke("OnDisable", *behaviour, [&] { behaviour->OnDisable(); });
    }
}

void Scene::RefreshTree(GameObject& root) {
    const auto keep = root.shared_from_this();
    // The callbacks may add, remove or reorder components and children: each level walks the
    // lists as they stood when it began. The snapshots hold what they list in memory; a nested
    // walk may grow the vectors, so each is read by index.
    SceneState& s = SceneData();
    {
        Snapshot components(s.refreshComponents, root.components_);
        for (std::size_t i = components.first; i < components.end; ++i)
            Refresh(*s.refreshComponents[i]);
    }
    Snapshot children(s.refreshChildren, root.children_);
    for (std::size_t i = children.first; i < children.end; ++i)
        RefreshTree(*s.refreshChildren[i]);
}

void Scene::QueueDestroy(Object& object, float delaySeconds) {
    SceneState& s = SceneData();
    if (delaySeconds > 0.0f) {
        s.pending.push_back({object.weak_from_this(), s.now + delaySeconds});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    s.marked.push_back(object.weak_from_this());
    s.pending.push_back({object.weak_from_this(), s.now});
}

void Scene::DestroyComponent(Component& component) {
    if (!component.IsAlive()) return;
    if (ComponentCasts::AsTransform(component) != nullptr) return;
    const auto keep = component.shared_from_this();
    GameObject* const go = component.gameObject_;
    const auto keepObject = go ? go->shared_from_this() : nullptr;
    component.destroyed_ = true;
    if (go != nullptr) go->NoteLayoutChange();
    Refresh(component);
    // Out of the list before OnDestroy, so destroying the object from there cannot call it again.
    if (go != nullptr) std::erase_if(go->components_, [&](const auto& c) { return c.get() == &component; });
    if (auto* behaviour = ComponentCasts::AsScriptBehaviour(component); behaviour && behaviour->awoken_) {
        Invoke("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
    }
    // No longer part of the object, which may go away while this component is still held.
    component.gameObject_ = nullptr;
}

void Scene::DestroyGameObject(GameObject& gameObject) {
    if (!gameObject.IsAlive()) return;
    // The whole tree reads as destroyed before any callback runs, so OnDisable / OnDestroy see a
    // consistent world; the list also holds every object in memory until the last callback.
    std::vector<std::shared_ptr<GameObject>> tree;
    std::vector<GameObject*> stack{&gameObject};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(std::static_pointer_cast<GameObject>(go->shared_from_this()));
        go->destroyed_ = true;
        for (const auto& component : go->components_)
            component->destroyed_ = true;
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (const auto& go : tree) {
        const auto components = go->components_;
        for (const auto& component : components)
            Refresh(*component);
    }
    for (const auto& go : tree) {
        const auto components = go->components_;
        for (const auto& component : components) {
            if (auto* behaviour = ComponentCasts::AsScriptBehaviour(*component);
                behaviour && behaviour->awoken_) {
                Invoke("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
            }
        }
    }
    Detach(gameObject);
}

void Scene::SetTime(double now) {
    SceneData().now = now;
}

namespace {

// Calls `visit` on each behaviour of the running list, in update order. The list is searched
// afresh after each call: a callback may enable behaviours (an added one comes after every listed
// one; a re-enabled one is visited if its place is still ahead) or disable and destroy them (the
// lock keeps the memory until the call returns).
// `inherited` (a ScriptBehaviour::Inherits* bit, or none) passes over the behaviours that keep
// that callback as ScriptBehaviour has it, a no-op.
template <typename F> void ForEachListedRunning(std::uint8_t inherited, F&& visit) {
    auto& list = SceneData().running;
    for (std::size_t i = 0; i < list.size();) {
        const std::uint64_t order = list[i].order;
        if ((list[i].inherited & inherited) != 0) {
            ++i;
            continue;
        }
        bool visited = false;
        std::uint8_t found = 0;
        if (auto behaviour = list[i].behaviour.lock()) {
            visit(*behaviour);
            visited = true;
            found = behaviour->inheritedUpdates();
        }
        if (i < list.size() && list[i].order == order) {
            if (visited) list[i].inherited = found;
            ++i;
        } else {
            i = static_cast<std::size_t>(FirstRunningFrom(order + 1) - list.begin());
        }
    }
}

// Runs `call` on every started, active and enabled behaviour not waiting to be destroyed.
template <typename F> void ForEachRunning(const char* callback, std::uint8_t inherited, F&& call) {
    AnyMarkedForDestruction();
    ForEachListedRunning(inherited, [&](ScriptBehaviour& behaviour) {
        if (!behaviour.IsAlive() || behaviour.IsDestroyPending() || !behaviour.didStart()) return;
        if (!behaviour.isActiveAndEnabled()) return;
        GameObject* go = behaviour.gameObject();
        if (PendingUpTheChain(go)) return;
        const auto keepObject = go->shared_from_this();
        Invoke(callback, behaviour, [&] { call(behaviour); });
    });
}

} // namespace

void Scene::RunStarts() {
    SceneState& s = SceneData();
    if (!s.startsDue) return;
    // Set again by a behaviour that joins the list meanwhile or is passed over unstarted.
    s.startsDue = false;
    AnyMarkedForDestruction();
    ForEachListedRunning(0, [&s](ScriptBehaviour& behaviour) {
        if (!behaviour.IsAlive() || behaviour.started_) return;
        if (!behaviour.enabledNotified_) {
            s.startsDue = true;
            return;
        }
        GameObject* go = behaviour.gameObject();
        if (go == nullptr || PendingUpTheChain(go) || behaviour.IsDestroyPending()) {
            s.startsDue = true;
            return;
        }
        const auto keepObject = go->shared_from_this();
        behaviour.started_ = true;
        Invoke("Start", behaviour, [&] { behaviour.Start(); });
    });
}

void Scene::RunFixedUpdate() {
    ForEachRunning("FixedUpdate", ScriptBehaviour::InheritsFixedUpdate,
                   [](ScriptBehaviour& b) { b.FixedUpdate(); });
}
void Scene::RunUpdate() {
    ForEachRunning("Update", ScriptBehaviour::InheritsUpdate, [](ScriptBehaviour& b) { b.Update(); });
}
void Scene::RunLateUpdate() {
    ForEachRunning("LateUpdate", ScriptBehaviour::InheritsLateUpdate,
                   [](ScriptBehaviour& b) { b.LateUpdate(); });
}

namespace {

template <typename F> void ForEachEnabled(const char* callback, F&& call) {
    auto& list = SceneData().behaviours;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto behaviour = list[i].lock();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        const auto keepObject = behaviour->gameObject()->shared_from_this();
        Invoke(callback, *behaviour, [&] { call(*behaviour); });
    }
}

} // namespace

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachEnabled("OnApplicationPause", [paused](ScriptBehaviour& b) { b.OnApplicationPause(paused); });
}
void Scene::BroadcastApplicationFocus(bool focused) {
    ForEachEnabled("OnApplicationFocus", [focused](ScriptBehaviour& b) { b.OnApplicationFocus(focused); });
}
void Scene::BroadcastApplicationQuit() {
    ForEachEnabled("OnApplicationQuit", [](ScriptBehaviour& b) { b.OnApplicationQuit(); });
}

void Scene::ProcessDestroyQueue() {
    SceneState& s = SceneData();
    // OnDestroy may queue more destruction; that happens in this same pass when it is due.
    for (int pass = 0; pass < 64; ++pass) {
        std::vector<std::weak_ptr<Object>> due;
        std::erase_if(s.pending, [&](const PendingDestroy& p) {
            if (p.due > s.now) return false;
            due.push_back(p.object);
            return true;
        });
        if (due.empty()) break;
        for (const auto& weak : due) {
            if (auto object = weak.lock(); object && object->IsAlive()) object->DestroyNow();
        }
    }
    // Every behaviour ever registered is on this list, most of them idle: sweep it when it has
    // doubled since the last sweep, not every frame (its readers skip the dead ones).
    if (s.behaviours.size() >= 2 * s.behavioursAfterSweep) {
        std::erase_if(s.behaviours, [](const std::weak_ptr<ScriptBehaviour>& w) {
            auto b = w.lock();
            return !b || !b->IsAlive();
        });
        s.behavioursAfterSweep = std::max<std::size_t>(s.behaviours.size(), 1024);
    }
    // A behaviour let go without being destroyed leaves its entry behind.
    std::erase_if(s.running, [](const RunningEntry& e) { return e.behaviour.expired(); });
}

bool SceneRef::IsValid() const {
    return FindScene(handle_) != nullptr;
}

bool SceneRef::isLoaded() const {
    const SceneInfo* scene = FindScene(handle_);
    return scene != nullptr && scene->loaded;
}

std::string SceneRef::name() const {
    const SceneInfo* scene = FindScene(handle_);
    return scene ? scene->name : std::string();
}

SceneRef Scene::GetActiveScene() {
    return SceneRef(SceneData().activeScene);
}

SceneRef Scene::CreateScene(const std::string& name) {
    SceneState& s = SceneData();
    for (const auto& scene : s.scenes) {
        if (scene.loaded && scene.name == name) {
            Debug::LogError("CreateScene: a loaded scene is already named \"" + name + "\"");
            return SceneRef();
        }
    }
    const int handle = s.nextHandle++;
    s.scenes.push_back({handle, name, true});
    return SceneRef(handle);
}

bool Scene::SetActiveScene(SceneRef scene) {
    if (!scene.isLoaded()) return false;
    SceneData().activeScene = scene.handle_;
    return true;
}

SceneRef Scene::SceneOf(const GameObject& gameObject) {
    return SceneRef(gameObject.Root()->sceneHandle_);
}

bool Scene::MoveGameObjectToScene(GameObject* gameObject, SceneRef scene) {
    if (gameObject == nullptr || gameObject->parent_ != nullptr || !scene.isLoaded()) return false;
    gameObject->sceneHandle_ = scene.handle_;
    return true;
}

std::vector<SceneRef> Scene::LoadedScenes() {
    std::vector<SceneRef> loaded;
    for (const auto& scene : SceneData().scenes)
        if (scene.loaded) loaded.push_back(SceneRef(scene.handle));
    return loaded;
}

std::function<void()> Scene::BeginUnload(SceneRef scene) {
    if (!scene.isLoaded()) return nullptr;
    if (scene.handle_ == SceneData().activeScene) {
        Debug::LogError("UnloadSceneAsync: the active scene \"" + scene.name() + "\" cannot be unloaded");
        return nullptr;
    }
    FindScene(scene.handle_)->loaded = false;
    const int handle = scene.handle_;
    return [handle] {
        const auto roots = SceneData().roots;
        for (const auto& root : roots) {
            // Roots kept across loads belong to no scene of their own.
            if (root->sceneHandle_ == handle && !root->keptAcrossLoads_) DestroyGameObject(*root);
        }
    };
}

double Scene::timeSinceLevelLoad() {
    return SceneData().now - SceneData().loadedAt;
}

void Scene::LoadEmpty() {
    SceneData().loadedAt = SceneData().now;
    const auto roots = SceneData().roots;
    for (const auto& root : roots) {
        if (!root->keptAcrossLoads_) DestroyGameObject(*root);
    }
}

void Scene::Reset() {
    SceneState& s = SceneData();
    const auto roots = s.roots;
    for (const auto& root : roots)
        DestroyGameObject(*root);
    s.roots.clear();
    s.pending.clear();
    s.behaviours.clear();
    for (const auto& entry : s.running)
        if (auto behaviour = entry.behaviour.lock()) behaviour->running_ = false;
    s.running.clear();
    s.behavioursAfterSweep = 1024;
    s.now = 0.0;
    s.loadedAt = 0.0;
    s.scenes = {{1, "Main", true}};
    s.activeScene = 1;
    s.nextHandle = 2;
}

} // namespace Engine
