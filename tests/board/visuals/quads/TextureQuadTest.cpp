/*
 * Checks the quad components by changing one setting at a time and reading back the vertices,
 * texture coordinates, material or transform that result. Each test needs a live player before it
 * creates objects, and a quad gets its mesh only on an object that also has the rendering
 * components. No frame is stepped between a setter and the read, so the mesh has to be current as
 * soon as it is asked for. The pulsator test is the one that steps the player, because its scale
 * changes with time.
 */
#include "board/visuals/quads/TextureQuad.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace TextureQuadTest {
namespace {

using namespace BoardEngine;
using Engine::Vector2;
using Engine::Vector3;

class TextureQuadTest : public ::testing::Test {
protected:
    // The filter and renderer go on before the quad. Without them GeneratedMesh() stays null and
    // Mesh() would dereference it.
    TextureQuadTest() {
        object = Engine::GameObject::Create("Quad");
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        quad = object->AddComponent<TextureQuad>();
    }
    const Engine::Mesh& Mesh() const { return *quad->GeneratedMesh(); }
    // Returns the smallest and largest value along one axis. A negative channel reads vertex
    // positions, any other reads that texture coordinate channel. The mesh must have at least one
    // entry there, since the end iterator of an empty list is dereferenced otherwise.
    std::pair<float, float> Range(bool xAxis, int channel = 0) const {
        std::vector<float> values;
        if (channel < 0) {
            for (const Vector3& v : Mesh().vertices())
                values.push_back(xAxis ? v.x : v.y);
        } else {
            for (const Vector2& uv : Mesh().GetUVs(channel))
                values.push_back(xAxis ? uv.x : uv.y);
        }
        return {*std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end())};
    }
    // As a member the player exists before the constructor body runs, so GameObject::Create
    // already finds it.
    Engine::Player player;
    Engine::GameObject* object = nullptr;
    TextureQuad* quad = nullptr;
};

TEST_F(TextureQuadTest, APlainQuadHangsRightAndDownWithMirroredCoordinates) {
    quad->SetSize({2, 1});
    const auto& v = Mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The origin is the top left corner: a 2 × 1 quad reaches x = 2 and y = -1. Vertex 0 is the
    // top right, vertex 2 the bottom left, and the two triangles share the diagonal between them.
    EXPECT_EQ(v[0], Vector3(2, 0, 0));
    EXPECT_EQ(v[2], Vector3(0, -1, 0));
    EXPECT_EQ(Mesh().triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    const struct {
        bool x, y;
        Vector2 topRight;
    } cases[] = {{false, false, {1, 1}}, {true, false, {0, 1}}, {false, true, {1, 0}}, {true, true, {0, 0}}};
    // Both flags are set in each round, so no row depends on what the row before left behind.
    for (const auto& c : cases) {
        quad->SetMirrorX(c.x);
        quad->SetMirrorY(c.y);
        EXPECT_EQ(Mesh().uv()[0], c.topRight) << c.x << c.y;
    }
    EXPECT_EQ(Mesh().name(), "TextureQuad");
}

TEST_F(TextureQuadTest, ATiledQuadRepeatsItsTextureAcrossItsSize) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    quad->SetTexture(texture);
    quad->SetTiling(TextureQuad::TileMode::Tile);
    quad->SetSize({3, 1});
    // One repetition per unit: width 3 gives 0 to 3, height 1 gives 0 to 1.
    EXPECT_EQ(Range(true), (std::pair{0.0f, 3.0f}));
    EXPECT_EQ(Range(false), (std::pair{0.0f, 1.0f}));
    EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Repeat);
    // The wrap mode lives on the texture object itself, so leaving the tile mode has to put it
    // back to Clamp there.
    quad->SetTiling(TextureQuad::TileMode::None);
    EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Clamp);
    quad->SetRepeatOffset({0.5f, 0});
    EXPECT_EQ(Range(true), (std::pair{0.5f, 1.5f})) << "the offset applies without tiling too";
}

TEST_F(TextureQuadTest, KeepingTheAspectCentresTheFittedPicture) {
    quad->SetTexture(std::make_shared<Engine::Texture2D>(8, 4));
    quad->SetSize({2, 2});
    quad->SetKeepAspect(true);
    // An 8 × 4 picture in a 2 × 2 quad becomes 2 wide and 1 high. The spare unit of height is
    // split, half above and half below, so y runs from -0.5 to -1.5.
    EXPECT_EQ(Range(true, -1), (std::pair{0.0f, 2.0f}));
    EXPECT_EQ(Range(false, -1), (std::pair{-1.5f, -0.5f}));
}

TEST_F(TextureQuadTest, NineSlicedBordersShareTheSizeAndTheCentreRepeats) {
    quad->SetSliceUVBorder({0.25f, 0.25f, 0.25f, 0.25f});
    quad->SetSliced(true);
    quad->SetSize({4, 3});
    quad->SetSliceBorder({1, 1, 1, 1});
    // Middle band 2 × 1 at one unit per repetition: columns 1 + 2 + 1, rows 1 + 1 + 1.
    EXPECT_EQ(Mesh().vertexCount(), 4 * (4 * 3));
    EXPECT_EQ(Range(true, 1), (std::pair{0.0f, 1.0f})) << "the second channel spans the whole quad";

    // Narrower than its borders: left and right take half each, the middle has no width.
    quad->mTileSlicedCenter = false;
    // The flag above is a plain field; this resize is what rebuilds the mesh with it. The quad
    // with no width is still emitted, hence 9 quads × 4 = 36 vertices.
    quad->SetSize({1, 3});
    const auto& v = Mesh().vertices();
    EXPECT_EQ(Mesh().vertexCount(), 36);
    EXPECT_FLOAT_EQ(v[4].x, 0.5f) << "the middle column starts at the half";
    EXPECT_FLOAT_EQ(v[5].x, 0.5f) << "and ends there too";

    // An all-zero border draws the plain quad, tiled.
    quad->SetSliceBorder({0, 0, 0, 0});
    quad->SetTiling(TextureQuad::TileMode::Tile);
    EXPECT_EQ(Mesh().vertexCount(), 4);
    EXPECT_EQ(Range(false), (std::pair{0.0f, 3.0f}));
}

TEST_F(TextureQuadTest, ResizingKeepsTheCentreOnlyWhenAskedAndIgnoresTheSameSize) {
    quad->mKeepCenteredOnSizeChange = true;
    quad->SetSize({2, 2});
    // The origin is a corner, so growing by one unit each way would move the centre by (0.5,
    // -0.5). The position takes the opposite step.
    EXPECT_EQ(object->transform()->localPosition(), Vector3(-0.5f, 0.5f, 0));
    const unsigned revision = Mesh().revision();
    // The height differs by a representable float amount, so this passes only if sizes are
    // compared with a tolerance.
    quad->SetSize({2.0f, 2.0f + 1e-6f});
    EXPECT_EQ(object->transform()->localPosition(), Vector3(-0.5f, 0.5f, 0));
    EXPECT_EQ(Mesh().revision(), revision) << "no rebuild";
}

TEST_F(TextureQuadTest, WithoutARendererNothingIsBuiltAndAnOverrideIsShared) {
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    auto* lone = bare->AddComponent<TextureQuad>();
    lone->SetSize({3, 3});
    EXPECT_EQ(lone->GeneratedMesh(), nullptr);

    // A copy, so that colouring it leaves the default sprite material alone. It starts white,
    // which means the red found later came through the quad.
    auto shared = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    shared->SetColor(Engine::Color::white);
    quad->materialOverride = shared;
    quad->SetColor(Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(quad->Material(), shared);
    EXPECT_EQ(shared->GetColor("_Color"), Engine::Color(1, 0, 0, 1));
}

TEST(ResourceQuadTest, AMissingTexturePathLeavesTheQuadWithoutATexture) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("ResourceQuad");
    object->AddComponent<Engine::MeshFilter>();
    object->AddComponent<Engine::MeshRenderer>();
    auto* quad = object->AddComponent<ResourceQuad>();
    // Mirroring is set before the failed load and must survive it: the top right coordinate is (0,
    // 1) instead of (1, 1).
    quad->SetMirrorX(true);
    quad->SetTextureResource("Textures/NoSuchTexture");
    EXPECT_EQ(quad->LoadedTexture(), nullptr);
    ASSERT_NE(quad->Material(), nullptr);
    EXPECT_EQ(quad->Material()->mainTexture(), nullptr);
    EXPECT_EQ(quad->GeneratedMesh()->name(), "ResourceQuad");
    EXPECT_EQ(quad->GeneratedMesh()->uv()[0], Vector2(0, 1)) << "mirrored";
}

TEST(SimpleScalePulsatorTest, PulsesAroundItsStartScaleAndRestoresIt) {
    Engine::Player player;
    Engine::GameObject* object = Engine::GameObject::Create("Pulse");
    object->transform()->SetLocalScale({2, 2, 2});
    auto* pulsator = object->AddComponent<SimpleScalePulsator>();
    pulsator->BeginPulsator(1.0f, 0.1f);
    // Both seeds lie outside the possible range, so the first sample replaces them. Start scale 2
    // with strength 0.1 swings between 2 × 0.9 = 1.8 and 2 × 1.1 = 2.2, and 60 steps of 0.02 s
    // give it 1.2 s to reach both ends.
    float smallest = 10.0f;
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        player.Step(0.02);
        smallest = std::min(smallest, object->transform()->localScale().x);
        largest = std::max(largest, object->transform()->localScale().x);
    }
    EXPECT_NEAR(smallest, 1.8f, 0.01f);
    EXPECT_NEAR(largest, 2.2f, 0.01f);
    // Stopping restores the scale at once; no further step is run before the exact comparison.
    pulsator->StopPulsate();
    EXPECT_EQ(object->transform()->localScale(), Vector3(2, 2, 2));
}

} // namespace
} // namespace TextureQuadTest
