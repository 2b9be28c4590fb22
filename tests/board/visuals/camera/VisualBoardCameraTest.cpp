/*
 * Drives the board camera system through real board sessions and checks what it leaves behind:
 * mask objects, a shader global and the position of the board root. A safe area set on the system
 * yields masks at once, while a layer change on the board reaches them with the next frame.
 * Centring moves the board root under a camera that stays put, in one step or as a pan run by a
 * fiber. With no camera at all, the same calls must leave the root alone.
 */
#include "board/visuals/camera/VisualBoardCamera.h"

#include "platform/engine/render/Shader.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"

#include <gtest/gtest.h>

namespace VisualBoardCameraTest {
namespace {

using namespace GoalVisualsTesting;

// A camera that sees 10 by 20 world units.
class BoardCamera : public ::testing::Test {
protected:
    GoalVisualsWorld world{WorldShape{200, 400, 10.0f}};
};

TEST_F(BoardCamera, TheSafeFrameMasksCoverTheSideBandsOfTheView) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    auto* camera = s.visuals->GetSystem<VisualBoardCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->DepthMasks().empty());

    camera->SetSafeArea({0.16f, 0});
    const auto masks = camera->DepthMasks();
    ASSERT_EQ(masks.size(), 2u);
    // 0.16 of the 10-unit width is a band 1.6 wide. Its centre lies half a band inside the view's
    // edge: 5 - 0.8 = 4.2, mirrored on the left.
    const float xs[] = {-4.2f, 4.2f};
    for (int i = 0; i < 2; ++i) {
        Engine::Transform* t = masks[i]->transform();
        EXPECT_EQ(t->parent(), s.camera->transform());
        EXPECT_NEAR(t->localScale().x, 1.6f, 1e-4f);
        EXPECT_NEAR(t->localScale().y, 20.0f, 1e-4f);
        EXPECT_NEAR(t->localPosition().x, xs[i], 1e-4f);
        EXPECT_EQ(t->localPosition().z, -10.0f);
    }
    const Engine::Vector4 published = Engine::Shader::GetGlobalVector(VisualBoardCamera::SafeAreaProperty);
    EXPECT_FLOAT_EQ(published.x, 0.16f);
    EXPECT_EQ(published.y, 0.0f);

    camera->SetSafeArea({0, 0});
    EXPECT_TRUE(camera->DepthMasks().empty());
    EXPECT_EQ(Engine::Shader::GetGlobalVector(VisualBoardCamera::SafeAreaProperty).x, 0.0f);
}

TEST_F(BoardCamera, ANewRenderLayerRebuildsTheMasksOnTheNextFrame) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    auto* camera = s.visuals->GetSystem<VisualBoardCamera>();
    camera->SetSafeArea({0.1f, 0});
    s.Frame();
    s.visualBoard->gameObject()->SetLayer(5);
    // Read after SetLayer but before a frame runs, so the masks must still carry the old layer
    // here.
    Engine::GameObject* before = camera->DepthMasks()[0];
    EXPECT_NE(before->layer(), 5);
    s.Frame();
    // The masks are fetched again, not through `before`, because the rebuild may have replaced
    // those objects.
    ASSERT_EQ(camera->DepthMasks().size(), 2u);
    EXPECT_EQ(camera->DepthMasks()[0]->layer(), 5);
    EXPECT_EQ(camera->DepthMasks()[1]->layer(), 5);
}

TEST_F(BoardCamera, CentringAndPanningBringABoardPointToTheMiddleOfTheView) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    auto* camera = s.visuals->GetSystem<VisualBoardCamera>();
    Engine::Transform* node = s.visuals->RootTransform();
    // Distance in x and y only: the depth between board and camera does not count.
    auto centreOnScreen = [&](Engine::Vector3 boardPoint) {
        const Engine::Vector3 p = node->TransformPoint(boardPoint);
        const Engine::Vector3 c = s.camera->transform()->position();
        return Engine::Vector2(p.x - c.x, p.y - c.y).magnitude();
    };
    camera->CentreViewOnPoint({1, 4, 0});
    EXPECT_NEAR(centreOnScreen({1, 4, 0}), 0.0f, 1e-4f);
    const Engine::Vector3 settled = node->position();
    camera->CentreViewOnPoint({1, 4, 0});
    EXPECT_EQ(node->position(), settled) << "already centred";

    const Engine::Vector3 start = node->position();
    // The offset is relative to where the root is now, so the target has to be worked out before
    // the pan moves it.
    const Engine::Vector3 target = start + camera->GetRequiredOffsetToCentre({5, 5, 0});
    Fibers::Fiber pan{Fibers::FiberBucket::Manual};
    pan.Start(camera->PanViewToPoint({5, 5, 0}, 1.0f));
    std::vector<Engine::Vector3> path;
    // The cap of 100 steps keeps a pan that never ends from hanging the test.
    while (!pan.IsTerminated() && path.size() < 100) {
        world.player.Step(FrameSeconds);
        pan.Step();
        path.push_back(node->position());
    }
    ASSERT_GE(path.size(), 50u);
    // Eased: slow at the start, half way at half time, exactly there at the end.
    EXPECT_LT((path[4] - start).magnitude(), (target - start).magnitude() * 0.05f);
    // Index 24 is the position after 25 steps, about half of a pan that takes some fifty.
    EXPECT_NEAR((path[24] - start).magnitude() / (target - start).magnitude(), 0.5f, 0.06f);
    // Exact equality: the last step must land on the target, not merely come close to it.
    EXPECT_EQ(path.back(), target);
    EXPECT_EQ(path.back().z, start.z);
}

TEST_F(BoardCamera, WithoutAnyCameraTheBoardStaysWhereItIs) {
    GoalSession s(world, "play_6x6");
    ASSERT_TRUE(s.Ready());
    auto* camera = s.visuals->GetSystem<VisualBoardCamera>();
    s.visualBoard->SetCamera(nullptr);
    // The board's own camera is gone and there is no main camera to fall back on.
    ASSERT_EQ(Engine::Camera::main(), nullptr);
    const Engine::Vector3 before = s.visuals->RootTransform()->position();
    EXPECT_EQ(camera->GetRequiredOffsetToCentre({5, 5, 0}), Engine::Vector3());
    camera->CentreViewOnPoint({5, 5, 0});
    EXPECT_EQ(s.visuals->RootTransform()->position(), before);
}

} // namespace
} // namespace VisualBoardCameraTest
