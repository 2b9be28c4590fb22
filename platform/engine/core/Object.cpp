/*
 * Gives scene objects their ids and holds the entry points for destroying, copying and keeping
 * them. Requests to destroy are filtered here, then queued in the scene or run at once through the
 * virtual DestroyNow. Both Instantiate overloads build a detached tree, name it, and only then
 * hand its ownership to GameObject::Attach, returning a raw pointer that owns nothing.
 */
#include "platform/engine/core/Object.h"

#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"

#include <atomic>

namespace Engine {
namespace {

// Objects are made on every thread that builds a board: each thread takes its ids a block at a
// time, so that threads making objects at once do not write one counter by turns. One thread alone
// counts 1, 2, 3, ... as it would with one counter.
int NextInstanceId() {
    constexpr int kBlock = 1024;
    static std::atomic<int> nextBlock{0};
    // Equal at the start, so a thread's first call takes a block. The first block gives next 0 and
    // end 1024, hence ids 1 to 1024; the call after that takes another block.
    constinit thread_local int next = 0;
    constinit thread_local int end = 0;
    if (next == end) {
        next = nextBlock.fetch_add(kBlock, std::memory_order_relaxed);
        end = next + kBlock;
    }
    return ++next;
}

std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// ObjectTemplates::Load marks only a template's root as an asset, so a component is traced to its
// game object and that to its topmost parent. Null, or a component without an object, gives false.
bool Object::IsTemplateAsset(const Object* object) {
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (go == nullptr) {
        if (const auto* component = dynamic_cast<const Component*>(object)) go = component->gameObject();
    }
    if (go == nullptr) return false;
    while (go->parent_ != nullptr)
        go = go->parent_;
    return go->residence_ == GameObject::Residence::Asset;
}

Object::Object() : instanceId_(NextInstanceId()) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}
// The base's copy constructor does not take over the other's weak self-reference, so the two never
// share ownership.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(other), name_(other.name_), instanceId_(NextInstanceId()) {}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || !object->IsAlive()) return;
    if (IsTemplateAsset(object)) {
        Debug::LogError("Destroying a loaded template is not allowed; destroy its instances instead");
        return;
    }
    // Tested before queueing, because a pending mark is never taken back.
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("Destroying the Transform component is not allowed; destroy the game object instead");
        return;
    }
    Scene::QueueDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    if (IsTemplateAsset(object)) {
        Debug::LogError("Destroying a loaded template is not allowed; destroy its instances instead");
        return;
    }
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("Destroying the Transform component is not allowed; destroy the game object instead");
        return;
    }
    // If the object is also queued, ProcessDestroyQueue later finds it no longer alive and skips
    // it.
    object->DestroyNow();
}

GameObject* Object::Instantiate(const std::string& templatePath, Transform* parent) {
    // Null only when no builder is found; when a builder throws a std::exception, Build logs it
    // and returns the partly built root.
    auto root = ObjectTemplates::Build(templatePath);
    if (!root) {
        Debug::LogWarning("Unknown object template \"" + templatePath + "\"; using an empty placeholder");
        root = GameObject::Make(LastSegment(templatePath), GameObject::Residence::Building);
    }
    root->SetName(root->name() + "(Clone)");
    GameObject* raw = root.get();
    GameObject::Attach(std::move(root), parent);
    return raw;
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.IsAlive()) {
        Debug::LogError("Instantiate of a destroyed object \"" + original.name() + "\"");
        return nullptr;
    }
    auto copy = GameObject::CloneTree(original);
    // Built on the original's current name, so cloning "Card(Clone)" gives "Card(Clone)(Clone)".
    copy->SetName(original.name() + "(Clone)");
    GameObject* raw = copy.get();
    GameObject::Attach(std::move(copy), parent);
    return raw;
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    }
    if (go == nullptr || !go->IsAlive()) return;
    // LoadEmpty and BeginUnload read the flag on roots alone, so setting it on a child would keep
    // nothing.
    while (go->parent_ != nullptr)
        go = go->parent_;
    go->keptAcrossLoads_ = true;
}

} // namespace Engine
