/*
 * Checks the estimates for gatherers and space rockets against numbers worked by hand. Each test
 * registers a calculators template first, then assembles a one-row board, runs UpdateProximity on
 * the board's proximity system and reads GetFirstProximityValue. The template comes before the
 * board so that it is already registered when the board is built.
 */
#include "board/rules/proximity/GathererProximityCalculators.h"

#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace GathererProximityCalculatorsTest {

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;

// Writes the piece's state as JSON, so Gatherer(10, 4) places a "gth" piece with the state
// [{"_type_":"Gatherer","g":10,"a":4}].
ElementBoard::Placed Gatherer(int goal, int gathered) {
    return {"gth", R"([{"_type_":"Gatherer","g":)" + std::to_string(goal) + R"(,"a":)" +
                       std::to_string(gathered) + "}]"};
}

// The name becomes the suffix of the generated test, so it has to be unique in the table and hold
// only letters, digits or underscores.
struct GathererCase {
    const char* name;
    std::vector<std::pair<int, int>> gatherers; // goal, gathered
    // One weight serves all gatherers of the case, because they share the id "gth".
    float weight;
    float expected;
};

// w x (Goal - AmountGathered), summed over the claimed gatherers.
const GathererCase kGathererCases[] = {
    {"OneFresh", {{10, 0}}, 1.0f, 10},
    {"PartlyFull", {{10, 4}}, 1.0f, 6},
    {"TwoWeighted", {{10, 4}, {5, 5}}, 1.5f, 1.5f * 6 + 0},
    {"ThreeHalved", {{3, 1}, {8, 2}, {1, 0}}, 0.5f, 0.5f * (2 + 6 + 1)},
};

class GathererWork : public ::testing::TestWithParam<GathererCase> {};

TEST_P(GathererWork, WorkedNumbers) {
    const GathererCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [&c](Engine::GameObject& root) {
        root.AddComponent<GathererProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"gth", c.weight}};
    });
    std::map<char, ElementBoard::Placed> legend;
    std::string row;
    // Each gatherer gets a letter of its own, since a legend entry carries a single state. Two
    // gatherers make the row "ab".
    for (std::size_t i = 0; i < c.gatherers.size(); ++i) {
        const char key = static_cast<char>('a' + i);
        legend[key] = Gatherer(c.gatherers[i].first, c.gatherers[i].second);
        row += key;
    }
    ElementBoard board({row}, legend);
    ASSERT_TRUE(board.Ready());
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->UpdateProximity();
    // For TwoWeighted the sum is 1.5 * (10 - 4) + 1.5 * (5 - 5) = 9; the full gatherer adds
    // nothing.
    EXPECT_NEAR(system->GetFirstProximityValue(), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, GathererWork, ::testing::ValuesIn(kGathererCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GathererProximity, APieceWithoutAGathererStateAddsNothing) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        // "Box" is supported here, so the zero comes from the missing state and not from an
        // unclaimed id.
        root.AddComponent<GathererProximityCalculatorComponent>()->supportedPieceDefinitions = {{"Box"}};
    });
    ElementBoard board({"BB"}, {{'B', {"Box"}}});
    ASSERT_TRUE(board.Ready());
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->UpdateProximity();
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), 0.0f);
}

// The rocket's own count is not weighted: goal 10, 7 gathered, weight 4 counts 3.
TEST(GathererProximity, ASpaceRocketCountsWhatItStillGathersWithoutItsWeight) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        // A weight other than 1 tells the two readings apart: applying it would give 12 instead of
        // 3.
        root.AddComponent<SpaceRocketProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"srg", 4.0f}};
    });
    ElementBoard board({"r."}, {{'r',
                                 {"srg", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":1},"cr":0},)"
                                         R"({"_type_":"Gatherer","g":10,"a":7}])"}}});
    ASSERT_TRUE(board.Ready());
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->UpdateProximity();
    EXPECT_FLOAT_EQ(system->GetFirstProximityValue(), 3.0f);
}

} // namespace

} // namespace GathererProximityCalculatorsTest
