/*
 * Stores and reads a line's points, and works out its width and world-space points for drawing.
 */
#include "platform/engine/render/LineRenderer.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Transform.h"

namespace Engine {

float LineRenderer::WidthAt(float t) const {
    // A curve with keys replaces both end widths. Without one, widths 1 and 3 at t 0.5 give 2, and
    // a multiplier of 2 makes that 4.
    const float width =
        widthCurve_.length() > 0 ? widthCurve_.Evaluate(t) : startWidth_ + (endWidth_ - startWidth_) * t;
    return width * widthMultiplier_;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count has to become 0 first, since the cast would turn it into a huge size.
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // With no transform to apply, the stored points pass as world points.
    if (useWorldSpace_ || transform() == nullptr) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_)
        out.push_back(transform()->TransformPoint(p));
    return out;
}

} // namespace Engine
