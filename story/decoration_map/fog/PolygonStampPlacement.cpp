/*
 * Sets the local position, rotation and scale of each stamp from its index, the outline and the
 * two drift offsets.
 */
#include "story/decoration_map/fog/PolygonStampPlacement.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "story/decoration_map/fog/PolygonPerimeter.h"

namespace KorvaneModules::Map {

void PolygonStampPlacement::Apply(const std::vector<Engine::Ref<Engine::Transform>>& stamps,
                                  const PolygonPerimeter& perimeter, float perimeterOffset,
                                  float rotationOffsetDegrees, float rotationStepDegrees, float stampSize) {
    const auto n = static_cast<int>(stamps.size());
    if (n == 0 || perimeter.Total() < Engine::Mathf::Epsilon) return;
    // Four stamps on a perimeter of 12 stand 3 apart; with an offset of 1 they are at 1, 4, 7 and
    // 10. PositionAt wraps whatever runs past the end.
    const float spacing = perimeter.Total() / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        Engine::Transform* stamp = stamps[static_cast<std::size_t>(i)].get();
        // A missing stamp still counts in the spacing and leaves its gap.
        if (stamp == nullptr) continue;
        stamp->SetLocalPosition(perimeter.PositionAt(spacing * static_cast<float>(i) + perimeterOffset));
        stamp->SetLocalRotation(Engine::Quaternion::Euler(
            0.0f, 0.0f, static_cast<float>(i) * rotationStepDegrees + rotationOffsetDegrees));
        stamp->SetLocalScale({stampSize, stampSize, 1.0f});
    }
}

} // namespace KorvaneModules::Map
