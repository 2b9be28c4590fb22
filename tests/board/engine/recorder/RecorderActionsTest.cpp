/*
 * Runs the real move and tap logics against real boards and checks both directions: what a player
 * does becomes a step, and a played step has the same effect on the board. The fixture registers
 * the logics and creates a session that is recorded from the start, and CloseAndParse ends the
 * open recording and returns its steps. Replay comes after that call, when the recording is
 * already closed.
 */
#include "board/engine/recorder/RecorderActions.h"

#include "board/assembly/GameboardSession.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace RecorderActionsTest {
using namespace BoardEngine;

class RecorderActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.emplace("recorder-actions",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        recorder_.levelRecordingActionRegistry->Register(std::make_shared<MakeMoveActionLogic>());
        recorder_.levelRecordingActionRegistry->Register(std::make_shared<MovesAddedActionLogic>());
        // The session gets the fixture's recorder, so its board is recorded without any call from
        // the test.
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        GameboardAccess access(collaborators);
        auto asset = std::make_shared<LevelAsset>("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"));
        session_ = std::dynamic_pointer_cast<GameboardSession>(
            access.CreateSession(asset, nullptr, nullptr, GameboardInitializationMode::Immediate));
        ASSERT_TRUE(session_);
    }
    // The session goes before the resource root. Left to the destructor, the order would be the
    // reverse, since root_ is declared last.
    void TearDown() override {
        session_.reset();
        root_.reset();
    }
    // Closes the open recording, so a test can collect its steps once. No text, a failed parse and
    // missing steps all give an empty list, which the callers' checks then report as a plain
    // mismatch.
    std::vector<LevelRecordingStep> CloseAndParse() {
        const auto text = recorder_.levelRecorder->GetLastRecording(true);
        if (!text) return {};
        auto parsed = LevelRecordingParser::TryParseRecording(*text);
        return parsed && parsed->Steps ? *parsed->Steps : std::vector<LevelRecordingStep>{};
    }

    LevelRecorderSystemComposer recorder_;
    std::shared_ptr<GameboardSession> session_;

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(RecorderActionsTest, EveryRiseOfTheMovesIsOneStepAndUsedMovesAreNot) {
    auto* tracker = session_->Board().GetSystem<MovesTracker>();
    session_->AddMoves(3, "Shop");
    session_->AddMoves(2, "Shop");
    // Lowers the counter between two rises. The drop must leave no step, and the next rise must be
    // recorded as the 5 that were added, not as a new total.
    tracker->DepleteMoves();
    session_->AddMoves(5, "Continue");
    const auto steps = CloseAndParse();
    std::vector<int> added;
    for (const auto& step : steps) {
        auto moves = std::dynamic_pointer_cast<MovesAddedActionData>(step.ActionData);
        ASSERT_TRUE(moves);
        added.push_back(moves->MovesAdded);
    }
    EXPECT_EQ(added, (std::vector<int>{3, 2, 5}));

    // Replay adds under the recorder's own source.
    const int before = tracker->CurrentMoves();
    // Plays the first step, the one of 3 moves, so the counter rises by 3 and the source total is
    // 3 as well.
    recorder_.LevelRecordingActionCollection->PlayAction(steps.front().ActionData, session_->Board(),
                                                         nullptr);
    EXPECT_EQ(tracker->CurrentMoves(), before + 3);
    EXPECT_EQ(tracker->GetExtraMovesAddedBySource("LevelRecorder"), 3);
}

TEST_F(RecorderActionsTest, TapsAreRecordedWithTheirCellAndReplayTakesTheSameRoad) {
    // A board of its own without the shuffle system, so that nothing but the tap decides.
    BoardParams params;
    params.EnableHintAndShuffleSystem = false;
    BoardCollaborators collaborators;
    collaborators.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    auto level = LevelAsset("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json")).LevelData();
    auto board =
        RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
    // Takes over the recorder from the fixture's session, whose recording ends here. It has to
    // come before Start, because the logics attach when the board starts.
    recorder_.levelRecorder->RecordGameBoard(*board, level, "taps");
    ASSERT_TRUE(board->TryLoadBoard(*level));
    board->Start();
    // The tap follows 120 ticks, which is the tick count expected in its step.
    for (int i = 0; i < 120; ++i)
        board->Tick();
    auto* input = board->GetSystem<BoardInput>();
    int tries = 0;
    auto counted = input->Events().WillTryToMakeMove().Subscribe([&](const DetectedInput&) { ++tries; });
    input->HandleInput(DetectedInput(Coord(4, 6)), false);
    // Stops the test early when the board refuses the tap; otherwise the missing step would look
    // like a recorder failure.
    ASSERT_EQ(tries, 1) << "the board must accept the tap";
    const auto steps = CloseAndParse();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].TickCount, 120);
    auto tap = std::dynamic_pointer_cast<MakeMoveActionData>(steps[0].ActionData);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->Input.at, Coord(4, 6));
    // Replay has to go through the board's input and raise the same event again, so the counter
    // goes from 1 to 2.
    recorder_.LevelRecordingActionCollection->PlayAction(tap, *board, nullptr);
    EXPECT_EQ(tries, 2);
    board->Destroy();
}

} // namespace RecorderActionsTest
