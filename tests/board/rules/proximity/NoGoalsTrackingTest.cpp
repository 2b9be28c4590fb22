/*
 * Runs a table of calculators on the same small board twice, once with goals tracking on and once
 * with DisableGoalsTracking set. The tracked run must give an estimate above zero, which proves
 * that the board has work for the calculator, and the other run must give exactly zero. Each case
 * brings its own template builder, pieces and goals.
 */
#include "board/rules/proximity/CollectableCalculators.h"
#include "board/rules/proximity/FallingCollectableCalculators.h"
#include "board/rules/proximity/GoalAmountCalculators.h"
#include "board/rules/proximity/GoalCountCalculators.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace NoGoalsTrackingTest {

namespace {

using namespace ProximityTest;

struct UntrackedCase {
    const char* name;
    // Adds the calculator under test to the template's root; it runs after the test support has
    // added its own component there.
    std::function<void(Engine::GameObject&)> build;
    std::string row;
    std::string goals;
};

// Builds a template with a single calculator that supports a single id at the default weight.
template <class Calculator> std::function<void(Engine::GameObject&)> Supporting(std::string id) {
    // The id is captured by value because the builder sits in a static table and runs long after
    // this call has returned.
    return [id](Engine::GameObject& root) {
        root.AddComponent<Calculator>()->supportedPieceDefinitions = {{id}};
    };
}

// Each calculator that reads the goals tracker, on a board whose goals give it work.
const UntrackedCase kCases[] = {
    {"Colored", Supporting<ColoredPiecesProximityCalculatorComponent>("n"), "nn", R"([{"id":"n","pg":5}])"},
    {"Hard", Supporting<HardPiecesProximityCalculatorComponent>("Box"), "BB", R"([{"id":"Box","pg":5}])"},
    {"SimpleGoalDistance",
     [](Engine::GameObject& root) { root.AddComponent<SimpleGoalDistanceProximityCalculatorComponent>(); },
     "BB", R"([{"id":"Box","pg":5}])"},
    {"Dropper", Supporting<DropperProximityCalculatorComponent>("Acorn"), "AB", R"([{"id":"Acorn","pg":3}])"},
    {"Compass", Supporting<CompassItemProximityCalculatorComponent>("comp"), "CB",
     R"([{"id":"comp","pg":3}])"},
    {"FlowerBed", Supporting<FlowerBedProximityCalculatorComponent>("m"), "Mn",
     R"([{"id":"n","pg":5,"c":4}])"},
    {"CustomWeight", Supporting<CustomWeightProximityCalculatorComponent>("Box"), "BB",
     R"([{"id":"Box","pg":5}])"},
};

class WithoutGoalsTracking : public ::testing::TestWithParam<UntrackedCase> {};

TEST_P(WithoutGoalsTracking, CalculatorsThatReadTheGoalsTrackerCountNothing) {
    const UntrackedCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, c.build);
    // The colour value 4 matches the "c":4 of the FlowerBed goal, so the "n" piece under the "m"
    // piece is one that goal takes.
    const std::map<char, ProximityBoard::Placed> legend = {
        {'n', {"n", R"([{"_type_":"ColorableState","hp":4}])"}},
        {'m', {"m", R"([{"_type_":"ColorableState","hp":4}])"}},
        {'M', {"m", R"([{"_type_":"ColorableState","hp":4}])"}},
        {'B', {"Box"}},
        {'A', {"Acorn"}},
        {'C', {"comp", R"([{"_type_":"CompassState","hp":2}])"}}};
    // A new board is built for each setting, since the flag is among the parameters the engine is
    // created with.
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "goals tracking disabled" : "goals tracked");
        ProximityBoard::Options options;
        options.goals = c.goals;
        options.params.DisableGoalsTracking = disabled;
        // The vertical pair puts the second piece under the first for the falling kinds.
        ProximityBoard board({c.row.substr(0, 1), c.row.substr(1)}, legend, options);
        ASSERT_TRUE(board.Ready());
        // Only the sign matters in the tracked run; the exact values are left to the calculators'
        // own tests.
        if (disabled)
            EXPECT_FLOAT_EQ(board.Estimate(), 0.0f);
        else
            EXPECT_GT(board.Estimate(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutGoalsTracking, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace NoGoalsTrackingTest
