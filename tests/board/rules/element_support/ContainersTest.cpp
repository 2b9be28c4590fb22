/*
 * Checks two kinds of container piece: one that must be opened before ordinary hits can take its
 * items, and one that releases a new piece into its cell when broken. Boards are built from rows
 * of characters, with piece states and goals given as JSON. Hits go through attack scopes or the
 * board helper, and the tests then read states, goals and cells, ticking the board where a change
 * takes time. A few rules are also called directly, without an attack.
 */
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/special_piece_container/SpecialPieceContainer.h"
#include "board/rules/two_stage_items_container/TwoStageItemsContainer.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ContainersTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// The hp field holds the number of items left, so Cooler(3) is read back as HitPoints() == 3.
std::string Cooler(int items) {
    return R"([{"_type_":"TwoStageItemsContainerState","hp":)" + std::to_string(items) + "}]";
}

// Each call opens a new scope, and a closed container counts one opening hit per scope. Hits meant
// to be one attack must therefore share the returned reference.
AttackScope& NewAttack(ElementBoard& b) {
    return b.board->GetSystem<AttackSystem>()->CreateAttackScope(0);
}

// Looks at the first goal only, so the board must have been built with one.
std::int32_t GoalLeft(const ElementBoard& b) {
    return b.board->GetSystem<GoalsTracker>()->CollectGoals().front()->GoalAmountLeft();
}

// Closed, it takes power hits only and each attack once: the attack that opens it takes no item;
// open, each later attack takes one per point of damage until the last kills it.
TEST(TwoStageItemsContainer, OpensOnOnePowerAttackThenGivesAnItemPerHit) {
    // Three items make this container start closed; a later test gives it two and finds it open.
    // The goal also asks for 3, so it reaches zero only if every item counts once.
    ElementBoard b({"C"}, {{'C', {"Cooler", Cooler(3)}}}, R"([{"id":"Cooler","pg":3}])");
    ASSERT_TRUE(b.Ready());
    auto* state = b.At(0, 0)->GetState<TwoStageItemsContainerState>();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->IsOpen());
    int opened = 0, removed = 0;
    auto s1 = state->ContainerOpened().Subscribe([&] { ++opened; });
    auto s2 = state->ItemRemoved().Subscribe([&] { ++removed; });

    NewAttack(b).DirectHitCell(Coord(0, 0), HitType::Neighbor);
    EXPECT_EQ(state->CurrentOpenHits, 0) << "a neighbour hit is refused while closed";
    // Kept in a reference so that both power hits belong to one attack; the second must neither
    // open it again nor take an item.
    auto& opening = NewAttack(b);
    opening.DirectHitCell(Coord(0, 0), HitType::Power);
    opening.DirectHitCell(Coord(0, 0), HitType::Power);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(state->CurrentOpenHits, 1) << "one attack, one opening hit";
    EXPECT_EQ(state->HitPoints(), 3);

    // A fresh scope each time makes these three separate attacks, taking the items from 3 to 0.
    for (int attack = 0; attack < 3; ++attack)
        NewAttack(b).DirectHitCell(Coord(0, 0), HitType::Neighbor);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(GoalLeft(b), 0);
    // Right after the last hit the piece may be gone already or still dying, and either is
    // accepted. The ticks below give it time to leave the board.
    EXPECT_TRUE(b.At(0, 0) == nullptr || b.At(0, 0)->IsDying());
    b.Ticks(30);
    EXPECT_EQ(b.Count("Cooler"), 0);
    EXPECT_EQ(GoalLeft(b), 0) << "the container itself is not collected";
}

// An all-health attacker takes the items of a closed container (here capped at two) and leaves it
// closed.
TEST(TwoStageItemsContainer, AnAllHealthAttackTakesItemsWithoutOpeningIt) {
    ElementBoard b({"C"}, {{'C', {"Cooler", Cooler(3)}}}, R"([{"id":"Cooler","pg":3}])");
    ASSERT_TRUE(b.Ready());
    auto* state = b.At(0, 0)->GetState<TwoStageItemsContainerState>();
    AllHealthAttackDamage allHealth;
    // The cap of 2 bounds the loss: 3 items less 2 leave 1, and the goal of 3 likewise drops to 1.
    allHealth.damageCaps.push_back({"Cooler", 2});
    CellAttackInfo attack;
    // Power is the kind of hit that would normally open it, so staying closed shows that the
    // all-health damage is handled differently.
    attack.hitType = HitType::Power;
    attack.at = Coord(0, 0);
    attack.attackScope = &NewAttack(b);
    attack.attackDamage = &allHealth;
    b.board->GetSystem<AttackSystem>()->DirectHitCell(attack);
    EXPECT_EQ(state->HitPoints(), 1);
    EXPECT_FALSE(state->IsOpen());
    EXPECT_EQ(state->CurrentOpenHits, 0);
    EXPECT_EQ(GoalLeft(b), 1);
}

TEST(TwoStageItemsContainer, StartsOpenWithItemsMissingAndNeverDiesOfDamageWhileBusy) {
    ElementBoard b({"C"}, {{'C', {"Cooler", Cooler(2)}}});
    ASSERT_TRUE(b.Ready());
    EXPECT_TRUE(b.At(0, 0)->GetState<TwoStageItemsContainerState>()->IsOpen());

    // The rule is asked directly on a locally made component; only the piece, with its 2 items,
    // comes from the board.
    TwoStageItemsContainer busyTolerant;
    busyTolerant.allowNonDeadlyDamageWhileBusy = true;
    HitInfo hit;
    hit.piece = b.At(0, 0);
    hit.damage = 5;
    // A start value that neither answer produces, so the 1 read below must have been written by
    // the call. Damage of 5 against 2 items is cut to 1, leaving one item.
    std::int32_t allowed = -1;
    EXPECT_TRUE(busyTolerant.IsBusyDamageAllowed(hit, allowed));
    EXPECT_EQ(allowed, 1) << "2 items: at most 1 while busy";
    TwoStageItemsContainer strict;
    // The variable still holds 1 from the call above, so reading 0 shows that a refusal overwrites
    // it.
    EXPECT_FALSE(strict.IsBusyDamageAllowed(hit, allowed));
    EXPECT_EQ(allowed, 0);
}

// ---- special piece container -------------------------------------------------------------------

class FixedDraw final : public KorvaneModules::Random::IRandom {
public:
    explicit FixedDraw(float value) : value_(value) {}
    float GetNextFloat() override { return value_; }
    std::int32_t Range(std::int32_t minValue, std::int32_t) override { return minValue; }
    // Ignores the bounds and returns the value unscaled, so a test passes its draw in units of
    // weight: 2.99 out of a total of 4, not a fraction of one.
    float RangeFloat(float, float) override { return value_; }

private:
    float value_;
};

TEST(SpecialPieceContainerUtils, PicksByRunningWeight) {
    SpecialPieceContainerState state;
    // Weights 3 and 1 give running totals of 3 and 4. Draws below 3 pick the first entry, and a
    // draw of exactly 3 already belongs to the second.
    state.PiecesToSpawn = {{"b", {}, 3.0f}, {"m", {}, 1.0f}};
    for (const auto& [draw, id] :
         std::vector<std::pair<float, std::string>>{{0.0f, "b"}, {2.99f, "b"}, {3.0f, "m"}, {3.99f, "m"}}) {
        FixedDraw random(draw);
        EXPECT_EQ(SpecialPieceContainerUtils::PickPieceToSpawn(state, random).PieceId, id) << draw;
    }
    state.PiecesToSpawn = {{"h", {}, 0.0f}, {"b", {}, 0.0f}};
    FixedDraw zero(0.0f);
    EXPECT_EQ(SpecialPieceContainerUtils::PickPieceToSpawn(state, zero).PieceId, "h")
        << "no weight: the first";

    std::vector<SpecialPieceContainerState::PieceToSpawnInfo> defaults;
    SpecialPieceContainerUtils::SetSpawnDefaults(defaults);
    ASSERT_EQ(defaults.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& info : defaults) {
        ids.push_back(info.PieceId);
        EXPECT_FLOAT_EQ(info.Weight, 1.0f);
    }
    // One id is listed twice, with a different line direction each time, so at equal weights it
    // holds 2 of the 4 shares.
    EXPECT_EQ(ids, (std::vector<std::string>{"h", "h", "b", "m"}));
    const auto* vertical =
        dynamic_cast<const LineAttackFormation::State*>(defaults[0].PieceStates.at(0).get());
    const auto* horizontal =
        dynamic_cast<const LineAttackFormation::State*>(defaults[1].PieceStates.at(0).get());
    // A state of another type would make either cast null, so the test stops here before the
    // pointers are used.
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_EQ(vertical->GetDirection(), LineAttackFormation::Direction::Vertical);
    EXPECT_EQ(horizontal->GetDirection(), LineAttackFormation::Direction::Horizontal);
    EXPECT_TRUE(defaults[2].PieceStates.empty());
}

// Broken, the crate keeps its cell from the pieces above, then releases its one piece there,
// which appears through its own spawn animation.
TEST(SpecialPieceContainer, ReleasesItsPieceIntoItsOwnCell) {
    // A single entry leaves nothing to chance: whatever is drawn, this is the piece released.
    const std::string bomb =
        R"([{"_type_":"SpecialPieceContainerState","ptcf":[{"_type_":"ptsi","pid":"b","pw":1}]}])";
    // Rows are written top first while y counts up from the bottom, so the crate is at (0, 0) and
    // the piece above it at (0, 1).
    ElementBoard b({"n", "X"}, {{'n', {"n"}}, {'X', {"PowerCrate", bomb}}});
    ASSERT_TRUE(b.Ready());
    b.Hit(0, 0);
    b.Ticks(10);
    EXPECT_EQ(b.IdAt(0, 1), "n") << "nothing falls in while the crate breaks";
    b.Ticks(5);
    ASSERT_EQ(b.IdAt(0, 0), "b");
    IPiece* released = b.At(0, 0);
    EXPECT_TRUE(released->Busyness().IsBusyWith<CustomSpawnBusyState>());
    EXPECT_NE(released->GetState<BlockBoosterSpawnAnimation>(), nullptr);
    // Time for the spawn animation to end. The piece above must still be in its old place, since
    // the cell passed straight from the crate to its content.
    b.Ticks(20);
    EXPECT_FALSE(released->IsBusy());
    EXPECT_EQ(b.IdAt(0, 1), "n");
}

// A magic piece released without a colour gets one; a record naming no definition is refused at
// load and the defaults are used.
TEST(SpecialPieceContainer, RecordsAreCheckedAtLoadAndAColourlessMagicGetsAColour) {
    {
        const std::string magic =
            R"([{"_type_":"SpecialPieceContainerState","ptcf":[{"_type_":"ptsi","pid":"m",)"
            R"("ps":[{"_type_":"ColorableState","hp":0}],"pw":1}]}])";
        ElementBoard b({"X"}, {{'X', {"PowerCrate", magic}}});
        ASSERT_TRUE(b.Ready());
        b.Hit(0, 0);
        b.Ticks(40);
        ASSERT_EQ(b.IdAt(0, 0), "m");
        EXPECT_NE(b.At(0, 0)->GetState<ColorableState>()->Colors, MatchColors::None);
    }
    {
        // Capturing starts before the board is built, because the message is logged while the
        // piece states load.
        TestSupport::LogCapture log;
        const std::string bad =
            R"([{"_type_":"SpecialPieceContainerState","ptcf":[{"_type_":"ptsi","pid":"zz","pw":1}]}])";
        ElementBoard b({"X"}, {{'X', {"PowerCrate", bad}}});
        ASSERT_TRUE(b.Ready());
        EXPECT_TRUE(log.Contains(
            "SpecialPieceContainerState of PowerCrate: \"zz\" names no definition; the entry is dropped"));
        b.Hit(0, 0);
        b.Ticks(40);
        // Dropping the bad entry leaves the list empty, so the defaults step in. The draw is not
        // fixed here, hence any of their ids passes.
        const std::string id = b.IdAt(0, 0);
        EXPECT_TRUE(id == "h" || id == "b" || id == "m") << id;
    }
}

} // namespace
} // namespace ContainersTest
