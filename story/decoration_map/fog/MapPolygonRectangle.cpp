/*
 * Gives the MapPolygon on the same object a four-corner outline the size of a box, or does nothing
 * without one.
 */
#include "story/decoration_map/fog/MapPolygonRectangle.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/fog/MapPolygon.h"

namespace KorvaneModules::Map {

void MapPolygonRectangle::SetBounds(const Engine::Bounds& box) {
    auto* polygon = gameObject() ? gameObject()->GetComponent<MapPolygon>() : nullptr;
    if (polygon == nullptr) return;
    // Extents are half sizes: extents (2, 1) give corners from (0, 0) to (4, 2).
    const float w = box.extents.x * 2.0f;
    const float h = box.extents.y * 2.0f;
    polygon->SetVertices({{0.0f, h, 0.0f}, {w, h, 0.0f}, {w, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    transform()->SetPosition(box.min());
    // SetVertices is silent, so this comes last, once outline and position both stand.
    polygon->InvokePolygonChanged();
}

} // namespace KorvaneModules::Map
