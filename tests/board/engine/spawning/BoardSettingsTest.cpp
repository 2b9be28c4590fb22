#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace BoardSettingsTest {
namespace {

using namespace BoardEngine;

TEST(GravitySettings, ReadsValuesAndKeepsDefaultsForBadOnes) {
    TestSupport::LogCapture log;
    auto config = GameboardConfig::FromJson(
        R"({"acceleration": 12.5, "startSpeed": "fast", "maxSpeed": 1e300, "stackedPieceFallDelay": 0})");
    const GameboardConfig defaults;
    EXPECT_FLOAT_EQ(config->Acceleration(), 12.5f);
    EXPECT_FLOAT_EQ(config->StartSpeed(), defaults.StartSpeed());
    EXPECT_FLOAT_EQ(config->MaxSpeed(), defaults.MaxSpeed());
    EXPECT_FLOAT_EQ(config->StackedPieceFallDelay(), 0.0f);
    EXPECT_EQ(log.Errors().size(), 2u);
    for (const char* bad : {"", "[1,2]", "{\"acceleration\":", "null"}) {
        auto fallback = GameboardConfig::FromJson(bad);
        EXPECT_FLOAT_EQ(fallback->Acceleration(), defaults.Acceleration()) << bad;
    }
}

TEST(GravitySettings, TheShippedSettingsLoadCleanly) {
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    TestSupport::LogCapture log;
    auto config = GameboardConfig::Load();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_GT(config->MaxSpeed(), config->StartSpeed());
    EXPECT_GT(config->Acceleration(), 0.0f);
}

TEST(ShuffleSettingsReader, LeavesOutUnknownPiecesAndBadKeys) {
    BoardTest::DefinitionsBuilder builder;
    builder.Add("h");
    auto definitions = builder.Build();
    TestSupport::LogCapture log;
    auto settings = ShuffleSettings::FromJson(
        R"({"fallbackPiecePool": ["h", "nope", 3], "shuffleMoveCurve": [{"time": 0, "value": 0}, {"time": "x"}, {"time": 2, "value": 1}], "shuffleMoveSpeed": -1})",
        *definitions);
    EXPECT_EQ(settings->FallbackPiecePool(), (std::vector<std::string>{"h"}));
    EXPECT_EQ(settings->ShuffleMoveCurve().length(), 2);
    EXPECT_FLOAT_EQ(settings->ShuffleMoveSpeed(), 5.0f);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(ShuffleSettings::FromJson("{", *definitions)->FallbackPiecePool().empty());
}

} // namespace
} // namespace BoardSettingsTest
