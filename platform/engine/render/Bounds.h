/*
 * Keeps a box as a centre and half-sizes and derives its corners and full size on demand, so
 * moving the centre moves the whole box.
 */
#pragma once

#include "platform/engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box by centre and extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half of it: a size of (4, 2, 0) gives extents (2, 1, 0).
    constexpr Bounds(Vector3 center, Vector3 size)
        : center(center), extents(size.x / 2, size.y / 2, size.z / 2) {}

    constexpr Vector3 size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }
    constexpr Vector3 min() const {
        return {center.x - extents.x, center.y - extents.y, center.z - extents.z};
    }
    constexpr Vector3 max() const {
        return {center.x + extents.x, center.y + extents.y, center.z + extents.z};
    }
    // Expects lo <= hi on each axis; lo.x = 2 and hi.x = 6 give centre 4 and extent 2. Swapped
    // corners give negative extents, and Contains is then false for every point.
    constexpr void SetMinMax(Vector3 lo, Vector3 hi) {
        center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        extents = {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, (hi.z - lo.z) / 2};
    }
    // Faces count as inside, so a flat box with zero z extent still contains points exactly at its
    // z.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

} // namespace Engine
