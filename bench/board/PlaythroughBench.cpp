#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/AssembledBoard.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardHash.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <time.h>

namespace {

using namespace BoardEngine;

constexpr int kMaxTicksToStable = 20000;
constexpr int kMaxTaps = 200;

// The game's resources and no log output, set once for the whole binary (threads share it).
void SetUpEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    });
}

std::filesystem::path FixtureLevels() {
    return std::filesystem::path(BRISEVALE_RESOURCE_ROOT).parent_path() / "tests/fixtures/board/levels";
}

using LevelMap = std::map<std::string, std::shared_ptr<const LevelData>>;

// The levels of a folder that the board loads, by file name.
void ReadLevels(const std::filesystem::path& folder, LevelMap& into) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto asset = std::make_shared<LevelAsset>(entry.path().stem().string(), text.str());
        if (auto level = asset->LevelData()) into.emplace(entry.path().stem().string(), level);
    }
}

// Every fixture level the board loads, by file name; read once.
const LevelMap& Levels() {
    static const auto levels = [] {
        LevelMap result;
        ReadLevels(FixtureLevels(), result);
        return result;
    }();
    return levels;
}

// The levels the game ships: main, bonus and challenge; read once.
const LevelMap& ShippedLevels() {
    static const auto levels = [] {
        LevelMap result;
        for (const char* folder : {"Main", "Bonus", "Challenge"})
            ReadLevels(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder, result);
        return result;
    }();
    return levels;
}

// The shipped levels in the map's order, which gives each its seed in the shipped-level benchmarks.
const std::vector<std::shared_ptr<const LevelData>>& ShippedLevelList() {
    static const auto list = [] {
        std::vector<std::shared_ptr<const LevelData>> levels;
        for (const auto& [name, level] : ShippedLevels())
            levels.push_back(level);
        return levels;
    }();
    return list;
}

// The CPU time this thread has used, which a thread waiting for a core does not add to.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Where a board's making spends its CPU time: the systems put together, then the level loaded
// and the board started.
struct MakingTimes {
    double assemble = 0.0;
    double loadAndStart = 0.0;
};

// The board the game assembles, on a fixed step of its own, with the systems a bot reads.
class PlayBoard {
public:
    explicit PlayBoard(const LevelData& level, std::int32_t seed = -1, MakingTimes* times = nullptr) {
        const double began = times != nullptr ? ThreadCpuSeconds() : 0.0;
        board_ = BenchSupport::AssembleBoard(level, seed);
        const double assembled = times != nullptr ? ThreadCpuSeconds() : 0.0;
        Load(level);
        if (times != nullptr) {
            times->assemble += assembled - began;
            times->loadAndStart += ThreadCpuSeconds() - assembled;
        }
    }
    ~PlayBoard() {
        if (board_) board_->Destroy();
    }
    PlayBoard(const PlayBoard&) = delete;
    PlayBoard& operator=(const PlayBoard&) = delete;

private:
    void Load(const LevelData& level) {
        if (!board_->TryLoadBoard(level)) return;
        input_ = board_->GetSystem<BoardInput>();
        combos_ = board_->GetSystem<PowerComboSystem>();
        stability_ = board_->GetSystem<StabilityMonitoringSystem>();
        clusters_ = board_->GetSystem<ClusterSystem>();
        moves_ = board_->GetSystem<MovesTracker>();
        goals_ = board_->GetSystem<GoalsTracker>();
        gravity_ = board_->GetSystem<IBoardGravityState>();
        if (!input_ || !combos_ || !stability_ || !clusters_ || !moves_ || !goals_) return;
        // A stuck board the shuffle can neither rearrange nor give a fallback piece (an emptied
        // board without spawners, say) stays as it is: the stuck-board rule tries again each time
        // the board settles, and the end of each try unsettles it, so it never turns stable.
        if (auto* shuffle = board_->GetSystem<BlastShuffleSystem>())
            noRescue_ = shuffle->RequiredShuffleFoundNoFallback.Subscribe([this] { unrescuable_ = true; });
        board_->Start();
        // The types a power piece can be of: while the board holds none of them, no cell can hold
        // one, and the bot's scan of every cell for one is skipped.
        // Kept in place: the bot's own bookkeeping adds no allocation to a play but the list's.
        for (const IPieceDefinition* type : board_->Pieces().Definitions().IterateDefinitions())
            if (type != nullptr && type->HasComponent<IPowerPieceComponent>()) {
                if (powerTypeCount_ == powerTypes_.size()) {
                    scanAlways_ = true; // more than it keeps: it scans every time, as before
                    break;
                }
                powerTypes_[powerTypeCount_++] = type;
            }
        ready_ = true;
    }

public:
    bool Ready() const { return ready_; }
    void Tick() { board_->Tick(); }
    // Every later tick's board hash is mixed into `hash`.
    void HashTicksInto(std::uint64_t* hash) { hash_ = hash; }
    // Every later tick's cluster passes are added to `passes`, and those of a tick that left a
    // piece falling to `whileFalling` too.
    void CountClusterPassesInto(std::uint64_t* passes, std::uint64_t* whileFalling) {
        passes_ = passes;
        passesWhileFalling_ = whileFalling;
    }
    // Ticks run until no logic runs, nothing falls and taps are taken again, or until the board
    // is stuck for good; -1 when neither comes.
    int TicksToStable() {
        for (int i = 1; i <= kMaxTicksToStable; ++i) {
            if (passes_ != nullptr) {
                const std::uint64_t before = clusters_->GetClusterCalculator().Calculations();
                board_->Tick();
                const std::uint64_t passes = clusters_->GetClusterCalculator().Calculations() - before;
                *passes_ += passes;
                if (gravity_ != nullptr && gravity_->AnyFalling()) *passesWhileFalling_ += passes;
            } else {
                board_->Tick();
            }
            if (hash_ != nullptr)
                *hash_ =
                    *hash_ * 1099511628211ull ^ BoardTest::HashBoardPieces(*board_, moves_->CurrentMoves());
            // A won or lost board may stop taking taps for good.
            if (stability_->IsBoardStable() && !combos_->HasAnyLogicRunning() &&
                (input_->IsBoardInteractable() || Over()))
                return i;
            if (Stuck()) return i;
        }
        return -1;
    }
    // No rescue came and nothing runs that could change the board: no tap can ever be made.
    bool Stuck() const {
        return unrescuable_ && !board_->IsLogicRunning() && !combos_->HasAnyLogicRunning() &&
               (gravity_ == nullptr || !gravity_->AnyFalling());
    }
    bool Over() const { return goals_->AreAllGoalsComplete() || moves_->CurrentMoves() <= 0; }
    bool Won() const { return goals_->AreAllGoalsComplete(); }
    // The bot's move: the first power piece in cell order, else the first piece of the largest
    // cluster (the earliest on ties); false when neither is there.
    bool TapBest() {
        // The grid's cells in the order the enabled ones are listed; most hold no power piece, so
        // that cheap test comes before whether the cell is enabled and before the cluster rules.
        const ICells& cells = board_->Cells();
        if (AnyPowerPiece())
            for (const auto& slot : cells.Unsafe_RawCellData()) {
                ICell* cell = slot.get();
                if (cell == nullptr) continue;
                const IPiece* main = cell->GetPiece();
                if (main == nullptr || !ClusterCalculator::IsPowerPiece(main) || cells.IsCellDisabled(cell))
                    continue;
                IPiece* piece = ClusterCalculator::GetPiece(cell);
                if (piece != nullptr && !ClusterCalculator::IsClusterBlocked(piece)) {
                    Tap(cell->coord());
                    return true;
                }
            }
        // The lists the latest calculation filled (every other one is empty), in id order: of the
        // largest, the one first in the map's order is the one the whole map gives.
        const ClusterMembers* best = nullptr;
        std::uint32_t bestPosition = 0;
        for (const auto& filled : clusters_->GetClusterCalculator().FilledClusters()) {
            const ClusterMembers& members = *filled.members;
            if (members.size() < 2) continue;
            if (best == nullptr || members.size() > best->size() ||
                (members.size() == best->size() && filled.position < bestPosition)) {
                best = &members;
                bestPosition = filled.position;
            }
        }
        if (best == nullptr) return false;
        Tap(best->front()->OwnerPiece()->Cell()->coord());
        return true;
    }

private:
    bool AnyPowerPiece() const {
        if (scanAlways_) return true;
        const IPieces& pieces = board_->Pieces();
        for (std::size_t i = 0; i < powerTypeCount_; ++i)
            if (!pieces.PiecesOf(*powerTypes_[i]).empty()) return true;
        return false;
    }
    void Tap(Coord at) {
        unrescuable_ = false;
        input_->HandleInput(DetectedInput(at), false);
    }

    std::unique_ptr<GameBoard> board_;
    BoardInput* input_ = nullptr;
    PowerComboSystem* combos_ = nullptr;
    StabilityMonitoringSystem* stability_ = nullptr;
    ClusterSystem* clusters_ = nullptr;
    MovesTracker* moves_ = nullptr;
    GoalsTracker* goals_ = nullptr;
    IBoardGravityState* gravity_ = nullptr;
    std::uint64_t* hash_ = nullptr;
    std::uint64_t* passes_ = nullptr;
    std::uint64_t* passesWhileFalling_ = nullptr;
    std::array<const IPieceDefinition*, 32> powerTypes_{};
    std::size_t powerTypeCount_ = 0;
    bool scanAlways_ = false;
    Engine::Subscription noRescue_;
    bool unrescuable_ = false;
    bool ready_ = false;
};

struct PlayResult {
    bool ok = false;
    bool won = false;
    int taps = 0;
    int ticks = 0;
    bool stuck = false;
    bool unsettled = false;
};

// One play of the level by the bot, from loading to won, out of moves or stuck; with `hash`, every
// tick's board hash is mixed into it.
PlayResult PlayOut(PlayBoard& board, std::uint64_t* hash) {
    PlayResult result;
    if (!board.Ready()) return result;
    board.HashTicksInto(hash);
    int ticks = board.TicksToStable();
    if (ticks < 0) return result;
    result.ticks = ticks;
    while (!board.Over() && !board.Stuck() && result.taps < kMaxTaps && board.TapBest()) {
        ++result.taps;
        ticks = board.TicksToStable();
        if (ticks < 0) { // never settles again: a fault of the board, not of the level
            result.ticks += kMaxTicksToStable;
            result.unsettled = true;
            break;
        }
        result.ticks += ticks;
    }
    result.stuck = board.Stuck();
    result.won = board.Won();
    result.ok = true;
    return result;
}

PlayResult Play(const LevelData& level, std::uint64_t* hash = nullptr, std::int32_t seed = -1) {
    PlayBoard board(level, seed);
    return PlayOut(board, hash);
}

// A level of a negative seed draws a fresh board each play; the bench draws it from a seed of its
// own instead, as the level bots do, so that a repetition plays the same boards.
constexpr std::uint64_t kBenchSeed = 1;

// Plays per second per thread (each thread plays boards of its own), allocations per play, and
// what the plays came to, which must not move with a change that only makes the board faster.
void RunPlays(benchmark::State& state, const std::vector<std::shared_ptr<const LevelData>>& levels) {
    std::int64_t plays = 0, taps = 0, ticks = 0, won = 0, stuck = 0, unsettled = 0;
    const auto before = BenchAllocationCount();
    const double cpuBefore = ThreadCpuSeconds();
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const PlayResult result =
                Play(*levels[i], nullptr, BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i));
            if (!result.ok) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
            ++plays;
            taps += result.taps;
            ticks += result.ticks;
            won += result.won ? 1 : 0;
            stuck += result.stuck ? 1 : 0;
            unsettled += result.unsettled ? 1 : 0;
        }
    }
    const double cpuSeconds = ThreadCpuSeconds() - cpuBefore;
    const double n = static_cast<double>(plays ? plays : 1);
    // Per thread: each thread is one core playing boards of its own.
    const auto perThread = benchmark::Counter::kAvgThreads;
    state.counters["plays/s"] = benchmark::Counter(
        static_cast<double>(plays), benchmark::Counter::kIsRate | benchmark::Counter::kAvgThreads);
    // A loaded machine takes cores from the threads, which lowers plays/s but not this.
    state.counters["plays/cpu_s"] =
        benchmark::Counter(cpuSeconds > 0.0 ? static_cast<double>(plays) / cpuSeconds : 0.0, perThread);
    // Shared by all threads, so only exact with one.
    state.counters["allocs/play"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / n / state.threads(), perThread);
    state.counters["taps/play"] = benchmark::Counter(static_cast<double>(taps) / n, perThread);
    state.counters["ticks/play"] = benchmark::Counter(static_cast<double>(ticks) / n, perThread);
    state.counters["won"] = benchmark::Counter(static_cast<double>(won) / n, perThread);
    state.counters["stuck"] = benchmark::Counter(static_cast<double>(stuck) / n, perThread);
    state.counters["unsettled"] = benchmark::Counter(static_cast<double>(unsettled) / n, perThread);
}

void BM_Playthrough(benchmark::State& state, const std::string& name) {
    SetUpEnvironment();
    const auto found = Levels().find(name);
    if (found == Levels().end()) {
        state.SkipWithError("level missing or refused");
        return;
    }
    RunPlays(state, {found->second});
}

// Every fixture level the board loads, once each per iteration.
void PlayAll(benchmark::State& state, const LevelMap& all) {
    std::vector<std::shared_ptr<const LevelData>> levels;
    for (const auto& [name, level] : all)
        // A few fixtures need pieces only their tests define.
        if (Play(*level, nullptr, BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + levels.size())).ok)
            levels.push_back(level);
    state.counters["levels"] =
        benchmark::Counter(static_cast<double>(levels.size()), benchmark::Counter::kAvgThreads);
    RunPlays(state, levels);
}

void BM_PlaythroughAllFixtures(benchmark::State& state) {
    SetUpEnvironment();
    PlayAll(state, Levels());
}

void BM_PlaythroughShippedLevels(benchmark::State& state) {
    SetUpEnvironment();
    PlayAll(state, ShippedLevels());
}

// Every tick's board hash of one play of each shipped level, on the seeded boards the
// shipped-level bench plays, folded into one value shown as the label: two builds that label it
// alike played the same boards tick by tick, which a change that only makes the board faster
// must leave as it was.
void BM_ShippedPlayHashes(benchmark::State& state) {
    SetUpEnvironment();
    const auto& levels = ShippedLevelList();
    std::uint64_t folded = 0;
    for (auto _ : state) {
        folded = 14695981039346656037ull;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::uint64_t hash = 0;
            if (!Play(*levels[i], &hash, BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i)).ok) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
            folded = (folded ^ hash) * 1099511628211ull;
        }
    }
    char label[32];
    std::snprintf(label, sizeof label, "%016llx", static_cast<unsigned long long>(folded));
    state.SetLabel(label);
}

// Plays the board out and ends it, adding the CPU time of each to `playing` and `ending`; false
// when the play did not load or settle.
bool PlayAndEnd(std::unique_ptr<PlayBoard> board, double& playing, double& ending) {
    const double began = ThreadCpuSeconds();
    if (!PlayOut(*board, nullptr).ok) return false;
    const double played = ThreadCpuSeconds();
    board.reset();
    ending += ThreadCpuSeconds() - played;
    playing += played - began;
    return true;
}

// The end of a board played out, as a play ends it: its Destroy and the board going, by CPU time,
// over every shipped level. The plays themselves are outside the measure; the board goes with
// what they left in the caches, as it does at the end of a play.
void BM_ShippedBoardTeardown(benchmark::State& state) {
    SetUpEnvironment();
    const auto& levels = ShippedLevelList();
    std::int64_t boards = 0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        double iteration = 0.0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            double playing = 0.0;
            if (!PlayAndEnd(std::make_unique<PlayBoard>(
                                *levels[i], BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i)),
                            playing, iteration)) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
            ++boards;
        }
        state.SetIterationTime(iteration);
        cpuSeconds += iteration;
    }
    state.counters["us/board"] =
        benchmark::Counter(boards ? cpuSeconds * 1e6 / static_cast<double>(boards) : 0.0);
}

// Where a shipped level's play spends its CPU time, over every shipped level on the seeded boards
// of the shipped-level bench: assembling the board's systems, loading the level and starting,
// the taps and ticks, and the board's end. What a board reused between plays could save at most
// is its assembly and end (`assembly+end`, a share of the whole): a reset still loads the level
// and clears its pieces. The cluster passes of the plays are counted too, with those run while a
// piece still fell (whose clusters no tap could take yet).
void BM_ShippedPlayPhases(benchmark::State& state) {
    SetUpEnvironment();
    const auto& levels = ShippedLevelList();
    MakingTimes making;
    double playing = 0.0, ending = 0.0;
    std::int64_t plays = 0;
    std::uint64_t passes = 0, passesWhileFalling = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            auto board = std::make_unique<PlayBoard>(
                *levels[i], BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i), &making);
            board->CountClusterPassesInto(&passes, &passesWhileFalling);
            if (!PlayAndEnd(std::move(board), playing, ending)) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
            ++plays;
        }
    }
    const double n = static_cast<double>(plays ? plays : 1);
    const double whole = making.assemble + making.loadAndStart + playing + ending;
    state.counters["assemble_us"] = making.assemble * 1e6 / n;
    state.counters["load_start_us"] = making.loadAndStart * 1e6 / n;
    state.counters["play_us"] = playing * 1e6 / n;
    state.counters["end_us"] = ending * 1e6 / n;
    state.counters["assembly+end"] = whole > 0.0 ? (making.assemble + ending) / whole : 0.0;
    // Each pass draws the rewards of its clusters, so how many run is part of the play.
    state.counters["cluster_passes/play"] = static_cast<double>(passes) / n;
    state.counters["passes_while_falling/play"] = static_cast<double>(passesWhileFalling) / n;
}

// The shipped levels whose boards and spawners hold colour pieces alone ("n"), by file name.
const std::set<std::string>& PlainShippedLevels() {
    static const auto plain = [] {
        std::set<std::string> result;
        const std::regex pieceId(R"re("p?id"\s*:\s*"([^"]*)")re");
        for (const char* folder : {"Main", "Bonus", "Challenge"})
            for (const auto& entry : std::filesystem::directory_iterator(
                     std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder)) {
                if (entry.path().extension() != ".json") continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                const std::string level = text.str();
                bool onlyColours = true;
                for (std::sregex_iterator it(level.begin(), level.end(), pieceId), end;
                     it != end && onlyColours; ++it)
                    onlyColours = (*it)[1] == "n";
                if (onlyColours) result.insert(entry.path().stem().string());
            }
        return result;
    }();
    return plain;
}

// What a tick of a level with elements costs beside a tick of a plain level: every shipped level
// played once an iteration on its own seeded board, by thread CPU time. Fails above 1.3, the
// bound the element levels are held to. Every level is played once unmeasured first: the first
// plays of a cold process (its caches, the allocator's pools, what is made on first use) would
// otherwise land on whichever side comes first, and the ratio would read lower alone than after
// another benchmark in the same process.
void BM_ElementTickPerPlainTick(benchmark::State& state) {
    SetUpEnvironment();
    constexpr double kBound = 1.3;
    struct Group {
        double cpu = 0.0;
        std::int64_t ticks = 0;
        double PerTick() const { return ticks > 0 ? cpu / static_cast<double>(ticks) : 0.0; }
    };
    Group plain, elements;
    std::map<std::string, Group> byLevel;
    const auto& plainNames = PlainShippedLevels();
    {
        std::size_t i = 0;
        for (const auto& [name, level] : ShippedLevels())
            if (!Play(*level, nullptr, BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i++)).ok) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
    }
    for (auto _ : state) {
        std::size_t i = 0;
        for (const auto& [name, level] : ShippedLevels()) {
            const double before = ThreadCpuSeconds();
            const PlayResult result =
                Play(*level, nullptr, BoardEngineLevelTesting::DrawnBoardSeed(kBenchSeed + i++));
            const double cpu = ThreadCpuSeconds() - before;
            if (!result.ok) {
                state.SkipWithError("a play did not load or settle");
                return;
            }
            Group& group = plainNames.count(name) != 0 ? plain : elements;
            group.cpu += cpu;
            group.ticks += result.ticks;
            byLevel[name].cpu += cpu;
            byLevel[name].ticks += result.ticks;
        }
    }
    if (plain.ticks == 0 || elements.ticks == 0) {
        state.SkipWithError("no plain level or no level with elements");
        return;
    }
    const double ratio = elements.PerTick() / plain.PerTick();
    std::string worst;
    double worstRatio = 0.0;
    for (const auto& [name, group] : byLevel)
        if (plainNames.count(name) == 0 && group.PerTick() / plain.PerTick() > worstRatio) {
            worstRatio = group.PerTick() / plain.PerTick();
            worst = name;
        }
    state.counters["element/plain"] = ratio;
    state.counters["worst/plain"] = worstRatio;
    state.counters["plain_levels"] = static_cast<double>(plainNames.size());
    state.counters["plain_us/tick"] = plain.PerTick() * 1e6;
    state.SetLabel("worst " + worst);
    if (ratio > kBound)
        state.SkipWithError(("a tick with elements costs " + std::to_string(ratio) + "x a plain one, above " +
                             std::to_string(kBound))
                                .c_str());
}

struct TapOutcome {
    bool tapped = false;
    int ticks = -1;
};

// The measured part of a tap, out of line so that a profiler can count it alone
// (valgrind's --toggle-collect='*MeasuredTap*').
[[gnu::noinline]] TapOutcome MeasuredTap(PlayBoard& board) {
    TapOutcome outcome;
    outcome.tapped = board.TapBest();
    outcome.ticks = board.TicksToStable();
    return outcome;
}

// A tap on the largest cluster of a settled board, ticked to a stable board again; the board is
// built and settled outside the measure.
void BM_BotTapToStable(benchmark::State& state, const std::string& name) {
    SetUpEnvironment();
    const auto found = Levels().find(name);
    if (found == Levels().end()) {
        state.SkipWithError("level missing or refused");
        return;
    }
    std::int64_t taps = 0, ticks = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<PlayBoard>(*found->second);
        if (!board->Ready() || board->TicksToStable() < 0) {
            state.SkipWithError("the board did not load or settle");
            return;
        }
        const auto before = BenchAllocationCount();
        state.ResumeTiming();
        const auto [tapped, tapTicks] = MeasuredTap(*board);
        state.PauseTiming();
        allocations += static_cast<std::int64_t>(BenchAllocationCount() - before);
        if (!tapped || tapTicks < 0) {
            state.SkipWithError("no tap or never stable");
            return;
        }
        ++taps;
        ticks += tapTicks;
        board.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(taps ? taps : 1);
    state.counters["ticks_to_stable"] = benchmark::Counter(static_cast<double>(ticks) / n);
    state.counters["allocs/tap"] = benchmark::Counter(static_cast<double>(allocations) / n);
}

// A tick of a settled board the game assembles: gravity, spawners and clusters all in.
void BM_SettledIdleTick(benchmark::State& state, const std::string& name) {
    SetUpEnvironment();
    const auto found = Levels().find(name);
    if (found == Levels().end()) {
        state.SkipWithError("level missing or refused");
        return;
    }
    PlayBoard board(*found->second);
    if (!board.Ready() || board.TicksToStable() < 0) {
        state.SkipWithError("the board did not load or settle");
        return;
    }
    for (int i = 0; i < 10; ++i)
        board.Tick(); // past anything the settling left to run once
    const auto before = BenchAllocationCount();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        board.Tick();
        ++ticks;
    }
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(BenchAllocationCount() - before) /
                                                       static_cast<double>(ticks ? ticks : 1));
}

} // namespace

BENCHMARK_CAPTURE(BM_SettledIdleTick, good_9x9, std::string("good_9x9"));
BENCHMARK_CAPTURE(BM_SettledIdleTick, good_11x13, std::string("good_11x13"));
BENCHMARK_CAPTURE(BM_BotTapToStable, good_9x9, std::string("good_9x9"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotTapToStable, power_combo_replay, std::string("power_combo_replay"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Playthrough, good_9x9, std::string("good_9x9"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Playthrough, power_combo_replay, std::string("power_combo_replay"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaythroughShippedLevels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();
BENCHMARK(BM_ElementTickPerPlainTick)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ShippedPlayHashes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShippedBoardTeardown)->Unit(benchmark::kMicrosecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_ShippedPlayPhases)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlaythroughAllFixtures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();

namespace {
// One benchmark per fixture level, so that a level's own figures (and whether it settles) show.
const bool kPerLevel = [] {
    for (const auto& entry : std::filesystem::directory_iterator(FixtureLevels()))
        if (entry.path().extension() == ".json") {
            const std::string name = entry.path().stem().string();
            benchmark::RegisterBenchmark(("BM_PlaythroughFixture/" + name).c_str(),
                                         [name](benchmark::State& state) { BM_Playthrough(state, name); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
            // The play's every tick, hashed as the replay tests hash them: a change that only makes
            // the board faster leaves it as it is.
            benchmark::RegisterBenchmark(("BM_PlaythroughFixtureHash/" + name).c_str(),
                                         [name](benchmark::State& state) {
                                             SetUpEnvironment();
                                             const auto found = Levels().find(name);
                                             if (found == Levels().end()) {
                                                 state.SkipWithError("level missing or refused");
                                                 return;
                                             }
                                             std::uint64_t hash = 1469598103934665603ull;
                                             for (auto _ : state)
                                                 Play(*found->second, &hash);
                                             state.counters["hash"] = static_cast<double>(
                                                 static_cast<std::uint32_t>(hash ^ (hash >> 32)));
                                         })
                ->Iterations(1);
        }
    return true;
}();
} // namespace
