#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LayerHittableSpawnerTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

constexpr int kTicksPerSecond = 50;

IPiece* BubbleAt(const ElementBoard& b, int x, int y) {
    return b.board->Pieces().GetPieceAt(Coord(x, y), BoardLayer::Top);
}

// The dispenser at (1, 1) covers the cells above, right and left of it; the right one already has
// a bubble. The new bubbles appear 0.1 s after the hit and stay busy for 1.3 s more.
TEST(LayerHittableSpawnerSystem, CoversItsFreeOffsetCellsAfterItsDelays) {
    ElementBoard b({"nnn", "nDn", "nnn"}, {{'n', {"n"}}, {'D', {"BubbleDispenser"}}});
    ASSERT_TRUE(b.Ready());
    ASSERT_NE(b.board->Pieces().CreatePieceAt("c", Coord(2, 1)), nullptr);
    auto* system = b.board->GetSystem<LayerHittableSpawnerSystem>();
    auto* state = b.At(1, 1)->GetState<LayerHittableSpawnerState>();
    ASSERT_NE(state, nullptr);
    std::vector<std::size_t> created;
    auto s = state->CreatedPiecesChanged().Subscribe(
        [&](const std::vector<IPiece*>& pieces) { created.push_back(pieces.size()); });

    b.HitPiece(b.At(1, 1));
    EXPECT_EQ(system->PiecesInActivePlacement(), 3) << "the estimate: three positions";
    b.Ticks(kTicksPerSecond / 10 - 2);
    EXPECT_TRUE(created.empty()) << "still waiting out the 0.1 s";
    b.Ticks(4);
    EXPECT_EQ(created, (std::vector<std::size_t>{2}));
    ASSERT_NE(BubbleAt(b, 1, 2), nullptr);
    ASSERT_NE(BubbleAt(b, 0, 1), nullptr);
    EXPECT_EQ(BubbleAt(b, 1, 0), nullptr);
    EXPECT_TRUE(BubbleAt(b, 1, 2)->Busyness().IsBusyWith<LayerHittableSpawnerSystem::BusyState>());
    b.Ticks(kTicksPerSecond * 13 / 10 - 4);
    EXPECT_EQ(system->PiecesInActivePlacement(), 3);
    EXPECT_TRUE(BubbleAt(b, 1, 2)->IsBusy());
    b.Ticks(6);
    EXPECT_FALSE(BubbleAt(b, 1, 2)->IsBusy());
    EXPECT_EQ(system->PiecesInActivePlacement(), 0);
}

TEST(LayerHittableSpawnerSystem, EveryAllowedHitStartsItsOwnPlacement) {
    ElementBoard b({"nnn", "nDn", "nnn"}, {{'n', {"n"}}, {'D', {"BubbleDispenser"}}});
    ASSERT_TRUE(b.Ready());
    auto* system = b.board->GetSystem<LayerHittableSpawnerSystem>();
    for (int i = 0; i < 3; ++i) {
        b.HitPiece(b.At(1, 1));
        b.Ticks(1);
    }
    EXPECT_EQ(system->PiecesInActivePlacement(), 9);
    b.Ticks(2 * kTicksPerSecond);
    EXPECT_EQ(system->PiecesInActivePlacement(), 0);
    EXPECT_EQ(b.Count("c"), 3) << "the later placements found their cells covered";
}

// With enough on its way for the goal, the hit that started it raises the level's block signal
// once; the next hit starts nothing and raises nothing.
TEST(LayerHittableSpawnerSystem, TheBlockSignalIsRaisedOncePerBoard) {
    ElementBoard b(
        {"nnn", "nDn", "nnn"},
        {{'n', {"n"}}, {'D', {"BubbleDispenser", R"([{"_type_":"LayerHittableSpawnerState","sc":1}])"}}},
        R"([{"id":"c","pg":2}])");
    ASSERT_TRUE(b.Ready());
    auto* system = b.board->GetSystem<LayerHittableSpawnerSystem>();
    int blocked = 0;
    auto s = system->LayerHittableSpawnBlocking().SpawnBlockedForCurrentLevel().Subscribe([&] { ++blocked; });
    b.HitPiece(b.At(1, 1));
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(system->PiecesInActivePlacement(), 3);
    b.Ticks(1);
    b.HitPiece(b.At(1, 1));
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(system->PiecesInActivePlacement(), 3) << "the second hit started nothing";
    EXPECT_TRUE(system->LayerHittableSpawnBlocking().IsSpawnBlocked());
}

// A bubble takes no hit while it lands, and it takes a tap's hit before the power piece under it:
// a tap on that power piece then would spend a move on nothing. It is refused instead; once the
// bubble has landed the tap pops it as any tap does.
TEST(LayerHittableSpawnerSystem, ATapOnAPowerPieceUnderALandingBubbleIsRefusedWithoutAMove) {
    for (const char* power : {"h", "b"}) {
        SCOPED_TRACE(power);
        ElementBoard b({"nPn", "nDn", "nnn"}, {{'n', {"n"}}, {'D', {"BubbleDispenser"}}, {'P', {power}}});
        ASSERT_TRUE(b.Ready());
        auto* input = b.board->GetSystem<BoardInput>();
        auto* moves = b.board->GetSystem<MovesTracker>();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(moves, nullptr);
        const std::int32_t movesAtStart = moves->CurrentMoves();
        b.HitPiece(b.At(1, 1));
        b.Ticks(kTicksPerSecond / 10 + 2);
        ASSERT_NE(BubbleAt(b, 1, 2), nullptr);
        ASSERT_TRUE(BubbleAt(b, 1, 2)->IsBusy());

        input->HandleInput(DetectedInput(Coord(1, 2)), false);
        b.Ticks(kTicksPerSecond / 5);
        EXPECT_EQ(moves->CurrentMoves(), movesAtStart) << "the tap the board could not carry out cost a move";
        EXPECT_EQ(b.IdAt(1, 2), power);

        b.Ticks(2 * kTicksPerSecond);
        ASSERT_NE(BubbleAt(b, 1, 2), nullptr);
        ASSERT_FALSE(BubbleAt(b, 1, 2)->IsBusy());
        input->HandleInput(DetectedInput(Coord(1, 2)), false);
        b.Ticks(kTicksPerSecond);
        EXPECT_EQ(moves->CurrentMoves(), movesAtStart - 1);
        EXPECT_EQ(BubbleAt(b, 1, 2), nullptr) << "the landed bubble takes the tap";
    }
}

TEST(LayerHittableSpawnerState, ABadStoredStopConditionIsLoggedAndNeverUsed) {
    TestSupport::LogCapture log;
    LayerHittableSpawnerState state;
    state.SetStopConditionValue(7);
    EXPECT_EQ(state.StopCondition, HittableSpawnerStopCondition::Never);
    EXPECT_TRUE(log.Contains("LayerHittableSpawnerState: stop condition 7 is unknown; Never is used"));
    state.SetStopConditionValue(2);
    auto copy = state.CreateCopy();
    EXPECT_TRUE(state.CompareValues(copy.get()));
}

} // namespace
} // namespace LayerHittableSpawnerTest
