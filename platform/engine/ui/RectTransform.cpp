#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <vector>

namespace Engine::UI {

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SyncSelf();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SyncSelf();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    SyncSelf();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    SyncSelf();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    SyncSelf();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, Vector2::one - pivot_);
    SyncSelf();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vector2::Scale(change, pivot_);
    SyncSelf();
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vector2::zero;
    const Rect r = parent->rect();
    return {r.width, r.height};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentSize();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    }
    SyncSelf();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    const Vector2 parent = ParentSize();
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
    SyncSelf();
}

Rect RectTransform::rect() const {
    const Vector2 parent = ParentSize();
    const Vector2 size{parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncUp();
    auto corners = GetLocalCorners();
    if (const Transform* t = transform()) {
        for (auto& c : corners)
            c = t->TransformPoint(c);
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const auto world = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = world[static_cast<std::size_t>(i)];
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    SyncUp();
    const Transform* t = transform();
    if (t == nullptr) return false;
    const Vector3 local = t->InverseTransformPoint(world);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    Transform* parent = t ? t->parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SyncSelf() const {
    Transform* t = transform();
    const RectTransform* parent = parentRect();
    if (t == nullptr || parent == nullptr) return;
    const Rect pr = parent->rect();
    const Vector2 anchorRef{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                            pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    const Vector3 old = t->localPosition();
    t->SetLocalPosition({anchorRef.x + anchoredPosition_.x, anchorRef.y + anchoredPosition_.y, old.z});
}

void RectTransform::SyncUp() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r != nullptr; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->SyncSelf();
}

void RectTransform::SyncDown() const {
    SyncSelf();
    const Transform* t = transform();
    if (t == nullptr) return;
    for (int i = 0; i < t->childCount(); ++i) {
        if (auto* child = t->GetChild(i)->GetComponent<RectTransform>()) child->SyncDown();
    }
}

RectTransform* RectTransform::Of(GameObject* gameObject) {
    if (gameObject == nullptr) return nullptr;
    if (auto* r = gameObject->GetComponent<RectTransform>()) return r;
    return gameObject->AddComponent<RectTransform>();
}

} // namespace Engine::UI
