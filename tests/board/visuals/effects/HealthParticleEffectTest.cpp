/*
 * Checks that a health effect plays the particle entry matching the hit points it is given, and
 * that a flickering light pulses its alpha along a sine. The effect tests spawn through
 * EffectWorld, where the initialiser changes the instance before the run begins and the parameter
 * list carries the hit points. The light tests need no pool: one calls the alpha function
 * directly, the other steps a bare engine player.
 */
#include "board/visuals/effects/HealthParticleEffect.h"

#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/board/visuals/effects/EffectTesting.h"
#include "tests/support/LogCapture.h"

namespace HealthParticleEffectTest {
namespace {

using namespace EffectTesting;

class HealthParticleEffectTest : public ::testing::Test {
protected:
    EffectWorld effects;
};

// An empty list and the unmatched value 5 both play nothing and end the effect inside its spawn,
// while 2 and 3 play their own entry and leave it running.
TEST_F(HealthParticleEffectTest, PlaysTheParticlesOfTheRemainingHitPointsOnly) {
    const struct {
        EffectParameters parameters;
        int playing; // hit points of the entry that plays; 0 for none
    } cases[] = {{{2}, 2}, {{3}, 3}, {{}, 0}, {{5}, 0}};
    for (const auto& c : cases) {
        // The instance is reused: what an earlier case played is cleared first.
        auto* effect = effects.Spawn<HealthParticleEffect>(
            BoardEffectTemplates::HealthParticles, c.parameters, [](HealthParticleEffect& e) {
                for (const auto& entry : *e.healthParticles)
                    entry.Particles()->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            });
        for (const auto& entry : *effect->healthParticles)
            EXPECT_EQ(entry.Particles()->isPlaying(), entry.HitPoints() == c.playing) << entry.HitPoints();
        EXPECT_EQ(effect->gameObject()->activeSelf(), c.playing != 0) << "an unknown value ends at once";
        // Ends the run by hand so that the next case can take the same instance.
        effect->gameObject()->SetActive(false);
    }
}

TEST_F(HealthParticleEffectTest, AnEntrysDelayHoldsItsParticlesAndTheSeedStays) {
    auto* effect = effects.Spawn<HealthParticleEffect>(BoardEffectTemplates::HealthParticles, {1},
                                                       [](HealthParticleEffect& e) {
                                                           // The seed and the delay have to be set in the
                                                           // initialiser, because the run reads the delay when
                                                           // it starts. Entry 0 is the one that plays for 1 hit
                                                           // point.
                                                           e.Initialize(77);
                                                           (*e.healthParticles)[0].delay = 0.2f;
                                                       });
    Engine::ParticleSystem& system = *(*effect->healthParticles)[0].particles;
    int frames = 0;
    while (!system.isPlaying() && frames < 100) {
        effects.Frame();
        ++frames;
    }
    // 0.2 s is 10 frames of 0.02 s, with one frame of slack either way. A system that never starts
    // leaves the loop at 100 frames, or 2 s, and fails here.
    EXPECT_NEAR(frames * FrameTime, 0.2f, FrameTime + 1e-4f);
    EXPECT_EQ(system.randomSeed(), 77u);
    EXPECT_FALSE(system.useAutoRandomSeed());
    const float playLength = system.main().duration + system.main().startLifetime.constant;
    // Counted from the frame in which the particles began, so the delay is not part of this
    // length.
    EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, playLength, 2 * FrameTime);
}

TEST_F(HealthParticleEffectTest, WithoutItsListTheEffectLogsAndEnds) {
    auto* effect = effects.Spawn<HealthParticleEffect>(BoardEffectTemplates::HealthParticles);
    // The list is removed while the object is inactive, then the effect is started directly with
    // the pool, so that the missing list is met by StartEffect itself. The log capture begins just
    // before that call.
    effect->gameObject()->SetActive(false);
    effect->healthParticles.reset();
    effect->gameObject()->SetActive(true);
    TestSupport::LogCapture log;
    effect->StartEffect(effects.pool.get(), false, {1});
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(log.Logged("Particle field not assigned in HealthParticleEffect '" +
                           effect->gameObject()->name() + "'"));
}

// The sine is centred between the bounds: the middle is 0.5 and the swing 0.3, so a quarter of the
// one-second period gives 0.5 + 0.3 = 0.8 and three quarters give 0.2.
TEST(FlickeringLightTest, TheAlphaFollowsOneSineBetweenItsBounds) {
    FlickeringLight light;
    light.min = 0.2f;
    light.max = 0.8f;
    const struct {
        float elapsed;
        float alpha;
    } cases[] = {{0.0f, 0.5f}, {0.25f, 0.8f}, {0.5f, 0.5f}, {0.75f, 0.2f}};
    for (const auto& c : cases)
        EXPECT_NEAR(light.AlphaAt(c.elapsed), c.alpha, 1e-5f) << c.elapsed;
}

TEST(FlickeringLightTest, SwitchedOffAnimationsHideTheSpritesAndNothingPulses) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Light");
    auto* light = object->AddComponent<FlickeringLight>();
    Engine::GameObject* spriteObject = Engine::GameObject::Create("Glow", object->transform());
    spriteObject->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = spriteObject->AddComponent<VisualSprite>();
    light->widgets = std::vector<Engine::Ref<VisualSprite>>{sprite};

    // True means animations are switched off, which deactivates the sprite's object; false has to
    // bring it back before the pulse can be watched.
    light->Initialize(true);
    EXPECT_FALSE(spriteObject->activeSelf());
    light->Initialize(false);
    EXPECT_TRUE(spriteObject->activeSelf());
    // Starts at full alpha, so the final check passes only if some step in the 200 (4 s) really
    // lowered the sprite's alpha.
    float lowest = 1.0f;
    for (int i = 0; i < 200; ++i) {
        player.Step(0.02);
        lowest = std::min(lowest, sprite->Alpha());
    }
    EXPECT_LT(lowest, 0.1f) << "it pulses down towards min";
}

} // namespace
} // namespace HealthParticleEffectTest
