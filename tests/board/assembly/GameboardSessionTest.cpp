/*
 * Runs game board sessions created by GameboardAccess from level text and checks their life from
 * creation to Destroy. An immediate session is loaded and started on creation, while a deferred
 * one stays empty until InitializeGameboard is called. In between, the tests use the session as a
 * front for its board: moves, random numbers, collected pieces and the tutorial. The level
 * recorder is shared between the fixture and the session, so its current level shows whether a
 * board has really started.
 */
#include "board/assembly/GameboardSession.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "core/fibers/Fiber.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace GameboardSessionTest {
using namespace BoardEngine;

class GameboardSessionTest : public ::testing::Test {
protected:
    // The resource folder comes first, so the piece definitions are in place before anything that
    // may read them is created. Log capture also starts before the access object exists.
    void SetUp() override {
        root_.emplace("session", TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
        logs_.emplace();
        GameboardSessionCollaborators collaborators;
        // The same recorder object the tests look at, which lets them see the session open and
        // close a recording.
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        access_ = std::make_unique<GameboardAccess>(collaborators);
    }
    void TearDown() override {
        logs_.reset();
        root_.reset();
    }
    // The name stays good_9x9 whatever the text holds, so the recorder reports that name for a
    // level that starts.
    std::shared_ptr<LevelAsset> Asset(std::string text) {
        return std::make_shared<LevelAsset>("good_9x9", std::move(text));
    }
    // Gives null when no session is created, because the cast of a null pointer is null. By
    // default the level is the intact fixture.
    std::shared_ptr<GameboardSession>
    Session(GameboardInitializationMode mode,
            std::string text = BoardTest::ReadFixture("levels/good_9x9.json")) {
        return std::dynamic_pointer_cast<GameboardSession>(
            access_->CreateSession(Asset(std::move(text)), nullptr, nullptr, mode));
    }

    LevelRecorderSystemComposer recorder_;
    std::unique_ptr<GameboardAccess> access_;
    std::optional<TestSupport::LogCapture> logs_;

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(GameboardSessionTest, ImmediateSessionIsLoadedStartedAndRecorded) {
    auto session = Session(GameboardInitializationMode::Immediate);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->IsInitialized());
    EXPECT_EQ(session->Board().Pieces().Count(), 82);
    EXPECT_EQ(session->RandomSeed(), 4711);
    EXPECT_EQ(recorder_.levelRecorder->GetCurrentLevel(), "good_9x9");
    ASSERT_NE(session->LevelAttempt(), nullptr);
    EXPECT_FALSE(session->HasTutorial());

    // A second call must change nothing and leave exactly one log line from this category.
    session->InitializeGameboard();
    EXPECT_EQ(logs_->LinesOf("GameboardSession"),
              (std::vector<std::string>{"GameboardSession: Gameboard already initialized"}));

    session->Board().Tick();
    session->Destroy();
    EXPECT_EQ(recorder_.levelRecorder->GetCurrentLevel(), "") << "the board's end closes the recording";
}

TEST_F(GameboardSessionTest, DeferredSessionWaitsForInitialize) {
    auto session = Session(GameboardInitializationMode::Deferred);
    ASSERT_TRUE(session);
    // The session object already exists here, but its board has no pieces and nothing is being
    // recorded.
    EXPECT_EQ(session->Board().Pieces().Count(), 0);
    EXPECT_EQ(recorder_.levelRecorder->GetCurrentLevel(), "");
    session->InitializeGameboard();
    EXPECT_EQ(session->Board().Pieces().Count(), 82);
}

TEST_F(GameboardSessionTest, RandomIsOneStreamLikeTheBoardsFirst) {
    auto session = Session(GameboardInitializationMode::Immediate);
    // Compares addresses: both calls must return the same generator, not two with equal seeds.
    IRandom& a = session->Random();
    EXPECT_EQ(&a, &session->Random());
    // A new generator from the board must start where the session's stream starts, so nothing may
    // be drawn from a before this comparison. The wide range makes an accidental match very
    // unlikely.
    auto fresh = session->Board().CreateRandom();
    EXPECT_EQ(a.Range(0, 1 << 30), fresh->Range(0, 1 << 30));
}

TEST_F(GameboardSessionTest, MovesForwardToTheTrackerAndAnnounceChanges) {
    auto session = Session(GameboardInitializationMode::Immediate);
    std::vector<int> changes;
    auto listening = session->MovesChanged().Subscribe([&](std::int32_t moves) { changes.push_back(moves); });
    // The starting number comes from the level, so the checks below are relative to it.
    const int before = session->GetMovesLeft();
    session->AddMoves(5, "Shop");
    EXPECT_EQ(session->GetMovesLeft(), before + 5);
    EXPECT_EQ(session->GetMovesAddedBySource("Shop"), 5);
    // One announcement for the one call, carrying the new total (before + 5) and not the 5 that
    // were added.
    EXPECT_EQ(changes, (std::vector<int>{before + 5}));
    session->SetMovesUsed(3);
    EXPECT_EQ(session->GetMovesUsed(), 3);
}

TEST_F(GameboardSessionTest, CollectedPiecesAreReportedWithIdAndCell) {
    auto session = Session(GameboardInitializationMode::Immediate);
    std::vector<CollectedPieceInfo> collected;
    auto listening = session->PieceCollected().Subscribe(
        [&](const CollectedPieceInfo& info) { collected.push_back(info); });
    IPiece* piece = session->Board().Pieces().GetPieceAt(Coord(2, 2), BoardLayer::Top);
    ASSERT_NE(piece, nullptr);
    // Raises the board's own signal directly, so no move has to be played. The session must turn
    // the piece into its id, cell and colours.
    session->Board().Pieces().PieceCollectedForGoal().Raise(piece);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].Id, piece->Definition().Id());
    EXPECT_EQ(collected[0].CollectCoord, Coord(2, 2));
    EXPECT_EQ(collected[0].Colors, MatchColors::None);
}

TEST_F(GameboardSessionTest, TutorialRoutineEndsAtOnceWithoutATutorial) {
    auto session = Session(GameboardInitializationMode::Immediate);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(session->PlayTutorial(nullptr));
    // The test advances the fiber itself, and a single step has to finish the routine.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(session->IsPlayingTutorial());
}

TEST_F(GameboardSessionTest, LevelsThatCannotMakeABoardAreRefused) {
    // Two kinds of failure are kept apart: text that cannot be read, or that lacks its basic data,
    // gives no session at all, while a readable level that is refused still gives a session with
    // an empty board.
    EXPECT_EQ(Session(GameboardInitializationMode::Immediate, "{not json"), nullptr);
    EXPECT_EQ(Session(GameboardInitializationMode::Immediate, R"({"_type_":"Lvl","sd":{}})"), nullptr)
        << "no basic data";
    // Readable, but the validator refuses it: the board is never started.
    auto refused = Session(
        GameboardInitializationMode::Immediate,
        R"({"_type_":"Lvl","sd":{"b":{"_type_":"b"},"Goals":{"_type_":"Goals"}},"bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"NoSuchPiece"}]}})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Board().Pieces().Count(), 0);
    EXPECT_EQ(recorder_.levelRecorder->GetCurrentLevel(), "");
    // Any line from the session will do, so the wording of the refusal stays free; once a match is
    // found, |= keeps the flag set.
    bool sawRefusal = false;
    for (const auto& line : logs_->LinesWithCategory())
        sawRefusal |= line.starts_with("GameboardSession: ");
    EXPECT_TRUE(sawRefusal);
}

TEST_F(GameboardSessionTest, SessionKeepsItsLevelDataAfterTheAssetGoes) {
    // Made here and not through the Session helper, because the test needs its own handle on the
    // asset. The weak pointer watches the level data without keeping it alive.
    auto asset = Asset(BoardTest::ReadFixture("levels/good_9x9.json"));
    std::weak_ptr<LevelData> level = asset->LevelData();
    auto session = access_->CreateSession(asset, nullptr, nullptr, GameboardInitializationMode::Immediate);
    // Drops the test's own reference, so from here on the level data lives only if the session
    // holds it.
    asset.reset();
    EXPECT_FALSE(level.expired());
    session->Destroy();
    // The data must be gone once the session is destroyed and released, which shows that nothing
    // else still holds it.
    session.reset();
    EXPECT_TRUE(level.expired());
}

} // namespace GameboardSessionTest
