/*
 * Checks how long particle effects run and how they apply their parameters: duration, tint, box
 * size, board scale and a scale animation. Most tests spawn a pooled instance, adjust it in the
 * initialiser, and count frames until it is returned. The expected times come from the same
 * play-length functions the header exposes, and one test pins those functions to fixed numbers.
 * Because instances are reused, several tests also check that one run's settings do not leak into
 * the next.
 */
#include "board/visuals/effects/ParticleEffects.h"

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/system/Exceptions.h"
#include "tests/board/visuals/effects/EffectTesting.h"

namespace ParticleEffectsTest {
namespace {

using namespace EffectTesting;

class ParticleEffectsTest : public ::testing::Test {
protected:
    EffectWorld effects;
};

// A duration given in the initialiser overrides the template's for one run: 0.1 s is 5 frames,
// give or take one.
TEST_F(ParticleEffectsTest, ADurationSetAtTheSpawnLastsThatRunOnly) {
    auto* effect = effects.Spawn<BoardParticleEffect>(BoardEffectTemplates::Particles, {},
                                                      [](BoardParticleEffect& e) { e.SetDuration(0.1f); });
    EXPECT_TRUE(effect->Particles()->isPlaying()) << "no delay: the particles start inside the spawn";
    EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, 0.1f, FrameTime + 1e-4f);

    // The next spawn of the same instance plays the template's own length again.
    auto* again = effects.Spawn<BoardParticleEffect>(BoardEffectTemplates::Particles);
    // The same instance must come back, since a fresh one would have the template's length anyway
    // and prove nothing about the reset.
    ASSERT_EQ(again, effect);
    const float length = again->GetDuration();
    EXPECT_FLOAT_EQ(length, ParticlePlayLengthWithChildren(again->Particles()));
    EXPECT_NEAR(effects.FramesUntilReturned(*again) * FrameTime, length, 2 * FrameTime);
}

TEST_F(ParticleEffectsTest, KillingTheParticlesEndsAtTheNextStepOrAfterTheLastParticle) {
    for (const bool dieOut : {false, true}) {
        auto* effect = effects.Spawn<BoardParticleEffect>(BoardEffectTemplates::Particles, {},
                                                          [dieOut](BoardParticleEffect& e) {
                                                              // Ten seconds is far beyond the frames stepped here,
                                                              // so an early end can only come from killing the
                                                              // particles.
                                                              e.SetDuration(10.0f);
                                                              e.SetLetParticlesDieOut(dieOut);
                                                          });
        effects.Frame();
        // Living particles are needed for the two settings to differ; with none left, waiting for
        // the last one would end straight away too.
        ASSERT_GT(effect->Particles()->particleCount(), 0);
        effect->KillParticlesNow();
        effects.Frame();
        // Without dying out the effect is gone after one step. With it the effect stays active,
        // stops emitting and runs on until its particle count is 0.
        EXPECT_EQ(effect->gameObject()->activeSelf(), dieOut) << dieOut;
        if (!dieOut) continue;
        EXPECT_FALSE(effect->Particles()->isEmitting());
        const int frames = effects.FramesUntilReturned(*effect);
        // Also rejects the -1 that stands for an effect that never came back.
        EXPECT_GT(frames, 0);
        EXPECT_EQ(effect->Particles()->particleCount(), 0) << "it waits for the last particle";
    }
}

// A colour with a known fill tints the particles. MatchColors::None, an empty list and a null
// first element are all accepted and give white rather than an error.
TEST_F(ParticleEffectsTest, ColourableParticlesTakeTheirColoursTintAndWhiteWithoutOne) {
    const Engine::Color red = PlaceholderArt::NormalColours().front().fill;
    const struct {
        EffectParameters parameters;
        Engine::Color tint;
    } cases[] = {
        {{PlaceholderArt::NormalColours().front().colors}, red},
        {{MatchColors::None}, Engine::Color::white},
        {{}, Engine::Color::white},
        {{std::any()}, Engine::Color::white},
    };
    for (const auto& c : cases) {
        // The initialiser runs before the parameters are applied; were it the other way round, its
        // white would wipe out the red expected in the first case.
        auto* effect = effects.Spawn<BoardColorableParticles>(BoardEffectTemplates::ColorableParticles,
                                                              c.parameters, [](BoardColorableParticles& e) {
                                                                  // A tint from an earlier run must not
                                                                  // linger.
                                                                  e.SetColor(Engine::Color::white);
                                                              });
        EXPECT_EQ(effect->coloredParticles.front()->main().startColor.color, c.tint);
        effect->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleEffectsTest, WithoutItsParticlesTheEffectFailsNamingItsObject) {
    // The colourable members fail with the family's own message.
    for (const char* path : {BoardEffectTemplates::Particles, BoardEffectTemplates::ColorableParticles}) {
        // Both templates can be spawned as BoardParticleEffect because the colourable effect
        // derives from it, which is also why one expected message serves for both.
        auto* effect = effects.Spawn<BoardParticleEffect>(path);
        effect->gameObject()->SetActive(false);
        effect->particles = nullptr;
        effect->gameObject()->SetActive(true);
        // Caught by hand rather than with EXPECT_THROW because the message, with the object's name
        // in it, is part of what is checked.
        try {
            effect->StartEffect(effects.pool.get(), false, {});
            ADD_FAILURE() << "expected a missing-particles error: " << path;
        } catch (const System::NullReferenceException& e) {
            EXPECT_EQ(std::string(e.what()), "Particle field not assigned in BoardParticleEffect '" +
                                                 effect->gameObject()->name() + "'");
        }
    }
}

// The length is start delay + duration + longest lifetime. With the range 0.2 to 2.0 that is 0.5 +
// 1.0 + 2.0 = 3.5; in curve mode the multiplier 4.0 replaces the range, giving 5.5.
TEST_F(ParticleEffectsTest, APlayLengthCountsARangeByItsUpperValueAndACurveByItsMultiplier) {
    Engine::GameObject* object = Engine::GameObject::Create("Lengths");
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    system->main().startDelay = 0.5f;
    system->main().duration = 1.0f;
    system->main().startLifetime = Engine::ParticleValue(0.2f, 2.0f);
    EXPECT_FLOAT_EQ(ParticlePlayLength(*system), 3.5f);
    system->main().startLifetime.mode = Engine::ParticleValue::Mode::Curve;
    system->main().startLifetime.curveMultiplier = 4.0f;
    EXPECT_FLOAT_EQ(ParticlePlayLength(*system), 5.5f);
    Engine::Object::DestroyImmediate(object);
}

TEST_F(ParticleEffectsTest, TheBoxShapeFollowsItsSizeAndTheBoardScaleNeverCompounds) {
    // The two parameters are the box's x and y sizes, while z stays 1. A null element counts as 0
    // instead of failing.
    auto* effect = effects.Spawn<BoardParticleCustomBoxShapeEffect>(BoardEffectTemplates::BoxShapeParticles,
                                                                    {3.0f, std::any()});
    Engine::ParticleSystem& system = *effect->particlesWithCustomBoxShape.front();
    EXPECT_EQ(system.shape().scale, Engine::Vector3(3.0f, 0.0f, 1.0f)) << "null reads as 0";
    // Taken before the first scaling call, as the base that each expected value is multiplied
    // from.
    const Engine::Vector3 authoredScale = system.transform()->localScale();
    const float authoredGravity = system.main().gravityModifier.constant;

    // The factor is effect scale divided by authored scale. The first case is repeated on purpose:
    // scaling from the current value instead of the template's would give 4 the second time, not
    // 2. An authored scale of 0 is called but its result is not compared; the last case, 1 / 1,
    // must bring the template's scale back.
    const struct {
        float effectScale;
        float authoredAt;
        float factor;
    } cases[] = {{2.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 2.0f}, {0.5f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        effect->SetEffectScale(c.effectScale);
        effect->authoredAtBoardScale = c.authoredAt;
        effect->ApplyBoardScale();
        if (c.authoredAt > 0.0f) {
            EXPECT_EQ(system.transform()->localScale(), authoredScale * c.factor) << c.effectScale;
            EXPECT_FLOAT_EQ(system.main().gravityModifier.constant, authoredGravity * c.factor)
                << c.effectScale;
        }
    }
    EXPECT_EQ(system.transform()->localScale(), authoredScale) << "equal scales restore the template";

    // A gravity given as a curve scales by its multiplier, from the template's, never compounding.
    const float authoredMultiplier = system.main().gravityModifier.curveMultiplier;
    system.main().gravityModifier.mode = Engine::ParticleValue::Mode::Curve;
    for (int i = 0; i < 2; ++i) {
        // The authored scale is still 1 from the last case above, so the factor is 3 on both
        // passes; a compounding multiplier would reach 9 on the second.
        effect->SetEffectScale(3.0f);
        effect->ApplyBoardScale();
        EXPECT_FLOAT_EQ(system.main().gravityModifier.curveMultiplier, authoredMultiplier * 3.0f);
    }

    // The box size needs both elements: a list of one is rejected with an exception, unlike a null
    // element.
    EXPECT_THROW(effect->StartEffect(effects.pool.get(), false, {1.0f}), System::ArgumentException);
}

TEST_F(ParticleEffectsTest, AScaledEffectWithoutWaitingLastsAsLongAsItsLongerPart) {
    // Measured on a probe instance, which is deactivated again so that it does not keep running
    // beside the cases.
    const float particleLength = [&] {
        auto* probe = effects.Spawn<BoardScaledParticleEffect>(BoardEffectTemplates::ScaledParticles);
        const float length = ParticlePlayLengthWithChildren(probe->particles.get());
        probe->gameObject()->SetActive(false);
        return length;
    }();
    // Without waiting, the scale animation and the particles run side by side and the longer one
    // decides: 2.0 s beats the particles, 0.1 s does not. With waiting, the particles follow the
    // animation, so the two lengths add up.
    const struct {
        bool waitForScale;
        float scaleDuration;
        float expected;
    } cases[] = {
        {false, 2.0f, 2.0f},
        {false, 0.1f, particleLength},
        {true, 0.5f, 0.5f + particleLength},
    };
    for (const auto& c : cases) {
        auto* effect = effects.Spawn<BoardScaledParticleEffect>(
            BoardEffectTemplates::ScaledParticles, {}, [&c](BoardScaledParticleEffect& e) {
                e.waitForScale = c.waitForScale;
                e.scaleAnimationDuration = c.scaleDuration;
            });
        EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, c.expected, 3 * FrameTime)
            << c.scaleDuration;
        EXPECT_FALSE(effect->scalePivot->gameObject()->activeSelf());
    }
}

} // namespace
} // namespace ParticleEffectsTest
