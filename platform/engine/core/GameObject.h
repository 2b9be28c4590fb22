#pragma once

#include "platform/engine/core/BlockPool.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Transform;

class GameObject final : public Object {
public:
    // A new object at the scene root, or under `parent`, active, with its Transform.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

    // Use Create; public only so the engine can make_shared it.
    struct Token {
    private:
        friend class GameObject;
        Token() = default;
    };
    GameObject(Token, std::string name);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Flags for the authoring tools: hidden from the hierarchy, never saved (no effect at run time).
    enum HideFlags : int { None = 0, HideInHierarchy = 1, DontSave = 52, HideAndDontSave = 61 };
    int hideFlags() const { return hideFlags_; }
    void SetHideFlags(int flags) { hideFlags_ = flags; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, with every ancestor active, and in the scene (not a template asset or an
    // object still being built).
    bool activeInHierarchy() const;
    // Runs Awake / OnEnable or OnDisable down the hierarchy as objects change state.
    void SetActive(bool value);

    bool keptAcrossLoads() const;
    // The template this object's tree was built from, when it is that tree's root.
    const std::string& templatePath() const { return templatePath_; }

    // From the block pool: components come and go with every board (two dozen proximity
    // calculators alone) and every view.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = MakePooledShared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::shared_ptr<Component>(std::move(component)));
        return raw;
    }
    // Adds a component made elsewhere (a registered type's factory, a clone).
    Component* AddComponent(std::shared_ptr<Component> component);
    // A component of the type registered under `typeName`; null (logged) when unknown.
    Component* AddComponent(const std::string& typeName);

    template <typename T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCasts::As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentCasts::As<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // The children in order, for the walks over the whole scene that every drawn frame makes.
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into `out` (cleared first), for callers that reuse a list every frame.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* go = this; go != nullptr; go = go->parent_) {
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Whether UI layout reads this object: it has a layout rectangle.
    bool inLayout() const { return inLayout_; }
    // Tells the layout that something of this object's that a layout reads changed (activity,
    // components, children, place, sizes), when a layout reads it or its parent: marks it and
    // its ancestors, up to the first one marked already.
    void NoteLayoutChange();
    // Marked since its canvas's last layout; an object marked has every ancestor marked.
    bool layoutDirty() const { return layoutDirty_; }
    // Unmarks this object and everything marked below it (a canvas that has laid its tree out).
    void ClearLayoutDirty();

    // The first active object in the scene with this name, or at this path ("Root/Child").
    static GameObject* Find(const std::string& nameOrPath);

private:
    friend class Transform;
    friend class Scene;
    friend class Object;
    friend class ObjectTemplates;

    enum class Residence { Scene, Building, Asset };

    void DestroyNow() override;
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = ComponentCasts::As<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }
    const GameObject* Root() const;
    // A new object with its Transform, owned by the caller and outside the scene until attached.
    static std::shared_ptr<GameObject> Make(std::string name, Residence residence);
    // Hands `object` to `parent` (or the scene roots when null or destroyed).
    static void Attach(std::shared_ptr<GameObject> object, Transform* parent);
    static std::shared_ptr<GameObject> CloneTree(const GameObject& source);
    void MarkLayoutDirty();
    // Keeps "an object marked has its ancestors marked" when a marked object gets a new parent.
    void MarkedChildAttached(const GameObject& child);

    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    int layer_ = 0;
    int hideFlags_ = HideFlags::None;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool keptAcrossLoads_ = false;
    bool inLayout_ = false;
    bool layoutDirty_ = false;
    // The scene of a root; 0 until the object first becomes a root.
    int sceneHandle_ = 0;
    Residence residence_ = Residence::Scene;
    std::string templatePath_;
};

template <typename T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

template <typename T>
    requires std::is_class_v<T>
T* Object::Instantiate(const T& original, Transform* parent) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject* source = original.gameObject();
    if (source == nullptr) return nullptr;
    const auto& from = source->components();
    std::size_t index = 0;
    while (index < from.size() && from[index].get() != &original)
        ++index;
    GameObject* copy = Instantiate(*source, parent);
    if (copy == nullptr || index >= copy->components().size()) return nullptr;
    return ComponentCasts::As<T>(copy->components()[index].get());
}

} // namespace Engine
