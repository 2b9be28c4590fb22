// An offscreen picture of a 9×9 board on its tiled background with effects in the air: bursts,
// a shockwave ring, a rocket head with its streak and goal trails; the picture goes to the build
// folder's "screenshots" for a person to look at.

#include "board/rules/power/RocketHead.h"
#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/effects/ShockwaveBoardEffect.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace BoardEffectsScreenshotTest {
namespace {

using namespace VisualBoardTesting;

// Counts pixels whose red, green and blue each lie within the tolerance; alpha is ignored. With a
// tolerance of 6, a channel of 106 matches 100 and 107 does not.
int PixelsNear(const Engine::Texture2D& image, Engine::Color colour, int tolerance) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= tolerance)
                ++count;
        }
    }
    return count;
}

TEST(BoardEffectsScreenshotTest, TheTiledBoardShowsEffectsInTheAir) {
    // Has to come before SDL starts its video. The final 0 keeps a driver that is already set in
    // the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The spawns below load templates by path, so these must be registered first.
    RegisterBoardEffectTemplates();
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    // The board must be at rest before the first picture, or pieces still moving would count as
    // changed pixels later.
    ASSERT_TRUE(s.Settle());
    std::string error;
    // Builds a new draw list on each call, so every picture shows the scene as it is at that
    // moment.
    const auto render = [&] {
        return Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize,
                                                         error);
    };
    const auto still = render();
    // The first picture also tests whether this machine can render at all. Failing here skips the
    // test, while failing at the second picture is an error.
    if (!still) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    IVisualBoardPool& pool = *s.visualBoard->EffectsPool();
    const auto spawn = [&](const char* path, Engine::Vector3 at, EffectParameters parameters,
                           std::function<void(BoardEffect&)> init = nullptr) {
        BoardEffect* effect = pool.SpawnEffectInstance(*Engine::ObjectTemplates::Load(path), at, 0, init,
                                                       std::move(parameters));
        EXPECT_NE(effect, nullptr) << path;
        return effect;
    };
    for (const auto& [x, y, colour] :
         {std::tuple{2, 6, MatchColors::Red}, std::tuple{6, 2, MatchColors::Blue},
          std::tuple{4, 7, MatchColors::Yellow}})
        spawn(BoardEffectTemplates::NormalPieceCleared, {float(x), float(y), -1.0f}, {colour});
    // The delay is removed so that the ring is already under way within the ten frames below.
    // Casting to a reference throws if the template holds another kind of effect.
    BoardEffect* wave = spawn(BoardEffectTemplates::Shockwave, {4, 4, -1}, {}, [](BoardEffect& e) {
        dynamic_cast<ShockwaveBoardEffect&>(e).animationDelay = 0.0f;
    });
    // The head is shared with its effect, and the loop below moves it by raising its travelled
    // distance, 4 units over ten frames.
    auto head = std::make_shared<RocketHead>(Coord(1, 0), Coord(0, 1), *s.board,
                                             std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f);
    spawn(BoardEffectTemplates::FlyingRocketHead, {0, 1, -1}, {head});
    std::vector<Engine::GameObject*> flying;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* piece = Engine::GameObject::Create("Flying", s.root->transform());
        // The three pieces start at x 1, 4 and 7, each under the trail spawned at the same place.
        piece->transform()->SetLocalPosition({static_cast<float>(1 + 3 * i), 3, -1});
        flying.push_back(piece);
        spawn(BoardEffectTemplates::ColoredPieceGoalTrail, {static_cast<float>(1 + 3 * i), 3, -1},
              {piece, Engine::Vector3(4, 12, 0),
               PlaceholderArt::NormalColours()[static_cast<std::size_t>(i)].colors});
    }
    // Positions change before the frame is stepped, so the effects see them in that frame. The
    // index becomes a float before 1 is taken away, as an unsigned 0 would wrap round. The pieces
    // fan out by -0.05, 0 and 0.05 a frame and rise from 3 to 5.5.
    for (int frame = 0; frame < 10; ++frame) {
        head->TraveledDistance += 0.4f;
        for (std::size_t i = 0; i < flying.size(); ++i)
            flying[i]->transform()->SetLocalPosition(
                flying[i]->transform()->localPosition() +
                Engine::Vector3(0.05f * (static_cast<float>(i) - 1), 0.25f, 0));
        s.Frame();
    }

    const auto image = render();
    ASSERT_NE(image, nullptr) << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Binary mode keeps the PNG bytes unaltered, and the temporary stream closes the file at the
    // end of the statement.
    std::ofstream(artefacts / "board_effects_9x9.png", std::ios::binary) << image->EncodeToPNG();

    EXPECT_GT(PixelsNear(*image, BoardBackgroundArt::LevelTypeTint(s.board->LevelType()), 6), 200)
        << "the tiled background shows between and around the pieces";
    // The board itself stands still: what changed is the effects.
    int changed = 0;
    // Both pictures were rendered at ScreenSize, so the same coordinates can be compared directly.
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (image->GetPixel32(x, y) != still->GetPixel32(x, y)) ++changed;
    EXPECT_GT(changed, 300) << "bursts, the ring, the rocket head and the trails show over the board";
    wave->gameObject()->SetActive(false);
}

} // namespace
} // namespace BoardEffectsScreenshotTest
