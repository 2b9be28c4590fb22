/*
 * Computes world placement on demand from local values by walking up the parent chain; no world
 * value is cached here, so moving an ancestor needs no update below it. World setters convert into
 * the parent's space and store the local result. The hierarchy itself lives in the game objects'
 * child lists and the scene's roots, which the parenting and sibling methods edit. Changes raise a
 * flag on the changed transform alone, and readers find it by looking upwards.
 */
#include "platform/engine/core/Transform.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/LayoutInputs.h"
#include "platform/engine/core/Scene.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace Engine {
namespace {

// A zero scale component maps everything to 0 there; the inverse keeps 0 rather than dividing
// by zero.
Vector3 DivideScale(Vector3 v, Vector3 scale) {
    // Component by component: (6, 5, 8) over a scale of (2, 0, 4) gives (3, 0, 2).
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}

} // namespace

// Null both for an object without a parent and for a transform without a game object, so the
// upward walks end in either case.
Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Looks up the chain because a moved ancestor does not mark its descendants. Clearing this
// transform's own flag therefore still leaves the answer true while an ancestor's flag is set.
bool Transform::hasChanged() const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t->hasChanged_) return true;
    }
    return false;
}

// Reports a move only when both the object and its parent take part in a layout; other moves leave
// layouts alone.
void Transform::NoteLayoutMove() const {
    GameObject* go = gameObject();
    if (go != nullptr && go->inLayout_ && go->parent_ != nullptr && go->parent_->inLayout_)
        go->NoteLayoutChange();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    // Goes through the local setter so that the layout note and the changed flag are handled
    // there.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse has to stand on the left;
    // quaternion products do not commute.
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * world : world;
    hasChanged_ = true;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Applies scale, then rotation, then translation, and hands the result to the parent. With scale
// 2, no rotation and local position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0) in the
// parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the recursion takes off the outermost ancestor first, then
// this level subtracts its position, unrotates and divides by its scale. In that example 7 becomes
// 2, then 1. An axis scaled by zero comes back as 0, so the round trip loses it.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformVector(world) : world;
    return DivideScale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Set before the checks, so a call that changes nothing or is refused still marks the
    // transform as changed.
    hasChanged_ = true;
    GameObject* go = gameObject();
    if (go == nullptr) return;
    GameObject* newParentObject = newParent ? newParent->gameObject() : nullptr;
    if (newParentObject == go->parent_) return;
    if (!go->IsAlive() || (newParentObject != nullptr && !newParentObject->IsAlive())) {
        Debug::LogError("SetParent: \"" + go->name() + "\" or its new parent is destroyed");
        return;
    }
    // IsChildOf counts the transform itself, so this covers both self-parenting and loops. A loop
    // would make the parent walks endless and let the objects own each other through their child
    // lists.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: \"" + newParent->name() + "\" is \"" + go->name() +
                        "\" or one of its descendants; parenting refused");
        return;
    }
    // Read before detaching, since these values depend on the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // The owning pointer is carried across in this local and moved into the new list, which puts
    // the object last among its new siblings.
    auto owned = Scene::Detach(*go);
    if (newParentObject != nullptr) {
        go->parent_ = newParentObject;
        newParentObject->children_.push_back(std::move(owned));
        newParentObject->MarkedChildAttached(*go);
    } else {
        Scene::AddRoot(std::move(owned));
    }
    // Runs after the attachment because the setters convert through the new parent. A world scale
    // of 2 under a parent whose world scale is 4 is stored as 0.5. When the flag is false the
    // local values stay, and the object's world placement follows the new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = newParent ? DivideScale(worldScale, newParent->lossyScale()) : worldScale;
    }
    go->NoteLayoutChange();
    Scene::RefreshTree(*go);
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (go == nullptr || index < 0 || index >= static_cast<int>(go->children_.size())) {
        throw System::IndexOutOfRangeException("Transform child out of bounds");
    }
    return go->children_[static_cast<std::size_t>(index)]->transform();
}

// An object without a parent counts as a root only if the scene's list really holds it, which
// costs a linear search. The result points at the live list, so edits through it change the
// hierarchy.
std::vector<std::shared_ptr<GameObject>>* Transform::SiblingList() const {
    GameObject* go = gameObject();
    if (go == nullptr) return nullptr;
    if (go->parent_ != nullptr) return &go->parent_->children_;
    auto& roots = Scene::Roots();
    for (const auto& r : roots) {
        if (r.get() == go) return &roots;
    }
    return nullptr; // a template being built or an asset: no siblings
}

// Answers 0 for the first sibling and also for an object that is in no list.
int Transform::GetSiblingIndex() const {
    const auto* list = SiblingList();
    if (list == nullptr) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (list == nullptr || list->empty()) return;
    const int from = GetSiblingIndex();
    // Out-of-range requests go to the nearest end. The index is the final position, after the
    // object has been taken out: moving A to 2 in A B C D leaves B C D, then B C A D.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (to == from) return;
    gameObject()->NoteLayoutChange();
    // A copy of the shared pointer, so that the object, and this transform with it, survives the
    // erase.
    auto owned = (*list)[static_cast<std::size_t>(from)];
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    if (const auto* list = SiblingList()) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// A transform counts as a child of itself; SetParent relies on that.
bool Transform::IsChildOf(const Transform* ancestor) const {
    if (ancestor == nullptr) return false;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

// Walks the path one name at a time: "Panel/Button" looks for "Panel" among the children here,
// then "Button" among that one's. The first sibling with a matching name is taken, with no return
// to a later namesake if the rest of the path fails.
Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    std::size_t start = 0;
    while (at != nullptr && start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // An empty part stays where it is, so leading, doubled and trailing slashes are ignored. A
        // trailing slash is why the loop also admits start == path.size().
        if (part.empty()) {
            next = at;
        } else {
            for (int i = 0; i < at->childCount(); ++i) {
                if (at->GetChild(i)->name() == part) {
                    next = at->GetChild(i);
                    break;
                }
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    // Iterates over a copy, because each SetParent takes a child out of the original list.
    const auto children = go->children_;
    for (const auto& child : children)
        child->transform()->SetParent(nullptr, true);
}

} // namespace Engine
