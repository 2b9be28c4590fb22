/*
 * Checks calculators that estimate the work left on a board by building small text boards and
 * comparing one total with hand-worked numbers. Each test first installs a template holding a
 * single calculator, then builds a board with its goals, then reads the estimate, so the total
 * comes from that calculator alone. Some tests change piece state between two readings of one
 * board, which shows that the estimate follows live state.
 */
#include "board/rules/proximity/SpawnerCalculators.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/play/TwoStageItemsContainerState.h"
#include "board/engine/spawning/PendantState.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <gtest/gtest.h>

namespace SpawnerCalculatorsTest {

namespace {

using namespace ProximityTest;

// Letters used by the board rows. The two entries with a state record fix the starting numbers the
// tests rely on: a gem has 2 hit points, and the closed cooler has 3.
const std::map<char, ProximityBoard::Placed> kLegend = {
    {'L', {"Launcher"}},
    {'T', {"TopLauncher"}},
    {'B', {"Box"}},
    {'P', {"Pendant"}},
    {'g', {"PendantGem", R"([{"_type_":"HealthState","hp":2}])"}},
    {'C', {"Cooler", R"([{"_type_":"TwoStageItemsContainerState","hp":3,"io":false}])"}},
};

ProximityBoard::Options Goals(const char* goals) {
    ProximityBoard::Options options;
    options.goals = goals;
    return options;
}

// One row of the table. The expected value is, for each spawner type present, its weight times the
// released pieces still to come, which is goal left minus pieces on the board and not below zero.
// With 2 left and 3 boxes on the board the result is 0, not -1.
struct SpawnerCase {
    const char* name;
    std::vector<std::string> rows;
    const char* goals;
    float expected;
};

// Launchers release boxes and weigh 1, top launchers 3.
const SpawnerCase kSpawnerCases[] = {
    // Two launchers of one type count once: 6 boxes left, 2 on the board.
    {"OneTypeCountsOnce", {"LL", "BB"}, R"([{"id":"Box","pg":6}])", 4},
    {"TwoTypesEachWeighted", {"LT", "B."}, R"([{"id":"Box","pg":6}])", 5 + 3 * 5},
    {"ReleasedTypeNoGoal", {"LL", "BB"}, R"([{"id":"n","pg":6}])", 0},
    {"GoalComplete", {"LL", ".."}, R"([{"id":"Box","pg":0}])", 0},
    {"MoreOnBoardThanLeft", {"LB", "BB"}, R"([{"id":"Box","pg":2}])", 0},
};

class HittableSpawnersCalculator : public ::testing::TestWithParam<SpawnerCase> {};

TEST_P(HittableSpawnersCalculator, WorkedNumbers) {
    const SpawnerCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        // Box is listed with the launchers but adds nothing itself: "LL" over "BB" with 6 to
        // collect gives (6 - 2) * 1 = 4.
        root.AddComponent<HittableSpawnersProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Launcher"}, {"TopLauncher", 3.0f}, {"Box"}};
    });
    ProximityBoard board(c.rows, kLegend, Goals(c.goals));
    ASSERT_TRUE(board.Ready());
    EXPECT_FLOAT_EQ(board.Estimate(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HittableSpawnersCalculator, ::testing::ValuesIn(kSpawnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PendantCalculator, CountsFiveThenFourThenTheReleasedPiecesHits) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<PendantProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Pendant", 2.0f}};
    });
    ProximityBoard board({"Pgg"}, kLegend, Goals(R"([{"id":"PendantGem","pg":2}])"));
    ASSERT_TRUE(board.Ready());
    auto* pendant = board.At(0, 0)->GetState<PendantState>();
    ASSERT_NE(pendant, nullptr);
    // A pendant that was not hit counts 5, times its weight of 2.
    EXPECT_FLOAT_EQ(board.Estimate(), 5 * 2);
    pendant->WasHit = true;
    EXPECT_FLOAT_EQ(board.Estimate(), 4 * 2);
    // Lowering one gem to 1 hit point makes the two released gems differ, so the sum 2 + 1 shows
    // that each gem's own hit points are read.
    board.At(2, 0)->GetState<HealthState>()->SetHitPoints(1);
    // Once the pieces are registered, their remaining hits replace the fixed count of 4.
    pendant->RegisterSpawnedPiece(board.At(1, 0));
    pendant->RegisterSpawnedPiece(board.At(2, 0));
    EXPECT_FLOAT_EQ(board.Estimate(), (2 + 1) * 2);
}

TEST(TwoStageContainerCalculator, ClosedCountsOneMoreThanItsItems) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<TwoStageContainerProximityCalculatorComponent>()->supportedPieceDefinitions = {
            {"Cooler", 1.5f}};
    });
    ProximityBoard board({"C"}, kLegend, Goals(R"([{"id":"Cooler","pg":1}])"));
    ASSERT_TRUE(board.Ready());
    auto* container = board.At(0, 0)->GetState<TwoStageItemsContainerState>();
    ASSERT_NE(container, nullptr);
    ASSERT_FALSE(container->IsOpen());
    // Opening costs one extra hit: (3 + 1) * 1.5 = 6. Once open, only the hit points count, so 2
    // left give 3.
    EXPECT_FLOAT_EQ(board.Estimate(), 1.5f * (3 + 1));
    container->OpenContainer();
    container->SetHitPoints(2);
    EXPECT_FLOAT_EQ(board.Estimate(), 1.5f * 2);
}

TEST(UnlockableAreaCalculator, ALockedAreaCountsWhatItsGoalStillAsks) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        auto* areas = root.AddComponent<UnlockableAreaProximityCalculatorComponent>();
        areas->alwaysRun = true;
        areas->unlockableAreaWeight = 2.0f;
    });
    ProximityBoard::Options options = Goals(R"([{"id":"n","pg":5}])");
    options.extraData =
        R"("UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":1,"b":1,"l":0,"r":1,"g":{"id":"Box","pg":5}}]})";
    ProximityBoard board({"..", "BB"}, kLegend, options);
    ASSERT_TRUE(board.Ready());
    // The area's own goal of 5 is weighted by 2. The two boxes already on the board are not
    // subtracted, unlike in the spawner table.
    EXPECT_FLOAT_EQ(board.Estimate(), 2.0f * 5);

    // The same board and goal with no area must give 0, which shows that the 10 above came from
    // the area and not from the board's goal.
    ProximityBoard::Options none = Goals(R"([{"id":"n","pg":5}])");
    ProximityBoard without({"..", "BB"}, kLegend, none);
    ASSERT_TRUE(without.Ready());
    EXPECT_FLOAT_EQ(without.Estimate(), 0.0f);
}

} // namespace

} // namespace SpawnerCalculatorsTest
