#pragma once

#include "platform/engine/math/Vector3.h"

#include <vector>

namespace KorvaneModules::Map {

// Ear clipping on x and y. A polygon that is not simple gives the triangles found before the
// clipping counter runs out; it never loops forever.
class TriangulatorHelper {
public:
    // Appends triangles (clockwise in x-right, y-up) of `vertices` to `indices`.
    static void Triangulate(const std::vector<Engine::Vector3>& vertices, std::vector<int>& indices);
};

} // namespace KorvaneModules::Map
