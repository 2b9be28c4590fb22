/*
 * Checks that at most three shockwaves play at once, that each is placed by the number already
 * playing, and that a wave gives up its place however it ends. The count lives in
 * ShockwaveBoardEffectCounter, outside any one effect, so it carries over between tests in the
 * same process. For that reason the fixture checks it is zero on entry and deactivates the waves
 * it still tracks on exit. The remaining tests cover the delay, the ring's curves and the run
 * length.
 */
#include "board/visuals/effects/ShockwaveBoardEffect.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "tests/board/visuals/effects/EffectTesting.h"

namespace ShockwaveBoardEffectTest {
namespace {

using namespace EffectTesting;

class ShockwaveTest : public ::testing::Test {
protected:
    ShockwaveTest() {
        EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 0) << "an earlier test left one counted";
    }
    // Runs before the members are destroyed, so the pool and world are still there while active
    // waves are switched off and counted out.
    ~ShockwaveTest() override {
        for (auto* wave : waves)
            if (wave->gameObject()->activeSelf()) wave->gameObject()->SetActive(false);
    }
    ShockwaveBoardEffect* Spawn() {
        auto* wave = effects.Spawn<ShockwaveBoardEffect>(BoardEffectTemplates::Shockwave);
        waves.push_back(wave);
        return wave;
    }
    static float RingZ(const ShockwaveBoardEffect& wave) { return wave.scaleTransform->position().z; }
    EffectWorld effects;
    std::vector<ShockwaveBoardEffect*> waves;
};

TEST_F(ShockwaveTest, AtMostThreePlayAtOnceEachALittleInFront) {
    ShockwaveBoardEffect* first = Spawn();
    ShockwaveBoardEffect* second = Spawn();
    ShockwaveBoardEffect* third = Spawn();
    ShockwaveBoardEffect* fourth = Spawn();
    const float zLayer = first->zLayer;
    EXPECT_NEAR(RingZ(*first), zLayer + 0.01f, 1e-5f);
    EXPECT_NEAR(RingZ(*second), zLayer + 0.02f, 1e-5f);
    EXPECT_NEAR(RingZ(*third), zLayer + 0.03f, 1e-5f);
    EXPECT_FALSE(fourth->gameObject()->activeSelf()) << "the fourth is refused inside its spawn";
    EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 3);
    for (auto* wave : {first, second, third})
        EXPECT_FALSE(wave->scaleTransform->gameObject()->activeSelf()) << "hidden during the delay";

    // Past the delay the ring shows, starting from the first strength.
    for (int i = 0; i < 12; ++i)
        effects.Frame();
    ASSERT_TRUE(first->scaleTransform->gameObject()->activeSelf());
    EXPECT_TRUE(first->shockwaveRenderer->propertyBlock().HasFloat(
        ShockwaveBoardEffect::SHADER_STRENGTH_PROPERTY_NAME));

    // One ends: the next plays at the third place again.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 2);
    ShockwaveBoardEffect* next = Spawn();
    EXPECT_TRUE(next->gameObject()->activeSelf());
    // The offset follows the count, not the gap that was left: with two playing the new wave is
    // the third, at 0.03, although the first's 0.01 is the one that came free.
    EXPECT_NEAR(RingZ(*next), zLayer + 0.03f, 1e-5f);
}

TEST_F(ShockwaveTest, ACompletedRunHidesItsRingAndCountsItselfOut) {
    auto* wave = effects.Spawn<ShockwaveBoardEffect>(
        BoardEffectTemplates::Shockwave, {}, [](ShockwaveBoardEffect& w) { w.animationDelay = 0.0f; });
    // Spawned without the fixture's helper to pass an initialiser, so it has to be recorded here
    // for the destructor.
    waves.push_back(wave);
    EXPECT_TRUE(wave->scaleTransform->gameObject()->activeSelf()) << "no delay: the ring shows in the spawn";
    EXPECT_EQ(wave->scaleTransform->localScale(), Engine::Vector3::zero);
    EXPECT_FLOAT_EQ(wave->shockwaveRenderer->propertyBlock().GetFloat("Strength"), 1.0f)
        << "the template's strength curve starts at 1";
    const int frames = effects.FramesUntilReturned(*wave);
    EXPECT_NEAR(frames * FrameTime, 0.4f, 3 * FrameTime) << "the curves last 0.4 s";
    EXPECT_FALSE(wave->scaleTransform->gameObject()->activeSelf());
    EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 0);
}

// Six runs are twice the limit of three. If a cut-short run stayed counted, the spawn at i = 3
// would be refused.
TEST_F(ShockwaveTest, RunsCutShortDoNotUseUpTheAllowance) {
    for (int i = 0; i < 6; ++i) {
        ShockwaveBoardEffect* wave = Spawn();
        ASSERT_TRUE(wave->gameObject()->activeSelf()) << i;
        wave->gameObject()->SetActive(false);
    }
    EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 0);
}

// With no keys in either curve the effect falls back to a linear run from 0 over 0.25 s, so the
// strength begins at 0 rather than at the template's 1.
TEST_F(ShockwaveTest, EmptyCurvesPlayTheRingOverAQuarterSecond) {
    auto* wave =
        effects.Spawn<ShockwaveBoardEffect>(BoardEffectTemplates::Shockwave, {}, [](ShockwaveBoardEffect& w) {
            w.animationDelay = 0.0f;
            w.scaleCurve = Engine::AnimationCurve();
            w.strengthCurve = Engine::AnimationCurve();
        });
    waves.push_back(wave);
    EXPECT_FLOAT_EQ(wave->shockwaveRenderer->propertyBlock().GetFloat("Strength"), 0.0f) << "linear from 0";
    const int frames = effects.FramesUntilReturned(*wave);
    // The side-by-side wait sees both animations end one frame after the last.
    EXPECT_NEAR(frames * FrameTime, 0.25f, 3 * FrameTime);
}

} // namespace
} // namespace ShockwaveBoardEffectTest
