#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <vector>

namespace KorvaneModules::Map {

class PolygonPerimeter;

// Spreads stamps evenly along an outline, each turned by its index and the drift.
class PolygonStampPlacement {
public:
    static void Apply(const std::vector<Engine::Ref<Engine::Transform>>& stamps,
                      const PolygonPerimeter& perimeter, float perimeterOffset, float rotationOffsetDegrees,
                      float rotationStepDegrees, float stampSize);
};

} // namespace KorvaneModules::Map
