/*
 * Drives the HUD against a real session and checks goal slots, the moves counter, flying pieces
 * and difficulty theming. A harness session joins the board, the HUD and the session, so a click
 * on a cell travels through the session's moves event to the counter's label. Tests that destroy
 * the HUD themselves also clear the harness's pointer to it. The world is declared before the
 * session in each test, so it is destroyed after it.
 */
#include "board/engine/play/GoalsTracker.h"
#include "game/gameboard_core/theming/DifficultySprite.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/level_flow/PauseView.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/gameboard_core/BoardHudHarness.h"

#include <gtest/gtest.h>
#include <vector>

namespace GameHudTest {

using namespace BoardHudTesting;

// Reads the positions in child order, so a comparison checks the order of the slots as well as
// their spacing.
std::vector<float> SlotPositions(const BrisevaleGameboardGameCoreHud& hud) {
    std::vector<float> xs;
    Engine::Transform* slots = hud.GoalsPivot()->transform();
    for (int i = 0; i < slots->childCount(); ++i)
        xs.push_back(slots->GetChild(i)->GetComponent<Engine::UI::RectTransform>()->anchoredPosition().x);
    return xs;
}

// Returns a reference, not a copy, so use it before the HUD is destroyed.
const std::string& MovesText(const BrisevaleGameboardGameCoreHud& hud) {
    return hud.movesCounter->movesLabel->text();
}

TEST(GameHudTest, OneSlotPerGoalCentredOnTheRowWithTheGoalsAmounts) {
    // Slots are 180 apart and centred on zero, so slot i of n sits at (i - (n - 1) / 2) * 180.
    // With four goals the first is at -1.5 * 180 = -270 and the last at 270.
    const std::vector<std::vector<float>> expected = {{0}, {-90, 90}, {-180, 0, 180}, {-270, -90, 90, 270}};
    for (int n = 1; n <= 4; ++n) {
        // A new world and session for each count, so slots from the previous round cannot be
        // counted again.
        GoalVisualsWorld world;
        HudSession s(world, NineByNineWithGoals(n));
        ASSERT_TRUE(s.Ready());
        EXPECT_EQ(SlotPositions(*s.hud), expected[static_cast<std::size_t>(n - 1)]) << n << " goals";
        const auto goals = s.session->Goals()->GetRemainingGoals();
        ASSERT_EQ(goals.size(), static_cast<std::size_t>(n));
        BrisevaleGameboardGameCoreCollectGoalPanel* panel = s.hud->CollectGoalPanel();
        for (const auto& goal : goals) {
            VisualGoalSlot* slot = panel->SlotOf(*goal);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->GoalAmountLeft(), 10);
            EXPECT_EQ(slot->gameObject()->layer(), 5);
            // Where a piece flies to, and the size it takes, must come from the goal's own slot.
            EXPECT_EQ(panel->GetFinalPosition(*goal), slot->GetPivotPosition());
            EXPECT_EQ(panel->GetGoalIconSize(*goal), slot->GetVisualPivotSize());
        }
    }
}

TEST(GameHudTest, SetupPutsTheHudOnTheParentsLayerAndTheTemplateCarriesThePauseButton) {
    GoalVisualsWorld world;
    HudSession s(world, NineByNineWithGoals(2), {.hudLayer = 7});
    ASSERT_TRUE(s.Ready());
    // Checks the root and a nested object, since a layer set on the root alone would leave its
    // children behind.
    for (Engine::Transform* t : {s.hudObject->transform(), s.hud->MovesPivot()->transform()})
        EXPECT_EQ(t->gameObject()->layer(), 7);
    EXPECT_NE(s.hudObject->GetComponentInChildren<Client::LevelFlow::PauseButton>(), nullptr);
    EXPECT_EQ(s.hud->MovesPivot(), s.hud->movesCounter->GetComponent<Engine::UI::RectTransform>());
    // The same container whose children SlotPositions reads.
    EXPECT_EQ(s.hud->GoalsPivot(), s.hud->CollectGoalPanel()->slotContainer.get());
}

TEST(GameHudTest, TheMovesCounterFollowsTheSessionUntilItIsDestroyed) {
    GoalVisualsWorld world;
    HudSession s(world, BoardTest::ReadFixture("levels/good_9x9.json"));
    ASSERT_TRUE(s.Ready());
    const std::int32_t start = s.session->GetMovesLeft();
    EXPECT_EQ(MovesText(*s.hud), std::to_string(start));
    // A listener that came after the counter keeps hearing the session when the counter goes.
    std::vector<std::int32_t> heard;
    // Subscribes after the counter did, to show that removing an earlier subscriber leaves a later
    // one in place. The list is declared first because the callback writes to it by reference.
    auto listening =
        s.session->MovesChanged().Subscribe([&heard](std::int32_t moves) { heard.push_back(moves); });
    // The board has to come to rest before the click, which is expected to clear a cluster and
    // cost exactly one move.
    ASSERT_TRUE(s.Settle());
    auto* clusters = s.board->GetSystem<ClusterSystem>();
    s.ClickAt(*BoardTest::FirstClearableCell(s.board->Cells(), *clusters));
    ASSERT_EQ(s.session->GetMovesLeft(), start - 1);
    EXPECT_EQ(MovesText(*s.hud), std::to_string(start - 1));

    Engine::Object::DestroyImmediate(s.hudObject);
    // The harness still holds this pointer, which now refers to a destroyed object.
    s.hudObject = nullptr;
    // Raised by hand without a move being played. The listener must add start - 2 to the start - 1
    // from the click, and the destroyed counter must not be called.
    s.session->MovesChanged().Raise(start - 2);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{start - 1, start - 2}));
    EXPECT_EQ(s.session->MovesChanged().Count(), 1u) << "the destroyed counter left nothing behind";
}

TEST(GameHudTest, CountersComeAndGoInAnyOrderAndASecondSetupMovesTheCounter) {
    GoalVisualsWorld world;
    HudSession s(world, BoardTest::ReadFixture("levels/good_9x9.json"));
    ASSERT_TRUE(s.Ready());
    Engine::GameObject* other = Engine::GameObject::Create("OtherCounter");
    auto* counter = other->AddComponent<BrisevaleGameboardGameCoreMovesCounter>();
    counter->Setup(s.session);
    // Setting up again must replace the first subscription. If it added another, the count would
    // be 3 instead of 2.
    counter->Setup(s.session);
    EXPECT_EQ(s.session->MovesChanged().Count(), 2u) << "the HUD's counter and this one, once";
    // The counter set up first goes first: the later one still shows.
    Engine::Object::DestroyImmediate(s.hudObject);
    s.hudObject = nullptr;
    EXPECT_EQ(s.session->MovesChanged().Count(), 1u);
    // A counter without a label shows nothing and raises nothing.
    EXPECT_NO_THROW(s.session->MovesChanged().Raise(3));
    // With the last counter gone the count goes from 1 to 0, so counters unsubscribe properly in
    // either order.
    Engine::Object::DestroyImmediate(other);
    EXPECT_EQ(s.session->MovesChanged().Count(), 0u);
}

TEST(GameHudTest, PiecesTransferredInOneFrameStepBackInDepthAndTheNextFrameStartsAgain) {
    GoalVisualsWorld world;
    HudSession s(world, NineByNineWithGoals(1));
    ASSERT_TRUE(s.Ready());
    BrisevaleGameboardGameCoreCollectGoalPanel* panel = s.hud->CollectGoalPanel();
    IGoalData& goal = *s.session->Goals()->GetRemainingGoals().front();
    // Sends a new piece from the same place each time, so a difference in the returned depth comes
    // from the panel's step and not from the start position.
    const auto transfer = [&] {
        Engine::GameObject* piece = Engine::GameObject::Create("Flying");
        piece->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        panel->TransferFlyingPieceToPanelLayer(*piece, goal);
        EXPECT_EQ(piece->transform()->parent(), panel->animatingPivot->transform());
        EXPECT_EQ(piece->layer(), panel->animatingPivot->gameObject()->layer());
        return piece->transform()->localPosition().z;
    };
    // The depths are compared with each other, because the local value also depends on how the
    // board position maps into the panel.
    const float first = transfer();
    const float second = transfer();
    EXPECT_FLOAT_EQ(second - first, -0.25f);
    // Two transfers at -0.25 each add up to -0.5. The frame below sets the sum back to zero, so
    // the third piece lands at the first one's depth.
    EXPECT_FLOAT_EQ(panel->AddedZValue(), -0.5f);
    s.Frame();
    EXPECT_FLOAT_EQ(panel->AddedZValue(), 0.0f);
    EXPECT_FLOAT_EQ(transfer(), first);
}

TEST(GameHudTest, ATransferredPieceKeepsItsPlaceAndSizeOnScreenOnOverlayAndCameraCanvases) {
    // Both canvas modes are tried, since the transfer must give the same picture under each.
    for (const auto mode :
         {Engine::UI::RenderMode::ScreenSpaceOverlay, Engine::UI::RenderMode::ScreenSpaceCamera}) {
        GoalVisualsWorld world;
        HudSession s(world, NineByNineWithGoals(2), {.mode = mode});
        ASSERT_TRUE(s.Ready());
        BrisevaleGameboardGameCoreCollectGoalPanel* panel = s.hud->CollectGoalPanel();
        Engine::GameObject* piece = Engine::GameObject::Create("Flying");
        piece->transform()->SetPosition({-1.5f, 3.0f, 0.0f});
        const Engine::Vector2 before = s.BoardToScreen(piece->transform()->position());
        // A second point one local unit along the piece's x axis. Its distance from the origin on
        // screen measures the piece's drawn width.
        const Engine::Vector2 unitBefore = s.BoardToScreen(piece->transform()->TransformPoint({1, 0, 0}));
        panel->TransferFlyingPieceToPanelLayer(*piece, *s.session->Goals()->GetRemainingGoals().front());
        // After the transfer the piece belongs to the panel, so its place on screen is worked out
        // through the canvas instead of the board.
        const Engine::Vector2 after = s.CanvasToScreen(piece->transform()->position());
        const Engine::Vector2 unitAfter = s.CanvasToScreen(piece->transform()->TransformPoint({1, 0, 0}));
        EXPECT_NEAR(after.x, before.x, 0.5f) << static_cast<int>(mode);
        EXPECT_NEAR(after.y, before.y, 0.5f) << static_cast<int>(mode);
        // Compares widths rather than end points, so a small shift in position does not count as a
        // change in size.
        EXPECT_NEAR(unitAfter.x - after.x, unitBefore.x - before.x, 0.5f) << static_cast<int>(mode);
    }
}

TEST(GameHudTest, GoalNumbersReachTheirOwnSlotAndDifficultyThemesTheBar) {
    GoalVisualsWorld world;
    HudSession s(world, NineByNineWithGoals(2), {.difficulty = LevelDifficulty::Hard});
    ASSERT_TRUE(s.Ready());
    BrisevaleGameboardGameCoreCollectGoalPanel* panel = s.hud->CollectGoalPanel();
    const auto goals = s.session->Goals()->GetRemainingGoals();
    // The number is the amount to take off, not the new total: 10 - 1 leaves 9 in this slot, and
    // the other stays at 10.
    panel->UpdateGoalNumber(*goals[0], 1);
    EXPECT_EQ(panel->SlotOf(*goals[0])->GoalAmountLeft(), 9);
    EXPECT_EQ(panel->SlotOf(*goals[1])->GoalAmountLeft(), 10);

    auto* bar = s.hudObject->transform()->Find("TopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetComponent<Engine::UI::Image>()->sprite()->name(), "HudBarHard");
    // The theme can change after setup as well, not just through the difficulty the session
    // started with.
    s.hud->SetDifficulty(LevelDifficulty::VeryHard);
    EXPECT_EQ(bar->GetComponent<Engine::UI::Image>()->sprite()->name(), "HudBarSuperHard");

    // Without a theme the call is ignored.
    s.hudObject->GetComponent<DifficultySpriteTheme>()->SetEnabled(false);
    Engine::Object::DestroyImmediate(s.hudObject->GetComponent<DifficultySpriteTheme>());
    EXPECT_NO_THROW(s.hud->SetDifficulty(LevelDifficulty::Normal));
    // The bar keeps its last sprite, which shows that the request for Normal had no effect.
    EXPECT_EQ(bar->GetComponent<Engine::UI::Image>()->sprite()->name(), "HudBarSuperHard");
}

} // namespace GameHudTest
