#pragma once

#include "platform/engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector4(float x, float y) : x(x), y(y) {}
    // Implicit both ways, missing components 0 and extra ones dropped.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    float operator[](int index) const;
    float& operator[](int index);

    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    static const Vector4 zero;
    static const Vector4 one;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr bool Equals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        const Vector4 d = a - b;
        return Dot(d, d) < kEpsilon * kEpsilon;
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace Engine
