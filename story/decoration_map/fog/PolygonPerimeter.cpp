/*
 * Measures each edge of a closed outline once, then turns a distance along it into a point by
 * walking the edges.
 */
#include "story/decoration_map/fog/PolygonPerimeter.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace KorvaneModules::Map {

PolygonPerimeter::PolygonPerimeter(const std::vector<Engine::Vector3>& vertices) : vertices_(vertices) {
    const std::size_t n = vertices_.size();
    edgeLengths_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last vertex to the first.
        edgeLengths_[i] = Engine::Vector3::Distance(vertices_[i], vertices_[(i + 1) % n]);
        total_ += edgeLengths_[i];
    }
}

Engine::Vector3 PolygonPerimeter::PositionAt(float distance) const {
    if (total_ < Engine::Mathf::Epsilon || vertices_.empty()) {
        return vertices_.empty() ? Engine::Vector3() : vertices_.front();
    }
    // fmod keeps the sign: on a perimeter of 10, -13 becomes -3, then 7.
    distance = std::fmod(distance, total_);
    if (distance < 0.0f) distance += total_;
    float covered = 0.0f;
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float d = edgeLengths_[i];
        if (distance <= covered + d) {
            // On a square of side 2, distance 3 lies on the second edge at t = (3 - 2) / 2 = 0.5.
            const float t = d > Engine::Mathf::Epsilon ? (distance - covered) / d : 0.0f;
            return Engine::Vector3::Lerp(vertices_[i], vertices_[(i + 1) % n], t);
        }
        covered += d;
    }
    return vertices_.front();
}

} // namespace KorvaneModules::Map
