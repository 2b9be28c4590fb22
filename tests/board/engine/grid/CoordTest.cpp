/*
 * Checks coordinate arithmetic, indexing, hashing, rotation and distance against worked values;
 * there is no fixture, and the tests share no state.
 */
#include "board/engine/grid/CoordExtensions.h"
#include "board/engine/grid/CoordTransformation.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

namespace CoordTest {

namespace {

using BoardEngine::Coord;
using BoardEngine::CoordAngle;
using BoardEngine::CoordExtensions;
using BoardEngine::CoordTransformation;

TEST(CoordTest, TextIndexerMagnitudeAndHash) {
    EXPECT_EQ(Coord(3, 5).ToString(), "[3,5]");
    EXPECT_EQ(Coord(-1, 0).ToString(), "[-1,0]");

    Coord c(2, 3);
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[1], 3);
    // Index 0 is x; 1 and 7 read y and 5 writes it, so an index past the end does not fail.
    EXPECT_EQ(c[7], 3);
    c[5] = 9;
    EXPECT_EQ(c, Coord(2, 9));

    EXPECT_FLOAT_EQ(Coord(3, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Coord(0, 0).Magnitude(), 0.0f);

    EXPECT_EQ(Coord(1, 0).GetHashCode(), 397);
    // Two different coordinates share the hash 397, so equality must not rest on the hash.
    EXPECT_EQ(Coord(0, 397).GetHashCode(), 397);
    EXPECT_NE(Coord(1, 0), Coord(0, 397));
}

TEST(CoordTest, OperatorsWrapInsteadOfOverflowing) {
    EXPECT_EQ(Coord(1, 2) + Coord(3, -4), Coord(4, -2));
    EXPECT_EQ(Coord(1, 2) - Coord(3, -4), Coord(-2, 6));
    EXPECT_EQ(-Coord(1, -2), Coord(-1, 2));
    EXPECT_EQ(Coord(2, -3) * 3, Coord(6, -9));
    // Signed overflow is undefined in C++, so the operator has to wrap by other means than a plain
    // int addition.
    EXPECT_EQ((Coord(INT32_MAX, 0) + Coord::Right).x, INT32_MIN);
}

TEST(CoordTest, Rotations) {
    const auto r90 = CoordTransformation::GetFromAngle(CoordAngle::Angle90);
    const auto r270 = CoordTransformation::GetFromAngle(CoordAngle::Angle270);
    EXPECT_EQ(CoordTransformation::Rotate(Coord::Right, r90), Coord::Down);
    EXPECT_EQ(
        CoordTransformation::Rotate(Coord::Right, CoordTransformation::GetFromAngle(CoordAngle::Angle180)),
        Coord::Left);
    EXPECT_EQ(CoordTransformation::Rotate(Coord::Right, r270), Coord::Up);
    // Angle270 maps (x, y) to (-y, x), so (2,1) becomes (-1,2); Angle90 turns the other way.
    EXPECT_EQ(CoordTransformation::Rotate(Coord(2, 1), r270), Coord(-1, 2));
    Coord c(5, -3);
    for (int i = 0; i < 4; ++i)
        c = CoordTransformation::Rotate(c, r90);
    EXPECT_EQ(c, Coord(5, -3));
    EXPECT_THROW(CoordTransformation::GetFromAngle(static_cast<CoordAngle>(45)),
                 System::KeyNotFoundException);
}

TEST(CoordTest, SquaresNeighboursAndDistance) {
    EXPECT_EQ(CoordTransformation::GetSquare(Coord(0, 0), Coord(1, 2)),
              (std::vector<Coord>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    // Both corners belong to the square and are not sorted: x from 2 to 1 is an empty range.
    EXPECT_TRUE(CoordTransformation::GetSquare(Coord(2, 0), Coord(1, 5)).empty());
    const std::vector<Coord> shape{{0, 0}, {1, 0}};
    EXPECT_EQ(CoordTransformation::TranslateList(shape, Coord(2, 3)), (std::vector<Coord>{{2, 3}, {3, 3}}));

    const auto n = CoordExtensions::GetNeighbors(Coord(0, 0));
    // The order here is left, right, up, down, and nothing is cut off at a grid's edge.
    EXPECT_EQ(std::vector<Coord>(n.begin(), n.end()), (std::vector<Coord>{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}));
    // The distance is the sum of both axes, 3 + 2 = 5, not the straight line of about 3.6.
    EXPECT_FLOAT_EQ(CoordExtensions::Distance(Coord(1, 1), Coord(4, -1)), 5.0f);
}

} // namespace

} // namespace CoordTest
