/*
 * Drives a small 4 by 4 board to pin down how level goals count pieces, when they complete and who
 * hears about it. Each test starts from the fixture's SetUp, which defines the piece types and
 * adds a GoalsTracker to the board. Load then hands the tracker its goals as JSON, Put places
 * pieces, and their deaths or removals move the counts. Results are read from the tracker, the
 * goal data it hands out and its collected and added signals.
 */
#include "board/engine/board/AttackSystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalsTracker.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace GoalsTest {

namespace {

using namespace BoardEngine;

// Gives a piece type a ColorableState and leaves it as constructed, so the colour of a test piece
// comes from Put alone.
class TestColorable final : public PieceComponentOf<ColorableState> {
protected:
    void SetInitialState(ColorableState&) const override {}
};
// Adds no behaviour of its own; the IDropCollectible interface marks Gem as a piece whose goal
// progress depends on the cells below it.
class Falls final : public PieceComponent, public IDropCollectible {};
class Busy final : public IBusyState {};

class GoalsTest : public ::testing::Test {
protected:
    // The last number given to Add is the type's hit points: a Box has 2, while 0 leaves a Crate
    // without health. The lists and the registry are made before the tracker because it takes both
    // by reference.
    void SetUp() override {
        builder.Add("Normal").AddComponent(std::make_shared<TestColorable>());
        builder.Add("Box", 1, 2);
        auto crate = std::make_shared<GoalItemsContainer>();
        crate->itemsCount = 2;
        builder.Add("Crate", 1, 0).AddComponent(crate);
        builder.Add("Gem", 1, 0).AddComponent(std::make_shared<Falls>());
        auto collect = std::make_shared<CollectItem>();
        // One coin is worth 3, so counting coins instead of collected items would give a visibly
        // different number.
        collect->collectAmount = 3;
        auto& coin = builder.Add("Coin");
        coin.AddComponent(collect);
        coin.AddComponent(std::make_shared<TestColorable>());
        board = BoardTest::MakeBoard(builder.Build(), 4, 4);
        lists = std::make_unique<PieceTrackingListFactory>(board->Pieces(), board->Cells());
        registry = std::make_unique<GoalLogicFactoryRegistry>(board->Pieces());
        tracker = board->AddSystem(std::make_shared<GoalsTracker>(board->Pieces(), *lists, *registry));
    }
    // The goals argument is the JSON array itself. The extra text is spliced in after the Goals
    // object, still inside sd, so it must bring its own leading comma.
    void Load(const std::string& goals, const std::string& extra = "") {
        level = BoardDataCodec::DecodeLevelData(R"({"sd":{"Goals":{"_type_":"Goals","gl":)" + goals + "}" +
                                                extra + "}}");
        // Guards the dereference below. A fatal assertion returns from this helper only, not from
        // the test that called it.
        ASSERT_NE(level, nullptr);
        tracker->LoadLevelData(*level);
    }
    // Colour and hit points are set in the creation callback, so they belong to the piece as it
    // arrives instead of changing it later. An hp of 0 keeps the type's own hit points, and a
    // colour is ignored for a type without ColorableState.
    IPiece* Put(const std::string& id, Coord at, MatchColors colour = MatchColors::None, int hp = 0) {
        return board->Pieces().CreatePieceAt(id, at, [colour, hp](IPiece* p) {
            if (auto* c = p->GetState<ColorableState>()) c->Colors = colour;
            if (auto* h = p->GetState<HealthState>(); h && hp > 0) h->SetHitPoints(hp);
        });
    }
    BoardTest::DefinitionsBuilder builder;
    std::unique_ptr<GameBoardBase> board;
    std::unique_ptr<PieceTrackingListFactory> lists;
    std::unique_ptr<GoalLogicFactoryRegistry> registry;
    GoalsTracker* tracker = nullptr;
    std::shared_ptr<LevelData> level;
};

TEST_F(GoalsTest, FixedAmountConsumesMatchingPiecesUntilDone) {
    Load(R"([{"id":"Normal","pg":2,"c":1}])");
    std::vector<std::string> events;
    auto sub = tracker->Events().PieceCollected().Subscribe(
        [&](IGoalData* g, IPiece* p) { events.push_back(g->PieceId() + ":" + p->Definition().Id()); });
    GameboardGoals session(*tracker);
    Put("Normal", Coord(0, 0), MatchColors::Blue)->Die(); // wrong colour
    EXPECT_FALSE(tracker->AreAllGoalsComplete());
    Put("Normal", Coord(0, 0), MatchColors::Red)->Die();
    // Not killed at once, so that HasActiveGoal can be asked while one of the two pieces is still
    // missing.
    IPiece* last = Put("Normal", Coord(0, 0), MatchColors::Red);
    EXPECT_TRUE(tracker->HasActiveGoal(last));
    last->Die();
    Put("Normal", Coord(0, 0), MatchColors::Red)->Die(); // goal already done: not counted
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(session.GoalPiecesCollected(), 2);
    EXPECT_TRUE(tracker->AreAllGoalsComplete());
    EXPECT_TRUE(tracker->HasGoalWithId("Normal"));
    EXPECT_TRUE(tracker->IsGoalReached("Normal", MatchColors::Red));
    // No goal has the id Box, and that reads as not reached, not as trivially done.
    EXPECT_FALSE(tracker->IsGoalReached("Box", MatchColors::None));
    // A red piece placed after completion still fits the goal by id and colour, so it is a goal
    // piece, but it no longer has an active goal.
    IPiece* red = Put("Normal", Coord(1, 1), MatchColors::Red);
    EXPECT_FALSE(tracker->HasActiveGoal(red));
    EXPECT_TRUE(tracker->IsGoalPiece(red));
    EXPECT_TRUE(last->States().HasState<PieceCollectedForGoalState>()); // it has health
}

TEST_F(GoalsTest, FixedAmountDistanceTakesTheWeakestFirstAndCountsSpawners) {
    // The expected distance is the sum of the hit points of the boxes on the board, plus a cost
    // for each box still missing from the amount.
    struct Case {
        std::vector<int> boardHitPoints;
        int amount;
        std::string spawner; // the spawning configuration, or empty
        int expected;
    };
    // Worked through: 2 + 1 + 5 = 8 with none missing; 1 + 1 + 3 * 3 = 11 when the three missing
    // boxes come from a spawner at 3 hit points; 1 + 1 + 3 * 1 = 5 both for a spawner that names
    // no hit points and for no spawner; 4 * 1 = 4 on an empty board. The type's own 2 hit points
    // are not used for missing boxes.
    const Case cases[] = {
        {{2, 1, 5}, 3, "", 8},
        {{1, 1}, 5, R"({"pid":"Box","sd":[{"_type_":"HealthState","hp":3}]})", 11},
        {{1, 1}, 5, R"({"pid":"Box"})", 5},
        {{1, 1}, 5, "", 5},
        {{}, 4, "", 4},
    };
    for (const auto& c : cases) {
        // Run again for each case to get a fresh board and tracker; boxes left from the case
        // before would add to the distance.
        SetUp();
        const std::string spawning =
            c.spawner.empty() ? "" : R"(,"SpawnC":{"_type_":"SpawnC","sp":[)" + c.spawner + "]}";
        Load(R"([{"id":"Box","pg":)" + std::to_string(c.amount) + "}]", spawning);
        // The boxes fill one row from the left, so a case can hold at most four of them on this
        // board.
        std::int32_t x = 0;
        for (int hp : c.boardHitPoints)
            Put("Box", Coord(x++, 0), MatchColors::None, hp);
        EXPECT_EQ(tracker->CollectGoals()[0]->GoalDistanceLeft(), c.expected) << c.amount << " " << c.spawner;
    }
}

TEST_F(GoalsTest, DistanceIgnoresDisabledCells) {
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord(0, 0)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    Load(R"([{"id":"Box","pg":3}])");
    // If this box counted, the distance would be 9 + 1 + 1 = 11. It is left out, so three boxes
    // are missing at 1 each.
    Put("Box", Coord(0, 0), MatchColors::None, 9);
    EXPECT_EQ(tracker->CollectGoals()[0]->GoalDistanceLeft(), 3);
}

TEST_F(GoalsTest, ClearAllFollowsTheBoard) {
    // Placed before Load, so the goal opens with an amount of 1 taken from the board, and before
    // the subscriptions, so it leaves no "added" in the events.
    Put("Box", Coord(0, 0));
    Load(R"([{"id":"Box","ca":true}])");
    IGoalData* goal = tracker->CollectGoals()[0].get();
    std::vector<std::string> events;
    auto c = tracker->Events().PieceCollected().Subscribe(
        [&](IGoalData*, IPiece*) { events.push_back("collected"); });
    auto a =
        tracker->Events().PieceAdded().Subscribe([&](IGoalData*, IPiece*) { events.push_back("added"); });
    EXPECT_EQ(goal->GoalAmountLeft(), 1);
    IPiece* second = Put("Box", Coord(1, 0), MatchColors::None, 4);
    // The first box has its type's 2 hit points, the second the 4 passed to Put.
    EXPECT_EQ(goal->GoalDistanceLeft(), 2 + 4);
    // One box is taken off the board directly and the other dies. A clear-all goal reports both as
    // collected.
    board->Pieces().Remove(board->Pieces().GetMainPieceAt(Coord(0, 0)));
    second->Die();
    EXPECT_TRUE(goal->IsGoalComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"added", "collected", "collected"}));
    EXPECT_FALSE(goal->CellContributesTowardsActiveGoal(board->Cells().Get(Coord(1, 0))));
    // Completion is not final for a clear-all goal: a new box opens it again.
    Put("Box", Coord(2, 0));
    EXPECT_FALSE(goal->IsGoalComplete());
    EXPECT_TRUE(tracker->IsCellHoldingGoalPiece(board->Cells().Get(Coord(2, 0))));
}

TEST_F(GoalsTest, ItemsContainerReportsOneCollectionPerItem) {
    IPiece* crate = Put("Crate", Coord(0, 0));
    Load(R"([{"id":"Crate","ca":true}])");
    IGoalData* goal = tracker->CollectGoals()[0].get();
    // A single crate stands for its two items, so the amount left is 2 and not 1.
    EXPECT_EQ(goal->GoalAmountLeft(), 2);
    int collected = 0;
    auto c = tracker->Events().PieceCollected().Subscribe([&](IGoalData*, IPiece*) { ++collected; });
    auto attacks = std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board));
    HitInfo hit;
    hit.piece = crate;
    hit.damage = 3;
    attacks->DirectHit(hit);
    EXPECT_EQ(collected, 2); // one by the hit, the last by the death; the third point is unused
    EXPECT_TRUE(goal->IsGoalComplete());
    EXPECT_FALSE(crate->States().HasState<PieceCollectedForGoalState>()); // no health

    // A separate rule object with the busy flag set is asked directly, so the component shared by
    // the Crate type stays unchanged.
    GoalItemsContainer rule;
    rule.allowNonDeadlyDamageWhileBusy = true;
    IPiece* busy = Put("Crate", Coord(1, 1));
    busy->GetState<GoalItemsContainerState>()->SetHitPoints(4);
    HitInfo big{busy, 5, {}};
    std::int32_t allowed = 0;
    // Damage to a busy container is capped so that one point stays: of 5 damage against 4 hit
    // points, 3 are allowed. At 1 hit point nothing can be taken without emptying it, so the
    // second call refuses.
    EXPECT_TRUE(rule.IsBusyDamageAllowed(big, allowed));
    EXPECT_EQ(allowed, 3);
    busy->GetState<GoalItemsContainerState>()->SetHitPoints(1);
    EXPECT_FALSE(rule.IsBusyDamageAllowed(big, allowed));
}

TEST_F(GoalsTest, CollectItemCountsUpAndMatchesColoursExactly) {
    registry->TryGetGoalLogicFactory("Collect Item");
    auto none = tracker->CreateGoalDataFromDefinition(
        std::make_shared<LevelGoal>(LevelGoal{"Coin", 0, false, MatchColors::None}), false, nullptr);
    // Both logics watch the same pieces and differ only in colour. They are built directly,
    // without the tracker, and must exist before the coins die to count them.
    auto logic = std::make_shared<CollectItemGoalLogic>(
        board->Pieces(), std::make_shared<LevelGoal>(LevelGoal{"Coin", 0, false, MatchColors::Red}));
    auto colourless = std::make_shared<CollectItemGoalLogic>(
        board->Pieces(), std::make_shared<LevelGoal>(LevelGoal{"Coin", 0, false, MatchColors::None}));
    Put("Coin", Coord(0, 0), MatchColors::Red)->Die();
    Put("Coin", Coord(0, 0), MatchColors::Blue)->Die();
    // The red coin adds its 3 items. Had the blue one matched too, the count would be 6.
    EXPECT_EQ(logic->GoalAmountLeft(), 3);
    // Here a goal without a colour does not take coloured coins, unlike a fixed amount goal, where
    // it matches every colour.
    EXPECT_EQ(colourless->GoalAmountLeft(), 0);
    // GoalAmountLeft is a running count for this logic, so 3 does not mean work left to do.
    EXPECT_TRUE(logic->IsGoalComplete());
    EXPECT_EQ(none->GoalAmountLeft(), 0); // fixed amount of 0: made, not wired
}

TEST_F(GoalsTest, SecondaryRulesComeFirst) {
    Load(R"([{"id":"Normal","pg":1},{"id":"Normal","pg":1,"c":1}])");
    struct Consumer : IGoalConsumer {
        std::vector<std::string>* log;
        void ConsumePieceToGoal(IPiece*) override { log->push_back("secondary"); }
    } consumer;
    std::vector<std::string> log;
    consumer.log = &log;
    auto sub =
        tracker->Events().PieceCollected().Subscribe([&](IGoalData*, IPiece*) { log.push_back("primary"); });
    tracker->RegisterSecondaryGoalConsumer(&consumer);
    // The colourless goal matches every colour, so it is found first.
    EXPECT_EQ(tracker->FindGoalData("Normal", MatchColors::Red), tracker->CollectGoals()[0].get());
    Put("Normal", Coord(0, 0), MatchColors::Red)->Die();
    // One death gives three entries: the secondary consumer first, then the colourless goal and
    // the red goal, which both take the same piece.
    EXPECT_EQ(log, (std::vector<std::string>{"secondary", "primary", "primary"}));

    struct Checker : IGoalCompletedChecker {
        bool AreGoalsComplete() const override { return false; }
    } never;
    // Asked before the checker is registered to show that the goals themselves are done; one
    // checker that says no is then enough to hold back completion.
    EXPECT_TRUE(tracker->AreAllGoalsComplete());
    tracker->RegisterGoalCompletedChecker(&never);
    EXPECT_FALSE(tracker->AreAllGoalsComplete());
}

// A consumer registered while a piece is consumed hears the pieces after it, not that one, even
// when the registrations outgrow the list's room.
TEST_F(GoalsTest, ConsumersRegisteredWhileConsumingHearTheNextPiece) {
    Load(R"([{"id":"Normal","pg":5}])");
    struct Consumer : IGoalConsumer {
        GoalsTracker* tracker = nullptr;
        std::vector<std::string>* log = nullptr;
        std::string label;
        std::vector<std::unique_ptr<Consumer>>* later = nullptr; // registered on the first piece
        void ConsumePieceToGoal(IPiece*) override {
            log->push_back(label);
            if (later == nullptr) return;
            for (int i = 0; i < 20; ++i) {
                auto next = std::make_unique<Consumer>();
                next->log = log;
                next->label = "late" + std::to_string(i);
                tracker->RegisterSecondaryGoalConsumer(next.get());
                // Held by unique_ptr so that each consumer keeps its address when this vector
                // grows; the tracker was given raw pointers.
                later->push_back(std::move(next));
            }
            // Cleared so that the second piece does not register another twenty.
            later = nullptr;
        }
    };
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Consumer>> later;
    Consumer first, second;
    first.tracker = tracker;
    first.log = second.log = &log;
    first.label = "first";
    second.label = "second";
    first.later = &later;
    tracker->RegisterSecondaryGoalConsumer(&first);
    tracker->RegisterSecondaryGoalConsumer(&second);
    Put("Normal", Coord(0, 0))->Die();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    Put("Normal", Coord(1, 0))->Die();
    std::vector<std::string> expected{"first", "second"};
    for (int i = 0; i < 20; ++i)
        expected.push_back("late" + std::to_string(i));
    EXPECT_EQ(log, expected);
    // The goal still counts each of the two deaths once, whatever the consumers did meanwhile: 5 -
    // 2 = 3.
    EXPECT_EQ(tracker->CollectGoals()[0]->GoalAmountLeft(), 3);
}

TEST_F(GoalsTest, DropCollectibleWaitsForDisabledCellsBelow) {
    Load(R"([{"id":"Gem","pg":2}])");
    BoardTest::DisabledSet disabled;
    // Rows count upwards from 0, so this is the cell directly below the gem at (0, 2).
    disabled.disabled = {Coord(0, 1)};
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    Put("Gem", Coord(0, 2));
    Put("Gem", Coord(3, 0)); // at the board's edge: nothing below
    IGoalData* goal = tracker->CollectGoals()[0].get();
    EXPECT_FALSE(goal->CellContributesTowardsActiveGoal(board->Cells().Get(Coord(0, 2))));
    EXPECT_TRUE(goal->CellContributesTowardsActiveGoal(board->Cells().Get(Coord(3, 0))));
    // Once the gem's own cell blocks downward gravity, the disabled cell underneath no longer
    // holds back its contribution.
    board->Cells().Get(Coord(0, 2))->Traits().Add(std::make_shared<CellTraitBlockDownwardsGravity>());
    EXPECT_TRUE(goal->CellContributesTowardsActiveGoal(board->Cells().Get(Coord(0, 2))));
}

TEST_F(GoalsTest, RegistryRefusesASecondFactoryOfOneId) {
    // A new registry already holds this factory, so the Register call below is the second one for
    // its id. Lookup is case-sensitive.
    EXPECT_NE(registry->TryGetGoalLogicFactory("Collect Item"), nullptr);
    EXPECT_EQ(registry->TryGetGoalLogicFactory("collect item"), nullptr);
    EXPECT_THROW(registry->Register(std::make_shared<CollectGoalLogicFactory>(board->Pieces())),
                 System::ArgumentException);
}

} // namespace

} // namespace GoalsTest
