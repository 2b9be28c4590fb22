// An offscreen picture of a board mixing the fireworks box, the blockers with gravity, the
// coloured blockers, the bubble generator, the flower bed, the mailbox, the fruit basket, the drop
// and a piece under mud; it goes to the build folder's "screenshots" for a person to look at.

#include "board/engine/grid/BoardLayers.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace GravityBlockersAndCollectorsScreenshotTest {
namespace {

using namespace ElementViewsTesting;

// The default suits elements that need no state record in the level.
Placed With(const std::string& id, const std::string& states = "[]") {
    return {id, states};
}

TEST(GravityBlockersAndCollectorsScreenshotTest, EveryElementKindIsDrawnWithALookOfItsOwn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Each character of the top two rows is a different element, so every kind has one cell to
    // itself. Legend keys are case-sensitive: 'c' and 'C', or 'k' and 'K', are different elements.
    // The bottom row holds normal pieces, the first one with mud in the same cell.
    ElementViewsBoard b({"fgklmc", "doeKCA", "Jnnnnn"},
                        {{'f', {With("fwb", R"([{"_type_":"HealthState","hp":3}])")}},
                         {'g', {With("hgb")}},
                         {'k', {With("gb2")}},
                         {'l', {With("gb3")}},
                         {'m', {With("gb4")}},
                         {'c', {With("clb", R"([{"_type_":"ColorableState","hp":1}])")}},
                         {'d', {With("cpb", R"([{"_type_":"ColorableState","hp":4}])")}},
                         {'o', {With("lbd")}},
                         {'e', {With("fbd", R"([{"_type_":"ColorableState","hp":8}])")}},
                         {'K', {With("Mailbox")}},
                         {'C', {With("Cooler", R"([{"_type_":"TwoStageItemsContainerState","hp":3}])")}},
                         {'A', {With("Acorn")}},
                         {'J', {NormalPiece(), With("mud")}},
                         {'n', {NormalPiece()}}});
    ASSERT_TRUE(b.Ready());
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
    // The middle of six columns (0 to 5) and three rows (0 to 2).
    cameraObject->transform()->SetPosition({2.5f, 1.0f, -10.0f});
    b.visualBoard->SetCamera(camera);
    // One tick lets the logic run once with the views attached; the frames after it advance the
    // views alone, so the board stays still for the renders.
    b.Ticks(1);
    b.Frames(5);
    std::string error;
    const auto render = [&error] {
        return Engine::SdlSceneRenderer::RenderToTexture(
            Engine::DrawList::Build(), VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize, error);
    };
    auto image = render();
    // Skipping returns from the test at once, so the camera, which the fixture does not own, is
    // destroyed first.
    if (!image) {
        Engine::Object::DestroyImmediate(cameraObject);
        GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    }
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Written before the checks below, so the picture is there even when one of them fails.
    std::ofstream(artefacts / "gravity_blockers_and_collectors.png", std::ios::binary)
        << image->EncodeToPNG();

    // Each kind's view alone accounts for pixels of its own.
    const struct {
        // These positions follow the picture above, with y counted from the bottom: 'f' in the top
        // row is (0, 2) and 'C' in the middle row is (4, 1). Moving an element there means
        // changing its entry here, or a failure will name the wrong kind.
        std::int32_t x, y;
        const char* kind;
    } kinds[] = {{0, 2, "fireworks box"}, {1, 2, "hard blocker"},     {2, 2, "two-point blocker"},
                 {3, 2, "three-point"},   {4, 2, "four-point"},       {5, 2, "skinned coloured blocker"},
                 {0, 1, "pivot blocker"}, {1, 1, "bubble generator"}, {2, 1, "flower bed"},
                 {3, 1, "mailbox"},       {4, 1, "fruit basket"},     {5, 1, "drop"}};
    for (const auto& k : kinds) {
        // Looks in the main layer only, so an element that lives in another layer cannot simply be
        // added to this table.
        VisualPiece* view = b.ViewOf(b.PieceAt(k.x, k.y, BoardLayer::Main));
        ASSERT_NE(view, nullptr) << k.kind;
        // Hides one view, renders and shows it again before the next turn, so each render lacks
        // exactly one element. No frame is stepped in between, which keeps the rest of the scene
        // equal to the full image.
        view->gameObject()->SetActive(false);
        auto without = render();
        view->gameObject()->SetActive(true);
        ASSERT_NE(without, nullptr);
        // Counts only pixels that change when the view is gone; an element wholly hidden behind
        // another, or drawn just like what lies behind it, would score 0 and fail.
        int own = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (image->GetPixel32(x, y) != without->GetPixel32(x, y)) ++own;
        EXPECT_GT(own, 20) << k.kind;
    }
    // The piece under the mud is not drawn: its view is shrunk to almost nothing.
    VisualPiece* covered = b.ViewOf(b.PieceAt(0, 0, BoardLayer::Main));
    // 'J' starts the bottom row, hence (0, 0), and the main layer gives its normal piece, not the
    // mud. The limit allows a small scale left over, as the view need not reach exactly zero.
    EXPECT_LT(covered->transform()->localScale().x, 0.1f);
    Engine::Object::DestroyImmediate(cameraObject);
}

} // namespace
} // namespace GravityBlockersAndCollectorsScreenshotTest
