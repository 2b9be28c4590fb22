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
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace MainLevelCurveTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngineLevelTesting;
namespace fs = std::filesystem;

const fs::path kMain = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main";

// A score of plays a level, model and what it brings in keep a level's test inside the suite's time
// under the sanitizers; resources/Levels/tune_levels.py plays hundreds for the table beside the
// levels.
constexpr int kPlays = 20;
constexpr int kSmallestGroupPlays = 6;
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

// A check of the curve is read from plays that come in one by one, and it is decided as soon as
// every way the plays still to come could go gives it the same answer, or as soon as the plays so
// far say those to come would turn it with a chance under kTurnChance: a level's plays stop there,
// and its answer is the one the whole sample would have given, but for that chance.
enum class Decided { Open, Passes, Fails };

// At most one in a thousand checks stopped early answers otherwise than its whole sample would: one
// of a level that sits on an edge of its band, where a small change to the level tips it either way.
constexpr double kTurnChance = 1e-3;

// A rate mixed over the tiers, read against each edge of the band with the spread a rate at that
// edge would have in samples this small: about one in a thousand from a level inside its band, for
// certain from one far off it.
struct TierWins {
    double share = 0;
    int won = 0;
    int left = 0; // plays of the tier still to come
};
struct RateReading {
    Decided decided = Decided::Open;
    double lowest = 0, highest = 0; // the rate with none or all of the plays to come won
    double least = 0, most = 0;     // the band widened by its spread
    double passChance = 0;          // that the whole sample passes, as the plays so far predict it
};

// The chance of each count of wins among the plays to come of a tier that won `won` of `played`:
// its rate is unknown, every rate alike before the first play (a beta-binomial of a uniform prior).
std::vector<double> WinsToCome(int won, int played, int left) {
    const double a = won + 1.0, b = played - won + 1.0;
    const auto logBeta = [](double x, double y) {
        return std::lgamma(x) + std::lgamma(y) - std::lgamma(x + y);
    };
    std::vector<double> chance(static_cast<std::size_t>(left) + 1);
    for (int k = 0; k <= left; ++k)
        chance[static_cast<std::size_t>(k)] =
            std::exp(std::lgamma(left + 1.0) - std::lgamma(k + 1.0) - std::lgamma(left - k + 1.0) +
                     logBeta(k + a, left - k + b) - logBeta(a, b));
    return chance;
}

// The chance that the whole sample's mixed rate lands inside [least, most], over every count of
// wins to come of each tier (a score of plays and at most four tiers: a few thousand ways).
double PassChance(const std::vector<TierWins>& tiers, int plays, double least, double most) {
    std::vector<std::pair<double, double>> ways{{0.0, 1.0}}; // a rate so far and its chance
    for (const TierWins& tier : tiers) {
        const std::vector<double> toCome = WinsToCome(tier.won, plays - tier.left, tier.left);
        std::vector<std::pair<double, double>> next;
        next.reserve(ways.size() * toCome.size());
        for (const auto& [rate, chance] : ways)
            for (std::size_t k = 0; k < toCome.size(); ++k)
                next.emplace_back(rate + tier.share * (tier.won + static_cast<double>(k)) / plays,
                                  chance * toCome[k]);
        ways = std::move(next);
    }
    double passes = 0;
    for (const auto& [rate, chance] : ways)
        if (rate >= least && rate <= most) passes += chance;
    return passes;
}

RateReading ReadRate(const std::vector<TierWins>& tiers, Band band, int plays) {
    RateReading reading;
    double shares = 0;
    for (const TierWins& tier : tiers) {
        reading.lowest += tier.share * tier.won / plays;
        reading.highest += tier.share * (tier.won + tier.left) / plays;
        shares += tier.share * tier.share;
    }
    const auto tolerance = [&](double edge) {
        return kStandardErrors * std::sqrt(shares * std::max(edge * (1 - edge), 0.01) / plays);
    };
    reading.least = band.low - tolerance(band.low);
    reading.most = band.high + tolerance(band.high);
    if (reading.lowest > reading.most || reading.highest < reading.least) {
        reading.decided = Decided::Fails;
    } else if (reading.lowest >= reading.least && reading.highest <= reading.most) {
        reading.decided = Decided::Passes;
        reading.passChance = 1;
    } else {
        reading.passChance = PassChance(tiers, plays, reading.least, reading.most);
        if (reading.passChance >= 1 - kTurnChance)
            reading.decided = Decided::Passes;
        else if (reading.passChance <= kTurnChance)
            reading.decided = Decided::Fails;
    }
    return reading;
}

// A sample's median is read with the spread of its own wins, as the rates are: a level whose wins
// leave from none to twenty moves has a median that a score of plays puts several moves off. The
// ranks the true median lies between, with as many standard errors as the rates, must reach a few
// moves left and start below many. The plays to come may add wins of any moves left: the reading
// holds once it holds with each count of them leaving none (the upper rank at its lowest) and
// leaving the most (the lower rank at its highest).
struct MedianReading {
    Decided decided = Decided::Open;
    int median = 0, low = 0, high = 0; // of the wins so far
    double passChance = 0;             // of the drawn ways the plays to come could go
};
struct MedianRanks {
    std::size_t low = 0, high = 0;
};
MedianRanks RanksOf(std::size_t wins) {
    const double count = static_cast<double>(wins);
    const double reach = kStandardErrors * std::sqrt(count) / 2;
    const auto rank = [&](double at) { return static_cast<std::size_t>(std::clamp(at, 0.0, count - 1)); };
    return {rank(std::floor(count / 2 - reach)), rank(std::ceil(count / 2 + reach))};
}

// The first tries of one player so far, each a win's moves left or a loss, and how many are to come.
constexpr int kLost = -1;
struct MedianSample {
    std::vector<int> plays;
    int left = 0;
};

// Ways the plays to come could go, drawn as the plays so far predict them: each play to come is,
// with the weight of two plays, any play at all (won or lost alike, any moves left), else a copy of
// one of its player's plays so far or drawn before it. Three thousand ways that all give one answer
// put the chance of the other under one in a thousand (at 95%). The draws are seeded by the plays
// so far, so a level reads the same every run.
constexpr int kMedianWays = 3000;
constexpr double kAnyPlayWeight = 2;
double MedianPassChance(const std::vector<MedianSample>& samples, int mostMoves) {
    const std::size_t values = static_cast<std::size_t>(std::max(mostMoves, 0)) + 1;
    std::vector<int> known(values, 0);
    int knownWins = 0;
    std::uint64_t seed = 178;
    for (const MedianSample& sample : samples)
        for (int play : sample.plays) {
            seed = seed * 31 + static_cast<std::uint64_t>(play + 2);
            if (play == kLost) continue;
            ++known[std::min(static_cast<std::size_t>(play), values - 1)];
            ++knownWins;
        }
    std::mt19937_64 random(seed);
    const auto unit = [](std::mt19937_64& bits) { return static_cast<double>(bits() >> 11) * 0x1.0p-53; };
    std::vector<int> counts;
    std::vector<int> urn;
    int passes = 0;
    for (int way = 0; way < kMedianWays; ++way) {
        counts = known;
        int wins = knownWins;
        for (const MedianSample& sample : samples) {
            urn = sample.plays;
            for (int more = 0; more < sample.left; ++more) {
                const double size = static_cast<double>(urn.size());
                int play;
                if (unit(random) * (size + kAnyPlayWeight) < kAnyPlayWeight)
                    play = unit(random) < 0.5 ? kLost
                                              : static_cast<int>(unit(random) * static_cast<double>(values));
                else
                    play = urn[std::min(static_cast<std::size_t>(unit(random) * size), urn.size() - 1)];
                urn.push_back(play);
                if (play == kLost) continue;
                ++counts[std::min(static_cast<std::size_t>(play), values - 1)];
                ++wins;
            }
        }
        if (wins == 0) continue;
        const MedianRanks ranks = RanksOf(static_cast<std::size_t>(wins));
        const auto at = [&](std::size_t rank) {
            std::size_t below = 0;
            for (std::size_t moves = 0; moves < values; ++moves) {
                below += static_cast<std::size_t>(counts[moves]);
                if (below > rank) return static_cast<int>(moves);
            }
            return static_cast<int>(values) - 1;
        };
        passes += at(ranks.high) >= kLeastMovesLeft && at(ranks.low) <= kMostMovesLeft;
        // Ways both passing and failing leave the reading open: no need to draw the rest.
        if (passes > 0 && passes <= way) return static_cast<double>(passes) / (way + 1);
    }
    return static_cast<double>(passes) / kMedianWays;
}

// Over the players' first tries so far; a win leaves at most mostMoves.
MedianReading ReadMedian(const std::vector<MedianSample>& samples, int mostMoves) {
    std::vector<int> movesLeft;
    int left = 0;
    for (const MedianSample& sample : samples) {
        for (int play : sample.plays)
            if (play != kLost) movesLeft.push_back(play);
        left += sample.left;
    }
    std::ranges::sort(movesLeft);
    MedianReading reading;
    const std::size_t known = movesLeft.size();
    if (known > 0) {
        const MedianRanks ranks = RanksOf(known);
        reading = {Decided::Open, movesLeft[known / 2], movesLeft[ranks.low], movesLeft[ranks.high]};
    }
    bool holds = true;
    for (std::size_t more = 0; holds && more <= static_cast<std::size_t>(left); ++more) {
        if (known + more == 0) {
            holds = false;
            break;
        }
        const MedianRanks ranks = RanksOf(known + more);
        // The added wins sort first when they leave none, last when they leave the most.
        const int highWithNone = ranks.high < more ? 0 : movesLeft[ranks.high - more];
        const bool lowIsAdded = ranks.low >= known;
        holds = highWithNone >= kLeastMovesLeft && !lowIsAdded && movesLeft[ranks.low] <= kMostMovesLeft;
    }
    if (holds) {
        reading.decided = Decided::Passes;
        reading.passChance = 1;
    } else if (left == 0) {
        reading.decided = Decided::Fails;
    } else {
        reading.passChance = MedianPassChance(samples, mostMoves);
        if (reading.passChance == 1)
            reading.decided = Decided::Passes;
        else if (reading.passChance == 0)
            reading.decided = Decided::Fails;
    }
    return reading;
}

// The plays of one kind of player bringing in one set of pieces, seeds 1 .. count, in seed order.
struct Sample {
    LevelBotKind kind;
    std::vector<std::string> brought;
    int count = 0;
    std::vector<LevelBotPlay> plays;
    // What the sample's plays to come weigh in its checks: a tier's share of its player's rate.
    double weight = 1;
    int Won() const {
        return static_cast<int>(
            std::ranges::count_if(plays, [](const LevelBotPlay& play) { return play.won; }));
    }
    int Left() const { return count - static_cast<int>(plays.size()); }
};

// A check over some of the samples, decided from what they played so far; a failing one says why.
struct Check {
    Check() = default;
    Check(std::vector<std::size_t> over, std::function<Decided(std::string& why)> reading)
        : samples(std::move(over)), read(std::move(reading)) {}
    std::vector<std::size_t> samples;
    std::function<Decided(std::string& why)> read;
    Decided decided = Decided::Open;
    std::string why;
};

// Plays the samples one play at a time, each the next seed of the sample that an open check still
// reads with the most of what it weighs still to come, and reads the open checks again after each,
// until every check is decided. One play at a time stops a check at the play that decides it, and
// the level shards run side by side, a core each: rounds of four plays on four threads played a
// sixteenth more, and each play took about 40% more CPU under the sanitizers. The seeds are
// fixed and a decided check stays decided whatever else is played, so a level passes or fails the
// same way every run.
void PlayUntilDecided(const LevelData& level, std::vector<Sample>& samples, std::vector<Check>& checks) {
    const auto caches = std::make_shared<BoardCaches>();
    for (;;) {
        std::vector<bool> wanted(samples.size(), false);
        for (Check& check : checks) {
            if (check.decided == Decided::Open) check.decided = check.read(check.why);
            if (check.decided == Decided::Open)
                for (std::size_t sample : check.samples)
                    wanted[sample] = true;
        }
        // The share of a sample still to come, by what it weighs: a rate's plays go first to the
        // tiers most of its players are at.
        const auto ToCome = [&](std::size_t s) {
            return samples[s].weight * samples[s].Left() / samples[s].count;
        };
        std::optional<std::size_t> most;
        for (std::size_t s = 0; s < samples.size(); ++s)
            if (wanted[s] && samples[s].Left() > 0 && (!most || ToCome(s) > ToCome(*most))) most = s;
        if (!most) return;
        Sample& sample = samples[*most];
        LevelBotOptions options =
            Bot(sample.kind, static_cast<std::uint64_t>(sample.plays.size() + 1), {}, sample.brought);
        options.caches = caches;
        sample.plays.push_back(PlayLevel(level, options));
    }
}

// Every kind of player wins the level at the first try about as often as its difficulty asks,
// bringing in what a player does at each streak tier, mixed over the tiers by their shares; a
// retry with nothing brought in is no wall. From level 5 on a median win leaves a few moves, and
// the bot that always taps the smallest group loses even with the most brought in. What fails,
// each with why (none when the level plays inside its band), and how many plays it took to know.
struct CurveReading {
    std::vector<std::string> faults;
    int plays = 0;
};
CurveReading ReadCurve(const LevelData& level, int number,
                       const std::map<int, LevelDifficulty>& difficulties) {
    const LevelBasicData* basic = level.FindBasicData();
    if (basic == nullptr) return {{"the level has no basic data"}, 0};
    const std::vector<Tier> tiers = TiersOf(number, difficulties);
    const Band band = WinBand(number, basic->Difficulty);
    std::vector<Sample> samples;
    std::vector<Check> checks;
    // The moves a win leaves are read where the least is brought in: the streak's pieces are its
    // reward and may leave many more.
    std::vector<std::size_t> front;
    for (const auto& [model, kind] : {std::pair{"greedy", LevelBotKind::GoalGreedy},
                                      std::pair{"blocker-aware", LevelBotKind::BlockerAware},
                                      std::pair{"careless", LevelBotKind::Careless},
                                      std::pair{"power-seeking", LevelBotKind::PowerSeeker}}) {
        const std::size_t first = samples.size();
        for (const Tier& tier : tiers)
            samples.push_back({kind, tier.brought, kPlays, {}, tier.share});
        front.push_back(first);
        Check rate;
        for (std::size_t t = 0; t < tiers.size(); ++t)
            rate.samples.push_back(first + t);
        rate.read = [&samples, &tiers, band, first, model = std::string(model)](std::string& why) {
            std::vector<TierWins> wins;
            for (std::size_t t = 0; t < tiers.size(); ++t)
                wins.push_back({tiers[t].share, samples[first + t].Won(), samples[first + t].Left()});
            const RateReading reading = ReadRate(wins, band, kPlays);
            if (reading.decided == Decided::Fails) {
                std::ostringstream text;
                // Either way out of the band, or far likelier out of it on one side.
                const bool easy = reading.lowest + reading.highest > reading.least + reading.most;
                text << "the " << model << " player won " << reading.lowest << "-" << reading.highest
                     << ": too " << (easy ? "easy" : "hard") << " for a band of " << band.low << "-"
                     << band.high << " (" << reading.least << "-" << reading.most << " with its spread";
                if (reading.passChance > 0) text << ", a chance of " << reading.passChance << " inside it";
                text << ")";
                why = text.str();
            }
            return reading.decided;
        };
        checks.push_back(std::move(rate));
        // A retry after a loss, back at tier 0 with nothing brought in, is no wall: a Normal or Hard
        // level (which asks 30% and 15% of it) is won in a score of plays. Up to level 9 a first
        // try is already one at tier 0.
        if (number <= kStreakFrom || basic->Difficulty == LevelDifficulty::VeryHard) continue;
        const std::size_t retries = samples.size();
        samples.push_back({kind, {}, kPlays, {}});
        checks.push_back({{retries}, [&samples, retries, model = std::string(model)](std::string& why) {
                              if (samples[retries].Won() > 0) return Decided::Passes;
                              if (samples[retries].Left() > 0) return Decided::Open;
                              why = "the " + model + " player never won a retry at tier 0";
                              return Decided::Fails;
                          }});
    }
    if (number >= 5) {
        checks.push_back(
            {front, [&samples, front, moves = basic->Moves](std::string& why) {
                 std::vector<MedianSample> firstTries;
                 for (std::size_t sample : front) {
                     MedianSample& tries = firstTries.emplace_back();
                     for (const LevelBotPlay& play : samples[sample].plays)
                         tries.plays.push_back(play.won ? play.movesLeft : kLost);
                     tries.left = samples[sample].Left();
                 }
                 const MedianReading reading = ReadMedian(firstTries, moves);
                 if (reading.decided != Decided::Fails) return reading.decided;
                 const bool none = std::ranges::all_of(firstTries, [](const MedianSample& tries) {
                     return std::ranges::count(tries.plays, kLost) ==
                            static_cast<std::ptrdiff_t>(tries.plays.size());
                 });
                 if (none)
                     why = "no first try with the least brought in was won";
                 else
                     why = "a median win leaves " + std::to_string(reading.median) + " moves (between " +
                           std::to_string(reading.low) + " and " + std::to_string(reading.high) + ")";
                 if (std::ranges::any_of(firstTries,
                                         [](const MedianSample& tries) { return tries.left > 0; }))
                     why += " of those played, and the plays to come would hardly change it";
                 return reading.decided;
             }});
        const std::size_t smallest = samples.size();
        samples.push_back({LevelBotKind::SmallestGroup, tiers.back().brought, kSmallestGroupPlays, {}});
        checks.push_back({{smallest}, [&samples, smallest](std::string& why) {
                              const auto& plays = samples[smallest].plays;
                              for (std::size_t play = 0; play < plays.size(); ++play)
                                  if (plays[play].won) {
                                      why = "tapping only the smallest groups won, play " +
                                            std::to_string(play + 1);
                                      return Decided::Fails;
                                  }
                              return samples[smallest].Left() > 0 ? Decided::Open : Decided::Passes;
                          }});
    }
    PlayUntilDecided(level, samples, checks);

    CurveReading reading;
    std::vector<std::string>& faults = reading.faults;
    for (const Sample& sample : samples)
        for (std::size_t play = 0; play < sample.plays.size(); ++play) {
            ++reading.plays;
            if (!sample.plays[play].played)
                faults.push_back("play " + std::to_string(play + 1) + " did not settle");
            if (static_cast<std::size_t>(sample.plays[play].broughtIn) != sample.brought.size())
                faults.push_back("play " + std::to_string(play + 1) + " brought in " +
                                 std::to_string(sample.plays[play].broughtIn) + " of " +
                                 std::to_string(sample.brought.size()));
        }
    for (const Check& check : checks)
        if (check.decided == Decided::Fails) faults.push_back(check.why);
    return reading;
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
        difficulties_ = std::make_unique<std::map<int, LevelDifficulty>>();
        for (const MainLevel& level : MainLevels())
            if (const auto data = Load(level.name); data && data->FindBasicData())
                (*difficulties_)[level.number] = data->FindBasicData()->Difficulty;
    }
    static void TearDownTestSuite() {
        root_.reset();
        difficulties_.reset();
    }

protected:
    static std::shared_ptr<const LevelData> Load(const std::string& name) {
        std::ifstream in(kMain / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return std::make_shared<LevelAsset>(name, text.str())->LevelData();
    }
    // Every main level's difficulty, by number, read once: the tiers a level is reached at follow them.
    static const std::map<int, LevelDifficulty>& Difficulties() { return *difficulties_; }
    static std::unique_ptr<TestSupport::ResourceRoot> root_;
    static std::unique_ptr<std::map<int, LevelDifficulty>> difficulties_;
};
std::unique_ptr<TestSupport::ResourceRoot> MainLevelCurve::root_;
std::unique_ptr<std::map<int, LevelDifficulty>> MainLevelCurve::difficulties_;

TEST_P(MainLevelCurve, PlaysInsideItsBandForEveryPlayer) {
    const MainLevel& level = GetParam();
    const auto data = Load(level.name);
    ASSERT_NE(data, nullptr);
    const LevelBasicData* basic = data->FindBasicData();
    ASSERT_NE(basic, nullptr);
    // The board gives a level at least its least moves: fewer in the level would not be what is played.
    EXPECT_GE(basic->Moves, IMinimumMovesProvider::DefaultMinimumMoveCount);
    const CurveReading reading = ReadCurve(*data, level.number, Difficulties());
    for (const std::string& fault : reading.faults)
        ADD_FAILURE() << fault;
    RecordProperty("plays", reading.plays);
}

INSTANTIATE_TEST_SUITE_P(EveryMainLevel, MainLevelCurve, ::testing::ValuesIn(MainLevels()),
                         [](const ::testing::TestParamInfo<MainLevel>& info) { return info.param.name; });

// The curve stops playing once it knows, not before: a level with many moves more than its band
// allows fails (a win leaves far too many moves, or a player wins too often), one with many fewer
// is too hard. The sample is a Hard level of crates whose rate follows its moves: level 28's
// levels off under its band's edge once what is brought in lands apart.
class MainLevelMoves : public MainLevelCurve {};
TEST_F(MainLevelMoves, ALevelGivenFarTooManyOrTooFewMovesIsOutOfItsBand) {
    const auto data = Load("level_020");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->FindBasicData(), nullptr);
    const int moves = data->FindBasicData()->Moves;
    const auto faultsWith = [&](int given) {
        LevelData changed = *data;
        auto basic = std::make_shared<LevelBasicData>(*data->FindBasicData());
        basic->Moves = given;
        changed.SetData(basic);
        return ReadCurve(changed, 20, Difficulties()).faults;
    };
    EXPECT_FALSE(faultsWith(moves + 11).empty()) << moves + 11 << " moves";
    const std::vector<std::string> few = faultsWith(moves - 12);
    EXPECT_TRUE(std::ranges::any_of(
        few, [](const std::string& why) { return why.find("too hard") != std::string::npos; }))
        << moves - 12 << " moves: " << ::testing::PrintToString(few);
}

// A reading decided before the last play is the one the whole sample gives, for the moves a median
// win leaves always and for rates mixed over tiers but for the stated chance, over samples that
// pass, fail and sit on an edge (of rates drawn as evenly as the reading's prior takes them); and
// most samples are decided well before their last play.
TEST(CurveReadings, AReadingDecidedEarlyIsTheOneTheWholeSampleGives) {
    std::mt19937 random(178);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int earlyRates = 0, earlyMedians = 0, passed = 0, failed = 0, turned = 0;
    int turnedMedians = 0;
    constexpr int kSamples = 2000;
    constexpr int kMedianSamples = kSamples / 4;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Band band = WinBand(4 + sample % 3 * 20, static_cast<LevelDifficulty>(sample % 3));
        const double chance = unit(random);
        std::vector<double> shares{1.0};
        if (sample % 2 == 1) shares = {0.5, 0.3, 0.2};
        std::vector<std::vector<bool>> wins(shares.size());
        for (auto& tier : wins)
            for (int play = 0; play < kPlays; ++play)
                tier.push_back(unit(random) < chance);
        const auto read = [&](int played) {
            std::vector<TierWins> tiers;
            for (std::size_t t = 0; t < shares.size(); ++t)
                tiers.push_back(
                    {shares[t], static_cast<int>(std::count(wins[t].begin(), wins[t].begin() + played, true)),
                     kPlays - played});
            return ReadRate(tiers, band, kPlays);
        };
        const Decided whole = read(kPlays).decided;
        ASSERT_NE(whole, Decided::Open);
        (whole == Decided::Passes ? passed : failed) += 1;
        for (int played = 0; played < kPlays; ++played)
            if (const Decided early = read(played).decided; early != Decided::Open) {
                turned += early != whole;
                earlyRates += played <= kPlays / 2;
                break;
            }

        // Wins that leave from none to a spread of moves, four players' first tries of a score;
        // fewer of them, each read three thousand ways.
        if (sample % (kSamples / kMedianSamples) != 0) continue;
        const int spread = 2 + sample % 12;
        std::vector<std::optional<int>> plays;
        for (int play = 0; play < 4 * kPlays; ++play)
            plays.push_back(unit(random) < chance
                                ? std::optional<int>(static_cast<int>(unit(random) * spread))
                                : std::nullopt);
        const auto median = [&](int played) {
            std::vector<MedianSample> players(4);
            for (int play = 0; play < 4 * kPlays; ++play) {
                MedianSample& player = players[static_cast<std::size_t>(play % 4)];
                if (play / 4 >= played) {
                    ++player.left;
                    continue;
                }
                const std::optional<int> won = plays[static_cast<std::size_t>(play)];
                player.plays.push_back(won ? *won : kLost);
            }
            return ReadMedian(players, spread).decided;
        };
        const Decided wholeMedian = median(kPlays);
        ASSERT_NE(wholeMedian, Decided::Open);
        for (int played = 0; played < kPlays; ++played)
            if (const Decided early = median(played); early != Decided::Open) {
                turnedMedians += early != wholeMedian;
                earlyMedians += played <= kPlays / 2;
                break;
            }
    }
    // Twice the stated chance leaves room for the luck of the draw.
    EXPECT_LE(turned, 2 * kTurnChance * kSamples);
    EXPECT_LE(turnedMedians, 2 * kTurnChance * kMedianSamples);
    EXPECT_GT(passed, kSamples / 10);
    EXPECT_GT(failed, kSamples / 10);
    EXPECT_GT(earlyRates, kSamples / 2);
    EXPECT_GT(earlyMedians, kMedianSamples * 3 / 4);
}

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
