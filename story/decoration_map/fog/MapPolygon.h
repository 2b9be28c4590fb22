#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Bounds.h"

#include <vector>

namespace KorvaneModules::Map {

// An authored outline on the map, in its object's local coordinates and drawing order, closed
// implicitly. Only x and y take part in containment and triangulation.
class MapPolygon : public Engine::ScriptBehaviour {
public:
    MapPolygon() = default;
    MapPolygon(const MapPolygon& other)
        : ScriptBehaviour(other), IsListImmutable(other.IsListImmutable), vertices_(other.vertices_) {}

    // Authoring values, with no effect at run time.
    bool IsListImmutable = false;
    int CurrentEditingVertex = 0;

    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }
    // Replaces the outline and tells nobody.
    void SetVertices(std::vector<Engine::Vector3> vertices) { vertices_ = std::move(vertices); }

    // The world-space box of the outline, cached until the transform changes. Needs a vertex.
    Engine::Bounds GetBoundingBox();
    Engine::Bounds GetTransformedBoundingBox(const Engine::Matrix4x4& matrix) const;
    // Even-odd crossing test in local x and y.
    bool Contains(Engine::Vector2 point) const;
    // Tells the responders on this object, in component order.
    void InvokePolygonChanged();

protected:
    void OnEnable() override;

private:
    std::vector<Engine::Vector3> vertices_;
    Engine::Bounds bounds_;
    bool boundsCalculated_ = false;
};

} // namespace KorvaneModules::Map
