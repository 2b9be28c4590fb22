// The drop collector's marks over a real board: one mark per collecting column however many
// collectables head there, marks found through portals, marks in step, and a portal chain that
// loops ends the search.

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/drop_collector/VisualDropCollectorSystem.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/LevelViewsBoard.h"

#include <gtest/gtest.h>

namespace DropCollectorViewsTest {
namespace {

using namespace LevelViewsTesting;

const std::string Acorn = R"("id":"Acorn","sd":[])";
const std::string Normal = R"("id":"n","sd":[{"_type_":"ColorableState","hp":1}])";

std::string Portal(bool source, int id) {
    return source ? R"([{"_type_":"CTPSD","is":true,"sid":)" + std::to_string(id) + R"(,"id":false,"did":0}])"
                  : R"([{"_type_":"CTPSD","is":false,"sid":0,"id":true,"did":)" + std::to_string(id) + "}]";
}

// Column 0 collects at (0, 0); column 2 ends in a source portal whose exit tops column 1, which
// collects at (1, 0).
LevelPicture ThroughPortal() {
    LevelPicture picture;
    picture.rows = {"adA", "Ann", "nnS"};
    picture.pieces = {{'a', {Acorn}}, {'A', {Acorn}}, {'n', {Normal}}, {'d', {Normal}}, {'S', {Normal}}};
    picture.traits = {{'d', Portal(false, 1)}, {'S', Portal(true, 1)}};
    return picture;
}

class DropCollectorViews : public ::testing::Test {
protected:
    DropCollectorViews() : b(ThroughPortal()) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        system = b.System<VisualDropCollectorSystem>();
        ASSERT_NE(system, nullptr);
    }
    IPiece* At(std::int32_t x, std::int32_t y) const { return b.board->Pieces().GetMainPieceAt(Coord(x, y)); }
    Engine::Vector3 WorldOf(Coord cell) const {
        const Engine::Vector2 at =
            b.visualBoard->BoardPosToWorldPos({static_cast<float>(cell.x), static_cast<float>(cell.y)});
        return {at.x, at.y, 0.0f};
    }
    static void ExpectAt(const VisualDropCollectIndicator* mark, Engine::Vector3 at) {
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
        const Engine::Vector3 p = mark->transform()->position();
        EXPECT_NEAR(p.x, at.x, 1e-4f);
        EXPECT_NEAR(p.y, at.y, 1e-4f);
        EXPECT_NEAR(p.z, at.z, 1e-4f);
    }

    LevelViewsBoard b;
    VisualDropCollectorSystem* system = nullptr;
};

TEST_F(DropCollectorViews, PlacedCollectablesMarkTheirColumnOnceAndAPortalLeadsToAnotherColumn) {
    EXPECT_EQ(system->IndicatorCount(), 2u) << "two acorns in column 0 share one mark";
    ExpectAt(system->IndicatorInColumn(0), WorldOf({0, 0}));
    ExpectAt(system->IndicatorInColumn(1), WorldOf({1, 0}));
    EXPECT_EQ(system->IndicatorInColumn(2), nullptr);
}

TEST_F(DropCollectorViews, AMarkGoesWithTheLastCollectableRegisteredInItsColumn) {
    VisualDropCollectIndicator* first = system->IndicatorInColumn(0);
    b.board->Pieces().Remove(At(0, 2));
    EXPECT_EQ(system->IndicatorInColumn(0), first) << "the acorn below still heads there";
    b.board->Pieces().Remove(At(0, 1));
    EXPECT_EQ(system->IndicatorInColumn(0), nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "back in the pool";
    // The portal's mark is kept under column 1, which the acorn of column 2 is not registered in.
    b.board->Pieces().Remove(At(2, 2));
    EXPECT_NE(system->IndicatorInColumn(1), nullptr);
    // A released mark is reused for the next column that needs one.
    IPiece* again = b.board->Pieces().CreatePieceAt("Acorn", Coord(0, 1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(system->IndicatorInColumn(0), first);
    ExpectAt(first, WorldOf({0, 0}));
}

TEST_F(DropCollectorViews, ANewMarkStartsInStepWithTheMarksAlreadyAnimating) {
    b.board->Pieces().Remove(At(0, 2));
    b.board->Pieces().Remove(At(0, 1));
    b.Frames(12);
    const VisualDropCollectIndicator* running = system->IndicatorInColumn(1);
    ASSERT_NE(running, nullptr);
    const float phase = running->AnimationTime();
    ASSERT_GT(phase, 0.0f);
    b.board->Pieces().CreatePieceAt("Acorn", Coord(0, 1));
    const VisualDropCollectIndicator* added = system->IndicatorInColumn(0);
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->AnimationTime(), phase);
    b.Frames(5);
    EXPECT_FLOAT_EQ(added->AnimationTime(), running->AnimationTime());
}

TEST(DropCollectorPortalLoop, AChainLeadingBackToAVisitedPortalEndsWithoutAMark) {
    // Column 0 falls into column 1 and column 1 back into column 0: no collecting cell anywhere.
    LevelPicture picture;
    picture.rows = {"AD", "sS"};
    picture.pieces = {{'A', {Acorn}}, {'D', {Normal}}, {'s', {Normal}}, {'S', {Normal}}};
    picture.traits = {
        {'A', Portal(false, 2)}, {'D', Portal(false, 1)}, {'s', Portal(true, 1)}, {'S', Portal(true, 2)}};
    LevelViewsBoard b(picture);
    ASSERT_TRUE(b.Ready());
    const auto* system = b.System<VisualDropCollectorSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->IndicatorCount(), 0u);
}

} // namespace
} // namespace DropCollectorViewsTest
