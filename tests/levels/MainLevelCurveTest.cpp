#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/MovesTracker.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace MainLevelCurveTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngineLevelTesting;
namespace fs = std::filesystem;

const fs::path kMain = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main";

// A few dozen plays a level, on a few threads (each board is its own), keep a level's test inside
// the suite's time under the sanitizers; resources/Levels/tune_levels.py plays a thousand for the
// table beside the levels.
constexpr int kPlays = 32;
constexpr int kSmallestGroupPlays = 6;
constexpr int kThreads = 4;
// A sample this small is read against the band with a binomial test: it fails only when its win
// count would come less than once in a thousand from any win rate inside the band. The seeds are
// fixed, so a level passes or fails the same way every run; a level inside its band by the table
// fails here only by a rare draw of those seeds, a level far off it (won nearly always, or hardly
// ever) fails for certain.
constexpr double kImplausible = 0.001;
// The median of a sample's wins moves with the sample by about a move; two more are allowed.
constexpr int kMovesLeftTolerance = 2;

struct Band {
    double low, high;
};
Band WinBand(int number, LevelDifficulty difficulty) {
    if (number <= 3) return {0.95, 1.0}; // the first levels teach: nearly always won
    switch (difficulty) {
    case LevelDifficulty::Normal:
        return {0.60, 0.85};
    case LevelDifficulty::Hard:
        return {0.35, 0.55};
    default:
        return {0.20, 0.35};
    }
}

// P(X <= k) and P(X >= k) of a binomial of n tries at rate p.
double BinomialAtMost(int k, int n, double p) {
    double total = 0;
    for (int i = 0; i <= k; ++i)
        total += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                          i * std::log(p) + (n - i) * std::log1p(-p));
    return std::min(1.0, total);
}
double BinomialAtLeast(int k, int n, double p) {
    return k <= 0 ? 1.0 : 1.0 - BinomialAtMost(k - 1, n, p);
}

// Plays 1 .. count of the bot, each with its own seed and board, spread over the threads.
std::vector<LevelBotPlay> PlayMany(const LevelData& level, LevelBotKind kind, int count) {
    std::vector<LevelBotPlay> plays(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int play = t; play < count; play += kThreads)
                plays[static_cast<std::size_t>(play)] =
                    PlayLevel(level, {kind, static_cast<std::uint64_t>(play + 1)});
        });
    for (std::thread& thread : threads)
        thread.join();
    return plays;
}

struct MainLevel {
    std::string name;
    int number = 0;
};
void PrintTo(const MainLevel& level, std::ostream* out) {
    *out << level.name;
}

std::vector<MainLevel> MainLevels() {
    std::vector<MainLevel> levels;
    for (const auto& entry : fs::directory_iterator(kMain))
        if (entry.path().extension() == ".json") {
            const std::string name = entry.path().stem().string();
            levels.push_back({name, std::stoi(name.substr(name.rfind('_') + 1))});
        }
    std::ranges::sort(levels, {}, &MainLevel::number);
    return levels;
}

class MainLevelCurve : public ::testing::TestWithParam<MainLevel> {
public:
    static void SetUpTestSuite() {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
        for (const auto& entry :
             fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
            files.push_back("GameBoardSettings/" + entry.path().filename().string());
        root_ = std::make_unique<TestSupport::ResourceRoot>("main-level-curve", files);
    }
    static void TearDownTestSuite() { root_.reset(); }

protected:
    static std::shared_ptr<const LevelData> Load(const std::string& name) {
        std::ifstream in(kMain / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<LevelAsset>(name, text.str())->LevelData();
    }
    static std::unique_ptr<TestSupport::ResourceRoot> root_;
};
std::unique_ptr<TestSupport::ResourceRoot> MainLevelCurve::root_;

// The player-like bot wins the level as often as its difficulty asks at the first try and, from
// level 5 on, a median win leaves a few moves; the bot that always taps the smallest group loses.
TEST_P(MainLevelCurve, PlaysInsideItsBand) {
    const MainLevel& level = GetParam();
    const auto data = Load(level.name);
    ASSERT_NE(data, nullptr);
    const LevelBasicData* basic = data->FindBasicData();
    ASSERT_NE(basic, nullptr);
    // The board gives a level at least its least moves: fewer in the level would not be what is played.
    EXPECT_GE(basic->Moves, IMinimumMovesProvider::DefaultMinimumMoveCount);

    int won = 0;
    std::vector<int> movesLeft;
    const std::vector<LevelBotPlay> plays = PlayMany(*data, LevelBotKind::PlayerLike, kPlays);
    for (std::size_t play = 0; play < plays.size(); ++play) {
        ASSERT_TRUE(plays[play].played) << "play " << play + 1 << " did not settle";
        if (plays[play].won) {
            ++won;
            movesLeft.push_back(plays[play].movesLeft);
        }
    }
    const Band band = WinBand(level.number, basic->Difficulty);
    EXPECT_GE(BinomialAtLeast(won, kPlays, band.high), kImplausible)
        << "won " << won << " of " << kPlays << ": too easy for a band of " << band.low << "-" << band.high;
    EXPECT_GE(BinomialAtMost(won, kPlays, band.low), kImplausible)
        << "won " << won << " of " << kPlays << ": too hard for a band of " << band.low << "-" << band.high;
    if (level.number < 5) return;

    ASSERT_FALSE(movesLeft.empty());
    std::ranges::sort(movesLeft);
    const int median = movesLeft[movesLeft.size() / 2];
    EXPECT_GE(median, 2 - kMovesLeftTolerance) << "a median win leaves " << median << " moves";
    EXPECT_LE(median, 6 + kMovesLeftTolerance) << "a median win leaves " << median << " moves";

    const std::vector<LevelBotPlay> smallest =
        PlayMany(*data, LevelBotKind::SmallestGroup, kSmallestGroupPlays);
    for (std::size_t play = 0; play < smallest.size(); ++play)
        EXPECT_FALSE(smallest[play].won) << "tapping only the smallest groups won, play " << play + 1;
}

INSTANTIATE_TEST_SUITE_P(EveryMainLevel, MainLevelCurve, ::testing::ValuesIn(MainLevels()),
                         [](const ::testing::TestParamInfo<MainLevel>& info) { return info.param.name; });

// The bots are players of the real board: the same level and seed give the same play, and the
// player-like bot beats the one that taps the smallest groups.
TEST(LevelBots, ThePlayFollowsTheSeedAndThePlayerLikeBotIsTheBetterPlayer) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        files.push_back("GameBoardSettings/" + entry.path().filename().string());
    TestSupport::ResourceRoot root("level-bots", files);
    std::ifstream in(kMain / "level_008.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto data = std::make_shared<LevelAsset>("level_008", text.str())->LevelData();
    ASSERT_NE(data, nullptr);
    // Plenty of moves, so that both bots play to the goal and their taps compare.
    LevelData roomy = *data;
    auto basic = std::make_shared<LevelBasicData>(*data->FindBasicData());
    basic->Moves = 150;
    roomy.SetData(basic);

    const LevelBotPlay first = PlayLevel(roomy, {LevelBotKind::PlayerLike, 7});
    const LevelBotPlay again = PlayLevel(roomy, {LevelBotKind::PlayerLike, 7});
    ASSERT_TRUE(first.played && again.played);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.taps, again.taps);
    EXPECT_EQ(first.movesLeft, again.movesLeft);
    EXPECT_EQ(first.taps, 150 - first.movesLeft) << "every tap the board took is a move";

    int careful = 0, careless = 0, smallest = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        careful += PlayLevel(roomy, {LevelBotKind::PlayerLike, seed, 0.0}).taps;
        careless += PlayLevel(roomy, {LevelBotKind::PlayerLike, seed, 1.0}).taps;
        smallest += PlayLevel(roomy, {LevelBotKind::SmallestGroup, seed}).taps;
    }
    EXPECT_LT(careful, careless) << "careless taps cost moves";
    EXPECT_LT(careless, smallest) << "any tap beats the smallest group";
}

} // namespace
} // namespace MainLevelCurveTest
