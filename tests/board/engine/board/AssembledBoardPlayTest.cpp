#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "core/fibers/Fiber.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace AssembledBoardPlayTest {
namespace {

using namespace BoardEngine;

struct Tap {
    std::int32_t frame;
    Coord at;
};

// A level played through the session facade the game uses: assembled board, real tap road, no
// hand wiring. Each frame is one board tick and one step of the level attempt.
class PlayedSession {
public:
    PlayedSession(IGameboardAccess& access, std::string levelText) {
        session = access.CreateSession(std::make_shared<LevelAsset>("play_6x6", std::move(levelText)),
                                       nullptr, nullptr, GameboardInitializationMode::Immediate);
        auto* concrete = dynamic_cast<GameboardSession*>(session.get());
        if (concrete == nullptr) return;
        board = &concrete->Board();
        input = dynamic_cast<BoardInput*>(session->BoardInput());
        clusters = board->GetSystem<ClusterSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
        fiber.Start(session->LevelAttempt()->RunAttempt(result));
    }
    ~PlayedSession() {
        if (session) session->Destroy();
    }

    bool Ready() const {
        return board != nullptr && input != nullptr && clusters != nullptr && stability != nullptr &&
               gravity != nullptr;
    }
    bool Ended() const { return fiber.IsTerminated(); }
    void Frame() {
        board->Tick();
        fiber.Step();
        hashes.push_back(Hash());
    }
    // Until the attempt has ended or a tap would be taken.
    bool Settle() {
        for (int i = 0; i < 3000; ++i) {
            Frame();
            if (Ended() ||
                (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable()))
                return true;
        }
        ADD_FAILURE() << "the board did not settle after " << taps.size() << " taps";
        return false;
    }
    // The first cell, in grid order, whose cluster can be cleared.
    std::optional<Coord> FindMove() const { return BoardTest::FirstClearableCell(board->Cells(), *clusters); }
    void TapAt(Coord at) {
        taps.push_back(Tap{board->FrameCount(), at});
        input->HandleInput(DetectedInput(at), false);
    }
    // Plays the first clearable cluster until the attempt ends; false when it never does.
    bool PlayOut(std::size_t maxTaps) {
        if (!Settle()) return false;
        while (!Ended() && taps.size() < maxTaps) {
            auto move = FindMove();
            if (!move) {
                if (!Settle()) return false; // a stuck board is shuffled meanwhile
                continue;
            }
            TapAt(*move);
            if (!Settle()) return false;
        }
        return Ended();
    }
    std::uint64_t Hash() const { return BoardTest::HashBoardPieces(*board, session->GetMovesLeft()); }

    std::shared_ptr<IGameboardSession> session;
    GameBoard* board = nullptr;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    std::vector<Tap> taps;
    std::vector<std::uint64_t> hashes;
};

// The game's own piece definitions and board settings, nothing else from the resource folders.
class AssembledBoardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Piece components and states are found by their stored names, as at the game's start-up.
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("assembled-play",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                       "GameBoardSettings/ClusterRewards.json"});
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        // A frame is one fixed step: waits in game time (power combos) advance by it too.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        access_ = std::make_unique<GameboardAccess>(collaborators);
    }
    void TearDown() override { root_.reset(); }
    // The fixture with its moves and its goal's amount changed.
    static std::string Level(std::int32_t moves, std::int32_t goal = 40) {
        std::string text = BoardTest::ReadFixture("levels/play_6x6.json");
        for (auto [stored, value] :
             {std::pair<std::string, std::int32_t>{"\"m\": 25", moves}, {"\"pg\": 40", goal}}) {
            const std::string key = stored.substr(0, stored.find(':') + 2);
            text.replace(text.find(stored), stored.size(), key + std::to_string(value));
        }
        return text;
    }

    LevelRecorderSystemComposer recorder_;
    std::unique_ptr<GameboardAccess> access_;

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

TEST_F(AssembledBoardPlayTest, TapsWinTheLevelAndReplayTickByTick) {
    PlayedSession played(*access_, Level(25));
    ASSERT_TRUE(played.Ready());
    ASSERT_TRUE(played.PlayOut(25));
    EXPECT_EQ(played.result->value, BoardState::CompletedGoals);
    EXPECT_GT(played.session->GetMovesLeft(), 0);
    EXPECT_EQ(played.session->GetMovesUsed(),
              static_cast<std::int32_t>(played.taps.size())); // one move per tap

    PlayedSession replay(*access_, Level(25));
    ASSERT_TRUE(replay.Ready());
    for (const Tap& tap : played.taps) {
        while (replay.board->FrameCount() < tap.frame)
            replay.Frame();
        replay.TapAt(tap.at);
    }
    while (replay.hashes.size() < played.hashes.size())
        replay.Frame();
    EXPECT_EQ(replay.hashes, played.hashes);
    EXPECT_EQ(replay.result->value, BoardState::CompletedGoals);
}

TEST_F(AssembledBoardPlayTest, RunningOutOfMovesLosesTheLevel) {
    // A level never starts with fewer than the minimum of 12 moves, so 3 stored moves give 12.
    PlayedSession played(*access_, Level(3, 500));
    ASSERT_TRUE(played.Ready());
    ASSERT_TRUE(played.PlayOut(20));
    EXPECT_EQ(played.result->value, BoardState::OutOfMoves);
    EXPECT_EQ(played.session->GetMovesLeft(), 0);
    EXPECT_EQ(played.taps.size(), 12u);
}

} // namespace
} // namespace AssembledBoardPlayTest
