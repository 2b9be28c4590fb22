#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class GameObject;
class Transform;

// The base of everything that lives in the scene. Objects are owned by the scene (roots), by their
// parent (children) and by their game object (components); code elsewhere keeps a `Ref` and finds
// it null once the object is destroyed, even if it still holds the memory.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // False once destroyed: the "null" a destroyed object reads as.
    bool IsAlive() const { return !destroyed_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys at the end of the current frame (or `delaySeconds` of game time later): the
    // object stays usable until then. Null, already destroyed or already queued is a no-op.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now, running OnDisable and OnDestroy. Safe from inside the object's own callbacks.
    static void DestroyImmediate(Object* object);

    // A new object from the template registered under `path`, named "<name>(Clone)". An unknown
    // path logs a warning and gives an empty placeholder object instead, never null.
    static GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    // A deep copy of `original` (re-built from its template when it is a template's root, else
    // copied component by component through the registered clone of each type).
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same for a component: the matching component of the copy of its game object.
    template <typename T>
        requires std::is_class_v<T>
    static T* Instantiate(const T& original, Transform* parent = nullptr);

    // Keeps the object's root across scene loads (Scene::LoadEmpty).
    static void DontDestroyOnLoad(Object* object);

protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, alive, not queued.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    // Part of a template loaded as an asset (ObjectTemplates::Load), which lives as long as the
    // registry.
    static bool IsTemplateAsset(const Object* object);

    // Tears the object down now; called once, after it is marked destroyed.
    virtual void DestroyNow() = 0;

private:
    friend class Scene;
    friend class GameObject;
    friend class Component;
    std::string name_;
    int instanceId_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Whether a possibly destroyed object is still there; a raw pointer is only safe while its owner
// is known to be alive, so keep a Ref across frames.
inline bool IsAlive(const Object* object) {
    return object != nullptr && object->IsAlive();
}

} // namespace Engine
