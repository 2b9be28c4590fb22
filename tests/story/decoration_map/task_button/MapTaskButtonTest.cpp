/*
 * Checks a map task button by feeding it data, stepping an engine player by hand and reading back
 * the scene objects it drives. Each fixture test calls Initialize with two flags, a cost, an owned
 * amount and a tap callback, then reads the label, the scales or the visibility. Animation results
 * depend on stepped time, so the step counts have to fit the durations set in SetUp. CostText is
 * tested alone, without a scene.
 */
#include "story/decoration_map/task_button/MapTaskButton.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "story/decoration_map/camera/MapCamera.h"

#include <gtest/gtest.h>

namespace MapTaskButtonTest {

using namespace KorvaneModules::Map;

class MapTaskButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* cameraObject = Engine::GameObject::Create("Camera");
        cam = cameraObject->AddComponent<Engine::Camera>();
        mapCamera = cameraObject->AddComponent<MapCamera>();
        mapCamera->camera = cam;
        zoom = cameraObject->AddComponent<MapCameraZoom>();
        zoom->mapCamera = mapCamera;
        zoom->zoomOutLimit = 1000.0f;
        zoom->zoomInLimit = 200.0f;

        auto* buttonObject = Engine::GameObject::Create("TaskButton");
        pivot = Engine::GameObject::Create("Pivot", buttonObject->transform());
        notification = Engine::GameObject::Create("Notification", pivot->transform());
        // A sibling of the pivot, not its child: the zoom scale and the pulse or appear scale sit
        // on separate transforms and can be asserted apart.
        zoomPivot = Engine::GameObject::Create("ZoomPivot", buttonObject->transform());
        label = pivot->AddComponent<Engine::UI::Text>();
        sprite = pivot->AddComponent<Engine::SpriteRenderer>();
        button = buttonObject->AddComponent<MapTaskButton>();
        button->pivot = pivot;
        button->notification = notification;
        button->zoomPivot = zoomPivot;
        button->text = label;
        button->spriteRenderers = {sprite};
        button->normalColor = {0.5f, 0.5f, 0.5f, 1};
        button->cameraZoom = zoom;
        button->minZoomScale = 0.5f;
        button->maxZoomScale = 2.0f;
        button->wobbleIntensity = 1.2f;
        button->wobbleDuration = 0.2f;
        button->wobbleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        button->appearCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        button->appearDuration = 0.1f;
        player.Step(0.016);
    }

    Engine::Player player;
    Engine::Camera* cam = nullptr;
    MapCamera* mapCamera = nullptr;
    MapCameraZoom* zoom = nullptr;
    Engine::GameObject *pivot = nullptr, *notification = nullptr, *zoomPivot = nullptr;
    Engine::UI::Text* label = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
    MapTaskButton* button = nullptr;
};

// The arguments run owned then cost, the reverse of their order in the Initialize data.
TEST(MapTaskButtonText, ShowsOwnedStarsCappedAtTheCost) {
    struct Case {
        int owned, cost;
        const char* text;
    };
    for (const Case c : {Case{3, 5, "3/5"}, Case{7, 5, "5/5"}, Case{0, 0, "0/0"}})
        EXPECT_EQ(MapTaskButton::CostText(c.owned, c.cost), c.text);
}

TEST_F(MapTaskButtonFixture, PulsesOnlyWhileAffordable) {
    button->Initialize({false, false, 5, 7, {}});
    EXPECT_EQ(label->text(), "5/5");
    EXPECT_TRUE(notification->activeSelf());
    EXPECT_TRUE(button->IsPulsing());
    // Five steps of 0.03 s make 0.15 s, short of the 0.2 s wobble, so the scale is read in
    // mid-pulse.
    for (int i = 0; i < 5; ++i)
        player.Step(0.03);
    EXPECT_GT(pivot->transform()->localScale().x, 1.0f);

    // No frame is stepped before the checks: data that is no longer affordable must stop the
    // running pulse and reset the scale within the call.
    button->Initialize({false, false, 5, 3, {}});
    EXPECT_EQ(label->text(), "3/5");
    EXPECT_FALSE(notification->activeSelf());
    EXPECT_FALSE(button->IsPulsing());
    EXPECT_EQ(pivot->transform()->localScale(), Engine::Vector3(1, 1, 1));

    button->Initialize({false, false, 0, 0, {}});
    EXPECT_TRUE(button->IsPulsing()) << "a free task counts as affordable";
}

TEST_F(MapTaskButtonFixture, HidesAndPopsBackOnlyWhenAskedToAnimate) {
    button->Initialize({true, false, -1, -1, {}});
    EXPECT_FALSE(pivot->activeSelf());
    button->Initialize({false, false, 5, 1, {}});
    EXPECT_FALSE(pivot->activeSelf()) << "new data alone does not show the button";
    button->Initialize({false, true, 5, 1, {}});
    player.Step(0.016);
    EXPECT_TRUE(pivot->activeSelf());
    // Ten steps of 0.02 s make 0.2 s, twice the appear duration. One star of five starts no pulse,
    // so the scale must then rest at exactly 1.
    for (int i = 0; i < 10; ++i)
        player.Step(0.02);
    EXPECT_EQ(pivot->transform()->localScale(), Engine::Vector3(1, 1, 1));
    button->Initialize({false, true, 5, 1, {}});
    // A replay would be 0.016 s into a 0.1 s appearance here, where the linear curve from 0 is
    // still far from 1.
    player.Step(0.016);
    EXPECT_EQ(pivot->transform()->localScale(), Engine::Vector3(1, 1, 1)) << "no replay while visible";
}

TEST_F(MapTaskButtonFixture, FollowsTheZoomAndReportsTaps) {
    int taps = 0;
    button->Initialize({false, false, 5, 1, [&taps] { ++taps; }});
    // The second call must replace the first callback, since the single Click below has to count
    // one tap, not two.
    button->Initialize({false, false, 5, 1, [&taps] { ++taps; }});
    EXPECT_FLOAT_EQ(zoomPivot->transform()->localScale().x, 0.5f) << "zoom level 1 before any zoom";
    zoom->SetZoom(0.0f);
    EXPECT_FLOAT_EQ(zoomPivot->transform()->localScale().x, 2.0f);
    // Zoom 0 gives the maximum scale 2.0 and zoom 1 the minimum 0.5, so halfway is 2.0 - 0.5 * 1.5
    // = 1.25.
    zoom->SetZoom(0.5f);
    EXPECT_FLOAT_EQ(zoomPivot->transform()->localScale().y, 1.25f);
    // Tinted red first, so that finding normalColor after the click shows the colour was put back.
    sprite->SetColor({1, 0, 0, 1});
    button->Click();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(sprite->color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    button->transform()->SetPosition({0, 0, 7});
    // Only x and y are taken over: z stays 7 and the 100 is dropped, which keeps the button's
    // depth.
    button->RefreshPosition({3, 4, 100});
    EXPECT_EQ(button->transform()->position(), Engine::Vector3(3, 4, 7));
}

} // namespace MapTaskButtonTest
