/*
 * Turns grid coordinates by quarter turns, shifts lists of them and lists the cells of a
 * rectangle.
 */
#include "board/engine/grid/CoordTransformation.h"

#include "platform/system/Exceptions.h"

namespace BoardEngine {

const std::array<CoordTransformation, 4>& CoordTransformation::Rotations() {
    // The order matters: GetFromAngle picks entries by index.
    static const std::array<CoordTransformation, 4> rotations{
        CoordTransformation(1, 0, 0, 1),   // 0
        CoordTransformation(0, -1, 1, 0),  // 90: a quarter turn clockwise
        CoordTransformation(-1, 0, 0, -1), // 180
        CoordTransformation(0, 1, -1, 0),  // 270
    };
    return rotations;
}

CoordTransformation CoordTransformation::GetFromAngle(CoordAngle dir) {
    switch (dir) {
    case CoordAngle::Angle0:
        return Rotations()[0];
    case CoordAngle::Angle90:
        return Rotations()[1];
    case CoordAngle::Angle180:
        return Rotations()[2];
    case CoordAngle::Angle270:
        return Rotations()[3];
    }
    // Reached when a number outside the enumerators was cast to CoordAngle.
    throw System::KeyNotFoundException("The given key '" + std::to_string(static_cast<std::int32_t>(dir)) +
                                       "' was not present in the dictionary.");
}

// Multiplies by the matrix: at 90 degrees (2,1) gives x = 2*0 + 1*1 = 1 and y = 2*-1 + 1*0 = -2.
// Unsigned arithmetic wraps where signed would overflow.
Coord CoordTransformation::Rotate(Coord c, CoordTransformation t) {
    auto mul = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b);
    };
    return Coord(static_cast<std::int32_t>(mul(c.x, t.x0) + mul(c.y, t.y0)),
                 static_cast<std::int32_t>(mul(c.x, t.x1) + mul(c.y, t.y1)));
}

// Keeps order and duplicates; the addition wraps at 32 bits.
std::vector<Coord> CoordTransformation::TranslateList(std::span<const Coord> coords, Coord translation) {
    std::vector<Coord> result;
    result.reserve(coords.size());
    for (Coord c : coords)
        result.push_back(c + translation);
    return result;
}

std::vector<Coord> CoordTransformation::GetSquare(Coord min, Coord max) {
    std::vector<Coord> result;
    if (max.x < min.x || max.y < min.y) return result;
    // Both corners are included: (0,0) to (1,1) gives four cells. The 64-bit counters let the
    // loops end even when max is the largest 32-bit value.
    for (std::int64_t x = min.x; x <= max.x; ++x)
        for (std::int64_t y = min.y; y <= max.y; ++y)
            result.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    return result;
}

} // namespace BoardEngine
