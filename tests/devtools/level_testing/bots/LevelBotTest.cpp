#include "devtools/level_testing/bots/LevelBot.h"

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace LevelBotTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngineLevelTesting;
namespace fs = std::filesystem;

// Small boards of the game's own pieces (tests/fixtures/board/levels/bot_aim_fixtures.py draws
// them) on which each player's first tap shows what it aims at.
class LevelBotAim : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    }
    LevelBotAim() {
        files_.push_back("GameBoard/PieceDefinitions.json");
        for (const auto& entry :
             fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
            files_.push_back("GameBoardSettings/" + entry.path().filename().string());
        root_ = std::make_unique<TestSupport::ResourceRoot>("level-bot-aim", files_);
    }

    static std::shared_ptr<const LevelData> Fixture(const std::string& name) {
        std::ifstream in(fs::path(BRISEVALE_FIXTURES_DIR) / "board/levels" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<LevelAsset>(name, text.str())->LevelData();
    }
    // The first cell the player taps, careful on every tap.
    static Coord FirstTap(const std::string& fixture, LevelBotKind kind) {
        const auto level = Fixture(fixture);
        if (level == nullptr) {
            ADD_FAILURE() << fixture << " does not load";
            return {-1, -1};
        }
        LevelBotOptions options;
        options.kind = kind;
        options.carelessShare = 0.0;
        const LevelBotPlay play = PlayLevel(*level, options);
        if (play.tapped.empty()) {
            ADD_FAILURE() << fixture << ": no tap was taken";
            return {-1, -1};
        }
        return play.tapped.front();
    }

private:
    TestSupport::ResourceRoot::Files files_;
    std::unique_ptr<TestSupport::ResourceRoot> root_;
};

struct Aim {
    const char* fixture;
    LevelBotKind kind;
    Coord tapped;
    const char* why;
};

TEST_F(LevelBotAim, EachPlayerAimsAtWhatTheGoalsStillNeed) {
    const Aim aims[] = {
        // A launcher counts for a group beside it as a goal blocker does, and for a power
        // piece's reach as a goal cell, while the goal wants more crates than the board holds.
        {"bot_aim_launcher", LevelBotKind::Careless, {0, 2}, "the pair beside the launcher, not the four"},
        {"bot_aim_launcher_not_needed",
         LevelBotKind::Careless,
         {5, 0},
         "the four: a crate on the board is all the goal needs"},
        // A pendant takes one hit: then its gems are what its goal waits for.
        {"bot_aim_pendant_gems",
         LevelBotKind::Careless,
         {0, 2},
         "the pair beside a gem, not the four beside the pendant"},
        // A hit on any link of a vine takes its outermost link.
        {"bot_aim_vine", LevelBotKind::Careless, {2, 2}, "the pair beside the vine's end, not the four"},
        {"bot_aim_launcher_rocket",
         LevelBotKind::GoalGreedy,
         {1, 2},
         "the rocket whose row holds the launcher"},
        // Of several power pieces that reach goals, the one that reaches the most.
        {"bot_aim_rockets", LevelBotKind::GoalGreedy, {1, 2}, "the rocket along three crates"},
        {"bot_aim_rocket_bomb",
         LevelBotKind::Careless,
         {3, 2},
         "the bomb over four crates, not the rocket by one"},
        {"bot_aim_rocket_bomb",
         LevelBotKind::PowerSeeker,
         {3, 2},
         "the bomb over four crates, not the rocket by one"},
        // The power player makes its power piece where the goals are when the groups are near in size.
        {"bot_aim_power_groups",
         LevelBotKind::PowerSeeker,
         {1, 1},
         "the five beside the crates, not the six"},
    };
    for (const Aim& aim : aims) {
        const Coord tapped = FirstTap(aim.fixture, aim.kind);
        EXPECT_TRUE(tapped.x == aim.tapped.x && tapped.y == aim.tapped.y)
            << aim.fixture << " (kind " << static_cast<int>(aim.kind) << "): tapped " << tapped.x << ","
            << tapped.y << "; expected " << aim.why;
    }
}

} // namespace
} // namespace LevelBotTest
