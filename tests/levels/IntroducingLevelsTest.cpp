// The first level of an element family is where a player learns its rule: what a player brings into
// it (the win streak's rocket, bomb and prism) must not win it before the element has acted.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace IntroducingLevelsTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngineLevelTesting;
namespace fs = std::filesystem;

const fs::path kMain = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main";

// The taps a median win with the streak's three pieces takes at the least: placed together beside the
// frogs or the moss, one combo and a few taps cleared the board (four on the moss's level) before a
// frog had hopped or the moss had spread.
constexpr std::int32_t kMedianTaps = 6;
constexpr std::uint64_t kSeeds = 16;

// Frogs (105) and spreading moss (127), played by the player who fires power pieces and combos first,
// with plenty of moves so that every play runs to its win.
TEST(IntroducingLevels, WhatAPlayerBringsInDoesNotWinBeforeTheElementActs) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        files.push_back("GameBoardSettings/" + entry.path().filename().string());
    TestSupport::ResourceRoot root("introducing-levels", files);
    for (const char* name : {"level_105", "level_127"}) {
        std::ifstream in(kMain / (std::string(name) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const auto data = std::make_shared<LevelAsset>(name, text.str())->LevelData();
        ASSERT_NE(data, nullptr) << name;
        LevelData roomy = *data;
        auto basic = std::make_shared<LevelBasicData>(*data->FindBasicData());
        basic->Moves = 150;
        roomy.SetData(basic);
        std::vector<std::int32_t> taps;
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            LevelBotOptions options;
            options.kind = LevelBotKind::PowerSeeker;
            options.seed = seed;
            options.startBoosters = {"BoosterRocket", "BoosterBomb", "BoosterMagic"};
            const LevelBotPlay play = PlayLevel(roomy, options);
            ASSERT_TRUE(play.played) << name << ", seed " << seed;
            EXPECT_EQ(play.broughtIn, 3) << name << ", seed " << seed;
            if (play.won) taps.push_back(play.taps);
        }
        ASSERT_FALSE(taps.empty()) << name << " was never won";
        std::ranges::sort(taps);
        EXPECT_GE(taps[taps.size() / 2], kMedianTaps) << name << " was won in a few taps";
    }
}

} // namespace
} // namespace IntroducingLevelsTest
