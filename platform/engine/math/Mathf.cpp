/*
 * Scalar helpers for rounding, wrapping, easing and powers of two. The int conversions round in
 * double, then share one saturating cast. The angle functions build on Repeat: DeltaAngle turns
 * the wrapped difference into the shorter signed turn, and LerpAngle and MoveTowardsAngle step
 * along it. No state is kept here; SmoothDamp's lives in the caller's velocity variable.
 */
#include "platform/engine/math/Mathf.h"

#include <climits>

namespace Engine {

namespace {

// Float to int with saturation, so NaN or out-of-range input from data never reaches an undefined
// conversion.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    return static_cast<float>(RoundHalfToEven(f));
}

int Mathf::RoundToInt(float f) {
    return std::isfinite(f) ? SaturateToInt(RoundHalfToEven(f)) : SaturateToInt(f);
}
int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(static_cast<double>(f)));
}

// Flooring wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
// rounding error, so length itself is a possible result.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// The result lies in (-180, 180]: from 350 to 10, -340 wraps to 20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Aims at current + delta, not target, to take the short way: 350 towards 10 by 5 heads for 370
// and gives 355.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), the spring's decay over this step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // The working target is at most maxChange from current, which limits the speed.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Arrived or overshot: stop on the target. The velocity is (output - target) / deltaTime,
        // which is 0, written so that a zero deltaTime does not make it NaN.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the bound above zero, so that 0 matches 0 under the strict
    // comparison.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    // 0 and values past the largest int power of two give 0.
    if (value <= 0 || value > (1 << 30)) return 0;
    // Subtracting 1 first keeps exact powers: 8 becomes 7 and gives 8, while 5 becomes 4, fills to
    // 7 and also gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    const int next = NextPowerOfTwo(value);
    const int previous = next == 0 ? (1 << 30) : next >> 1;
    if (next == 0) return previous;
    // Ties go up: 6 is 2 away from both 4 and 8, and gives 8.
    return next - value <= value - previous ? next : previous;
}

} // namespace Engine
