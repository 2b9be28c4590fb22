// The spawn mask as drawn: a piece's view is hidden where the mask covers (the hole under a cell
// and the row under the board) and drawn whole on the board.

#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "tests/board/visuals/element_support/LevelViewsBoard.h"

#include <cmath>
#include <gtest/gtest.h>

namespace SpawnMaskDrawTest {
namespace {

using namespace LevelViewsTesting;

// The hole at (1, 0) lies under the cell (1, 1).
LevelPicture Picture() {
    LevelPicture picture;
    picture.rows = {"nnn", "n n"};
    picture.pieces = {{'n', {R"("id":"n","sd":[{"_type_":"ColorableState","hp":1}])"}}};
    return picture;
}

float DrawnArea(const std::string& source) {
    float twice = 0.0f;
    for (const Engine::DrawCommand& cmd : Engine::DrawList::Build().commands) {
        if (cmd.source != source) continue;
        for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
            const auto at = [&](std::size_t k) {
                return cmd.vertices[static_cast<std::size_t>(cmd.indices[i + k])].position;
            };
            twice += std::abs((at(1).x - at(0).x) * (at(2).y - at(0).y) -
                              (at(1).y - at(0).y) * (at(2).x - at(0).x));
        }
    }
    return twice / 2.0f;
}

TEST(SpawnMaskDraw, APiecesViewIsHiddenWhereTheMaskCoversAndWholeOnTheBoard) {
    LevelViewsBoard b(Picture());
    ASSERT_TRUE(b.Ready());
    auto* cameraObject = Engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    cameraObject->transform()->SetPosition({1.0f, 0.0f, -10.0f});
    VisualPiece* view = b.visualBoard->TryGetVisualPiece(Coord(1, 1));
    ASSERT_NE(view, nullptr);
    for (auto* renderer : view->gameObject()->GetComponentsInChildren<Engine::Renderer>())
        renderer->gameObject()->SetName("probe");

    const float whole = DrawnArea("probe");
    ASSERT_GT(whole, 0.0f);
    const struct {
        Engine::Vector2 at;
        float shown;
    } cases[] = {
        {{1.0f, 1.0f}, 1.0f},  // its own cell
        {{1.0f, 0.0f}, 0.0f},  // the hole under it
        {{0.0f, -0.5f}, 0.5f}, // half under the board
        {{1.0f, 0.5f}, 0.5f},  // half into the hole
        {{0.0f, 0.0f}, 1.0f},  // a cell with nothing under the mask beside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        view->transform()->SetLocalPosition({c.at.x, c.at.y, view->transform()->localPosition().z});
        EXPECT_NEAR(DrawnArea("probe") / whole, c.shown, 0.02f);
    }
    Engine::Object::DestroyImmediate(cameraObject);
}

} // namespace
} // namespace SpawnMaskDrawTest
