/*
 * Tests the calculators that estimate how many hits the blockers of a level still need. Each test
 * first installs a calculators template holding the one calculator under test, with its supported
 * piece ids and weights, then builds a small board from text rows, sets hit points or states where
 * needed, and compares the proximity value with a number worked out by hand. The template object
 * stays in scope while the boards are built and measured. Table-driven cases cover the formulas
 * with several branches.
 */
#include "board/rules/proximity/BlockerCalculators.h"

#include "board/engine/pieces/Health.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/owl_nest/OwlNestProximityCalculator.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace BlockerCalculatorsTest {

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;

// Builds the state text that puts a piece into the soil group with the given id; pieces with equal
// ids are estimated together.
std::string Soil(int group) {
    return R"([{"_type_":"SoilBlockerState","sbid":)" + std::to_string(group) + "}]";
}

// Recomputes before reading, because hit points and states may have been changed since the board
// was built.
float Estimate(ElementBoard& board) {
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->UpdateProximity();
    return system->GetFirstProximityValue();
}

// Changes the piece after the board is built; a later Estimate call picks the new value up.
void SetHitPoints(ElementBoard& board, std::int32_t x, std::int32_t y, std::int32_t hitPoints) {
    board.At(x, y)->GetState<BoardEngine::HealthState>()->SetHitPoints(hitPoints);
}

// The box needs 2 hits and the column has 9 rows, so the result is 2 + 2 * 9 = 20.
TEST(BlockerCalculators, AnOwlNestCountsItsHitsAndTwiceTheBoardsRows) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<OwlNestProximityCalculatorComponent>()->supportedPieceDefinitions = {{"Box2"}};
    });
    ElementBoard board({"B", ".", ".", ".", ".", ".", ".", ".", "."}, {{'B', {"Box2"}}});
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(Estimate(board), 2 + 2 * 9);
}

struct SoilCase {
    const char* name;
    std::vector<std::int32_t> groupZero; // hit points of the group's pieces
    std::vector<std::int32_t> groupOne;
    float weight;
    float expected;
};

// ThreePieces: the weakest has 1, the others 3 and 2 with a mean of 2.5, cut to 2, so 1 + 0.2 * 2
// = 1.4. A lone piece has no others to average and gives its own 4. With weight 2 the two groups
// add up to 2.8 + 8 = 10.8.
const SoilCase kSoilCases[] = {
    // The weakest counts in full, the others by their mean hit points (rounded down), times 0.2.
    {"ThreePieces", {3, 1, 2}, {}, 1.0f, 1 + 0.2f * 2},
    {"OnePiece", {4}, {}, 1.0f, 4},
    {"TwoGroupsWeighted", {3, 1, 2}, {4}, 2.0f, 2 * 1 + 0.2f * 2 * 2 + 2 * 4},
};

class SoilGroups : public ::testing::TestWithParam<SoilCase> {};

TEST_P(SoilGroups, WorkedNumbers) {
    const SoilCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [&c](Engine::GameObject& root) {
        root.AddComponent<SoilProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"csb", c.weight}};
    });
    // Lays the groups side by side in one row, for example "aaab" for three pieces and one.
    std::string row(c.groupZero.size(), 'a');
    row += std::string(c.groupOne.size(), 'b');
    ElementBoard board({row}, {{'a', {"csb", Soil(0)}}, {'b', {"csb", Soil(1)}}});
    ASSERT_TRUE(board.Ready());
    std::int32_t x = 0;
    // The column index runs on across both groups, in the same order as the row text, so each hit
    // point value lands on its own piece.
    for (const auto& group : {c.groupZero, c.groupOne})
        for (std::int32_t hitPoints : group)
            SetHitPoints(board, x++, 0, hitPoints);
    EXPECT_NEAR(Estimate(board), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SoilGroups, ::testing::ValuesIn(kSoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same two boxes are measured twice. They count 0 on a level without a matching entry, and 2
// once the level text names their id.
TEST(BlockerCalculators, RetractableBlockersCountNothingInALevelThatDoesNotAskForThem) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<RetractableBlockerProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Box2"}};
    });
    ElementBoard board({"BB"}, {{'B', {"Box2"}}});
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(Estimate(board), 0.0f);
    ElementBoard asked({"BB"}, {{'B', {"Box2"}}}, R"([{"id":"Box2","pg":2}])");
    ASSERT_TRUE(asked.Ready());
    EXPECT_FLOAT_EQ(Estimate(asked), 2.0f);
}

std::string Health(int hitPoints) {
    return R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]";
}

// Both states use the key "hp", but with different meanings: a number of hit points in the first
// and a flag for the nugget in the second.
std::string Chest(bool nugget, int hitPoints) {
    return R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) +
           R"(},{"_type_":"HiddenCompartmentState","hp":)" + (nugget ? "true" : "false") + "}]";
}

// Three links of weight 2 with the middle one broken give 2 * 2 + 0 = 4 or 2 * 2 + 0.5 = 4.5. A
// weight of zero must not be taken for "not set", which would bring the normal weight back and
// give 6.
TEST(BlockerCalculators, ABrokenLinkCountsTheBrokenWeightEvenWhenThatIsZero) {
    for (const float broken : {0.0f, 0.5f}) {
        SCOPED_TRACE(broken);
        ScopedCalculatorsTemplate calculators({}, [broken](Engine::GameObject& root) {
            auto* links = root.AddComponent<ContiguousBlockerProximityCalculatorComponent>();
            links->supportedPieceDefinitions = {{"cb", 2.0f}};
            links->brokenBlockerWeight = broken;
        });
        ProximityBoard board({"ccc"}, {{'c', {"cb"}}}, {});
        ASSERT_TRUE(board.Ready());
        board.At(1, 0)->GetState<BoardEngine::ContiguousBlockerState>()->SetIsBroken(true);
        EXPECT_FLOAT_EQ(board.Estimate(), 2 * 2.0f + broken);
    }
}

struct NuggetCase {
    const char* name;
    std::string row;
    float expected;
};

// 'N' and 'n' compartments with a nugget at 2 and 1 hit points, 'e' an empty one at 3; 'R' and
// 'r' rocks at 2 and 1.
const NuggetCase kNuggetCases[] = {
    // Pass 1: 2 + 1; pass 2: the empty compartment's 2 and the first rock's 1.
    {"SomeNuggetNeedsMoreHits", "NneRr", 6},
    // No nugget needs a second hit: the empty compartment and the rocks count nothing.
    {"NuggetsAtOneHit", "nneRr", 2},
};

class GoldNuggets : public ::testing::TestWithParam<NuggetCase> {};

// In the first row the empty compartment with 3 hit points adds 2, the rock with 2 adds 1 and the
// rock with 1 adds nothing: 3 + 2 + 1 = 6. In the second row just the two nuggets count, 1 + 1 =
// 2.
TEST_P(GoldNuggets, WorkedNumbers) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        auto* nuggets = root.AddComponent<GoldNuggetProximityCalculatorComponent>();
        nuggets->supportedPieceDefinitions = {{"HiddenChest"}};
        // Rocks are named apart from the supported pieces, as they add to the estimate only
        // through the second pass.
        nuggets->rockDefinition = "Box";
    });
    ProximityBoard board({GetParam().row},
                         {{'N', {"HiddenChest", Chest(true, 2)}},
                          {'n', {"HiddenChest", Chest(true, 1)}},
                          {'e', {"HiddenChest", Chest(false, 3)}},
                          {'R', {"Box", Health(2)}},
                          {'r', {"Box", Health(1)}}},
                         {});
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(board.Estimate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GoldNuggets, ::testing::ValuesIn(kNuggetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A board drawing and the number of cells expected to count around the bucket, before the weight
// is applied.
struct BucketCase {
    const char* name;
    std::vector<std::string> rows;
    float expected;
};

// 'S' the bucket (a box standing in for one), 'n' a normal piece, 'c' a bubble on the top layer.
const BucketCase kBucketCases[] = {
    {"InACorner", {"nnn", "nnn", "Snn"}, 4},
    {"InTheOpen", {"nnn", "nSn", "nnn"}, 9},
    // A hole and a bubble each take a cell a bubble could have had.
    {"HoleAndBubble", {"#nn", "nSc", "nnn"}, 7},
};

class SoapBuckets : public ::testing::TestWithParam<BucketCase> {};

// The count covers the three-by-three block around the bucket, its own cell included, cut at the
// board's edge: 4 in a corner, 9 in the open, and 9 - 2 = 7 with a hole and a bubble.
TEST_P(SoapBuckets, CountTheCellsABubbleCanTakeAroundThem) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<SoapBucketProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Box", 2.0f}};
    });
    ProximityBoard board(GetParam().rows, {{'S', {"Box"}}, {'n', {"n"}}, {'c', {"c"}}}, {});
    ASSERT_TRUE(board.Ready());
    // The calculator's weight of 2 doubles the count, so the three boards give 8, 18 and 14.
    EXPECT_FLOAT_EQ(board.Estimate(), 2.0f * GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SoapBuckets, ::testing::ValuesIn(kBucketCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace BlockerCalculatorsTest
