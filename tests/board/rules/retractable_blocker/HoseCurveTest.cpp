/*
 * Checks the calculator that turns a list of cells into a chain of Bezier segments for a hose, the
 * JSON reader that fills its settings, and the Bezier helpers beneath. Each cell yields two
 * segments, one into the tile and one out of it, and neighbouring segments share a point. The
 * first step takes its exit curve from a predefined entry for its direction, and later tiles
 * derive theirs from the cells before and after. Move directions are kept in the calculator, so
 * they are asked for after a curve has been calculated.
 */
#include "board/rules/retractable_blocker/HoseCurve.h"

#include "board/rules/retractable_blocker/HoseCurveSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace HoseCurveTest {
namespace {

using namespace Sollery::BoardEngine;
using BoardEngine::Coord;
using Engine::Vector2;
using Calculator = GardenHoseCurveCalculator;
using Move = Calculator::TileMoveDirection;

// One start entry for each of the eight directions: leave the first tile through a corner that
// faces the second.
std::vector<Calculator::PredefinedStartTile> EightStartTiles() {
    using D = Calculator::Direction;
    struct Row {
        D x, y;
        int corner;
    };
    // Corner 0 lies at (-0.5, 0.5) from the centre of a unit tile and corner 1 at (0.5, 0.5).
    // Steps upwards therefore use 0 or 1, and steps downwards use 2 or 3.
    const std::vector<Row> rows = {{D::Same, D::Positive, 0},     {D::Same, D::Negative, 3},
                                   {D::Positive, D::Same, 1},     {D::Negative, D::Same, 0},
                                   {D::Positive, D::Positive, 1}, {D::Negative, D::Positive, 0},
                                   {D::Positive, D::Negative, 2}, {D::Negative, D::Negative, 3}};
    std::vector<Calculator::PredefinedStartTile> tiles;
    for (const Row& r : rows) {
        Calculator::PredefinedStartTile t;
        t.xDirection = r.x;
        t.yDirection = r.y;
        // With no offset the first curve starts exactly at the tile centre, which keeps the
        // expected points below easy to work out.
        t.startPointOffset = Vector2(0.0f, 0.0f);
        t.startControlPointDirection = Vector2(0.0f, 1.0f);
        t.endControlPointDirection = Vector2(0.0f, -1.0f);
        t.endPointCornerIndex = r.corner;
        t.startControlPointLength = 0.25f;
        t.endControlPointLength = 0.25f;
        tiles.push_back(t);
    }
    return tiles;
}

// A unit tile makes the expected points read directly as tile fractions. The adjusting weights
// stay at their defaults, and a test that needs another size or no start entries changes its own
// copy.
Calculator MakeCalculator() {
    Calculator c;
    c.tileSize = 1.0f;
    c.bezierCurveIntervals = 6;
    c.controlPointVectorLength = 0.3f;
    c.predefinedStartTiles = EightStartTiles();
    return c;
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(HoseCurve, TwoCellsGiveFourSegmentsWithTheOuterOnesIgnored) {
    Calculator c = MakeCalculator();
    // Points are relative to the first cell, not to the board: starting at (3, 4) still gives a
    // curve from (0, 0) to (0, 1).
    const auto segments = c.CalculateConnectedCurve({Coord(3, 4), Coord(3, 5)});
    ASSERT_EQ(segments.size(), 4u);
    // The first cell has nothing to enter from and the last has nothing to leave to, so their
    // outer segments exist only to keep two per cell.
    EXPECT_TRUE(segments[0].Ignore);
    EXPECT_FALSE(segments[1].Ignore);
    EXPECT_FALSE(segments[2].Ignore);
    EXPECT_TRUE(segments[3].Ignore);
    ExpectNear(segments[1].StartPoint, Vector2(0.0f, 0.0f), "the first cell sits at the centre offset");
    ExpectNear(segments[1].EndPoint, Vector2(-0.5f, 0.5f), "the first exit is the predefined corner");
    ExpectNear(segments[2].StartPoint, segments[1].EndPoint, "the last tile starts at the shared point");
    ExpectNear(segments[2].EndPoint, Vector2(0.0f, 1.0f), "and ends at its centre");
    EXPECT_EQ(c.MoveDirectionOf(1), Move::Diagonal) << "the last tile has no next";
}

TEST(HoseCurve, AStraightRunSnakesFromSideToSide) {
    Calculator c = MakeCalculator();
    const auto segments = c.CalculateConnectedCurve({Coord(0, 0), Coord(0, 1), Coord(0, 2)});
    ASSERT_EQ(segments.size(), 6u);
    EXPECT_EQ(c.MoveDirectionOf(1), Move::Vertical);
    // The middle tile is centred on (0, 1). The hose enters it at (-0.5, 0.5), crosses to (0.5, 1)
    // and returns to (-0.5, 1.5), so it ends in the column it came in by.
    ExpectNear(segments[3].EndPoint, Vector2(-0.5f, 1.5f), "the exit corner in the entry's column");
    ExpectNear(segments[2].EndPoint, Vector2(0.5f, 1.0f), "the junction on the opposite side");
    ExpectNear(segments[3].StartPoint, segments[2].EndPoint, "segments meet at the junction");
}

TEST(HoseCurve, TurnsAndDiagonalSteps) {
    Calculator c = MakeCalculator();
    c.CalculateConnectedCurve({Coord(0, 0), Coord(0, 1), Coord(1, 1)});
    EXPECT_EQ(c.MoveDirectionOf(1), Move::Turning);
    // The second call on the same calculator replaces the stored directions, so index 1 now
    // describes the new path. Its middle tile at (0, 1) touches the tile at (1, 2) only at (0.5,
    // 1.5).
    const auto diagonal = c.CalculateConnectedCurve({Coord(0, 0), Coord(0, 1), Coord(1, 2)});
    EXPECT_EQ(c.MoveDirectionOf(1), Move::Diagonal);
    ExpectNear(diagonal[3].EndPoint, Vector2(0.5f, 1.5f), "the corner the two tiles share");
}

TEST(HoseCurve, EverySegmentIsSampledShortOfItsEnd) {
    Calculator c = MakeCalculator();
    // This path has a sideways step, a turn and a diagonal, so sampling is checked on more than
    // one kind of tile.
    const auto segments = c.CalculateConnectedCurve({Coord(0, 0), Coord(1, 0), Coord(1, 1), Coord(2, 2)});
    for (const ConnectedBezierSegment& s : segments) {
        if (s.Ignore) {
            EXPECT_TRUE(s.Intervals.empty());
            continue;
        }
        ASSERT_EQ(s.Intervals.size(), 6u);
        ExpectNear(s.Intervals.front(), s.StartPoint, "sampling starts at the start point");
        // The last sample stops before the end point. The next segment begins with that shared
        // point, so joining the samples does not repeat it.
        EXPECT_GT((s.Intervals.back() - s.EndPoint).sqrMagnitude(), 0.0f);
    }
}

TEST(HoseCurve, NoCurveWithoutAStartEntryOrASecondCell) {
    Calculator c = MakeCalculator();
    // A single cell has no direction to leave in, so the result is empty even though all start
    // entries are present.
    EXPECT_TRUE(c.CalculateConnectedCurve({Coord(0, 0)}).empty());
    c.predefinedStartTiles.clear();
    TestSupport::LogCapture log;
    EXPECT_TRUE(c.CalculateConnectedCurve({Coord(0, 0), Coord(1, 0)}).empty());
    EXPECT_TRUE(log.Contains("Missing pre-defined start position in direction: "));
}

TEST(HoseCurve, ConvertingToSingleUnitsDividesByTheTileSize) {
    Calculator c = MakeCalculator();
    c.tileSize = 2.0f;
    auto segments = c.CalculateConnectedCurve({Coord(0, 0), Coord(0, 1)});
    // Both values are copied first because the conversion rewrites the segments in place. With
    // tiles of size 2 the end point goes from (0, 2) to (0, 1).
    const Vector2 end = segments[2].EndPoint;
    const Vector2 sample = segments[1].Intervals[2];
    c.ConvertCurvesToSingleUnits(segments);
    ExpectNear(segments[2].EndPoint, end / 2.0f, "end point");
    ExpectNear(segments[1].Intervals[2], sample / 2.0f, "samples");
}

// ---- settings file -----------------------------------------------------------------------------

TEST(HoseCurveSettings, TheShippedFileStartsAHoseTowardsEachOfTheEightDirections) {
    TestSupport::ResourceRoot root("hose", {"GameBoardSettings/HoseCurveSettings.json"});
    TestSupport::LogCapture log;
    Calculator c = HoseCurveSettings::Load();
    EXPECT_TRUE(log.Errors().empty());
    // Nine offsets less the zero one give the eight directions. Starting from (2, 2) keeps each
    // neighbour at coordinates from 1 to 3.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const auto segments = c.CalculateConnectedCurve({Coord(2, 2), Coord(2 + dx, 2 + dy)});
            // A direction without a start entry would give an empty curve here, so four segments
            // show that the entry was found.
            ASSERT_EQ(segments.size(), 4u) << dx << "," << dy;
            EXPECT_EQ(segments[1].Intervals.size(), static_cast<std::size_t>(c.Intervals()));
        }
    EXPECT_TRUE(log.Errors().empty());
}

TEST(HoseCurveSettings, EveryKeyReachesTheCalculator) {
    TestSupport::LogCapture log;
    // The numbers all differ, so two keys read into each other's fields would be noticed.
    Calculator c = HoseCurveSettings::FromJson(R"({"tileSize":2,"bezierCurveIntervals":3,
        "controlPointVectorLength":0.4,"adjustTurningWeight":0.1,"adjustDiagonalsWeight":0.2,
        "adjustForThicknessWeight":0.3,"adjustDiagonalTilesWeight":0.5,"centerOffset":{"x":1,"y":-1},
        "predefinedStartTiles":[{"xDirection":"Positive","yDirection":"Same","startPointOffset":{"x":0.5,"y":0},
          "startControlPointDirection":{"x":2,"y":0},"endControlPointDirection":{"x":0,"y":-3},
          "endPointCornerIndex":1,"startControlPointLength":0.25,"endControlPointLength":0.75}]})");
    EXPECT_FLOAT_EQ(c.tileSize, 2.0f);
    EXPECT_EQ(c.Intervals(), 3);
    EXPECT_FLOAT_EQ(c.controlPointVectorLength, 0.4f);
    EXPECT_FLOAT_EQ(c.adjustTurningWeight, 0.1f);
    EXPECT_FLOAT_EQ(c.adjustDiagonalsWeight, 0.2f);
    EXPECT_FLOAT_EQ(c.adjustForThicknessWeight, 0.3f);
    EXPECT_FLOAT_EQ(c.adjustDiagonalTilesWeight, 0.5f);
    ASSERT_EQ(c.predefinedStartTiles.size(), 1u);
    // A direction without an entry is reported but does not reject the file: the one entry,
    // Positive and Same, is kept and works below.
    EXPECT_EQ(log.Errors().size(), 7u) << "each of the seven directions without an entry is named";
    // The first tile's exit curve: from centre + offset to corner 1 (top-right), its controls
    // along the normalised directions.
    const auto segments = c.CalculateConnectedCurve({Coord(0, 0), Coord(1, 0)});
    ASSERT_EQ(segments.size(), 4u);
    // (1, -1) plus (0.5, 0). The offsets are used as given and not multiplied by the tile size of
    // 2.
    ExpectNear(segments[1].StartPoint, Vector2(1.5f, -1.0f), "centre offset plus start offset");
    // The direction (2, 0) counts as (1, 0), so the control point lies 0.25 to the right of 1.5.
    ExpectNear(segments[1].StartControlPoint, Vector2(1.75f, -1.0f), "start control");
    // Without a mesh there is no thickness to slide the exit corner by.
    ExpectNear(segments[1].EndPoint, Vector2(2.0f, 0.0f), "corner 1 of a tile of size 2");
    // The direction (0, -3) counts as (0, -1), and the length 0.75 is measured from the exit
    // corner, not from the centre.
    ExpectNear(segments[1].EndControlPoint, Vector2(2.0f, -0.75f), "end control");
}

TEST(HoseCurveSettings, RefusedValuesKeepTheirDefaultsAndABadStartTileIsLeftOut) {
    const std::string good = R"({"xDirection":"Same","yDirection":"Positive","startPointOffset":{"x":0,"y":0},
        "startControlPointDirection":{"x":0,"y":1},"endControlPointDirection":{"x":0,"y":-1},
        "endPointCornerIndex":0,"startControlPointLength":0.25,"endControlPointLength":0.25})";
    // Pairs a settings text with what must survive it. A refused tile size, zero or negative,
    // falls back to 1, while the start tiles beside it are still read.
    struct Case {
        std::string json;
        std::size_t startTiles;
        float tileSize;
    };
    // The last two cases put a bad entry after a good one: an unknown direction name, and corner 4
    // where the corners run from 0 to 3. Only the bad entry is dropped, so one tile remains.
    const Case cases[] = {
        {"not json", 0, 1.0f},
        {R"({"tileSize":0,"predefinedStartTiles":[)" + good + "]}", 1, 1.0f},
        {R"({"tileSize":-2,"predefinedStartTiles":"all eight"})", 0, 1.0f},
        {R"({"predefinedStartTiles":[)" + good + R"(,{"xDirection":"Up","yDirection":"Same"}]})", 1, 1.0f},
        {R"({"predefinedStartTiles":[)" + good + R"(,{"xDirection":"Same","yDirection":"Negative",
            "startPointOffset":{"x":0,"y":0},"startControlPointDirection":{"x":0,"y":1},
            "endControlPointDirection":{"x":0,"y":-1},"endPointCornerIndex":4,
            "startControlPointLength":0.25,"endControlPointLength":0.25}]})",
         1, 1.0f},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        const Calculator read = HoseCurveSettings::FromJson(c.json);
        EXPECT_EQ(read.predefinedStartTiles.size(), c.startTiles) << c.json;
        EXPECT_FLOAT_EQ(read.tileSize, c.tileSize) << c.json;
        EXPECT_FALSE(log.Errors().empty()) << c.json;
    }
    // This root is given no files, so loading falls back to a calculator without start tiles and
    // logs the absence.
    TestSupport::ResourceRoot empty("hose-none");
    TestSupport::LogCapture log;
    EXPECT_TRUE(HoseCurveSettings::Load().predefinedStartTiles.empty());
    EXPECT_TRUE(log.Contains("GameBoardSettings/HoseCurveSettings is missing"));
}

TEST(Bezier, CubicQuadraticAndPerpendicular) {
    using Engine::Vector3;
    // At 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so y is 3/8 + 3/8 = 0.75 and x is 3/8 +
    // 1/8 = 0.5.
    const Vector3 p = Bezier::BezierInterpolation(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0),
                                                  Vector3(1, 0, 0), 0.5f);
    EXPECT_NEAR(p.x, 0.5f, 1e-6f);
    EXPECT_NEAR(p.y, 0.75f, 1e-6f);
    // The quadratic form weighs its middle point by 1/2 at 0.5, so y is 2 / 2 = 1.
    const Vector3 q = Bezier::BezierInterpolation(Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(2, 0, 0), 0.5f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
    // The distance of 3 does not depend on the line's length of 2, and the sign picks the side: -1
    // puts the point to the left of an upward line.
    const Vector3 n = Bezier::GetPerpendicularControlPoint(Vector3(0, 0, 0), Vector3(0, 2, 0), 3.0f, -1.0f);
    EXPECT_NEAR(n.x, -3.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.0f, 1e-6f);
    // Two equal points give no direction to be perpendicular to. The result is the zero vector,
    // not the point (1, 1) and not a division by zero.
    const Vector3 none = Bezier::GetPerpendicularControlPoint(Vector3(1, 1, 0), Vector3(1, 1, 0), 3.0f, 1.0f);
    EXPECT_EQ(none.magnitude(), 0.0f);
}

} // namespace
} // namespace HoseCurveTest
