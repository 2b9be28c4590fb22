/*
 * Builds, links, copies and finds the objects of the scene tree. A parent owns its children and
 * components through shared pointers, while the links back up are raw. Create makes an object
 * outside the scene and Attach then links it under a parent or as a root; changes of activity,
 * components or place mark the layout and are passed to Scene to refresh. CloneTree builds a whole
 * copy without placing it, and Find walks the active part of the tree by name or path.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/LayoutInputs.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(Token, std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Whatever outlives this object (a component or child held by a running callback) must not
    // point back at it.
    for (auto& component : components_)
        component->gameObject_ = nullptr;
    for (auto& child : children_)
        child->parent_ = nullptr;
}

std::shared_ptr<GameObject> GameObject::Make(std::string name, Residence residence) {
    auto go = std::make_shared<GameObject>(Token{}, std::move(name));
    // Set before the Transform is added, because adding refreshes the component through Scene and
    // activeInHierarchy reads the residence: with the default, Scene, a parentless object still
    // being built would count as active.
    go->residence_ = residence;
    go->AddComponent<Transform>();
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto go = Make(std::move(name), Residence::Building);
    GameObject* raw = go.get();
    Attach(std::move(go), parent);
    return raw;
}

void GameObject::Attach(std::shared_ptr<GameObject> object, Transform* parent) {
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    // Taken before the pointer is moved away; the reference stays good because the new owner holds
    // the object.
    GameObject& go = *object;
    if (parentObject != nullptr && parentObject->IsAlive()) {
        go.parent_ = parentObject;
        parentObject->children_.push_back(std::move(object));
        parentObject->MarkedChildAttached(go);
    } else {
        if (parentObject != nullptr)
            Debug::LogError("Parent of \"" + go.name() + "\" is destroyed; placed at the scene root");
        Scene::AddRoot(std::move(object));
    }
    go.NoteLayoutChange();
    Scene::RefreshTree(go);
}

void GameObject::NoteLayoutChange() {
    // The parent is asked too, since a layout reads its children: a plain object under a layout
    // rectangle still counts when it is switched on or off.
    if (!inLayout_ && (parent_ == nullptr || !parent_->inLayout_)) return;
    if (!LayoutInputs::CountedInPass()) MarkLayoutDirty();
}

void GameObject::MarkLayoutDirty() {
    // Stopping at the first marked object is enough, as its ancestors are marked already. With A
    // over B over C and A marked, a change in C marks C and B and ends at A.
    for (GameObject* go = this; go != nullptr && !go->layoutDirty_; go = go->parent_)
        go->layoutDirty_ = true;
}

void GameObject::MarkedChildAttached(const GameObject& child) {
    if (child.layoutDirty_) MarkLayoutDirty();
}

void GameObject::ClearLayoutDirty() {
    // An unmarked object has nothing marked below it, so whole clean branches are skipped.
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    for (const auto& child : children_)
        child->ClearLayoutDirty();
}

const GameObject* GameObject::Root() const {
    const GameObject* go = this;
    while (go->parent_ != nullptr)
        go = go->parent_;
    return go;
}

bool GameObject::activeInHierarchy() const {
    if (!IsAlive()) return false;
    const GameObject* go = this;
    for (;;) {
        if (!go->activeSelf_) return false;
        // Only the root's residence decides. A child that Attach put under a scene root counts as
        // active although its own residence_ is still Building.
        if (go->parent_ == nullptr) return go->residence_ == Residence::Scene;
        go = go->parent_;
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    NoteLayoutChange();
    Scene::RefreshTree(*this);
}

bool GameObject::keptAcrossLoads() const {
    return Root()->keptAcrossLoads_;
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    if (component->gameObject_ != nullptr) {
        Debug::LogError("AddComponent: the component already belongs to \"" + component->gameObject_->name() +
                        "\"");
        return nullptr;
    }
    const ComponentCasts::Kinds kinds = ComponentCasts::Of(*component);
    Transform* const asTransform = kinds.transform;
    if (asTransform != nullptr && transform_ != nullptr) {
        Debug::LogError("AddComponent: \"" + name() + "\" already has a Transform");
        return nullptr;
    }
    if (!IsAlive()) Debug::LogWarning("AddComponent on the destroyed object \"" + name() + "\"");
    // The owner is set before Scene hears of the component, since isActiveAndEnabled is false
    // without one.
    component->gameObject_ = this;
    if (asTransform != nullptr) transform_ = asTransform;
    components_.push_back(component);
    // Comes before NoteLayoutChange, which tests inLayout_: otherwise the first layout rectangle
    // of an object with a plain parent would leave no mark.
    if (component->placesInLayout_) inLayout_ = true;
    NoteLayoutChange();
    // This shared pointer shares ownership with `component` but points at its ScriptBehaviour
    // part, reusing the cast looked up above.
    if (kinds.behaviour != nullptr)
        Scene::Register(std::shared_ptr<ScriptBehaviour>(component, kinds.behaviour));
    Scene::Refresh(*component);
    return component.get();
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto component = ComponentTypes::Create(typeName);
    if (!component) {
        Debug::LogError("AddComponent: unknown component type \"" + typeName + "\"");
        return nullptr;
    }
    return AddComponent(std::move(component));
}

void GameObject::DestroyNow() {
    Scene::DestroyGameObject(*this);
}

std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject& source) {
    std::shared_ptr<GameObject> copy;
    if (!source.templatePath_.empty()) copy = ObjectTemplates::Build(source.templatePath_);
    if (copy) {
        copy->SetName(source.name());
    } else {
        copy = Make(source.name(), Residence::Building);
        for (const auto& component : source.components_) {
            // Make has already given the copy a Transform and AddComponent refuses a second; its
            // local values are copied at the end instead.
            if (component.get() == source.transform_) continue;
            auto clone = ComponentTypes::Clone(*component);
            if (!clone) {
                const std::string type = ComponentTypes::NameOf(*component);
                Debug::LogWarning("Instantiate: a component" +
                                  (type.empty() ? std::string() : " of type \"" + type + "\"") + " of \"" +
                                  source.name() + "\" cannot be copied and was left out");
                continue;
            }
            copy->AddComponent(std::move(clone));
        }
        for (const auto& child : source.children_) {
            auto childCopy = CloneTree(*child);
            // Linked by hand rather than through Attach, which would refresh the scene for a tree
            // that is still incomplete.
            childCopy->parent_ = copy.get();
            copy->MarkedChildAttached(*childCopy);
            copy->children_.push_back(std::move(childCopy));
        }
    }
    // Runs for both ways of building, so a copy made from a template takes the source's present
    // state over the template's.
    copy->layer_ = source.layer_;
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_->SetLocalPosition(source.transform_->localPosition());
    copy->transform_->SetLocalRotation(source.transform_->localRotation());
    copy->transform_->SetLocalScale(source.transform_->localScale());
    return copy;
}

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        // Empty pieces are dropped: "/Root//Child/" gives "Root" and "Child", and "/" gives
        // nothing.
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

GameObject* FindActive(GameObject& go, const std::vector<std::string>& parts, bool anywhere) {
    // Nothing below an inactive object can be active, so the whole branch is passed over. `parts`
    // must not be empty, which Find checks first.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == parts.front()) {
        GameObject* at = &go;
        for (std::size_t i = 1; at != nullptr && i < parts.size(); ++i) {
            Transform* next = at->transform()->Find(parts[i]);
            at = next ? next->gameObject() : nullptr;
        }
        // Testing the end of the path covers the objects between as well, since activeInHierarchy
        // climbs through them. When the path breaks off, the search goes on below this object.
        if (at != nullptr && at->activeInHierarchy()) return at;
    }
    if (!anywhere) return nullptr;
    for (int i = 0; i < go.transform()->childCount(); ++i) {
        if (auto* found = FindActive(*go.transform()->GetChild(i)->gameObject(), parts, true)) return found;
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    const auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    // A leading slash ties the first part to a root: "/A/B" matches only a root A, while "A/B"
    // also matches an A deeper down.
    const bool rootsOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    for (GameObject* root : Scene::GetRootGameObjects()) {
        if (auto* found = FindActive(*root, parts, !rootsOnly)) return found;
    }
    return nullptr;
}

} // namespace Engine
