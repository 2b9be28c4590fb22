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

// One check a play of every level carries: set on each board before it starts, read after each of
// its ticks, and asked of the whole play at the end. Several share a play, which costs most of their
// time: each says its own name when it fails.
class LevelCheck {
public:
    virtual ~LevelCheck() = default;
    virtual const char* Name() const = 0;
    virtual void Prepare(GameBoard&) {}
    virtual void Tick(GameBoard& board) = 0;
    virtual void Finish(int levels) = 0;
};

// Each level settled, then tapped on a power piece or its largest cluster a few times, with every
// check after every tick (each set on the board before it starts); the number of levels played.
int PlayEveryLevel(int moves, const std::vector<LevelCheck*>& checks) {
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
        for (LevelCheck* check : checks)
            check->Prepare(*board);
        board->Start();
        ++levels;
        for (int move = 0; move <= moves; ++move) {
            for (int tick = 0; tick < 3000 && !(stability->IsBoardStable() && input->IsBoardInteractable());
                 ++tick) {
                board->Tick();
                for (LevelCheck* check : checks) {
                    check->Tick(*board);
                    if (::testing::Test::HasFailure()) {
                        ADD_FAILURE()
                            << "the check of " << check->Name() << " failed at frame " << board->FrameCount();
                        break;
                    }
                }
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
    for (LevelCheck* check : checks) {
        SCOPED_TRACE(check->Name());
        check->Finish(levels);
    }
    return levels;
}

class PiecesByDefinition final : public LevelCheck {
public:
    const char* Name() const override { return "the pieces of each definition"; }
    void Prepare(GameBoard&) override { scanned_.clear(); }
    void Tick(GameBoard& board) override {
        const IPieces& pieces = board.Pieces();
        all_.clear();
        for (auto& [definition, found] : scanned_)
            found.clear();
        pieces.IterateAllPieces([&](IPiece* piece) {
            all_.push_back(piece);
            scanned_[&piece->Definition()].push_back(piece);
        });
        std::size_t listed = 0;
        for (const IPieceDefinition* definition : pieces.Definitions().IterateDefinitions()) {
            const auto& kept = pieces.PiecesOf(*definition);
            const auto found = scanned_.find(definition);
            // Pieces are made from the first definition of an id; a later one of that id has none.
            ASSERT_EQ(kept, found == scanned_.end() ? std::vector<IPiece*>{} : found->second)
                << definition->Id() << " at frame " << board.FrameCount();
            listed += kept.size();
        }
        ASSERT_EQ(listed, all_.size()) << "at frame " << board.FrameCount();
    }
    void Finish(int levels) override { EXPECT_GT(levels, 50); }

private:
    // Kept between a board's ticks, emptied for each, and dropped with the board.
    std::vector<IPiece*> all_;
    std::unordered_map<const IPieceDefinition*, std::vector<IPiece*>> scanned_;
};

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

class ComboLogicRunning final : public LevelCheck {
public:
    const char* Name() const override { return "the combos' logic running"; }
    void Tick(GameBoard& board) override {
        const auto* combos = board.GetSystem<PowerComboSystem>();
        ASSERT_NE(combos, nullptr);
        const ScannedPropellers scanned = ScanPropellers(board);
        // Input is blocked exactly while a combo's logic runs.
        ASSERT_EQ(combos->HasAnyLogicRunning(),
                  combos->IsBlockingInput() || scanned.dying || scanned.seekerFlying)
            << "at frame " << board.FrameCount();
        dyingTicks_ += scanned.dying ? 1 : 0;
    }
    void Finish(int levels) override {
        EXPECT_GT(levels, 50);
        // The plays do reach propellers on their way out; no bot play launches a seeker, whose
        // flight the combo tests put on a board by hand.
        EXPECT_GT(dyingTicks_, 0);
    }

private:
    int dyingTicks_ = 0;
};

// Gravity's scan for new falls reads only the pieces in columns that changed, at or above each
// column's lowest change, and steps in gravity order through only those cells, asking again only
// the pieces whose last reading rested on a row that moved (one resting on the piece below is told
// so without the full search); the fall steps visit only the falls'
// cells and those of a column at or above its lowest change. With the
// cross-check on, every cell is looked at as well, and any fall a left-out cell would have started
// or stepped is counted. The searches' memo of cell traits is read afresh beside it. The lowest
// changes are read from the grid's and the blocks' logs of changes, not from copies of counts.
class FallsFromChangedColumns final : public LevelCheck {
public:
    const char* Name() const override { return "the falls found from the changed columns"; }
    void Prepare(GameBoard& board) override {
        if (auto* gravity = board.GetSystem<GravitySystem>()) gravity->SetCrossCheckSkippedScans(true);
    }
    void Tick(GameBoard& board) override {
        const auto* gravity = board.GetSystem<GravitySystem>();
        if (gravity == nullptr) return;
        ASSERT_EQ(gravity->FallsMissedBySkippedScans(), 0) << "at frame " << board.FrameCount();
        ASSERT_EQ(gravity->DestinationSearcher()->TraitReadsMissed(), 0) << "at frame " << board.FrameCount();
        anyChangedColumnScan_ = anyChangedColumnScan_ || gravity->ChangedColumnScans() > 0;
        scansFromLogs_ = std::max(scansFromLogs_, gravity->ScansFromLogs());
        stepChangesFromLog_ = std::max(stepChangesFromLog_, gravity->StepChangesFollowedFromLog());
        cellsLeftUnread_ = std::max(cellsLeftUnread_, gravity->CellsLeftUnread());
        steppedOverByScans_ = std::max(steppedOverByScans_, gravity->CellsSteppedOverByScans());
        belowChangesByScans_ = std::max(belowChangesByScans_, gravity->CellsBelowChangesSteppedOverByScans());
        passedOverBySteps_ = std::max(passedOverBySteps_, gravity->CellsPassedOverBySteps());
        besideFallsBySteps_ = std::max(besideFallsBySteps_, gravity->CellsPassedOverBesideFallsBySteps());
        leftBelowSupports_ = std::max(leftBelowSupports_, gravity->ReadsLeftBelowSupportsByScans());
        searchesLeftOut_ = std::max(searchesLeftOut_, gravity->SearchesLeftOutByScans());
    }
    void Finish(int levels) override {
        EXPECT_GT(levels, 50);
        EXPECT_TRUE(anyChangedColumnScan_) << "no scan read only the changed columns";
        EXPECT_GT(scansFromLogs_, 0) << "no scan found the changed rows from the logs alone";
        EXPECT_GT(stepChangesFromLog_, 0) << "no fall step followed a change from the grid's log";
        EXPECT_GT(cellsLeftUnread_, 0) << "no cell was left to what a scan kept or passed over by the steps";
        EXPECT_GT(steppedOverByScans_, 0) << "no scan stepped over an unchanged column's cells";
        EXPECT_GT(belowChangesByScans_, 0)
            << "no scan stepped over a changed column's cells its changes did not reach";
        EXPECT_GT(passedOverBySteps_, 0) << "no fall step passed over a column without a fall";
        EXPECT_GT(besideFallsBySteps_, 0) << "no fall step passed over a cell beside a fall in its column";
        EXPECT_GT(leftBelowSupports_, 0) << "no scan left a piece unasked for a change below its support";
        EXPECT_GT(searchesLeftOut_, 0) << "no scan told a piece it rests on the piece below without a search";
    }

private:
    bool anyChangedColumnScan_ = false;
    std::int64_t scansFromLogs_ = 0;
    std::int64_t stepChangesFromLog_ = 0;
    std::int64_t cellsLeftUnread_ = 0;
    std::int64_t steppedOverByScans_ = 0;
    std::int64_t belowChangesByScans_ = 0;
    std::int64_t passedOverBySteps_ = 0;
    std::int64_t besideFallsBySteps_ = 0;
    std::int64_t leftBelowSupports_ = 0;
    std::int64_t searchesLeftOut_ = 0;
};

// The cluster pass keeps what it reads of each cell between calculations and tests again only the
// cells the grid's change log names, and keeps the enabled cells until
// the grid changes anywhere; it finds a used id's list in its own table and takes a piece no
// neighbour shares a key with as a cluster without a walk; it walks again only the clusters at or
// beside a changed cell and keeps the others, renumbered. With the cross-check on, every cell is
// also tested afresh, the enabled cells listed again and the whole partition made again by the
// plain full pass: every id, every list's members in order, and the filled lists in the map's order
// (the only lists the rewards draw for, in that order) must be the same.
class ClusterCandidatesByColumn final : public LevelCheck {
public:
    const char* Name() const override { return "the cluster candidates kept by column"; }
    void Prepare(GameBoard& board) override {
        boardIncremental_ = 0;
        boardKeptWhole_ = 0;
        if (auto* clusters = board.GetSystem<ClusterSystem>())
            clusters->GetClusterCalculator().SetCrossCheckCandidates(true);
    }
    void Tick(GameBoard& board) override {
        const auto& calculator = board.GetSystem<ClusterSystem>()->GetClusterCalculator();
        ASSERT_EQ(calculator.CandidatesMissed(), 0) << "at frame " << board.FrameCount();
        ASSERT_EQ(calculator.ClustersMissed(), 0) << "at frame " << board.FrameCount();
        ASSERT_EQ(calculator.rewardNotes.missed, 0) << "at frame " << board.FrameCount();
        anyRewardsFollowed_ = anyRewardsFollowed_ || calculator.rewardNotes.followed > 0;
        anyPartialUpdate_ = anyPartialUpdate_ || calculator.PartialCandidateUpdates() > 0;
        anyEnabledKept_ = anyEnabledKept_ || calculator.EnabledCellsKept() > 0;
        anyKeptBelowChanges_ = anyKeptBelowChanges_ || calculator.CellsKeptBelowChanges() > 0;
        anyListFoundById_ = anyListFoundById_ || calculator.ListsFoundById() > 0;
        anyLoneMember_ = anyLoneMember_ || calculator.LoneMembersTaken() > 0;
        incremental_ += calculator.IncrementalPartitions() - boardIncremental_;
        keptWhole_ += calculator.ClustersKeptWhole() - boardKeptWhole_;
        boardIncremental_ = calculator.IncrementalPartitions();
        boardKeptWhole_ = calculator.ClustersKeptWhole();
    }
    void Finish(int levels) override {
        EXPECT_GT(levels, 50);
        EXPECT_TRUE(anyPartialUpdate_) << "no calculation tested only the changed columns";
        EXPECT_TRUE(anyEnabledKept_) << "no calculation walked the enabled cells it kept";
        EXPECT_TRUE(anyKeptBelowChanges_)
            << "no calculation kept a changed column's cells its changes did not name";
        EXPECT_TRUE(anyListFoundById_) << "no cluster's list was found by its id in the calculator's table";
        EXPECT_TRUE(anyLoneMember_) << "no cluster of one piece was taken without a walk";
        EXPECT_TRUE(anyRewardsFollowed_) << "no reward pass passed over the lists kept since the last";
        EXPECT_GT(incremental_, 0) << "no calculation kept the clusters away from its changes";
        EXPECT_GT(keptWhole_, 0) << "no calculation kept a cluster whole";
        ::testing::Test::RecordProperty("incrementalPartitions", std::to_string(incremental_));
        ::testing::Test::RecordProperty("clustersKeptWhole", std::to_string(keptWhole_));
    }

private:
    bool anyPartialUpdate_ = false;
    bool anyEnabledKept_ = false;
    bool anyKeptBelowChanges_ = false;
    bool anyListFoundById_ = false;
    bool anyLoneMember_ = false;
    bool anyRewardsFollowed_ = false;
    // Summed over the boards: each board's calculator counts from zero.
    std::int64_t incremental_ = 0;
    std::int64_t keptWhole_ = 0;
    std::int64_t boardIncremental_ = 0;
    std::int64_t boardKeptWhole_ = 0;
};

// A proximity calculator that claims none of the piece types left walks no piece, the pieces go to
// their owners by the board's lists of each type where no owner takes two types, and a goal-count
// calculator reads no colours of a type no open goal takes, remembers each kind's goal and keeps
// its answers by type while no goal completes; with
// the cross-check on, every estimate is also made with every calculator walking every piece left
// and looking every piece's goal up afresh, by a set of calculators of its own; and an estimate is
// also made after every tick, whether the board has settled or not.
class ProximityPassingOverUnclaimedTypes final : public LevelCheck {
public:
    const char* Name() const override { return "the proximity estimates passing over unclaimed types"; }
    void Prepare(GameBoard& board) override {
        if (auto* proximity = board.GetSystem<BoardProximitySystem>()) {
            proximity->SetCrossCheck(true);
            ++estimated_;
        }
    }
    void Tick(GameBoard& board) override {
        auto* proximity = board.GetSystem<BoardProximitySystem>();
        ASSERT_NE(proximity, nullptr);
        ASSERT_EQ(proximity->EstimatesMissed(), 0) << "at frame " << board.FrameCount();
        // Mid-fall and mid-blast boards too, from whatever the last estimate left.
        proximity->EstimateNow();
        ASSERT_EQ(proximity->EstimatesMissed(), 0) << "estimated at frame " << board.FrameCount();
        anySkipped_ = anySkipped_ || proximity->WalksSkipped() > 0;
        anyByType_ = anyByType_ || proximity->HandOutsByType() > 0;
        if (proximity->Calculators() == nullptr) return;
        for (auto* calculator : proximity->Calculators()->GetProcessOrderSortedCalculators())
            if (const auto* counting = dynamic_cast<const GoalCountProximityCalculator*>(calculator)) {
                anyPassedOver_ = anyPassedOver_ || counting->PiecesPassedOver() > 0;
                anyRemembered_ = anyRemembered_ || counting->KindsRemembered() > 0;
                anyReused_ = anyReused_ || counting->AnswersReused() > 0;
            }
    }
    void Finish(int levels) override {
        EXPECT_GT(levels, 50);
        EXPECT_EQ(estimated_, levels);
        EXPECT_TRUE(anySkipped_) << "every calculator walked the pieces";
        EXPECT_TRUE(anyByType_) << "every hand-out walked the board's pieces";
        EXPECT_TRUE(anyPassedOver_) << "every piece's colours were read";
        EXPECT_TRUE(anyRemembered_) << "every kind's goal was looked up afresh";
        EXPECT_TRUE(anyReused_) << "every estimate found its answers by type afresh";
    }

private:
    using BoardProximitySystem = KorvaneModules::BoardProximityToCompletion::BoardProximitySystem;
    using GoalCountProximityCalculator =
        KorvaneModules::BoardProximityToCompletion::GoalCountProximityCalculator;
    int estimated_ = 0;
    bool anySkipped_ = false;
    bool anyPassedOver_ = false;
    bool anyRemembered_ = false;
    bool anyReused_ = false;
    bool anyByType_ = false;
};

// Gravity's cross-check keeps gravity awake, and the estimates made after every tick change what a
// board's hash reads of them: neither can ride on the plays that compare systems asleep and awake.
TEST(IncrementalLookupCrossCheck, FallsAndProximityEstimatesFromWhatChangedAreThoseOfFullScans) {
    FallsFromChangedColumns falls;
    ProximityPassingOverUnclaimedTypes proximity;
    PlayEveryLevel(6, {&falls, &proximity});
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
// of the work left filed so far, a new list with each board; and with `seen`, which systems slept.
class PlayedTicks final : public LevelCheck {
public:
    PlayedTicks(bool tickSleeping, SleepsSeen* seen = nullptr) : tickSleeping_(tickSleeping), seen_(seen) {}
    const char* Name() const override {
        return tickSleeping_ ? "the ticks of every system" : "the ticks with systems asleep";
    }
    void Prepare(GameBoard& board) override { board.SetTickSleepingSystems(tickSleeping_); }
    void Tick(GameBoard& board) override {
        if (board.FrameCount() == 1) played.emplace_back();
        if (seen_ != nullptr) {
            seen_->hittableSpawner.Look(board, board.GetSystem<HittableSpawnerSystem>());
            seen_->furnace.Look(board, board.GetSystem<Furnace::FurnaceSystem>());
            seen_->swapTutorial.Look(board, board.GetSystem<SwapTutorialSystem>());
            seen_->frogs.Look(board, board.GetSystem<FrogSystem>());
            seen_->spreadables.Look(board, board.GetSystem<SpreadableBlockerSystem>());
            seen_->switchCollectables.Look(board, board.GetSystem<SwitchCollectablePrioritySystem>());
            seen_->adjacentSwitchCollectables.Look(board, board.GetSystem<AdjacentSwitchCollectableSystem>());
            seen_->layerHittableSpawner.Look(board, board.GetSystem<LayerHittableSpawnerSystem>());
            seen_->shuffle.Look(board, board.GetSystem<BlastShuffleSystem>());
            seen_->gravity.Look(board, board.GetSystem<GravitySystem>());
            seen_->settling.Look(board);
        }
        const auto* moves = board.GetSystem<MovesTracker>();
        std::uint64_t hash = BoardTest::HashBoardPieces(board, moves != nullptr ? moves->CurrentMoves() : -1);
        using KorvaneModules::BoardProximityToCompletion::BoardProximitySystem;
        if (const auto* proximity = board.GetSystem<BoardProximitySystem>())
            for (const float value : proximity->GetProximityValues())
                hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
        played.back().push_back(hash);
        mostAsleep = std::max(mostAsleep, board.SleepingSystemCount());
    }
    void Finish(int) override {}

    std::vector<std::vector<std::uint64_t>> played;
    std::size_t mostAsleep = 0;

private:
    bool tickSleeping_;
    SleepsSeen* seen_;
};

// A system asleep is left out of the board's ticks until one of its own events wakes it: a tick
// it left out with work to do, or a wake missed, shows as a different board, a different tap or
// different estimates from the play that ticks every system every time. The play with systems
// asleep, as the game plays, also carries the checks of the pieces by definition, the combos'
// logic and the cluster pass (which read the board and change nothing on it).
TEST(IncrementalLookupCrossCheck, SleepingSystemsLeaveEveryTickAsTickingEverySystem) {
    PlayedTicks everySystem(true);
    PlayEveryLevel(6, {&everySystem});
    SleepsSeen seen;
    PlayedTicks sleeping(false, &seen);
    PiecesByDefinition pieces;
    ComboLogicRunning combos;
    ClusterCandidatesByColumn clusters;
    PlayEveryLevel(6, {&sleeping, &pieces, &combos, &clusters});
    ASSERT_GT(everySystem.played.size(), 50u);
    ASSERT_EQ(sleeping.played.size(), everySystem.played.size());
    for (std::size_t level = 0; level < everySystem.played.size(); ++level) {
        ASSERT_EQ(sleeping.played[level].size(), everySystem.played[level].size()) << "level " << level;
        for (std::size_t tick = 0; tick < everySystem.played[level].size(); ++tick)
            ASSERT_EQ(sleeping.played[level][tick], everySystem.played[level][tick])
                << "level " << level << ", tick " << tick + 1;
    }
    EXPECT_GT(sleeping.mostAsleep, 3u) << "hardly a system ever slept";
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
