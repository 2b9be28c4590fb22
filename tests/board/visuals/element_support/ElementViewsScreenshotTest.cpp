// An offscreen picture of a board with a window, soil and switch collectables, and a rake in the
// middle of a sweep; the picture goes to the build folder's "screenshots" for a person to look at.

#include "board/rules/boosters/BoosterHitLine.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/visuals/boosters/VisualBoosterHitLine.h"
#include "board/visuals/placeholder_art/ElementViewTemplates.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace ElementViewsScreenshotTest {
namespace {

using namespace ElementViewsTesting;

// Counts pixels whose red, green and blue each lie within 6 of the colour, which leaves room for
// rounding from float channels to bytes. A pixel off by 6 in all three counts, one off by 7 in a
// single channel does not; alpha is ignored.
int PixelsNear(const Engine::Texture2D& image, Engine::Color colour) {
    const Engine::Color32 c = colour;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= 6) ++count;
        }
    return count;
}

Placed Switch(bool active) {
    return {"Lantern",
            std::string(R"([{"_type_":"SwitchCollectableState","priorityNumber":0,"maxActive":1,"cbh":)") +
                (active ? "true" : "false") + "}]"};
}

TEST(ElementViewsScreenshotTest, AWindowSoilSwitchCollectablesAndARakeMidSweep) {
    // The final 0 keeps a driver already set in the environment, so a run can choose another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Soil and window each fill a two by two block in the top two rows, with one group number per
    // block. Every 'w' cell holds a normal piece as well as its window.
    ElementViewsBoard b({"ss.ww.a", "ssnwwni", "nnnnnnn", "nnnnnnn", "nnnnnnn"},
                        {{'n', {NormalPiece()}},
                         {'s', {SoilPiece(0)}},
                         {'w', {NormalPiece(), WindowPiece(0)}},
                         {'a', {Switch(true)}},
                         {'i', {Switch(false)}}});
    ASSERT_TRUE(b.Ready());
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // An orthographic size is half the visible height: screen pixels over pixels per cell gives
    // the cells that fit, and half of that is passed.
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
    // The middle of seven columns (0 to 6) and five rows (0 to 4), set back along z to face the
    // board.
    cameraObject->transform()->SetPosition({3.0f, 2.0f, -10.0f});
    b.visualBoard->SetCamera(camera);
    // A sweep of column 2 from its top, as the logic shares it with the view.
    BoosterHitColumn rake;
    auto state = std::make_shared<BoosterState>();
    state->vertical = std::make_shared<BoosterHitLineState>();
    state->vertical->origin = Coord(2, 4);
    state->vertical->dir = Coord(0, -1);
    state->vertical->speed = 4.0f;
    IBoosterDefinition* definition = &rake;
    // The view receives the same state object that the test keeps, so setting complete further
    // down reaches it.
    auto* view = b.visualBoard->EffectsPool()->SpawnEffectInstance<VisualBoosterHitColumn>(
        *Engine::ObjectTemplates::Load(ElementViewTemplates::HitColumnViewPath), {2.0f, 4.0f, 0.0f}, 0,
        nullptr, {definition, b.visualBoard, std::shared_ptr<void>(state)});
    ASSERT_NE(view, nullptr);
    // 30 frames of 0.02 are 0.6 seconds; at speed 4 that makes 2.4, short of the 4 rows down to y
    // 0, so the sweep is still running.
    b.Frames(30);
    ASSERT_TRUE(view->IsRunning());
    EXPECT_LT(view->transform()->localPosition().y, 4.0f) << "under way";
    std::string error;
    // Builds the draw list afresh on each call, so objects switched on or off since the last
    // render are taken into account.
    const auto render = [&error] {
        return Engine::SdlSceneRenderer::RenderToTexture(
            Engine::DrawList::Build(), VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize, error);
    };
    auto image = render();
    // The same frame without the tool's picture tells where the rake is drawn.
    view->spine->gameObject()->SetActive(false);
    // No frame is stepped between the two renders, so nothing but the hidden picture can differ.
    auto withoutRake = render();
    view->spine->gameObject()->SetActive(true);
    // Ends the sweep and gives the view two frames to notice before the board is taken down.
    state->vertical->complete = true;
    b.Frames(2);
    // The fixture does not own the camera, and GTEST_SKIP returns from the test, so the camera
    // goes before it.
    Engine::Object::DestroyImmediate(cameraObject);
    if (!image || !withoutRake) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Saved before the checks, so a failing run still leaves its picture to look at.
    std::ofstream(artefacts / "element_views.png", std::ios::binary) << image->EncodeToPNG();
    EXPECT_GT(PixelsNear(*image, Engine::Color(0.45f, 0.3f, 0.2f)), 20) << "the soil tiles";
    EXPECT_GT(PixelsNear(*image, Engine::Color(0.3f, 0.55f, 0.3f)), 20) << "the switch collectables";
    // Compared exactly, without the tolerance of PixelsNear, as both images come from the same
    // scene.
    int rakePixels = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (image->GetPixel32(x, y) != withoutRake->GetPixel32(x, y)) ++rakePixels;
    EXPECT_GT(rakePixels, 20) << "the rake is on screen";
}

} // namespace
} // namespace ElementViewsScreenshotTest
