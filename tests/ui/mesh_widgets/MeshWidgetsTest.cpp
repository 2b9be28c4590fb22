/*
 * Builds each widget under a shared canvas, fills its mesh or layout, and checks the resulting
 * vertices, texture coordinates, mask pixels and child offsets against hand-computed numbers.
 * Meshes come from calling the fill step directly and the grid is laid out by a direct call, so
 * most checks need no frame. The player is stepped just where a mask texture is assigned after its
 * component was added. Sizes and fields are set before the mesh is read, since each read takes the
 * widget's state at that moment.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/mesh_widgets/CenteredGridLayoutGroup.h"
#include "ui/mesh_widgets/CutoutCircleMask.h"
#include "ui/mesh_widgets/ExpandedImage.h"
#include "ui/mesh_widgets/FillModifier.h"

#include <gtest/gtest.h>

namespace MeshWidgetsTest {

using namespace KorvaneModules::KorvaneUI;
using Engine::Vector2;
using Engine::Vector4;
using Engine::UI::RectTransform;
using Engine::UI::VertexHelper;

// GoogleTest makes a new fixture for each test, so no widget or canvas is shared between them. The
// player is declared before the canvas, so it already exists when the canvas initialiser creates
// its object.
class MeshWidgetsTest : public testing::Test {
protected:
    // Parents the object to the canvas and sets its size before the caller adds a component, so
    // the component finds both in place from the start.
    Engine::GameObject* Object(Vector2 size, const std::string& name = "Widget") {
        auto* go = Engine::GameObject::Create(name, canvas->transform());
        RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    // Starts from an empty helper on each call, so vertex counts belong to a single fill and two
    // calls can be compared with each other.
    static VertexHelper Mesh(Engine::UI::Graphic& g) {
        VertexHelper vh;
        g.FillMesh(vh);
        return vh;
    }

    Engine::Player player;
    Engine::UI::Canvas* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
};

TEST_F(MeshWidgetsTest, ExpandedImageGrowsItsQuadAndKeepsTheTextureScale) {
    auto* image = Object({100, 50})->AddComponent<ExpandedImage>();
    // Checked straight after adding the component: that alone must switch on the canvas channel
    // that carries uv1, which the vertex loop below reads.
    EXPECT_NE(canvas->additionalShaderChannels() & Engine::UI::AdditionalCanvasShaderChannels::TexCoord1, 0);
    // A negative side is clamped to 0 on its own, while the 2 beside it is kept.
    image->SetMeshExpansion({-5, 2, 0, 0});
    EXPECT_EQ(image->MeshExpansion(), Vector4(0, 2, 0, 0));
    // Ten units on the left and ten on the right turn a width of 100 into 120. Each strip is 10 /
    // 100 of the original width, so u runs from -0.1 to 1.1 instead of being stretched over 0 to
    // 1.
    image->SetMeshExpansion({10, 0, 10, 0});
    const auto vh = Mesh(*image);
    ASSERT_EQ(vh.currentVertCount(), 4);
    float minX = 1e9f, maxX = -1e9f, minU = 1e9f, maxU = -1e9f;
    for (const auto& v : vh.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minU = std::min(minU, v.uv0.x);
        maxU = std::max(maxU, v.uv0.x);
        EXPECT_EQ(v.uv1, Vector4(0, 0, 1, 1)); // the sprite's own rectangle
    }
    EXPECT_FLOAT_EQ(maxX - minX, 120.0f);
    EXPECT_FLOAT_EQ(minU, -0.1f);
    EXPECT_FLOAT_EQ(maxU, 1.1f);
}

TEST_F(MeshWidgetsTest, FillModifierCropsWithoutSquashingTheTexture) {
    // The quad is 200 wide and spans -100 to 100, and a quarter of it is 50 wide. Filled from the
    // near edge, the free side lands at -100 + 50 = -50 with u 0.25; from the far edge, at 100 -
    // 50 = 50 with u 1 - 0.25 = 0.75.
    const struct {
        bool farEdge;
        float movedX;
        float movedU;
    } cases[] = {{false, -50.0f, 0.25f}, {true, 50.0f, 0.75f}};
    for (const auto& c : cases) {
        auto* go = Object({200, 40});
        auto* image = go->AddComponent<Engine::UI::Image>();
        auto* fill = go->AddComponent<FillModifier>();
        fill->isFilledFromFarEdge = c.farEdge;
        // Read after the components are added and the edge is chosen, so the increase can come
        // from the amount alone.
        const int dirty = image->verticesDirtyCount();
        fill->SetFillAmount(0.25f);
        EXPECT_GT(image->verticesDirtyCount(), dirty);
        const auto vh = Mesh(*image);
        int moved = 0;
        for (const auto& v : vh.vertices()) {
            if (v.position.x == c.movedX) {
                EXPECT_FLOAT_EQ(v.uv0.x, c.movedU);
                ++moved;
            } else {
                EXPECT_FLOAT_EQ(std::abs(v.position.x), 100.0f); // the kept edge stays
            }
        }
        // One whole side of the quad moves, which is two corners. Without this count, a mesh that
        // ignored the fill would pass the loop through its else branch.
        EXPECT_EQ(moved, 2) << c.farEdge;
    }
}

TEST_F(MeshWidgetsTest, FullFillLeavesTheMeshAndAmountsAreClamped) {
    auto* go = Object({200, 40});
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* fill = go->AddComponent<FillModifier>();
    // Taken with the modifier attached at its initial amount. The vertices are copied, so they
    // outlive the temporary helper.
    const auto plain = Mesh(*image).vertices();
    fill->SetFillAmount(1.7f);
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    const auto full = Mesh(*image).vertices();
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(full[i].position, plain[i].position);
    // The quad spans -20 to 20 vertically, so half of it ends at y = 0. The axis is set after the
    // amount and still counts, because the mesh is filled later.
    fill->SetFillAmount(0.5f);
    fill->axis = FillModifier::FillAxis::Vertical;
    float maxY = -1e9f;
    const auto half = Mesh(*image);
    for (const auto& v : half.vertices())
        maxY = std::max(maxY, v.position.y);
    EXPECT_FLOAT_EQ(maxY, 0.0f); // the lower half of a 40-high quad centred on 0
}

TEST_F(MeshWidgetsTest, CutoutMaskHasAHoleAndBordersWhenTheHoleShrinks) {
    // Must come before the mask is added, because the texture checked right afterwards takes its
    // size from the screen.
    Engine::Screen::SetResolution(300, 600);
    auto* mask = Object({100, 100})->AddComponent<CutoutCircleMask>();
    ASSERT_NE(mask->maskTexture(), nullptr);
    EXPECT_EQ(mask->maskTexture()->width(), 600);                // the larger screen side beats 512
    EXPECT_EQ(mask->maskTexture()->GetPixel32(300, 300).a, 0);   // the centre is the hole
    EXPECT_EQ(mask->maskTexture()->GetPixel32(0, 300).a, 255);   // the left edge is opaque
    // The texture's half width is 300, so the 0.95 limit lies 285 pixels from the centre; rows 586
    // and 580 fall on either side of it.
    EXPECT_EQ(mask->maskTexture()->GetPixel32(300, 586).a, 255); // 286 / 300 >= 0.95
    EXPECT_EQ(mask->maskTexture()->GetPixel32(300, 580).a, 0);   // 280 / 300 < 0.95
    EXPECT_EQ(Mesh(*mask).currentVertCount(), 4);
    // Half of 100 gives a hole quad from -25 to 25. Its 4 vertices come first, followed by four
    // border strips of 4 each, 20 in all.
    mask->holeSize = 0.5f;
    const auto vh = Mesh(*mask);
    ASSERT_EQ(vh.currentVertCount(), 20);
    EXPECT_EQ(vh.vertices()[0].position, Engine::Vector3(-25, -25, 0));
    // The border strips sample only the opaque left edge.
    for (int i = 4; i < 20; ++i)
        EXPECT_EQ(vh.vertices()[static_cast<std::size_t>(i)].uv0.x, 0.0f);
    // This handle keeps the texture object reachable after the mask is gone, so it can still be
    // asked whether it is alive. A generated texture must end with its mask even while someone
    // holds a pointer to it.
    const auto generated = mask->maskTexture();
    Engine::Object::DestroyImmediate(mask->gameObject());
    EXPECT_FALSE(generated->IsAlive());

    auto given = std::make_shared<Engine::Texture2D>(8, 8);
    auto* withGiven = Object({10, 10})->AddComponent<CutoutCircleMask>();
    // Assigned after the component was added, so a frame has to pass before the mask and its
    // sprite are expected to use it.
    withGiven->precalculatedCutoutMask = given;
    player.Step(0.016);
    EXPECT_EQ(withGiven->maskTexture(), given);
    EXPECT_EQ(withGiven->sprite()->texture(), given);
    Engine::Object::DestroyImmediate(withGiven->gameObject());
    EXPECT_TRUE(given->IsAlive()); // not ours to destroy
}

TEST_F(MeshWidgetsTest, CentredGridCentresItsIncompleteLastLine) {
    // Seven children leave one on the last line, centred at (400 - 100) / 2 = 150. Six fill both
    // lines, so the last child sits in the third column at 40 + 2 * 110 = 260.
    const struct {
        int children;
        float lastX;                        // left offset of the last child within the 400-wide grid
    } cases[] = {{7, 150.0f}, {6, 260.0f}}; // a full last line keeps the block offsets
    for (const auto& c : cases) {
        auto* go = Object({400, 400}, "Grid");
        auto* grid = go->AddComponent<CenteredGridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
        std::vector<RectTransform*> items;
        for (int i = 0; i < c.children; ++i) {
            auto* child = Engine::GameObject::Create("Item", go->transform());
            items.push_back(RectTransform::Of(child));
        }
        grid->SetLayout();
        // The block of 3 columns is 320 wide: it starts 40 in; rows of 50 with 10 between.
        auto left = [](RectTransform* r) {
            // Takes the pivot's share of the width off the position to get the left edge: with a
            // pivot of 0.5, x = 90 and width 100 give 40. This measures from the grid's left side
            // because the children are anchored at (0, 1), as checked below.
            return r->anchoredPosition().x - r->sizeDelta().x * r->pivot().x;
        };
        EXPECT_FLOAT_EQ(left(items[0]), 40.0f);
        EXPECT_FLOAT_EQ(left(items[2]), 260.0f);
        EXPECT_FLOAT_EQ(left(items.back()), c.lastX) << c.children;
        EXPECT_EQ(items.back()->sizeDelta(), Vector2(100, 50));
        EXPECT_EQ(items[0]->anchorMin(), Vector2(0, 1));
        Engine::Object::DestroyImmediate(go);
    }
}

} // namespace MeshWidgetsTest
