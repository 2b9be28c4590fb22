/*
 * Checks how a board is fitted into its screen area and how the visuals facade behaves over a
 * whole session. The fitting is pure arithmetic and is tested from a table without any scene. The
 * remaining tests start a session in a shared world and follow it from insertion into the area,
 * through play and pausing, to its end. Those that need a quiet board let it settle first. The
 * last two take away the scene object or the session first and check what the other side does
 * then.
 */
#include "board/visuals/facade/GameboardVisuals.h"

#include "board/visuals/board/VisualPiece.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"

#include <gtest/gtest.h>

namespace GameboardVisualsTest {
namespace {

using namespace GoalVisualsTesting;

TEST(GameboardVisualsFitTest, BoardsAreFittedToTheirClampedSpanAndMovedDownAnEighthOfACell) {
    // The rect holds the first column and row, then the spans to the last ones, so {0, 0, 8, 10}
    // is nine columns by eleven rows. The board without cells has negative spans: its middle is
    // 999 - 1998 / 2 = 0, and its size is clamped up to the minimum.
    struct Case {
        const char* name;
        std::array<std::int32_t, 4> rect;
        Engine::Vector2 area;
        float scale;
        Engine::Vector3 position;
    };
    // Minimum columns and rows come first, then the maximum ones. Three columns count as six, so
    // an area 6 wide gives scale 1; fifteen count as nine, so an area 9 wide also gives 1.
    const FitAreaParameters parameters{6, 6, 9, 13};
    // About 0.119 of a cell. It is measured in cells and grows with the scale, so at scale 2 the
    // board moves down by about 0.238.
    const float drop = 1.0f / 8.4f;
    const Case cases[] = {
        // Nine columns and eleven rows in a 9 × 16 area: the width decides.
        {"worked example", {0, 0, 8, 10}, {9, 16}, 1.0f, {-4, -drop - 5, 0}},
        {"too few columns count as the minimum", {0, 0, 2, 10}, {6, 16}, 1.0f, {-1, -drop - 5, 0}},
        {"too many columns count as the maximum", {0, 0, 14, 10}, {9, 16}, 1.0f, {-7, -drop - 5, 0}},
        {"a wide area is fitted by its height", {0, 0, 8, 10}, {30, 11}, 1.0f, {-4, -drop - 5, 0}},
        {"an area without height is fitted by its width",
         {0, 0, 8, 10},
         {18, 0},
         2.0f,
         {-8, -2 * drop - 10, 0}},
        {"a board without cells", {999, 999, -1998, -1998}, {12, 12}, 2.0f, {0, -2 * drop, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is the smaller of width per column and height per row: 30 / 9 against 11 / 11
        // gives 1. The position is minus the scale times the board's middle, so the middle lands
        // on the area's origin apart from the drop.
        const auto fit = GameboardVisuals::FitIntoArea(c.rect, c.area, parameters);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.localPosition.x, c.position.x, 1e-4f);
        EXPECT_NEAR(fit.localPosition.y, c.position.y, 1e-4f);
        EXPECT_EQ(fit.localPosition.z, 0.0f);
    }
    // Repeats the worked example as a plain number, -(5 + 0.119), so that it does not depend on
    // the constant used in the table.
    EXPECT_NEAR(GameboardVisuals::FitIntoArea({0, 0, 8, 10}, {9, 16}, parameters).localPosition.y, -5.119f,
                1e-3f);
}

// The world is a member of the fixture and the sessions are locals of the tests, so each session
// is gone before the world it runs in.
class Facade : public ::testing::Test {
protected:
    GoalVisualsWorld world;
};

TEST_F(Facade, TheSessionMakesItsVisualsAndInsertsThemIntoTheArea) {
    std::vector<IGameboardVisuals*> raised;
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    ASSERT_EQ(s.concrete->Visuals(), s.visuals);
    EXPECT_TRUE(s.visuals->IsInitialized());
    EXPECT_EQ(s.visuals->BoardCamera(), s.camera);
    EXPECT_NE(s.concrete->BoosterUtility(), nullptr);
    EXPECT_EQ(s.visuals->RootTransform()->parent(), s.area->transform());
    // Six by six in a 7.5 × 13 area: the width decides.
    EXPECT_FLOAT_EQ(s.visuals->RootTransform()->localScale().x, 7.5f / 6.0f);
    // The five conversions agree with each other and with the views.
    for (const Coord at : {Coord(0, 0), Coord(5, 5), Coord(2, 4)}) {
        const Engine::Vector2 board(static_cast<float>(at.x), static_cast<float>(at.y));
        // Goes to the screen and back, once to a whole cell and once to a board position. The
        // screen trip is allowed a larger error than the world trip below.
        const Engine::Vector2 screen = s.visuals->BoardPosToScreenPos(board);
        EXPECT_EQ(s.visuals->ScreenPosToCoord(screen), at);
        const Engine::Vector2 back = s.visuals->ScreenPosToBoardPos(screen);
        EXPECT_NEAR(back.x, board.x, 1e-3f);
        EXPECT_NEAR(back.y, board.y, 1e-3f);
        const Engine::Vector2 world2 = s.visuals->BoardPosToWorldPos(board);
        const Engine::Vector2 board2 = s.visuals->WorldPosToBoardPos(world2);
        EXPECT_NEAR(board2.x, board.x, 1e-4f);
        // Comparing with the view of the piece in that cell ties the conversions to what is drawn;
        // agreeing only with each other, they could all be off by the same amount. Each of the
        // three cells must hold a piece.
        IPiece* piece = s.board->Cells().Get(at)->GetPiece();
        const Engine::Vector3 view = s.visuals->GetVisualPieceWorldPosition(piece);
        EXPECT_NEAR(view.x, world2.x, 1e-3f);
        EXPECT_NEAR(view.y, world2.y, 1e-3f);
    }
    // A null piece is answered with the zero vector.
    EXPECT_EQ(s.visuals->GetVisualPieceWorldPosition(nullptr), Engine::Vector3());
    // Counted first, so the check below can show that a view made on request does not join the
    // board's own.
    const std::size_t views = s.visualBoard->VisualPieceCount();
    VisualPiece* loose = s.visuals->CreateVisualPieceInstance("n");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Piece(), nullptr) << "bound to no piece";
    EXPECT_EQ(s.visualBoard->VisualPieceCount(), views) << "and not among the board's views";
    EXPECT_NE(s.visuals->CreateVisualGoalPiece("n"), nullptr);
}

TEST_F(Facade, OnlyViewsMadeDuringPlayAreAnnounced) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    int created = 0;
    // Set after the session has built its opening views, so the counter must stay at zero while
    // the board settles and rise only once a move brings refills.
    s.visuals->SetVisualPieceCreated([&](IPiece* piece, VisualPiece* view) {
        ++created;
        EXPECT_EQ(view->Piece(), piece);
    });
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(created, 0);
    s.ClickAt(*s.FindMove());
    ASSERT_TRUE(s.Settle());
    EXPECT_GT(created, 0) << "refills are new views";
}

TEST_F(Facade, UnpauseEnablesInputEvenWhenItWasOffBefore) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    int pauses = 0, unpauses = 0;
    auto p = s.visuals->OnPause.Subscribe([&] { ++pauses; });
    auto u = s.visuals->OnUnpause.Subscribe([&] { ++unpauses; });
    // Input goes off before the pause, so merely restoring the earlier state would leave it off.
    // The last check shows that Unpause turns it on regardless.
    s.input->DisableInput();
    s.visuals->Pause();
    s.visuals->Unpause();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(unpauses, 1);
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.input->IsBoardInteractable());
}

TEST_F(Facade, CleanUpAfterTheBoardObjectIsGoneDoesNothing) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    // The board's root is a child of the area, so destroying the area takes the root with it. The
    // visuals object outlives both and must report itself as not initialised.
    Engine::Object::DestroyImmediate(s.area);
    s.area = nullptr;
    EXPECT_FALSE(s.visuals->IsInitialized());
    EXPECT_EQ(s.visuals->RootTransform(), nullptr);
    s.visuals->CleanUp();
    EXPECT_FALSE(s.visuals->IsGoalsAnimating());
}

// The board's views live in the scene, the board in its session: a session let go without its
// Destroy puts its views away first, and the views left on screen read nothing of the freed board
// (under the sanitizers a read fails the run).
TEST_F(Facade, ASessionLetGoWithoutItsDestroyLeavesViewsThatNoLongerReadItsBoard) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    VisualBoard* visualBoard = s.visualBoard;
    // A weak pointer does not keep the session alive, so it can show that the reset below really
    // freed it. With another owner left, the board would still exist and the frames at the end
    // would prove nothing.
    std::weak_ptr<IGameboardSession> session = s.session;
    s.attempt.Terminate();
    // These raw pointers lead into the session, so they are cleared before it is released.
    s.visuals = nullptr;
    s.concrete = nullptr;
    s.board = nullptr;
    s.session.reset();
    ASSERT_TRUE(session.expired());
    ASSERT_TRUE(visualBoard->gameObject()->activeInHierarchy()) << "the views are still on screen";
    // Thirty frames give the views left on screen the chance to run their updates while the board
    // no longer exists.
    for (int i = 0; i < 30; ++i)
        world.player.Step(FrameSeconds);
}

} // namespace
} // namespace GameboardVisualsTest
