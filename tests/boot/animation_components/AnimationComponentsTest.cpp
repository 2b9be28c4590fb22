/*
 * Drives animation components through a Player in fixed frames and compares the transform they
 * leave behind with values worked out by hand. The fixture creates an object, places it and then
 * adds the component; Step then advances the player by whole frames. Several cases rest on the
 * components showing the state from before a frame and moving their clock afterwards, so the
 * expected values lag one frame behind the time that has passed.
 */
#include "boot/animation_components/AnimationComponents.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <cmath>
#include <gtest/gtest.h>

namespace AnimationComponentsTest {

using namespace KorvaneModules::AnimationComponents;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and clocks
// can be compared with EXPECT_EQ.
constexpr double Frame = 0.125;

class AnimationComponentsTest : public ::testing::Test {
protected:
    template <class T> T* Add(Engine::Vector3 position = {}) {
        // The position is set before the component is added, so a component that reads its rest
        // position at start finds this one.
        Engine::GameObject* object = Engine::GameObject::Create("animated");
        object->transform()->SetLocalPosition(position);
        return object->AddComponent<T>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player.Step(Frame);
    }
    Engine::Player player;
};

TEST_F(AnimationComponentsTest, AFiniteBounceEndsAfterItsBouncesAtItsRestPosition) {
    auto* bounce = Add<BounceAnimation>({1, 2, 0});
    bounce->endless = false;
    Step(1);
    // h = (0.5 - 0.5 cos(2π · 2))^1 = 0 in the first frame.
    EXPECT_NEAR(bounce->transform()->localPosition().y, 2.0f, 1e-5f);
    Step(3);
    // bouncesLeft is 1.625 before the fourth frame: h = 0.5 - 0.5 cos(2π · 1.625).
    const float expected = 0.5f - 0.5f * std::cos(6.2831855f * 1.625f);
    EXPECT_NEAR(bounce->transform()->localPosition().y, 2.0f + expected, 1e-4f);
    // Sixteen frames have now run, which uses up the two default bounces exactly: 2 - 16 · 0.125 =
    // 0.
    Step(12);
    EXPECT_EQ(bounce->bouncesLeft, 0.0f);
    EXPECT_EQ(bounce->transform()->localPosition(), Engine::Vector3(1, 2, 0));
    Step(4);
    EXPECT_EQ(bounce->transform()->localPosition(), Engine::Vector3(1, 2, 0));
}

TEST_F(AnimationComponentsTest, ABounceWithADelayWaitsThenStartsFromHeightZero) {
    auto* bounce = Add<BounceAnimation>();
    // The delay covers two frames, so the bounce begins in the third.
    bounce->delay = 0.25f;
    bounce->axis = {0, 3, 0};
    Step(1);
    bounce->transform()->SetLocalPosition({0, 9, 0});
    Step(1);
    EXPECT_EQ(bounce->transform()->localPosition().y, 9.0f) << "still waiting";
    Step(1);
    // The rest position was read at start, before the object moved.
    EXPECT_NEAR(bounce->transform()->localPosition().y, 0.0f, 1e-5f);
    // The waiting frames took nothing from the bounces; the third frame alone used 0.125.
    EXPECT_EQ(bounce->bouncesLeft, 2.0f - 0.125f);
}

TEST_F(AnimationComponentsTest, ScalePulsatorGrowsXAndYUpToTheirInfluenceAndRestoresOnDisable) {
    Engine::GameObject* object = Engine::GameObject::Create("pulse");
    object->transform()->SetLocalScale({2, 3, 4});
    auto* pulse = object->AddComponent<ScalePulsator>();
    pulse->speed = 2.0f; // a pulse every 0.5 s: its top at 0.125 s
    Step(2);
    // The second frame shows the clock as it was before it: 0.125 s, the top of the pulse.
    EXPECT_NEAR(object->transform()->localScale().x, 2.4f, 1e-5f);
    EXPECT_NEAR(object->transform()->localScale().y, 3.6f, 1e-5f);
    EXPECT_EQ(object->transform()->localScale().z, 4.0f);
    // Disabling puts the scale back but keeps the clock at its two frames, 2 · 0.125.
    pulse->SetEnabled(false);
    EXPECT_EQ(object->transform()->localScale(), Engine::Vector3(2, 3, 4));
    EXPECT_EQ(pulse->elapsed, 0.25f);
}

TEST_F(AnimationComponentsTest, StepRotatorShowsTheNearestStepWithHalvesToEven) {
    struct Case {
        float angle;
        int steps;
        float shown;
    };
    // Twelve steps are 30 degrees apart: 45 / 30 = 1.5 and 75 / 30 = 2.5 both round to the even 2,
    // hence 60. Zero or negative steps return the angle unchanged.
    for (const Case& c :
         {Case{15.0f, 12, 0.0f}, Case{45.0f, 12, 60.0f}, Case{75.0f, 12, 60.0f}, Case{44.0f, 12, 30.0f},
          Case{-15.0f, 12, 0.0f}, Case{17.5f, 0, 17.5f}, Case{17.5f, -3, 17.5f}})
        EXPECT_EQ(StepRotator::ShownAngle(c.angle, c.steps), c.shown) << c.angle << " in " << c.steps;

    auto* rotator = Add<StepRotator>();
    Step(1);
    // One frame turns 22.5 degrees; 22.5 / 30 = 0.75 rounds to one step, so 30 is shown while
    // zrotate keeps the exact angle.
    EXPECT_EQ(rotator->zrotate, 22.5f);
    EXPECT_NEAR(rotator->transform()->localEulerAngles().z, 30.0f, 1e-3f);
    rotator->steps = 0;
    Step(1);
    EXPECT_NEAR(rotator->transform()->localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(AnimationComponentsTest, RotationAnimationSpinsTheWorldOrLocalRotation) {
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->transform()->SetEulerAngles({0, 0, 90});
    Engine::GameObject* child = Engine::GameObject::Create("child", parent->transform());
    auto* spin = child->AddComponent<RotationAnimation>();
    // A frame turns 80 · 0.125 = 10 degrees: the world angle goes from the parent's 90 to 100,
    // which is 10 locally, and the local spin then brings that to 20.
    spin->zDegreesPerSecond = 80.0f;
    Step(1);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 100.0f, 1e-3f);
    spin->localSpace = true;
    Step(1);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 20.0f, 1e-3f);
}

} // namespace AnimationComponentsTest
