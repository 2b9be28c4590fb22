#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>

namespace Engine::UI {

// The layout rectangle of a UI object, beside its Transform (which it keeps positioned). Its
// size is the parent rectangle's size between the anchors plus `sizeDelta`; its pivot sits at
// `anchoredPosition` from the anchors' reference point. A RectTransform without a parent
// RectTransform measures against a zero-size parent (a root canvas sizes itself).
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { placesInLayout_ = true; }
    RectTransform(const RectTransform& other)
        : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
          sizeDelta_(other.sizeDelta_), anchoredPosition_(other.anchoredPosition_) {
        placesInLayout_ = true;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in local / world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Whether a world point (projected on the rectangle's plane) lies inside it.
    bool ContainsWorldPoint(Vector3 world) const;

    RectTransform* parentRect() const;
    // Writes the local positions of this rectangle's ancestors and itself from their anchors.
    void SyncUp() const;
    // The same for this rectangle and everything below it.
    void SyncDown() const;
    // The game object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* gameObject);

private:
    // Keeps the anchors' reference in the transform and tells the layout when a value moved.
    void Changed(bool moved) const;
    void SyncSelf() const;
    Vector2 ParentSize() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{};
};

} // namespace Engine::UI
