/*
 * Runs the auto-play routine on a real board and checks how many moves it makes, where it taps and
 * in what state it stops. Play prepares the board and the move count, steps the routine and the
 * board in turn until the routine ends, and returns what it recorded. A predictable random source
 * lets the tests tell a drawn choice from a fixed preference.
 */
#include "board/rules/auto_play/AutoPlayingSystem.h"

#include "base/random/IRandom.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "core/fibers/Fiber.h"
#include "tests/board/integration/PowerBoardFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace AutoPlayingSystemTest {
namespace {

using namespace BoardEngine;
using PowerBoardIntegration::PowerBoard;

// The matchable pieces in turn, so that a refused tap is followed by another piece.
class InTurn final : public KorvaneModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    // The upper bound is excluded and must be above the lower one, or the remainder would divide
    // by zero. Repeated calls of Range(0, 3) give 0, 1, 2, 0; only these calls add to draws, not
    // the float ones.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue) override {
        ++draws;
        return minValue + next_++ % (maxValue - minValue);
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    int draws = 0;

private:
    std::int32_t next_ = 0;
};

struct AutoPlayTest : ::testing::Test {
    PowerBoardIntegration::PowerResources resources;

    struct Run {
        std::vector<Coord> moves; // where each counted move was tapped
        std::int32_t movesLeft = 0;
        bool ended = false;
        bool stableAtEnd = false;
    };

    // Plays `moves` in fast mode with `movesLeft` left, stepping the routine once per board tick.
    Run Play(const char* fixture, std::int32_t movesLeft, std::int32_t moves,
             std::shared_ptr<KorvaneModules::Random::IRandom> random = nullptr,
             const std::function<void(PowerBoard&)>& prepare = nullptr) {
        PowerBoard board(fixture, /*withShuffle=*/true);
        // Play returns a value, so gtest's ASSERT macros, which need a void function, cannot be
        // used here; a failed check is recorded and the run goes on.
        EXPECT_TRUE(board.Ready());
        EXPECT_TRUE(board.Settle());
        if (prepare) prepare(board);
        auto* tracker = board.board->GetSystem<MovesTracker>();
        // Adds the difference to reach the wanted count, which may be negative: from 20 moves to 5
        // it adds -15.
        tracker->AddMoves(movesLeft - tracker->CurrentMoves(), "");
        Run run;
        auto made = board.input->Events().MadeMove().Subscribe(
            [&](const DetectedInput& input) { run.moves.push_back(input.at); });
        {
            // The inner scope destroys the fiber first and then the system its routine runs on,
            // both before the final tap.
            AutoPlayingSystem autoPlay(*board.input, *tracker, *board.board->GetSystem<ClusterSystem>(),
                                       board.board->Cells(), *board.stability);
            if (random) autoPlay.SetRandom(random);
            Fibers::Fiber fiber(autoPlay.AutoPlay(moves, true), Fibers::FiberBucket::Manual);
            // The limit turns a routine that never finishes into ended == false instead of a
            // hanging test.
            for (int i = 0; i < 5000 && !fiber.IsTerminated(); ++i) {
                fiber.Step();
                board.Tick();
            }
            run.ended = fiber.IsTerminated();
            run.stableAtEnd = board.stability->IsBoardStable();
        }
        run.movesLeft = tracker->CurrentMoves();
        const std::size_t counted = run.moves.size();
        board.Tap(0, 0); // the routine is gone: its handler must be too
        // The tap may be refused, so the move counter decides whether one more entry is due. A
        // leftover handler of the routine could otherwise add moves.
        EXPECT_EQ(run.moves.size(), counted + (tracker->CurrentMoves() < run.movesLeft ? 1 : 0));
        return run;
    }
};

TEST_F(AutoPlayTest, PlaysAtMostOneMoveFewerThanLeftAndEndsOnAStableBoard) {
    const Run run = Play("good_9x9", 5, 10, std::make_shared<InTurn>());
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.stableAtEnd);
    // Ten moves are asked for with 5 left, so the routine stops after 5 - 1 = 4.
    EXPECT_EQ(run.moves.size(), 4u);
    EXPECT_EQ(run.movesLeft, 1);
}

TEST_F(AutoPlayTest, WithOneMoveLeftItOnlyWaitsForTheBoard) {
    const Run run = Play("good_9x9", 1, 10);
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.moves.empty());
    EXPECT_EQ(run.movesLeft, 1);
}

TEST_F(AutoPlayTest, AnUncagedPowerPieceIsTappedFirst) {
    auto random = std::make_shared<InTurn>();
    const Run run = Play("power_bomb", 10, 1, random);
    ASSERT_EQ(run.moves.size(), 1u);
    EXPECT_EQ(run.moves[0], Coord(3, 3));
    // No draw at all shows that the bomb was preferred, not picked by luck.
    EXPECT_EQ(random->draws, 0);
}

TEST_F(AutoPlayTest, ACagedFirstPowerPieceLeavesTheChoiceToTheRandomDraw) {
    // The cage is added once the board has settled. A failed ASSERT leaves only this lambda, not
    // Play.
    const Run run = Play("power_bomb", 10, 1, std::make_shared<InTurn>(), [](PowerBoard& board) {
        ASSERT_NE(board.board->Pieces().CreatePieceAt("cg", Coord(3, 3)), nullptr);
    });
    ASSERT_EQ(run.moves.size(), 1u);
    EXPECT_NE(run.moves[0], Coord(3, 3)) << "the caged bomb's taps are refused and not counted";
}

} // namespace
} // namespace AutoPlayingSystemTest
