#pragma once

#include "platform/engine/math/Vector3.h"

namespace Engine {

// An axis-aligned rectangle from (x, y) with its width and height (which may be negative).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // The edges as set: xMin is x and xMax is x + width even when the width is negative.
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float value) {
        const float oldMax = xMax();
        x = value;
        width = oldMax - x;
    }
    constexpr void SetYMin(float value) {
        const float oldMax = yMax();
        y = value;
        height = oldMax - y;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(Vector2 value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(Vector2 value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }

    // Inside when xMin <= p.x < xMax and likewise for y, so a rectangle with a negative size
    // contains nothing unless allowInverse is given.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    constexpr bool Contains(Vector3 point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        const bool inX = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                         (width >= 0.0f && point.x >= xMin() && point.x < xMax());
        const bool inY = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                         (height >= 0.0f && point.y >= yMin() && point.y < yMax());
        return inX && inY;
    }
    // Open overlap: rectangles that only touch do not overlap.
    constexpr bool Overlaps(Rect other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    constexpr bool Overlaps(Rect other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return Ordered(*this).Overlaps(Ordered(other));
    }

    static constexpr Vector2 NormalizedToPoint(Rect r, Vector2 normalized) {
        return {Mathf::LerpUnclamped(r.x, r.x + r.width, normalized.x),
                Mathf::LerpUnclamped(r.y, r.y + r.height, normalized.y)};
    }
    static constexpr Vector2 PointToNormalized(Rect r, Vector2 point) {
        return {Mathf::InverseLerp(r.x, r.x + r.width, point.x),
                Mathf::InverseLerp(r.y, r.y + r.height, point.y)};
    }

    friend constexpr bool operator==(Rect a, Rect b) = default;

private:
    static constexpr Rect Ordered(Rect r) {
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
