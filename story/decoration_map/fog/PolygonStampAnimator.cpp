/*
 * Turns elapsed real time into a rotation and a distance along the outline, both kept between
 * ticks.
 */
#include "story/decoration_map/fog/PolygonStampAnimator.h"

#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace KorvaneModules::Map {

PolygonStampAnimator::PolygonStampAnimator()
    : lastUpdateTime_(Engine::Time::realtimeSinceStartupAsDouble()) {}

void PolygonStampAnimator::ResetClock() {
    lastUpdateTime_ = Engine::Time::realtimeSinceStartupAsDouble();
}

bool PolygonStampAnimator::TickAndWrap(float rotationSpeed, float moveSpeed, float totalPerimeter) {
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    const auto dt = static_cast<float>(now - lastUpdateTime_);
    // Stored before the test below, so a rejected long gap is dropped and not added on the next
    // tick.
    lastUpdateTime_ = now;
    if (dt <= 0.0f || dt > 1.0f) return false;
    rotationOffsetDegrees_ += dt * rotationSpeed;
    perimeterOffset_ += dt * moveSpeed;
    if (totalPerimeter > Engine::Mathf::Epsilon) {
        // On a perimeter of 10, 10.5 wraps to 0.5 and -0.5 to 9.5.
        perimeterOffset_ = std::fmod(perimeterOffset_, totalPerimeter);
        if (perimeterOffset_ < 0.0f) perimeterOffset_ += totalPerimeter;
    }
    return true;
}

} // namespace KorvaneModules::Map
