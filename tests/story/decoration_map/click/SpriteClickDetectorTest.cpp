#include "story/decoration_map/click/SpriteClickDetector.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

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

} // namespace SpriteClickDetectorTest
