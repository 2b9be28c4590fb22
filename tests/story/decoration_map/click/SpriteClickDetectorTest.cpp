#include "story/decoration_map/click/SpriteClickDetector.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/decoration_map/input/MapInput.h"

#include <gtest/gtest.h>

namespace SpriteClickDetectorTest {

using namespace KorvaneModules::Map;

class SpriteClickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(400, 800);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        panel = Engine::GameObject::Create("Panel", canvas->transform());
        // A 100x100 panel at the screen's centre.
        Engine::UI::RectTransform::Of(panel)->SetSizeDelta({100, 100});
        panel->AddComponent<Engine::UI::Image>();
        detector = Engine::GameObject::Create("Sprite")->AddComponent<SpriteClickDetector>();
        detector->OnClick = [this] { ++clicks; };
        player.Step(0.02);
    }
    void Frame() { player.Step(0.02); }

    Engine::Player player;
    Engine::GameObject* panel = nullptr;
    SpriteClickDetector* detector = nullptr;
    int clicks = 0;
};

TEST_F(SpriteClickFixture, OnlyALoneTouchOffTheUiClicks) {
    detector->OnRelease();
    EXPECT_EQ(clicks, 0) << "no touch at all, as with a plain mouse release";

    Engine::Input::QueueTouchDown(0, {40, 40});
    Frame();
    detector->OnRelease();
    EXPECT_EQ(clicks, 1);

    Engine::Input::QueueTouchDown(1, {60, 60});
    Frame();
    detector->OnRelease();
    EXPECT_EQ(clicks, 1) << "one finger of a pinch";
}

TEST_F(SpriteClickFixture, ATouchOverTheUiIsNoClick) {
    Engine::Input::QueueTouchDown(0, {200, 400});
    Frame();
    EXPECT_TRUE(SpriteClickDetector::IsOverUI());
    detector->OnRelease();
    EXPECT_EQ(clicks, 0);
    panel->SetActive(false);
    EXPECT_FALSE(SpriteClickDetector::IsOverUI());
}

// A 100x100 sprite whose collider the map camera sees at the screen's bottom-left quarter, so
// that the canvas panel at the centre stays clear of it: the engine's side of a tap, down and up.
class SpriteColliderFixture : public SpriteClickFixture {
protected:
    void SetUp() override {
        SpriteClickFixture::SetUp();
        auto* cameraObject = Engine::GameObject::Create("MapCamera");
        auto* cam = cameraObject->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(400);
        cameraObject->transform()->SetPosition({200, 400, -10});
        detector->camera = cam;
        detector->transform()->SetPosition({100, 200, 0});
        detector->transform()->SetLocalScale({100, 100, 1});
        Frame();
    }
    // One finger down at `down`, moved to `up` and lifted there, a frame each.
    void Press(Engine::Vector2 down, Engine::Vector2 up) {
        Engine::Input::QueueTouchDown(0, down);
        Frame();
        Engine::Input::QueueTouchMove(0, up);
        Frame();
        Engine::Input::QueueTouchUp(0, up);
        Frame();
        Frame();
    }
};

TEST_F(SpriteColliderFixture, APressThatWentDownOnTheColliderClicksWhenLifted) {
    struct Case {
        const char* what;
        Engine::Vector2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"a tap on the sprite", {100, 200}, {100, 200}, 1},
        {"a tap at the collider's edge", {148, 248}, {148, 248}, 1},
        {"a tap beside it", {160, 200}, {160, 200}, 0},
        {"a press beside it lifted on it", {300, 100}, {100, 200}, 0},
        {"a press on it lifted elsewhere", {100, 200}, {300, 100}, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Press(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(SpriteColliderFixture, NoClickFromAPinchOrAPressOverTheUiOrAHiddenSprite) {
    // Two fingers on the sprite; the first lifted while the second still holds.
    Engine::Input::QueueTouchDown(0, {90, 190});
    Engine::Input::QueueTouchDown(1, {110, 210});
    Frame();
    Engine::Input::QueueTouchUp(0, {90, 190});
    Frame();
    Engine::Input::QueueTouchUp(1, {110, 210});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0) << "a pinch over the sprite";

    // The panel stretched over the sprite.
    Engine::UI::RectTransform::Of(panel)->SetSizeDelta({400, 800});
    Press({100, 200}, {100, 200});
    EXPECT_EQ(clicks, 0) << "under a panel of the UI";
    panel->SetActive(false);

    // Hidden between press and release, shown again: the old press is forgotten.
    Engine::Input::QueueTouchDown(0, {100, 200});
    Frame();
    detector->gameObject()->SetActive(false);
    Engine::Input::QueueTouchUp(0, {100, 200});
    Frame();
    detector->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(clicks, 0) << "a sprite hidden while pressed";
    Press({100, 200}, {100, 200});
    EXPECT_EQ(clicks, 1) << "the next tap once shown";
}

// While the map's input is blocked (a level session runs over it), a tap on the sprite is none.
TEST_F(SpriteColliderFixture, NoClickWhileTheMapsInputIsBlocked) {
    auto* blocker = detector->gameObject()->AddComponent<MapInputBlocker>();
    detector->blocker = blocker;
    blocker->AddBlock();
    Press({100, 200}, {100, 200});
    EXPECT_EQ(clicks, 0) << "a tap while blocked";

    // Pressed before the block, lifted while it holds, then lifted again once unblocked.
    blocker->RemoveBlock();
    Engine::Input::QueueTouchDown(0, {100, 200});
    Frame();
    blocker->AddBlock();
    Frame();
    blocker->RemoveBlock();
    Engine::Input::QueueTouchUp(0, {100, 200});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0) << "a press the block cut short";

    Press({100, 200}, {100, 200});
    EXPECT_EQ(clicks, 1) << "the next tap once unblocked";
}

} // namespace SpriteClickDetectorTest
