/*
 * Goal counting is checked at three levels: pure helper functions on hand-made numbers, goal
 * logics on a small assembled board, and piece components that feed the counting. The distance of
 * a goal is the number of hits still needed, estimated from the hit points of matching pieces and,
 * for pieces not yet there, from the spawner. It does not fall below the amount left. The factory
 * test shows how a goal's clear-all flag picks the logic that does the counting.
 */
#include "board/rules/element_support/GoalCounting.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace GoalCountingTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// The LimitedHittableSpawner entry has no values of its own; the id and amount it reports are read
// from the HittableSpawner beside it. The DynamicCollectability entry has none either, and its
// state starts as not collectable.
const std::string kDefinitions = R"(
  {"id": "t_tough", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 200}]},
  {"id": "t_supply", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "LimitedHittableSpawner"},
                  {"type": "HittableSpawner", "pieceToSpawn": "Acorn",
                   "spawningSettings": {"spawnAtAtRandomPositions": true, "spawnAmountAtRandomPositions": 3}}]},
  {"id": "t_gated", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "DynamicCollectability"}]}
)";

// Builds the goal in code, so a logic can be asked about a goal that the board's own level does
// not have.
std::shared_ptr<LevelGoal> Goal(const std::string& id, std::int32_t amount, bool clearAll = false) {
    auto goal = std::make_shared<LevelGoal>();
    goal->PieceId = id;
    goal->Amount = amount;
    goal->IsClearAllGoal = clearAll;
    return goal;
}

TEST(GoalLogicHelpers, MatchesEqualIdsOfTheTargetColourOrOfAnyColourForAColourlessTarget) {
    struct Case {
        const char* current;
        const char* target;
        MatchColors currentColour, targetColour;
        bool match;
    };
    // The colour rule is one-sided: a target of None accepts Red, but a Blue target refuses it.
    // The last row has equal colours and different ids, so the ids alone must refuse it.
    for (const Case& c : {Case{"a", "a", MatchColors::Red, MatchColors::None, true},
                          Case{"a", "a", MatchColors::Red, MatchColors::Blue, false},
                          Case{"a", "a", MatchColors::Blue, MatchColors::Blue, true},
                          Case{"a", "b", MatchColors::None, MatchColors::None, false}})
        EXPECT_EQ(GoalLogicHelpers::IsMatch(c.current, c.target, c.currentColour, c.targetColour), c.match)
            << c.current << " " << c.target;
}

// Goal pieces of 1, 1 and 3 hit points: weakest first until the amount is counted, and pieces the
// board lacks come from the spawner with its preset health.
TEST(GoalLogicHelpers, GoalDistanceCountsTheWeakestPiecesFirstAndSpawnedOnesForTheRest) {
    // Keys are hit points and values are how many pieces have them: two pieces of 1 and one of 3.
    // The map's ascending order is what puts the weakest first.
    const std::map<std::int32_t, std::int32_t> map{{1, 2}, {3, 1}};
    Spawner spawner;
    // A spawner's preset health is a HealthState among its PieceStates; each missing piece then
    // counts 2 instead of 1.
    auto health = std::make_shared<HealthState>();
    health->SetHitPoints(2);
    spawner.PieceStates.push_back(health);
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance(map, 4, &spawner), 7)
        << "1 + 1 + 3, then 2 for the missing one";
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance(map, 4, nullptr), 5) << "no spawner: the board's pieces";
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance(map, 2, &spawner), 2) << "the two weakest";
    // Three pieces give 1 + 1 + 3 = 5, less than the 9 still to collect. Each piece needs at least
    // one hit, so the result is raised to 9.
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance(map, 9, nullptr), 9) << "never below the amount left";
    // One piece on the board leaves two to spawn: 1 + 2 × 2 = 5.
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance({{1, 1}}, 3, &spawner), 5) << "1, then 2 + 2";
    Spawner plain;
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance({{1, 1}}, 3, &plain), 3) << "1 each without preset health";
}

// The walk over hit points stops somewhere below 200, so such pieces add nothing to the sum and
// the lower bound, the amount left, becomes the answer.
TEST(GoalLogicHelpers, PiecesTooStrongToWalkLeaveTheAmountLeft) {
    // Each piece counted once: the strong ones are not walked, and no piece is counted twice.
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance({{1, 1}, {200, 1}}, 5, nullptr), 5);
    // Gives 2, not 400: neither piece is walked.
    EXPECT_EQ(GoalLogicHelpers::GetGoalDistance({{200, 2}}, 2, nullptr), 2);
}

TEST(DefaultGoalLogicFixedAmount, DistanceIsZeroWhenDoneAndTheAmountWithoutGoalPiecesOnTheBoard) {
    // Two double boxes of 2 hit points each, with a normal piece between them. No spawner is
    // passed below, so missing boxes add nothing.
    ElementBoard b({"2n2"}, {{'2', {"Box2"}}, {'n', {"n"}}}, R"([{"id":"n","pg":500}])", kDefinitions);
    ASSERT_TRUE(b.Ready());
    PieceTrackingListFactory lists(b.board->Pieces(), b.board->Cells());
    // An amount of 0 means done, even though boxes are still on the board.
    EXPECT_EQ(
        DefaultGoalLogicFixedAmount(b.board->Pieces(), lists, Goal("Box2", 0), nullptr).GoalDistanceLeft(),
        0);
    EXPECT_EQ(
        DefaultGoalLogicFixedAmount(b.board->Pieces(), lists, Goal("Box", 5), nullptr).GoalDistanceLeft(), 5);
    // One box is enough for the amount, so the second one's points are left out.
    EXPECT_EQ(
        DefaultGoalLogicFixedAmount(b.board->Pieces(), lists, Goal("Box2", 1), nullptr).GoalDistanceLeft(),
        2);
    // Three are wanted and two are there: 2 + 2 = 4, which is already above the amount of 3.
    EXPECT_EQ(
        DefaultGoalLogicFixedAmount(b.board->Pieces(), lists, Goal("Box2", 3), nullptr).GoalDistanceLeft(),
        4);
}

// The smallest usable factory: it supplies an id and the clear-all logic, and leaves fixed amounts
// to the base class.
class Element final : public ClearAllOrFixedAmountGoalLogicFactory {
public:
    using ClearAllOrFixedAmountGoalLogicFactory::ClearAllOrFixedAmountGoalLogicFactory;
    // Returns a reference, so the id is kept in a member that lives as long as the factory.
    const std::string& ID() const override { return id_; }

protected:
    // The hook called for clear-all goals. The spawning configuration is left unused, as this
    // logic is built from the tracking lists and the goal.
    std::shared_ptr<IGoalData> CreateClearAllGoalData(std::shared_ptr<const LevelGoal> goal,
                                                      const SpawningConfiguration*) override {
        return std::make_shared<DefaultGoalLogicClearAll>(pieceTrackingListFactory_, std::move(goal));
    }

private:
    std::string id_ = "Element";
};

TEST(ClearAllOrFixedAmountGoalLogicFactory, CountsItsOwnWayOnlyForClearAllGoals) {
    ElementBoard b({"n"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    PieceTrackingListFactory lists(b.board->Pieces(), b.board->Cells());
    Element factory(b.board->Pieces(), lists);
    // The returned pointer is a temporary and may be the goal data's sole owner, so the cast is
    // compared within the same expression and not kept.
    EXPECT_NE(dynamic_cast<DefaultGoalLogicClearAll*>(
                  factory.CreateGoalDataFromDefinition(Goal("n", 0, true), nullptr).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<DefaultGoalLogicFixedAmount*>(
                  factory.CreateGoalDataFromDefinition(Goal("n", 4), nullptr).get()),
              nullptr);
}

TEST(DynamicCollectabilityState, EverySetRaisesTheChangeAndACopyComparesEqual) {
    ElementBoard b({"G"}, {{'G', {"t_gated"}}}, R"([{"id":"n","pg":500}])", kDefinitions);
    ASSERT_TRUE(b.Ready());
    auto* state = b.At(0, 0)->GetState<DynamicCollectabilityState>();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->CanBeCollected());
    int changes = 0;
    auto s = state->CollectabilityChanged().Subscribe([&] { ++changes; });
    // The state is already false, so this shows that listeners are told about every set, not just
    // about real changes. A listener must cope with repeated values.
    state->SetCanBeCollected(false);
    EXPECT_EQ(changes, 1) << "also when the value stays";
    state->SetCanBeCollected(true);
    // Taken after the set to true, so the copy must carry true and not the starting value.
    const auto copy = state->CreateCopy();
    EXPECT_TRUE(dynamic_cast<const DynamicCollectabilityState&>(*copy).CanBeCollected());
    EXPECT_TRUE(state->CompareValues(copy.get()));
    EXPECT_EQ(changes, 2) << "the copy raises on its own event, not on this one";
}

TEST(LimitedHittableSpawner, ReadsTheSupplyOfItsDefinitionsSpawner) {
    ElementBoard b({"S"}, {{'S', {"t_supply"}}}, R"([{"id":"n","pg":500}])", kDefinitions);
    ASSERT_TRUE(b.Ready());
    // Looked up on the definition, not among the piece's states: the supply is the same for each
    // piece of that definition.
    const auto* limited = b.At(0, 0)->Definition().FindComponentImplementing<LimitedHittableSpawner>();
    ASSERT_NE(limited, nullptr);
    EXPECT_EQ(limited->SpawnablePieceId(), "Acorn");
    EXPECT_EQ(limited->Amount(), 3);
    // A component built outside a definition has no spawner beside it to read, and must still
    // answer.
    EXPECT_EQ(LimitedHittableSpawner().SpawnablePieceId(), "") << "no definition, no spawner";
}

} // namespace
} // namespace GoalCountingTest
