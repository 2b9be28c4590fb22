/*
 * Checks the effects that follow something: goal trails behind a flying piece, the seeker trail,
 * and the rocket head that follows a logical RocketHead. Tests move the followed object or change
 * the head's distance by hand, step a frame, and look at the effect's position. They then check
 * what ends each effect: arrival, a stop call, a time limit or a bad parameter list. Ending often
 * takes one step more than the event that causes it, so the number of frames stepped matters.
 */
#include "board/visuals/effects/TrailEffects.h"

#include "board/rules/power/RocketHead.h"
#include "board/visuals/effects/PieceEffects.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/system/Exceptions.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/board/visuals/effects/EffectTesting.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace TrailEffectsTest {
namespace {

using namespace EffectTesting;

// The difference of two angles in degrees, in [-180, 180).
float AngleBetween(float a, float b) {
    // Adding 540 shifts the difference so that the remainder is centred on zero: 350 and 10 give
    // 340 + 540 = 880, 880 mod 360 = 160, and 160 - 180 = -20. fmod keeps the sign of its
    // argument, so a - b must not fall below -540.
    return std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
}

class TrailEffectsTest : public ::testing::Test {
protected:
    // Created in the body, after the effects member has set up the world.
    TrailEffectsTest() { flying = Engine::GameObject::Create("Flying"); }
    EffectWorld effects;
    Engine::GameObject* flying = nullptr;
};

TEST_F(TrailEffectsTest, AGoalTrailFollowsItsPieceAndLetsGoOnArrival) {
    const Engine::Vector3 target(4, 6, 0);
    auto* trail = effects.Spawn<PieceGoalTrailEffect>(BoardEffectTemplates::PieceGoalTrail, {flying, target},
                                                      nullptr, {1, 1, -1});
    const Engine::Vector3 scale = trail->transform()->localScale();
    EXPECT_EQ(trail->transform()->parent(), flying->transform()) << "it hangs under the flying piece";
    EXPECT_TRUE(trail->particles->isPlaying());
    // The trail was spawned at (1, 1, -1) with the piece at the origin. That offset is kept, so
    // moving the piece to (2, 3, 0) puts the trail at (3, 4, -1).
    flying->transform()->SetPosition({2, 3, 0});
    effects.Frame();
    EXPECT_EQ(trail->transform()->position(), Engine::Vector3(3, 4, -1)) << "it moves with the piece";

    // Arrival is seen at one step and acted on at the next.
    flying->transform()->SetPosition(target + Engine::Vector3(0.05f, 0, 0));
    effects.Frame();
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    effects.Frame();
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    // The trail must leave the piece and go back under the pool's parent with its scale intact, or
    // it would stay tied to an object it no longer follows.
    EXPECT_EQ(trail->transform()->parent(), effects.parent->transform());
    EXPECT_EQ(trail->transform()->localScale(), scale);
    EXPECT_FALSE(trail->particles->isEmitting());
}

TEST_F(TrailEffectsTest, AGoalTrailThatNeverArrivesEndsAfterFiveSeconds) {
    auto* trail = effects.Spawn<PieceGoalTrailEffect>(BoardEffectTemplates::PieceGoalTrail,
                                                      {flying, Engine::Vector3(9, 9, 0)});
    // The piece stays far from the target, so the time limit alone can end the run. Five seconds
    // are 250 frames, and the limit of 400 leaves room to notice a late end.
    const int frames = effects.FramesUntilReturned(*trail, 400);
    EXPECT_NEAR(frames * FrameTime, PieceGoalTrailEffect::MaxDuration, 2 * FrameTime);
}

// A stop ends the trail at the next step. Each list below is one element short of what its effect
// needs, which ends it inside the spawn without an exception.
TEST_F(TrailEffectsTest, StoppingOrTooFewElementsEndATrail) {
    auto* stopped = effects.Spawn<ColoredPieceGoalTrailEffect>(
        BoardEffectTemplates::ColoredPieceGoalTrail, {flying, Engine::Vector3(9, 9, 0), MatchColors::Blue});
    stopped->StopMovement();
    effects.Frame();
    EXPECT_FALSE(stopped->gameObject()->activeSelf());

    const struct {
        const char* path;
        EffectParameters parameters;
    } short_lists[] = {
        {BoardEffectTemplates::PieceGoalTrail, {flying}},
        {BoardEffectTemplates::ColoredPieceGoalTrail, {flying, Engine::Vector3()}},
        {BoardEffectTemplates::PieceGoalTrails, {flying}},
        {BoardEffectTemplates::SeekerTrail, {}},
    };
    for (const auto& c : short_lists) {
        BoardEffect* effect = effects.Spawn(c.path, c.parameters);
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << c.path << " ends inside its spawn";
    }
    // A list of the right length with a null in place of the piece is treated differently: it
    // throws.
    EXPECT_THROW(effects.Spawn(BoardEffectTemplates::PieceGoalTrail, {std::any(), Engine::Vector3()}),
                 System::InvalidCastException);
}

// The piece ends 7 away from the target in z but level with it in x and y, and that counts as
// arrival. Two frames are stepped, one to see it and one to act on it.
TEST_F(TrailEffectsTest, TheSeveralSystemsTrailWatchesOnlyXAndY) {
    auto* trail = effects.Spawn<PieceGoalTrailEffects>(
        BoardEffectTemplates::PieceGoalTrails, {flying, Engine::Vector3(2, 2, 0)}, nullptr, {0, 0, -1});
    EXPECT_EQ(trail->transform()->parent(), effects.parent->transform()) << "it stays where it was spawned";
    EXPECT_FLOAT_EQ(trail->transform()->localPosition().z, -1.0f + trail->depth);
    flying->transform()->SetPosition({2, 2, 7});
    effects.Frame();
    effects.Frame();
    EXPECT_FALSE(trail->gameObject()->activeSelf()) << "z is not part of the distance";
}

TEST_F(TrailEffectsTest, ASeekerTrailStopsFollowingAtOnceAndEmittingAfterItsDelay) {
    for (const float delay : {0.0f, 0.1f}) {
        flying->transform()->SetPosition({1, 1, 0});
        auto* trail = effects.Spawn<SeekerTrailEffect>(BoardEffectTemplates::SeekerTrail, {flying});
        // The trail jumps to its target during the spawn, in place of the default spawn position.
        EXPECT_EQ(trail->transform()->position(), Engine::Vector3(1, 1, 0));
        effects.Frame();
        EXPECT_TRUE(trail->particles->isPlaying());
        EXPECT_FLOAT_EQ(trail->particles->emission().rateOverDistance, 20.0f);
        flying->transform()->SetPosition({2, 1, 0});
        effects.Frame();
        EXPECT_EQ(trail->transform()->position(), Engine::Vector3(2, 1, 0));

        trail->StopMovement(delay);
        // Moved after the stop: the trail has to stay at x = 2 for the whole delay.
        flying->transform()->SetPosition({3, 1, 0});
        const int frames = effects.FramesUntilReturned(*trail);
        EXPECT_EQ(trail->transform()->position(), Engine::Vector3(2, 1, 0)) << "no longer following";
        // The end comes about one frame after the delay: near 1 frame for 0 s and near 6 for 0.1
        // s.
        EXPECT_NEAR(frames * FrameTime, delay + FrameTime, FrameTime + 1e-4f) << delay;
        EXPECT_FALSE(trail->particles->emission().enabled);
    }
}

// Adds a 5 by 5 board and builds logical heads that start at (2, 3), the origin for the positions
// expected below.
class RocketHeadTest : public TrailEffectsTest {
protected:
    std::shared_ptr<RocketHead> Head(Coord dir) {
        return std::make_shared<RocketHead>(dir, Coord(2, 3), *board.board,
                                            std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f);
    }
    PowerTestSupport::PowerBoard board{5, 5};
};

// The visual head lags by 1.2 and never goes behind its start. Moving right, 0.5 travelled stays
// at x = 2, while 3.2 gives 2 + 3.2 - 1.2 = 4. Moving down, 1.2 stays at y = 3 and 2.2 reaches y =
// 2. Horizontal flight is also drawn 0.05 higher.
TEST_F(RocketHeadTest, TheVisualHeadTrailsTheLogicalOneByItsLeadingDistance) {
    const struct {
        Coord dir;
        float travelled;
        Engine::Vector3 expected;
    } cases[] = {
        {Coord(1, 0), 0.5f, {2.0f, 3.05f, 0.0f}},
        {Coord(1, 0), 3.2f, {4.0f, 3.05f, 0.0f}},
        {Coord(0, -1), 1.2f, {2.0f, 3.0f, 0.0f}},
        {Coord(0, -1), 2.2f, {2.0f, 2.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        auto head = Head(c.dir);
        auto* effect = effects.Spawn<FlyingRocketHeadEffect>(BoardEffectTemplates::FlyingRocketHead, {head});
        // Set after the spawn, so it is the following frame that has to pick the new distance up.
        head->TraveledDistance = c.travelled;
        effects.Frame();
        const Engine::Vector3 at = effect->transform()->localPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.travelled;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.travelled;
        // Compared as a wrapped difference, so that equal directions match even if the angles are
        // a full turn apart.
        EXPECT_NEAR(AngleBetween(effect->transform()->eulerAngles().z, DirectionAngle(c.dir)), 0.0f, 1e-3f);
        effect->gameObject()->SetActive(false);
    }
}

TEST_F(RocketHeadTest, AStoppedHeadStaysUntilItsParticlesAreGone) {
    auto head = Head(Coord(1, 0));
    auto* effect =
        effects.Spawn<FlyingRocketHeadEffect>(BoardEffectTemplates::FlyingRocketHead, {head, 0.1f});
    EXPECT_FALSE(effect->headSprite->activeSelf()) << "hidden during the start delay";
    // Eight frames are 0.16 s, past the 0.1 s start delay, and carry the head 2.0 forward, enough
    // for its particles to be playing before it is stopped.
    for (int i = 0; i < 8; ++i) {
        head->TraveledDistance += 0.25f;
        effects.Frame();
    }
    EXPECT_TRUE(effect->headSprite->activeSelf());
    ASSERT_TRUE(effect->ChildParticleSystemsArePlaying());
    head->IsStopped = true;
    effects.Frame();
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    // Stopping turns emission off at once, but the effect stays active until the particles already
    // out have gone.
    EXPECT_FALSE(effect->allChildParticleSystems.front()->emission().enabled);
    EXPECT_GT(effects.FramesUntilReturned(*effect), 0);
    EXPECT_FALSE(effect->ChildParticleSystemsArePlaying());

    // With nothing to wait for it ends in the step that sees the stop.
    auto* bare = effects.Spawn<FlyingRocketHeadEffect>(
        BoardEffectTemplates::FlyingRocketHead, {head},
        [](FlyingRocketHeadEffect& e) { e.particleSystemsToWaitFor.clear(); });
    EXPECT_FALSE(bare->gameObject()->activeSelf());
}

TEST_F(RocketHeadTest, WithoutAHeadTheEffectEndsAtOnceWithAWarning) {
    TestSupport::LogCapture log;
    // The list has an element, but it is a game object and not a head. That is logged and ends the
    // effect, where the goal trail throws for a null piece.
    auto* effect = effects.Spawn<FlyingRocketHeadEffect>(BoardEffectTemplates::FlyingRocketHead, {flying});
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(log.Logged("started without a head"));
}

} // namespace
} // namespace TrailEffectsTest
