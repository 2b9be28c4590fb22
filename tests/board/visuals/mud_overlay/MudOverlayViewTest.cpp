// The mud view over a real board: one faded-in picture, following the covered piece, hidden over
// fall-through cells, its destruction, the tap's click depth and the portal copy.

#include "board/engine/grid/BoardLayers.h"
#include "board/rules/mud_overlay/MudOverlay.h"
#include "board/visuals/mud_overlay/MudOverlayPlaceholderTemplate.h"
#include "board/visuals/mud_overlay/VisualMudOverlay.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace MudOverlayViewTest {
namespace {

using namespace ElementViewsTesting;

// Binds a real mud view on a one-row board and reads back what it draws, spawns and plays. The
// fixture searches the cell for the piece that carries the mud state, takes the overlay component
// from that piece's view and swaps in a recorder for sounds; the covered piece is reached through
// the overlay's state. Events are raised or routines stepped by hand, and board frames then let
// the view catch up. The click depth is plain arithmetic and is tested without a board.
class MudViews : public ::testing::Test {
protected:
    MudViews() : b({"m."}, {{'m', {NormalPiece(), {"mud"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        ASSERT_NE(b.PieceAt(0, 0, BoardLayer::Main), nullptr);
        // The mud's layer is not assumed: layers 0 to 3 are searched and the first piece with the
        // mud state wins, which passes over the normal piece in the same cell.
        for (std::int32_t layer = 0; layer < 4 && mud == nullptr; ++layer) {
            IPiece* piece = b.PieceAt(0, 0, layer);
            if (piece != nullptr && piece->GetState<MudOverlayState>() != nullptr) mud = piece;
        }
        ASSERT_NE(mud, nullptr);
        VisualPiece* view = b.ViewOf(mud);
        ASSERT_NE(view, nullptr);
        overlay = view->gameObject()->GetComponent<VisualMudOverlay>();
        ASSERT_NE(overlay, nullptr);
        // Injected once the board is built, so the recorder holds only sounds asked for after this
        // point.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    }
    std::size_t ShownPictures() const {
        std::size_t n = 0;
        for (const auto& sprite : overlay->uiSprites)
            n += sprite->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    ElementViewsBoard b;
    IPiece* mud = nullptr;
    VisualMudOverlay* overlay = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(MudViews, OnePictureShowsAndFadesInEachTimeTheViewIsBound) {
    ASSERT_EQ(overlay->uiSprites.size(), 3u);
    for (int round = 0; round < 4; ++round) {
        // Binding the same view again must undo the last round: a picture left on would make two,
        // and a kept alpha would not read 0.
        overlay->Bind();
        ASSERT_NE(overlay->ActiveSprite(), nullptr);
        EXPECT_EQ(ShownPictures(), 1u);
        EXPECT_TRUE(overlay->ActiveSprite()->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(overlay->ActiveSprite()->Alpha(), 0.0f);
        b.Frames(3);
        const float partway = overlay->ActiveSprite()->Alpha();
        EXPECT_GT(partway, 0.0f);
        b.Frames(30);
        EXPECT_FLOAT_EQ(overlay->ActiveSprite()->Alpha(), 1.0f);
    }
    EXPECT_FLOAT_EQ(overlay->visualsRoot->localPosition().y, VisualMudOverlay::VisualsRootY);
}

TEST_F(MudViews, TheMudStaysJustInFrontOfTheCoveredPiece) {
    VisualPiece* covered = b.ViewOf(overlay->State()->NormalPiece);
    ASSERT_NE(covered, nullptr);
    // Three different values, so swapped axes would show. Only z differs in the result, 0.5 - 0.01
    // = 0.49, and the smaller z is nearer the viewer.
    covered->transform()->SetLocalPosition({0.3f, 2.0f, 0.5f});
    b.Frames();
    const Engine::Vector3 at = overlay->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 0.3f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 0.49f);
}

TEST_F(MudViews, DestructionPlaysTheEffectAndTheSound) {
    // The death is raised by hand and no frame follows, so the effect and the sound must both
    // start inside the event.
    mud->DeathSequenceStarted().Raise();
    EXPECT_EQ(Running(*b.root, overlay->destroyParticleEffect).size(), 1u);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Mud_Destroyed"});
}

TEST_F(MudViews, ThePortalCopyFollowsTheOldViewUntilItIsSwitchedOff) {
    IPiece* covered = overlay->State()->NormalPiece;
    VisualPiece* oldView = b.ViewOf(covered);
    ASSERT_NE(oldView, nullptr);
    overlay->OnPortalEntry(covered);
    auto copies = Running(*b.root, overlay->mudOverlayPortalBoardEffect);
    ASSERT_EQ(copies.size(), 1u);
    const auto* copy = dynamic_cast<const MudOverlayPortalBoardEffect*>(copies[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->portalPiece->Sprite(), overlay->ActiveSprite()->Sprite());
    // The view moves after the copy is made, so a position taken only at entry would fail. The
    // copy keeps 0.1 in front of the view, measured in world space.
    oldView->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    b.Frames(2);
    EXPECT_NEAR(copy->pivot->position().z, oldView->transform()->position().z - 0.1f, 1e-4f);
    EXPECT_NEAR(copy->pivot->position().y, oldView->transform()->position().y, 1e-4f);
    oldView->gameObject()->SetActive(false);
    b.Frames(3);
    EXPECT_TRUE(Running(*b.root, overlay->mudOverlayPortalBoardEffect).empty()) << "back in its pool";
    oldView->gameObject()->SetActive(true);
}

TEST_F(MudViews, AnInvalidTapWobblesTheMudAndItsPieceAndPutsThemBack) {
    auto* tap = overlay->gameObject()->GetComponent<MudOverlayInvalidInputVisuals>();
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(tap->ShakePivot(), nullptr);
    VisualPiece* covered = b.ViewOf(overlay->State()->NormalPiece);
    // In the manual bucket the routine advances only when stepped here; the first step has to
    // reach the click effect.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(tap->RunCustomVisuals(b.ViewOf(mud), b.visualBoard));
    fiber.Step();
    EXPECT_EQ(Running(*b.root, tap->clickEffect).size(), 1u);
    bool turned = false;
    // Capped at 60 steps, so a wobble that never ends fails the check below instead of hanging the
    // run.
    for (int i = 0; i < 60 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        turned = turned || std::abs(covered->transform()->localEulerAngles().z) > 0.5f;
        b.Frames();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(turned) << "the covered piece wobbles too";
    // A unit quaternion with w = 1 is no rotation, so both are upright again.
    EXPECT_NEAR(covered->transform()->localRotation().w, 1.0f, 1e-4f);
    EXPECT_NEAR(tap->ShakePivot()->localRotation().w, 1.0f, 1e-4f);
}

// The depth is the view's z minus the offset's, capped at -1: -2 - 0.5 = -2.5 stays, while 3 - 1 =
// 2 becomes -1. x and y are added instead, 1 + 0.5 and 2 + 0.25.
TEST(MudClick, TheClickIsNeverAboveDepthMinusOne) {
    const struct {
        float viewZ, pivotZ, expected;
    } cases[] = {{0.0f, 0.5f, -1.0f}, {0.0f, 0.0f, -1.0f}, {-2.0f, 0.5f, -2.5f}, {3.0f, 1.0f, -1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(
            MudOverlayInvalidInputVisuals::ClickPosition({1.0f, 2.0f, c.viewZ}, {0.5f, 0.25f, c.pivotZ}).z,
            c.expected)
            << c.viewZ << " " << c.pivotZ;
    const Engine::Vector3 at =
        MudOverlayInvalidInputVisuals::ClickPosition({1.0f, 2.0f, 0.0f}, {0.5f, 0.25f, 0.0f});
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.y, 2.25f);
}

} // namespace
} // namespace MudOverlayViewTest
