/*
 * Times the explosion of blockers tick by tick on small boards. A hit kills a blocker, which then
 * waits or, after a power hit, explodes without waiting; its blast attacks the surrounding cells
 * in rings, and the piece leaves after a pause. A recorder subscribes to the attack and explosion
 * events and stamps them with its own tick counter, so each test hits a piece, steps the board
 * through the recorder and compares the stamps. Other tests cover chained, simultaneous and
 * overlapping blasts, shields, the board edge and state copies.
 */
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"

#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace ExplosiveBlockerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// The board clock steps 0.02 s a tick; the shipped blocker waits 1.0 s and spreads 0.2 s a cell.
constexpr float kStep = 0.02f;

int Ticks(float seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}

// Ticks at which each blocker exploded, and the cells its blast attacked with the tick of each.
class Blasts {
public:
    // The callbacks capture this object's address and it keeps a reference to the board, so it
    // must not be moved or copied and must not outlive the board.
    explicit Blasts(ElementBoard& b) : b_(b) {
        attacked_ =
            b.board->GetSystem<AttackSystem>()->CellAttacked().Subscribe([this](const CellAttackInfo& a) {
                // Attacks without an attacker, or by another piece type, are left out of the
                // record.
                if (a.attacker != nullptr && a.attacker->Definition().Id() == "exb")
                    attacks_.push_back({a.attacker, a.at, tick_});
            });
    }
    // A blocker that is not watched reports -1 from ExplodedAt even if it did explode, so this has
    // to be called before the hit.
    void Watch(IPiece* blocker) {
        subscriptions_.push_back(blocker->GetState<ExplosiveBlockerState>()->Exploded().Subscribe(
            [this, blocker](ExplosiveBlockerState&) {
                exploded_.push_back({blocker, tick_});
            }));
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The counter moves before the board does, so an event raised inside a tick carries
            // that tick's number, and one raised by a hit before the first tick carries 0.
            // Stepping the board directly would leave the counter behind.
            ++tick_;
            b_.Ticks(1);
        }
    }
    int ExplodedAt(const IPiece* blocker) const {
        // Only the address is compared, so the lookup still works once the piece has left the
        // board.
        for (const auto& [p, t] : exploded_)
            if (p == blocker) return t;
        return -1;
    }
    // The tick the blast of `attacker` attacked `at`, or -1.
    int AttackedAt(const IPiece* attacker, Coord at) const {
        for (const auto& a : attacks_)
            if (a.attacker == attacker && a.at == at) return a.tick;
        return -1;
    }
    int LastAttack() const { return attacks_.empty() ? -1 : attacks_.back().tick; }
    int Now() const { return tick_; }

private:
    struct Attack {
        const IPiece* attacker;
        Coord at;
        int tick;
    };
    ElementBoard& b_;
    int tick_ = 0;
    std::vector<Attack> attacks_;
    std::vector<std::pair<const IPiece*, int>> exploded_;
    Engine::Subscription attacked_;
    // Declared after the vectors, so the subscriptions are destroyed before the data their
    // callbacks write to.
    std::vector<Engine::Subscription> subscriptions_;
};

// Hits the piece directly with one point of damage and sets no attacker. The type of the hit is
// what the tests vary.
void HitWith(ElementBoard& b, IPiece* piece, HitType type) {
    HitInfo hit;
    hit.piece = piece;
    hit.damage = 1;
    hit.attackInfo.hitType = type;
    b.board->GetSystem<AttackSystem>()->DirectHit(hit);
}

TEST(ExplosiveBlocker, OnlyAPowerHitSkipsTheWait) {
    for (const HitType type : {HitType::Click, HitType::Neighbor, HitType::Power}) {
        ElementBoard b({"...", ".x.", "..."}, {{'x', {"exb"}}});
        ASSERT_TRUE(b.Ready());
        IPiece* blocker = b.At(1, 1);
        Blasts blasts(b);
        blasts.Watch(blocker);
        HitWith(b, blocker, type);
        EXPECT_TRUE(blocker->IsDying()) << "any single hit kills it";
        EXPECT_TRUE(blocker->GetState<ExplosiveBlockerState>()->IsExploding());
        EXPECT_EQ(blocker->GetState<ExplosiveBlockerState>()->IsChainDetonated(), type == HitType::Power);
        blasts.Tick(Ticks(1.0f) + 2);
        // A power hit explodes at about tick 0, the other types at about tick 50. The 52 ticks run
        // above reach past both.
        const int expected = type == HitType::Power ? 0 : Ticks(1.0f);
        EXPECT_NEAR(blasts.ExplodedAt(blocker), expected, 1) << static_cast<int>(type);
    }
}

TEST(ExplosiveBlocker, TheBlastSpreadsInRingsAndThePieceLeavesAfterThePause) {
    ElementBoard b({"...", ".x.", "..."}, {{'x', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* blocker = b.At(1, 1);
    Blasts blasts(b);
    blasts.Watch(blocker);
    HitWith(b, blocker, HitType::Power);
    blasts.Tick(40);
    const int start = blasts.ExplodedAt(blocker);
    ASSERT_GE(start, 0);
    // Queued after the wait, rounded up to whole ticks, and resolved by the next attack tick.
    const int side = static_cast<int>(std::ceil(0.2f / kStep - 1e-4f)) + 1;
    // The diagonal distance is the square root of 2, so 14.14 ticks round up to 15, plus one is
    // 16. A side cell comes to 10 + 1 = 11; the small subtraction there keeps a quotient just
    // above 10 from rounding up to 11.
    const int corner = static_cast<int>(std::ceil(std::sqrt(2.0f) * 0.2f / kStep)) + 1;
    for (const Coord c : {Coord(1, 2), Coord(1, 0), Coord(0, 1), Coord(2, 1)})
        EXPECT_NEAR(blasts.AttackedAt(blocker, c) - start, side, 1) << c.ToString();
    for (const Coord c : {Coord(0, 0), Coord(2, 0), Coord(0, 2), Coord(2, 2)})
        EXPECT_NEAR(blasts.AttackedAt(blocker, c) - start, corner, 1) << c.ToString();
    EXPECT_EQ(blasts.AttackedAt(blocker, Coord(1, 1)), -1) << "the formation leaves out its own cell";
    EXPECT_EQ(b.Count("exb"), 0);
    EXPECT_GT(corner, side);
}

TEST(ExplosiveBlocker, ThePieceStaysUntilThePauseAfterItsLastAttack) {
    ElementBoard b({"...", ".x.", "..."}, {{'x', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* blocker = b.At(1, 1);
    Blasts blasts(b);
    HitWith(b, blocker, HitType::Power);
    // Steps singly so that the counter stops on the very tick the piece disappears; the limit of
    // 100 ends the loop if it never does.
    while (b.Count("exb") > 0 && blasts.Now() < 100)
        blasts.Tick();
    // The pause, and a step each for the blast and the death flow to see the routine before end.
    EXPECT_EQ(blasts.Now() - blasts.LastAttack(), Ticks(0.2f) + 3);
}

TEST(ExplosiveBlocker, ABlastSetsOffItsNeighbourAtOnce) {
    ElementBoard b({"xy."}, {{'x', {"exb"}}, {'y', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* first = b.At(0, 0);
    IPiece* second = b.At(1, 0);
    Blasts blasts(b);
    blasts.Watch(first);
    blasts.Watch(second);
    HitWith(b, first, HitType::Click);
    // Runs 51 ticks, just past the wait of 50, so the first blast has started but has not yet
    // reached the next cell.
    blasts.Tick(Ticks(1.0f) + 1);
    ASSERT_GE(blasts.ExplodedAt(first), 0);
    EXPECT_TRUE(second->GetState<ExplosiveBlockerState>()->IsChainDetonated())
        << "marked when the blast starts";
    blasts.Tick(30);
    const int hit = blasts.AttackedAt(first, Coord(1, 0));
    ASSERT_GE(hit, 0);
    EXPECT_NEAR(blasts.ExplodedAt(second), hit, 1) << "no wait after a power hit";
    EXPECT_GE(blasts.AttackedAt(second, Coord(2, 0)), 0);
}

TEST(ExplosiveBlocker, ABlockerAlreadyExplodingIsNotAttackedAgain) {
    ElementBoard b({"xy"}, {{'x', {"exb"}}, {'y', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* first = b.At(0, 0);
    IPiece* second = b.At(1, 0);
    Blasts blasts(b);
    // Both are hit before any tick runs, so each is already exploding when the other's blast would
    // reach it, and neither attacks the other's cell.
    HitWith(b, first, HitType::Power);
    HitWith(b, second, HitType::Power);
    blasts.Tick(60);
    EXPECT_EQ(blasts.AttackedAt(first, Coord(1, 0)), -1);
    EXPECT_EQ(blasts.AttackedAt(second, Coord(0, 0)), -1);
    EXPECT_EQ(b.Count("exb"), 0);
}

// A blocker waits a second on the board once a match or a tap kills it, and two blasts can reach
// one cell in the same tick: a hit on a blocker already dying finds nothing left to kill.
TEST(ExplosiveBlocker, ASecondKillingHitIsNoOp) {
    struct Case {
        const char* what;
        HitType second; // None: two neighbours' blasts arrive together
    };
    const Case cases[] = {{"a tap on it while it waits", HitType::Click},
                          {"a match beside it while it waits", HitType::Neighbor},
                          {"a rocket through it while it waits", HitType::Power},
                          {"two blasts in one tick", HitType::None}};
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        ElementBoard b({"xyz"}, {{'x', {"exb"}}, {'y', {"exb"}}, {'z', {"exb"}}});
        ASSERT_TRUE(b.Ready());
        IPiece* middle = b.At(1, 0);
        Blasts blasts(b);
        int explosions = 0;
        const auto counted = middle->GetState<ExplosiveBlockerState>()->Exploded().Subscribe(
            [&](ExplosiveBlockerState&) { ++explosions; });
        if (c.second == HitType::None) {
            // Both outer blocks go off in one tick; their blasts meet on the middle one.
            HitWith(b, b.At(0, 0), HitType::Power);
            HitWith(b, b.At(2, 0), HitType::Power);
        } else {
            // The neighbour hit starts the one-second wait. After 25 of its 50 ticks the blocker
            // is dying but still on the board, which is when the second hit lands.
            HitWith(b, middle, HitType::Neighbor);
            blasts.Tick(Ticks(0.5f));
            ASSERT_TRUE(middle->IsDying());
            HitWith(b, middle, c.second);
        }
        blasts.Tick(Ticks(2.0f));
        EXPECT_FALSE(log.Contains("already dying")) << c.what;
        // The explosion count matters beside the log check: a second hit must not restart the
        // sequence or raise the event twice.
        EXPECT_EQ(explosions, 1) << c.what;
        EXPECT_EQ(b.Count("exb"), 0) << c.what;
    }
}

// A shield keeps the chain mark off, but its cell is still attacked and the power hit marks the
// blocker then.
TEST(ExplosiveBlocker, AShieldKeepsTheChainMarkButNotTheAttack) {
    for (const bool shielded : {false, true}) {
        ElementBoard b({"xy"}, {{'x', {"exb"}}, {'y', {"exb"}}});
        ASSERT_TRUE(b.Ready());
        if (shielded) ASSERT_NE(b.Create("exs", Coord(1, 0)), nullptr);
        IPiece* first = b.At(0, 0);
        IPiece* second = b.At(1, 0);
        Blasts blasts(b);
        blasts.Watch(first);
        HitWith(b, first, HitType::Power);
        blasts.Tick(1);
        // The explosion is raised within the power hit itself, before the counter moves, so the
        // stamp is exactly 0. One tick later an unshielded neighbour already carries the chain
        // mark, well before the ring attacks its cell.
        ASSERT_EQ(blasts.ExplodedAt(first), 0);
        EXPECT_EQ(second->GetState<ExplosiveBlockerState>()->IsChainDetonated(), !shielded);
        blasts.Tick(60);
        EXPECT_GE(blasts.AttackedAt(first, Coord(1, 0)), 0) << shielded;
        EXPECT_EQ(b.Count("exb"), 0) << shielded;
    }
}

// The component is shared by the type, so two blasts register one blocking object: the first to
// finish its attacks frees the moves.
TEST(ExplosiveBlocker, OverlappingBlastsOfATypeBlockMovesAsOne) {
    ElementBoard b({".....", "x...y"}, {{'x', {"exb"}}, {'y', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    const auto* moves = b.board->GetSystem<MovesBasedBlockingSystem>();
    ASSERT_NE(moves, nullptr);
    IPiece* first = b.At(0, 0);
    IPiece* second = b.At(4, 0);
    Blasts blasts(b);
    blasts.Watch(second);
    HitWith(b, first, HitType::Power);
    blasts.Tick(1);
    EXPECT_TRUE(moves->IsBlockingMoves());
    // The second blast starts 5 ticks after the first. With the corner cells attacked about 16
    // ticks after a start, the first blast ends near tick 16 and the second near tick 21, which
    // leaves a few ticks between them to observe.
    blasts.Tick(4);
    HitWith(b, second, HitType::Power);
    bool freedWhileSecondAttacks = false;
    for (int i = 0; i < 40; ++i) {
        blasts.Tick();
        // Looks for a tick on which moves are free although the second blocker has exploded and
        // its corner cell (3, 1) is still to be attacked.
        if (!moves->IsBlockingMoves() && blasts.AttackedAt(second, Coord(3, 1)) == -1 &&
            blasts.ExplodedAt(second) >= 0)
            freedWhileSecondAttacks = true;
    }
    EXPECT_TRUE(freedWhileSecondAttacks);
    EXPECT_FALSE(moves->IsBlockingMoves());
}

TEST(ExplosiveBlocker, CellsOffTheBoardOrDisabledTakeNothing) {
    // The blocker stands in the lower left corner: five of its eight surrounding cells are off the
    // grid and one is the # cell, which leaves (1, 0) and (1, 1).
    ElementBoard b({"#.", "x."}, {{'x', {"exb"}}});
    ASSERT_TRUE(b.Ready());
    IPiece* blocker = b.At(0, 0);
    Blasts blasts(b);
    HitWith(b, blocker, HitType::Power);
    blasts.Tick(40);
    EXPECT_EQ(b.Count("exb"), 0);
    EXPECT_GE(blasts.AttackedAt(blocker, Coord(1, 0)), 0);
}

TEST(ExplosiveBlocker, StatesCopyAndCompareBothFlags) {
    ExplosiveBlockerState state;
    state.Detonate();
    const auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
    EXPECT_TRUE(dynamic_cast<ExplosiveBlockerState&>(*copy).IsChainDetonated());
    EXPECT_FALSE(ExplosiveBlockerState().CompareValues(&state));
    // The delay is the straight-line distance times the time per cell: 1.4142 x 0.2 = 0.2828.
    EXPECT_NEAR(ExplosiveBlocker::RingDelay(Coord(1, 1), 0.2f), 0.2828f, 1e-4f);
}

} // namespace
} // namespace ExplosiveBlockerTest
