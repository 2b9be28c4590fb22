// The standalone ray: a strip of quads from its tail to its head, widened by its profile, and a
// grow animation that starts from nothing.

#include "board/visuals/magic_rays/MagicRay.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace MagicRayTest {
namespace {

using BoardEngine::MagicRay;

class MagicRayTest : public ::testing::Test {
protected:
    MagicRayTest() {
        object = Engine::GameObject::Create("ray");
        filter = object->AddComponent<Engine::MeshFilter>();
        renderer = object->AddComponent<Engine::MeshRenderer>();
        ray = object->AddComponent<MagicRay>();
        // A profile of 1 along the whole ray makes its half width equal to maxWidth, which keeps
        // the expected vertices simple.
        ray->RayWidthOverLength = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    }
    // The body runs before the members are destroyed, so the object is gone while the player and
    // its scene still exist.
    ~MagicRayTest() override { Engine::Object::DestroyImmediate(object); }
    // Each quad has four vertices of its own and shares none with its neighbour.
    std::size_t Quads() const { return filter->mesh()->vertices().size() / 4; }

    // Made first: a player starts an empty scene of its own.
    Engine::Player player;
    Engine::GameObject* object = nullptr;
    Engine::MeshFilter* filter = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    MagicRay* ray = nullptr;
};

TEST_F(MagicRayTest, AShortRayHasFiveQuadsAndALongOneNeverStepsBelowAHundredthOfItsLength) {
    struct Case {
        Engine::Vector2 end;
        float quadDist;
        std::size_t quads;
    };
    // The count is the length over the step, rounded up, with five as the least: 1 / 0.5 = 2
    // becomes 5 and 3.2 / 0.5 = 6.4 becomes 7. For a length of 1000 the step grows to 10, which
    // gives 100. For a length of 3 with no step, 0.01 is still less than a hundredth of the
    // length, so 0.03 is used and gives 100 again.
    for (const Case& c :
         {Case{{1.0f, 0.0f}, 0.5f, 5}, Case{{2.5f, 0.0f}, 0.5f, 5}, Case{{3.2f, 0.0f}, 0.5f, 7},
          Case{{1000.0f, 0.0f}, 0.5f, 100}, Case{{3.0f, 0.0f}, 0.0f, 100}}) {
        ray->SetEndPos(c.end);
        ray->quadDist = c.quadDist;
        ray->Rebuild();
        EXPECT_EQ(Quads(), c.quads) << c.end.x << " by " << c.quadDist;
    }
    // Rebuild writes the raised value back into the field, so the zero of the last case is gone.
    EXPECT_FLOAT_EQ(ray->quadDist, 0.01f) << "a quad length below 0.01 is raised to it";
}

TEST_F(MagicRayTest, QuadsRunFromTailToHeadWithTheProfileWidthAcrossTheRayAndTheTint) {
    ray->SetEndPos({4.0f, 0.0f});
    ray->maxWidth = 1.5f;
    ray->tint = Engine::Color(1.0f, 0.5f, 0.0f, 0.8f);
    // Half of the length of 4 is drawn, from x = 2 to x = 4. Five quads share it, so each is 0.4
    // long.
    ray->currentLengthNormalised = 0.5f;
    ray->Rebuild();
    const auto& vertices = filter->mesh()->vertices();
    ASSERT_EQ(vertices.size(), 20u);
    // The tail is half way behind the head; the side is the head's direction turned left.
    EXPECT_EQ(vertices[0], Engine::Vector3(2.0f, 1.5f, 0.0f));
    // Vertex 1 lies one quad further along the same side, and vertex 2 is back at the tail on the
    // opposite side.
    EXPECT_EQ(vertices[1], Engine::Vector3(2.4f, 1.5f, 0.0f));
    EXPECT_EQ(vertices[2], Engine::Vector3(2.0f, -1.5f, 0.0f));
    EXPECT_NEAR(vertices[19].x, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(vertices[19].y, -1.5f);
    // The first texture coordinate runs across the ray, 1 on the left side and 0 on the right. The
    // second is 0 at the tail.
    EXPECT_EQ(filter->mesh()->uv()[0], Engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(filter->mesh()->uv()[2], Engine::Vector2(0.0f, 0.0f));
    for (const Engine::Color& color : filter->mesh()->colors())
        EXPECT_EQ(color, ray->tint);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(MagicRayTest, NoDistanceHidesTheRayAndNoLengthDrawsNothing) {
    // The two zeros act differently: no distance switches the renderer off, while no length leaves
    // it on with an empty mesh.
    ray->currentDistanceNormalised = 0.0f;
    ray->Rebuild();
    EXPECT_FALSE(renderer->enabled());
    ray->currentDistanceNormalised = 1.0f;
    ray->currentLengthNormalised = 0.0f;
    ray->Rebuild();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(Quads(), 0u);
    ray->currentLengthNormalised = 1.0f;
    ray->Rebuild();
    EXPECT_GT(Quads(), 0u);
    ray->Clear();
    EXPECT_EQ(Quads(), 0u);
}

TEST_F(MagicRayTest, TheGrowAnimationStartsFromNothingAndWaitsItsDelay) {
    Fibers::FiberCtrl::AttachTo(player);
    ray->DistanceAnimation = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    ray->LengthAnimation = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    // The manual bucket leaves the stepping to the test. Each round first moves the player's time
    // and then resumes the fiber, which so sees the new time.
    Fibers::Fiber fiber(ray->Animate(0.1f), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_EQ(ray->currentDistanceNormalised, 0.0f);
    EXPECT_EQ(ray->currentLengthNormalised, 0.0f);
    // Four frames are 0.08 s, still short of the delay of 0.1 s. The two single steps that follow
    // bring it to 0.12 s, past the delay.
    for (int i = 0; i < 4; ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_EQ(ray->currentDistanceNormalised, 0.0f) << "still waiting its delay";
    player.Step(0.02);
    fiber.Step();
    player.Step(0.02);
    fiber.Step();
    EXPECT_GT(ray->currentDistanceNormalised, 0.0f);
    EXPECT_LT(ray->currentDistanceNormalised, 1.0f);
    // The limit of 30 frames keeps the test from running on for ever if the animation does not
    // end.
    for (int i = 0; i < 30 && !fiber.IsTerminated(); ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FLOAT_EQ(ray->currentDistanceNormalised, 1.0f);
    // The length ends at the 0.5 its curve holds, not at the full length, while the distance
    // reaches the 1 at the end of its own curve.
    EXPECT_FLOAT_EQ(ray->currentLengthNormalised, 0.5f);
    Fibers::FiberCtrl::Detach();
}

} // namespace
} // namespace MagicRayTest
