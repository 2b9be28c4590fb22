/*
 * Checks that a damaged piece gets its full hit points back on a tick after a new move has begun,
 * unless it was hit again in that move, a blocker lay on its cell when the move began, or moves
 * are blocked. The move event and the tick are separate steps: the event opens the move, and
 * healing waits for the tick. Tests that need a hit between the two raise the event themselves
 * instead of calling StartMove. Click hits on a damaged piece are also filtered by move.
 */
#include "board/rules/healable/Healable.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>

namespace HealableTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// A healable every hit type reaches, so the filter alone decides.
const std::string kDefinitions = R"(
  {"id": "t_heal", "name": "T", "boardLayer": 1, "hitFlags": 7,
   "components": [{"type": "Health", "hitPoints": 3}, {"type": "Healable"}]}
)";

// The healable under test is at (0, 0) and a Hedge, also healable, at (2, 0). If the board is not
// ready the constructor returns early and both pointers stay null, so a test must assert Ready()
// before using them.
class Board : public ElementBoard {
public:
    Board()
        : ElementBoard({"nnn", "hnH"}, {{'n', {"n"}}, {'h', {"t_heal"}}, {'H', {"Hedge"}}},
                       R"([{"id":"n","pg":500}])", kDefinitions) {
        if (!Ready()) return;
        system = board->GetSystem<HealableSystem>();
        healable = At(0, 0);
        // The handler captures this and no subscription is kept, so the object must not be copied
        // or moved.
        healable->GetState<HealableState>()->WasHealed().Subscribe([this] { ++healed; }).Detach();
    }

    void StartMove() {
        board->GetSystem<BoardInput>()->Events().WillMakeMove().Raise();
        Ticks(1);
    }
    std::int32_t HitPoints(const IPiece* piece) const { return piece->GetState<HealthState>()->HitPoints(); }
    // One hit of `type` on the cell in a fresh scope; true when it landed.
    bool HitCell(Coord at, HitType type) {
        IPiece* piece = At(at.x, at.y);
        // Landing is judged by lost hit points, so a filtered hit gives false. The cell must hold
        // a piece with a health state.
        const std::int32_t before = HitPoints(piece);
        board->GetSystem<AttackSystem>()->CreateAttackScope(0).DirectHitCell(at, type);
        return HitPoints(piece) < before;
    }

    HealableSystem* system = nullptr;
    IPiece* healable = nullptr;
    int healed = 0;
};

TEST(Healable, ADamagedPieceIsBackAtFullHealthWhenTheNextMoveStarts) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.StartMove();
    EXPECT_TRUE(b.HitCell({0, 0}, HitType::Power));
    b.Ticks(3);
    EXPECT_EQ(b.HitPoints(b.healable), 2) << "no healing within the move of the hit";
    b.StartMove();
    EXPECT_EQ(b.HitPoints(b.healable), 3);
    EXPECT_EQ(b.healed, 1);
    // Healing clears the remembered move, so 0 stands for no damage waiting to heal.
    EXPECT_EQ(b.healable->GetState<HealableState>()->CurrentMoveCount, 0);
    EXPECT_EQ(b.system->MoveCount(), 2);
}

TEST(Healable, APieceHitAgainInTheNewMoveWaitsForTheFollowingOne) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.StartMove();
    b.HitCell({0, 0}, HitType::Power);
    // No tick follows the event, so the second hit comes before healing can run. It ties the
    // damage to move 2, and hit points go 3, 2, 1. Move 3 then restores both points in one
    // healing, hence a single event.
    b.board->GetSystem<BoardInput>()->Events().WillMakeMove().Raise();
    b.HitCell({0, 0}, HitType::Power);
    b.Ticks(2);
    EXPECT_EQ(b.HitPoints(b.healable), 1);
    b.StartMove();
    EXPECT_EQ(b.HitPoints(b.healable), 3);
    EXPECT_EQ(b.healed, 1);
}

TEST(Healable, ClickHitsReachADamagedPieceOnlyInTheMoveAfterTheLastDamage) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.StartMove();
    EXPECT_TRUE(b.HitCell({0, 0}, HitType::Click)) << "the first damage is always let through";
    EXPECT_FALSE(b.HitCell({0, 0}, HitType::Click)) << "a second click in the same move";
    // The hold applies to clicks: a neighbour hit in the same move still gets through.
    EXPECT_TRUE(b.HitCell({0, 0}, HitType::Neighbor));
    EXPECT_TRUE(b.HitCell({2, 0}, HitType::Power)) << "another healable";
    b.board->GetSystem<BoardInput>()->Events().WillMakeMove().Raise();
    // Healing waits for the tick, so the next move's hit comes first.
    EXPECT_TRUE(b.HitCell({0, 0}, HitType::Click));
}

TEST(Healable, ABlockerOnTheCellWhenTheMoveStartsKeepsThePieceFromHealingInThatMove) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.StartMove();
    b.HitCell({0, 0}, HitType::Power);
    IPiece* frost = b.Create("Frost", Coord(0, 0));
    ASSERT_NE(frost, nullptr);
    // The blocker is noted as the move begins, so removing it later in this move does not help;
    // the piece has to wait for the next one.
    b.StartMove();
    EXPECT_EQ(b.HitPoints(b.healable), 2);
    b.board->Pieces().Remove(frost);
    b.Ticks(3);
    EXPECT_EQ(b.HitPoints(b.healable), 2) << "the blocker was there when the move began";
    b.StartMove();
    EXPECT_EQ(b.HitPoints(b.healable), 3);
}

TEST(Healable, NoHealingWhileMovesAreBlocked) {
    Board b;
    ASSERT_TRUE(b.Ready());
    b.StartMove();
    b.HitCell({0, 0}, HitType::Power);
    auto* blocking = b.board->GetSystem<MovesBasedBlockingSystem>();
    // The address alone identifies the blocker, so the same variable must be passed to add and to
    // remove it; its value is not used.
    const int token = 0;
    blocking->AddBlockerObject(&token);
    b.StartMove();
    b.Ticks(5);
    EXPECT_EQ(b.HitPoints(b.healable), 2);
    // Unlike a blocker on the cell, this block merely delays healing: the move is not lost, and no
    // new one has to start.
    blocking->RemoveBlockerObject(&token);
    b.Ticks(1);
    EXPECT_EQ(b.HitPoints(b.healable), 3) << "the first free tick heals";
}

// Moves are counted by event and not by tick: two events before a single tick give 2.
TEST(Healable, ABoardWithoutHealablesStillCountsMoves) {
    ElementBoard b({"nn"}, {{'n', {"n"}}});
    ASSERT_TRUE(b.Ready());
    auto* system = b.board->GetSystem<HealableSystem>();
    b.board->GetSystem<BoardInput>()->Events().WillMakeMove().Raise();
    b.board->GetSystem<BoardInput>()->Events().WillMakeMove().Raise();
    b.Ticks(1);
    EXPECT_EQ(system->MoveCount(), 2);
}

TEST(HealableState, CopiesAndComparesItsMoveCount) {
    HealableState state;
    state.CurrentMoveCount = 4;
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // The copy keeps 4 while this call resets the original to 0, which is what makes them differ.
    state.InvokeWasHealed();
    EXPECT_EQ(state.CurrentMoveCount, 0);
    EXPECT_FALSE(state.CompareValues(copy.get()));
}

} // namespace
} // namespace HealableTest
