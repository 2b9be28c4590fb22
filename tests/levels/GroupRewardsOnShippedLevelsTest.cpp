// A group big enough for a power piece leaves that piece when it is cleared, on the shipped levels
// whose pieces lie beside covers and under them: played from many boards, every such clear is
// checked, whatever it touches.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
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
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "devtools/level_testing/bots/LevelBot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace GroupRewardsOnShippedLevelsTest {
namespace {

using namespace BoardEngine;
namespace fs = std::filesystem;

const fs::path kMain = fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main";
constexpr std::uint64_t kSeeds = 24;

struct Tally {
    int rewarded = 0; // clears of a group marked for a power piece
    int prisms = 0;   // of those, groups marked for a prism
    std::vector<std::string> faults;
};

// Plays one board to its end, tapping the biggest group (a power piece when no group is left),
// and holds every rewarded clear to its merge. A hurried player taps again a few frames after a
// tap, while pieces still fall, as soon as the board takes a tap.
void Play(const LevelData& level, std::int32_t seed, bool hurried, Tally& tally) {
    BoardCollaborators collaborators;
    collaborators.gameboardConfig = std::make_shared<GameboardConfig>();
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    BoardParams params;
    auto board = RuntimeGameBoardFactory::CreateEngine(seed, &params, typeid(LevelAsset), collaborators);
    ASSERT_TRUE(board->TryLoadBoard(level));
    auto* input = board->GetSystem<BoardInput>();
    auto* clusters = board->GetSystem<ClusterSystem>();
    auto* stability = board->GetSystem<StabilityMonitoringSystem>();
    auto* combos = board->GetSystem<PowerComboSystem>();
    auto* moves = board->GetSystem<MovesTracker>();
    auto* goals = board->GetSystem<GoalsTracker>();
    ASSERT_TRUE(input && clusters && stability && combos && moves && goals);
    // Where merges ended and where rewarded groups were tapped, cell by cell.
    std::map<std::pair<int, int>, int> merged, marked;
    auto onMerge = input->Events().MergeCompleted().Subscribe([&](IPiece*, Coord at) {
        ++merged[{at.x, at.y}];
    });
    int taken = 0;
    auto onMove = input->Events().MadeMove().Subscribe([&](const DetectedInput&) { ++taken; });
    board->Start();
    const auto over = [&] { return goals->AreAllGoalsComplete() || moves->CurrentMoves() <= 0; };
    const auto settle = [&] {
        for (int i = 0; i < 3000; ++i) {
            board->Tick();
            if (stability->IsBoardStable() && !combos->HasAnyLogicRunning() &&
                (input->IsBoardInteractable() || over()))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(settle()) << "seed " << seed;
    std::uint32_t frames = static_cast<std::uint32_t>(seed);
    for (int tap = 0; tap < 200 && !over(); ++tap) {
        // The biggest group; the first power piece when there is none.
        const MatchableState* biggest = nullptr;
        std::size_t size = 0;
        Coord at{};
        Coord power{-1, -1};
        for (ICell* cell : board->Cells().Iterate()) {
            IPiece* piece = cell->GetPiece();
            const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
            if (matchable == nullptr || piece->IsBusy() ||
                !input->IsInputAllowed(DetectedInput(cell->coord())))
                continue;
            if (ClusterCalculator::IsPowerPiece(piece)) {
                if (power.x < 0 && !ClusterCalculator::IsClusterBlocked(piece)) power = cell->coord();
                continue;
            }
            const ClusterMembers* members = clusters->GetCluster(matchable->clusterId);
            if (members != nullptr && members->size() >= 2 && members->size() > size) {
                biggest = matchable;
                size = members->size();
                at = cell->coord();
            }
        }
        const bool rewarded = biggest != nullptr && biggest->rewardSpawnInfo.Earns();
        // At rest, the shipped table marks a group of five (a rocket) and more.
        if (!hurried && biggest != nullptr && rewarded != (size >= 5))
            tally.faults.push_back("seed " + std::to_string(seed) + ": a group of " + std::to_string(size) +
                                   " at " + at.ToString() + (rewarded ? " marked" : " not marked"));
        const int before = taken;
        if (biggest != nullptr || power.x >= 0)
            input->HandleInput(DetectedInput(biggest != nullptr ? at : power), false);
        if (taken != before && rewarded) {
            ++tally.rewarded;
            tally.prisms += biggest->rewardSpawnInfo.pieceToSpawn->Id() == "m" ? 1 : 0;
            ++marked[{at.x, at.y}];
        }
        if (hurried) {
            // A few frames, from 2 to 24, then the next tap the board takes.
            frames = frames * 1103515245u + 12345u;
            for (std::uint32_t i = 0; i < 2 + (frames >> 16) % 23; ++i)
                board->Tick();
        } else {
            ASSERT_TRUE(settle()) << "seed " << seed << ", tap " << tap;
        }
    }
    ASSERT_TRUE(settle()) << "seed " << seed;
    for (const auto& [cell, count] : marked)
        if (merged[cell] < count)
            tally.faults.push_back("seed " + std::to_string(seed) + (hurried ? " hurried" : "") + ": " +
                                   std::to_string(count) + " rewarded groups tapped at (" +
                                   std::to_string(cell.first) + "," + std::to_string(cell.second) + "), " +
                                   std::to_string(merged[cell]) + " merges");
    board->Destroy();
}

TEST(GroupRewardsOnShippedLevels, EveryGroupMarkedForAPowerPieceLeavesItBesideCovers) {
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json"};
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        files.push_back("GameBoardSettings/" + entry.path().filename().string());
    TestSupport::ResourceRoot root("group-rewards", files);
    for (const char* name : {"level_081", "level_082", "level_083"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kMain / (std::string(name) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const auto data = std::make_shared<LevelAsset>(name, text.str())->LevelData();
        ASSERT_NE(data, nullptr);
        Tally tally;
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            for (bool hurried : {false, true})
                ASSERT_NO_FATAL_FAILURE(
                    Play(*data, BoardEngineLevelTesting::DrawnBoardSeed(seed), hurried, tally));
        }
        EXPECT_EQ(tally.faults, std::vector<std::string>{});
        EXPECT_GT(tally.prisms, 0) << "no group was big enough for a prism";
        std::cout << name << ": " << tally.rewarded << " rewarded clears, " << tally.prisms
                  << " for a prism\n";
    }
}

} // namespace
} // namespace GroupRewardsOnShippedLevelsTest
