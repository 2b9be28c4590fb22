#include "board/rules/proximity/GoalCountCalculators.h"

#include "board/rules/proximity/BoardProximitySystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/board/rules/proximity/ProximityBoard.h"
#include "tests/board/rules/proximity/ProximityTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace GoalCountCalculatorsTest {

namespace {

using namespace ProximityTest;
using ElementBoardTest::ElementBoard;

enum class Kind { Colored, Hard };

struct GoalCountCase {
    const char* name;
    Kind kind;
    const char* special; // the butterfly or the diamond, when set
    std::vector<std::string> rows;
    const char* goals;
    float expected;
};

// "Box2" pieces have 2 hit points; the calculator weighs them 2, the colored one 1.
const GoalCountCase kCases[] = {
    // 6 still to come at 2 hits, 1.5 each, weight 2; 4 on the board likewise.
    {"HardSomeToCome",
     Kind::Hard,
     "",
     {"BBBB"},
     R"([{"id":"Box2","pg":10}])",
     6 * 2 * 1.5f * 2 + 4 * 1.5f * 2 * 2},
    // More on the board than needed: nothing to come, each counts 3/5.
    {"HardMoreThanNeeded",
     Kind::Hard,
     "",
     {"BBBBB"},
     R"([{"id":"Box2","pg":3}])",
     5 * (3.0f / 5) * 1.5f * 2 * 2},
    // The diamond: one plain unit and one multiplied per hit before its last.
    {"Diamond",
     Kind::Hard,
     "Box2",
     {"BBBB"},
     R"([{"id":"Box2","pg":10}])",
     (6 * 1.5f * 2 + 6 * 2.0f) + 4 * (2 + 1.5f * 2)},
    {"ColoredSomeToCome",
     Kind::Colored,
     "",
     {"BBBB"},
     R"([{"id":"Box2","pg":10}])",
     1.2f * 6 * 2 + 4 * 1.2f * 2},
    // The butterfly with more than one hit: one multiplied unit and one plain unit.
    {"Butterfly",
     Kind::Colored,
     "Box2",
     {"BBBB"},
     R"([{"id":"Box2","pg":10}])",
     (1.2f * 6 + 6) + 4 * (1.2f + 1)},
    // A completed goal counts nothing.
    {"GoalComplete", Kind::Hard, "", {"BBBB"}, R"([{"id":"Box2","pg":0}])", 0.0f},
};

class GoalCountCalculators : public ::testing::TestWithParam<GoalCountCase> {};

TEST_P(GoalCountCalculators, WorkedNumbers) {
    const GoalCountCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, [&c](Engine::GameObject& root) {
        if (c.kind == Kind::Hard) {
            auto* hard = root.AddComponent<HardPiecesProximityCalculatorComponent>();
            hard->supportedPieceDefinitions = {{"Box2", 2.0f}};
            hard->diamondDefinition = c.special;
        } else {
            auto* colored = root.AddComponent<ColoredPiecesProximityCalculatorComponent>();
            colored->supportedPieceDefinitions = {{"Box2", 1.0f}};
            colored->butterflyDefinition = c.special;
        }
    });
    ElementBoard board(c.rows, {{'B', {"Box2"}}}, c.goals);
    ASSERT_TRUE(board.Ready());
    EXPECT_NEAR(board.board->GetSystem<BoardProximitySystem>()->GetFirstProximityValue(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, GoalCountCalculators, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

template <class T> T* CalculatorOf(GameBoard& board) {
    return dynamic_cast<Engine::Component*>(board.GetSystem<BoardProximitySystem>()->Calculators())
        ->GetComponent<T>();
}

// A colour goal takes only its colour; once no open goal takes the type, its pieces' colours
// are not read. Each estimate equals the plain one that looks every piece's goal up afresh.
TEST(GoalCountActiveGoals, AColourGoalCountsItsColourUntilItCompletes) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<ColoredPiecesProximityCalculatorComponent>()->supportedPieceDefinitions = {{"n"}};
    });
    const std::map<char, ProximityBoard::Placed> legend = {
        {'b', {"n", R"([{"_type_":"ColorableState","hp":4}])"}},
        {'r', {"n", R"([{"_type_":"ColorableState","hp":1}])"}}};
    ProximityBoard::Options options;
    options.goals = R"([{"id":"n","pg":2,"c":4}])";
    ProximityBoard board({"bbbr"}, legend, options);
    ASSERT_TRUE(board.Ready());
    auto* system = board.board->GetSystem<BoardProximitySystem>();
    system->SetCrossCheck(true);
    const auto* colored = CalculatorOf<ColoredPiecesProximityCalculatorComponent>(*board.board);
    ASSERT_NE(colored, nullptr);
    struct Step {
        float expected;
        std::int64_t passedOver;
        // Whether the estimate took the answers of the one before, no goal having completed since.
        std::int64_t reused;
    };
    // Two blues to go for three on the board, one for two, then none.
    const Step steps[] = {{3 * (2.0f / 3 * 1.2f), 0, 1}, {2 * (0.5f * 1.2f), 0, 1}, {0.0f, 2, 0}};
    for (std::int32_t step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step > 0) {
            IPiece* blue = board.At(step - 1, 0);
            board.board->Pieces().CollectForGoal(blue);
            board.board->Pieces().Remove(blue);
        }
        const std::int64_t before = colored->PiecesPassedOver();
        const std::int64_t reusedBefore = colored->AnswersReused();
        EXPECT_NEAR(board.Estimate(), steps[step].expected, 1e-5f);
        EXPECT_EQ(colored->PiecesPassedOver() - before, steps[step].passedOver);
        EXPECT_EQ(colored->AnswersReused() - reusedBefore, steps[step].reused);
        EXPECT_EQ(system->EstimatesMissed(), 0);
    }
}

// Pieces of a colour no goal takes are passed over in runs; a colour not met before, coming after
// such a run, is still looked up, wherever it stands in the type's list. (A blue passed over
// would count as one still to come, at the largest health placed: 2 * 1.2 * 2.)
TEST(GoalCountActiveGoals, AColourAfterARunOfOthersIsStillCounted) {
    ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
        root.AddComponent<ColoredPiecesProximityCalculatorComponent>()->supportedPieceDefinitions = {{"n"}};
    });
    const std::map<char, ProximityBoard::Placed> legend = {
        {'b', {"n", R"([{"_type_":"ColorableState","hp":4}])"}},
        {'B', {"n", R"([{"_type_":"ColorableState","hp":4},{"_type_":"HealthState","hp":2}])"}},
        {'r', {"n", R"([{"_type_":"ColorableState","hp":1}])"}},
        {'y', {"n", R"([{"_type_":"ColorableState","hp":8}])"}}};
    ProximityBoard::Options options;
    options.goals = R"([{"id":"n","pg":2,"c":4}])";
    // The two blues the goal needs are on the board: 1.2 a hit, nothing still to come.
    for (const char* row : {"rrBb", "rbrB", "yrbB", "Brrb"}) {
        SCOPED_TRACE(row);
        ProximityBoard board({row}, legend, options);
        ASSERT_TRUE(board.Ready());
        auto* system = board.board->GetSystem<BoardProximitySystem>();
        system->SetCrossCheck(true);
        EXPECT_NEAR(board.Estimate(), 1.2f * 2 + 1.2f, 1e-5f);
        EXPECT_EQ(system->EstimatesMissed(), 0);
    }
}

TEST(GoalCountHitPoints, NewPiecesTakeTheTypesHealthThenOne) {
    EXPECT_EQ(GoalCountProximityCalculator::NewPieceHitPoints(nullptr, "Box2", nullptr), 1);
}

struct SimpleCase {
    const char* name;
    std::string row;
    const char* goals;
    float expected;
};

// Boxes weigh 2 on the simple calculator; vases have 2 hit points; double boxes are its sibling's.
const SimpleCase kSimpleCases[] = {
    // 3 boxes to come at 1 hit, 2 on the board.
    {"SomeToCome", "BBn", R"([{"id":"Box","pg":5}])", 2 * 3 * 1 + 2 * (1 * 2)},
    // New vases take the type's 2 hit points.
    {"TypesHealth", "V", R"([{"id":"Vase","pg":4}])", 3 * 2 + 2},
    // A type no goal asks for counts nothing on the board.
    {"NoGoal", "BBVn", R"([{"id":"Mailbox","pg":2}])", 2 * 3},
    // The sibling's type is left to the sibling, which counts 1.5 per hit of its double boxes.
    {"SiblingsType", "DB", R"([{"id":"Box2","pg":1},{"id":"Box","pg":1}])", 1.5f * 2 + 2},
};

class SimpleGoalDistance : public ::testing::TestWithParam<SimpleCase> {};

void UseSimpleWithHardSibling(Engine::GameObject& root) {
    auto* hard = root.AddComponent<HardPiecesProximityCalculatorComponent>();
    hard->supportedPieceDefinitions = {{"Box2"}};
    auto* simple = root.AddComponent<SimpleGoalDistanceProximityCalculatorComponent>();
    simple->processingOrder = 10;
    simple->supportedPieceDefinitions = {{"Box", 2.0f}};
    simple->otherComponents = {hard};
}

const std::map<char, ProximityBoard::Placed> kSimpleLegend = {
    {'B', {"Box"}},
    {'V', {"Vase"}},
    {'D', {"Box2"}},
    {'n', {"n", R"([{"_type_":"ColorableState","hp":1}])"}}};

TEST_P(SimpleGoalDistance, WorkedNumbers) {
    const SimpleCase& c = GetParam();
    ScopedCalculatorsTemplate calculators({}, UseSimpleWithHardSibling);
    ProximityBoard::Options options;
    options.goals = c.goals;
    ProximityBoard board({c.row}, kSimpleLegend, options);
    ASSERT_TRUE(board.Ready());
    EXPECT_NEAR(board.Estimate(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, SimpleGoalDistance, ::testing::ValuesIn(kSimpleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleGoalDistanceIds, TakesEveryTypeOfTheBoardsDatabaseItsSiblingsLeaveInDatabaseOrder) {
    ScopedCalculatorsTemplate calculators({}, UseSimpleWithHardSibling);
    ProximityBoard board({"B"}, kSimpleLegend, {});
    ASSERT_TRUE(board.Ready());
    const auto* system = board.board->GetSystem<BoardProximitySystem>();
    ASSERT_NE(system, nullptr);
    auto* simple = dynamic_cast<Engine::Component*>(system->Calculators())
                       ->GetComponent<SimpleGoalDistanceProximityCalculatorComponent>();
    std::vector<std::string> expected;
    for (const auto* definition : board.board->Pieces().Definitions().IterateDefinitions())
        if (definition->Id() != "Box2") expected.push_back(definition->Id());
    EXPECT_EQ(simple->ExtractedSupportedPieceIds(), expected);
    EXPECT_TRUE(simple->SupportsPieceId("n"));
    EXPECT_FALSE(simple->SupportsPieceId("Box2"));
    EXPECT_FLOAT_EQ(simple->GetIdWeight("Box"), 2.0f);
    EXPECT_FLOAT_EQ(simple->GetIdWeight("n"), 1.0f);
}

// A launcher releasing a fixed number of boxes stands for the hits its next release still needs.
TEST(SimpleGoalDistanceSpawners, ASpawnerOfGoalPiecesCountsTheHitsLeftToItsRelease) {
    ScopedCalculatorsTemplate calculators({}, UseSimpleWithHardSibling);
    ElementBoard board(
        {"LB"}, {{'L', {"LL"}}, {'B', {"Box"}}}, R"([{"id":"Box","pg":4}])",
        R"({"id":"LL","name":"LimitedLauncherPiece","readableName":"Limited launcher",)"
        R"("boardLayer":1,"hitFlags":6,"components":[{"type":"HittableSpawner","pieceToTarget":"n",)"
        R"("pieceToSpawn":"Box","hitsNeededToSpawn":3},{"type":"LimitedHittableSpawner"}]})");
    ASSERT_TRUE(board.Ready());
    // 3 boxes to come and the one on the board at weight 2; the launcher's 3 hits at weight 1.
    EXPECT_FLOAT_EQ(board.board->GetSystem<BoardProximitySystem>()->GetFirstProximityValue(), 2 * 3 + 2 + 3);
}

const char* const kLimitedLauncher =
    R"({"id":"LL","name":"LimitedLauncherPiece","readableName":"Limited launcher",)"
    R"("boardLayer":1,"hitFlags":6,"components":[{"type":"HittableSpawner","pieceToTarget":"n",)"
    R"("pieceToSpawn":"Box","hitsNeededToSpawn":3},{"type":"LimitedHittableSpawner"}]})";

// Boards made alike with one cache object share their calculators' id tables; a sibling that
// claims other ids, or a board with other types, gets tables of its own that say so.
TEST(SimpleGoalDistanceIds, BoardsMadeAlikeShareTheirTablesAndOthersGetTheirOwn) {
    using Simple = SimpleGoalDistanceProximityCalculatorComponent;
    using Hard = HardPiecesProximityCalculatorComponent;
    std::shared_ptr<const Simple::PieceIdTable> shared;
    ProximityBoard::Options sharing;
    sharing.caches = std::make_shared<BoardCaches>();
    {
        ScopedCalculatorsTemplate calculators({}, UseSimpleWithHardSibling);
        ProximityBoard first({"B"}, kSimpleLegend, sharing);
        ProximityBoard second({"D"}, kSimpleLegend, sharing);
        ProximityBoard alone({"D"}, kSimpleLegend, {});
        ASSERT_TRUE(first.Ready() && second.Ready());
        auto* simple = CalculatorOf<Simple>(*first.board);
        ASSERT_NE(simple, CalculatorOf<Simple>(*second.board));
        shared = simple->SharedIdTable();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(CalculatorOf<Simple>(*second.board)->SharedIdTable().get(), shared.get());
        EXPECT_EQ(CalculatorOf<Hard>(*first.board)->SharedIdTable().get(),
                  CalculatorOf<Hard>(*second.board)->SharedIdTable().get());
        ASSERT_TRUE(alone.Ready());
        EXPECT_NE(CalculatorOf<Simple>(*alone.board)->SharedIdTable().get(), shared.get());
        EXPECT_EQ(CalculatorOf<Simple>(*alone.board)->ExtractedSupportedPieceIds(),
                  simple->ExtractedSupportedPieceIds());
    }
    {
        ScopedCalculatorsTemplate calculators({}, [](Engine::GameObject& root) {
            auto* hard = root.AddComponent<Hard>();
            hard->supportedPieceDefinitions = {{"Box"}};
            auto* simple = root.AddComponent<Simple>();
            simple->processingOrder = 10;
            simple->supportedPieceDefinitions = {{"Box", 2.0f}};
            simple->otherComponents = {hard};
        });
        ProximityBoard board({"B"}, kSimpleLegend, sharing);
        ASSERT_TRUE(board.Ready());
        auto* simple = CalculatorOf<Simple>(*board.board);
        EXPECT_NE(simple->SharedIdTable().get(), shared.get());
        EXPECT_TRUE(simple->SupportsPieceId("Box2"));
        EXPECT_FALSE(simple->SupportsPieceId("Box"));
        // Its own weight goes with an id it does not take.
        EXPECT_FLOAT_EQ(simple->GetIdWeight("Box"), 1.0f);
    }
    {
        ScopedCalculatorsTemplate calculators({}, UseSimpleWithHardSibling);
        ElementBoard board({"LB"}, {{'L', {"LL"}}, {'B', {"Box"}}}, R"([{"id":"Box","pg":4}])",
                           kLimitedLauncher);
        ASSERT_TRUE(board.Ready());
        auto* simple = CalculatorOf<Simple>(*board.board);
        EXPECT_NE(simple->SharedIdTable().get(), shared.get());
        EXPECT_TRUE(simple->SupportsPieceId("LL"));
        EXPECT_FALSE(simple->SupportsPieceId("Box2"));
        EXPECT_FLOAT_EQ(simple->GetIdWeight("Box"), 2.0f);
    }
}

} // namespace

} // namespace GoalCountCalculatorsTest
