#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Rocket.h"
#include "tests/board/integration/PowerBoardFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PowerBoardIntegration {

namespace PowerPiecesOnBoardTest {
namespace {

class PowerPiecesOnBoardTest : public ::testing::Test {
protected:
    PowerResources resources_;
};

std::int32_t FirstFrameAt(const std::vector<CellAttackRecord>& attacks, Coord at,
                          const std::string& attackerId) {
    for (const auto& a : attacks)
        if (a.at == at && a.attackerId == attackerId) return a.frame;
    return -1;
}

std::vector<ActivationRecord> Announcements(const PowerBoard& b, const std::string& id) {
    std::vector<ActivationRecord> out;
    for (const auto& a : b.activations)
        if (a.pieceId == id) out.push_back(a);
    return out;
}

std::int32_t ExpectedHits(const std::vector<ActivationRecord>& records) {
    std::int32_t sum = 0;
    for (const auto& a : records)
        sum += a.expectedHits;
    return sum;
}

// Clusters of 5, 7 and 9 merge into the power pieces the reward table names; each, tapped alone,
// goes off through its own death sequence and announces itself.
TEST_F(PowerPiecesOnBoardTest, ClustersMergeIntoPowerPiecesThatFireWhenTapped) {
    PowerBoard b("power_rewards");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    const std::int32_t movesBefore = b.input->MovesTracker()->CurrentMoves();
    struct Merge {
        Coord tap;
        const char* id;
    };
    for (const Merge& merge : {Merge{Coord(2, 1), "h"}, Merge{Coord(3, 3), "b"}, Merge{Coord(4, 5), "m"}}) {
        b.Tap(merge.tap.x, merge.tap.y);
        ASSERT_TRUE(b.Settle()) << merge.id;
        EXPECT_EQ(b.IdAt(merge.tap.x, merge.tap.y), merge.id);
        EXPECT_EQ(b.Count(merge.id), 1) << merge.id;
    }
    EXPECT_EQ(b.Count("n"), 3); // the two blue and the yellow beside the red cluster
    EXPECT_TRUE(b.activations.empty());
    EXPECT_TRUE(b.comboTypes.empty()); // a lone power piece is no combo

    // The magic took its cluster's colour, blue, and clears the two blue pieces left.
    b.Tap(4, 5);
    ASSERT_TRUE(b.Settle());
    const auto magic = Announcements(b, "m");
    ASSERT_FALSE(magic.empty());
    EXPECT_EQ(magic.front().origin, Coord(4, 5));
    EXPECT_EQ(ExpectedHits(magic), 2 + 1);
    EXPECT_EQ(b.IdAt(6, 1), ".");
    EXPECT_EQ(b.IdAt(8, 1), ".");
    EXPECT_EQ(b.Count("m"), 0);

    b.Tap(2, 1);
    ASSERT_TRUE(b.Settle());
    const auto rocket = Announcements(b, "h");
    ASSERT_EQ(rocket.size(), 1u);
    EXPECT_EQ(rocket[0].origin, Coord(2, 1));
    EXPECT_EQ(b.Count("h"), 0);
    EXPECT_TRUE(b.CellsHitByHeads().contains({2, 1}));

    b.Tap(3, 3);
    ASSERT_TRUE(b.Settle());
    const auto bomb = Announcements(b, "b");
    ASSERT_EQ(bomb.size(), 1u);
    EXPECT_EQ(bomb[0].origin, Coord(3, 3));
    EXPECT_EQ(bomb[0].expectedHits, 13); // the authored formation's length
    EXPECT_EQ(b.Count("b"), 0);
    EXPECT_EQ(b.input->MovesTracker()->CurrentMoves(), movesBefore - 6); // three merges, three taps
}

// The blast spreads outwards at the authored speed once the build-up is over, and moves stay
// blocked until its last cell has been hit.
TEST_F(PowerPiecesOnBoardTest, BombBlastFollowsItsBuildUpAndSpeed) {
    PowerBoard b("power_bomb");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    const auto* bomb = b.MainPieceAt(3, 3)->Definition().GetComponent<Bomb>();
    ASSERT_NE(bomb, nullptr);
    const float speed = bomb->BlastUnitPerSecond();
    const float step = b.board->Clock()->DeltaTime();
    auto* moves = b.board->GetSystem<MovesBasedBlockingSystem>();
    ASSERT_NE(moves, nullptr);

    const std::int32_t tapFrame = b.board->FrameCount();
    b.Tap(3, 3);
    std::int32_t lastBlockedFrame = -1;
    for (int i = 0; i < 200 && (b.board->IsLogicRunning() || i == 0); ++i) {
        b.Tick();
        if (moves->IsBlockingMoves()) lastBlockedFrame = b.board->FrameCount();
    }
    ASSERT_TRUE(b.Settle());

    const std::int32_t origin = FirstFrameAt(b.cellAttacks, Coord(3, 3), "b");
    ASSERT_GE(origin, 0);
    // Nothing before the build-up is over.
    EXPECT_GE(origin - tapFrame, static_cast<std::int32_t>(std::floor(bomb->BuildUpTime() / step)));
    struct Target {
        Coord at;
        float distance;
    };
    std::int32_t lastHit = origin;
    for (const Target& t :
         {Target{Coord(2, 3), 1.0f}, Target{Coord(3, 4), 1.0f}, Target{Coord(4, 4), std::sqrt(2.0f)},
          Target{Coord(2, 2), std::sqrt(2.0f)}, Target{Coord(5, 3), 2.0f}, Target{Coord(3, 1), 2.0f}}) {
        const std::int32_t frame = FirstFrameAt(b.cellAttacks, t.at, "b");
        ASSERT_GE(frame, 0) << t.at.ToString();
        const float delay = (t.distance - 1.0f) / speed;
        EXPECT_NEAR(static_cast<float>(frame - origin), delay / step, 1.01f) << t.at.ToString();
        lastHit = std::max(lastHit, frame);
    }
    EXPECT_EQ(FirstFrameAt(b.cellAttacks, Coord(5, 5), "b"), -1); // outside the formation
    EXPECT_GE(lastBlockedFrame, lastHit - 1);
    EXPECT_FALSE(moves->IsBlockingMoves());
}

// The blast reaches the bomb's own cell while the bomb is still dying there: the bomb takes the
// hit, as it shields what lies under it, but is not killed a second time.
TEST_F(PowerPiecesOnBoardTest, ABombsBlastOnItsOwnCellDoesNotKillItAgain) {
    PowerBoard b("power_bomb");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    IPiece* bomb = b.MainPieceAt(3, 3);
    ASSERT_NE(bomb, nullptr);
    auto* attacks = b.board->GetSystem<AttackSystem>();
    std::int32_t bombHits = 0;
    std::int32_t lethalHits = 0;
    const auto hits =
        attacks->PieceWasHit().Subscribe([&](const HitInfo& hit) { bombHits += hit.piece == bomb; });
    const auto lethal =
        attacks->PieceLethalHit().Subscribe([&](const HitInfo& hit) { lethalHits += hit.piece == bomb; });
    TestSupport::LogCapture log;
    b.Tap(3, 3);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(b.Count("b"), 0);
    EXPECT_GE(FirstFrameAt(b.cellAttacks, Coord(3, 3), "b"), 0) << "the blast reaches its own cell";
    EXPECT_EQ(bombHits, 2) << "the tap, then its own blast";
    EXPECT_EQ(lethalHits, 1);
    EXPECT_FALSE(log.Contains("already dying"));
}

// A head hits every cell up to and including a rocket blocker, and nothing beyond it.
TEST_F(PowerPiecesOnBoardTest, RocketHeadStopsAtABlocker) {
    PowerBoard b("power_rocket_blocker");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    ASSERT_EQ(b.IdAt(1, 1), "h");
    b.Tap(1, 1);
    ASSERT_TRUE(b.Settle());
    const auto hit = b.CellsHitByHeads();
    for (std::int32_t x = 0; x <= 4; ++x)
        EXPECT_TRUE(hit.contains({x, 1})) << x;
    EXPECT_FALSE(hit.contains({5, 1}));
    EXPECT_FALSE(hit.contains({6, 1}));
    EXPECT_EQ(b.IdAt(4, 1), "Stone"); // hit once, two hit points
    EXPECT_EQ(b.IdAt(5, 1), "n");
    EXPECT_EQ(b.IdAt(6, 1), "n");
    ASSERT_FALSE(b.activations.empty());
    // Every cell a head may reach counts, off the board too: 20 to the left, 4 up to the stone.
    EXPECT_EQ(b.activations.back().expectedHits, 20 + 4);
}

// A plain head hits the bubble only; a head that pierces bubbles also hits the piece under it.
TEST_F(PowerPiecesOnBoardTest, PiercingHeadHitsUnderThePiecesItPierces) {
    for (const bool piercing : {false, true}) {
        PowerBoard b("power_rocket_blocker");
        ASSERT_TRUE(b.Ready());
        ASSERT_TRUE(b.Settle());
        const IPieceDefinition* bubble = b.board->Pieces().Definitions().Get("Bubble");
        const IPieceDefinition* rocket = b.board->Pieces().Definitions().Get("h");
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(rocket, nullptr);
        std::vector<std::shared_ptr<PieceComponent>> components;
        if (piercing) {
            auto strategy = std::make_shared<PiercingRocketHeadAttackStrategy>();
            strategy->serializedPieceDefinitions.push_back(bubble);
            components.push_back(strategy);
        }
        const auto& configuration = rocket->GetComponent<Rocket>()->GetRocketConfiguration();
        auto state = std::make_shared<ActiveRocketState>(configuration, false);
        state->Origin = Coord(0, 2);
        state->AddHead(std::make_shared<RocketHead>(Coord(1, 0), Coord(0, 2), *b.board, components, 0.0f));
        IPiece* attacker = b.MainPieceAt(1, 1); // any piece stands in as the announcer
        b.board->RunLogic(RocketHeadUtility::RunRocketHeads(attacker, state, configuration.UnitsPerSec(),
                                                            0.0f, b.board.get()));
        ASSERT_TRUE(b.Settle());
        EXPECT_EQ(b.IdAt(1, 2), ".") << piercing;
        EXPECT_EQ(b.IdAt(2, 2), piercing ? "." : "n") << piercing; // the red under the bubble
    }
}

// The magic locks the pieces of its colour while it searches, blocks taps meanwhile, then hits
// them all and lets go of every lock.
TEST_F(PowerPiecesOnBoardTest, MagicTargetsTheMostFrequentColourAndLocksItsTargets) {
    PowerBoard b("power_magic");
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Settle());
    const std::vector<Coord> blue = {Coord(1, 3), Coord(2, 2), Coord(0, 1), Coord(5, 0)};
    const std::vector<Coord> red = {Coord(3, 3), Coord(5, 2), Coord(4, 1)};
    const Magic* magic = b.MainPieceAt(2, 0)->Definition().GetComponent<Magic>();
    ASSERT_NE(magic, nullptr);

    b.Tap(2, 0);
    // Into the search window: past the attack delay and the first search.
    const auto searchTicks =
        static_cast<std::int32_t>((magic->AttackDelayDuration() + magic->SearchInterval()) /
                                  b.board->Clock()->DeltaTime()) +
        3;
    for (std::int32_t i = 0; i < searchTicks; ++i)
        b.Tick();
    for (Coord c : blue) {
        IPiece* piece = b.MainPieceAt(c.x, c.y);
        ASSERT_NE(piece, nullptr) << c.ToString();
        EXPECT_TRUE(piece->IsBusy()) << c.ToString();
        EXPECT_TRUE(piece->States().HasState<TargetedByMagic>()) << c.ToString();
    }
    for (Coord c : red) {
        EXPECT_FALSE(b.MainPieceAt(c.x, c.y)->IsBusy()) << c.ToString();
        EXPECT_FALSE(b.MainPieceAt(c.x, c.y)->States().HasState<TargetedByMagic>()) << c.ToString();
    }
    EXPECT_FALSE(b.input->IsBoardInteractable());
    const std::int32_t moves = b.input->MovesTracker()->CurrentMoves();
    b.Tap(3, 3); // ignored while the magic works
    EXPECT_EQ(b.input->MovesTracker()->CurrentMoves(), moves);

    ASSERT_TRUE(b.Settle());
    for (Coord c : blue)
        EXPECT_EQ(b.IdAt(c.x, c.y), ".") << c.ToString();
    for (Coord c : red) {
        IPiece* piece = b.MainPieceAt(c.x, c.y);
        ASSERT_NE(piece, nullptr) << c.ToString();
        EXPECT_FALSE(piece->IsBusy()) << c.ToString();
    }
    b.board->Pieces().IterateAllPieces(
        [](IPiece* piece) { EXPECT_FALSE(piece->IsBusy()) << piece->Definition().Id(); });
    // One announcement per search, also of none: its targets, plus one on the first.
    const auto announced = Announcements(b, "m");
    EXPECT_EQ(announced.size(), b.activations.size());
    EXPECT_EQ(ExpectedHits(announced), 4 + 1);
    EXPECT_TRUE(b.input->IsBoardInteractable());
}

} // namespace
} // namespace PowerPiecesOnBoardTest

} // namespace PowerBoardIntegration
