/*
 * Reads the board's settings and databases from a temporary resource folder and checks when they
 * are loaded, kept and read again. GameBoardAssets is created anew for each call, so an answer
 * that lasts between calls must be held outside the instance. The tests delete or add files
 * between two reads to tell a kept answer from a fresh one, and they capture the log to see what
 * was reported.
 */
#include "board/visuals/assets/GameBoardAssets.h"

#include "board/assembly/GameBoardSettings.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/visuals/assets/VisualPieceIndicatorsDatabase.h"
#include "board/visuals/goals/GoalPanel.h"
#include "core/fibers/Fiber.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace GameBoardAssetsTest {

using namespace BoardEngine;

class GameBoardAssetsFixture : public ::testing::Test {
protected:
};

TEST_F(GameBoardAssetsFixture, TheFirstReadLoadsAndEveryInstanceSharesWhatWasRead) {
    TestSupport::ResourceRoot root(
        "assets", {"EngineSettings.json", "VisualGoalsDatabase.json", "VisualPieceIndicatorsDatabase.json",
                   "GameBoardSettings/BoosterSettings.json", "GameBoardSettings/LightningSettings.json"});
    TestSupport::LogCapture log;
    const auto settings = GameBoardAssets().GetGameBoardSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->PreGamePowerUpSpawn().DelayBeforePowerUpsSpawn(), 0.25f);
    ASSERT_NE(settings->Get<BoosterSettings>(), nullptr);
    ASSERT_NE(settings->Get<Lightning::LightningSettings>(), nullptr);
    EXPECT_EQ(settings->Get<Lightning::LightningSettings>()->NumberOfStrikes(), 5);

    // Later reads take the cache, even once the resource is gone.
    std::filesystem::remove(root / "EngineSettings.json");
    // Compares pointers: the second instance must hand out the very same settings object, not an
    // equal one read again.
    EXPECT_EQ(GameBoardAssets().GetGameBoardSettings(), settings);
    const auto goals = GameBoardAssets().GetVisualGoalsPrefabDatabase();
    ASSERT_NE(goals, nullptr);
    EXPECT_FALSE(goals->StaticGoals().empty());
    EXPECT_EQ(goals->StaticGoals().front().id, "n");
    EXPECT_EQ(goals->AnimatingGoals().front().path, "Flying/n");
    ASSERT_NE(GameBoardAssets().GetVisualPieceIndicatorsDatabase(), nullptr);
    ASSERT_NE(GameBoardAssets().GetVisualPieceIndicatorsDatabase()->GetPieceIndicator("n"), nullptr);
    EXPECT_EQ(GameBoardAssets().GetVisualPieceIndicatorsDatabase()->GetPieceIndicator("n")->templatePath,
              "PieceIndicators/n");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameBoardAssetsFixture, AMissingResourceAnswersNoneAndIsReadAgainNextTime) {
    TestSupport::ResourceRoot root("assets");
    // A miss must not be remembered as an answer, or the file written next would never be seen.
    EXPECT_EQ(GameBoardAssets().GetVisualPieceIndicatorsDatabase(), nullptr);
    root.Write("VisualPieceIndicatorsDatabase.json",
               R"({"pieceIndicators": [{"id": "h", "path": "Indicators/h"}, {"id": "", "path": "x"}]})");
    // Capturing starts after the first miss, so the line looked for below can only come from
    // reading the new file.
    TestSupport::LogCapture log;
    const auto database = GameBoardAssets().GetVisualPieceIndicatorsDatabase();
    ASSERT_NE(database, nullptr);
    // Of the two records only "h" is kept, and the log names the list that the dropped one was in.
    ASSERT_EQ(database->IterateIndicators().size(), 1u);
    EXPECT_EQ(database->GetPieceIndicator("h")->templatePath, "Indicators/h");
    EXPECT_TRUE(log.Logged("pieceIndicators"));
}

TEST_F(GameBoardAssetsFixture, LoadingAheadFillsTheCachesAndLogsOnlyWhenAllThreeAreThere) {
    for (bool complete : {false, true}) {
        // Each case is a start of the game over its own folder.
        TestSupport::RestartEngine();
        TestSupport::ResourceRoot root("assets", {"EngineSettings.json", "VisualGoalsDatabase.json"});
        // An empty list is still a readable database, which is enough to make the third asset
        // present.
        if (complete) root.Write("VisualPieceIndicatorsDatabase.json", R"({"pieceIndicators": []})");
        TestSupport::LogCapture log;
        Fibers::Fiber fiber(GameBoardAssets::AsyncLoadCache(), Fibers::FiberBucket::Manual);
        std::int32_t frames = 0;
        // Twenty frames are the limit, so a load that never ends fails the assertion below instead
        // of looping for ever.
        while (!fiber.IsTerminated() && frames < 20) {
            fiber.Step();
            ++frames;
        }
        ASSERT_TRUE(fiber.IsTerminated());
        // With the file gone, settings that still come back can only have been kept by the load
        // ahead.
        std::filesystem::remove(root / "EngineSettings.json");
        EXPECT_NE(GameBoardAssets().GetGameBoardSettings(), nullptr) << "held from the load ahead";
        // In the incomplete case the indicators are looked for once more here and must still be
        // missing, without having stopped the other two from loading.
        EXPECT_EQ(GameBoardAssets().GetVisualPieceIndicatorsDatabase() != nullptr, complete);
        const auto lines = log.Console();
        const bool logged = std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return line.message == "GameBoardAssets: All assets loaded into cache.";
        });
        EXPECT_EQ(logged, complete);
    }
}

} // namespace GameBoardAssetsTest
