/*
 * Spawns skeleton and clip effects from templates, runs frames until each one returns, and checks
 * what a reused instance keeps and what it starts afresh. The skeleton tests register their own
 * small template, whose root carries the effect and whose child carries the skeleton. Because a
 * later spawn can hand back the same object, fields and skin set earlier are still there unless
 * something overwrites them.
 */
#include "board/visuals/effects/AnimationEffects.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/system/Exceptions.h"
#include "tests/board/visuals/effects/EffectTesting.h"

namespace AnimationEffectsTest {
namespace {

using namespace EffectTesting;

// The three skins differ in the attachment they put in the one slot, and the single animation
// lasts 1.0 second, the figure the length checks build on.
constexpr const char* kSkeleton = R"({
  "bones": [ {"name": "root"} ],
  "slots": [ {"name": "body", "bone": "root", "attachment": "body"} ],
  "skins": { "default": {"body": "body"}, "red": {"body": "body_red"}, "blue": {"body": "body_blue"} },
  "animations": { "pop": { "duration": 1.0 } }
})";

class BoardSpineEffectTest : public ::testing::Test {
protected:
    BoardSpineEffectTest() {
        Engine::ComponentTypes::Register<BoardSpineEffect>("BoardSpineEffect");
        Engine::ObjectTemplates::Register("Tests/SpinePop", [](Engine::GameObject& root) {
            // Parsed on the first spawn and then shared by later instances; each instance still
            // gets its own asset object around it.
            static const std::shared_ptr<const Engine::Skeletal::SkeletonData> data =
                Engine::Skeletal::SkeletonJson::ReadSkeletonData(kSkeleton, "pop");
            auto* effect = root.AddComponent<BoardSpineEffect>();
            Engine::GameObject* body = Engine::GameObject::Create("Skeleton", root.transform());
            auto* skeleton = body->AddComponent<Engine::Skeletal::SkeletonAnimation>();
            skeleton->SetSkeletonDataAsset(
                std::make_shared<Engine::Skeletal::SkeletonDataAsset>("pop", data));
            // The skeleton starts hidden, so seeing it active proves that the effect itself turned
            // it on.
            body->SetActive(false);
            effect->spine = skeleton;
            effect->animationName = "pop";
        });
    }
    static std::string Skin(const BoardSpineEffect& effect) {
        const auto* skin = effect.spine->Skeleton().GetSkin();
        // No skin set reads as an empty name, which saves the tests a null check.
        return skin != nullptr ? skin->Name : "";
    }
    EffectWorld effects;
};

TEST_F(BoardSpineEffectTest, ASkinGivenOnceStaysForLaterSpawnsWithoutOne) {
    // The string type is spelled out because a bare literal would be stored as a character
    // pointer, a different type when the parameter is read back.
    auto* effect = effects.Spawn<BoardSpineEffect>("Tests/SpinePop", {std::string("red")});
    EXPECT_TRUE(effect->spine->gameObject()->activeSelf());
    effects.FramesUntilReturned(*effect);
    EXPECT_FALSE(effect->spine->gameObject()->activeSelf()) << "hidden again at the end";

    auto* again = effects.Spawn<BoardSpineEffect>("Tests/SpinePop", {});
    // The same instance has to come back, or the kept skin below would prove nothing.
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->SkinName(), "red");
    EXPECT_EQ(Skin(*again), "red");
    again->gameObject()->SetActive(false);

    // An empty parameter differs from none: it is given, and it clears the skin. A value of
    // another type, such as the float below, throws.
    auto* cleared = effects.Spawn<BoardSpineEffect>("Tests/SpinePop", {std::any()});
    EXPECT_EQ(cleared->SkinName(), "");
    cleared->gameObject()->SetActive(false);
    EXPECT_THROW(effects.Spawn<BoardSpineEffect>("Tests/SpinePop", {3.0f}), System::InvalidCastException);
}

TEST_F(BoardSpineEffectTest, ItsLengthIsTheAnimationsOverItsTimeScaleUnlessGivenOne) {
    // A duration of 0 means the animation's own length: 1.0 at double speed takes 0.5. A given
    // duration replaces it and the delay is added on top, so 0.3 and 0.2 also make 0.5.
    const struct {
        float timeScale;
        float duration;
        float delay;
        float expected;
    } cases[] = {{2.0f, 0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.3f, 0.2f, 0.5f}};
    for (const auto& c : cases) {
        // Writes all three fields for every case, since a reused instance would otherwise carry
        // over values from the case before.
        auto* effect = effects.Spawn<BoardSpineEffect>("Tests/SpinePop", {}, [&c](BoardSpineEffect& e) {
            e.animationTimeScale = c.timeScale;
            e.duration = c.duration;
            e.delay = c.delay;
        });
        if (c.delay > 0.0f)
            EXPECT_FALSE(effect->spine->gameObject()->activeSelf()) << "hidden while it waits";
        EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, c.expected, 2 * FrameTime)
            << c.timeScale;
    }
}

TEST(BoardAnimationEffectTest, TheClipStartsFromItsFirstFrameEveryTime) {
    EffectWorld effects;
    auto* effect = effects.Spawn<BoardAnimationEffect>(BoardEffectTemplates::AnimationPop);
    Engine::Animation::State* state = effect->animator->GetState("Pop");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(effect->animator->IsPlaying("Pop"));
    EXPECT_TRUE(effect->particles->isPlaying());
    EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, 0.3f, 2 * FrameTime);

    // Left at its last frame on purpose, so that the 0 below can only come from the new spawn
    // rewinding the clip.
    state->time = state->length();
    auto* again = effects.Spawn<BoardAnimationEffect>(BoardEffectTemplates::AnimationPop);
    ASSERT_EQ(again, effect);
    EXPECT_FLOAT_EQ(state->time, 0.0f);
}

} // namespace
} // namespace AnimationEffectsTest
