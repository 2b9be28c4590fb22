/*
 * Plays the enter and vanish animations of a map prop frame by frame and checks position, scale,
 * alpha and emitters at chosen moments. Animations are routines that a manual fiber steps, while
 * the player advances engine time by 0.02 s a frame, so a test has to drive both. Enter animations
 * are played through the animator on the prop's root or directly on their component; vanish
 * animations are played directly. Expected values come from the part's resting look, which the
 * fixture sets up.
 */
#include "story/decoration_map/props/MapPropAnimations.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace MapPropAnimationsTest {

using namespace KorvaneModules::Map;
using Engine::Vector3;

class PropAnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = Engine::GameObject::Create("Prop");
        animator = root->AddComponent<MapPropScriptAnimator>();
        part = Engine::GameObject::Create("Part", root->transform());
        // The resting position and scale differ from the defaults of zero and one, so an animation
        // that ends on a default instead of the part's own values fails.
        part->transform()->SetPosition({10, 20, 0});
        part->transform()->SetLocalScale({2, 2, 1});
        sprite = part->AddComponent<Engine::SpriteRenderer>();
    }
    // Steps the routine one 0.02 s frame at a time; the number of frames it took.
    int Run(Fibers::Routine routine, int maxFrames = 500) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        int frames = 0;
        // The routine is stepped before engine time moves, and the step on which it ends is not
        // counted. The cap of 500 frames, 10 s of engine time, keeps a routine that never ends
        // from hanging the test.
        while (frames < maxFrames && fiber.Step()) {
            player.Step(0.02);
            ++frames;
        }
        return frames;
    }
    // Advances engine time without stepping a routine, to see what the scene looks like some time
    // after an animation has ended.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Step(0.02);
    }

    Engine::Player player;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* part = nullptr;
    MapPropScriptAnimator* animator = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(PropAnimationFixture, APopHidesForItsDelayThenGrowsAndFadesIn) {
    auto* pop = part->AddComponent<MapPropPopAnimation>();
    pop->delay = 1.0f;
    pop->duration = 0.5f;
    pop->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto* emitterObject = Engine::GameObject::Create("Sparks", part->transform());
    emitterObject->AddComponent<Engine::ParticleSystem>();

    Fibers::Fiber fiber(animator->PlayEnterAnimationAsync(), Fibers::FiberBucket::Manual);
    // No engine time has passed yet: this first step alone must hide the part, or it would show
    // for a frame before its delay.
    fiber.Step();
    EXPECT_EQ(sprite->color().a, 0.0f);
    EXPECT_FALSE(emitterObject->activeSelf()) << "unmarked emitters wait for the fade-in";
    // 45 frames of 0.02 s make 0.9 s, just short of the delay. The part is hidden by its alpha
    // alone at this point, so its scale is still the resting one.
    for (int i = 0; i < 45; ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_EQ(sprite->color().a, 0.0f) << "still within the 1 s delay";
    EXPECT_EQ(part->transform()->localScale(), Vector3(2, 2, 1));
    // Eight more frames bring the time to 1.06 s, a little past the delay and far from the end of
    // the 0.5 s growth, so alpha and scale are caught partway.
    for (int i = 0; i < 8; ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_TRUE(emitterObject->activeSelf());
    EXPECT_GT(sprite->color().a, 0.0f);
    EXPECT_LT(part->transform()->localScale().x, 2.0f) << "grows from nothing";
    for (int i = 0; i < 60 && !fiber.IsTerminated(); ++i) {
        player.Step(0.02);
        fiber.Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    Frames(20);
    EXPECT_EQ(sprite->color().a, 1.0f);
    EXPECT_EQ(part->transform()->localScale(), Vector3(2, 2, 1));
}

TEST_F(PropAnimationFixture, ASlideStartsOnTheSideItComesFrom) {
    // The side names the direction of travel. Moving left to x = 10 over 100 units starts at 10 +
    // 100 = 110; moving right starts at 10 - 100 = -90.
    struct Case {
        MapPropSlideAnimation::Sides side;
        float startX;
    };
    for (const Case c : {Case{MapPropSlideAnimation::Sides::TowardsLeft, 110.0f},
                         Case{MapPropSlideAnimation::Sides::TowardsRight, -90.0f}}) {
        // Puts the part back at rest for the second case, since the slide takes its goal from
        // where the part stands.
        part->transform()->SetPosition({10, 20, 0});
        auto* slide = part->AddComponent<MapPropSlideAnimation>();
        slide->side = c.side;
        slide->slidingDistance = 100.0f;
        slide->slidingDuration = 0.2f;
        slide->slidingCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        Fibers::Fiber fiber(slide->Play(), Fibers::FiberBucket::Manual);
        fiber.Step();
        EXPECT_FLOAT_EQ(part->transform()->position().x, c.startX);
        while (fiber.Step())
            player.Step(0.02);
        EXPECT_NEAR(part->transform()->position().x, 10.0f, 1e-4f) << "bounce-free curves end in place";
        // Removed at once so that the part does not carry two slides in the next round.
        Engine::Object::DestroyImmediate(slide);
    }
}

TEST_F(PropAnimationFixture, MarkedEmittersAddHalfTheLongestDuration) {
    auto* pop = part->AddComponent<MapPropPopAnimation>();
    pop->duration = 0.1f;
    const int without = Run(animator->PlayEnterAnimationAsync());
    // Added between the two runs and beside the part, not under it, so the second run has to find
    // it anew below the root. Half of its 2 s is 1 s, or 50 frames; the tolerance of 2 allows for
    // rounding to whole frames.
    auto* marked = Engine::GameObject::Create("Glow", root->transform());
    auto* particles = marked->AddComponent<Engine::ParticleSystem>();
    particles->main().duration = 2.0f;
    marked->AddComponent<MapPropScriptParticleAnimator>();
    const int with = Run(animator->PlayEnterAnimationAsync());
    EXPECT_NEAR(with - without, 50, 2) << "1 s more at 0.02 s a frame";
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(PropAnimationFixture, AVanishAlwaysStartsFromItsWakingLook) {
    // Coloured before the component is added, so this colour and the height of 20 are already in
    // place when the component wakes.
    sprite->SetColor({1, 0.5f, 0.5f, 0.8f});
    auto* vanish = part->AddComponent<MapPropVanishAnimation>();
    vanish->flyUpDistance = 50.0f;
    vanish->flyUpDuration = 0.2f;
    vanish->flyUpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The second round shows the restart: from 20 the part rises to 70 again, whereas a start from
    // where the first round ended would bring it to 120.
    for (int round = 0; round < 2; ++round) {
        Run(vanish->Play());
        EXPECT_NEAR(part->transform()->position().y, 70.0f, 1e-3f);
        EXPECT_NEAR(sprite->color().a, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(sprite->color().g, 0.5f) << "only the alpha fades";
    }
}

TEST_F(PropAnimationFixture, AParticleVanishHalvesTheCachedAlpha) {
    auto* emitterObject = Engine::GameObject::Create("Dust", part->transform());
    auto* particles = emitterObject->AddComponent<Engine::ParticleSystem>();
    particles->main().maxParticles = 8;
    auto* vanish = part->AddComponent<MapPropParticleVanishAnimation>();
    std::vector<Engine::Particle> live(3);
    for (auto& p : live) {
        p.startColor = Engine::Color(1, 1, 1, 1);
        p.remainingLifetime = p.startLifetime = 10.0f;
    }
    particles->SetParticles(live, 3);
    // Takes the colours of the three particles alive now. The fourth, added below, has no cached
    // colour, so the fade must leave it alone.
    vanish->CacheStartColors(0);
    live.push_back(live.back()); // born after the caching
    particles->SetParticles(live, 4);
    vanish->ApplyFade(0.5f);
    std::vector<Engine::Particle> read(8);
    ASSERT_EQ(particles->GetParticles(read), 4);
    // Half of 255 is 127.5, which becomes 127 as a byte. The late particle keeps its full 255.
    EXPECT_EQ(Engine::Color32(read[0].startColor).a, 127);
    EXPECT_EQ(Engine::Color32(read[3].startColor).a, 255);

    Run(vanish->Play());
    EXPECT_EQ(particles->particleCount(), 0) << "cleared at the end";
}

} // namespace MapPropAnimationsTest
