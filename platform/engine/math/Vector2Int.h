#pragma once

#include "platform/engine/math/Vector2.h"

#include <cstdint>

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    int operator[](int index) const;
    int& operator[](int index);

    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    constexpr int sqrMagnitude() const { return Wrap(Wrap(int64_t{x} * x) + int64_t{y} * y); }
    float magnitude() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y)); }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return a * b; }
    void Clamp(Vector2Int min, Vector2Int max) { *this = Min(Max(*this, min), max); }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    // Integer arithmetic wraps around on overflow, as 32-bit integers of the game's original code do.
    static constexpr int Wrap(int64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }

    constexpr Vector2Int operator-() const { return {Wrap(-int64_t{x}), Wrap(-int64_t{y})}; }
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
        return {Wrap(int64_t{a.x} + b.x), Wrap(int64_t{a.y} + b.y)};
    }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
        return {Wrap(int64_t{a.x} - b.x), Wrap(int64_t{a.y} - b.y)};
    }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) {
        return {Wrap(int64_t{a.x} * b.x), Wrap(int64_t{a.y} * b.y)};
    }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) {
        return {Wrap(int64_t{a.x} * d), Wrap(int64_t{a.y} * d)};
    }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return a * d; }
    // Truncating division; dividing by zero throws DivideByZeroException.
    friend Vector2Int operator/(Vector2Int a, int d);
    constexpr Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    constexpr Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

} // namespace Engine
