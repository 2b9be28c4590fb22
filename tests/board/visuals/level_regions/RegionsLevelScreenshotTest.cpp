// The shipped level of regions drawn offscreen with its visual board: an owl nest, watering cans,
// cages, a dandelion dispenser, a hose and a locked area in the region in play, the second region
// darkened; the views are counted on the board. The picture goes to the build folder's "screenshots" for a
// person to look at.

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/cage/VisualCage.h"
#include "board/visuals/camera/VisualBoardCamera.h"
#include "board/visuals/dandelion_dispenser/VisualDandelionDispenser.h"
#include "board/visuals/level_regions/VisualLevelRegionSystem.h"
#include "board/visuals/owl_nest/VisualOwlNest.h"
#include "board/visuals/retractable_blocker/VisualRetractableBlocker.h"
#include "board/visuals/unlockable_area/VisualUnlockableArea.h"
#include "board/visuals/watering_can/VisualWateringCan.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace RegionsLevelScreenshotTest {
namespace {

using namespace BoardEngine;

// Counts the piece views whose own game object carries the component. A component on a child
// object is not counted.
template <class T> std::size_t ViewsWith(VisualBoard& board) {
    std::size_t n = 0;
    for (VisualPiece* view : board.IterateVisualPieces())
        n += view->gameObject()->GetComponent<T>() != nullptr ? 1 : 0;
    return n;
}

TEST(RegionsLevelScreenshotTest, TheShippedLevelOfRegionsDrawsEachElementKind) {
    // The last argument of 0 keeps a value that is already set, so the driver can still be chosen
    // from outside. It has to be set before SDL starts its video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Screen::SetResolution(VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize);
    // The engine types are registered before the level is parsed, and the visual templates before
    // the board is instantiated by its template path.
    RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    RegisterVisualBoardTemplates();
    TestSupport::ResourceRoot root("regions-level",
                                   TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json"});
    // The level is read straight from the resource folder. A file that cannot be opened gives an
    // empty text, which the check below turns into a clear failure.
    std::ifstream in(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) /
                     "Levels/Challenge/challenge_regions.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    auto asset = std::make_shared<LevelAsset>("challenge_regions", text);
    auto level = asset->LevelData();
    ASSERT_NE(level, nullptr);
    BoardCollaborators collaborators;
    // The engine's clock moves 0.02 s per tick, the same step the player is given in the loop
    // below, so the board and its views stay in time with each other.
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    BoardParams params;
    // With hints and shuffles off, neither can alter the board during the frames that run before
    // the picture is taken.
    params.EnableHintAndShuffleSystem = false;
    auto board =
        RuntimeGameBoardFactory::CreateEngine(level->Seed, &params, typeid(LevelAsset), collaborators);
    ASSERT_TRUE(board->TryLoadBoard(*level));
    board->Start();
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    Engine::GameObject* visuals = Engine::Object::Instantiate(VisualBoard::TemplatePath);
    auto* visualBoard = visuals->GetComponent<VisualBoard>();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // An orthographic size is half the visible height, hence the division by two. For instance,
    // 800 pixels at 80 per cell show 10 cells, which is a size of 5.
    camera->SetOrthographicSize(VisualBoardTesting::ScreenSize / VisualBoardTesting::PixelsPerCell / 2.0f);
    camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
    // Stands at negative z, in front of the board, so that the pieces at higher z fall into its
    // view.
    cameraObject->transform()->SetPosition({3.5f, 4.0f, -10.0f});
    visualBoard->Initialize(*board, VisualBoardTesting::MakePoolsCache(), nullptr);
    visualBoard->SetCamera(camera);
    // Runs 60 frames, or 1.2 s, for the views to appear and settle. The engine ticks first, so the
    // views of a frame work from the state just reached.
    for (int i = 0; i < 60; ++i) {
        board->Tick();
        player.Step(0.02);
    }

    EXPECT_GE(ViewsWith<VisualOwlNest>(*visualBoard), 2u);
    EXPECT_GE(ViewsWith<VisualWateringCan>(*visualBoard), 2u);
    EXPECT_GE(ViewsWith<VisualCage>(*visualBoard), 2u);
    EXPECT_EQ(ViewsWith<VisualDandelionDispenser>(*visualBoard), 1u);
    EXPECT_EQ(ViewsWith<VisualRetractableBlocker>(*visualBoard), 3u);
    auto* areas = visuals->GetComponent<VisualUnlockableAreaSystem>();
    ASSERT_NE(areas, nullptr);
    EXPECT_NE(areas->LastAreaVisual(), nullptr) << "the locked area is covered";
    // Four rows with 32 cells in total are eight cells in each row.
    EXPECT_EQ(visuals->GetComponent<VisualLevelRegionSystem>()->DarkenedCells().size(), 32u)
        << "the second region's four rows";
    EXPECT_EQ(visuals->GetComponent<VisualBoardCamera>()->SafeFrame(),
              VisualLevelRegionSystem::RegionsSafeArea);

    std::string error;
    // Must be drawn while the visuals still exist, since the draw list is built from the scene.
    // The image is kept and written out after the teardown.
    auto image = Engine::SdlSceneRenderer::RenderToTexture(
        Engine::DrawList::Build(), VisualBoardTesting::ScreenSize, VisualBoardTesting::ScreenSize, error);
    // The views let go of the board before their objects are destroyed, the fibers are detached
    // while the player still exists, and the engine's board goes last.
    visualBoard->CleanUp();
    Engine::Object::DestroyImmediate(visuals);
    Engine::Object::DestroyImmediate(cameraObject);
    Fibers::FiberCtrl::Detach();
    board->Destroy();
    // Placed after the teardown, so a skipped test leaves nothing behind either. The counts above
    // have been checked by then, even where no picture can be drawn.
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(artefacts / "regions_level_views.png", std::ios::binary) << image->EncodeToPNG();
}

} // namespace
} // namespace RegionsLevelScreenshotTest
