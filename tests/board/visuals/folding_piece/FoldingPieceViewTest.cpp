// The folding piece view over a real board: one look per shape, the fold's effect at the fold
// point with its sound, and the death effect unless the piece leaves through a portal.

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/visuals/folding_piece/VisualFoldingPiece.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace FoldingPieceViewTest {
namespace {

using namespace ElementViewsTesting;
using D = FoldingDirection;

// A single piece is placed at (0, 0), and most tests fold its view directly, without changing the
// cells on the board. Effects are found running under the board root, and sounds are read from a
// recorder.
class FoldingViews : public ::testing::Test {
protected:
    FoldingViews() : b({"..", "F."}, {{'F', {{"FoldingBlock"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualFoldingPiece>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        // Also guards FoldEffect(), which takes the first entry without checking for an empty
        // list.
        ASSERT_EQ(view->visualStates.size(), 6u);
        // Replaces the sound output, so the recorder lists the names of the sounds asked for from
        // here on.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    // The shapes shown, as size and side.
    std::vector<std::pair<std::int32_t, D>> Shown() const {
        // Gathers every active shape instead of the first, so a former shape left visible beside
        // the new one fails the comparison.
        std::vector<std::pair<std::int32_t, D>> shown;
        for (const VisualFoldingPieceState& entry : view->visualStates)
            if (entry.visualPivot->activeSelf())
                shown.emplace_back(entry.requiredSize, entry.requiredDirection);
        return shown;
    }
    // The first entry's effect is used to count all folds; the test of two folds in a row finds
    // both under it.
    const Engine::GameObject* FoldEffect() const { return view->visualStates.front().effect; }
    // Effects are compared by their local position, so a pivot's world position is brought into
    // the board's space first.
    Engine::Vector3 BoardLocal(const Engine::Ref<Engine::Transform>& pivot) const {
        return b.visualBoard->transform()->InverseTransformPoint(pivot->position());
    }

    ElementViewsBoard b;
    VisualFoldingPiece* view = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(FoldingViews, AnUnfoldedPieceShowsItsFullShapeWithoutEffectOrSound) {
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::int32_t, D>>{{4, D::None}}));
    EXPECT_EQ(view->LastDirection(), D::None);
    EXPECT_TRUE(Running(*b.root, FoldEffect()).empty());
    EXPECT_TRUE(sounds->names.empty());
}

TEST_F(FoldingViews, AFirstFoldPlaysAtTheMiddleOfItsSideAndASecondAtACorner) {
    const Engine::Vector3 left = BoardLocal(view->topLeftPivot), right = BoardLocal(view->topRightPivot);
    const Engine::Vector3 bottomLeft = BoardLocal(view->bottomLeftPivot);
    // The arguments are the side folded to, the number of cells left, and a flag; with false, both
    // the effect and the sound are expected.
    view->HandleStatesFromDirectionAndSize(D::Top, 2, false);
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::int32_t, D>>{{2, D::Top}}));
    auto running = Running(*b.root, FoldEffect());
    ASSERT_EQ(running.size(), 1u);
    // Walks from the right corner towards the left by the view's own factor. With corners at x = 0
    // and x = 2, a factor of 0.5 would give x = 1.
    const Engine::Vector3 expected = right + (left - right) * view->midPivotDirectionMultipler;
    EXPECT_NEAR(running[0]->transform()->localPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(running[0]->transform()->localPosition().y, expected.y, 1e-4f);
    EXPECT_EQ(running[0]->gameObject()->layer(), b.visualBoard->gameObject()->layer());
    EXPECT_EQ(sounds->names, std::vector<std::string>{"FoldingBlock_Fold"});
    EXPECT_EQ(view->LastDirection(), D::Top);

    // The single cell matches an entry without a direction, while the fold point still depends on
    // Left following Top.
    view->HandleStatesFromDirectionAndSize(D::Left, 1, false);
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::int32_t, D>>{{1, D::None}}));
    running = Running(*b.root, FoldEffect());
    // No frame has passed since the first fold, so its effect is still running and is counted too.
    ASSERT_EQ(running.size(), 2u);
    // The order of the running effects is not relied on; one of them at the corner is enough.
    const bool atCorner = std::any_of(running.begin(), running.end(), [&](const BoardEffect* e) {
        const Engine::Vector3 at = e->transform()->localPosition();
        return std::abs(at.x - bottomLeft.x) < 1e-4f && std::abs(at.y - bottomLeft.y) < 1e-4f;
    });
    EXPECT_TRUE(atCorner);
}

TEST_F(FoldingViews, TheFoldPointFollowsTheSideBeforeTheFold) {
    struct Case {
        D last;
        D next;
        // A pointer to member names the corner in the table, and is resolved against the view only
        // when the case runs.
        const Engine::Ref<Engine::Transform> VisualFoldingPiece::*corner;
    };
    const Case cases[] = {{D::None, D::None, &VisualFoldingPiece::bottomLeftPivot},
                          {D::Top, D::Left, &VisualFoldingPiece::bottomLeftPivot},
                          {D::Bottom, D::Right, &VisualFoldingPiece::bottomRightPivot},
                          {D::Top, D::Top, &VisualFoldingPiece::bottomRightPivot},
                          {D::Left, D::Bottom, &VisualFoldingPiece::bottomLeftPivot},
                          {D::Right, D::Top, &VisualFoldingPiece::topLeftPivot},
                          {D::Left, D::Left, &VisualFoldingPiece::topLeftPivot}};
    for (const Case& c : cases) {
        // Sets the direction the view was last folded to, which the calculation below combines
        // with the next one. Top then Left gives the bottom left corner, but Left then Left the
        // top left.
        view->HandleStatesFromDirectionAndSize(c.last, 4, true);
        const Engine::Vector3 got = view->CalculatePivotWorldPosition(c.next);
        const Engine::Vector3 want = (view->*c.corner)->position();
        EXPECT_NEAR(got.x, want.x, 1e-4f) << static_cast<int>(c.last) << "->" << static_cast<int>(c.next);
        EXPECT_NEAR(got.y, want.y, 1e-4f) << static_cast<int>(c.last) << "->" << static_cast<int>(c.next);
    }
}

TEST_F(FoldingViews, AShapeWithoutAnEntryShowsNothingAndPlaysNothing) {
    FoldingState* state = view->GetVisualPiece()->Piece()->GetState<FoldingState>();
    ASSERT_NE(state, nullptr);
    state->AddFold(D::Top); // the cells have not changed: no shape of 4 cells folded to the top
    // The full shape shown before is hidden as well; an unknown shape does not fall back on the
    // last one that matched.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Running(*b.root, FoldEffect()).empty());
    EXPECT_TRUE(sounds->names.empty());
}

TEST_F(FoldingViews, LeavingTheBoardPlaysTheDeathUnlessThroughAPortal) {
    IPiece* piece = view->GetVisualPiece()->Piece();
    // The event is raised by hand while the piece stays on the board, which allows a second
    // removal of the same piece below.
    piece->Removed().Raise();
    EXPECT_EQ(Running(*b.root, view->deathEffect).size(), 1u);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"FoldingBlock_Death"});
    // The state must be in place before the event is raised again, since the view looks for it
    // when it hears the removal.
    piece->States().AddState(std::make_shared<PortalEntryState>());
    piece->Removed().Raise();
    // Still the one effect of the first removal, which keeps running because no frame has passed.
    EXPECT_EQ(Running(*b.root, view->deathEffect).size(), 1u);
    EXPECT_EQ(sounds->names.size(), 1u);
}

} // namespace
} // namespace FoldingPieceViewTest
