/*
 * Checks the goal that counts bubbles ("c") and the generators ("lbd") that give them: the amount
 * left, the distance left, completion and the events raised. Pieces put down before the goal is
 * built are part of its starting count, and later arrivals and removals reach it through the
 * board. Board is the shared setup, a row of plain pieces above a row of boxes, along with the
 * tracking lists the goal needs. The last two tests look at the goal a level creates for itself
 * and at the game's own piece definitions.
 */
#include "board/rules/bubbles/BubbleGoalLogic.h"

#include "BuildPaths.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "core/json/JsonText.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace BubbleGoalLogicTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

const std::string kGenerator = R"(
  {"id": "lbd", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1}]})";

// For a clear-all goal the tests pass an amount of 0, because the count then comes from the board
// and the spawns to come. A fixed goal starts from the amount itself.
std::shared_ptr<LevelGoal> Goal(std::int32_t amount, bool clearAll) {
    auto goal = std::make_shared<LevelGoal>();
    goal->PieceId = "c";
    goal->Amount = amount;
    goal->IsClearAllGoal = clearAll;
    return goal;
}

// Two generators among the predetermined spawns, spawned twice each.
SpawningConfiguration Predetermined(bool unlimited) {
    SpawningConfiguration configuration;
    for (std::int32_t x : {0, 1}) {
        PieceData piece;
        piece.X = x;
        piece.Id = "lbd";
        configuration.PreDeterminedPieces.push_back(piece);
    }
    // A plain piece is mixed in to show that only generators are counted ahead: 2 generators x 2
    // rounds = 4, not 3 x 2 = 6.
    PieceData other;
    other.Id = "n";
    configuration.PreDeterminedPieces.push_back(other);
    configuration.PreDeterminedPiecesTimesToSpawn = 2;
    configuration.PreDeterminedPiecesSpawnUnlimitedTimes = unlimited;
    return configuration;
}

class Board : public ElementBoard {
public:
    // The base class builds the board first, and only then can the lists take its pieces and
    // cells.
    Board()
        : ElementBoard({"nnnnnnnn", "XXXXXXXX"}, {{'n', {"n"}}, {'X', {"Box"}}}, R"([{"id":"n","pg":500}])",
                       kGenerator),
          lists(board->Pieces(), board->Cells()) {}

    // A bubble over the box of the bottom row.
    IPiece* Bubble(std::int32_t x, std::int32_t hitPoints = 1) {
        IPiece* bubble = Create("c", Coord(x, 0));
        // The hit points are set after the piece is created, so a goal that should start from them
        // has to be built after this call.
        bubble->GetState<HealthState>()->SetHitPoints(hitPoints);
        return bubble;
    }
    // A generator in place of a plain piece of the top row, as a predetermined spawn puts it.
    IPiece* Generator(std::int32_t x) {
        // The plain piece goes first, so that the generator takes over an empty place.
        board->Pieces().Remove(At(x, 1));
        return Create("lbd", Coord(x, 1));
    }

    PieceTrackingListFactory lists;
};

TEST(BubbleGoalLogic, AClearAllGoalCountsTheGeneratorsStillToComeAndTakesThemInAsTheyAppear) {
    Board b;
    ASSERT_TRUE(b.Ready());
    for (std::int32_t x : {0, 1, 2})
        b.Bubble(x);
    const auto configuration = Predetermined(false);
    BubbleGoalLogic goal(b.board->Pieces(), b.lists, Goal(0, true), &configuration);
    // Three bubbles are on the board and four generators are still to come, which makes 7.
    EXPECT_EQ(goal.GoalAmountLeft(), 3 + 4);
    std::vector<IPiece*> added;
    int changes = 0;
    auto onAdded = goal.PieceAdded().Subscribe([&](IPiece* piece) { added.push_back(piece); });
    auto onChanged = goal.GoalStateChanged().Subscribe([&] { ++changes; });
    // Each of these four arrivals lowers the number still expected by one and raises the number on
    // the board by one, so the sum stays at 7. Each raises the state change, but none is reported
    // as an added piece.
    for (std::int32_t x : {0, 1, 2, 3})
        b.Generator(x);
    EXPECT_EQ(goal.GoalAmountLeft(), 7) << "anticipated generators only move to the board";
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(changes, 4);
    // All four expected generators have arrived, so this one is new to the goal: the amount rises
    // to 8 and the piece is reported as added.
    IPiece* fifth = b.Generator(4);
    EXPECT_EQ(goal.GoalAmountLeft(), 8);
    EXPECT_EQ(added, std::vector<IPiece*>{fifth});
    EXPECT_FALSE(goal.IsGoalComplete());
    EXPECT_EQ(goal.GoalDistanceLeft(), 8) << "the tracked pieces";
}

TEST(BubbleGoalLogic, UnlimitedOrFixedGoalsCountNoGeneratorInAdvance) {
    Board b;
    ASSERT_TRUE(b.Ready());
    for (std::int32_t x : {0, 1, 2})
        b.Bubble(x);
    const auto unlimited = Predetermined(true);
    // Unlimited spawns have no final number, so only the three bubbles on the board count. The
    // next two checks show that a fixed goal keeps its own 5 and that a missing configuration adds
    // nothing.
    EXPECT_EQ(BubbleGoalLogic(b.board->Pieces(), b.lists, Goal(0, true), &unlimited).GoalAmountLeft(), 3);
    const auto limited = Predetermined(false);
    EXPECT_EQ(BubbleGoalLogic(b.board->Pieces(), b.lists, Goal(5, false), &limited).GoalAmountLeft(), 5);
    EXPECT_EQ(BubbleGoalLogic(b.board->Pieces(), b.lists, Goal(0, true), nullptr).GoalAmountLeft(), 3);
}

// Goal of 4 with bubbles of 1, 1 and 3 hit points and a spawner giving 2: 1 + 1 + 3, then 2 for
// the missing bubble, and the larger of 4 and 7.
TEST(BubbleGoalLogic, DistanceCountsTheWeakestBubblesThenTheSpawnedOnes) {
    Board b;
    ASSERT_TRUE(b.Ready());
    // The weak bubbles stand on either side of the strong one, so taking them in board order would
    // give a different sum for a goal of 2: 1 + 3 instead of 1 + 1.
    b.Bubble(0, 1);
    b.Bubble(1, 3);
    b.Bubble(2, 1);
    SpawningConfiguration configuration;
    auto spawner = std::make_shared<Spawner>();
    spawner->PieceId = "c";
    // The health state on the spawner gives the strength of bubbles that are not on the board yet.
    auto health = std::make_shared<HealthState>();
    health->SetHitPoints(2);
    spawner->PieceStates.push_back(health);
    configuration.Spawners.push_back(spawner);
    BubbleGoalLogic goal(b.board->Pieces(), b.lists, Goal(4, false), &configuration);
    EXPECT_EQ(goal.GoalDistanceLeft(), 7);
    // A goal of 2 is met by the two weakest bubbles, 1 + 1 = 2, and needs no spawned one. A goal
    // of 0 needs no bubble, so its distance is 0.
    EXPECT_EQ(BubbleGoalLogic(b.board->Pieces(), b.lists, Goal(2, false), &configuration).GoalDistanceLeft(),
              2);
    EXPECT_EQ(BubbleGoalLogic(b.board->Pieces(), b.lists, Goal(0, false), &configuration).GoalDistanceLeft(),
              0);
}

TEST(BubbleGoalLogic, CollectingCountsDownAFixedGoalAndRemovalsReportThePiece) {
    Board b;
    ASSERT_TRUE(b.Ready());
    IPiece* bubble = b.Bubble(0);
    BubbleGoalLogic goal(b.board->Pieces(), b.lists, Goal(2, false), nullptr);
    EXPECT_TRUE(goal.IsMatch("c", MatchColors::Red)) << "colours are ignored";
    EXPECT_TRUE(goal.IsMatch("lbd", MatchColors::None));
    EXPECT_FALSE(goal.IsMatch("n", MatchColors::None));
    std::vector<IPiece*> collected;
    auto s = goal.PieceCollected().Subscribe([&](IPiece* piece) { collected.push_back(piece); });
    // Consuming lowers the count from 2 to 1 but leaves the bubble on the board, so its cell still
    // contributes. The cell beside it holds only a box and does not.
    goal.ConsumePieceToGoal(bubble);
    EXPECT_EQ(goal.GoalAmountLeft(), 1);
    EXPECT_TRUE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(Coord(0, 0))));
    EXPECT_FALSE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(Coord(1, 0))));
    // Consuming and then removing the bubble must report it once in all, not once for each.
    b.board->Pieces().Remove(bubble);
    EXPECT_EQ(collected, std::vector<IPiece*>{bubble});
    // The first of these brings the count from 1 to 0, and the second finds it already at 0 and
    // leaves it there.
    goal.ConsumePieceToGoal(b.Bubble(1));
    goal.ConsumePieceToGoal(b.Bubble(2));
    EXPECT_EQ(goal.GoalAmountLeft(), 0) << "never below zero";
    EXPECT_TRUE(goal.IsGoalComplete());
    // This cell holds a bubble by now, but a completed goal takes no contribution from any cell.
    EXPECT_FALSE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(Coord(1, 0))));
}

TEST(BubbleGoalLogic, PiecesMarkedToBeIgnoredRaiseNothing) {
    Board b;
    ASSERT_TRUE(b.Ready());
    BubbleGoalLogic goal(b.board->Pieces(), b.lists, Goal(0, true), nullptr);
    int events = 0;
    auto added = goal.PieceAdded().Subscribe([&](IPiece*) { ++events; });
    auto collected = goal.PieceCollected().Subscribe([&](IPiece*) { ++events; });
    auto changed = goal.GoalStateChanged().Subscribe([&] { ++events; });
    // The exit state is added in the initialiser, so the piece already carries it when its arrival
    // is announced. Added after creation, it would come too late to silence that event.
    IPiece* clone = b.board->Pieces().CreatePieceAt(
        "c", Coord(0, 0), [](IPiece* p) { p->States().AddState(std::make_shared<PortalExitState>()); });
    IPiece* entering = b.Bubble(1);
    // The plain bubble raises two events, one for the added piece and one for the changed state. A
    // total of 2 therefore also shows that the clone raised none.
    const int beforeEntering = events;
    // Once it carries the entry state, the bubble's removal must not count as collected, so the
    // total stays at 2.
    entering->States().AddState(std::make_shared<PortalEntryState>());
    b.board->Pieces().Remove(entering);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(beforeEntering, 2) << "only the plain bubble's arrival";
    EXPECT_EQ(events, beforeEntering);
}

TEST(BubbleGoalLogicFactory, ServesTheBubbleGoalOfTheLevel) {
    ElementBoard b({"n"}, {{'n', {"n"}}}, R"([{"id":"c","pg":3}])");
    ASSERT_TRUE(b.Ready());
    // The goal is made by the board from the level's own goal list, not by the test, so the cast
    // shows which class the factory chose.
    const auto& goals = b.board->GetSystem<GoalsTracker>()->CollectGoals();
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_NE(dynamic_cast<BubbleGoalLogic*>(goals.front().get()), nullptr);
}

// The game's own bubble generator is the one the goal counts: it once carried another id, and a
// clear-all bubble goal was reported complete while its generators still had bubbles to give.
TEST(BubbleGoalLogic, TheShippedBubbleGeneratorIsACountableOne) {
    // The game's own definitions are read here instead of a fixture, so a changed id in the
    // shipped data makes this test fail.
    const std::string text = TestSupport::ReadFile(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) /
                                                   "GameBoard/PieceDefinitions.json");
    const auto parsed = KorvaneModules::JSON::JsonText::Read(text);
    ASSERT_TRUE(parsed && parsed->AsObject() != nullptr);
    const KorvaneModules::JSON::Value* definitions = parsed->AsObject()->Find("definitions");
    ASSERT_TRUE(definitions != nullptr && definitions->AsArray() != nullptr);
    std::vector<std::string> generators;
    for (const auto& definition : *definitions->AsArray()) {
        const auto* record = definition.AsObject();
        const auto* name = record != nullptr ? record->Find("name") : nullptr;
        // Records are matched by name because the id is the very thing under test. A record
        // without a text name is passed over.
        if (name == nullptr || name->AsString() == nullptr || *name->AsString() != "BubbleGeneratorPiece")
            continue;
        generators.push_back(*record->Find("id")->AsString());
    }
    // Exactly one match is required, so a renamed definition fails here and does not leave the
    // check below with an empty list.
    ASSERT_EQ(generators.size(), 1u);
    const auto& countable = BubbleGoalLogic::CountableBubbleGenerators;
    EXPECT_NE(std::find(countable.begin(), countable.end(), generators[0]), countable.end()) << generators[0];
}

} // namespace
} // namespace BubbleGoalLogicTest
