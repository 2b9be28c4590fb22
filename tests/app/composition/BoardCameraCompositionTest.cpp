// The board screen's cameras each draw their own part: a view's pictures drawn a second time
// through the board camera land on the board (a small copy of the goal row sat on its top row).

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/app/composition/ComposedGame.h"

#include <string>
#include <vector>

namespace ComposedGameTest {

namespace BoardCameraCompositionTest {
namespace {

class BoardCameraComposition : public ComposedGame {
protected:
    BoardCameraComposition() : ComposedGame("board_camera") {}
};

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    for (const Engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

TEST_F(BoardCameraComposition, TheBoardCameraDrawsTheBoardAndNothingOfTheViewsOrTheMap) {
    Start(); // a new player is sent into level 1
    Engine::GameObject* boardCameraObject = StepUntilFound("BoardCamera", 300);
    ASSERT_NE(boardCameraObject, nullptr);
    Step(120);
    const auto* boardCamera = boardCameraObject->GetComponent<Engine::Camera>();
    ASSERT_NE(boardCamera, nullptr);
    const Engine::Transform* boardRoot = boardCameraObject->transform()->parent();

    int boardSprites = 0;
    std::vector<std::string> strays;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (const auto* sprite : root->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (!sprite->enabled() || !sprite->sprite()) continue;
            const int layer = sprite->gameObject()->layer();
            // The highlights pass alone draws its layer, into the tutorial's mask.
            if (!boardCamera->DrawsLayer(layer) || layer == Engine::RenderLayers::TutorialHighlights)
                continue;
            if (sprite->transform()->IsChildOf(boardRoot))
                ++boardSprites;
            else
                strays.push_back(PathOf(*sprite->gameObject()));
        }
    EXPECT_GT(boardSprites, 40) << "level 1's pieces are drawn through the board camera";
    EXPECT_TRUE(strays.empty()) << "drawn through the board camera as well: " << strays.front();
}

} // namespace
} // namespace BoardCameraCompositionTest

} // namespace ComposedGameTest
