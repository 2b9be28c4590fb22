/*
 * Checks how a board's piece views are hidden and then popped back to full size: in a spread from
 * one cell, all at once with a camera pan, or as a row sweep. The fixtures build a world and a
 * level session; the tests run the reveal's routine in a manually stepped fiber and advance the
 * player themselves, so waits and tweens are measured in counted frames. The fiber decides when
 * pops start and the player moves them on, so both need stepping to see a whole reveal. HidePieces
 * comes first wherever growth from nothing is watched. Two counters fed by the start and complete
 * signals show which calls announce a reveal.
 */
#include "board/visuals/reveal/VisualBoardRevealSystem.h"

#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/visuals/board/VisualPiece.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace VisualBoardRevealSystemTest {
namespace {

using namespace GoalVisualsTesting;

// Orders by column, then row, so (0, 5) comes before (2, 0). The map needs a strict order for its
// keys; nothing depends on which one it is.
struct CoordLess {
    bool operator()(Coord a, Coord b) const { return std::tie(a.x, a.y) < std::tie(b.x, b.y); }
};
using FrameOfCell = std::map<Coord, int, CoordLess>;

// The reveal skips a view that carries a component with this interface, so the type needs no
// behaviour of its own.
class KeepOutOfTheReveal final : public Engine::ScriptBehaviour, public IVisualPieceDontReveal {
public:
    // Declaring the copy constructor removes the implicit default one, so it has to be asked for
    // here.
    KeepOutOfTheReveal() = default;
    KeepOutOfTheReveal(const KeepOutOfTheReveal& other) : ScriptBehaviour(other) {}
};

class Reveal : public ::testing::Test {
protected:
    Reveal() : s(world, "play_6x6") {
        reveal = s.visuals->GetSystem<VisualBoardRevealSystem>();
        starts = reveal->OnRevealStart.Subscribe([this] { ++started; });
        completes = reveal->OnRevealComplete.Subscribe([this] { ++completed; });
    }
    // Looked up afresh on each call. The cell must hold a piece, as callers use the result without
    // a null check.
    VisualPiece* ViewAt(Coord at) {
        return s.visualBoard->GetVisualPiece(s.board->Cells().Get(at)->GetPiece());
    }
    // Runs a reveal and notes the first frame on which each watched cell's view grows.
    FrameOfCell Run(float speedModifier, const std::vector<Coord>& watched, int frames = 200) {
        // A manual fiber moves only when stepped here, so one turn of the loop is one frame for
        // both the routine and the pops.
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(reveal->RevelPieces(speedModifier, false));
        FrameOfCell grew;
        // All frames are played even after the routine has ended, which gives the last pops time
        // to reach full size before the caller checks them.
        for (int frame = 0; frame < frames; ++frame) {
            fiber.Step();
            world.player.Step(FrameSeconds);
            // Only the first growth is kept. A view that was not hidden beforehand counts as grown
            // on frame 0; a cell that never grows stays out of the map, and the caller's at() then
            // throws.
            for (const Coord at : watched)
                if (!grew.contains(at) && ViewAt(at)->transform()->localScale().x > 0.0f) grew[at] = frame;
        }
        EXPECT_TRUE(fiber.IsTerminated());
        return grew;
    }

    // The session is built from the world, so the world has to be declared before it.
    GoalVisualsWorld world;
    GoalSession s;
    VisualBoardRevealSystem* reveal = nullptr;
    int started = 0;
    int completed = 0;
    Engine::Subscription starts;
    Engine::Subscription completes;
};

TEST_F(Reveal, HiddenViewsSpreadFromTheMiddleOfTheBottomRowAtTheRevealsSpeed) {
    ASSERT_TRUE(s.Ready());
    // Added before HidePieces, the step that has to notice it: this view keeps its size while (0,
    // 0) goes to zero.
    ViewAt({3, 3})->gameObject()->AddComponent<KeepOutOfTheReveal>();
    reveal->HidePieces();
    EXPECT_EQ(ViewAt({0, 0})->transform()->localScale(), Engine::Vector3());
    EXPECT_EQ(ViewAt({3, 3})->transform()->localScale(), Engine::Vector3(1, 1, 1));
    // Columns 0 to 5: 2.5 rounds to the even 2.
    EXPECT_EQ(reveal->SpreadOrigin(), Coord(2, 0));
    // HidePieces already raises the start signal and the reveal raises it again, hence 2 further
    // down against a single completion.
    EXPECT_EQ(started, 1);

    // Twice the speed: 30 cells a second, 0.6 a frame. (0, 5) lies 5.39 from the origin, (5, 5)
    // 5.83: with the origin at column 3 the order would flip.
    const auto grew = Run(2.0f, {{2, 0}, {0, 5}, {5, 5}});
    EXPECT_LT(grew.at({2, 0}), grew.at({0, 5}));
    // 5.39 / 0.6 is about 9.0 frames and 5.83 / 0.6 about 9.7, so the two cells fall one frame
    // apart.
    EXPECT_EQ(grew.at({5, 5}) - grew.at({0, 5}), 1);
    EXPECT_NEAR(grew.at({5, 5}) - grew.at({2, 0}), 9, 1);
    EXPECT_EQ(ViewAt({5, 5})->transform()->localScale(), Engine::Vector3(1, 1, 1)) << "each pop ends at 1";
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(reveal->HasAlreadyRevealedBoardOnce());
}

TEST_F(Reveal, AtNormalSpeedTheSpreadTakesTwiceAsLong) {
    ASSERT_TRUE(s.Ready());
    reveal->HidePieces();
    const auto grew = Run(1.0f, {{2, 0}, {5, 5}});
    // Half the speed is 0.3 cells a frame, and 5.83 / 0.3 gives about 19.4 frames; the tolerance
    // absorbs the rounding to whole frames.
    EXPECT_NEAR(grew.at({5, 5}) - grew.at({2, 0}), 19, 1);
}

TEST_F(Reveal, SpeedZeroPopsEveryViewAtOnce) {
    ASSERT_TRUE(s.Ready());
    reveal->HidePieces();
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(reveal->RevelPieces(0.0f, false));
    // With no spread to wait for, a single step runs the routine to its end and raises completion
    // while the pops are still to play.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(completed, 1);
    // The pops belong to the player, not the fiber. At 50 frames a second this gives them 0.4 s to
    // finish.
    for (int i = 0; i < 20; ++i)
        world.player.Step(FrameSeconds);
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
        EXPECT_EQ(view->transform()->localScale(), Engine::Vector3(1, 1, 1));
}

TEST_F(Reveal, WithoutRegionsTheRegionTourOnlyMarksTheBoardRevealed) {
    ASSERT_TRUE(s.Ready());
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(reveal->RevelRegionsOnly(1.0f));
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(reveal->HasAlreadyRevealedBoardOnce());
    // The flag is set without either signal, so listeners that count reveals hear nothing of this
    // call.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(Reveal, CleanUpLeavesNoPopRunning) {
    ASSERT_TRUE(s.Ready());
    reveal->HidePieces();
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(reveal->RevelPieces(0.0f, false));
    fiber.Step();
    // One frame puts the pops under way, so that CleanUp has something to cut.
    world.player.Step(FrameSeconds);
    s.visuals->CleanUp();
    // Cut pops end at full size.
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
        EXPECT_EQ(view->transform()->localScale(), Engine::Vector3(1, 1, 1));
}

class RegionReveal : public Reveal {
protected:
    // Two bands of rows; the first is active, the board opens on the last.
    void SetRegions(int count) {
        for (int i = 0; i < count; ++i) {
            auto region = std::make_shared<LevelRegion>();
            region->Left = 0;
            region->Right = 5;
            // Row bounds are inclusive: region 0 covers rows 0 to 2 with its centre at (2.5, 1),
            // region 1 rows 3 to 5 with its centre at (2.5, 4). The camera checks below use these
            // two centres.
            region->Top = 3 * i;
            region->Bottom = 3 * i + 2;
            regions.Regions.push_back(region);
        }
        auto* system = s.board->GetSystem<LevelRegionSystem>();
        // The system is handed a pointer to the fixture's own list, and that list grows with each
        // call, so a test calls this once.
        system->SetRegions(&regions);
        // As at the level's start: the first region is active.
        system->Start();
    }
    // The point is in board space and is moved to world space first. Depth is left out, so 0 means
    // the camera stands straight in front of it.
    float OffCentre(Engine::Vector3 boardPoint) const {
        const Engine::Vector3 p = s.visuals->RootTransform()->TransformPoint(boardPoint);
        const Engine::Vector3 c = s.camera->transform()->position();
        return Engine::Vector2(p.x - c.x, p.y - c.y).magnitude();
    }
    // Frames until the routine ends, checking where the view stands after its first step.
    int RunToEnd(Fibers::Routine routine, float& offLastAfterFirstStep) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(std::move(routine));
        fiber.Step();
        offLastAfterFirstStep = OffCentre({2.5f, 4, 0});
        int frames = 0;
        // The count is 0 when the first step already ends the routine and 500 when it does not end
        // in time, which the callers' frame checks then reject.
        while (!fiber.IsTerminated() && frames < 500) {
            world.player.Step(FrameSeconds);
            fiber.Step();
            ++frames;
        }
        return frames;
    }

    LevelRegions regions;
};

TEST_F(RegionReveal, TwoRegionsPopAtOnceThenPanFromTheLastToTheActiveOne) {
    ASSERT_TRUE(s.Ready());
    SetRegions(2);
    reveal->HidePieces();
    float offLast = -1;
    // The 130 frames expected below are the 2.6 s of wait and pan at 50 frames a second.
    const int frames = RunToEnd(reveal->RevelPieces(1.0f, false), offLast);
    EXPECT_NEAR(offLast, 0.0f, 1e-3f);
    // One second's wait, then 2 × 0.8 s of pan.
    EXPECT_NEAR(frames, 130, 3);
    EXPECT_NEAR(OffCentre({2.5f, 1, 0}), 0.0f, 1e-3f);
    EXPECT_EQ(completed, 1);
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
        EXPECT_EQ(view->transform()->localScale(), Engine::Vector3(1, 1, 1));
}

TEST_F(RegionReveal, OneRegionGetsNoPanInTheRevealButTheTourStillPans) {
    ASSERT_TRUE(s.Ready());
    SetRegions(1);
    float offLast = -1;
    EXPECT_LE(RunToEnd(reveal->RevelPieces(1.0f, false), offLast), 1);
    // 0.3 s, then the one second's wait, then 0.8 s of pan.
    EXPECT_NEAR(RunToEnd(reveal->RevelRegionsOnly(1.0f), offLast), 105, 3);
    // HidePieces is not called here, so the reveal and the tour account for one start and one
    // completion each. The tour's 105 frames are 2.1 s at 50 a second.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 2);
}

TEST_F(RegionReveal, AFreshCameraIsCentredOnTheLastRegion) {
    ASSERT_TRUE(s.Ready());
    SetRegions(2);
    s.camera->transform()->SetPosition({40, -40, s.camera->transform()->position().z});
    // Guards the check that follows: the camera must really stand away from the region before
    // SetCamera, given the same camera again, has to bring it back.
    ASSERT_GT(OffCentre({2.5f, 4, 0}), 1.0f);
    s.visualBoard->SetCamera(s.camera);
    EXPECT_NEAR(OffCentre({2.5f, 4, 0}), 0.0f, 1e-3f) << "the board opens on its last region";
}

// A shipped level with bubbles on the top layer: the row sweep reveals them as a staircase, cell
// (x, y) on the sweep's step 5 + 4y + x, rows upward within a step.
class BubbleSweep : public ::testing::Test {
protected:
    BubbleSweep() : s(world, "reveal_bubbles") {}
    GoalVisualsWorld world;
    GoalSession s;
};

TEST_F(BubbleSweep, TopLayerPiecesAreRevealedRowAfterRowAsAStaircase) {
    ASSERT_TRUE(s.Ready());
    auto* reveal = s.visuals->GetSystem<VisualBoardRevealSystem>();
    std::vector<Coord> bubbles;
    // Layer 3 is the top layer; cells with no piece there are left out.
    for (ICell* cell : s.board->Cells().Iterate())
        if (cell->GetPiece(3) != nullptr) bubbles.push_back(cell->coord());
    // With fewer than two pieces any order would match.
    ASSERT_GE(bubbles.size(), 2u) << "the level keeps bubbles on the top layer";
    // Sorts by the sweep's step without its constant 5, which does not change the order. (4, 0)
    // and (0, 1) both fall on step 9, and the lower row goes first.
    std::sort(bubbles.begin(), bubbles.end(), [](Coord a, Coord b) {
        return std::make_pair(4 * a.y + a.x, a.y) < std::make_pair(4 * b.y + b.x, b.y);
    });
    std::vector<std::string> expected;
    for (Coord at : bubbles)
        expected.push_back("Trigger Reveal " + std::to_string(at.x) + " " + std::to_string(at.y));

    // Has to exist before the reveal runs, or the first trigger lines would be missed.
    TestSupport::LogCapture logs;
    reveal->HidePieces();
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(reveal->RevelPieces(1.0f, false));
    for (int frame = 0; frame < 2000 && !fiber.IsTerminated(); ++frame) {
        fiber.Step();
        world.player.Step(FrameSeconds);
    }
    ASSERT_TRUE(fiber.IsTerminated());
    std::vector<std::string> triggered;
    // Searching backwards from position 0 matches only a line that begins with the prefix, so
    // other log output is ignored.
    for (const std::string& line : logs.ConsoleMessages())
        if (line.rfind("Trigger Reveal ", 0) == 0) triggered.push_back(line);
    // Comparing whole lists catches a wrong order as well as missing or repeated triggers.
    EXPECT_EQ(triggered, expected);
    // No extra frames are played here: the views must be at full size by the frame in which the
    // routine ended.
    for (Coord at : bubbles)
        EXPECT_EQ(
            s.visualBoard->GetVisualPiece(s.board->Cells().Get(at)->GetPiece(3))->transform()->localScale(),
            Engine::Vector3(1, 1, 1));
}

} // namespace
} // namespace VisualBoardRevealSystemTest
