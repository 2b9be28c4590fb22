// Queued cross-fades and clip bounds of the clip animation.

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace CrossFadeTest {

// Gives each test a model with a 1 s one-shot and a 2 s loop. The player is a member, so it exists
// before the constructor body creates the object and is still alive when the destructor destroys
// it.
class CrossFadeTest : public ::testing::Test {
protected:
    CrossFadeTest() {
        object = Engine::GameObject::Create("Model");
        animation = object->AddComponent<Engine::Animation>();
        // Without this a clip could start by itself, and the tests count on nothing playing until
        // they ask.
        animation->playAutomatically = false;
        animation->AddClip(std::make_shared<Engine::AnimationClip>("React", 1.0f, Engine::WrapMode::Once),
                           "React");
        animation->AddClip(std::make_shared<Engine::AnimationClip>("Idle", 2.0f, Engine::WrapMode::Loop),
                           "Idle");
    }
    ~CrossFadeTest() override { Engine::Object::DestroyImmediate(object); }

    Engine::Player player;
    Engine::GameObject* object = nullptr;
    Engine::Animation* animation = nullptr;
};

TEST_F(CrossFadeTest, AQueuedFadeStartsWhenThePlayingClipHasFinishedAndBlendsIn) {
    animation->Play("React");
    ASSERT_NE(animation->CrossFadeQueued("Idle", 0.5f), nullptr);
    animation->Sample(0.6f);
    EXPECT_TRUE(animation->IsPlaying("React"));
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    // 1.2 s in total passes React's 1 s end, so the queued fade leaves the queue and starts in
    // this same call.
    animation->Sample(0.6f);
    EXPECT_FALSE(animation->IsPlaying("React"));
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    EXPECT_TRUE(animation->QueuedCrossFades().empty());
    // The 0.2 s left over from React does not count towards the fade, so the weight is still 0.
    // The next 0.25 s of the 0.5 s fade gives 0.5.
    EXPECT_FLOAT_EQ(animation->GetState("Idle")->weight, 0.0f);
    animation->Sample(0.25f);
    EXPECT_FLOAT_EQ(animation->GetState("Idle")->weight, 0.5f);
    // Runs well past the end of the fade to show that the weight stops at 1.
    animation->Sample(1.0f);
    EXPECT_FLOAT_EQ(animation->GetState("Idle")->weight, 1.0f);
}

TEST_F(CrossFadeTest, PlayNowStartsAtOnceAndStopForgetsTheQueue) {
    animation->Play("Idle");
    animation->CrossFadeQueued("React", 0.2f, Engine::Animation::QueueMode::PlayNow);
    EXPECT_TRUE(animation->IsPlaying("React"));
    EXPECT_FALSE(animation->IsPlaying("Idle"));

    animation->CrossFadeQueued("Idle", 0.2f);
    animation->Stop();
    // Long enough for React to end and the queued Idle to start, had Stop kept either of them.
    animation->Sample(2.0f);
    EXPECT_FALSE(animation->isPlaying());

    TestSupport::LogCapture log;
    EXPECT_EQ(animation->CrossFadeQueued("Missing"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

TEST(AnimationClipBoundsTest, AClipKeepsTheBoxItsModelFills) {
    Engine::AnimationClip clip("Idle", 1.0f);
    EXPECT_FLOAT_EQ(clip.localBounds().extents.y, 0.0f);
    // The second argument is the full size, not the half size: the top is 0.5 + 2 / 2 = 1.5.
    clip.SetLocalBounds(Engine::Bounds({0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(clip.localBounds().center.y, 0.5f);
    EXPECT_FLOAT_EQ(clip.localBounds().max().y, 1.5f);
}

} // namespace CrossFadeTest
