/*
 * Checks the effects played on pieces: the cleared burst, the merge glow and icon, the parts blown
 * outwards, and the squash. Each is spawned with an untyped parameter list whose order and exact
 * types matter, then stepped to see what is shown, when it ends and what state it leaves behind.
 * The direction-to-angle function is tested alone, and the squash test relies on its result.
 */
#include "board/visuals/effects/PieceEffects.h"

#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/system/Exceptions.h"
#include "tests/board/visuals/effects/EffectTesting.h"

namespace PieceEffectsTest {
namespace {

using namespace EffectTesting;

class PieceEffectsTest : public ::testing::Test {
protected:
    EffectWorld effects;
};

float ZAngle(const Engine::Transform& t) {
    return t.eulerAngles().z;
}

// Zero degrees points to negative x, and the angle grows counter-clockwise from there: down is 90,
// right 180 and up 270.
TEST(DirectionAngleTest, EachBoardDirectionTurnsAQuarterFurther) {
    const struct {
        Coord direction;
        float degrees;
    } cases[] = {{{-1, 0}, 0.0f}, {{0, -1}, 90.0f}, {{1, 0}, 180.0f}, {{0, 1}, 270.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(DirectionAngle(c.direction), c.degrees, 1e-3f) << c.direction.x << "," << c.direction.y;
}

TEST_F(PieceEffectsTest, TheClearedBurstTakesThePieceColourAndRunsUntilItsLongerSystemEnds) {
    const auto& red = PlaceholderArt::NormalColours().front();
    const struct {
        EffectParameters parameters;
        Engine::Color tint;
    } cases[] = {
        {{red.colors}, red.fill}, {{MatchColors::None}, Engine::Color::white}, {{}, Engine::Color::white}};
    // Each pass runs the effect to its end, which frees the instance for the next colour without
    // deactivating it by hand.
    for (const auto& c : cases) {
        auto* effect =
            effects.Spawn<NormalPieceClearedEffect>(BoardEffectTemplates::NormalPieceCleared, c.parameters);
        EXPECT_EQ(effect->mainParticles->main().startColor.color, c.tint);
        EXPECT_EQ(effect->crumbleParticles->main().startColor.color, c.tint);
        const float longer = std::max(ParticlePlayLength(*effect->mainParticles),
                                      ParticlePlayLength(*effect->crumbleParticles));
        // The two lengths must differ in this direction, or the timing check below could not tell
        // waiting for the longer system from waiting for the main one.
        ASSERT_GT(ParticlePlayLength(*effect->crumbleParticles), ParticlePlayLength(*effect->mainParticles))
            << "the template's crumble outlasts its main burst";
        EXPECT_NEAR(effects.FramesUntilReturned(*effect) * FrameTime, longer, 2 * FrameTime);
    }
}

// The list holds the icon's name and a start delay. The order is delay, glow, then icon with
// sparks, so the whole run is 0.1 s + glow duration + spark length.
TEST_F(PieceEffectsTest, TheMergedEffectShowsGlowThenTheIconOfThePowerPiece) {
    auto* effect =
        effects.Spawn<PiecesMergedEffect>(BoardEffectTemplates::PiecesMerged, {std::string("m"), 0.1f});
    EXPECT_EQ(effect->iconSprite->SpriteName(), "m");
    EXPECT_FALSE(effect->glowTex->gameObject()->activeSelf()) << "hidden during the delay";
    EXPECT_FALSE(effect->iconSprite->gameObject()->activeSelf());
    const float sparks = ParticlePlayLengthWithChildren(effect->particles.get());
    // Six frames are 0.12 s, just past the 0.1 s delay: the glow has appeared, but the icon's turn
    // has not come.
    for (int i = 0; i < 6; ++i)
        effects.Frame();
    EXPECT_TRUE(effect->glowTex->gameObject()->activeSelf());
    EXPECT_FALSE(effect->iconSprite->gameObject()->activeSelf());
    const int frames = effects.FramesUntilReturned(*effect);
    // Adds back the 6 frames already stepped before the counting began.
    EXPECT_NEAR((frames + 6) * FrameTime, 0.1f + effect->glowDuration + sparks, 3 * FrameTime);

    // A piece id without an icon keeps the template's; an empty list shows nothing at all.
    auto* unknown =
        effects.Spawn<PiecesMergedEffect>(BoardEffectTemplates::PiecesMerged, {std::string("x"), 0.0f});
    EXPECT_EQ(unknown->iconSprite->SpriteName(), "m");
    unknown->gameObject()->SetActive(false);
    auto* empty = effects.Spawn<PiecesMergedEffect>(BoardEffectTemplates::PiecesMerged, {});
    EXPECT_FALSE(empty->gameObject()->activeSelf()) << "ends inside its spawn";
    // An empty list ends the effect quietly, but a name without its delay throws.
    EXPECT_THROW(effects.Spawn<PiecesMergedEffect>(BoardEffectTemplates::PiecesMerged, {std::string("m")}),
                 System::InvalidCastException);
}

TEST_F(PieceEffectsTest, BlownApartPartsFlyOutAndComeBackToTheSameRestingPlaces) {
    auto* effect =
        effects.Spawn<BlowApartEffect>(BoardEffectTemplates::BlowApart, {}, [](BlowApartEffect& e) {
            // No gravity and a multiplier range of exactly 1 take out the pull and the random
            // spread, so each starting velocity is the unit direction from the centre times the
            // explosion force.
            e.gravity = 0.0f;
            e.velocityMultiplierRange = Range<float>(1.0f, 1.0f);
        });
    ASSERT_EQ(effect->Particles().size(), 4u);
    std::vector<Engine::Vector3> rest;
    for (const auto& part : effect->Particles()) {
        rest.push_back(part.initPosition);
        // Straight out from the centre at the explosion force.
        const Engine::Vector3 local = part.initPosition;
        const Engine::Vector2 expected =
            Engine::Vector2(local.x, local.y).normalized() * effect->explosionForce;
        EXPECT_NEAR(part.velocity.x, expected.x, 1e-4f);
        EXPECT_NEAR(part.velocity.y, expected.y, 1e-4f);
    }
    effects.FramesUntilReturned(*effect);
    // The parts begin at child 1, hence the + 1. They must be back at their resting places when
    // the effect returns, as the pool hands the same objects out again.
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(effect->transform()->GetChild(static_cast<int>(i) + 1)->localPosition(), rest[i]);

    // A second run with a part moved away still starts from the remembered places.
    effect->transform()->GetChild(1)->SetLocalPosition({5, 5, 0});
    auto* again = effects.Spawn<BlowApartEffect>(BoardEffectTemplates::BlowApart, {},
                                                 [](BlowApartEffect& e) { e.duration = 0.0f; });
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->Particles().front().initPosition, rest.front());
    effects.Frame();
    EXPECT_FALSE(again->gameObject()->activeSelf()) << "duration 0 ends at the next step";
    EXPECT_EQ(again->transform()->GetChild(1)->localPosition(), rest.front());
}

// A part exactly on the centre has no outward direction to normalise, so it gets upward speed
// instead. The move is made in the initialiser of a fresh instance, before the effect has
// remembered any resting place.
TEST_F(PieceEffectsTest, APartOnTheCentreFliesStraightUp) {
    auto* effect =
        effects.Spawn<BlowApartEffect>(BoardEffectTemplates::BlowApart, {}, [](BlowApartEffect& e) {
            e.transform()->GetChild(1)->SetLocalPosition(e.centerOfExplosion->localPosition());
            e.velocityMultiplierRange = Range<float>(1.0f, 1.0f);
        });
    const auto& part = effect->Particles().front();
    EXPECT_FLOAT_EQ(part.velocity.x, 0.0f);
    EXPECT_GT(part.velocity.y, 0.0f);
}

TEST_F(PieceEffectsTest, TheSquashTurnsToItsDirectionAndWaitsItsDelay) {
    // The list is a direction and a delay. (0, -1) turns the effect by 90 degrees, and 6 frames
    // (0.12 s) pass the 0.1 s delay.
    auto* effect = effects.Spawn<SquashBoardEffect>(BoardEffectTemplates::Squash, {Coord(0, -1), 0.1f});
    EXPECT_NEAR(ZAngle(*effect->transform()), 90.0f, 1e-3f);
    EXPECT_FALSE(effect->squashTransform->gameObject()->activeSelf());
    for (int i = 0; i < 6; ++i)
        effects.Frame();
    EXPECT_TRUE(effect->squashTransform->gameObject()->activeSelf());
    effects.FramesUntilReturned(*effect);
    // The final scale is still there after the effect has returned: ending a run does not reset
    // it.
    const Engine::Vector3 squashed = effect->squashTransform->localScale();
    EXPECT_NEAR(squashed.x, effect->squashAmount.x, 1e-4f);
    EXPECT_NEAR(squashed.y, effect->squashAmount.y, 1e-4f);

    // A direction is required, so unlike the merge effect an empty list throws here.
    EXPECT_THROW(effects.Spawn<SquashBoardEffect>(BoardEffectTemplates::Squash, {}),
                 System::InvalidCastException);
    // The element's type must match exactly. The literal 1 is stored as an int and is not
    // converted to float.
    EXPECT_THROW(effects.Spawn<SquashBoardEffect>(BoardEffectTemplates::Squash, {Coord(1, 0), 1}),
                 System::InvalidCastException)
        << "a delay that is not a float";
}

} // namespace
} // namespace PieceEffectsTest
