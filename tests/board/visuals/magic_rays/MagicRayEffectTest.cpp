// The pooled magic ray: its tip flies from the magic to a target that may move, and the burst in
// the ray's colour plays there.

#include "board/visuals/magic_rays/MagicRayEffect.h"

#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace MagicRayEffectTest {
namespace {

using namespace VisualBoardTesting;

TEST(MagicRayEffectTest, TheCurveRunsFromItsStartToItsEnd) {
    EXPECT_FLOAT_EQ(MagicRayEffect::Inter(0.0f, 2.0f, 7.0f, 4.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(MagicRayEffect::Inter(1.0f, 2.0f, 7.0f, 4.0f, 5.0f), 7.0f);
    EXPECT_FLOAT_EQ(MagicRayEffect::Inter(0.5f, 0.0f, 0.0f, 1.0f, 1.0f), 0.75f);
}

TEST(MagicRayEffectTest, ARayFollowsItsTargetAndBurstsInItsColourThere) {
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Settle());
    VisualPiece* from = s.visualBoard->TryGetVisualPiece({0, 0});
    VisualPiece* to = s.visualBoard->TryGetVisualPiece({4, 3});
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    MagicRayEffect::Parameters parameters;
    parameters.transform = from->transform();
    parameters.endPos = {4.0f, 3.0f, 0.0f};
    parameters.target = to->transform();
    parameters.color = MatchColors::Red;
    parameters.moveDuration = 0.2f;
    parameters.hitDuration = 0.1f;
    auto* ray = s.visualBoard->EffectsPool()->SpawnEffectInstance<MagicRayEffect>(
        *Engine::ObjectTemplates::Load(BoardEffectTemplates::MagicRay), from->transform()->localPosition(),
        from->gameObject()->layer(), nullptr, {parameters});
    ASSERT_NE(ray, nullptr);
    EXPECT_FALSE(ray->rayHitEffect->gameObject()->activeSelf()) << "no burst before the tip arrives";
    bool burst = false;
    for (int i = 0; i < 30 && !burst; ++i) {
        world.player.Step(0.02);
        burst = ray->rayHitEffect->gameObject()->activeSelf();
    }
    ASSERT_TRUE(burst);
    const Engine::Vector3 end = ray->transform()->localPosition();
    EXPECT_NEAR(end.x, to->transform()->localPosition().x, 1e-3f);
    EXPECT_NEAR(end.y, to->transform()->localPosition().y, 1e-3f);
    EXPECT_NE(ray->FindColoredParticles(MatchColors::Red), nullptr);
}

} // namespace
} // namespace MagicRayEffectTest
