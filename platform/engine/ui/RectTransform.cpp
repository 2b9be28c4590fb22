/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and into the Transform's
 * local position. The layout fields are the source and the local position is derived from them:
 * each setter stores its value, reports a real change and syncs its own transform. Children are
 * not synced by a setter, so a parent's resize reaches them through SyncDown, or through SyncUp
 * when a world query starts from below. Rectangles are computed on demand by climbing the parents
 * and are not cached.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <vector>

namespace Engine::UI {

namespace {

// The result is relative to the pivot, which sits at 0, 0. In a parent 200 wide, anchors 0 to 1,
// size delta -20 and pivot 0.5 give width 180 and x -90.
Rect RectWithin(const RectTransform& r, Vector2 parent) {
    const Vector2 min = r.anchorMin(), max = r.anchorMax(), size0 = r.sizeDelta(), pivot = r.pivot();
    const Vector2 size{parent.x * (max.x - min.x) + size0.x, parent.y * (max.y - min.y) + size0.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The transform's local position from the anchors' reference in the parent's rectangle.
void SyncWithin(const RectTransform& r, const Rect& pr) {
    Transform* t = r.transform();
    if (t == nullptr) return;
    const Vector2 min = r.anchorMin(), max = r.anchorMax(), pivot = r.pivot(), at = r.anchoredPosition();
    // The reference is the pivot's share of the way between the anchors. With a parent rectangle
    // from -100 to 100, anchors 0.25 and 0.75 and pivot 0.5, it is -100 + 200 * 0.5 = 0.
    const Vector2 anchorRef{pr.x + pr.width * (min.x + (max.x - min.x) * pivot.x),
                            pr.y + pr.height * (min.y + (max.y - min.y) * pivot.y)};
    const Vector3 old = t->localPosition();
    // The layout is flat, so the depth set on the transform is kept.
    t->SetLocalPosition({anchorRef.x + at.x, anchorRef.y + at.y, old.z});
}

// SyncUp that also returns the rectangle's rect(). From the top down, each rectangle is measured
// once and handed to its child: asking each for its parent's rectangle climbed the chain again at
// every step.
// From the top rectangle down, each within its parent's; a climb, not a list of the chain, so that
// measuring allocates nothing.
Rect SyncUpAndMeasure(const RectTransform& self) {
    const RectTransform* above = self.parentRect();
    // A top rectangle has no parent size to stretch over, so its size is its size delta, and its
    // local position is left alone.
    if (above == nullptr) return RectWithin(self, Vector2::zero);
    const Rect parent = SyncUpAndMeasure(*above);
    SyncWithin(self, parent);
    return RectWithin(self, {parent.width, parent.height});
}

} // namespace

// Syncs even when nothing moved, because the parent's size may have changed since the last sync.
// Only a real change is reported to the object.
void RectTransform::Changed(bool moved) const {
    if (moved) {
        if (GameObject* go = gameObject()) go->NoteLayoutChange();
    }
    SyncSelf();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Compared before the write, as afterwards the old value is gone.
    const bool moved = !v.Equals(anchorMin_);
    anchorMin_ = v;
    Changed(moved);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    const bool moved = !v.Equals(anchorMax_);
    anchorMax_ = v;
    Changed(moved);
}
void RectTransform::SetPivot(Vector2 v) {
    const bool moved = !v.Equals(pivot_);
    pivot_ = v;
    Changed(moved);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    const bool moved = !v.Equals(sizeDelta_);
    sizeDelta_ = v;
    Changed(moved);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    const bool moved = !v.Equals(anchoredPosition_);
    anchoredPosition_ = v;
    Changed(moved);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
// Moves the lower-left corner and leaves the upper-right one in place. With position 10, size 100
// and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 makes the size 80 and the
// position 20, so the maximum is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - offsetMin();
    const Vector2 size = sizeDelta_, at = anchoredPosition_;
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::one - pivot_);
    Changed(!size.Equals(sizeDelta_) || !at.Equals(anchoredPosition_));
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - offsetMax();
    const Vector2 size = sizeDelta_, at = anchoredPosition_;
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
    Changed(!size.Equals(sizeDelta_) || !at.Equals(anchoredPosition_));
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vector2::zero;
    const Rect r = parent->rect();
    return {r.width, r.height};
}

// Solves the size formula for the size delta: to be 100 wide in a parent of 300 with anchors 0 to
// 0.5, it needs 100 - 150 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentSize();
    const Vector2 before = sizeDelta_;
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    Changed(!before.Equals(sizeDelta_));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Anchor 1 is the right or top edge, and from there insets run in the negative direction. An
    // inset of 10 from the right with size 100 and pivot 0.5 gives position -10 - 50 = -60.
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    const Vector2 parent = ParentSize();
    const Vector2 min = anchorMin_, max = anchorMax_, size0 = sizeDelta_, at = anchoredPosition_;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchoredPosition_.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    (void)parent;
    Changed(!min.Equals(anchorMin_) || !max.Equals(anchorMax_) || !size0.Equals(sizeDelta_) ||
            !at.Equals(anchoredPosition_));
}

Rect RectTransform::rect() const {
    return RectWithin(*this, ParentSize());
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Syncs the chain of rectangles first, since the climb below reads local positions that may be
    // stale. Corners run bottom-left, top-left, top-right, bottom-right.
    const Rect r = SyncUpAndMeasure(*this);
    std::array<Vector3, 4> corners{Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
                                   Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
    // The four corners climb the parents together: the same steps as a point at a time, one walk.
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        const Quaternion rotation = t->localRotation();
        const Vector3 scale = t->localScale(), position = t->localPosition();
        for (auto& c : corners)
            c = rotation * Vector3::Scale(scale, c) + position;
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const auto world = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = world[static_cast<std::size_t>(i)];
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Must precede the inverse transform, which depends on the local positions up the chain.
    SyncUp();
    const Transform* t = transform();
    if (t == nullptr) return false;
    const Vector3 local = t->InverseTransformPoint(world);
    const Rect r = rect();
    // Edges count as inside, and depth is not tested.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Looks at the direct parent only: a plain Transform in between ends the chain, and the rectangle
// is then measured as a top one.
RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    Transform* parent = t ? t->parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SyncSelf() const {
    const RectTransform* parent = parentRect();
    if (transform() == nullptr || parent == nullptr) return;
    SyncWithin(*this, parent->rect());
}

void RectTransform::SyncUp() const {
    SyncUpAndMeasure(*this);
}

// Includes inactive children, but does not go below a child without a RectTransform.
void RectTransform::SyncDown() const {
    SyncSelf();
    const Transform* t = transform();
    if (t == nullptr) return;
    for (int i = 0; i < t->childCount(); ++i) {
        if (auto* child = t->GetChild(i)->GetComponent<RectTransform>()) child->SyncDown();
    }
}

// Adds the component when it is missing, so a non-null object gains a rectangle just by being
// asked for one.
RectTransform* RectTransform::Of(GameObject* gameObject) {
    if (gameObject == nullptr) return nullptr;
    if (auto* r = gameObject->GetComponent<RectTransform>()) return r;
    return gameObject->AddComponent<RectTransform>();
}

} // namespace Engine::UI
