#pragma once

namespace Engine {

// One key of an AnimationCurve: its value at a time and the slopes (value per second) arriving
// at it and leaving it. An infinite slope makes the segment it bounds a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

} // namespace Engine
