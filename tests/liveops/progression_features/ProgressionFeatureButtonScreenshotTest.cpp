// Two progression side buttons on the home screen's left edge, drawn offscreen: the upper one
// locked in its preview with the unlock level, the lower one running; compared with the fixture
// within a tolerance, the actual picture kept in the build folder's "screenshots".

#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/SideButton.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace ProgressionFeatureTests {

namespace PF = FeaturesCommon::ProgressionFeature;

namespace ProgressionFeatureButtonScreenshotTest {
namespace {

// The screen resolution, the canvas size and the final comparison share these two numbers, so
// changing one of them also calls for a new fixture picture.
constexpr int kWidth = 240;
constexpr int kHeight = 420;

// Raycasts are turned off on the image so that a panel laid over the side button does not become a
// pointer target in front of it.
Engine::GameObject* Panel(Engine::GameObject* parent, const char* name, Engine::Vector2 size,
                          Engine::Color color) {
    auto* object = Engine::GameObject::Create(name, parent->transform());
    Engine::UI::RectTransform::Of(object)->SetSizeDelta(size);
    auto* image = object->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return object;
}

// Returns the text component with no words in it yet: the caller sets them, or the feature button
// does when it applies its preview state.
Engine::UI::Text* Label(Engine::GameObject* parent, Engine::Vector2 size, int fontSize) {
    auto* object = Engine::GameObject::Create("Label", parent->transform());
    Engine::UI::RectTransform::Of(object)->SetSizeDelta(size);
    auto* text = object->AddComponent<Engine::UI::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1, 1, 1));
    text->SetRaycastTarget(false);
    return text;
}

// The shipped placeholder side button with a progression button's two states over it.
PF::ProgressionFeatureButton* ProgressionButton(Engine::GameObject* canvas, Engine::Vector2 at) {
    Engine::GameObject* object = UiWidgetTests::NewSideButton();
    // The parent is set before the anchored position below, because an anchored position is
    // measured relative to the parent's rectangle.
    object->transform()->SetParent(canvas->transform(), false);
    auto* rect = Engine::UI::RectTransform::Of(object);
    rect->SetAnchoredPosition(at);
    auto* button = object->AddComponent<PF::ProgressionFeatureButton>();
    // The label is a child of the preview panel, so switching the panel off hides the unlock text
    // with it. Both have to be assigned before ButtonCreated runs, since that call writes the text
    // and picks the state to show.
    Engine::GameObject* preview =
        Panel(object, "Preview", {170, 170}, Engine::Color(0.25f, 0.25f, 0.3f, 0.92f));
    button->previewUnlockText = Label(preview, {170, 120}, 22);
    button->previewStateRoot = preview;
    // The counterpart of the preview panel. Both panels exist from the start, and the button's
    // state decides which one is active.
    Engine::GameObject* normal = Panel(object, "Normal", {120, 44}, Engine::Color(0.2f, 0.7f, 0.3f));
    Label(normal, {120, 44}, 24)->SetText("PLAY");
    Engine::UI::RectTransform::Of(normal)->SetAnchoredPosition({0, -70});
    button->normalStateRoot = normal;
    return button;
}

TEST(ProgressionFeatureButtonScreenshotTest, ALockedPreviewShowsItsUnlockLevelBesideARunningButton) {
    // The final 0 means an SDL_VIDEODRIVER already set in the environment is kept, so the test can
    // be run on another driver without editing it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared outside the inner block, so the resources are still alive when the player and
    // everything made after it are torn down.
    TestSupport::GameResources resources;
    {
        Engine::Player player;
        Engine::Screen::SetResolution(kWidth, kHeight);
        auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color(0.55f, 0.78f, 0.95f));
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform::Of(canvas->gameObject())->SetSizeDelta({kWidth, kHeight});

        // A feature unlocking at level 12, previewed from level 5, and the player at level 7.
        auto activation = std::make_shared<FakeActivation>();
        // Both activators share this progression, the configuration and the model, so a single
        // level drives both buttons. Progress counts from zero: 6 is level 7, which lies between
        // preview level 5 and unlock level 12 for the first feature and is past unlock level 1 for
        // the second.
        auto progression = std::make_shared<FakeProgression>();
        progression->progress = 6;
        auto configGetter = ConfigGetterOf({Entry("Locked", true, 12, 5), Entry("Running", true, 1)});
        auto store = std::make_shared<FlagsStore>();
        auto model = std::make_shared<PF::ProgressionFeaturesModel>(store, configGetter);
        auto locked = std::make_shared<PF::ProgressionFeatureActivator>(
            "Locked", activation, std::make_shared<FakeAssets>(), progression, configGetter, model,
            std::make_shared<FakeClient>());
        // The running feature needs an activation of its own; with a shared one, setting active
        // would switch on the locked feature too.
        auto runningActivation = std::make_shared<FakeActivation>();
        runningActivation->active = true;
        auto running = std::make_shared<PF::ProgressionFeatureActivator>(
            "Running", runningActivation, std::make_shared<FakeAssets>(), progression, configGetter, model,
            std::make_shared<FakeClient>());
        PF::ProgressionFeatureButtonController lockedController, runningController;
        // Init comes before ButtonCreated because the controller takes the state it shows on the
        // button from its activator.
        lockedController.Init(locked);
        runningController.Init(running);
        // The two buttons stand 200 units apart vertically (95 down to -105), more than the 170
        // unit height of the preview panel, so the panel does not cover the lower button.
        auto* lockedButton = ProgressionButton(canvas->gameObject(), {-20, 95});
        auto* runningButton = ProgressionButton(canvas->gameObject(), {-20, -105});
        lockedController.ButtonCreated(lockedButton, "Locked");
        runningController.ButtonCreated(runningButton, "Running");
        // Checked before drawing, so a wrong unlock level is reported as text instead of as a
        // picture difference.
        ASSERT_EQ(lockedButton->previewUnlockText.get()->text(), "Unlock at level \n12");

        // Runs three frames of a sixtieth of a second so that the scene has been updated and drawn
        // before the screen is compared.
        for (int i = 0; i < 3; ++i)
            player.Step(1.0 / 60.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", "progression_feature_buttons.png", kWidth,
                                         kHeight);
        // The controllers let go of their buttons first, while the buttons still exist; destroying
        // the canvas then removes both buttons as its children.
        lockedController.ButtonDestroyed();
        runningController.ButtonDestroyed();
        Engine::Object::DestroyImmediate(canvas->gameObject());
        Engine::Object::DestroyImmediate(camera->gameObject());
    }
}

} // namespace
} // namespace ProgressionFeatureButtonScreenshotTest

} // namespace ProgressionFeatureTests
