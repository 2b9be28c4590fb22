// What a player brings into a main level (the win streak's pieces) lands apart: side by side, or
// beside the element a level introduces, they made a ready combo that won the level before its
// element had acted (a prism and a bomb cleared all eight sturdy crates of the propellers' level).

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/ElementFamilies.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BroughtInApartTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngineLevelTesting;
namespace fs = std::filesystem;

const fs::path kMain = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main";
// The streak counts from the win of level 9; its tiers bring a rocket, a bomb too, a prism too.
constexpr int kStreakFrom = 9;
const std::vector<std::string> kStreakTiers{"BoosterRocket", "BoosterBomb", "BoosterMagic"};
const std::set<std::string> kPowerPieces{"h", "b", "m", "p"};
// Boards a level and tier are placed on: each main level draws its own board each attempt.
constexpr std::uint64_t kBoards = 3;

bool Touching(Coord a, Coord b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

TEST(BroughtInApart, TheStreaksPiecesTouchNoPowerPieceAndNotTheElementALevelIntroduces) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        files.push_back("GameBoardSettings/" + entry.path().filename().string());
    TestSupport::ResourceRoot root("brought-in-apart", files);

    std::map<int, std::set<std::string>> introduced;
    for (const TestSupport::ElementFamily& family : TestSupport::MainFamilies().families)
        introduced[family.level].insert(family.pieceIds.begin(), family.pieceIds.end());

    int levels = 0;
    for (const auto& entry : fs::directory_iterator(kMain)) {
        const std::string name = entry.path().stem().string();
        const int number = std::stoi(name.substr(name.rfind('_') + 1));
        if (number <= kStreakFrom) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto data = std::make_shared<LevelAsset>(name, text.str())->LevelData();
        ASSERT_NE(data, nullptr) << name;
        ++levels;
        const std::set<std::string>& element = introduced[number];
        for (std::size_t tier = 1; tier <= kStreakTiers.size(); ++tier) {
            for (std::uint64_t seed = 1; seed <= kBoards; ++seed) {
                LevelBotOptions options;
                options.seed = seed;
                options.startBoosters.assign(kStreakTiers.begin(),
                                             kStreakTiers.begin() + static_cast<std::ptrdiff_t>(tier));
                const LevelBotStart start = StartLevel(*data, options);
                const std::string where =
                    name + ", tier " + std::to_string(tier) + ", board " + std::to_string(seed);
                ASSERT_TRUE(start.placed) << where;
                ASSERT_EQ(start.broughtInAt.size(), tier) << where;
                for (std::size_t i = 0; i < tier; ++i)
                    for (std::size_t j = i + 1; j < tier; ++j)
                        EXPECT_FALSE(Touching(start.broughtInAt[i], start.broughtInAt[j]))
                            << where << ": two of the streak's pieces touch";
                for (const auto& [at, ids] : start.pieces) {
                    if (std::ranges::find(start.broughtInAt, at) != start.broughtInAt.end()) continue;
                    for (const std::string& id : ids) {
                        const bool power = kPowerPieces.contains(id);
                        if (!power && !element.contains(id)) continue;
                        for (Coord placed : start.broughtInAt)
                            EXPECT_FALSE(Touching(placed, at))
                                << where << ": a streak piece at (" << placed.x << "," << placed.y
                                << ") touches " << (power ? "the power piece " : "the level's new ") << id
                                << " at (" << at.x << "," << at.y << ")";
                    }
                }
            }
        }
    }
    EXPECT_GT(levels, 100);
}

} // namespace
} // namespace BroughtInApartTest
