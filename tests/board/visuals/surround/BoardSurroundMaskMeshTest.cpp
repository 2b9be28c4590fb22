/*
 * Builds masks from two cell lists, the board's occupied cells and the cells to mask, and measures
 * the corners of the mesh that results. Each row of the table gets a new object, so no corners
 * carry over from one build to the next.
 */
#include "board/visuals/surround/BoardSurroundMaskMesh.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace BoardSurroundMaskMeshTest {
namespace {

using namespace BoardEngine;

TEST(BoardSurroundMaskMeshTest, ASquareOverABoardCellIsPulledBackFromIt) {
    Engine::Player player;
    // A cell is one unit wide around its point, so (2, 5) spans x 1.5 to 2.5 and y 4.5 to 5.5. An
    // occupant at (2, 4) lifts the bottom edge by 0.04, to 4.54.
    const struct {
        std::vector<Point> occupants;
        std::vector<Point> mask;
        std::size_t quads;
        float bottom;
    } cases[] = {
        {{{2, 4}}, {{2, 5}}, 1, 4.54f},  // the cell below is the board's: a gap
        {{{3, 4}}, {{2, 5}}, 1, 4.5f},   // nothing below: a full square
        {{{2, 5}}, {{2, 5}}, 0, 0.0f},   // a board cell itself is not masked
        {{}, {{2, 5}, {2, 5}}, 2, 4.5f}, // given twice, drawn twice
    };
    for (const auto& c : cases) {
        Engine::GameObject* object = Engine::GameObject::Create("mask");
        auto* mask = object->AddComponent<BoardSurroundMaskMesh>();
        mask->Build(c.occupants, c.mask);
        const auto& mesh = object->GetComponent<Engine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        const auto& v = mesh->vertices();
        ASSERT_EQ(v.size(), 4 * c.quads);
        // An empty range has no extremes to dereference.
        if (c.quads == 0) continue;
        const auto [minX, maxX] =
            std::minmax_element(v.begin(), v.end(), [](auto a, auto b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(v.begin(), v.end(), [](auto a, auto b) { return a.y < b.y; });
        EXPECT_FLOAT_EQ(minX->x, 1.5f);
        EXPECT_FLOAT_EQ(maxX->x, 2.5f);
        EXPECT_NEAR(minY->y, c.bottom, 1e-5f);
        EXPECT_FLOAT_EQ(maxY->y, 5.5f);
        mask->Clear();
        EXPECT_TRUE(mesh->vertices().empty());
    }
}

} // namespace
} // namespace BoardSurroundMaskMeshTest
