/*
 * Checks the proximity estimates of three calculators for collectables against hand-worked
 * numbers. A test registers a template holding just the calculator under test, then builds a small
 * board from rows of legend letters and a goals string, and compares the board's estimate with the
 * expected value. The template has to be in scope before the board is built, because the board
 * takes its calculators from it. With no other calculator present, the whole estimate comes from
 * the one being tested.
 */
#include "board/rules/proximity/CollectableCalculators.h"

#include "board/engine/play/SwitchCollectableState.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace CollectableCalculatorsTest {

namespace {

using namespace ProximityTest;

// The number is the colour id that a goal names in its "c" field, so a piece counts towards a
// coloured goal only when the two match: 4 is blue here and 1 is red.
std::string Colored(int colors) {
    return R"([{"_type_":"ColorableState","hp":)" + std::to_string(colors) + "}]";
}

// Both variants carry 2 hit points and differ only in whether the collectable sits there, so a
// difference in their estimates comes from that flag alone.
std::string Perch(bool bird) {
    return R"([{"_type_":"AdjacentSwitchCollectableState","hc":)" + std::string(bird ? "true" : "false") +
           R"(,"hp":2}])";
}

// 'F' a blue flower bed (a colourable fixture piece), 'b' and 'r' blue and red normal pieces.
const std::map<char, ProximityBoard::Placed> kLegend = {
    {'L', {"Lantern"}},       {'X', {"Bird", Perch(true)}}, {'o', {"Bird", Perch(false)}},
    {'F', {"m", Colored(4)}}, {'b', {"n", Colored(4)}},     {'r', {"n", Colored(1)}},
};

ProximityBoard::Options Goals(const std::string& goals) {
    ProximityBoard::Options options;
    options.goals = goals;
    return options;
}

struct SwitchCase {
    // Becomes the suffix of the generated test's name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::int32_t claimed;
    std::int32_t activeAtOnce;
    // How many lanterns, counted from the left, can be hit; the rest cannot.
    std::int32_t hittable;
    float weight;
    float expected;
};

// With nothing hittable the divisor falls back to the active count: 2 lanterns over 3 active, for
// 2 pieces of weight 2, give about 2.67. With nothing active either, there is no division: 3
// pieces at 3 give 9.
const SwitchCase kSwitchCases[] = {
    // Not fewer claimed than may be active: spread over those active at once.
    {"SixOverTwo", 6, 2, 2, 1.0f, (6.0f / 2) * 6},
    // Fewer claimed than may be active: spread over the hittable ones.
    {"OneOfThreeHittable", 1, 3, 1, 1.0f, 1},
    {"TwoOfThreeNoneHittable", 2, 3, 0, 2.0f, 2 * (2.0f / 3) * 2},
    {"NoneActiveAtOnce", 3, 0, 0, 1.0f, 3 * 3},
};

class SwitchCollectibleCalculator : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchCollectibleCalculator, WorkedNumbers) {
    const SwitchCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [&c](Engine::GameObject& root) {
        root.AddComponent<SwitchCollectibleProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Lantern", c.weight}};
    });
    ProximityBoard board({std::string(static_cast<std::size_t>(c.claimed), 'L')}, kLegend,
                         Goals(R"([{"id":"Lantern","pg":9}])"));
    ASSERT_TRUE(board.Ready());
    // The counts are set on the states after the board is built and before the estimate, which
    // works from them.
    for (std::int32_t x = 0; x < c.claimed; ++x) {
        auto* state = board.At(x, 0)->GetState<BoardEngine::SwitchCollectableState>();
        ASSERT_NE(state, nullptr);
        state->AmountOfPieceTypesActiveAtOnce = c.activeAtOnce;
        state->SetCanBeHit(x < c.hittable);
    }
    EXPECT_NEAR(board.Estimate(), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchCollectibleCalculator, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdjacentSwitchCollectibleCalculator, StatesWithoutTheCollectableCountByTheClustersShare) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<AdjacentSwitchCollectibleProximityCalculatorComponent>()
            ->supportedPieceDefinitions = {{"Bird"}};
    });
    ProximityBoard board({"Xooo"}, kLegend, Goals(R"([{"id":"Bird","pg":1}])"));
    ASSERT_TRUE(board.Ready());
    // The perch with the bird costs its full 2 hits. The other three cost a quarter of theirs, as
    // one bird is shared by four perches: 2 + 3 * 0.5 = 3.5.
    EXPECT_FLOAT_EQ(board.Estimate(), 2 + 3 * (1.0f / 4) * 2);
}

struct FlowerBedCase {
    const char* name;
    std::string row;
    std::string goals;
    float expected;
};

// The bed weighs 2 for each goal piece the board still lacks: 10 wanted less 4 blue ones present
// leaves 6, so 12. A surplus gives 0, not a negative value.
const FlowerBedCase kFlowerBedCases[] = {
    {"SomeStillNeeded", "Fbbbb", R"([{"id":"n","pg":10,"c":4}])", 2 * (10 - 4)},
    {"EnoughOnTheBoard", "Fbbbb", R"([{"id":"n","pg":3,"c":4}])", 0},
    // A red goal has no red flower bed.
    {"NoBedOfTheColour", "Fbrr", R"([{"id":"n","pg":10,"c":1}])", 0},
    {"NoNormalPieceGoal", "Fb", R"([{"id":"Box","pg":10}])", 0},
    // Only the blue goal has a bed; the red pieces are not counted for it.
    {"TwoColours", "Fbrr", R"([{"id":"n","pg":5,"c":4},{"id":"n","pg":5,"c":1}])", 2 * (5 - 1)},
};

class FlowerBedCalculator : public ::testing::TestWithParam<FlowerBedCase> {};

TEST_P(FlowerBedCalculator, WorkedNumbers) {
    const FlowerBedCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<FlowerBedProximityCalculatorComponent>()->supportedPieceDefinitions = {{"m", 2.0f}};
    });
    ProximityBoard board({c.row}, kLegend, Goals(c.goals));
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(board.Estimate(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FlowerBedCalculator, ::testing::ValuesIn(kFlowerBedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace CollectableCalculatorsTest
