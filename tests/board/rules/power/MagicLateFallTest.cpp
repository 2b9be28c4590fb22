/*
 * Checks what becomes of a falling piece that a magic has picked as a target, depending on when it
 * lands. The board has no gravity, so a test gives the piece a GravityBusyState itself, lets the
 * magic's search mark it, and ends the fall by calling Land. Landing during the search makes the
 * piece join the attack. Landing after the attack must leave it without lock or mark, which a
 * second magic then proves by hitting it.
 */
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "tests/support/board/MagicTestBoard.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace MagicLateFallTest {
namespace {

using namespace BoardEngine;

// A 4x4 board with red "n" pieces and magics "m"; no gravity system, so a test plays the fall.
class LateFallBoard : public BoardTest::MagicTestBoard {
public:
    static constexpr float Step = 0.25f;

    LateFallBoard() {
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        magic = BoardTest::AddMagic(builder);
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildMagicBoard();
        board->Start();
        hitSub = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            // Neighbour hits and power hits without an attacker are left out, so powerHits holds
            // just the pieces a magic struck as its targets.
            if (hit.attackInfo.hitType == HitType::Power && hit.attackInfo.attacker != nullptr)
                powerHits.insert(hit.piece);
        });
    }
    ~LateFallBoard() {
        hitSub = Engine::Subscription();
        board.reset();
    }

    IPiece* Put(const std::string& id, Coord at) { return MagicTestBoard::Put(id, at, MatchColors::Red); }
    // What the gravity does when a fall told to stop at its next cell lands.
    static void Land(IPiece* piece, const std::shared_ptr<GravityBusyState>& fall) {
        // The busy state goes first, so the piece is no longer held by the fall when listeners are
        // told and may want to lock it. The caller's shared pointer keeps the state alive for the
        // second call.
        piece->Busyness().Clear<GravityBusyState>();
        fall->InvokeItWasForceStopped();
    }

    std::set<IPiece*> powerHits;
    Engine::Subscription hitSub;
};

enum class LandsWhen { InTheMagicsLastStep, AfterTheMagicEnded };

void PrintTo(LandsWhen when, std::ostream* os) {
    *os << (when == LandsWhen::InTheMagicsLastStep ? "in the magic's last step" : "after the magic ended");
}

class MagicLateFallTest : public ::testing::TestWithParam<LandsWhen> {};

// A falling piece chosen by the search that lands once the magic has hit its targets is of no use
// to that magic any more: it must not be locked (or touch the magic's freed locking), and it must
// be free for the next magic.
TEST_P(MagicLateFallTest, APieceLandingAfterTheAttackIsLeftFreeForTheNextMagic) {
    LateFallBoard b;
    IPiece* first = b.Put("m", {0, 3});
    IPiece* target = b.Put("n", {0, 0});
    IPiece* falling = b.Put("n", {3, 1});
    // Set before the magic dies, so the search meets a piece that is already falling, while the
    // target at (0,0) is at rest.
    auto fall = falling->Busyness().SetShared(std::make_shared<GravityBusyState>());
    b.board->Tick();

    first->Die();
    // Stops at the first tick in which the mark is seen. The cap of 20 ticks, 5 s of board time,
    // keeps a search that never marks the piece from looping forever.
    for (int i = 0; i < 20 && !falling->States().HasState<TargetedByMagic>(); ++i)
        b.board->Tick();
    ASSERT_TRUE(fall->forceStopAtNextCoord) << "the search made it a delayed target";
    if (GetParam() == LandsWhen::InTheMagicsLastStep) {
        // Runs on until the magic is no longer active. The logic must still be running at that
        // point, or this case would be the same as landing after the end.
        for (int i = 0; i < 40 && b.blocking->IsMagicActive(); ++i)
            b.board->Tick();
        ASSERT_TRUE(b.board->IsLogicRunning()) << "the death routine still holds its locking";
        LateFallBoard::Land(falling, fall);
        b.TickUntilLogicEnds();
    } else {
        b.TickUntilLogicEnds();
        ASSERT_FALSE(b.board->IsLogicRunning());
        LateFallBoard::Land(falling, fall);
    }

    EXPECT_TRUE(b.powerHits.contains(target));
    EXPECT_FALSE(b.powerHits.contains(falling)) << "too late for the first magic";
    // Land removed the gravity's busy state, so anything that still made the piece busy would be a
    // lock taken by the finished magic.
    EXPECT_FALSE(falling->IsBusy()) << "no lock is left on it";
    EXPECT_FALSE(falling->States().HasState<TargetedByMagic>()) << "the first magic gave up its mark";

    // Placed two cells above the falling piece at (3,1), so a hit on that piece comes from the
    // colour search and not from being next to the magic.
    IPiece* second = b.Put("m", {3, 3});
    second->Die();
    b.TickUntilLogicEnds();
    EXPECT_TRUE(b.powerHits.contains(falling)) << "the next magic of its colour takes it";
    EXPECT_FALSE(falling->States().HasState<TargetedByMagic>());
}

INSTANTIATE_TEST_SUITE_P(Landing, MagicLateFallTest,
                         ::testing::Values(LandsWhen::InTheMagicsLastStep, LandsWhen::AfterTheMagicEnded),
                         [](const ::testing::TestParamInfo<LandsWhen>& info) {
                             // Test names may not contain spaces, so the text written by PrintTo
                             // cannot be used here.
                             return info.param == LandsWhen::InTheMagicsLastStep
                                        ? std::string("InTheMagicsLastStep")
                                        : std::string("AfterTheMagicEnded");
                         });

// A fall that ends while the search runs still joins the attack.
TEST(MagicLateFallTest, APieceLandingDuringTheSearchIsHitWithTheOthers) {
    LateFallBoard b;
    IPiece* first = b.Put("m", {0, 3});
    IPiece* falling = b.Put("n", {3, 1});
    auto fall = falling->Busyness().SetShared(std::make_shared<GravityBusyState>());
    b.board->Tick();

    first->Die();
    for (int i = 0; i < 20 && !falling->States().HasState<TargetedByMagic>(); ++i)
        b.board->Tick();
    ASSERT_TRUE(fall->forceStopAtNextCoord);
    ASSERT_TRUE(b.blocking->IsMagicActive());
    LateFallBoard::Land(falling, fall);
    // No tick runs between the landing and this check, so the lock is taken inside the landing
    // callback itself.
    EXPECT_TRUE(falling->IsBusy()) << "locked on its cell";
    b.TickUntilLogicEnds();
    EXPECT_TRUE(b.powerHits.contains(falling));
    EXPECT_FALSE(falling->States().HasState<TargetedByMagic>());
}

} // namespace
} // namespace MagicLateFallTest
