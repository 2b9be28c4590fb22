#include "tests/support/journeys/UiTree.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace UiTreeTest {
namespace {

using namespace Engine;
using namespace Engine::UI;
using TestSupport::Journeys::CheckScreen;
using TestSupport::Journeys::Violation;

constexpr int kWidth = 400;
constexpr int kHeight = 800;

// Overlay canvases in screen pixels: a view per canvas, drawn in sorting order.
class Scene {
public:
    Scene() {
        Screen::SetResolution(kWidth, kHeight);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    GameObject* View(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        return go;
    }

    // A full-screen image; it takes taps when `blocks`.
    void Backdrop(GameObject* view, bool blocks) {
        GameObject* go = Box(view, "Backdrop", {-kWidth / 2.0f, -kHeight / 2.0f}, {kWidth, kHeight});
        go->AddComponent<Image>()->SetRaycastTarget(blocks);
    }

    // A button of `size` with its bottom-left at `at` (screen pixels), showing `text` when given.
    GameObject* Button(GameObject* view, const std::string& name, Vector2 at, Vector2 size = {100, 50},
                       const std::string& text = "OK") {
        GameObject* go = Box(view, name, at - Vector2(kWidth / 2.0f, kHeight / 2.0f), size);
        go->AddComponent<Image>()->SetColor(Color(0.3f, 0.6f, 0.3f));
        go->AddComponent<Engine::UI::Button>();
        if (!text.empty()) {
            GameObject* label = GameObject::Create("Label", go->transform());
            auto* rect = RectTransform::Of(label);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetSizeDelta({0, 0});
            label->AddComponent<Text>()->SetText(text);
        }
        return go;
    }

    Player player;

private:
    static GameObject* Box(GameObject* parent, const std::string& name, Vector2 fromCentre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rect = RectTransform::Of(go);
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(fromCentre);
        return go;
    }
};

std::vector<std::string> Told(const std::vector<Violation>& found) {
    std::vector<std::string> out;
    for (const Violation& v : found)
        out.push_back(v.check + " @ " + v.view);
    return out;
}

TEST(UiTree, AScreenOfLabelledControlsInsideTheScreenBreaksNoRule) {
    Scene scene;
    GameObject* home = scene.View("MainView(Clone)", 0);
    scene.Backdrop(home, true);
    scene.Button(home, "Play", {150, 100});
    GameObject* icon = scene.Button(home, "Settings", {300, 700}, {50, 50}, "");
    auto texture = std::make_shared<Texture2D>(4, 4);
    icon->GetComponent<Image>()->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}));
    GameObject* dialog = scene.View("QuitView(Clone)", 1);
    scene.Backdrop(dialog, true);
    scene.Button(dialog, "QuitButton", {150, 400});
    scene.player.Step(0.016);

    EXPECT_THAT(Told(CheckScreen()), testing::IsEmpty());
    EXPECT_EQ(TestSupport::Journeys::ScreenName(), "MainView > QuitView");
    const auto views = TestSupport::Journeys::ShownViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(views[0].modal);
    EXPECT_TRUE(views[1].modal);
}

// Each case breaks one rule on an otherwise sound screen; the rule and the view are named.
TEST(UiTree, EachBrokenRuleIsToldWithItsView) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject* view)> build;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"a blank button",
         [](Scene& s, GameObject* v) {
             s.Button(v, "Blank", {100, 100}, {100, 50}, "");
         },
         {"label or icon @ Screen/Blank"}},
        {"a label of spaces",
         [](Scene& s, GameObject* v) {
             s.Button(v, "Spaces", {100, 100}, {100, 50}, "  ");
         },
         {"label or icon @ Screen/Spaces"}},
        {"a button over the left edge, told once for it and its label",
         [](Scene& s, GameObject* v) {
             s.Button(v, "Booster", {-40, 100});
         },
         {"inside the screen @ Screen/Booster"}},
        {"a control wholly off the screen",
         [](Scene& s, GameObject* v) {
             s.Button(v, "Booster", {-300, 100});
         },
         {"inside the screen @ Screen/Booster"}},
        {"a control in the notch",
         [](Scene& s, GameObject* v) {
             Screen::SetSafeArea(Rect(0, 0, kWidth, kHeight - 100));
             s.Button(v, "Pause", {300, 760}, {60, 40});
         },
         {"inside the safe area @ Screen/Pause"}},
        {"two dialogs at once, the upper without a backdrop of its own",
         [](Scene& s, GameObject*) {
             GameObject* first = s.View("Dialog1", 1);
             s.Backdrop(first, true);
             s.Button(first, "Answer", {150, 200});
             // The second comes with a separate backdrop view, not one of its own.
             GameObject* backdrop = s.View("Backdrop2", 2);
             s.Backdrop(backdrop, true);
             GameObject* second = s.View("Dialog2", 3);
             s.Button(second, "Answer", {150, 400});
         },
         {"one modal dialog @ Dialog2"}},
        {"a dialog opened over another, which its backdrop covers",
         [](Scene& s, GameObject*) {
             for (int i = 1; i <= 2; ++i) {
                 GameObject* dialog = s.View("Dialog" + std::to_string(i), i);
                 s.Backdrop(dialog, true);
                 s.Button(dialog, "Answer", {150, 200.0f * static_cast<float>(i)});
             }
         },
         {}},
        {"a control of the screen drawn through the dialog",
         [](Scene& s, GameObject* v) {
             GameObject* hud = s.Button(v, "Hud", {0, 0}, {400, 60});
             auto* canvas = hud->AddComponent<Canvas>();
             canvas->SetOverrideSorting(true);
             canvas->SetSortingOrder(5);
             GameObject* dialog = s.View("Dialog", 1);
             s.Backdrop(dialog, true);
             s.Button(dialog, "Answer", {150, 400});
         },
         {"the top dialog takes the input @ Screen/Hud"}},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject* screen = scene.View("Screen", 0);
        scene.Backdrop(screen, true);
        c.build(scene, screen);
        scene.player.Step(0.016);
        EXPECT_EQ(Told(CheckScreen()), c.told) << c.name;
    }
}

// What the player cannot see breaks no rule: a curtain waiting off the screen, a faded button.
TEST(UiTree, WhatIsNotDrawnIsNotChecked) {
    Scene scene;
    GameObject* screen = scene.View("Screen", 0);
    GameObject* curtain = GameObject::Create("Curtain", screen->transform());
    auto* rect = RectTransform::Of(curtain);
    rect->SetSizeDelta({kWidth / 2.0f, kHeight});
    rect->SetAnchoredPosition({-kWidth, 0});
    curtain->AddComponent<Image>();
    GameObject* faded = scene.Button(screen, "Faded", {100, 100}, {100, 50}, "");
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    scene.player.Step(0.016);

    EXPECT_THAT(Told(CheckScreen()), testing::IsEmpty());
    EXPECT_EQ(TestSupport::Journeys::FindDrawn("Faded"), nullptr);
}

// Read once a frame, the screen is the frame's: a dialog opened between two frames shows at the next
// frame (or once forgotten), one closed and destroyed is never read from what was kept, and without
// the scope each question reads the tree as it stands.
TEST(UiTree, OncePerFrameKeepsTheFramesScreenUntilTheNextFrame) {
    using TestSupport::Journeys::OncePerFrame;
    using TestSupport::Journeys::ScreenName;
    Scene scene;
    GameObject* home = scene.View("MainView(Clone)", 0);
    scene.Backdrop(home, true);
    scene.Button(home, "Play", {150, 100});
    scene.player.Step(0.016);
    {
        OncePerFrame once;
        EXPECT_EQ(ScreenName(), "MainView");
        GameObject* dialog = scene.View("QuitView(Clone)", 1);
        scene.Backdrop(dialog, true);
        scene.Button(dialog, "QuitButton", {150, 400});
        EXPECT_EQ(ScreenName(), "MainView") << "kept until the frame ends";
        scene.player.Step(0.016);
        EXPECT_EQ(ScreenName(), "MainView > QuitView");
        EXPECT_NE(TestSupport::Journeys::FindDrawn("QuitButton"), nullptr);

        Object::DestroyImmediate(dialog);
        EXPECT_EQ(ScreenName(), "MainView") << "a destroyed view is read anew";
        EXPECT_EQ(TestSupport::Journeys::FindDrawn("QuitButton"), nullptr);

        home->SetActive(false);
        EXPECT_EQ(ScreenName(), "MainView");
        OncePerFrame::Forget();
        EXPECT_EQ(ScreenName(), "(nothing drawn)");
        home->SetActive(true);
    }
    home->SetActive(false);
    EXPECT_EQ(ScreenName(), "(nothing drawn)") << "outside the scope, read at each question";
}

// The views' names read alone are the names of the whole reading, in its order, and an object is
// found drawn alike: a view shows by any one graphic that is drawn, however far off the screen, and
// not by a faded, disabled or inactive one.
TEST(UiTree, TheViewsNamesAloneAreTheWholeReadingsNamesInItsOrder) {
    using TestSupport::Journeys::FindDrawn;
    using TestSupport::Journeys::OncePerFrame;
    using TestSupport::Journeys::ShownViewNames;
    using TestSupport::Journeys::ShownViews;
    Scene scene;
    scene.Button(scene.View("Top", 5), "Answer", {150, 400});
    scene.Backdrop(scene.View("Bottom", 0), true);
    GameObject* faded = scene.View("Faded", 2);
    scene.Button(faded, "FadedButton", {150, 200})->AddComponent<CanvasGroup>()->SetAlpha(0);
    scene.Button(scene.View("Disabled", 3), "DisabledButton", {150, 200}, {100, 50}, "")
        ->GetComponent<Image>()
        ->SetEnabled(false);
    GameObject* inactive = scene.View("Inactive", 4);
    scene.Button(inactive, "InactiveButton", {150, 200})->SetActive(false);
    // Only its label is drawn, and only its label is off the screen.
    GameObject* far = scene.Button(scene.View("Middle", 1), "Far", {150, 300});
    far->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    RectTransform::Of(far->transform()->GetChild(0)->gameObject())->SetAnchoredPosition({0, -2000});
    scene.player.Step(0.016);

    std::vector<std::string> whole;
    for (const auto& view : ShownViews())
        whole.push_back(view.name);
    EXPECT_EQ(whole, (std::vector<std::string>{"Bottom", "Middle", "Top"}));
    EXPECT_EQ(ShownViewNames(), whole);
    for (const std::string name : {"Answer", "Far", "FadedButton", "DisabledButton", "InactiveButton"}) {
        OncePerFrame namesAlone;
        const bool alone = FindDrawn(name) != nullptr;
        (void)ShownViews();
        EXPECT_EQ(alone, FindDrawn(name) != nullptr) << name;
        EXPECT_EQ(alone, name == "Answer" || name == "Far") << name;
    }

    // Kept once a frame, the names alone are read again once what showed a view is gone.
    OncePerFrame once;
    EXPECT_EQ(ShownViewNames(), whole);
    Object::DestroyImmediate(far->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(ShownViewNames(), (std::vector<std::string>{"Bottom", "Top"}));
}

} // namespace
} // namespace UiTreeTest
