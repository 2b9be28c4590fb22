#include "board/visuals/skeleton/SpineBoardUtils.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace SpineBoardUtilsTest {
namespace {

using namespace BoardEngine;
using Engine::Skeletal::SkeletonAnimation;

constexpr const char* kSkeleton = R"({
  "bones": [ {"name": "root"} ],
  "animations": { "spin": { "duration": 1.0,
                            "bones": { "root": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } } } }
})";

class SpineBoardUtilsTest : public ::testing::Test {
protected:
    SpineBoardUtilsTest() {
        auto data = Engine::Skeletal::SkeletonJson::ReadSkeletonData(kSkeleton, "spin");
        skeleton = Engine::GameObject::Create("piece")->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(std::make_shared<Engine::Skeletal::SkeletonDataAsset>("spin", data));
        skeleton->Initialize();
    }
    bool Playing() const { return skeleton->AnimationState().GetCurrent(0) != nullptr; }

    Engine::Player player;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SpineBoardUtilsTest, OnlyEnablingClearsTheState) {
    const struct {
        bool enable;
        bool clear;
        bool stillPlaying;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        skeleton->AnimationState().SetAnimation(0, "spin", true);
        SpineBoardUtils::SetEnabledState(*skeleton, c.enable, c.clear);
        EXPECT_EQ(skeleton->enabled(), c.enable);
        EXPECT_EQ(Playing(), c.stillPlaying) << c.enable << c.clear;
    }
}

TEST_F(SpineBoardUtilsTest, ThePoseOfAMomentIsShownWhetherEnabledOrNot) {
    for (const bool enable : {true, false}) {
        SpineBoardUtils::SetEnabledStateAndAnimationTime(*skeleton, enable, "spin", 0.5f, true);
        const auto track = skeleton->AnimationState().GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_FALSE(track->Loop());
        EXPECT_NEAR(skeleton->Skeleton().FindBone("root")->Rotation, 45.0f, 1e-3f) << enable;
    }
}

TEST_F(SpineBoardUtilsTest, WaitingForAFrameClearsOnlyAfterIt) {
    skeleton->SetEnabled(false);
    skeleton->AnimationState().SetAnimation(0, "spin", true);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, true));
    fiber.Step();
    EXPECT_TRUE(skeleton->enabled());
    EXPECT_TRUE(Playing()) << "not in the frame it was enabled";
    fiber.Step();
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(fiber.IsTerminated());
}

TEST(RangeExtensionTest, DrawsWithinTheRangeBothEndsIncluded) {
    for (int i = 0; i < 100; ++i) {
        const float r = RangeExtension::GetEngineRandom(Range<float>(0.5f, 1.5f));
        EXPECT_GE(r, 0.5f);
        EXPECT_LE(r, 1.5f);
    }
    EXPECT_FLOAT_EQ(RangeExtension::GetEngineRandom(Range<float>(2.0f, 2.0f)), 2.0f);
}

} // namespace
} // namespace SpineBoardUtilsTest
