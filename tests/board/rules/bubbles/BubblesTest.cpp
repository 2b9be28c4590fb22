/*
 * Checks how bubbles, the "c" pieces on the top layer, are popped and blown on small boards drawn
 * as rows of letters. A test builds a Board, asserts Ready(), covers cells where it needs bubbles,
 * then hits a main piece or calls BubbleAttackSystem directly. A killed piece acts through its
 * death: a plain one pops the bubble over it, a blower puts bubbles at offsets from its cell and
 * may hold gravity there. Blown bubbles are checked with no tick in between, while effects that
 * wait for a removal or a timer need Ticks() first.
 */
#include "board/rules/bubbles/Bubbles.h"

#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace BubblesTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Blowers over (0, 1) and (0, -1), with the bubbles' own health, 3 and 0 (left alone); an edge
// blower; one without offsets; the one-hit generator.
const std::string kDefinitions = R"(
  {"id": "t_blower", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "spawnAtCoords": [{"x": 0, "y": 1}, {"x": 0, "y": -1}]}]},
  {"id": "t_blower3", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "pieceToSpawnHitPoints": 3,
    "spawnAtCoords": [{"x": 0, "y": 1}, {"x": 0, "y": -1}]}]},
  {"id": "t_blower0", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "pieceToSpawnHitPoints": 0,
    "spawnAtCoords": [{"x": 0, "y": 1}]}]},
  {"id": "t_blower_far", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "spawnAtCoords": [{"x": 1, "y": 0}, {"x": 3, "y": 0}]}]},
  {"id": "t_blower_none", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "BubbleSpawner", "bubblePieceDefinition": "c"}]},
  {"id": "t_gen", "name": "T", "boardLayer": 1, "hitFlags": 6,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "BubbleGenerator1Hp"}]},
  {"id": "t_hold", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "blockGravity": 0.5, "spawnAtCoords": [{"x": 0, "y": 1}]}]},
  {"id": "t_hold_none", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "c", "blockGravity": 0.5}]},
  {"id": "t_hold_unknown", "name": "T", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1},
   {"type": "BubbleSpawner", "bubblePieceDefinition": "no_such_bubble", "blockGravity": 0.5,
    "spawnAtCoords": [{"x": 0, "y": 1}]}]}
)";

class Board : public ElementBoard {
public:
    // Rows run from the top down, so the last string is y = 0: {"n", "0"} puts the blower at (0,
    // 0) and the plain piece at (0, 1), which is where the blower's offset (0, 1) points.
    explicit Board(const std::vector<std::string>& rows)
        : ElementBoard(rows,
                       {{'n', {"n"}},
                        {'X', {"Box"}},
                        {'h', {"h"}},
                        {'B', {"t_blower"}},
                        {'3', {"t_blower3"}},
                        {'0', {"t_blower0"}},
                        {'F', {"t_blower_far"}},
                        {'E', {"t_blower_none"}},
                        {'G', {"t_gen"}},
                        {'H', {"t_hold"}},
                        {'N', {"t_hold_none"}},
                        {'U', {"t_hold_unknown"}}},
                       R"([{"id":"n","pg":500}])", kDefinitions) {}

    // Looks at the layer and not at the kind of piece, so a cage would be returned as well.
    IPiece* BubbleAt(std::int32_t x, std::int32_t y) const { return PieceAt(x, y, BoardLayer::Top); }
    IPiece* Cover(std::int32_t x, std::int32_t y) { return Create("c", Coord(x, y)); }
    BubbleAttackSystem& Bubbles() const { return *board->GetSystem<BubbleAttackSystem>(); }
    // Reads the dying state, so it needs a pointer taken before the hit rather than a new lookup
    // by cell.
    static bool Popped(const IPiece* bubble) { return bubble->IsDying(); }
    // At() finds the main piece even under a bubble, so a bubble that pops after this does so
    // through the death below it.
    void Kill(std::int32_t x, std::int32_t y) { HitPiece(At(x, y), 5); }
    bool GravityHeld(std::int32_t x, std::int32_t y) const {
        return board->GetSystem<IGravitySystem>()->IsCellGravityBlocked(board->Cells().Get(Coord(x, y)));
    }
};

TEST(BubbleAttackSystem, AMainPieceThatClearsBubblesPopsTheOneAboveItOnRemoval) {
    Board b({"nnX"});
    ASSERT_TRUE(b.Ready());
    IPiece* over = b.Cover(0, 0);
    IPiece* kept = b.Cover(1, 0);
    IPiece* overBox = b.Cover(2, 0);
    ASSERT_TRUE(over != nullptr && kept != nullptr && overBox != nullptr);
    // Has to be set before the kill, since the removal that follows is what consults it.
    b.At(1, 0)->GetState<ClearBubbleOnDeath::State>()->IsClearDisabled = true;
    b.Kill(0, 0);
    b.Kill(1, 0);
    b.Kill(2, 0);
    // The pop belongs to the removal of the main piece. Without these steps the two bubbles
    // expected to stay could pass just because nothing had been removed yet.
    b.Ticks(2);
    EXPECT_TRUE(Board::Popped(over));
    EXPECT_FALSE(Board::Popped(kept)) << "its removal was marked to pop nothing";
    EXPECT_FALSE(Board::Popped(overBox)) << "a box does not clear bubbles";
}

TEST(BubbleAttackSystem, TheGuardAbsorbsOnePopAndTheNextOnePops) {
    Board b({"X"});
    ASSERT_TRUE(b.Ready());
    IPiece* bubble = b.Cover(0, 0);
    bubble->GetState<BubbleState>()->DontClearWhenMainPieceIsRemoved = true;
    ICell* cell = b.board->Cells().Get(Coord(0, 0));
    // The first hit is spent on the flag: it goes back to false and the bubble lives. The second
    // hit, by coordinate this time, finds no guard and pops it.
    b.Bubbles().TryHitCell(cell);
    EXPECT_FALSE(Board::Popped(bubble));
    EXPECT_FALSE(bubble->GetState<BubbleState>()->DontClearWhenMainPieceIsRemoved);
    b.Bubbles().TryHitCoord(Coord(0, 0));
    EXPECT_TRUE(Board::Popped(bubble));
    // A null cell and a coordinate off this 1x1 board must simply be ignored; there is nothing to
    // expect beyond the calls returning.
    b.Bubbles().TryHitCell(nullptr);
    b.Bubbles().TryHitCoord(Coord(5, 5));
}

// A cage shares the top layer with bubbles, so being on that layer must not be enough to get
// popped.
TEST(BubbleAttackSystem, LeavesTopPiecesThatAreNoBubbles) {
    Board b({"X"});
    ASSERT_TRUE(b.Ready());
    IPiece* cage = b.Create("cg", Coord(0, 0));
    ASSERT_NE(cage, nullptr);
    b.Bubbles().TryHitCoord(Coord(0, 0));
    EXPECT_FALSE(cage->IsDying());
}

TEST(BubbleSpawner, BlowsBubblesAroundItsOriginAtTheirDistanceFromIt) {
    Board b({"nnn", "nBn", "nnn"});
    ASSERT_TRUE(b.Ready());
    b.Kill(1, 1);
    // The blower at (1, 1) has offsets (0, 1) and (0, -1), giving these two cells. The offsets
    // average to (0, 0), so the origin is (1, 1) and both bubbles are 1 away.
    for (const Coord at : {Coord(1, 2), Coord(1, 0)}) {
        IPiece* bubble = b.BubbleAt(at.x, at.y);
        ASSERT_NE(bubble, nullptr) << at.ToString();
        const auto* state = bubble->GetState<BubbleState>();
        EXPECT_TRUE(state->IsRuntimeSpawnedBubble);
        EXPECT_FLOAT_EQ(state->DistanceFromSpawnSource, 1.0f) << "the origin is the blower's own cell";
        EXPECT_EQ(bubble->GetState<HealthState>()->HitPoints(), 1) << "the bubble's own health";
    }
    EXPECT_EQ(b.Count("c"), 2);
}

TEST(BubbleSpawner, RefreshesABubbleAlreadyThereAndSetsTheHitPointsItIsGiven) {
    Board b({"nnn", "n3n", "nnn"});
    ASSERT_TRUE(b.Ready());
    IPiece* existing = b.Cover(1, 2);
    // One target, (1, 2), is already covered and the other, (1, 0), is free. The covered one keeps
    // its piece, which is now marked as spawned at runtime and given the same 3 hit points as the
    // new one.
    b.Kill(1, 1);
    EXPECT_EQ(b.Count("c"), 2) << "no second bubble over the covered cell";
    EXPECT_EQ(b.BubbleAt(1, 2), existing);
    EXPECT_TRUE(existing->GetState<BubbleState>()->IsRuntimeSpawnedBubble);
    for (const IPiece* bubble : {b.BubbleAt(1, 2), b.BubbleAt(1, 0)})
        EXPECT_EQ(bubble->GetState<HealthState>()->HitPoints(), 3);
}

TEST(BubbleSpawner, SkipsOffsetsOffTheBoardAndBlowsNothingWithoutOffsets) {
    Board b({"nFnEn0"});
    ASSERT_TRUE(b.Ready());
    // Offsets (1, 0) and (3, 0) from (1, 0) give cells (2, 0) and (4, 0). Their mean is (2, 0), so
    // the origin is (3, 0), one cell from the bubble at (2, 0).
    b.Kill(1, 0);
    EXPECT_NE(b.BubbleAt(2, 0), nullptr);
    EXPECT_FLOAT_EQ(b.BubbleAt(2, 0)->GetState<BubbleState>()->DistanceFromSpawnSource, 1.0f)
        << "the origin is the mean offset, (3, 0)";
    EXPECT_NE(b.BubbleAt(4, 0), nullptr);
    b.Kill(3, 0);
    EXPECT_EQ(b.Count("c"), 2) << "no offsets, no bubbles";
    b.Kill(5, 0);
    EXPECT_EQ(b.Count("c"), 2) << "(5, 1) is no cell";
}

// The hold comes first: a spawner that blows nothing, for want of offsets or of a known bubble,
// still keeps its cell empty for its time.
TEST(BubbleSpawner, HoldsGravityInItsCellWhetherOrNotItBlowsBubbles) {
    struct Case {
        const char* name;
        char spawner;
        int bubbles;
    };
    // The expected hold is the same in the three cases; just the number of bubbles differs, so a
    // spawner that gave up early would fail the last two.
    for (const Case c : {Case{"with offsets", 'H', 1}, Case{"without offsets", 'N', 0},
                         Case{"with an unknown bubble", 'U', 0}}) {
        SCOPED_TRACE(c.name);
        Board b({"n", std::string(1, c.spawner)});
        ASSERT_TRUE(b.Ready());
        ASSERT_FALSE(b.GravityHeld(0, 0));
        b.Kill(0, 0);
        // No tick has run since the kill, so the hold must begin in the same step as the death.
        EXPECT_TRUE(b.GravityHeld(0, 0));
        EXPECT_EQ(b.Count("c"), c.bubbles);
        b.Ticks(30); // 0.6 s of 0.02 s steps
        EXPECT_FALSE(b.GravityHeld(0, 0)) << "the hold lasts its 0.5 s";
    }
}

// Zero means "no override" here. Taken literally it would give a bubble without hit points;
// instead the bubble keeps its own 1.
TEST(BubbleSpawner, AHitPointOverrideOfZeroLeavesTheBubblesHealth) {
    Board b({"n", "0"});
    ASSERT_TRUE(b.Ready());
    b.Kill(0, 0);
    ASSERT_NE(b.BubbleAt(0, 1), nullptr);
    EXPECT_EQ(b.BubbleAt(0, 1)->GetState<HealthState>()->HitPoints(), 1);
}

TEST(BubbleGenerator1Hp, FreesItsCellInTheStepItsDeathStarts) {
    Board b({"G"});
    ASSERT_TRUE(b.Ready());
    // Kept because the cell lets go of the generator at once, and At() can no longer find it after
    // the kill.
    IPiece* generator = b.At(0, 0);
    bool removed = false;
    auto s = generator->Removed().Subscribe([&] { removed = true; });
    b.Kill(0, 0);
    // Leaving the cell and being removed are two moments: the cell is free right after the hit,
    // while Removed() is raised within the next two steps.
    EXPECT_EQ(b.At(0, 0), nullptr);
    EXPECT_FALSE(removed) << "still a board piece until its death ends";
    b.Ticks(2);
    EXPECT_TRUE(removed);
}

// A rocket that fires pops the bubble over its own cell.
TEST(BubbleAttackSystem, APowerPiecesLethalHitPopsTheBubbleOverItsCell) {
    Board b({"nnn", "nhn", "nnn"});
    ASSERT_TRUE(b.Ready());
    IPiece* bubble = b.Cover(1, 1);
    // The pop is expected from the hit itself, as no tick runs before the check.
    b.HitPiece(b.At(1, 1));
    EXPECT_TRUE(Board::Popped(bubble));
}

} // namespace
} // namespace BubblesTest
