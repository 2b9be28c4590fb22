#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/board/RuntimeGameBoardFactory.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/rules/power/PowerTypes.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

#include <optional>

// The 9x9 fixture is laid out so that no two touching pieces share a colour and it holds no
// power piece: a stuck board from its first tick. Its coloured pieces are "Normal", not the plain
// "n", so only a fallback piece can rescue it.
namespace StuckBoardShuffleOnAssembledBoardTest {
namespace {
using namespace BoardEngine;

class StuckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        BoardCoreAssets::ClearCache();
    }
    void TearDown() override {
        if (board) board->Destroy();
        board.reset();
        RuntimeGameBoardFactory::SetBoardSettings(nullptr);
        Engine::Resources::SetRoot(previousRoot_);
        BoardCoreAssets::ClearCache();
    }
    void Assemble() {
        BoardParams params;
        BoardCollaborators collaborators;
        collaborators.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        auto level = LevelAsset("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json")).LevelData();
        board = RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
        ASSERT_TRUE(board->TryLoadBoard(*level));
        shuffle = board->GetSystem<BlastShuffleSystem>();
        ASSERT_NE(shuffle, nullptr);
        input = board->GetSystem<BoardInput>();
        stability = board->GetSystem<IBoardStability>();
        subscriptions_.push_back(shuffle->ShuffleStarted.Subscribe([this](ShuffleType type) { starts.push_back(type); }));
        subscriptions_.push_back(shuffle->RequiredShuffleFoundNoFallback.Subscribe([this] { ++noFallback; }));
        subscriptions_.push_back(shuffle->CalculatedShuffleDestinations.Subscribe([this] { ++destinations; }));
        subscriptions_.push_back(shuffle->ShuffleEnded().Subscribe([this] { ++endings; }));
        board->Start();
    }
    std::optional<Coord> CoordOfPiece(const std::string& id) const {
        for (const IPiece* piece : board->Pieces().IteratePieces(CellsFilter::OnlyEnabledCells))
            if (piece->Definition().Id() == id && piece->Cell() != nullptr) return piece->Cell()->coord();
        return std::nullopt;
    }

    std::unique_ptr<GameBoard> board;
    BlastShuffleSystem* shuffle = nullptr;
    BoardInput* input = nullptr;
    IBoardStability* stability = nullptr;
    std::vector<ShuffleType> starts;
    int noFallback = 0, destinations = 0, endings = 0;

private:
    std::filesystem::path previousRoot_;
    std::vector<Engine::Subscription> subscriptions_;
};

TEST_F(StuckFixture, WithoutAFallbackPoolEachSettleRetriesAndInputIsFreeBetweenAttempts) {
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(std::make_shared<ShuffleSettings>());
    RuntimeGameBoardFactory::SetBoardSettings(setup);
    Assemble();
    const auto piecesBefore = board->Pieces().Count();
    int blockedTicks = 0, freeTicks = 0;
    for (int i = 0; i < 120; ++i) {
        board->Tick();
        EXPECT_FALSE(board->GetSystem<ClusterSystem>()->HasInteractableCluster()) << "tick " << i;
        // An attempt starts on the first settled tick and ends on the next; the board only
        // counts as settled while one runs.
        if (stability->IsBoardStable()) EXPECT_TRUE(shuffle->IsBlockingInput()) << "tick " << i;
        if (shuffle->IsBlockingInput()) {
            ++blockedTicks;
            EXPECT_FALSE(input->IsBoardInteractable());
        } else {
            ++freeTicks;
            EXPECT_TRUE(input->IsBoardInteractable()) << "tick " << i;
        }
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(noFallback, static_cast<int>(starts.size()));
    EXPECT_EQ(destinations, 0);
    EXPECT_GE(endings, static_cast<int>(starts.size()) - 1);
    EXPECT_EQ(blockedTicks, static_cast<int>(starts.size()));
    EXPECT_GT(freeTicks, blockedTicks * 10);
    EXPECT_EQ(board->Pieces().Count(), piecesBefore);
}

TEST_F(StuckFixture, TheStoredFallbackPoolRescuesItOnceAndTheBoardTakesATap) {
    // The fallback pieces only count as a move once their power component is known.
    RegisterPowerComponents();
    BoardCoreAssets::ClearCache();
    auto setup = std::make_shared<GameBoardSetupRepository>();
    setup->Set(ShuffleSettings::Load(*BoardCoreAssets::LoadPieceDefinitions(typeid(LevelAsset))));
    ASSERT_FALSE(setup->Get<ShuffleSettings>()->FallbackPiecePool().empty());
    RuntimeGameBoardFactory::SetBoardSettings(setup);
    Assemble();
    for (int i = 0; i < 120; ++i) board->Tick();
    EXPECT_EQ(starts, (std::vector<ShuffleType>{ShuffleType::StuckBoard}));
    EXPECT_EQ(noFallback, 0);
    EXPECT_EQ(endings, 1);
    ASSERT_TRUE(stability->IsBoardStable());
    EXPECT_FALSE(shuffle->IsBlockingInput());
    ASSERT_TRUE(input->IsBoardInteractable());

    auto at = CoordOfPiece("h");
    if (!at) at = CoordOfPiece("b");
    ASSERT_TRUE(at) << "a fallback piece stands on the board";
    std::vector<Coord> tries;
    auto tried = input->Events().WillTryToMakeMove().Subscribe([&](const DetectedInput& tap) { tries.push_back(tap.at); });
    input->HandleInput(DetectedInput(*at), false);
    EXPECT_EQ(tries, (std::vector<Coord>{*at}));
}

} // namespace
} // namespace StuckBoardShuffleOnAssembledBoardTest
