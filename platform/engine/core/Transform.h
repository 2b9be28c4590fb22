#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Position, rotation and scale of a game object, relative to its parent. The hierarchy itself
// (parent, children in order) is kept by the game objects; Transform is its interface.
class Transform final : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) {
        if (!value.Equals(localPosition_)) {
            localPosition_ = value;
            NoteLayoutMove();
        }
        hasChanged_ = true;
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) {
        localRotation_ = value;
        hasChanged_ = true;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) {
        localScale_ = value;
        hasChanged_ = true;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // Set by every change of placement or parent (also an ancestor's) until cleared by its reader.
    bool hasChanged() const;
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, as the product of the scales up the chain (exact without rotated skew).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const;
    Transform* root() const;
    // Moves this object under `parent` (null: the scene root), last among its siblings. With
    // worldPositionStays the world position, rotation and scale are kept, otherwise the local
    // ones. A parent that is this object or one of its descendants is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const;
    // Throws IndexOutOfRangeException outside [0, childCount).
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name, or a descendant by path ("Panel/Button"), inactive ones included.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

private:
    // A layout places rectangles by their local positions: moving one by hand is undone by the
    // next layout, as before layouts were skipped.
    void NoteLayoutMove() const;
    // The list that owns this object: its parent's children or the scene roots.
    std::vector<std::shared_ptr<GameObject>>* SiblingList() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    bool hasChanged_ = true;
};

} // namespace Engine
