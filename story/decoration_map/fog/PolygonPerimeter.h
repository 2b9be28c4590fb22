#pragma once

#include "platform/engine/math/Vector3.h"

#include <vector>

namespace KorvaneModules::Map {

// Arc-length positions along a closed outline.
class PolygonPerimeter {
public:
    explicit PolygonPerimeter(const std::vector<Engine::Vector3>& vertices);

    float Total() const { return total_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    // The point at arc length `distance`, wrapped into the outline (negatives count back).
    Engine::Vector3 PositionAt(float distance) const;

private:
    std::vector<Engine::Vector3> vertices_;
    std::vector<float> edgeLengths_;
    float total_ = 0.0f;
};

} // namespace KorvaneModules::Map
