#include "board/rules/proximity/BlockerCalculators.h"

#include "board/engine/pieces/Health.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/board/rules/elements/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;

std::string Soil(int group) {
    return R"([{"_type_":"SoilBlockerState","g":)" + std::to_string(group) + "}]";
}

float Estimate(ElementBoard& board) {
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->UpdateProximity();
    return system->GetFirstProximityValue();
}

void SetHitPoints(ElementBoard& board, std::int32_t x, std::int32_t y, std::int32_t hitPoints) {
    board.At(x, y)->GetState<BoardEngine::HealthState>()->SetHitPoints(hitPoints);
}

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
    std::string row(c.groupZero.size(), 'a');
    row += std::string(c.groupOne.size(), 'b');
    ElementBoard board({row}, {{'a', {"csb", Soil(0)}}, {'b', {"csb", Soil(1)}}});
    ASSERT_TRUE(board.Ready());
    std::int32_t x = 0;
    for (const auto& group : {c.groupZero, c.groupOne})
        for (std::int32_t hitPoints : group)
            SetHitPoints(board, x++, 0, hitPoints);
    EXPECT_NEAR(Estimate(board), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SoilGroups, ::testing::ValuesIn(kSoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

} // namespace
