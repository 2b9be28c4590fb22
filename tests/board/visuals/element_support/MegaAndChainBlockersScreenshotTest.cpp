// An offscreen picture of a board mixing the mega multi-colour blocker, an overlay, the spreading
// and explosive blockers, the crate, the big block, both hedges, a chain of links and the space
// rocket; the picture goes to the build folder's "screenshots" for a person to look at.

#include "board/engine/grid/BoardLayers.h"
#include "board/visuals/consecutive_blocker/VisualConsecutiveBlocker.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "board/visuals/contiguous_blocker/VisualContiguousBlocker.h"
#include "board/visuals/explosive_blocker/VisualExplosiveBlocker.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/mega_blocker/VisualMegaBlocker.h"
#include "board/visuals/mega_multi_color_blocker/VisualMegaMultiColorBlocker.h"
#include "board/visuals/overlay_piece/VisualOverlayPiece.h"
#include "board/visuals/space_rocket/VisualSpaceRocket.h"
#include "board/visuals/spreadable_blocker/VisualSpreadableBlocker.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace MegaAndChainBlockersScreenshotTest {
namespace {

using namespace ElementViewsTesting;

// Wraps the hit points in a one-entry state list, so Health("ovl", 3) carries
// [{"_type_":"HealthState","hp":3}]. The number is pasted in as plain decimal text, and the id
// goes through unchanged.
Placed Health(const char* id, int hitPoints) {
    return {id, R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}
// Only "d" varies between links, while "g" stays at -1 for each of them; Link(4) yields
// [{"_type_":"CbState","d":4,"g":-1}].
Placed Link(int direction) {
    return {"cb", R"([{"_type_":"CbState","d":)" + std::to_string(direction) + R"(,"g":-1}])"};
}

// Counts the pixels that are not exactly equal. The loops run over the size of the first picture,
// so the second must be at least as large; here both come from the same render call with the same
// dimensions.
int Differing(const Engine::Texture2D& a, const Engine::Texture2D& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.GetPixel32(x, y) != b.GetPixel32(x, y)) ++count;
    return count;
}

TEST(MegaAndChainBlockersScreenshotTest, EveryElementKindIsDrawnAndToldApart) {
    // The final 0 keeps a driver already set in the environment, so a run can choose its own. This
    // has to come before the first render, while SDL can still pick it up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Rows are written from the top down, so the last string is y = 0. The 'C' in the second of
    // six strings therefore sits at (2, 4), the cell where the crate is looked up below. An 'o'
    // cell stacks an overlay on a normal piece, which is why that view is fetched from the
    // attachments layer and the others from the main one.
    ElementViewsBoard b(
        {".HFsenn", "rnCnoon", "nnnnnnn", "..n...n", "m.nB..n", "abcnnnn"},
        {{'n', {NormalPiece()}},
         {'H', {Health("Hedge", 3)}},
         {'F', {Health("FallingHedge", 2)}},
         {'s', {Health("sbl", 1)}},
         {'e', {{"exb"}}},
         {'r', {{"srk", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":0}])"}}},
         {'C', {{"Crate", R"([{"_type_":"GoalItemsContainerState","hp":3}])"}}},
         {'o', {NormalPiece(), Health("ovl", 3)}},
         {'m', {{"mmcb", R"([{"_type_":"ColoredItemsState","it":[1,4,8,2,16,32,1]}])"}}},
         {'B', {Health("BigBlock", 3)}},
         {'a', {Link(4)}},
         {'b', {Link(4)}},
         {'c', {Link(3)}}});
    ASSERT_TRUE(b.Ready());
    const std::int32_t main = BoardLayer::Main;
    const struct {
        const char* kind;
        Engine::GameObject* view;
    } kinds[] = {
        {"mega multi-colour blocker", b.PartAt<VisualMegaMultiColorBlocker>(0, 1, main)->gameObject()},
        {"overlay", b.PartAt<VisualOverlayPiece>(4, 4, BoardLayer::Attachments)->gameObject()},
        {"spreading blocker", b.PartAt<VisualSpreadableBlocker>(3, 5, main)->gameObject()},
        {"explosive blocker", b.PartAt<VisualExplosiveBlocker>(4, 5, main)->gameObject()},
        {"crate", b.PartAt<VisualMegaBlocker>(2, 4, main)->gameObject()},
        {"big block", b.PartAt<VisualMegaHardBlocker>(3, 1, main)->gameObject()},
        {"hedge", b.PartAt<VisualConsecutiveBlocker>(1, 5, main)->gameObject()},
        {"falling hedge", b.PartAt<VisualConsecutiveBlockerWithGravity>(2, 5, main)->gameObject()},
        {"chain link", b.PartAt<VisualContiguousBlocker>(1, 0, main)->gameObject()},
        {"space rocket", b.PartAt<VisualSpaceRocket>(0, 4, main)->gameObject()},
    };
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // An orthographic size is half the visible height, hence the division by two after turning
    // pixels into cells.
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
    // Cell centres lie on whole numbers, so seven columns (0 to 6) and six rows (0 to 5) have
    // their middle at (3, 2.5).
    cameraObject->transform()->SetPosition({3.0f, 2.5f, -10.0f});
    b.visualBoard->SetCamera(camera);
    b.Frames(10);
    std::string error;
    // The draw list is built anew on each call, so a view switched off just before is absent from
    // the picture. A failure leaves its text in the shared error string.
    const auto render = [&error] {
        return Engine::SdlSceneRenderer::RenderToTexture(
            Engine::DrawList::Build(), VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize, error);
    };
    auto image = render();
    if (!image) {
        // The skip below returns from the test at once, so the camera has to be destroyed here as
        // well as at the end.
        Engine::Object::DestroyImmediate(cameraObject);
        GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    }
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Written before the comparisons, so the picture is there to look at even when one of the
    // kinds fails.
    std::ofstream(artefacts / "mega_and_chain_blockers.png", std::ios::binary) << image->EncodeToPNG();
    // Each kind leaves its own mark: the frame without it differs where it is drawn.
    for (const auto& kind : kinds) {
        // One view is hidden for one render and shown again before anything is asserted, so the
        // next kind is again the only one missing. No frame is stepped in between, so the board
        // does not move on between the pictures.
        kind.view->SetActive(false);
        auto without = render();
        kind.view->SetActive(true);
        ASSERT_TRUE(without) << error;
        // Twenty differing pixels still fail and twenty-one pass, so a few stray pixels do not
        // count as a drawn element.
        EXPECT_GT(Differing(*image, *without), 20) << kind.kind;
    }
    Engine::Object::DestroyImmediate(cameraObject);
}

} // namespace
} // namespace MegaAndChainBlockersScreenshotTest
