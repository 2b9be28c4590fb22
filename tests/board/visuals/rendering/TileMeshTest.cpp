/*
 * Builds small tile meshes and compares their quads with hand-worked positions, atlas cells and
 * colours. Edge tiles are centred on cell corners and not on cells, so a single cell already
 * yields four of them, and the fixture turns their texture coordinates back into atlas indices.
 * The separate tests for the mesh helper and for Point cover the vertex order and the integer
 * arithmetic.
 */
#include "board/visuals/rendering/TileMesh.h"

#include "board/visuals/rendering/MeshHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <gtest/gtest.h>

namespace TileMeshTest {
namespace {

using namespace BoardEngine;
using Engine::Vector2;
using Engine::Vector3;

class TileMeshTest : public ::testing::Test {
protected:
    TileMeshTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Tiles");
        object->AddComponent<Engine::MeshFilter>();
        tiles = object->AddComponent<TileMesh>();
        // With unit cells, cell (x, y) is centred on (x, y) and reaches half a unit to each side.
        tiles->cellWorldSize = Point(1, 1);
    }
    // The atlas index of each edge quad, read back from its bottom-left texture coordinate.
    std::vector<int> EdgeIndices() const {
        std::vector<int> out;
        const auto& uv = tiles->CurrentMesh()->uv();
        // Four vertices per quad, the third being the bottom left. The atlas has 4 × 4 cells of
        // 0.25 counted from the bottom left, and the margin keeps the coordinate just inside its
        // cell, so truncation finds it: (0.26, 0.51) gives column 1, row 2, index 1 + 4 × 2 = 9.
        // Valid only for meshes made of edge quads alone.
        for (std::size_t q = 0; q < uv.size(); q += 4) {
            const Vector2 bottomLeft = uv[q + 2];
            out.push_back(static_cast<int>(bottomLeft.x / 0.25f) +
                          4 * static_cast<int>(bottomLeft.y / 0.25f));
        }
        return out;
    }
    Engine::Player player;
    TileMesh* tiles = nullptr;
};

TEST_F(TileMeshTest, EdgeTilesPickTheAtlasCellOfTheirCorners) {
    const struct {
        std::vector<Point> cells;
        TileMesh::GridRect grid;
        std::vector<int> indices;
    } cases[] = {
        {{Point(0, 0)}, {-1, -1, 2, 2}, {4, 6, 12, 14}},
        {{Point(0, 0), Point(1, 0)}, {-1, -1, 3, 2}, {4, 5, 6, 12, 13, 14}},
    };
    // One component is rebuilt for each case, so a build must replace the earlier quads. The
    // second cell widens the grid by one column: the outer corners keep 4, 6, 12 and 14, and the
    // two corners shared by both cells add 5 and 13.
    for (const auto& c : cases) {
        tiles->Build(c.cells, nullptr, true, 1.0f, TileMesh::RevealMode::FromCentre);
        EXPECT_EQ(tiles->Grid(), c.grid);
        EXPECT_EQ(EdgeIndices(), c.indices);
    }
    // Index 9 with the default margin samples (0.26, 0.51) to (0.49, 0.74).
    tiles->Build({Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)}, nullptr, true, 1.0f,
                 TileMesh::RevealMode::FromCentre);
    const auto& uv = tiles->CurrentMesh()->uv();
    const auto& v = tiles->CurrentMesh()->vertices();
    // Without this flag the test would pass unnoticed if no quad had its bottom left vertex at the
    // origin.
    bool found = false;
    for (std::size_t q = 0; q < uv.size(); q += 4) {
        if (v[q + 2] != Vector3(0, 0, 0)) continue; // the corner between the four cells
        found = true;
        EXPECT_NEAR(uv[q + 2].x, 0.26f, 1e-6f);
        EXPECT_NEAR(uv[q + 2].y, 0.51f, 1e-6f);
        EXPECT_NEAR(uv[q + 1].x, 0.49f, 1e-6f);
        EXPECT_NEAR(uv[q + 1].y, 0.74f, 1e-6f);
    }
    EXPECT_TRUE(found);
}

TEST_F(TileMeshTest, RevealingTilesGrowFromTheirCentreOrFromTheLeft) {
    const TileMesh::RevealDeltas half{{Point(2, 3), 0.5f}};
    const struct {
        TileMesh::RevealMode mode;
        Vector3 leftBottom;
        Vector3 rightTop;
    } cases[] = {{TileMesh::RevealMode::FromCentre, {1.75f, 2.75f, 0}, {2.25f, 3.25f, 0}},
                 {TileMesh::RevealMode::LeftToRight, {1.5f, 2.5f, 0}, {2.0f, 3.5f, 0}}};
    // Cell (2, 3) spans 1.5 to 2.5 and 2.5 to 3.5. At 0.5 the centred mode halves both sides
    // around the middle, while the other keeps the left edge and full height and halves the width.
    // Edges are off, so the single tile is the whole mesh.
    for (const auto& c : cases) {
        tiles->Build({Point(2, 3)}, &half, false, 1.0f, c.mode);
        const auto& v = tiles->CurrentMesh()->vertices();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[2], c.leftBottom);
        EXPECT_EQ(v[1], c.rightTop);
    }
    // With full edges only the revealing cell gets a plain tile; with a half blend every cell does
    // and the edges are half transparent.
    const TileMesh::RevealDeltas one{{Point(0, 0), 0.5f}};
    tiles->Build({Point(0, 0), Point(1, 0)}, &one, true, 1.0f, TileMesh::RevealMode::FromCentre);
    const std::size_t fullBlendQuads = tiles->CurrentMesh()->vertices().size() / 4;
    tiles->Build({Point(0, 0), Point(1, 0)}, &one, true, 0.5f, TileMesh::RevealMode::FromCentre);
    // Two cells, one of them revealing: the half blend adds just the plain tile of the other cell.
    // The last colour belongs to an edge because edges follow the plain tiles.
    EXPECT_EQ(tiles->CurrentMesh()->vertices().size() / 4, fullBlendQuads + 1);
    EXPECT_FLOAT_EQ(tiles->CurrentMesh()->colors().back().a, 0.5f);
}

TEST(MeshHelperTest, QuadsShareTheirVertexOrder) {
    auto mesh = std::make_shared<Engine::Mesh>();
    MeshHelper helper(mesh);
    // The corners are listed bottom row first, whereas the vertices come out top row first. Vertex
    // 0, the left top, therefore takes the third entry, (0, 1).
    const QuadUVs uvs{Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    helper.AddQuad(0, 0, 1, 1, uvs);
    helper.AddQuad(1, 0, 2, 1, uvs, Engine::Color::red);
    // The mesh is read only after Apply. The second quad's indices are the first one's plus 4.
    helper.Apply();
    EXPECT_EQ(mesh->vertices().size(), 8u);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    // left-top, right-top, left-bottom, right-bottom, with the matching texture corners
    EXPECT_EQ(mesh->vertices()[0], Vector3(0, 1, 0));
    EXPECT_EQ(mesh->vertices()[3], Vector3(1, 0, 0));
    EXPECT_EQ(mesh->uv()[0], Vector2(0, 1));
    EXPECT_EQ(mesh->uv()[3], Vector2(1, 0));
}

TEST(PointTest, ArithmeticAndAdjacency) {
    // A clockwise quarter turn with y up: (x, y) becomes (y, -x).
    EXPECT_EQ(Point(3, -2).Rotate(), Point(-2, -3));
    EXPECT_FALSE(Point::AreAdjacent(Point(1, 1), Point(2, 2)));
    EXPECT_TRUE(Point::AreAdjacent(Point(1, 1), Point(1, 0)));
    // Division is per component and truncates, 7 / 2 = 3; a zero divisor gives 0 for that
    // component instead of an integer division by zero.
    EXPECT_EQ(Point(7, 3) / Point(2, 0), Point(3, 0));
    EXPECT_EQ(Point(1, 2).GetHashCode(), 16337 + 31 + 2);
    EXPECT_EQ(Point(4, 5).ToString(), "x = 4, y = 5");
}

} // namespace
} // namespace TileMeshTest
