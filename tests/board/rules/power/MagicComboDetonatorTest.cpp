/*
 * Checks in which tick the combo detonator sets off each piece of a queue, one by one, in pairs or
 * all together. DetonatorBoard adds the blocking and goals systems first because the detonator is
 * built from them, and forwards each piece collected for a goal to CountingGoals. A test starts a
 * routine with RunLogic, steps the board through Ticks and compares FiredAt values, which come
 * from the start of each piece's death sequence. Active magics, busy pieces and completed goals
 * are then used to hold or change that rhythm.
 */
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicComboDetonatorSystem.h"
#include "board/rules/power/MagicSystems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardFixture.h"
#include "tests/support/board/GoalsTrackerStub.h"

#include <gtest/gtest.h>
#include <map>

namespace MagicComboDetonatorTest {

using namespace BoardEngine;
using PieceQueue = MagicComboDetonatorSystem::PieceQueue;

// Goals that are complete once `completeAfter` pieces were collected; it raises the collection
// event only from then on, the way the tracker reports the piece that completed the last goal.
class CountingGoals final : public Testing::GoalsTrackerStub {
public:
    std::int32_t completeAfter = 1000;
    std::int32_t collected = 0;

    bool AreAllGoalsComplete() const override { return collected >= completeAfter; }
    void Collect(IPiece* piece) {
        // Counted before the event is raised, so a listener that asks AreAllGoalsComplete sees
        // this piece included. With completeAfter at 2, the second piece's event already finds 2
        // >= 2.
        ++collected;
        events.TriggerPieceCollected(nullptr, piece);
    }
};

// A 5x2 board of plain pieces, quarter-second steps, with the magic blocking and the detonator.
struct DetonatorBoard : BoardTest::BoardFixture {
    static constexpr float Step = 0.25f;

    DetonatorBoard() {
        builder.Add("n");
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildBoard(5, 2);
        blocking = board->AddSystem(std::make_shared<MagicBlockingSystem>());
        goals = board->AddSystem(std::make_shared<CountingGoals>());
        detonator =
            board->AddSystem(std::make_shared<MagicComboDetonatorSystem>(blocking, goals, board->Clock()));
        board->Start();
        collecting =
            board->Pieces().PieceCollectedForGoal().Subscribe([this](IPiece* p) { goals->Collect(p); });
    }
    ~DetonatorBoard() {
        // The handlers capture this and write to members, so they are dropped before the board is
        // let go.
        subs.clear();
        collecting = Engine::Subscription();
        board.reset();
    }
    IPiece* Put(Coord at) {
        IPiece* p = BoardFixture::Put("n", at);
        // A second death sequence would overwrite the first tick, so a late restart would show up
        // in FiredAt.
        subs.push_back(p->DeathSequenceStarted().Subscribe([this, p] { fired[p] = tick; }));
        return p;
    }
    PieceQueue Row(std::int32_t y, std::int32_t count) {
        PieceQueue q;
        for (std::int32_t x = 0; x < count; ++x)
            q.push_back(Put(Coord(x, y)));
        return q;
    }
    void Ticks(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            ++tick; // what fires while the routine is started counts as tick 0
            board->Tick();
        }
    }
    // Gives -1 for a piece that never went off, because 0 is a real result for pieces fired while
    // the routine is started.
    std::int32_t FiredAt(IPiece* p) const {
        auto it = fired.find(p);
        return it == fired.end() ? -1 : it->second;
    }

    MagicBlockingSystem* blocking = nullptr;
    CountingGoals* goals = nullptr;
    MagicComboDetonatorSystem* detonator = nullptr;
    std::map<IPiece*, std::int32_t> fired;
    std::vector<Engine::Subscription> subs;
    Engine::Subscription collecting;
    std::int32_t tick = 0;
};

// With an interval of two steps a piece goes off, the next tick sees it done, two ticks pass, and
// the next piece goes off: three ticks apart.
TEST(MagicComboDetonatorTest, SequentialFiresOneByOneWithTheIntervalBetween) {
    DetonatorBoard b;
    PieceQueue q = b.Row(0, 3);
    const std::vector<IPiece*> pieces(q.begin(), q.end());
    b.board->RunLogic(b.detonator->Detonate(q, 2 * DetonatorBoard::Step));
    // RunLogic has already carried the routine to its first wait, so a process exists and the
    // first piece has gone off while tick is still 0.
    EXPECT_NE(b.detonator->CurrentProcess(), nullptr);
    b.Ticks(12);
    EXPECT_EQ(b.FiredAt(pieces[0]), 0);
    EXPECT_EQ(b.FiredAt(pieces[1]), 3);
    EXPECT_EQ(b.FiredAt(pieces[2]), 6);
    EXPECT_FALSE(b.board->IsLogicRunning());
    EXPECT_EQ(b.detonator->CurrentProcess(), nullptr);
}

TEST(MagicComboDetonatorTest, TandemPairsTheQueuesAndGoesOnWithTheLongerOneAlone) {
    DetonatorBoard b;
    PieceQueue main = b.Row(0, 3);
    PieceQueue second = b.Row(1, 1);
    const std::vector<IPiece*> m(main.begin(), main.end());
    IPiece* s = second.front();
    // Both fronts go off together at 0. The second queue is then empty, and the main one keeps the
    // same three-tick rhythm at 3 and 6.
    b.board->RunLogic(b.detonator->DetonateInTandem(main, second, 2 * DetonatorBoard::Step));
    b.Ticks(12);
    EXPECT_EQ(b.FiredAt(m[0]), 0);
    EXPECT_EQ(b.FiredAt(s), 0);
    EXPECT_EQ(b.FiredAt(m[1]), 3);
    EXPECT_EQ(b.FiredAt(m[2]), 6);
    EXPECT_FALSE(b.board->IsLogicRunning());
}

TEST(MagicComboDetonatorTest, NothingFiresWhileAMagicIsActiveInAnyMode) {
    const Magic magic;
    enum class Mode { Sequential, Tandem, Simultaneous };
    for (Mode mode : {Mode::Sequential, Mode::Tandem, Mode::Simultaneous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // A fresh board for each mode, since the tick count starts over and the switch to
        // simultaneous firing stays on once made.
        DetonatorBoard b;
        PieceQueue q = b.Row(0, 2);
        PieceQueue second = b.Row(1, 1);
        if (mode == Mode::Simultaneous) b.detonator->DetonatePiecesSimultaneously();
        b.blocking->AddActiveMagic(&magic);
        b.board->RunLogic(mode == Mode::Tandem ? b.detonator->DetonateInTandem(q, second, 0.0f)
                                               : b.detonator->Detonate(q, 0.0f));
        b.Ticks(5);
        EXPECT_TRUE(b.fired.empty());
        b.blocking->RemoveActiveMagic(&magic);
        b.Ticks(1);
        EXPECT_EQ(b.FiredAt(q.front()), 6) << "the first goes off in the tick the magic is gone";
        b.Ticks(6);
        // One by one the next goes off in the tick after; all at once and paired, together.
        EXPECT_EQ(b.FiredAt(q.back()), mode == Mode::Simultaneous ? 6 : 7);
        // Only the tandem call is given the second queue; in the other modes its piece must stay
        // untouched.
        EXPECT_EQ(b.FiredAt(second.front()), mode == Mode::Tandem ? 6 : -1);
    }
}

TEST(MagicComboDetonatorTest, BusyPiecesWaitAndDyingOnesAreSkipped) {
    DetonatorBoard b;
    PieceQueue q = b.Row(0, 3);
    IPiece* busy = q[0];
    IPiece* dying = q[1];
    IPiece* last = q[2];
    const int owner = 0;
    busy->Busyness().TryAcquireLock(LockOwner(&owner));
    // A long death keeps the piece dying on its cell.
    dying->InstallDeathSequence(
        [](IPiece* piece) { return BoardTime::Wait(piece->GameBoard().Clock(), 100.0f); });
    dying->Die();
    // Die has just recorded the dying piece through the handler from Put. Clearing that entry
    // makes a later -1 mean that no second death sequence was started.
    b.fired.clear();
    TestSupport::LogCapture log;
    b.board->RunLogic(b.detonator->Detonate(q, 0.0f));
    b.Ticks(4);
    EXPECT_TRUE(b.fired.empty()) << "the busy one holds the queue";
    busy->Busyness().TryReleaseLock(LockOwner(&owner));
    b.Ticks(6);
    // Four ticks pass with the lock held, so the fifth is the first one in which the piece is
    // free.
    EXPECT_EQ(b.FiredAt(busy), 5);
    EXPECT_EQ(b.FiredAt(dying), -1);
    EXPECT_GT(b.FiredAt(last), 5);
    EXPECT_FALSE(log.Contains("already dying")) << "no second death for the dying piece";
}

TEST(MagicComboDetonatorTest, CompletingTheLastGoalFiresTheRestTogetherFromThenOn) {
    DetonatorBoard b;
    b.goals->completeAfter = 2;
    PieceQueue q = b.Row(0, 4);
    const std::vector<IPiece*> p(q.begin(), q.end());
    b.board->RunLogic(b.detonator->Detonate(q, 2 * DetonatorBoard::Step));
    b.Ticks(10);
    EXPECT_EQ(b.FiredAt(p[0]), 0);
    EXPECT_EQ(b.FiredAt(p[1]), 3); // completes the goals
    EXPECT_TRUE(b.detonator->IsDetonatingSimultaneously());
    // With the interval kept, these two would be due at ticks 6 and 9. The goals complete at tick
    // 3, so both go off in the very next one.
    EXPECT_EQ(b.FiredAt(p[2]), 4);
    EXPECT_EQ(b.FiredAt(p[3]), 4);
    EXPECT_FALSE(b.board->IsLogicRunning());

    // A later detonation is simultaneous from the start, and the tandem's second queue is not used.
    PieceQueue next = b.Row(1, 3);
    PieceQueue second;
    second.push_back(b.Put(Coord(4, 0)));
    b.board->RunLogic(b.detonator->DetonateInTandem(next, second, 1.0f));
    // RunLogic does not advance tick, so this is also the value recorded for pieces that go off
    // while the routine is started.
    const std::int32_t start = b.tick;
    b.Ticks(3);
    for (IPiece* piece : next)
        EXPECT_EQ(b.FiredAt(piece), start);
    EXPECT_EQ(b.FiredAt(second.front()), -1);
}

TEST(MagicComboDetonatorTest, AnEmptyQueueEndsAfterOneStep) {
    DetonatorBoard b;
    b.board->RunLogic(b.detonator->Detonate({}, 1.0f));
    // Even with nothing to fire the routine waits once, so it outlives the RunLogic call and needs
    // a tick to finish.
    EXPECT_TRUE(b.board->IsLogicRunning());
    b.Ticks(1);
    EXPECT_FALSE(b.board->IsLogicRunning());
    EXPECT_EQ(b.detonator->CurrentProcess(), nullptr);
}

} // namespace MagicComboDetonatorTest
