/*
 * Builds the level testing views from their registered templates on a headless 540 by 960 engine
 * and checks them as a player would meet them. Parts are found by object name, buttons are pressed
 * through their click signal, and the results are read from texts, screen rectangles and recorded
 * GUI calls. Waiting views run in manual fibers, stepped by the test. The last test renders the
 * level list offscreen, saves it as a PNG and samples a few pixels.
 */
#include "devtools/level_testing/views/TestingViews.h"

#include "devtools/fps_overlay/FPSOverlay.h"
#include "devtools/level_testing/front_end/BoostersBar.h"
#include "devtools/level_testing/front_end/FrontEnd.h"
#include "devtools/level_testing/tester/LevelTesterScene.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/devtools/level_testing/FrontEndDoubles.h"
#include "tests/devtools/level_testing/LevelTestingDoubles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace BoardEngineLevelTesting;

// Searches depth first, starting with the root itself, and returns the first match in child order
// or null. Where a name occurs more than once, search from a nearer parent.
Engine::GameObject* FindChild(Engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    Engine::Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* found = FindChild(*t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

class TestingViewsTest : public ::testing::Test {
protected:
    // The templates are registered before a test asks assets for a view.
    void SetUp() override { RegisterLevelTestingViewTemplates(); }
    void Frame() { player.Step(1.0 / 60.0); }

    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(540, 960)};
    ViewAssets assets;
};

TEST_F(TestingViewsTest, TheMessageViewShowsTheResultAndEndsOnDismissOrContinue) {
    struct Case {
        const char* name;
        bool won;
        const char* button;
        std::int32_t expectedMoves;
    };
    for (const Case& c : std::vector<Case>{{"lost, continued", false, "ContinueButton", 5},
                                           {"lost, dismissed", false, "OkButton", 0},
                                           {"won, dismissed", true, "OkButton", 0}}) {
        ITestingMessageView* view = assets.CreateMessageView();
        ASSERT_NE(view, nullptr);
        Fibers::Fiber show(view->ShowMessage(c.won ? "CompletedGoals" : "OutOfMoves", c.won),
                           Fibers::FiberBucket::Manual);
        // The first step puts the message up and leaves the fiber waiting, so the objects can be
        // looked at before a button is pressed.
        show.Step();
        Engine::GameObject& root = *view->gameObject();
        EXPECT_EQ(FindChild(root, "Won")->activeSelf(), c.won) << c.name;
        EXPECT_EQ(FindChild(root, "Lost")->activeSelf(), !c.won) << c.name;
        EXPECT_EQ(FindChild(root, "Text")->GetComponent<Engine::UI::Text>()->text(),
                  c.won ? "CompletedGoals" : "OutOfMoves");
        EXPECT_FALSE(show.IsTerminated());
        // The click is noticed when the fiber is next stepped, not inside Invoke, hence the second
        // step before the checks.
        FindChild(root, c.button)->GetComponent<Engine::UI::Button>()->onClick().Invoke();
        show.Step();
        EXPECT_TRUE(show.IsTerminated()) << c.name;
        EXPECT_EQ(view->AddMovesToAttemptResult(), c.expectedMoves) << c.name;
        // Shown again after the dismissal, it ends at once.
        Fibers::Fiber again(view->ShowMessage("x", false), Fibers::FiberBucket::Manual);
        // Step returning false means that the fiber ended on its first step, with no new click.
        EXPECT_FALSE(again.Step());
        // A Ref turns false once its object is destroyed, which a plain pointer can't tell. The
        // frame after DestroyView gives the engine the chance to carry the destruction out.
        Engine::Ref<Engine::GameObject> object(&root);
        view->DestroyView();
        Frame();
        EXPECT_FALSE(object) << c.name;
    }
}

// Measures an object in screen pixels from two opposite world corners, 0 at the lower left and 2
// at the upper right. The object has to sit under a Canvas, whose root does the conversion.
Engine::Rect ScreenRect(Engine::GameObject& object) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    auto* root = object.GetComponentInParent<Engine::UI::Canvas>()->rootCanvas();
    // Updates the root canvas before measuring, as no engine frame need have run since the view
    // was made.
    root->UpdateRoot();
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector2 low = root->CanvasWorldToScreen(corners[0]);
    const Engine::Vector2 high = root->CanvasWorldToScreen(corners[2]);
    return Engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// On a phone-sized window the panel, its buttons and their labels stay on the screen and inside
// the panel: sized in screen pixels they ran off both sides.
TEST_F(TestingViewsTest, TheMessageViewFitsAPhoneSizedScreen) {
    ITestingMessageView* view = assets.CreateMessageView();
    ASSERT_NE(view, nullptr);
    Fibers::Fiber show(view->ShowMessage("OutOfMoves", false), Fibers::FiberBucket::Manual);
    show.Step();
    Engine::GameObject& root = *view->gameObject();
    const Engine::Rect panel = ScreenRect(*FindChild(root, "Panel"));
    EXPECT_GE(panel.xMin(), 0.0f);
    EXPECT_LE(panel.xMax(), 540.0f);
    for (const char* name : {"OkButton", "ContinueButton"}) {
        const Engine::Rect button = ScreenRect(*FindChild(root, name));
        EXPECT_GE(button.xMin(), panel.xMin()) << name;
        EXPECT_LE(button.xMax(), panel.xMax()) << name;
        // The label is looked up below its own button, since both buttons have a child called
        // "Label".
        const auto* label = FindChild(*FindChild(root, name), "Label")->GetComponent<Engine::UI::Text>();
        // Pixels per layout unit: a button 200 units wide that covers 100 pixels gives 0.5. The
        // font size is in layout units, so it needs this factor before it can be compared with
        // pixel widths.
        const float scale = button.width / Engine::UI::RectTransform::Of(FindChild(root, name))->rect().width;
        // Estimates the label's width as characters times scaled font size times the advance per
        // em, so no glyphs have to be measured.
        EXPECT_LE(static_cast<float>(label->text().size()) * label->fontSize() * scale *
                      Engine::UI::Text::kAdvancePerEm,
                  button.width)
            << name;
    }
    EXPECT_FALSE(
        ScreenRect(*FindChild(root, "OkButton")).Overlaps(ScreenRect(*FindChild(root, "ContinueButton"))));
    view->DestroyView();
    Frame();
}

TEST_F(TestingViewsTest, TheGameViewShowsTheMovesAndHandsTheBoosterUtilityToTheBar) {
    auto journal = std::make_shared<std::vector<std::string>>();
    LevelTestingDoubles::Session session(journal);
    session.movesLeft = 7;
    FrontEndDoubles::BoosterUtility utility({"hammer"}, {"Hammer"});
    session.boosterUtility = &utility;
    ITestingGameView* view = assets.CreateGameView();
    ASSERT_NE(view, nullptr);
    view->Init(session, nullptr);
    Engine::GameObject& root = *view->gameObject();
    auto* moves = FindChild(root, "Moves")->GetComponent<Engine::UI::Text>();
    EXPECT_EQ(moves->text(), "Moves: 7");
    // Raises the signal by hand; the session's movesLeft stays 7, so the new text must come from
    // the signal's argument.
    session.MovesChanged()(6);
    EXPECT_EQ(moves->text(), "Moves: 6");
    EXPECT_EQ(root.GetComponent<BoardEngineLevelTestingIMGUIBoosters>()->BoosterUtility(), &utility);
    // The bar draws during an engine frame, so there are GUI calls to count only after one has
    // run.
    Frame();
    EXPECT_NE(Engine::GUI::calls().size(), 0u) << "the boosters bar draws";

    Engine::Ref<Engine::GameObject> object(&root);
    view->DestroyView();
    session.MovesChanged()(5); // must not reach the destroyed view
    Frame();
    EXPECT_FALSE(object);
    // The frame just stepped recorded no GUI calls, so the boosters bar went away together with
    // the view.
    EXPECT_TRUE(Engine::GUI::calls().empty());
}

TEST(GoalSlotTest, TheAmountNeverGoesBelowNothing) {
    Engine::Player player;
    auto* slot = Engine::GameObject::Create("Slot")->AddComponent<BoardEngineLevelTestingGoalSlot>();
    struct Case {
        std::int32_t start;
        std::int32_t collected;
        std::int32_t expected;
    };
    // 2 - 5 would be -3 and is held at 0, while a negative count raises the amount: 3 - (-1) is 4.
    for (const Case& c : std::vector<Case>{{5, 2, 3}, {2, 5, 0}, {0, 1, 0}, {3, -1, 4}}) {
        slot->amount = c.start;
        slot->DecreaseAmount(c.collected);
        EXPECT_EQ(slot->amount, c.expected) << c.start << " - " << c.collected;
    }
}

// The tester's first screen as a player sees it: the level list over the dark panel, with the
// frame-rate overlay in the top left corner.
TEST(LevelTesterScreenshotTest, TheLevelListAndTheOverlayRenderOffscreen) {
    // The last argument 0 keeps a video driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int kWidth = 540;
    constexpr int kHeight = 960;
    Engine::Player player{std::make_unique<Engine::HeadlessBackend>(kWidth, kHeight)};
    // A static switch, so it must be turned off again for later tests.
    BoardEngineLevelTestingIMGUIFrontEnd::showFPS = true;
    LevelTesterServices services;
    services.levelDatabases =
        std::make_shared<FrontEndDoubles::Getter>(std::make_shared<FrontEndDoubles::Database>(25));
    services.levelRecorder = std::make_shared<FrontEndDoubles::Recorder>();
    BoardEngineLevelTestingMainView& mainView = LevelTesterScene::CreateMainView(services);
    Fibers::Fiber select(mainView.WaitForLevelSelected(std::make_shared<LevelAssetResult>()),
                         Fibers::FiberBucket::Manual);
    // Forty frames, about two thirds of a second, let the list and the overlay's bars build up.
    // The engine and the wait for a selection advance in turn.
    for (int i = 0; i < 40; ++i) {
        player.Step(1.0 / 60.0);
        select.Step();
    }
    // Reset here, before the skip and the fatal check below can leave the test early. The picture
    // is built from frames already run.
    BoardEngineLevelTestingIMGUIFrontEnd::showFPS = false;
    std::string error;
    auto shot = Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), kWidth, kHeight, error);
    // A machine without offscreen rendering skips the pixel checks instead of failing them.
    if (!shot) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const auto artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "level_tester_list.png", std::ios::binary) << shot->EncodeToPNG();

    // Texture rows count from the bottom; these points are from the top.
    auto at = [&](int x, int y) { return shot->GetPixel32(x, kHeight - 1 - y); };
    const Engine::GUICall* first = nullptr;
    for (const auto& c : Engine::GUI::calls())
        if (c.text == "1:Level0") first = &c;
    ASSERT_NE(first, nullptr);
    // Inside the first level button, left of its label, against the panel between the columns.
    const Engine::Color32 button =
        at(static_cast<int>(first->rect.x) + 4, static_cast<int>(first->rect.center().y));
    const Engine::Color32 panel = at(kWidth / 2, static_cast<int>(first->rect.center().y));
    EXPECT_NE(button, panel);
    // Near equal red, green and blue mean a grey panel; 8 leaves room for a slight tint.
    EXPECT_NEAR(panel.r, panel.g, 8);
    EXPECT_NEAR(panel.g, panel.b, 8);
    // The overlay's last bar stands green on its box's bottom edge (0.075 W + 0.24 W, 15 + 0.06 H).
    const int barX = static_cast<int>(0.075f * kWidth + 0.24f * kWidth) - 2;
    const int barY = static_cast<int>(15 + 0.06f * kHeight) - 2;
    const Engine::Color32 bar = at(barX, barY);
    // Green has to lead red and blue by more than 60, so neither the grey panel nor a yellow or
    // red bar would pass.
    EXPECT_GT(bar.g, bar.r + 60) << "a frame of a sixtieth is green";
    EXPECT_GT(bar.g, bar.b + 60);
}

} // namespace
