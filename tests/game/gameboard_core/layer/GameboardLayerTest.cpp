/*
 * Checks how the background is scaled to cover the camera's view, and how the camera layer owns
 * the board's world. The scale is first tested as plain arithmetic, then on an instantiated
 * template, where a refit happens on request or as a frame is stepped. Destruction is also checked
 * after stepping a frame, so the fixture's player has to outlive the objects made in a test.
 */
#include "game/gameboard_core/layer/GameboardLayer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace GameboardLayerTest {

using namespace BrisevaleGameboardGameCore;

TEST(CameraFittedBackgroundTest, CoversTheViewWithTheTexturesProportions) {
    struct Case {
        const char* name;
        Engine::Vector2 offset;
        // Width divided by height; 0 means there is no texture whose proportions must be kept.
        float textureAspect;
        Engine::Vector2 scale;
    };
    // An orthographic size of 10 at aspect 0.5: a view of 10 by 20, an area of 10.2 by 20.4.
    const Case cases[] = {
        {"square texture, centred", {0, 0}, 1.0f, {20.4f, 20.4f}},
        {"no texture takes the area", {0, 0}, 0.0f, {10.2f, 20.4f}},
        {"tall texture, one unit right: the area is 12.24 wide", {1, 0}, 0.5f, {12.24f, 24.48f}},
        {"offsets count on both sides, either sign", {-1, -2}, 0.0f, {12.24f, 24.48f}},
    };
    for (const Case& c : cases) {
        const Engine::Vector2 scale = CameraFittedBackground::FitScale({10, 20}, c.offset, c.textureAspect);
        EXPECT_NEAR(scale.x, c.scale.x, 1e-4f) << c.name;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-4f) << c.name;
    }
}

class GameboardLayerTest : public ::testing::Test {
protected:
    // The 500 by 1000 screen gives the aspect of 0.5 that the expected scales rest on. The
    // template has to be registered before a test instantiates it.
    GameboardLayerTest() {
        Engine::Screen::SetResolution(500, 1000);
        RegisterGameboardLayerTemplate();
    }
    // Runs one more frame so that objects passed to Destroy at the end of a test are gone before
    // the player is.
    ~GameboardLayerTest() override { player.Step(1.0 / 60); }
    Engine::Player player;
};

TEST_F(GameboardLayerTest, TheBackgroundRefitsOnlyWhenTheCameraOrItsPlaceChanges) {
    Engine::GameObject* object = Engine::Object::Instantiate(GameboardGamelayerPath);
    auto* layer = object->GetComponent<BrisevaleGameboardGameCoreLayer>();
    ASSERT_NE(layer->BoardCamera(), nullptr);
    layer->BoardCamera()->SetOrthographicSize(10.0f);
    auto* background = object->GetComponentInChildren<CameraFittedBackground>();
    ASSERT_NE(background, nullptr);
    auto material = background->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    // A square texture, so the result must match the first case above: 20.4 on both axes.
    material->SetMainTexture(std::make_shared<Engine::Texture2D>(4, 4));
    background->Refit();
    EXPECT_NEAR(background->transform()->localScale().x, 20.4f, 1e-4f);
    EXPECT_NEAR(background->transform()->localScale().y, 20.4f, 1e-4f);

    // A scale no refit would produce here serves as a marker: if Refit did its work again, it
    // would write 20.4 over it.
    background->transform()->SetLocalScale({1, 1, 1});
    background->Refit();
    EXPECT_FLOAT_EQ(background->transform()->localScale().x, 1.0f) << "nothing changed: no refit";

    layer->BoardCamera()->SetOrthographicSize(5.0f);
    // Refit is not called by hand this time. Size 5 gives a view of 5 by 10 and an area of 5.1 by
    // 10.2, so the square texture becomes 10.2 high.
    player.Step(1.0 / 60);
    EXPECT_NEAR(background->transform()->localScale().y, 10.2f, 1e-4f) << "refitted at the end of the frame";
    Engine::Object::Destroy(object);
}

TEST_F(GameboardLayerTest, TheCameraLayerHoldsTheWorldUnderItsOwnRootAndTakesItAway) {
    Engine::GameObject* object = Engine::Object::Instantiate(GameboardGamelayerPath);
    auto* layer = object->GetComponent<BrisevaleGameboardGameCoreLayer>();
    ASSERT_NE(layer->BoardMount(), nullptr);
    BrisevaleGameboardGameCoreCameraLayer cameraLayer(*layer);
    ASSERT_NE(cameraLayer.Root(), nullptr);
    EXPECT_EQ(cameraLayer.Root()->gameObject()->name(), "BrisevaleGameboardGameCoreLayer");
    EXPECT_EQ(object->transform()->parent(), cameraLayer.Root());
    std::vector<Engine::Camera*> cameras;
    cameraLayer.Cameras(cameras);
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0], layer->BoardCamera());
    EXPECT_EQ(cameraLayer.SortOrder(), 0);
    cameraLayer.SetCameraEnabled(false);
    EXPECT_FALSE(cameras[0]->enabled());

    // The Ref turns null once its object is destroyed, while the raw pointer would be left
    // dangling.
    const Engine::Ref<Engine::GameObject> world = object;
    cameraLayer.DestroyRoot();
    player.Step(1.0 / 60);
    EXPECT_EQ(world.get(), nullptr);
    EXPECT_EQ(cameraLayer.Root(), nullptr);
    // A second call with the root already gone must be harmless.
    cameraLayer.DestroyRoot();
}

} // namespace GameboardLayerTest
