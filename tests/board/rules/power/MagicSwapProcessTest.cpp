/*
 * Plays whole magic swaps, in which the targets of a magic are replaced by rockets, on a small
 * board and checks where, when and in which direction the rockets appear. SwapBoard builds the
 * board, the spawner and the target locking, and its Run method ticks the board until the logic
 * ends. Callbacks log the tick of rockets and failures while Run logs the time left in the search
 * window, so the tests can compare both logs on one tick scale. Pieces must be placed before Run,
 * because it begins by letting the board count their colours.
 */
#include "board/rules/power/MagicSwapProcess.h"

#include "base/random/IRandom.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicProcesses.h"
#include "board/rules/power/MagicSpawner.h"
#include "board/rules/power/MagicSystems.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "tests/support/board/MagicTestBoard.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace MagicSwapProcessTest {

using namespace BoardEngine;
using Direction = LineAttackFormation::Direction;

// A 4x4 board of coloured "n" pieces, a magic "m" and rockets "h" for the spawner; quarter-second
// steps, so one tick of search interval, a one-tick swap delay and a two-tick delay per colour.
struct SwapBoard : BoardTest::MagicTestBoard {
    // A quarter and its small multiples are exact in binary floating point, so stepping the window
    // down leaves no rounding error and a comparison with 0 or 0.5 hits the intended tick.
    static constexpr float Step = 0.25f;

    // The definitions and the clock are in place before BuildMagicBoard runs. The spawner and the
    // locking come after it, because both are built from the finished board.
    SwapBoard() {
        builder.Add("n").AddComponent(std::make_shared<Colorable>());
        magic = BoardTest::AddSwappingMagic(builder, Step);
        auto& h = builder.Add("h");
        h.AddComponent(std::make_shared<Power>());
        h.AddComponent(std::make_shared<LineAttackFormation>());
        environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(Step);
        BuildMagicBoard({.seed = 23, .movesBlocking = false});
        board->Start();
        spawner = std::make_unique<MagicSpawner>(*board, std::vector<std::string>{"h"});
        locking = std::make_unique<BasicMagicTargetLocking>(board->Cells());
        // The id filter leaves just the rockets in madeAt. Run raises tick before it ticks the
        // board, so a rocket made during the third counted tick is logged with 3.
        added = board->Pieces().PieceAdded().Subscribe([this](IPiece* p) {
            if (p->Definition().Id() == "h") madeAt.push_back({p, tick});
        });
        failed = magics->AttackFailed().Subscribe([this](IPiece*) { failedAt.push_back(tick); });
    }
    // Both subscriptions go first, so nothing raised while the process and the board are torn down
    // reaches callbacks that write into this fixture. The process goes before the board whose
    // pieces it works on.
    ~SwapBoard() {
        added = Engine::Subscription();
        failed = Engine::Subscription();
        process.reset();
        board.reset();
    }

    // Starts the swap of the magic at `at` and ticks until it ends, keeping the window per tick.
    void Run(IPiece* magicPiece) {
        board->Tick(); // the colour overview counts the pieces
        process = MagicProcessesFactory::CreateSwapProcess(magicPiece, spawner.get());
        board->RunLogic(process->ExecuteMagicSwap(magicPiece->Cell()->coord(), nullptr, locking.get()));
        // The cap of 100 ticks, 25 seconds of board time, keeps a swap that never ends from
        // hanging the test run.
        for (std::int32_t i = 0; i < 100 && board->IsLogicRunning(); ++i) {
            ++tick;
            board->Tick();
            windowLeft.push_back(process->State()->attackTime);
        }
    }
    // The first tick after which the window had at most `left` seconds.
    std::int32_t TickWindowReached(float left) const {
        // Entry i was stored after tick i + 1, hence the shift. With windowLeft {0.5, 0.25, 0}, a
        // limit of 0.25 matches index 1 and gives tick 2.
        for (std::size_t i = 0; i < windowLeft.size(); ++i)
            if (windowLeft[i] <= left) return static_cast<std::int32_t>(i) + 1;
        return -1;
    }
    // Keeps the order of the process's own hit list, which is what the order checks rely on. Each
    // piece must still be on a cell, so call it after Run and before the rockets leave the board.
    std::vector<Coord> MadeCoords() const {
        std::vector<Coord> coords;
        for (IPiece* p : process->GetPiecesToHit())
            coords.push_back(p->Cell()->coord());
        return coords;
    }
    std::vector<Direction> MadeDirections() const {
        std::vector<Direction> directions;
        for (IPiece* p : process->GetPiecesToHit())
            directions.push_back(p->GetState<LineAttackFormation::State>()->GetDirection());
        return directions;
    }
    // Gives -1 when no logged rocket stands at the coordinate now; a rocket that has left its cell
    // is skipped.
    std::int32_t MadeTick(Coord at) const {
        for (const auto& [p, t] : madeAt)
            if (p->Cell() != nullptr && p->Cell()->coord() == at) return t;
        return -1;
    }

    std::unique_ptr<MagicSpawner> spawner;
    std::unique_ptr<BasicMagicTargetLocking> locking;
    std::unique_ptr<MagicSwapProcess> process;
    std::vector<std::pair<IPiece*, std::int32_t>> madeAt;
    std::vector<std::int32_t> failedAt;
    std::vector<float> windowLeft;
    // Counts from the start of the swap; the tick Run spends on the colour count is not included.
    std::int32_t tick = 0;
    Engine::Subscription added, failed;
};

// Builds the expected directions by flipping after each entry: a horizontal start and a count of 3
// give horizontal, vertical, horizontal.
std::vector<Direction> Alternating(bool firstHorizontal, std::size_t count) {
    std::vector<Direction> out;
    bool horizontal = firstHorizontal;
    for (std::size_t i = 0; i < count; ++i, horizontal = !horizontal)
        out.push_back(horizontal ? Direction::Horizontal : Direction::Vertical);
    return out;
}

TEST(MagicSwapProcessTest, SwapsEveryTargetOneDelayAfterTheWindowInReadingOrder) {
    SwapBoard b;
    IPiece* m = b.Put("m", {3, 3}, MatchColors::Red);
    // Placed out of reading order on purpose: a swap that kept placement order would begin with
    // (0, 0) and fail the check below.
    std::vector<IPiece*> targets = {b.Put("n", {0, 0}, MatchColors::Red),
                                    b.Put("n", {2, 2}, MatchColors::Red),
                                    b.Put("n", {1, 2}, MatchColors::Red)};
    IPiece* other = b.Put("n", {1, 0}, MatchColors::Blue);
    // A second generator from the same board predicts the starting direction, so the expectation
    // is not tied to what seed 23 happens to draw.
    auto reference = b.board->CreateRandom();
    b.Run(m);

    const bool firstHorizontal = reference->Range(0, 2) == 0; // drawn when the process was made
    EXPECT_EQ(b.MadeCoords(), (std::vector<Coord>{{1, 2}, {2, 2}, {0, 0}}))
        << "top row first, then left to right";
    EXPECT_EQ(b.MadeDirections(), Alternating(firstHorizontal, 3));
    const std::int32_t closed = b.TickWindowReached(0.0f);
    // Without this check a window that never closed would give -1, and the tick comparison below
    // would be made against 0.
    ASSERT_GT(closed, 0);
    for (Coord at : b.MadeCoords())
        EXPECT_EQ(b.MadeTick(at), closed + 1) << at.ToString();
    for (IPiece* p : b.process->GetPiecesToHit())
        EXPECT_TRUE(p->States().HasState<SpawnedByMagicState>());
    for (IPiece* t : targets)
        EXPECT_EQ(t->Cell(), nullptr) << "the target was hit off the board";
    EXPECT_EQ(other->Cell()->coord(), Coord(1, 0));
    EXPECT_EQ(b.process->TargetsCount(), 3);
    EXPECT_TRUE(b.failedAt.empty());
    EXPECT_EQ(m->Busyness().Get(), b.process->State()) << "the magic stays busy with its swap";
    // A colour still locked here would stay barred as a secondary colour for later magics.
    EXPECT_TRUE(b.magics->GetMagicColorHandler().LockedColors().empty());
}

TEST(MagicSwapProcessTest, SuperMagicSwapsItsFirstColourOneColourDelayBeforeTheSecond) {
    SwapBoard b;
    IPiece* m = b.Put("m", {3, 3}, MatchColors::Red);
    m->States().AddState(std::make_shared<SuperMagicState>());
    b.Put("n", {0, 0}, MatchColors::Red);
    // Blue has two pieces against one yellow, which makes it the expected second colour; yellow
    // must stay untouched.
    b.Put("n", {2, 1}, MatchColors::Blue);
    b.Put("n", {1, 1}, MatchColors::Blue);
    IPiece* yellow = b.Put("n", {3, 0}, MatchColors::Yellow);
    auto reference = b.board->CreateRandom();
    b.Run(m);

    const bool firstHorizontal = reference->Range(0, 2) == 0;
    // The spawner draws in the order the swaps fall due: the first colour, then the second sorted.
    EXPECT_EQ(b.MadeCoords(), (std::vector<Coord>{{0, 0}, {1, 1}, {2, 1}}));
    // The alternation runs on across the colour change: if (0, 0) is horizontal, (1, 1) is
    // vertical and (2, 1) horizontal again.
    EXPECT_EQ(b.MadeDirections(), Alternating(firstHorizontal, 3));
    EXPECT_FLOAT_EQ(b.windowLeft.front(), 1.5f - SwapBoard::Step) << "the window grows by one colour delay";
    // If the window falls by one step per tick from 1.25 after tick 1, it reaches the 0.5 second
    // colour delay after tick 4 and 0 after tick 6. The red swap is then due on tick 5 and the
    // blue ones on tick 7.
    const std::int32_t firstDone = b.TickWindowReached(b.magic->delayPerColor);
    const std::int32_t closed = b.TickWindowReached(0.0f);
    EXPECT_EQ(b.MadeTick({0, 0}), firstDone + 1);
    EXPECT_EQ(b.MadeTick({1, 1}), closed + 1);
    EXPECT_EQ(b.MadeTick({2, 1}), closed + 1);
    EXPECT_EQ(closed - firstDone, 2);
    EXPECT_EQ(yellow->Cell()->coord(), Coord(3, 0));
    EXPECT_EQ(b.process->TargetsCount(), 3);
}

TEST(MagicSwapProcessTest, NoTargetFailsAfterTheFailureTimer) {
    SwapBoard b;
    IPiece* m = b.Put("m", {3, 3}, MatchColors::Red);
    b.Put("n", {0, 0}, MatchColors::Blue);
    b.Run(m);
    EXPECT_TRUE(b.process->GetPiecesToHit().empty());
    EXPECT_EQ(b.process->TargetsCount(), 0);
    ASSERT_EQ(b.failedAt.size(), 1u);
    // The countdown sees the closed window at its next step, the side-by-side run ends a step
    // after its last routine, then half a second (two ticks) passes.
    EXPECT_EQ(b.failedAt.front(), b.TickWindowReached(0.0f) + 1 + 1 + 2);
    EXPECT_TRUE(b.madeAt.empty());
}

} // namespace MagicSwapProcessTest
