/*
 * Checks the helpers that switch a skeleton animation on or off, show it at a chosen moment and
 * draw a random number from a range, along with how a posed skeleton turns into draw commands.
 * Small skeletons are read from inline JSON with simple linear movements, so the pose at a given
 * time can be worked out by hand. Where a skeleton is used, a player is created before its game
 * object, and the animation sits on track 0. The player is not stepped: results are checked
 * straight after the calls, or after stepping a fiber by hand.
 */
#include "board/visuals/skeleton/SpineBoardUtils.h"

#include "base/random/SeededRandom.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/render/Texture2D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace SpineBoardUtilsTest {
namespace {

using namespace BoardEngine;
using Engine::Skeletal::SkeletonAnimation;

// The root turns evenly from 0 to 90 degrees in one second, so its angle at time t is 90 × t.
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
        // Comes after the asset is set, because the skeleton and its animation state are built
        // from that asset.
        skeleton->Initialize();
    }
    // Tells whether track 0 has an entry, which says nothing about the component being enabled: a
    // disabled skeleton can still hold one.
    bool Playing() const { return skeleton->AnimationState().GetCurrent(0) != nullptr; }

    // Held as a member, so it is alive before the constructor body creates the game object and for
    // the whole test.
    Engine::Player player;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SpineBoardUtilsTest, OnlyEnablingClearsTheState) {
    // Clearing takes effect only together with enabling, so just the first of the four
    // combinations empties the track.
    const struct {
        bool enable;
        bool clear;
        bool stillPlaying;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        // Set anew in each round, since the first case removes the entry.
        skeleton->AnimationState().SetAnimation(0, "spin", true);
        SpineBoardUtils::SetEnabledState(*skeleton, c.enable, c.clear);
        EXPECT_EQ(skeleton->enabled(), c.enable);
        EXPECT_EQ(Playing(), c.stillPlaying) << c.enable << c.clear;
    }
}

TEST_F(SpineBoardUtilsTest, ThePoseOfAMomentIsShownWhetherEnabledOrNot) {
    for (const bool enable : {true, false}) {
        // No frame is stepped between this call and the checks, so the call itself has to apply
        // the pose, even to a skeleton that is switched off.
        SpineBoardUtils::SetEnabledStateAndAnimationTime(*skeleton, enable, "spin", 0.5f, true);
        const auto track = skeleton->AnimationState().GetCurrent(0);
        ASSERT_NE(track, nullptr);
        // Without looping, a time at the very end of an animation keeps the end pose and does not
        // wrap to the start. The drawing test below relies on this with time 1.
        EXPECT_FALSE(track->Loop());
        // Halfway through the turn: 0.5 × 90 = 45 degrees.
        EXPECT_NEAR(skeleton->Skeleton().FindBone("root")->Rotation, 45.0f, 1e-3f) << enable;
    }
}

TEST_F(SpineBoardUtilsTest, WaitingForAFrameClearsOnlyAfterIt) {
    // Starts switched off with an animation on the track, so the two effects show separately: the
    // first step enables, and the second, after the frame's wait, clears and ends the routine.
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

// The arm sits 2 units right of the root and rises 3 in one second, ending at (2, 3). The hand's
// alpha byte is 80 in hex, which is 128 of 255, and the last slot names no attachment.
constexpr const char* kTwoSlots = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "y": 0} ],
  "slots": [ {"name": "body", "bone": "root", "attachment": "square"},
             {"name": "hand", "bone": "arm", "attachment": "square", "color": "ff000080"},
             {"name": "empty", "bone": "root"} ],
  "animations": { "lift": { "duration": 1.0, "bones": { "arm": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 3} ] } } } }
})";

TEST(SkeletonDrawingTest, EachSlotsAttachmentIsDrawnAtItsBonesPoseEvenWhenSwitchedOff) {
    Engine::Player player;
    // The orthographic size set below is half the visible height, so 10 units fill these 100
    // pixels and the camera's axis falls on pixel 50.
    Engine::Screen::SetResolution(100, 100);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f); // 10 pixels per unit
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});

    auto texture = std::make_shared<Engine::Texture2D>(10, 10);
    // 10 pixels at 10 per unit make a square one unit wide, and the middle pivot puts its centre
    // on the bone.
    auto square = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10.0f);
    // The slots find the sprite in the atlas by this name, so it has to match the attachment in
    // the JSON.
    square->SetName("square");
    auto atlas = std::make_shared<Engine::SpriteAtlas>();
    atlas->Add(square);
    auto asset = std::make_shared<Engine::Skeletal::SkeletonDataAsset>(
        "arm", Engine::Skeletal::SkeletonJson::ReadSkeletonData(kTwoSlots, "arm"));
    asset->SetAtlas(atlas);
    auto* skeleton = Engine::GameObject::Create("piece")->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(asset);
    skeleton->Initialize();
    SpineBoardUtils::SetEnabledStateAndAnimationTime(*skeleton, false, "lift", 1.0f, false);

    const Engine::DrawList list = Engine::DrawList::Build();
    // These point into list.commands, so the list has to outlive them and stay unchanged.
    std::vector<const Engine::DrawCommand*> slots;
    for (const Engine::DrawCommand& c : list.commands)
        if (c.source.starts_with("piece/")) slots.push_back(&c);
    ASSERT_EQ(slots.size(), 2u) << "a slot without an attachment draws nothing";
    EXPECT_EQ(slots[0]->source, "piece/body");
    EXPECT_EQ(slots[1]->source, "piece/hand");
    // The mean of the corners, which for a square is its middle.
    const auto centre = [](const Engine::DrawCommand& c) {
        Engine::Vector2 sum;
        for (const auto& v : c.vertices)
            sum = sum + v.position;
        return sum / static_cast<float>(c.vertices.size());
    };
    // The body at the middle of the screen; the hand 2 units right and, lifted, 3 units up.
    EXPECT_NEAR(centre(*slots[0]).x, 50.0f, 1e-3f);
    // 50 + 2 × 10 pixels.
    EXPECT_NEAR(centre(*slots[1]).x, 70.0f, 1e-3f);
    // 3 units are 30 pixels; the absolute value leaves open whether screen y grows upwards or
    // downwards.
    EXPECT_NEAR(std::abs(centre(*slots[1]).y - centre(*slots[0]).y), 30.0f, 1e-3f);
    EXPECT_NEAR(slots[1]->vertices[0].color.a, 128.0f / 255.0f, 1e-3f);
}

TEST(RangeExtensionTest, DrawsWithinTheRangeBothEndsIncluded) {
    // A fixed seed makes the 100 draws the same on every run.
    KorvaneModules::Random::SeededRandom random(5);
    for (int i = 0; i < 100; ++i) {
        const float r = RangeExtension::GetRandom(random, Range<float>(0.5f, 1.5f));
        EXPECT_GE(r, 0.5f);
        EXPECT_LE(r, 1.5f);
    }
    // A range whose ends are equal has to give that value back.
    EXPECT_FLOAT_EQ(RangeExtension::GetRandom(random, Range<float>(2.0f, 2.0f)), 2.0f);
}

} // namespace
} // namespace SpineBoardUtilsTest
