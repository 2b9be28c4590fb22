// The pooled magic ray: its tip flies from the magic to a target that may move, and the burst in
// the ray's colour plays there.

#include "board/visuals/magic_rays/MagicRayEffect.h"

#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace MagicRayEffectTest {
namespace {

using namespace VisualBoardTesting;

TEST(MagicRayEffectTest, TheCurveRunsFromItsStartToItsEnd) {
    // At 0 and at 1 the curve gives exactly its start and its end, and the last two arguments, 4
    // and 5, have no influence.
    EXPECT_FLOAT_EQ(MagicRayEffect::Inter(0.0f, 2.0f, 7.0f, 4.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(MagicRayEffect::Inter(1.0f, 2.0f, 7.0f, 4.0f, 5.0f), 7.0f);
    // Agrees with a cubic Bezier whose inner control values are the last two arguments: with both
    // ends at 0, the middle is 3 * 0.125 * 1 + 3 * 0.125 * 1 = 0.75.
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
    // The target stands on the same cell that endPos names, and the checks at the end compare with
    // the target's own position.
    parameters.target = to->transform();
    parameters.color = MatchColors::Red;
    // The flight takes ten frames of 0.02 s. The loop below allows thirty, so a ray that never
    // arrives fails the test instead of hanging it.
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
        // The loop ends in the first frame in which the burst is active, so the position is read
        // at the moment of arrival and before the burst is over.
        burst = ray->rayHitEffect->gameObject()->activeSelf();
    }
    ASSERT_TRUE(burst);
    const Engine::Vector3 end = ray->transform()->localPosition();
    EXPECT_NEAR(end.x, to->transform()->localPosition().x, 1e-3f);
    EXPECT_NEAR(end.y, to->transform()->localPosition().y, 1e-3f);
    EXPECT_NE(ray->FindColoredParticles(MatchColors::Red), nullptr);
}

// A pixel counts when its worst channel is within the tolerance; the differences are not added up
// and alpha is ignored. For (200, 100, 100) and 24, the pixel (176, 124, 100) counts and (175,
// 100, 100) does not.
int PixelsNear(const Engine::Texture2D& image, Engine::Color colour, int tolerance) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= tolerance)
                ++count;
        }
    return count;
}

TEST(MagicRayEffectTest, TheTipFliesInABrighterShadeOfTheRaysColour) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Settle());
    std::string error;
    const auto render = [&] {
        return Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize,
                                                         error);
    };
    // Serves as the picture without a ray and also as the probe for rendering. Once it has
    // succeeded, a second picture that fails is an error and no reason to skip.
    const auto still = render();
    if (!still) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    VisualPiece* from = s.visualBoard->TryGetVisualPiece({0, 0});
    ASSERT_NE(from, nullptr);
    // No target is set this time, so the ray has only endPos to fly to.
    MagicRayEffect::Parameters parameters;
    parameters.transform = from->transform();
    parameters.endPos = {5.0f, 5.0f, 0.0f};
    parameters.color = MatchColors::Red;
    parameters.moveDuration = 0.5f;
    parameters.hitDuration = 0.1f;
    auto* ray = s.visualBoard->EffectsPool()->SpawnEffectInstance<MagicRayEffect>(
        *Engine::ObjectTemplates::Load(BoardEffectTemplates::MagicRay), from->transform()->localPosition(),
        from->gameObject()->layer(), nullptr, {parameters});
    ASSERT_NE(ray, nullptr);
    // Twelve frames are 0.24 s of a flight of 0.5 s, so the tip is still on its way and the burst
    // cannot be what colours the pixels.
    for (int i = 0; i < 12; ++i)
        world.player.Step(0.02);
    const auto image = render();
    ASSERT_NE(image, nullptr) << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / "magic_ray_tip.png", std::ios::binary) << image->EncodeToPNG();
    const Engine::Color glow(0.916f, 0.496f, 0.496f);
    // The board may hold pixels of this shade already, so only the gain counts. With 100 in the
    // still picture, the second one needs at least 121.
    EXPECT_GT(PixelsNear(*image, glow, 24), PixelsNear(*still, glow, 24) + 20)
        << "the red ray's tip shows on its way";
}

} // namespace
} // namespace MagicRayEffectTest
