// The level tuner: plays each level of a level folder many times with the level bots (four kinds
// of players and the smallest-group bot), headless and on several threads, and prints lines of
// figures for the tuning script (resources/Levels/tune_levels.py) to make the level set's table from.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using BoardEngineLevelTesting::LevelBotKind;
using BoardEngineLevelTesting::LevelBotPlay;

// Pairs the name used on the command line and in the printed lines with the bot's kind.
struct Model {
    const char* name;
    LevelBotKind kind;
};
// The order matters: without --model the lines of a level come out in this order. The
// smallest-group bot is not listed, since it has its own play count and its own shorter line.
constexpr Model kModels[] = {{"greedy", LevelBotKind::GoalGreedy},
                             {"blocker", LevelBotKind::BlockerAware},
                             {"careless", LevelBotKind::Careless},
                             {"power", LevelBotKind::PowerSeeker}};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: brisevale_level_tuner [--folder F] [--plays N] [--smallest-plays N] [--threads N]\n"
        "                             [--model M]... [--start IDS] [--level NAME]...\n"
        "  --folder F          the level folder under resources/Levels (default: Main)\n"
        "  --plays N           plays a level for each player model (default: 1000)\n"
        "  --smallest-plays N  smallest-group plays a level, 0 for none (default: a tenth of --plays,\n"
        "                      at least 20)\n"
        "  --threads N         threads (default: the machine's cores)\n"
        "  --model M           only this player model: greedy, blocker, careless or power (may be\n"
        "                      given more than once; default: all four)\n"
        "  --start IDS         board boosters whose power pieces stand on every board before the\n"
        "                      first tap, comma-separated (BoosterRocket, BoosterBomb, BoosterMagic)\n"
        "  --level NAME        only this level (may be given more than once)\n"
        "  --moves N           play every level with N moves in place of its own\n"
        "  --used              after each model's line, the moves each won play used:\n"
        "                      'name<TAB>used<TAB>model<TAB>a,b,...'\n"
        "Prints a tab-separated line a level and model: name model difficulty moves plays won median\n"
        "p10 p90 median_taps unplayed; then 'name<TAB>smallest<TAB>plays<TAB>won<TAB>unplayed'\n",
        out);
}

// The lists get their full size before the threads start, and a play is written to its own slot.
struct Level {
    std::string name;
    std::shared_ptr<const BoardEngine::LevelData> data;
    // One list a chosen model, in the order of the models; the smallest-group bot's last.
    std::vector<std::vector<LevelBotPlay>> plays;
};

// The nearest-rank percentile of sorted values; 0 for none.
int Percentile(const std::vector<int>& sorted, int percent) {
    if (sorted.empty()) return 0;
    // Rounds the rank up in whole numbers. With 7 values, the 50th percentile gives (350 + 99) /
    // 100 = 4, the fourth smallest; the 90th gives (630 + 99) / 100 = 7, the largest.
    std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
    // Percent 0 would give rank 0, and the index below would then wrap around.
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

// Reads a whole decimal number or ends the program with code 2, so callers need no check of their
// own. Only --smallest-plays allows 0, by passing its own least value.
int ReadCount(const char* text, const char* option, long least = 1) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Refuses text without digits, text with anything after the number such as "12x", and values
    // out of range. A number too large for a long comes back as the largest long and so fails the
    // upper limit; what passes fits an int.
    if (end == text || *end != '\0' || value < least || value > 1000000) {
        std::fprintf(stderr, "brisevale_level_tuner: %s takes a count from %ld to 1000000, not '%s'\n",
                     option, least, text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = "Main";
    // The -1 means that --smallest-plays was not given; 0 can't serve for that, as it asks for no
    // such plays.
    int plays = 1000, smallestPlays = -1;
    std::vector<Model> models;
    std::vector<std::string> start;
    // The library may report 0 cores when it can't tell, hence the lower bound of 1.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> only;
    int moves = 0;
    bool used = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch above the final one and
        // is reported there as incomplete. The value itself is taken as it stands, even if it
        // begins with dashes.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--folder" && hasValue) {
            folder = argv[++i];
        } else if (arg == "--plays" && hasValue) {
            plays = ReadCount(argv[++i], "--plays");
        } else if (arg == "--smallest-plays" && hasValue) {
            smallestPlays = ReadCount(argv[++i], "--smallest-plays", 0);
        } else if (arg == "--model" && hasValue) {
            const std::string name = argv[++i];
            const auto* found =
                std::ranges::find(kModels, name, [](const Model& m) { return std::string(m.name); });
            if (found == std::end(kModels)) {
                std::fprintf(stderr, "brisevale_level_tuner: no player model '%s'\n", name.c_str());
                return 2;
            }
            // Models are kept in the order given, which is also the order of the printed lines.
            // Naming one twice plays and prints it twice.
            models.push_back(*found);
        } else if (arg == "--start" && hasValue) {
            // Empty parts are dropped, so "BoosterRocket,,BoosterBomb" gives two boosters.
            std::stringstream ids(argv[++i]);
            for (std::string id; std::getline(ids, id, ',');)
                if (!id.empty()) start.push_back(id);
        } else if (arg == "--threads" && hasValue) {
            threads = ReadCount(argv[++i], "--threads");
        } else if (arg == "--moves" && hasValue) {
            moves = ReadCount(argv[++i], "--moves");
        } else if (arg == "--used") {
            used = true;
        } else if (arg == "--level" && hasValue) {
            only.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "brisevale_level_tuner: unknown or incomplete argument '%s'\n", arg.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // Worked out after the loop because --plays may come after other options. 1000 plays give 100
    // of these, and 50 plays give 20, not 5.
    if (smallestPlays < 0) smallestPlays = std::max(20, plays / 10);
    if (models.empty()) models.assign(std::begin(kModels), std::end(kModels));
    // A folder name, never a path: the levels are read from the resources only.
    if (folder.empty() || folder.find_first_of("/\\") != std::string::npos || folder == "." ||
        folder == "..") {
        std::fprintf(stderr, "brisevale_level_tuner: --folder takes a folder name under resources/Levels\n");
        return 2;
    }

    // Done before the first level is loaded, like the resource root below, since both loading and
    // playing build on them.
    BoardEngine::RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // Drops the engine's messages, so they don't mix with the lines of figures.
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});

    const fs::path root = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder;
    std::error_code error;
    std::vector<Level> levels;
    // With the error code passed in, a folder that can't be opened does not throw: the loop runs
    // zero times and the check after it reports the reason.
    for (const auto& entry : fs::directory_iterator(root, error)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (!only.empty() && std::ranges::find(only, name) == only.end()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto asset = std::make_shared<BoardEngine::LevelAsset>(name, text.str());
        auto data = asset->LevelData();
        // From here on a level is known to have its basic record, which is why the printing below
        // uses it without a check. One bad level ends the whole run, before any play.
        if (!data || data->FindBasicData() == nullptr) {
            std::fprintf(stderr, "brisevale_level_tuner: %s does not load\n", name.c_str());
            return 1;
        }
        // 0 means that --moves was not given; ReadCount lets no 0 through for it.
        if (moves > 0) {
            // A copy of the level with other moves: its own basic record, the rest shared.
            auto copy = std::make_shared<BoardEngine::LevelData>(*data);
            // The record is copied as well because copying the level data alone would still share
            // it, and the change would reach the loaded level.
            auto basic = std::make_shared<BoardEngine::LevelBasicData>(*data->FindBasicData());
            basic->Moves = moves;
            copy->SetData(basic);
            data = copy;
        }
        Level level{name, data, {}};
        // One list of results for each chosen model, at full size from the start.
        for (std::size_t m = 0; m < models.size(); ++m)
            level.plays.emplace_back(static_cast<std::size_t>(plays));
        // Added even when it is empty, so the last list is the smallest-group bot's whatever the
        // options.
        level.plays.emplace_back(static_cast<std::size_t>(smallestPlays));
        levels.push_back(std::move(level));
    }
    if (error) {
        std::fprintf(stderr, "brisevale_level_tuner: cannot read %s: %s\n", root.c_str(),
                     error.message().c_str());
        return 1;
    }
    // A directory is walked in no fixed order, so sorting makes the output repeatable. It has to
    // come before the jobs are made, as they point into this vector.
    std::ranges::sort(levels, {}, &Level::name);

    // One job is one play; each thread plays boards of its own.
    struct Job {
        Level* level;
        std::size_t list;
        std::size_t index;
    };
    std::vector<Job> jobs;
    // Two levels with four models at 1000 plays and 100 smallest-group plays make 2 * (4000 + 100)
    // = 8200 jobs. From here on neither the levels nor their lists may grow or move.
    for (Level& level : levels)
        for (std::size_t list = 0; list < level.plays.size(); ++list)
            for (std::size_t i = 0; i < level.plays[list].size(); ++i)
                jobs.push_back({&level, list, i});
    std::atomic<std::size_t> next{0};
    // Run by all the threads at once. The jobs, models and options are only read, and a result
    // goes to a slot that no other job has, so the counter is the only thing that needs to be
    // atomic.
    const auto work = [&] {
        // A thread's boards read the piece definitions once.
        const auto caches = std::make_shared<BoardEngine::BoardCaches>();
        // The increment hands out the old value in one step, so no two threads get the same job. A
        // thread stops at the first number past the end.
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            BoardEngineLevelTesting::LevelBotOptions options;
            // List numbers below the count of models belong to those models; the one after them is
            // the smallest-group bot's.
            options.kind = job.list < models.size() ? models[job.list].kind : LevelBotKind::SmallestGroup;
            // The seed comes from the play's place in its list, not from the thread: play 0 has
            // seed 1 for all models and levels, so they meet the same series of seeds whatever the
            // thread count.
            options.seed = job.index + 1;
            options.startBoosters = start;
            options.caches = caches;
            job.level->plays[job.list][job.index] =
                BoardEngineLevelTesting::PlayLevel(*job.level->data, options);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the main thread works too; with --threads 1 the pool stays empty.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The results may be read only after all threads have ended.
    for (std::thread& thread : pool)
        thread.join();

    for (const Level& level : levels) {
        const BoardEngine::LevelBasicData* basic = level.data->FindBasicData();
        for (std::size_t m = 0; m < models.size(); ++m) {
            // Moves left and moves used are taken from won plays only, while taps come from all
            // that were played, won or not.
            std::vector<int> left, taps, usedMoves;
            int unplayed = 0;
            for (const LevelBotPlay& play : level.plays[m]) {
                if (!play.played) ++unplayed;
                if (play.won) {
                    left.push_back(play.movesLeft);
                    // A play won with 5 of 20 moves left counts as 15 used.
                    usedMoves.push_back(play.moves - play.movesLeft);
                }
                if (play.played) taps.push_back(play.taps);
            }
            // Percentile needs sorted values. The used moves are left unsorted and print in the
            // order of the plays.
            std::ranges::sort(left);
            std::ranges::sort(taps);
            // The plays column is the full size of the list, unplayed ones included, and the won
            // column is the number of values in left. Without a win the three figures for moves
            // left print as 0, so they mean something only next to the won count.
            std::printf("%s\t%s\t%d\t%d\t%zu\t%zu\t%d\t%d\t%d\t%d\t%d\n", level.name.c_str(), models[m].name,
                        static_cast<int>(basic->Difficulty), basic->Moves, level.plays[m].size(), left.size(),
                        Percentile(left, 50), Percentile(left, 10), Percentile(left, 90),
                        Percentile(taps, 50), unplayed);
            if (!used) continue;
            std::string line = level.name + "\tused\t" + models[m].name + "\t";
            for (std::size_t i = 0; i < usedMoves.size(); ++i)
                line += (i == 0 ? "" : ",") + std::to_string(usedMoves[i]);
            std::printf("%s\n", line.c_str());
        }
        int smallestWon = 0, unplayed = 0;
        // The last list is this bot's. With --smallest-plays 0 it is empty and the line still
        // prints, with zeros, so a level has the same number of lines either way.
        for (const LevelBotPlay& play : level.plays.back()) {
            if (!play.played) ++unplayed;
            if (play.won) ++smallestWon;
        }
        std::printf("%s\tsmallest\t%zu\t%d\t%d\n", level.name.c_str(), level.plays.back().size(), smallestWon,
                    unplayed);
    }
    return 0;
}
