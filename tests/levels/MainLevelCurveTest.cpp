#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/BoardCaches.h"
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
#include <map>
#include <memory>
#include <optional>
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

// A score of plays a level, model and what it brings in, on a few threads (each board is its own),
// keep a level's test inside the suite's time under the sanitizers; resources/Levels/tune_levels.py
// plays hundreds for the table beside the levels.
constexpr int kPlays = 20;
constexpr int kSmallestGroupPlays = 6;
constexpr int kThreads = 4;
// A level's rate, mixed over the streak tiers it is reached at, is read against the band with this
// many standard errors of its samples. The seeds are fixed, so a level passes or fails the same
// way every run.
constexpr double kStandardErrors = 3.1;
// A median win's moves left, from level 5 on.
constexpr int kLeastMovesLeft = 2;
constexpr int kMostMovesLeft = 6;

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

// What a player brings into a main level, counted as tune_levels.py counts it: the win streak's
// pieces, from the win of level 9 on a tier more for each win in a row (a loss starts again at the
// first), and one of each pre-level booster held (three given at its unlock) taken into the unlock
// level and into every Hard and Super Hard level.
constexpr int kStreakFrom = 9;
const std::vector<std::string> kStreakTiers{"BoosterRocket", "BoosterBomb", "BoosterMagic"};
struct PreLevelBooster {
    int unlock;
    const char* board;
};
constexpr PreLevelBooster kPreLevel[] = {{11, "BoosterRocket"}, {11, "BoosterBomb"}, {11, "BoosterMagic"}};
constexpr int kPreLevelGrant = 3;

std::vector<std::string> PreLevelBoostersTaken(int number,
                                               const std::map<int, LevelDifficulty>& difficulties) {
    std::map<std::string, int> held;
    std::vector<std::string> taken;
    for (const auto& [at, difficulty] : difficulties) {
        if (at > number) break;
        taken.clear();
        for (const PreLevelBooster& booster : kPreLevel) {
            if (at == booster.unlock) held[booster.board] = kPreLevelGrant;
            if (held[booster.board] > 0 && (at == booster.unlock || difficulty != LevelDifficulty::Normal)) {
                --held[booster.board];
                taken.emplace_back(booster.board);
            }
        }
    }
    return taken;
}

// The streak tiers a player reaches the level at, each with its share of players and what it
// brings in. The shares are those of a player who won each level before as often as the middle of
// its band asks (tune_levels.py follows each kind of player's own wins instead): after a first-try
// win the next level is reached a tier higher, after a loss at the first tier.
struct Tier {
    double share = 0;
    std::vector<std::string> brought;
};
std::vector<Tier> TiersOf(int number, const std::map<int, LevelDifficulty>& difficulties) {
    const std::vector<std::string> taken = PreLevelBoostersTaken(number, difficulties);
    const int last = static_cast<int>(kStreakTiers.size());
    std::vector<double> share(static_cast<std::size_t>(last) + 1, 0.0);
    if (number <= kStreakFrom) {
        share[0] = 1;
    } else {
        share[1] = 1;
        for (int before = kStreakFrom + 1; before < number; ++before) {
            const Band band = WinBand(before, difficulties.at(before));
            const double won = (band.low + band.high) / 2;
            std::vector<double> next(share.size(), 0.0);
            for (int tier = 1; tier <= last; ++tier) {
                next[static_cast<std::size_t>(std::min(tier + 1, last))] +=
                    share[static_cast<std::size_t>(tier)] * won;
                next[1] += share[static_cast<std::size_t>(tier)] * (1 - won);
            }
            share = next;
        }
    }
    std::vector<Tier> tiers;
    for (int tier = 0; tier <= last; ++tier) {
        if (share[static_cast<std::size_t>(tier)] <= 0) continue;
        Tier t{share[static_cast<std::size_t>(tier)], {kStreakTiers.begin(), kStreakTiers.begin() + tier}};
        t.brought.insert(t.brought.end(), taken.begin(), taken.end());
        tiers.push_back(std::move(t));
    }
    return tiers;
}

LevelBotOptions Bot(LevelBotKind kind, std::uint64_t seed, std::optional<double> carelessShare = {},
                    std::vector<std::string> brought = {}) {
    LevelBotOptions options;
    options.kind = kind;
    options.seed = seed;
    options.carelessShare = carelessShare;
    options.startBoosters = std::move(brought);
    return options;
}

// Plays 1 .. count of the bot, each with its own seed and board, spread over the threads.
std::vector<LevelBotPlay> PlayMany(const LevelData& level, LevelBotKind kind, int count,
                                   const std::vector<std::string>& brought = {}) {
    std::vector<LevelBotPlay> plays(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The thread's boards read the piece definitions once.
            const auto caches = std::make_shared<BoardEngine::BoardCaches>();
            for (int play = t; play < count; play += kThreads) {
                LevelBotOptions options = Bot(kind, static_cast<std::uint64_t>(play + 1), {}, brought);
                options.caches = caches;
                plays[static_cast<std::size_t>(play)] = PlayLevel(level, options);
            }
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

// Every kind of player wins the level at the first try about as often as its difficulty asks,
// bringing in what a player does at each streak tier, mixed over the tiers by their shares. From
// level 5 on a median win leaves a few moves, and the bot that always taps the smallest group
// loses even with the most brought in.
TEST_P(MainLevelCurve, PlaysInsideItsBandForEveryPlayer) {
    const MainLevel& level = GetParam();
    const auto data = Load(level.name);
    ASSERT_NE(data, nullptr);
    const LevelBasicData* basic = data->FindBasicData();
    ASSERT_NE(basic, nullptr);
    // The board gives a level at least its least moves: fewer in the level would not be what is played.
    EXPECT_GE(basic->Moves, IMinimumMovesProvider::DefaultMinimumMoveCount);

    std::map<int, LevelDifficulty> difficulties;
    for (const MainLevel& other : MainLevels()) {
        const auto loaded = Load(other.name);
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->FindBasicData(), nullptr);
        difficulties[other.number] = loaded->FindBasicData()->Difficulty;
    }
    const std::vector<Tier> tiers = TiersOf(level.number, difficulties);
    const Band band = WinBand(level.number, basic->Difficulty);
    // The moves a win leaves are read where the least is brought in: the streak's pieces are its
    // reward and may leave many more.
    std::vector<int> movesLeft;
    for (const auto& [model, kind] : {std::pair{"greedy", LevelBotKind::GoalGreedy},
                                      std::pair{"blocker-aware", LevelBotKind::BlockerAware},
                                      std::pair{"careless", LevelBotKind::Careless},
                                      std::pair{"power-seeking", LevelBotKind::PowerSeeker}}) {
        // The mixed rate of wins, read against each edge of the band with the spread a rate at that
        // edge would have in samples this small: about one in a thousand from a level inside its
        // band, for certain from one far off it.
        double rate = 0, shares = 0;
        for (const Tier& tier : tiers) {
            const std::vector<LevelBotPlay> plays = PlayMany(*data, kind, kPlays, tier.brought);
            int won = 0;
            for (std::size_t play = 0; play < plays.size(); ++play) {
                EXPECT_TRUE(plays[play].played) << "play " << play + 1 << " did not settle";
                EXPECT_EQ(static_cast<std::size_t>(plays[play].broughtIn), tier.brought.size())
                    << "play " << play + 1;
                if (!plays[play].won) continue;
                ++won;
                if (&tier == &tiers.front()) movesLeft.push_back(plays[play].movesLeft);
            }
            rate += tier.share * won / kPlays;
            shares += tier.share * tier.share;
        }
        const auto tolerance = [&](double edge) {
            return kStandardErrors * std::sqrt(shares * std::max(edge * (1 - edge), 0.01) / kPlays);
        };
        EXPECT_LE(rate, band.high + tolerance(band.high))
            << "the " << model << " player won " << rate << ": too easy for a band of " << band.low << "-"
            << band.high;
        EXPECT_GE(rate, band.low - tolerance(band.low))
            << "the " << model << " player won " << rate << ": too hard for a band of " << band.low << "-"
            << band.high;
        // A retry after a loss, back at tier 0 with nothing brought in, is no wall: a Normal or Hard
        // level (which asks 30% and 15% of it) is won in a score of plays. Up to level 9 a first
        // try is already one at tier 0.
        if (level.number <= kStreakFrom || basic->Difficulty == LevelDifficulty::VeryHard) continue;
        const std::vector<LevelBotPlay> retries = PlayMany(*data, kind, kPlays);
        EXPECT_TRUE(std::ranges::any_of(retries, [](const LevelBotPlay& play) { return play.won; }))
            << "the " << model << " player never won a retry at tier 0";
    }
    if (level.number < 5) return;

    // A sample's median is read with the spread of its own wins, as the rates are: a level whose
    // wins leave from none to twenty moves has a median that a score of plays puts several moves
    // off. The ranks the true median lies between, with as many standard errors as the rates.
    ASSERT_FALSE(movesLeft.empty());
    std::ranges::sort(movesLeft);
    const double count = static_cast<double>(movesLeft.size());
    const double reach = kStandardErrors * std::sqrt(count) / 2;
    const auto rank = [&](double at) { return static_cast<std::size_t>(std::clamp(at, 0.0, count - 1)); };
    const int median = movesLeft[movesLeft.size() / 2];
    const int low = movesLeft[rank(std::floor(count / 2 - reach))];
    const int high = movesLeft[rank(std::ceil(count / 2 + reach))];
    EXPECT_GE(high, kLeastMovesLeft) << "a median win leaves " << median << " moves (between " << low
                                     << " and " << high << ")";
    EXPECT_LE(low, kMostMovesLeft) << "a median win leaves " << median << " moves (between " << low << " and "
                                   << high << ")";

    const std::vector<LevelBotPlay> smallest =
        PlayMany(*data, LevelBotKind::SmallestGroup, kSmallestGroupPlays, tiers.back().brought);
    for (std::size_t play = 0; play < smallest.size(); ++play)
        EXPECT_FALSE(smallest[play].won) << "tapping only the smallest groups won, play " << play + 1;
}

INSTANTIATE_TEST_SUITE_P(EveryMainLevel, MainLevelCurve, ::testing::ValuesIn(MainLevels()),
                         [](const ::testing::TestParamInfo<MainLevel>& info) { return info.param.name; });

// The bots are players of the real board: the same level and seed give the same play, a careful
// player beats a careless one and both beat the one that taps the smallest groups, and what a
// player brings in stands on the board before the first tap, costs no move and helps.
TEST(LevelBots, ThePlayFollowsTheSeedAndTheBetterPlayerAndWhatItBringsInWin) {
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

    const LevelBotPlay first = PlayLevel(roomy, Bot(LevelBotKind::Careless, 7));
    const LevelBotPlay again = PlayLevel(roomy, Bot(LevelBotKind::Careless, 7));
    ASSERT_TRUE(first.played && again.played);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.taps, again.taps);
    EXPECT_EQ(first.movesLeft, again.movesLeft);
    EXPECT_EQ(first.taps, 150 - first.movesLeft) << "every tap the board took is a move";
    EXPECT_EQ(first.broughtIn, 0);

    int careful = 0, careless = 0, smallest = 0, greedy = 0, brought = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        careful += PlayLevel(roomy, Bot(LevelBotKind::Careless, seed, 0.0)).taps;
        careless += PlayLevel(roomy, Bot(LevelBotKind::Careless, seed, 1.0)).taps;
        smallest += PlayLevel(roomy, Bot(LevelBotKind::SmallestGroup, seed)).taps;
        greedy += PlayLevel(roomy, Bot(LevelBotKind::GoalGreedy, seed)).taps;
        const LevelBotPlay play = PlayLevel(
            roomy, Bot(LevelBotKind::GoalGreedy, seed, {}, {"BoosterRocket", "BoosterBomb", "BoosterMagic"}));
        ASSERT_TRUE(play.played && play.won);
        EXPECT_EQ(play.broughtIn, 3) << "a rocket, a bomb and a prism stand on the board";
        EXPECT_EQ(play.taps, 150 - play.movesLeft) << "placing them costs no move";
        brought += play.taps;
    }
    // A level of a drawn seed plays each bot seed on a board of its own, the same for the same seed.
    ASSERT_LT(data->Seed, 0);
    EXPECT_EQ(first.boardSeed, again.boardSeed);
    EXPECT_GE(first.boardSeed, 0);
    EXPECT_NE(first.boardSeed, PlayLevel(roomy, Bot(LevelBotKind::Careless, 8)).boardSeed);
    int power = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const LevelBotPlay play = PlayLevel(roomy, Bot(LevelBotKind::PowerSeeker, seed));
        ASSERT_TRUE(play.played && play.won) << "seed " << seed;
        power += play.taps;
    }
    EXPECT_LT(power, smallest) << "the power-seeking player beats the smallest group";
    EXPECT_LT(careful, careless) << "careless taps cost moves";
    EXPECT_LT(careless, smallest) << "any tap beats the smallest group";
    EXPECT_LT(brought, greedy) << "the pieces brought in save taps";
}

} // namespace
} // namespace MainLevelCurveTest
