/*
 * Checks that input is refused for as long as somebody holds a lease from the blocker. The blocker
 * counts its live leases and blocks while that count is above zero; a lease gives up its share
 * when disposed or destroyed. The first two tests use the blocker alone, while the fixture builds
 * a real session around it and compares the moves left before and after a tap.
 */
#include "board/rules/element_support/ClientInputBlocking.h"

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <optional>

namespace ClientInputBlockingTest {
namespace {

using namespace BoardEngine;

TEST(GameBoardClientInputBlocker, BlocksWhileAnyLeaseIsHeld) {
    GameBoardClientInputBlocker blocker;
    EXPECT_FALSE(blocker.ShouldBlockInput());
    auto first = blocker.Acquire();
    auto second = blocker.Acquire();
    EXPECT_TRUE(blocker.ShouldBlockInput());
    first->Dispose();
    first->Dispose(); // a second dispose lowers nothing more
    EXPECT_EQ(blocker.ActiveLeaseCount(), 1);
    EXPECT_TRUE(blocker.ShouldBlockInput());
    second.reset(); // a dropped lease ends its block too
    EXPECT_EQ(blocker.ActiveLeaseCount(), 0);
    EXPECT_FALSE(blocker.ShouldBlockInput());
}

TEST(GameBoardClientInputBlocker, TheCountNeverGoesBelowZeroAndALeaseMayOutliveItsBlocker) {
    // Declared outside the block so that this lease is still alive once the blocker has been
    // destroyed.
    std::unique_ptr<IInputBlockLease> orphan;
    {
        GameBoardClientInputBlocker blocker;
        auto lease = blocker.Acquire();
        orphan = blocker.Acquire();
        // Two leases are out. Disposing this one twice takes off only its own share, so the count
        // goes from 2 to 1 and the orphan's block remains.
        lease->Dispose();
        lease->Dispose();
        EXPECT_EQ(blocker.ActiveLeaseCount(), 1);
    }
    // The blocker is gone by now, so the lease has to end without needing it.
    EXPECT_NO_THROW(orphan->Dispose());
    EXPECT_FALSE(MockGameBoardClientInputBlocker().ShouldBlockInput());
}

// A real board through the session the game uses: taps are refused while a flow holds a lease.
class ClientInputBlockingOnBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("client-blocking",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                       "GameBoardSettings/ClusterRewards.json"});
    }
    void TearDown() override { root_.reset(); }

    // The caller keeps its own pointer to the same blocker, so a lease taken after the session is
    // made still acts on the board. A null blocker yields a board without the blocking system.
    std::shared_ptr<IGameboardSession> Session(std::shared_ptr<const IGameBoardClientInputBlocker> blocker) {
        GameboardSessionCollaborators collaborators;
        // With a fixed step, a counted number of Tick calls stands for the same board time on
        // every run.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        collaborators.board.clientInputBlocker = std::move(blocker);
        access_ = std::make_unique<GameboardAccess>(collaborators);
        return access_->CreateSession(
            std::make_shared<LevelAsset>("play_6x6", BoardTest::ReadFixture("levels/play_6x6.json")), nullptr,
            nullptr, GameboardInitializationMode::Immediate);
    }

private:
    std::optional<TestSupport::ResourceRoot> root_;
    // Held by the fixture so that the access object lives on after Session returns, while the test
    // is still using what it created.
    std::unique_ptr<GameboardAccess> access_;
};

TEST_F(ClientInputBlockingOnBoardTest, ALeaseKeepsTapsOffTheBoardUntilItIsDisposed) {
    auto blocker = std::make_shared<GameBoardClientInputBlocker>();
    auto session = Session(blocker);
    ASSERT_TRUE(session);
    auto& board = dynamic_cast<GameboardSession&>(*session).Board();
    ASSERT_NE(board.GetSystem<ClientInputBlockingSystem>(), nullptr);
    auto* input = board.GetSystem<BoardInput>();
    // Lets the opening board settle; the assertion that follows stops the test if it is not yet
    // interactable.
    for (int i = 0; i < 200; ++i)
        board.Tick();
    ASSERT_TRUE(input->IsBoardInteractable());
    // The cell is looked up on the actual board because a tap that clears nothing would cost no
    // move, and the refused tap would then prove nothing.
    const auto move = BoardTest::FirstClearableCell(board.Cells(), *board.GetSystem<ClusterSystem>());
    ASSERT_TRUE(move);
    const auto movesBefore = session->GetMovesLeft();

    auto lease = blocker->Acquire();
    EXPECT_FALSE(input->IsBoardInteractable());
    input->HandleInput(DetectedInput(*move), false);
    for (int i = 0; i < 5; ++i)
        board.Tick();
    EXPECT_EQ(session->GetMovesLeft(), movesBefore);

    lease->Dispose();
    EXPECT_TRUE(input->IsBoardInteractable());
    // The same tap on the same cell, so the lease is the only difference. Losing exactly one move
    // also shows that the refused tap was not stored and replayed.
    input->HandleInput(DetectedInput(*move), false);
    for (int i = 0; i < 5; ++i)
        board.Tick();
    EXPECT_EQ(session->GetMovesLeft(), movesBefore - 1);
    session->Destroy();
}

TEST_F(ClientInputBlockingOnBoardTest, ABoardMadeWithoutABlockerHasNoClientBlocking) {
    auto session = Session(nullptr);
    ASSERT_TRUE(session);
    EXPECT_EQ(dynamic_cast<GameboardSession&>(*session).Board().GetSystem<ClientInputBlockingSystem>(),
              nullptr);
    session->Destroy();
}

} // namespace
} // namespace ClientInputBlockingTest
