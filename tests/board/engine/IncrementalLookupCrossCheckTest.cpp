#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/GravityDestinationSearcher.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/tutorials/SwapTutorialSystem.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/frog/Frog.h"
#include "board/rules/furnace/Furnace.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "board/rules/proximity/GoalCountCalculators.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"
#include "tests/support/board/EngineBoard.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

// What the board keeps up to date as it goes, against the full scans it replaces, after every
// tick of a bot's play of every fixture and shipped level.
namespace IncrementalLookupCrossCheckTest {
namespace {
using namespace BoardEngine;
namespace fs = std::filesystem;

class RootScope {
public:
    explicit RootScope(const fs::path& root) : previous_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(root);
    }
    ~RootScope() { Engine::Resources::SetRoot(previous_); }

private:
    fs::path previous_;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> LevelFiles() {
    std::vector<fs::path> files;
    for (const fs::path& folder : {fs::path(BRISEVALE_FIXTURES_DIR) / "board/levels",
                                   fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels/Main",
                                   fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels/Bonus",
                                   fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels/Challenge"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each level settled, then tapped on a power piece or its largest cluster a few times, with
// `check` after every tick (and `prepare` before the board starts); the number of levels played.
int PlayEveryLevel(
    int moves, const std::function<void(GameBoard&)>& check,
    const std::function<void(GameBoard&)>& prepare = [](GameBoard&) {}) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    RootScope scope(BRISEVALE_RESOURCE_ROOT);
    int levels = 0;
    for (const fs::path& file : LevelFiles()) {
        SCOPED_TRACE(file.string());
        const auto level = LevelAsset(file.stem().string(), ReadText(file)).LevelData();
        if (level == nullptr) continue;
        // A level that draws its seed each attempt plays on one seed of its own, the same each run.
        LevelData data = *level;
        if (data.Seed < 0) data.Seed = -data.Seed;
        auto board = BoardTest::LoadEngineBoard(data);
        if (board == nullptr) continue;
        auto* input = board->GetSystem<BoardInput>();
        auto* stability = board->GetSystem<StabilityMonitoringSystem>();
        auto* clusters = board->GetSystem<ClusterSystem>();
        EXPECT_TRUE(input && stability && clusters);
        if (!input || !stability || !clusters) continue;
        prepare(*board);
        board->Start();
        ++levels;
        for (int move = 0; move <= moves; ++move) {
            for (int tick = 0; tick < 3000 && !(stability->IsBoardStable() && input->IsBoardInteractable());
                 ++tick) {
                board->Tick();
                check(*board);
                if (::testing::Test::HasFailure()) break;
            }
            if (move == moves || ::testing::Test::HasFailure()) break;
            std::optional<Coord> tap;
            for (ICell* cell : board->Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
                IPiece* piece = ClusterCalculator::GetPiece(cell);
                if (piece != nullptr && ClusterCalculator::IsPowerPiece(piece) &&
                    !ClusterCalculator::IsClusterBlocked(piece)) {
                    tap = cell->coord();
                    break;
                }
            }
            const ClusterMembers* best = nullptr;
            for (const auto& [id, members] : clusters->GetClusterCalculator().ClustersPerGroup())
                if (members.size() >= 2 && (best == nullptr || members.size() > best->size()))
                    best = &members;
            // A cluster list left stale names pieces no longer on the board: the play ends, and the
            // ticks compared show it.
            const ICell* first = best != nullptr ? best->front()->OwnerPiece()->Cell() : nullptr;
            if (!tap && first != nullptr) tap = first->coord();
            if (!tap) break;
            input->HandleInput(DetectedInput(*tap), false);
        }
        board->Destroy();
        if (::testing::Test::HasFailure()) break;
    }
    return levels;
}

TEST(IncrementalLookupCrossCheck, PiecesOfEachDefinitionAreTheLivePiecesOfThatDefinitionInOrder) {
    const int levels = PlayEveryLevel(6, [](GameBoard& board) {
        const IPieces& pieces = board.Pieces();
        std::vector<IPiece*> all;
        std::unordered_map<const IPieceDefinition*, std::vector<IPiece*>> scanned;
        pieces.IterateAllPieces([&](IPiece* piece) {
            all.push_back(piece);
            scanned[&piece->Definition()].push_back(piece);
        });
        std::size_t listed = 0;
        for (const IPieceDefinition* definition : pieces.Definitions().IterateDefinitions()) {
            const auto& kept = pieces.PiecesOf(*definition);
            const auto found = scanned.find(definition);
            // Pieces are made from the first definition of an id; a later one of that id has none.
            ASSERT_EQ(kept, found == scanned.end() ? std::vector<IPiece*>{} : found->second)
                << definition->Id() << " at frame " << board.FrameCount();
            listed += kept.size();
        }
        ASSERT_EQ(listed, all.size()) << "at frame " << board.FrameCount();
    });
    EXPECT_GT(levels, 50);
}

// The scans the combo system made before it kept its propellers by definition.
struct ScannedPropellers {
    bool dying = false;
    bool seekerFlying = false;
};
ScannedPropellers ScanPropellers(GameBoard& board) {
    ScannedPropellers found;
    board.Pieces().IterateAllPieces([&found](IPiece* piece) {
        if (piece->Definition().Id() == "p" && piece->IsDying()) found.dying = true;
        if (!piece->Definition().HasComponent<SeekerPropeller>()) return;
        const auto* movement = piece->Busyness().Get<SeekerPropellerMovementState>();
        if (movement != nullptr && !movement->IsTargetReached()) found.seekerFlying = true;
    });
    return found;
}

TEST(IncrementalLookupCrossCheck, ComboLogicRunningMatchesAScanOfEveryPiece) {
    int dyingTicks = 0;
    const int levels = PlayEveryLevel(6, [&](GameBoard& board) {
        const auto* combos = board.GetSystem<PowerComboSystem>();
        ASSERT_NE(combos, nullptr);
        const ScannedPropellers scanned = ScanPropellers(board);
        // Input is blocked exactly while a combo's logic runs.
        ASSERT_EQ(combos->HasAnyLogicRunning(),
                  combos->IsBlockingInput() || scanned.dying || scanned.seekerFlying)
            << "at frame " << board.FrameCount();
        dyingTicks += scanned.dying ? 1 : 0;
    });
    EXPECT_GT(levels, 50);
    // The plays do reach propellers on their way out; no bot play launches a seeker, whose flight
    // the combo tests put on a board by hand.
    EXPECT_GT(dyingTicks, 0);
}

// Gravity's scan for new falls reads only the pieces in columns that changed, at or above each
// column's lowest change, and steps in gravity order through only those cells, asking again only
// the pieces whose last reading rested on a row that moved (one resting on the piece below is told
// so without the full search); the fall steps visit only the falls'
// cells and those of a column at or above its lowest change. With the
// cross-check on, every cell is looked at as well, and any fall a left-out cell would have started
// or stepped is counted. The searches' memo of cell traits is read afresh beside it. The lowest
// changes are read from the grid's and the blocks' logs of changes, not from copies of counts.
TEST(IncrementalLookupCrossCheck, FallsFoundFromTheChangedColumnsAreThoseOfAFullScan) {
    bool anyChangedColumnScan = false;
    std::int64_t scansFromLogs = 0;
    std::int64_t stepChangesFromLog = 0;
    std::int64_t cellsLeftUnread = 0;
    std::int64_t steppedOverByScans = 0;
    std::int64_t belowChangesByScans = 0;
    std::int64_t passedOverBySteps = 0;
    std::int64_t besideFallsBySteps = 0;
    std::int64_t leftBelowSupports = 0;
    std::int64_t searchesLeftOut = 0;
    const int levels = PlayEveryLevel(
        6,
        [&](GameBoard& board) {
            const auto* gravity = board.GetSystem<GravitySystem>();
            if (gravity == nullptr) return;
            ASSERT_EQ(gravity->FallsMissedBySkippedScans(), 0) << "at frame " << board.FrameCount();
            ASSERT_EQ(gravity->DestinationSearcher()->TraitReadsMissed(), 0)
                << "at frame " << board.FrameCount();
            anyChangedColumnScan = anyChangedColumnScan || gravity->ChangedColumnScans() > 0;
            scansFromLogs = std::max(scansFromLogs, gravity->ScansFromLogs());
            stepChangesFromLog = std::max(stepChangesFromLog, gravity->StepChangesFollowedFromLog());
            cellsLeftUnread = std::max(cellsLeftUnread, gravity->CellsLeftUnread());
            steppedOverByScans = std::max(steppedOverByScans, gravity->CellsSteppedOverByScans());
            belowChangesByScans =
                std::max(belowChangesByScans, gravity->CellsBelowChangesSteppedOverByScans());
            passedOverBySteps = std::max(passedOverBySteps, gravity->CellsPassedOverBySteps());
            besideFallsBySteps = std::max(besideFallsBySteps, gravity->CellsPassedOverBesideFallsBySteps());
            leftBelowSupports = std::max(leftBelowSupports, gravity->ReadsLeftBelowSupportsByScans());
            searchesLeftOut = std::max(searchesLeftOut, gravity->SearchesLeftOutByScans());
        },
        [](GameBoard& board) {
            if (auto* gravity = board.GetSystem<GravitySystem>()) gravity->SetCrossCheckSkippedScans(true);
        });
    EXPECT_GT(levels, 50);
    EXPECT_TRUE(anyChangedColumnScan) << "no scan read only the changed columns";
    EXPECT_GT(scansFromLogs, 0) << "no scan found the changed rows from the logs alone";
    EXPECT_GT(stepChangesFromLog, 0) << "no fall step followed a change from the grid's log";
    EXPECT_GT(cellsLeftUnread, 0) << "no cell was left to what a scan kept or passed over by the steps";
    EXPECT_GT(steppedOverByScans, 0) << "no scan stepped over an unchanged column's cells";
    EXPECT_GT(belowChangesByScans, 0)
        << "no scan stepped over a changed column's cells its changes did not reach";
    EXPECT_GT(passedOverBySteps, 0) << "no fall step passed over a column without a fall";
    EXPECT_GT(besideFallsBySteps, 0) << "no fall step passed over a cell beside a fall in its column";
    EXPECT_GT(leftBelowSupports, 0) << "no scan left a piece unasked for a change below its support";
    EXPECT_GT(searchesLeftOut, 0) << "no scan told a piece it rests on the piece below without a search";
}

// The cluster pass keeps what it reads of each cell between calculations and tests again only the
// cells the grid's change log names, and keeps the enabled cells until
// the grid changes anywhere; it finds a used id's list in its own table and takes a piece no
// neighbour shares a key with as a cluster without a walk; it walks again only the clusters at or
// beside a changed cell and keeps the others, renumbered. With the cross-check on, every cell is
// also tested afresh, the enabled cells listed again and the whole partition made again by the
// plain full pass: every id, every list's members in order, and the filled lists in the map's order
// (the only lists the rewards draw for, in that order) must be the same.
TEST(IncrementalLookupCrossCheck, ClusterCandidatesKeptByColumnAreThoseOfAFullTest) {
    bool anyPartialUpdate = false;
    bool anyEnabledKept = false;
    bool anyKeptBelowChanges = false;
    bool anyListFoundById = false;
    bool anyLoneMember = false;
    bool anyRewardsFollowed = false;
    // Summed over the boards: each board's calculator counts from zero.
    std::int64_t incremental = 0;
    std::int64_t keptWhole = 0;
    std::int64_t boardIncremental = 0;
    std::int64_t boardKeptWhole = 0;
    const int levels = PlayEveryLevel(
        6,
        [&](GameBoard& board) {
            const auto& calculator = board.GetSystem<ClusterSystem>()->GetClusterCalculator();
            ASSERT_EQ(calculator.CandidatesMissed(), 0) << "at frame " << board.FrameCount();
            ASSERT_EQ(calculator.ClustersMissed(), 0) << "at frame " << board.FrameCount();
            ASSERT_EQ(calculator.rewardNotes.missed, 0) << "at frame " << board.FrameCount();
            anyRewardsFollowed = anyRewardsFollowed || calculator.rewardNotes.followed > 0;
            anyPartialUpdate = anyPartialUpdate || calculator.PartialCandidateUpdates() > 0;
            anyEnabledKept = anyEnabledKept || calculator.EnabledCellsKept() > 0;
            anyKeptBelowChanges = anyKeptBelowChanges || calculator.CellsKeptBelowChanges() > 0;
            anyListFoundById = anyListFoundById || calculator.ListsFoundById() > 0;
            anyLoneMember = anyLoneMember || calculator.LoneMembersTaken() > 0;
            incremental += calculator.IncrementalPartitions() - boardIncremental;
            keptWhole += calculator.ClustersKeptWhole() - boardKeptWhole;
            boardIncremental = calculator.IncrementalPartitions();
            boardKeptWhole = calculator.ClustersKeptWhole();
        },
        [&](GameBoard& board) {
            boardIncremental = 0;
            boardKeptWhole = 0;
            if (auto* clusters = board.GetSystem<ClusterSystem>())
                clusters->GetClusterCalculator().SetCrossCheckCandidates(true);
        });
    EXPECT_GT(levels, 50);
    EXPECT_TRUE(anyPartialUpdate) << "no calculation tested only the changed columns";
    EXPECT_TRUE(anyEnabledKept) << "no calculation walked the enabled cells it kept";
    EXPECT_TRUE(anyKeptBelowChanges)
        << "no calculation kept a changed column's cells its changes did not name";
    EXPECT_TRUE(anyListFoundById) << "no cluster's list was found by its id in the calculator's table";
    EXPECT_TRUE(anyLoneMember) << "no cluster of one piece was taken without a walk";
    EXPECT_TRUE(anyRewardsFollowed) << "no reward pass passed over the lists kept since the last";
    EXPECT_GT(incremental, 0) << "no calculation kept the clusters away from its changes";
    EXPECT_GT(keptWhole, 0) << "no calculation kept a cluster whole";
    ::testing::Test::RecordProperty("incrementalPartitions", std::to_string(incremental));
    ::testing::Test::RecordProperty("clustersKeptWhole", std::to_string(keptWhole));
}

// A proximity calculator that claims none of the piece types left walks no piece, the pieces go to
// their owners by the board's lists of each type where no owner takes two types, and a goal-count
// calculator reads no colours of a type no open goal takes, remembers each kind's goal and keeps
// its answers by type while no goal completes; with
// the cross-check on, every estimate is also made with every calculator walking every piece left
// and looking every piece's goal up afresh, by a set of calculators of its own; and an estimate is
// also made after every tick, whether the board has settled or not.
TEST(IncrementalLookupCrossCheck, ProximityEstimatesPassingOverUnclaimedTypesAreThoseOfEveryWalk) {
    using KorvaneModules::BoardProximityToCompletion::BoardProximitySystem;
    using KorvaneModules::BoardProximityToCompletion::GoalCountProximityCalculator;
    int estimated = 0;
    bool anySkipped = false;
    bool anyPassedOver = false;
    bool anyRemembered = false;
    bool anyReused = false;
    bool anyByType = false;
    const int levels = PlayEveryLevel(
        6,
        [&](GameBoard& board) {
            auto* proximity = board.GetSystem<BoardProximitySystem>();
            ASSERT_NE(proximity, nullptr);
            ASSERT_EQ(proximity->EstimatesMissed(), 0) << "at frame " << board.FrameCount();
            // Mid-fall and mid-blast boards too, from whatever the last estimate left.
            proximity->EstimateNow();
            ASSERT_EQ(proximity->EstimatesMissed(), 0) << "estimated at frame " << board.FrameCount();
            anySkipped = anySkipped || proximity->WalksSkipped() > 0;
            anyByType = anyByType || proximity->HandOutsByType() > 0;
            if (proximity->Calculators() == nullptr) return;
            for (auto* calculator : proximity->Calculators()->GetProcessOrderSortedCalculators())
                if (const auto* counting = dynamic_cast<const GoalCountProximityCalculator*>(calculator)) {
                    anyPassedOver = anyPassedOver || counting->PiecesPassedOver() > 0;
                    anyRemembered = anyRemembered || counting->KindsRemembered() > 0;
                    anyReused = anyReused || counting->AnswersReused() > 0;
                }
        },
        [&](GameBoard& board) {
            if (auto* proximity = board.GetSystem<BoardProximitySystem>()) {
                proximity->SetCrossCheck(true);
                ++estimated;
            }
        });
    EXPECT_GT(levels, 50);
    EXPECT_EQ(estimated, levels);
    EXPECT_TRUE(anySkipped) << "every calculator walked the pieces";
    EXPECT_TRUE(anyByType) << "every hand-out walked the board's pieces";
    EXPECT_TRUE(anyPassedOver) << "every piece's colours were read";
    EXPECT_TRUE(anyRemembered) << "every kind's goal was looked up afresh";
    EXPECT_TRUE(anyReused) << "every estimate found its answers by type afresh";
}

// Of one system, over every play: whether it was ever seen asleep, and seen awake again after.
struct SleepSeen {
    bool slept = false;
    bool woke = false;
    bool asleepNow = false;
    void Look(const GameBoard& board, const ITickableSystem* system) {
        if (system == nullptr) return;
        if (board.FrameCount() == 1) asleepNow = false;
        const bool asleep = board.IsAsleep(*system);
        woke = woke || (asleepNow && !asleep);
        slept = slept || asleep;
        asleepNow = asleep;
    }
};

// The hittable spawner's clearing after a move waits for the board to settle: whether the spawner
// was ever seen asleep on such a wait, after a move and before the board next settled.
struct SettlingSeen {
    bool asleepWhileSettling = false;
    std::int32_t moves = 0;
    bool sinceMove = false;
    void Look(GameBoard& board) {
        const auto* spawner = board.GetSystem<HittableSpawnerSystem>();
        const auto* stability = board.GetSystem<StabilityMonitoringSystem>();
        const auto* tracker = board.GetSystem<MovesTracker>();
        if (spawner == nullptr || stability == nullptr || tracker == nullptr) return;
        if (board.FrameCount() == 1) {
            moves = tracker->CurrentMoves();
            sinceMove = false;
        }
        if (tracker->CurrentMoves() != moves) {
            moves = tracker->CurrentMoves();
            sinceMove = true;
        }
        if (stability->IsBoardStable())
            sinceMove = false;
        else if (sinceMove && board.IsAsleep(*spawner))
            asleepWhileSettling = true;
    }
};

struct SleepsSeen {
    SleepSeen hittableSpawner;
    SleepSeen furnace;
    SleepSeen swapTutorial;
    SleepSeen frogs;
    SleepSeen spreadables;
    SleepSeen switchCollectables;
    SleepSeen adjacentSwitchCollectables;
    SleepSeen layerHittableSpawner;
    SleepSeen shuffle;
    SleepSeen gravity;
    SettlingSeen settling;
};

// Every tick of a bot's play of every level: the board's hash, the moves left and the estimates
// of the work left filed so far; a new list with each board.
std::vector<std::vector<std::uint64_t>> PlayedTicks(bool tickSleeping, std::size_t& mostAsleep,
                                                    SleepsSeen* seen = nullptr) {
    std::vector<std::vector<std::uint64_t>> played;
    PlayEveryLevel(
        6,
        [&](GameBoard& board) {
            if (board.FrameCount() == 1) played.emplace_back();
            if (seen != nullptr) {
                seen->hittableSpawner.Look(board, board.GetSystem<HittableSpawnerSystem>());
                seen->furnace.Look(board, board.GetSystem<Furnace::FurnaceSystem>());
                seen->swapTutorial.Look(board, board.GetSystem<SwapTutorialSystem>());
                seen->frogs.Look(board, board.GetSystem<FrogSystem>());
                seen->spreadables.Look(board, board.GetSystem<SpreadableBlockerSystem>());
                seen->switchCollectables.Look(board, board.GetSystem<SwitchCollectablePrioritySystem>());
                seen->adjacentSwitchCollectables.Look(board,
                                                      board.GetSystem<AdjacentSwitchCollectableSystem>());
                seen->layerHittableSpawner.Look(board, board.GetSystem<LayerHittableSpawnerSystem>());
                seen->shuffle.Look(board, board.GetSystem<BlastShuffleSystem>());
                seen->gravity.Look(board, board.GetSystem<GravitySystem>());
                seen->settling.Look(board);
            }
            const auto* moves = board.GetSystem<MovesTracker>();
            std::uint64_t hash =
                BoardTest::HashBoardPieces(board, moves != nullptr ? moves->CurrentMoves() : -1);
            using KorvaneModules::BoardProximityToCompletion::BoardProximitySystem;
            if (const auto* proximity = board.GetSystem<BoardProximitySystem>())
                for (const float value : proximity->GetProximityValues())
                    hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
            played.back().push_back(hash);
            mostAsleep = std::max(mostAsleep, board.SleepingSystemCount());
        },
        [tickSleeping](GameBoard& board) { board.SetTickSleepingSystems(tickSleeping); });
    return played;
}

// A system asleep is left out of the board's ticks until one of its own events wakes it: a tick
// it left out with work to do, or a wake missed, shows as a different board, a different tap or
// different estimates from the play that ticks every system every time.
TEST(IncrementalLookupCrossCheck, SleepingSystemsLeaveEveryTickAsTickingEverySystem) {
    std::size_t asleepWhileTickingAll = 0;
    std::size_t mostAsleep = 0;
    const auto everySystem = PlayedTicks(true, asleepWhileTickingAll);
    SleepsSeen seen;
    const auto sleeping = PlayedTicks(false, mostAsleep, &seen);
    ASSERT_GT(everySystem.size(), 50u);
    ASSERT_EQ(sleeping.size(), everySystem.size());
    for (std::size_t level = 0; level < everySystem.size(); ++level) {
        ASSERT_EQ(sleeping[level].size(), everySystem[level].size()) << "level " << level;
        for (std::size_t tick = 0; tick < everySystem[level].size(); ++tick)
            ASSERT_EQ(sleeping[level][tick], everySystem[level][tick])
                << "level " << level << ", tick " << tick + 1;
    }
    EXPECT_GT(mostAsleep, 3u) << "hardly a system ever slept";
    // The levels hit spawners and break furnaces: these sleep between and wake for each.
    EXPECT_TRUE(seen.hittableSpawner.slept && seen.hittableSpawner.woke);
    EXPECT_TRUE(seen.furnace.slept && seen.furnace.woke);
    EXPECT_TRUE(seen.swapTutorial.slept);
    // These sleep between moves (or, for the layer spawner, between placements) and wake for each.
    EXPECT_TRUE(seen.frogs.slept && seen.frogs.woke);
    EXPECT_TRUE(seen.spreadables.slept && seen.spreadables.woke);
    EXPECT_TRUE(seen.switchCollectables.slept && seen.switchCollectables.woke);
    EXPECT_TRUE(seen.adjacentSwitchCollectables.slept && seen.adjacentSwitchCollectables.woke);
    EXPECT_TRUE(seen.layerHittableSpawner.slept && seen.layerHittableSpawner.woke);
    // The spawner sleeps through a cascade and is woken when the board settles.
    EXPECT_TRUE(seen.settling.asleepWhileSettling);
    // The shuffle looks for a stuck board on a stable one only, and sleeps through each cascade.
    EXPECT_TRUE(seen.shuffle.slept && seen.shuffle.woke);
    // Gravity sleeps on a still board with nothing counting down, and the grid's next change wakes it.
    EXPECT_TRUE(seen.gravity.slept && seen.gravity.woke);
}

} // namespace
} // namespace IncrementalLookupCrossCheckTest
