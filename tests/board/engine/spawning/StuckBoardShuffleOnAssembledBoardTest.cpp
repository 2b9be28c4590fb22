/*
 * Builds a complete board from a stored level that has no playable cluster, lets it tick, and
 * checks that one shuffle makes it playable. The fixture points the resource root at the game's
 * resources, assembles the board through the runtime factory and turns the shuffle system's events
 * into counters. A shared helper then ticks the board, compares those counters and taps pieces
 * until a move is reported. The two tests differ only in the shuffle settings they put in the
 * repository handed to that helper.
 */
#include "BuildPaths.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

// The 9x9 fixture is laid out so that no two touching pieces share a colour and it holds no
// power piece: a stuck board from its first tick.
namespace StuckBoardShuffleOnAssembledBoardTest {
namespace {
using namespace BoardEngine;

class StuckFixture : public ::testing::Test {
public:
    // The root is process-wide state, so the old value is kept for TearDown. The assets member is
    // constructed before this runs, while its definitions are loaded later in a test body, under
    // the new root.
    void SetUp() override {
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    }
    void TearDown() override {
        // The board is still null when a test stops before Assemble, for example at the fallback
        // pool assertion.
        if (board) board->Destroy();
        board.reset();
        Engine::Resources::SetRoot(previousRoot_);
    }
    void Assemble(std::shared_ptr<const IGameBoardSetupRepository> boardSettings) {
        BoardParams params;
        BoardCollaborators collaborators;
        collaborators.boardSettings = std::move(boardSettings);
        collaborators.assets = assets;
        collaborators.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        auto level = LevelAsset("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json")).LevelData();
        board =
            RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        ASSERT_TRUE(board->TryLoadBoard(*level));
        shuffle = board->GetSystem<BlastShuffleSystem>();
        ASSERT_NE(shuffle, nullptr);
        input = board->GetSystem<BoardInput>();
        stability = board->GetSystem<IBoardStability>();
        // Subscribing before Start means that events raised during Start are counted too. The
        // handles go into a member so that they outlive this function.
        subscriptions_.push_back(
            shuffle->ShuffleStarted.Subscribe([this](ShuffleType type) { starts.push_back(type); }));
        subscriptions_.push_back(shuffle->RequiredShuffleFoundNoFallback.Subscribe([this] { ++noFallback; }));
        subscriptions_.push_back(
            shuffle->CalculatedShuffleDestinations.Subscribe([this] { ++destinations; }));
        subscriptions_.push_back(shuffle->ShuffleEnded().Subscribe([this] { ++endings; }));
        board->Start();
    }

    // The stored settings read the definitions before any board is made.
    std::shared_ptr<BoardCoreAssets> assets = CreateBoardCoreAssets();
    std::unique_ptr<GameBoard> board;
    // These three pointers are borrowed from the board and stay null until Assemble fills them.
    BlastShuffleSystem* shuffle = nullptr;
    BoardInput* input = nullptr;
    IBoardStability* stability = nullptr;
    std::vector<ShuffleType> starts;
    int noFallback = 0, destinations = 0, endings = 0;

private:
    std::filesystem::path previousRoot_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Rearranging the coloured pieces is enough here, so the fallback pool never matters: with the
// built-in empty settings and with the stored ones the board is shuffled once and takes a tap.
void ExpectShuffledOnceThenPlayable(StuckFixture& f,
                                    std::shared_ptr<const IGameBoardSetupRepository> boardSettings) {
    f.Assemble(std::move(boardSettings));
    // Taken after Start but before the first tick, so it is the count the shuffle has to preserve.
    const auto piecesBefore = f.board->Pieces().Count();
    EXPECT_FALSE(f.board->GetSystem<ClusterSystem>()->HasInteractableCluster());
    // All 120 ticks run even if the shuffle ends early, so a second shuffle within them would show
    // up in the counters.
    for (int i = 0; i < 120; ++i)
        f.board->Tick();
    // Comparing the whole list checks number and kind together: a repeat would give two StuckBoard
    // entries and fail.
    EXPECT_EQ(f.starts, (std::vector<ShuffleType>{ShuffleType::StuckBoard}));
    EXPECT_EQ(f.noFallback, 0);
    EXPECT_EQ(f.destinations, 1);
    EXPECT_EQ(f.endings, 1);
    EXPECT_EQ(f.board->Pieces().Count(), piecesBefore);
    ASSERT_TRUE(f.stability->IsBoardStable());
    EXPECT_FALSE(f.shuffle->IsBlockingInput());
    ASSERT_TRUE(f.input->IsBoardInteractable());
    ASSERT_TRUE(f.board->GetSystem<ClusterSystem>()->HasInteractableCluster());

    int moves = 0;
    auto made = f.input->Events().MadeMove().Subscribe([&](const DetectedInput&) { ++moves; });
    // A tap that makes no move leaves the counter at 0 and the next piece is tried. Once a tap
    // raises the event, the check at the top ends the loop before another tap, so a total above 1
    // would mean one tap reported several moves.
    for (const IPiece* piece : f.board->Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
        if (moves > 0) break;
        if (piece->Cell() != nullptr) f.input->HandleInput(DetectedInput(piece->Cell()->coord()), false);
    }
    EXPECT_EQ(moves, 1);
}

TEST_F(StuckFixture, WithBuiltInSettingsAStuckBoardIsShuffledOnceAndTakesAMove) {
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(std::make_shared<ShuffleSettings>());
    ExpectShuffledOnceThenPlayable(*this, setup);
}

TEST_F(StuckFixture, WithStoredSettingsAStuckBoardIsShuffledOnceAndTakesAMove) {
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(ShuffleSettings::Load(*assets->LoadPieceDefinitions(typeid(LevelAsset))));
    // With an empty pool this test would no longer differ from the built-in case in the way that
    // matters, so it stops here.
    ASSERT_FALSE(setup->Get<ShuffleSettings>()->FallbackPiecePool().empty());
    ExpectShuffledOnceThenPlayable(*this, setup);
}

} // namespace
} // namespace StuckBoardShuffleOnAssembledBoardTest
