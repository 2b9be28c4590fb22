#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/assembly/LevelStatsRecorder.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterCalculator.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/rules/proximity/BoardProximitySystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ParallelPlaythroughTest {
namespace {

using namespace BoardEngine;
using KorvaneModules::BoardProximityToCompletion::BoardProximitySystem;

constexpr std::size_t kMaxTaps = 6;
constexpr int kMaxSettleFrames = 1500;

// What one play came to: the hash of every tick, the board's estimates of the work left and how
// the attempt stood at the end.
struct Played {
    std::vector<std::uint64_t> hashes;
    std::vector<float> proximity;
    BoardState result = BoardState::Running;
    std::size_t taps = 0;
};

// A level played by a bot through the session the game makes, recorders and level attempt
// included: the first power piece in cell order, else the first clearable cluster. Everything
// the play uses is its own, so any number of them may run at once on different threads.
Played Play(const std::string& name) {
    Played played;
    LevelRecorderSystemComposer recorder;
    GameboardSessionCollaborators collaborators;
    collaborators.levelRecorder = recorder.levelRecorder;
    collaborators.levelStatsRecorder = std::make_shared<LevelStatsRecorder>();
    collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    GameboardAccess access(collaborators);
    auto session = access.CreateSession(
        std::make_shared<LevelAsset>(name, BoardTest::ReadFixture("levels/" + name + ".json")), nullptr,
        nullptr, GameboardInitializationMode::Immediate);
    auto* concrete = dynamic_cast<GameboardSession*>(session.get());
    GameBoard* board = concrete != nullptr ? &concrete->Board() : nullptr;
    auto* input = session ? dynamic_cast<BoardInput*>(session->BoardInput()) : nullptr;
    auto* clusters = board != nullptr ? board->GetSystem<ClusterSystem>() : nullptr;
    auto* stability = board != nullptr ? board->GetSystem<StabilityMonitoringSystem>() : nullptr;
    auto* gravity = board != nullptr ? board->GetSystemFromInterfaceType<IGravitySystem>() : nullptr;
    auto* proximity = board != nullptr ? board->GetSystem<BoardProximitySystem>() : nullptr;
    if (input == nullptr || clusters == nullptr || stability == nullptr || gravity == nullptr ||
        proximity == nullptr) {
        ADD_FAILURE() << name << " did not assemble";
        if (session) session->Destroy();
        return played;
    }
    auto result = std::make_shared<BoardStateResult>();
    Fibers::Fiber attempt{Fibers::FiberBucket::Manual};
    attempt.Start(session->LevelAttempt()->RunAttempt(result));
    // Until the attempt ends or a tap would be taken; false when neither comes.
    auto settle = [&] {
        for (int i = 0; i < kMaxSettleFrames; ++i) {
            board->Tick();
            attempt.Step();
            played.hashes.push_back(BoardTest::HashBoardPieces(*board, session->GetMovesLeft()));
            if (attempt.IsTerminated() ||
                (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable()))
                return true;
        }
        return false;
    };
    auto move = [&]() -> std::optional<Coord> {
        for (ICell* cell : board->Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
            IPiece* piece = ClusterCalculator::GetPiece(cell);
            if (piece != nullptr && ClusterCalculator::IsPowerPiece(piece) &&
                !ClusterCalculator::IsClusterBlocked(piece))
                return cell->coord();
        }
        return BoardTest::FirstClearableCell(board->Cells(), *clusters);
    };
    while (settle() && !attempt.IsTerminated() && played.taps < kMaxTaps) {
        const auto at = move();
        if (!at) break;
        input->HandleInput(DetectedInput(*at), false);
        ++played.taps;
    }
    played.proximity = proximity->GetProximityValues();
    played.result = result->value;
    session->Destroy();
    return played;
}

// Fixture levels of different sizes, goals, spawners, power pieces and combos.
const std::vector<std::string> kLevels = {
    "good_9x9",     "good_11x13",     "play_6x6",       "power_combo_replay", "power_combo_magic_propeller",
    "power_replay", "reveal_bubbles", "targets_pregame"};

class ParallelPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(TestSupport::ResourceRoot::GameResources());
    }
    void TearDown() override { Engine::Resources::SetRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

// Four threads play every level at once, each in an order of its own so that different levels
// (and their assembly, ticks, taps, goals, estimates and recording) run side by side; each play
// gives what the level gives played alone.
TEST_F(ParallelPlaythroughTest, BoardsOnFourThreadsGiveWhatEachLevelGivesAlone) {
    std::vector<Played> alone;
    for (const std::string& name : kLevels) {
        alone.push_back(Play(name));
        ASSERT_GT(alone.back().taps, 0u) << name << " was not played";
    }

    constexpr std::size_t kThreads = 4;
    std::vector<std::vector<Played>> onThread(kThreads, std::vector<Played>(kLevels.size()));
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (std::size_t i = 0; i < kLevels.size(); ++i) {
                    const std::size_t level = (i + 2 * t) % kLevels.size();
                    onThread[t][level] = Play(kLevels[level]);
                }
            });
    }
    for (std::size_t t = 0; t < kThreads; ++t)
        for (std::size_t level = 0; level < kLevels.size(); ++level) {
            SCOPED_TRACE(kLevels[level] + " on thread " + std::to_string(t));
            const Played& played = onThread[t][level];
            const auto& expected = alone[level].hashes;
            const auto diverged = std::ranges::mismatch(played.hashes, expected).in1 - played.hashes.begin();
            EXPECT_TRUE(played.hashes == expected)
                << "leaves the lone play at tick " << diverged + 1 << " of " << expected.size();
            EXPECT_EQ(played.proximity, alone[level].proximity);
            EXPECT_EQ(played.result, alone[level].result);
            EXPECT_EQ(played.taps, alone[level].taps);
        }
}

} // namespace
} // namespace ParallelPlaythroughTest
