/*
 * Plays the death of a magic piece on a small board and checks which pieces it hits, how many hits
 * it announces and how long it holds moves back. ActivationBoard records hits, failures and
 * announcements through callbacks, so a test puts pieces, ticks once, calls Die on the magic, runs
 * TickUntilLogicEnds and reads the records. DetonationRun reuses that board but leaves its magic
 * alive and hands two queues straight to the detonation process, noting the tick in which each
 * piece starts to die.
 */
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicProcesses.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "tests/support/board/MagicTestBoard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace MagicActivationTest {

using namespace BoardEngine;

// A 4x4 board of "n" pieces with a magic "m"; steps of a quarter second.
class ActivationBoard : public BoardTest::MagicTestBoard {
public:
    static constexpr float Step = 0.25f;

    ActivationBoard() {
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        magic = BoardTest::AddMagic(builder);
        magic->attackDelayDuration = 0.1f;
        magic->failedToFindTargetsTimer = 0.5f;
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildMagicBoard();
        board->Start();
        communicator->SetOnPowerPieceActivated(
            [this](PowerPieceActivatedData d) { announced.push_back(d.ExpectedAmountOfHits()); });
        hitSub = attacks->PieceHit().Subscribe([this](const HitInfo& hit) {
            // The key is the attacked position, the hit type and whether there was an attacker.
            // Equal hits fold into one entry, so tests can ask whether a hit happened but not how
            // often.
            hits.insert({hit.attackInfo.at.x, hit.attackInfo.at.y, static_cast<int>(hit.attackInfo.hitType),
                         hit.attackInfo.attacker != nullptr});
        });
        failSub = magics->AttackFailed().Subscribe([this](IPiece*) { ++failures; });
    }
    // The communicator's callback writes to announced and has no subscription to drop here, so the
    // board is reset in this body, while the recording members still exist, and not left to the
    // base class.
    ~ActivationBoard() {
        hitSub = Engine::Subscription();
        failSub = Engine::Subscription();
        board.reset();
    }

    // Keeps, for each tick while the logic runs, whether moves and the board were held.
    std::int32_t TickUntilLogicEnds(std::int32_t limit = 100) {
        std::int32_t n = 0;
        for (; n < limit && board->IsLogicRunning(); ++n) {
            board->Tick();
            // Sampled after the tick, so element 0 is the state at the end of the first step.
            movesBlocked.push_back(moves->IsBlockingMoves());
            magicActive.push_back(blocking->IsMagicActive());
        }
        // One more tick runs after the logic has ended, or after the limit was reached; it is
        // neither sampled nor counted in the result.
        board->Tick();
        return n;
    }

    std::vector<std::int32_t> announced;
    std::set<std::tuple<int, int, int, bool>> hits; // x, y, hit type, with attacker
    std::int32_t failures = 0;
    std::vector<bool> movesBlocked, magicActive; // per tick while the logic ran
    Engine::Subscription hitSub, failSub;
};

constexpr int PowerHit = static_cast<int>(HitType::Power);
constexpr int NeighborHit = static_cast<int>(HitType::Neighbor);

TEST(MagicActivationTest, ClearsItsColourWithNeighboursThenHitsItsOwnNeighbours) {
    ActivationBoard b;
    IPiece* m = b.Put("m", {0, 3}, MatchColors::Red);
    b.Put("n", {0, 0}, MatchColors::Red);
    b.Put("n", {3, 0}, MatchColors::Red);
    b.Put("n", {1, 0}, MatchColors::Blue);
    b.Put("n", {2, 2}, MatchColors::Blue);
    b.board->Tick();
    m->Die();
    b.TickUntilLogicEnds();

    ASSERT_FALSE(b.announced.empty());
    EXPECT_EQ(b.announced.front(), 3) << "both targets announced at the first search, plus the magic itself";
    EXPECT_TRUE(b.hits.contains({0, 0, PowerHit, true}));
    EXPECT_TRUE(b.hits.contains({3, 0, PowerHit, true}));
    EXPECT_TRUE(b.hits.contains({1, 0, NeighborHit, false})) << "the target's neighbour";
    EXPECT_FALSE(b.hits.contains({2, 2, PowerHit, true}));
    EXPECT_EQ(b.failures, 0);
    // Held from the first step through the one-second search window, then released for good.
    auto released = std::find(b.movesBlocked.begin(), b.movesBlocked.end(), false);
    // Four samples of 0.25 s cover the one-second window, so indices 0 to 3 must all be held. If
    // nothing was ever released, the iterator is end() and this can still pass.
    EXPECT_GE(released - b.movesBlocked.begin(), 4);
    // Rules out a second hold after the first release. The range is empty when no release was
    // found, so that case rests on the final IsBlockingMoves check below.
    EXPECT_TRUE(std::none_of(released, b.movesBlocked.end(), [](bool v) { return v; }));
    EXPECT_EQ(b.magicActive, b.movesBlocked);
    EXPECT_FALSE(b.moves->IsBlockingMoves());
    EXPECT_FALSE(b.blocking->IsMagicActive());
    EXPECT_TRUE(b.board->Cells().Get(Coord(0, 3))->GetPiece() == nullptr) << "the magic left its cell";
}

TEST(MagicActivationTest, ColourlessMagicTakesTheFirstOfTiedColoursAndFailsWhenNothingIsFound) {
    {
        // Blue and red tie at two pieces each. Blue comes first, both in the order of the Put
        // calls and at (0,0), and it wins.
        ActivationBoard b;
        IPiece* m = b.Put("m", {3, 3}, MatchColors::None);
        b.Put("n", {0, 0}, MatchColors::Blue);
        b.Put("n", {1, 0}, MatchColors::Red);
        b.Put("n", {2, 0}, MatchColors::Red);
        b.Put("n", {3, 0}, MatchColors::Blue);
        b.board->Tick();
        m->Die();
        b.TickUntilLogicEnds();
        EXPECT_EQ(m->GetState<ColorableState>()->Colors, MatchColors::Blue);
        EXPECT_TRUE(b.hits.contains({0, 0, PowerHit, true}));
        EXPECT_TRUE(b.hits.contains({3, 0, PowerHit, true}));
        EXPECT_FALSE(b.hits.contains({1, 0, PowerHit, true}));
    }
    {
        // No yellow piece exists, so the search finds nothing. Red (1,2) touches the magic at
        // (1,1), while red (0,0) is only diagonal to it.
        ActivationBoard b;
        IPiece* m = b.Put("m", {1, 1}, MatchColors::Yellow);
        b.Put("n", {1, 2}, MatchColors::Red);
        b.Put("n", {0, 0}, MatchColors::Red);
        b.board->Tick();
        m->Die();
        b.TickUntilLogicEnds();
        EXPECT_EQ(b.failures, 1);
        // The attacker flag tells two kinds of power hit apart: searched targets are hit with an
        // attacker, cells next to the magic without one.
        EXPECT_TRUE(b.hits.contains({1, 2, PowerHit, false})) << "its own neighbours are still hit";
        EXPECT_FALSE(b.hits.contains({0, 0, PowerHit, true}));
        EXPECT_FALSE(b.moves->IsBlockingMoves());
    }
}

TEST(MagicActivationTest, SuperMagicAlsoClearsTheMostFrequentOtherColour) {
    ActivationBoard b;
    IPiece* m = b.Put("m", {3, 3}, MatchColors::Red);
    m->States().AddState(std::make_shared<SuperMagicState>());
    b.magic->delayPerColor = 0.5f;
    // The counts are red 1, blue 2 and yellow 1, so blue is the most frequent colour besides the
    // magic's own, and yellow must not be targeted.
    b.Put("n", {0, 0}, MatchColors::Red);
    b.Put("n", {2, 0}, MatchColors::Blue);
    b.Put("n", {0, 2}, MatchColors::Blue);
    b.Put("n", {3, 1}, MatchColors::Yellow);
    b.board->Tick();
    m->Die();
    b.TickUntilLogicEnds();
    EXPECT_TRUE(b.hits.contains({0, 0, PowerHit, true}));
    EXPECT_TRUE(b.hits.contains({2, 0, PowerHit, true}));
    EXPECT_TRUE(b.hits.contains({0, 2, PowerHit, true}));
    EXPECT_FALSE(b.hits.contains({3, 1, PowerHit, true}));
}

namespace {

// The subscriptions capture this, so a run must stay where it was built. b is declared first and
// is therefore destroyed last, after the process and the subscriptions made on its pieces.
struct DetonationRun {
    ActivationBoard b;
    IPiece* magicPiece = nullptr;
    std::vector<IPiece*> queue, delayed;
    std::vector<std::pair<IPiece*, std::int32_t>> fired; // piece, tick
    std::vector<Engine::Subscription> subs;
    std::unique_ptr<InstantMagicDetonationProcess> process;
    std::int32_t tick = 0;

    DetonationRun() {
        b.magic->maxPiecesToActivateAtOnce = 3;
        b.magic->delayBetweenActivationGroups = 0.5f;
        magicPiece = b.Put("m", {3, 3}, MatchColors::Red);
    }
    IPiece* Queue(Coord at, bool late = false) {
        IPiece* p = b.Put("n", at, MatchColors::Blue);
        subs.push_back(p->DeathSequenceStarted().Subscribe([this, p] { fired.push_back({p, tick}); }));
        (late ? delayed : queue).push_back(p);
        return p;
    }
    void Start() {
        process = MagicProcessesFactory::CreateDetonationProcess(magicPiece);
        b.board->RunLogic(process->DetonatePowerPieces(&queue, &delayed));
    }
    void Ticks(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            ++tick; // events raised while starting count as tick 0
            b.board->Tick();
        }
    }
};

} // namespace

TEST(MagicDetonationTest, FiresInReadingOrderInGroupsWithPauses) {
    DetonationRun r;
    // Queued bottom row first; the late one joins at the end of the queue before sorting.
    std::vector<IPiece*> expected(7);
    // The index is the expected place in the firing order: larger y first, then smaller x. That
    // gives (0,2), (2,2), (1,1) as the first group of three, (2,1), (0,0), (1,0) as the second,
    // and (3,0) alone in the third.
    expected[4] = r.Queue({0, 0});
    expected[5] = r.Queue({1, 0});
    expected[3] = r.Queue({2, 1});
    expected[2] = r.Queue({1, 1});
    expected[0] = r.Queue({0, 2});
    expected[1] = r.Queue({2, 2});
    expected[6] = r.Queue({3, 0}, true);
    r.Start();
    r.Ticks(30);
    ASSERT_EQ(r.fired.size(), 7u);
    std::vector<IPiece*> order;
    for (const auto& [p, t] : r.fired)
        order.push_back(p);
    EXPECT_EQ(order, expected);
    // Pauses of two steps after the 3rd and the 6th piece; none inside a group.
    EXPECT_EQ(r.fired[0].second, r.fired[2].second);
    EXPECT_EQ(r.fired[3].second - r.fired[2].second, 2);
    EXPECT_EQ(r.fired[3].second, r.fired[5].second);
    EXPECT_EQ(r.fired[6].second - r.fired[5].second, 2);
}

TEST(MagicDetonationTest, WaitsForActiveMagicsAndGivesUpOnPiecesThatStayBusy) {
    DetonationRun r;
    IPiece* free1 = r.Queue({0, 0});
    IPiece* stuck = r.Queue({1, 0});
    MagicBlockingSystem* blocking = r.b.blocking;
    // This magic is never put on the board; its address alone serves as the identity of an active
    // magic and as the owner of a lock.
    Magic other;
    blocking->AddActiveMagic(&other);
    ASSERT_TRUE(stuck->Busyness().TryAcquireLock(LockOwner(&other)));
    r.Start();
    r.Ticks(5);
    EXPECT_TRUE(r.fired.empty()) << "nothing fires while another magic is active";
    blocking->RemoveActiveMagic(&other);
    r.Ticks(100);
    ASSERT_EQ(r.fired.size(), 1u);
    EXPECT_EQ(r.fired[0].first, free1);
    EXPECT_FALSE(r.b.board->IsLogicRunning()) << "the detonation ends after its busy checks run out";
    // A successful release shows that the lock was still held by its owner, so the detonation
    // neither took it over nor cleared it.
    EXPECT_TRUE(stuck->Busyness().TryReleaseLock(LockOwner(&other)));
}

} // namespace MagicActivationTest
