/*
 * These tests pin how board tuning and shuffle settings are read from JSON, and what happens to
 * input that cannot be used. A bad value costs only itself: it is logged, its default stands and
 * its neighbours are still read. A captured log runs beside most of the reads, because the values
 * alone cannot tell a default that was read from one that was fallen back on.
 */
#include "BuildPaths.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace BoardSettingsTest {
namespace {

using namespace BoardEngine;

TEST(GameboardConfig, ReadsValuesAndKeepsDefaultsForBadOnes) {
    TestSupport::LogCapture log;
    auto config = GameboardConfig::FromJson(
        R"({"acceleration": 12.5, "startSpeed": "fast", "maxSpeed": 1e300, "stackedPieceFallDelay": 0,
            "newPieceSpeedInheritance": 0.5, "mergeDuration": -1})");
    const GameboardConfig defaults;
    EXPECT_FLOAT_EQ(config->Acceleration(), 12.5f);
    EXPECT_FLOAT_EQ(config->StartSpeed(), defaults.StartSpeed());
    EXPECT_FLOAT_EQ(config->MaxSpeed(), defaults.MaxSpeed());
    EXPECT_FLOAT_EQ(config->StackedPieceFallDelay(), 0.0f);
    EXPECT_FLOAT_EQ(config->NewPieceSpeedInheritance(), 0.5f);
    EXPECT_FLOAT_EQ(config->MergeDuration(), defaults.MergeDuration());
    // The three errors are the text start speed, the maximum speed too large for a float and the
    // negative merge duration. The zero fall delay is a legal value and adds none.
    EXPECT_EQ(log.Errors().size(), 3u);
    // None of these texts is a JSON object, yet a usable config must still come back, since
    // callers dereference it unchecked.
    for (const char* bad : {"", "[1,2]", "{\"acceleration\":", "null"}) {
        auto fallback = GameboardConfig::FromJson(bad);
        EXPECT_FLOAT_EQ(fallback->Acceleration(), defaults.Acceleration()) << bad;
        EXPECT_FLOAT_EQ(fallback->MergeDuration(), defaults.MergeDuration()) << bad;
    }
}

// The shipped asset holds the tuning the board has always played with, so replays keep their hashes.
TEST(GameboardConfig, TheShippedAssetLoadsCleanlyWithThePlayedValues) {
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    auto config = GameboardConfig::Load();
    // The root is shared state, so it is put back straight after the load, before anything is
    // checked.
    Engine::Resources::SetRoot(previous);
    // The value checks below would also pass for an asset that failed to load, because the
    // defaults would serve; the empty log rules that out.
    EXPECT_TRUE(log.Errors().empty());
    const GameboardConfig defaults;
    EXPECT_FLOAT_EQ(config->Acceleration(), defaults.Acceleration());
    EXPECT_FLOAT_EQ(config->StartSpeed(), defaults.StartSpeed());
    EXPECT_FLOAT_EQ(config->MaxSpeed(), defaults.MaxSpeed());
    EXPECT_FLOAT_EQ(config->NewPieceSpeedInheritance(), defaults.NewPieceSpeedInheritance());
    EXPECT_FLOAT_EQ(config->StackedPieceFallDelay(), defaults.StackedPieceFallDelay());
    EXPECT_FLOAT_EQ(config->MergeDuration(), defaults.MergeDuration());
}

TEST(GameboardConfig, AMissingAssetIsLoggedAndTheDefaultsServe) {
    TestSupport::ResourceRoot root("no-config", TestSupport::ResourceRoot::Files{});
    TestSupport::LogCapture log;
    auto config = GameboardConfig::Load();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->MergeDuration(), GameboardConfig().MergeDuration());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("GameboardConfig: GameBoard/GameboardConfig is missing; the defaults are used"));
}

TEST(ShuffleSettingsReader, LeavesOutUnknownPiecesAndBadKeys) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("h");
    auto definitions = builder.Build();
    TestSupport::LogCapture log;
    auto settings = ShuffleSettings::FromJson(
        R"({"fallbackPiecePool": ["h", "nope", 3], "shuffleMoveCurve": [{"time": 0, "value": 0}, {"time": "x"}, {"time": 2, "value": 1}], "shuffleMoveSpeed": -1})",
        *definitions);
    // Only "h" was added to the definitions, so "nope" is dropped as unknown and 3 as not being
    // text.
    EXPECT_EQ(settings->FallbackPiecePool(), (std::vector<std::string>{"h"}));
    EXPECT_EQ(settings->ShuffleMoveCurve().length(), 2);
    EXPECT_FLOAT_EQ(settings->ShuffleMoveSpeed(), 5.0f);
    // One error for each rejected item: two pool entries, the curve key whose time is text, and
    // the negative speed.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(ShuffleSettings::FromJson("{", *definitions)->FallbackPiecePool().empty());
}

} // namespace
} // namespace BoardSettingsTest
