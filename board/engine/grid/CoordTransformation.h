#pragma once

#include "board/engine/grid/Coord.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace BoardEngine {

enum class CoordAngle : std::int32_t { Angle0 = 0, Angle90 = 90, Angle180 = 180, Angle270 = 270 };

// A 2x2 integer matrix: (x0, x1) is the image of the X axis, (y0, y1) that of the Y axis.
struct CoordTransformation {
    std::int32_t x0 = 1, x1 = 0, y0 = 0, y1 = 1;

    constexpr CoordTransformation() = default;
    constexpr CoordTransformation(std::int32_t nx0, std::int32_t nx1, std::int32_t ny0, std::int32_t ny1)
        : x0(nx0), x1(nx1), y0(ny0), y1(ny1) {}
    friend constexpr bool operator==(const CoordTransformation&, const CoordTransformation&) = default;

    static const std::array<CoordTransformation, 4>& Rotations();
    // An angle other than the four quarter turns is a key-not-found error.
    static CoordTransformation GetFromAngle(CoordAngle dir);
    static Coord Rotate(Coord coord, CoordTransformation transformation);
    static std::vector<Coord> TranslateList(std::span<const Coord> coords, Coord translation);
    // X in the outer loop, Y in the inner; empty when max is below min on either axis.
    static std::vector<Coord> GetSquare(Coord min, Coord max);
};

} // namespace BoardEngine
