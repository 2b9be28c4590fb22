#pragma once

#include <cmath>
#include <limits>

namespace Engine {

// Single-precision maths helpers with the engine's conventions (degrees, clamped lerps, Sign(0) = 1,
// round half to even).
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float, as the engine's desktop builds define it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half-way values go to the even neighbour.
    static float Round(float f);

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t);
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target; currentVelocity carries the spring's state between
    // calls. maxSpeed and deltaTime are both explicit (this layer has no clock), so a ported call
    // that passed a maxSpeed can never have it taken for a time step.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);
    static bool Approximately(float a, float b);

    // Float to int conversions saturate (NaN gives 0) instead of being undefined.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);
};

} // namespace Engine
