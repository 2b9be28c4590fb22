/*
 * Checks how a compass takes hits, opens and is counted for a goal, on small boards built from
 * text rows whose last row is y = 0. Hits come in through an attack scope, a cluster tap or
 * HitPiece; they lower the hit points in CompassState, and an opened box turns its piece
 * collectable and can fire the intro trigger. The goal tests collect the pieces directly and read
 * the goal's counts. States, systems and scopes used here belong to the board that made them, so
 * each test looks them up after Ready() and keeps the board to its end.
 */
#include "board/rules/compass/Compass.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/element_support/GoalCounting.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace CompassTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Builds the state list of one piece: CompassWith(3) gives
// [{"_type_":"CompassState","hp":3,"io":false}]. The flag is spelled out as a word because JSON
// has no other form for it.
std::string CompassWith(int hp, bool open = false) {
    return R"([{"_type_":"CompassState","hp":)" + std::to_string(hp) + R"(,"io":)" +
           (open ? "true" : "false") + "}]";
}

// What a compass heard, from the moment it is watched.
struct Heard {
    int hits = 0;
    int opened = 0;
    std::vector<Engine::Subscription> subscriptions;

    // The callbacks hold this, so a Heard must stay where it was built for as long as the compass
    // can raise its events.
    explicit Heard(CompassState& state) {
        subscriptions.push_back(state.HitTaken().Subscribe([this] { ++hits; }));
        subscriptions.push_back(state.BoxOpened().Subscribe([this] { ++opened; }));
    }
};

// Carries no data: its presence in a piece's Busyness() is what makes the piece busy.
class Busy final : public IBusyState {};

// Each hit comes in a scope of its own, because one scope can damage the box only once. From 3 hit
// points the hits leave 2, 1 and 0, so the open flag and the collectability both flip at i == 2
// and not before.
TEST(Compass, OpensOnTheHitThatSpendsItsLastHitPoint) {
    ElementBoard b({"....", ".C.."}, {{'C', {"comp", CompassWith(3)}}});
    ASSERT_TRUE(b.Ready());
    IPiece* compass = b.At(1, 0);
    auto& state = *compass->GetState<CompassState>();
    Heard heard(state);
    auto* attacks = b.board->GetSystem<AttackSystem>();
    const AttackScope* last = nullptr;
    for (int i = 0; i < 3; ++i) {
        AttackScope& scope = attacks->CreateAttackScope(0);
        scope.DirectHitCell(Coord(1, 0), HitType::Power);
        last = &scope;
        EXPECT_EQ(state.IsOpen(), i == 2) << i;
        EXPECT_EQ(compass->GetState<DynamicCollectabilityState>()->CanBeCollected(), i == 2) << i;
    }
    EXPECT_EQ(heard.hits, 3);
    EXPECT_EQ(heard.opened, 1);
    // The state remembers the scope whose hit opened it. Scopes are compared by address, so the
    // loop must bind the returned scope by reference; a copy would never match.
    EXPECT_EQ(state.OpenAttackScope, last);
    EXPECT_EQ(state.HitPoints(), 0);
    // A fresh scope, so that the refusal comes from the open box and not from the rule of one hit
    // per scope.
    attacks->CreateAttackScope(0).DirectHitCell(Coord(1, 0), HitType::Power);
    EXPECT_EQ(heard.hits, 3) << "an open box takes no hit";
    EXPECT_FALSE(compass->IsDying()) << "it leaves the board only when collected";
}

// The tap on the corner red at (0, 2) clears three reds, of which (1, 2) and (0, 1) touch the
// compass at (1, 1). Both belong to one clear, so 3 hit points become 2 and not 1. The bottom row
// alternates its colours, so it forms no cluster.
TEST(Compass, OneClusterClearDamagesItOnce) {
    // Three reds in an L round the compass: two of them neighbour it.
    ElementBoard b({"rr..", "rC..", "byby"}, {{'r', {"n", R"([{"_type_":"ColorableState","hp":1}])"}},
                                              {'b', {"n", R"([{"_type_":"ColorableState","hp":4}])"}},
                                              {'y', {"n", R"([{"_type_":"ColorableState","hp":8}])"}},
                                              {'C', {"comp", CompassWith(3)}}});
    ASSERT_TRUE(b.Ready());
    auto& state = *b.At(1, 1)->GetState<CompassState>();
    Heard heard(state);
    b.board->GetSystem<BoardInput>()->HandleInput(DetectedInput(Coord(0, 2)), false);
    b.Ticks(3);
    EXPECT_EQ(heard.hits, 1);
    EXPECT_EQ(state.HitPoints(), 2);
}

// The definition sets multipleHitsPerScope, so it would let the second hit in; the compass's own
// filter stops it. Two hits in one scope take 3 to 2, where two scopes would leave 1.
TEST(Compass, TheFilterRefusesAScopeItHasLetThroughEvenWhereTheDefinitionAllowsMore) {
    const std::string twice = R"({"id": "comp2", "name": "C2", "readableName": "C2", "boardLayer": 1,
        "hitFlags": 6, "multipleHitsPerScope": true, "components": [{"type": "Compass"},
        {"type": "DynamicCollectability"}]})";
    ElementBoard b({"C."}, {{'C', {"comp2", CompassWith(3)}}}, R"([{"id":"n","pg":500}])", twice);
    ASSERT_TRUE(b.Ready());
    auto& state = *b.At(0, 0)->GetState<CompassState>();
    AttackScope& scope = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
    scope.DirectHitCell(Coord(0, 0), HitType::Power);
    scope.DirectHitCell(Coord(0, 0), HitType::Power);
    EXPECT_EQ(state.HitPoints(), 2);
}

// A free compass loses the full damage: 1 - 2 gives -1, with no clamp at zero. A busy one keeps at
// least one hit point: 3 - 5 would be -2 but ends at 1, so it cannot open while it is busy.
TEST(Compass, DamageAndBusyDamage) {
    struct Case {
        int hp;
        int damage;
        bool busy;
        int expectedHp;
        bool open;
    };
    const Case cases[] = {
        {1, 2, false, -1, true}, // below zero, and open
        {3, 5, true, 1, false},  // busy: worn down to one
        {1, 5, true, 1, false},  // busy: never opened
        {2, 1, true, 1, false},
    };
    for (const Case& c : cases) {
        ElementBoard b({"C."}, {{'C', {"comp", CompassWith(c.hp)}}});
        ASSERT_TRUE(b.Ready());
        IPiece* compass = b.At(0, 0);
        // Set before the hit, because the limit of one hit point applies when the damage is taken.
        if (c.busy) compass->Busyness().Set(std::make_shared<Busy>());
        b.HitPiece(compass, c.damage);
        const auto& state = *compass->GetState<CompassState>();
        EXPECT_EQ(state.HitPoints(), c.expectedHp) << c.hp << " " << c.damage;
        EXPECT_EQ(state.IsOpen(), c.open) << c.hp << " " << c.damage;
    }
}

// A is stored open, B has no hit points left and C has no state record, so these three start open;
// D has 2 hit points and starts closed.
TEST(Compass, StartsOpenWhenLoadedOpenOrWithoutHitPoints) {
    ElementBoard b({"ABCD"}, {{'A', {"comp", CompassWith(3, true)}},
                              {'B', {"comp", CompassWith(0)}},
                              {'C', {"comp"}},
                              {'D', {"comp", CompassWith(2)}}});
    ASSERT_TRUE(b.Ready());
    for (std::int32_t x = 0; x < 4; ++x) {
        const IPiece* compass = b.At(x, 0);
        ASSERT_NE(compass, nullptr) << x;
        const bool open = x < 3;
        EXPECT_EQ(compass->GetState<CompassState>()->IsOpen(), open) << x;
        // An open compass reports 0 even for A, whose record says 3.
        EXPECT_EQ(compass->GetState<CompassState>()->HitPoints(), open ? 0 : 2) << x;
        EXPECT_EQ(compass->GetState<DynamicCollectabilityState>()->CanBeCollected(), open) << x;
    }
}

TEST(Compass, OpeningAwayFromTheCollectingCellsFiresTheDynamicIntroTrigger) {
    // The bottom row collects; an open compass on it is collected at once.
    ElementBoard b({"Cn", "nC"}, {{'C', {"comp", CompassWith(1)}}, {'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    // The trigger is a component of the definition, not of one piece, so this single subscription
    // covers both compasses.
    auto* trigger = b.At(0, 1)->Definition().GetComponent<LevelIntroPieceTrigger>();
    ASSERT_NE(trigger, nullptr);
    std::vector<std::string> fired;
    auto heard = trigger->OnTriggered().Subscribe([&](const std::string& id) { fired.push_back(id); });
    // The compass at (1, 0) stands on the bottom row and goes first, so that an empty list shows
    // it fired nothing; the one at (0, 1) then fires from the row above.
    b.HitPiece(b.At(1, 0));
    EXPECT_TRUE(fired.empty()) << "opened on a collecting cell";
    b.HitPiece(b.At(0, 1));
    EXPECT_EQ(fired, std::vector<std::string>{"comp_Dynamic"});
}

TEST(CompassGoal, AClearAllGoalCountsTheCompassesCollectedAndStopsAtZero) {
    ElementBoard b({"CCCC.", "nnnn."}, {{'C', {"comp", CompassWith(2)}}, {'n', {"n"}}},
                   R"([{"id":"comp","pg":0,"ca":true}])");
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
    ASSERT_NE(dynamic_cast<CompassGoalLogic*>(&goal), nullptr);
    // The record asks for 0 pieces, but a clear-all goal takes its amount from the compasses on
    // the board, here 4.
    EXPECT_EQ(goal.GoalAmountLeft(), 4);
    EXPECT_TRUE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 1)));
    EXPECT_FALSE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 0)));
    EXPECT_TRUE(goal.IsMatch("comp", MatchColors::Red)) << "colours are ignored";
    EXPECT_FALSE(goal.IsMatch("n", MatchColors::None));
    int collected = 0;
    auto heard = goal.PieceCollected().Subscribe([&](IPiece*) { ++collected; });
    // One compass more than the goal counted, made after it.
    IPiece* extra = b.Create("comp", Coord(4, 1));
    EXPECT_EQ(goal.GoalAmountLeft(), 4);
    // The amount was fixed when the goal was set up, while the distance takes in the compass added
    // since: 4 against 5.
    EXPECT_EQ(goal.GoalDistanceLeft(), 5);
    for (std::int32_t x = 0; x < 4; ++x) {
        EXPECT_FALSE(goal.IsGoalComplete());
        b.board->Pieces().CollectForGoal(b.At(x, 1));
    }
    EXPECT_TRUE(goal.IsGoalComplete());
    // The fifth collection still raises PieceCollected, but the amount left stays at 0 instead of
    // going to -1.
    b.board->Pieces().CollectForGoal(extra);
    EXPECT_EQ(goal.GoalAmountLeft(), 0) << "an extra compass does not reopen the goal below zero";
    EXPECT_EQ(collected, 5);
    EXPECT_FALSE(goal.CellContributesTowardsActiveGoal(b.board->Cells().Get(0, 1)));
}

// Without the "ca" flag the goal takes its amount from "pg", so 1 is left although two compasses
// are on the board, and the compass logic is not used.
TEST(CompassGoal, AFixedAmountGoalIsTheDefaultCount) {
    ElementBoard b({"CC", "nn"}, {{'C', {"comp", CompassWith(2)}}, {'n', {"n"}}},
                   R"([{"id":"comp","pg":1}])");
    ASSERT_TRUE(b.Ready());
    IGoalData& goal = *b.board->GetSystem<GoalsTracker>()->CollectGoals().front();
    EXPECT_EQ(dynamic_cast<CompassGoalLogic*>(&goal), nullptr);
    EXPECT_EQ(goal.GoalAmountLeft(), 1);
}

TEST(CompassState, RecordsRoundTripAndHostileOnesAreRefused) {
    ElementBoard b({"C"}, {{'C', {"comp", CompassWith(5)}}});
    ASSERT_TRUE(b.Ready());
    EXPECT_EQ(b.At(0, 0)->GetState<CompassState>()->HitPoints(), 5);
    // A negative, oversized or fractional hit point count and a flag given as text each make the
    // whole level fail to decode, with an error logged.
    for (const char* record : {R"("hp":-1)", R"("hp":1000000)", R"("hp":1.5)", R"("io":"yes")"}) {
        const std::string text =
            R"({"_type_":"Lvl","sd":{},"bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],)"
            R"("pcs":[{"x":0,"y":0,"id":"comp","sd":[{"_type_":"CompassState",)" +
            std::string(record) + "}]}]}}";
        // One capture for each record, so that an error from an earlier record cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        EXPECT_EQ(BoardDataCodec::DecodeLevelData(text), nullptr) << record;
        EXPECT_FALSE(log.Errors().empty()) << record;
    }
    CompassState state;
    state.SetHitPoints(2);
    const AttackScope& scope = b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
    state.AddHit(&scope);
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // The copy takes the scopes already counted with it; otherwise the same attack could damage
    // the copied compass again.
    EXPECT_FALSE(static_cast<CompassState&>(*copy).NotYetHitByScopeId(&scope));
    // Set after the copy was made, so the two states now differ in this member alone.
    state.OpenAttackScope = &scope;
    EXPECT_TRUE(state.CompareValues(copy.get())) << "the opening scope is not compared";
    state.SetIsOpen(true);
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

} // namespace
} // namespace CompassTest
