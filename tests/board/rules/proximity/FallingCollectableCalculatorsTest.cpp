#include "board/rules/proximity/FallingCollectableCalculators.h"

#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/ICells.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace FallingCollectableCalculatorsTest {

namespace {

using namespace ProximityTest;

// Acorns fall to be collected; they weigh 2. 'X' is a box with 3 hit points, 'h' a rocket.
const std::map<char, ProximityBoard::Placed> kLegend = {
    {'A', {"Acorn"}},
    {'X', {"Box", R"([{"_type_":"HealthState","hp":3}])"}},
    {'n', {"n", R"([{"_type_":"ColorableState","hp":1}])"}},
    {'h', {"h"}},
    {'C', {"comp", R"([{"_type_":"CompassState","hp":3}])"}},
};

void UseDroppers(Engine::GameObject& root) {
    auto* droppers = root.AddComponent<DropperProximityCalculatorComponent>();
    droppers->supportedPieceDefinitions = {{"Acorn", 2.0f}};
    auto* compasses = root.AddComponent<CompassItemProximityCalculatorComponent>();
    compasses->supportedPieceDefinitions = {{"comp", 2.0f}};
}

struct DropperCase {
    const char* name;
    std::vector<std::string> rows;
    const char* goals;
    float expected;
};

const DropperCase kCases[] = {
    // A blocker costs its hits, normal and power pieces one each, an empty cell nothing.
    {"CostsBelow", {"A", "X", "n", "h", "."}, R"([{"id":"Acorn","pg":1}])", 2 * 3 + 2 + 2},
    {"InTheBottomRow", {"n", "A"}, R"([{"id":"Acorn","pg":1}])", 0},
    // A hole costs nothing and the walk goes on below it.
    {"HoleSkipped", {"A", "#", "n"}, R"([{"id":"Acorn","pg":1}])", 2},
    // The cells below the lower acorn are paid once; a goal piece on the way is free.
    {"TwoInOneColumn", {"A", "A", "n", "n"}, R"([{"id":"Acorn","pg":2}])", 2 + 2},
    // 3 still to come over the 8 rows the enabled cells span.
    {"StillToCome", {"A", "A", ".", ".", ".", ".", ".", ".", "#"}, R"([{"id":"Acorn","pg":5}])", 3 * 8 * 2},
    // More acorns than the goal needs: each counts by its share.
    {"MoreThanNeeded", {"AA", "nX"}, R"([{"id":"Acorn","pg":1}])", 0.5f * 2 + 0.5f * 2 * 3},
    // No goal for the acorn: its walk counts nothing.
    {"NoGoal", {"A", "X"}, R"([{"id":"n","pg":5}])", 0},
    // A compass also counts its own hits, once per column.
    {"CompassHits", {"C", "n"}, R"([{"id":"comp","pg":1}])", 2 + 2 * 3},
};

class DropperCalculator : public ::testing::TestWithParam<DropperCase> {};

TEST_P(DropperCalculator, WorkedNumbers) {
    const DropperCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, UseDroppers);
    ProximityBoard::Options options;
    options.goals = c.goals;
    ProximityBoard board(c.rows, kLegend, options);
    ASSERT_TRUE(board.Ready());
    EXPECT_NEAR(board.Estimate(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, DropperCalculator, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The acorn stands on a source portal whose exit is over the box; without gravity the board has
// no portal system and the walk goes straight down.
TEST(DropperCalculatorPortals, AOneColumnPieceFollowsThePortalAndGoesStraightDownWithoutOne) {
    ScopedCalculatorsTemplate calculators({}, UseDroppers);
    for (const bool gravity : {true, false}) {
        SCOPED_TRACE(gravity ? "with gravity" : "without gravity");
        ProximityBoard::Options options;
        options.goals = R"([{"id":"Acorn","pg":1}])";
        options.params.EnableGravity = gravity;
        options.traits[{0, 0}] = R"([{"_type_":"CTPSD","is":true,"sid":1,"id":false,"did":0}])";
        options.traits[{1, 1}] = R"([{"_type_":"CTPSD","is":false,"sid":0,"id":true,"did":1}])";
        ProximityBoard board({"A.", "nX", "nn"}, kLegend, options);
        ASSERT_TRUE(board.Ready());
        auto* portals = board.board->GetSystem<PortalSystem>();
        ASSERT_EQ(portals != nullptr, gravity);
        if (portals != nullptr) portals->TryFindNextCells(board.board->Cells().Get(0, 2));
        // Through the portal: the box and the normal piece under it; straight down: two normal pieces.
        EXPECT_FLOAT_EQ(board.Estimate(), gravity ? 2 * 3 + 2 : 2 + 2);
    }
}

} // namespace

} // namespace FallingCollectableCalculatorsTest
