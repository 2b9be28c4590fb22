/*
 * Checks how a tutorial highlight's shape is turned into triangles, first for bare outlines and
 * then for UI elements. The outline tests compare the triangle count and the signed area with
 * known values, so wrong winding shows up as well as gaps. The element tests build a mesh from an
 * image's sprite outline, its alpha and its aspect setting, and look at where the vertices land.
 * Points pass through an identity mapping, so expected coordinates are in the element's own units
 * around its centre.
 */
#include "story/view_tutorials/TutorialHighlight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

namespace VT = KorvaneModules::ViewTutorials;
using Engine::Vector2;
using Engine::Vector3;

// Sums signed triangle areas by cross product: counter-clockwise counts as positive, clockwise as
// negative. For (0,0), (1,0), (1,1) it gives (1 * 1 - 0 * 1) / 2 = 0.5. A triangle wound the wrong
// way lowers the total, so a matching sum also speaks for the winding. An empty list gives 0.
float CoveredArea(const std::vector<Vector2>& points, const std::vector<int>& triangles) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector2 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
        area += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

TEST(PolygonTriangulator, CoversSimpleOutlinesAndRefusesDegenerateOnes) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::size_t triangles;
        float area;
    };
    // A simple outline of n points gives n - 2 triangles: the L has 6 points, so 4 triangles, and
    // its area is 2 * 2 - 1 = 3. The bow tie's signed area cancels to 0, but the crossing star's
    // is -1, so a zero-area check alone would not refuse it; the crossing edges have to be
    // noticed.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2, 1},
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"two points", {{0, 0}, {1, 1}}, 0, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        {"zero area", {{0, 0}, {1, 1}, {2, 2}, {1, 1}}, 0, 0},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 0},
        {"crossing star", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {1, -1}}, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<int> triangles;
        // The 10 is added to each index, as when an outline is appended to a mesh that already has
        // 10 vertices. It is subtracted again below before the indices are used on the outline.
        VT::PolygonTriangulator::Triangulate(c.outline, triangles, 10);
        EXPECT_EQ(triangles.size(), c.triangles * 3) << c.name;
        // Refused outlines leave the list empty, and the count check above has already covered
        // them.
        if (triangles.empty()) continue;
        for (int& i : triangles)
            i -= 10;
        // Every triangle is counter-clockwise and together they cover the outline exactly.
        EXPECT_NEAR(CoveredArea(c.outline, triangles), c.area, 1e-5) << c.name;
    }
}

TEST(PolygonTriangulator, ALongRoundedOutlineEndsInBoundedTime) {
    std::vector<Vector2> circle;
    for (int i = 0; i < 400; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 400;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    std::vector<int> triangles;
    VT::PolygonTriangulator::Triangulate(circle, triangles, 0);
    // 400 outline points give 400 - 2 = 398 triangles of three indices each.
    EXPECT_EQ(triangles.size(), 398u * 3);
}

class HighlightFixture : public ::testing::Test {
protected:
    Engine::GameObject* Element(const std::string& name, Vector2 size, Engine::Transform* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta(size);
        return object;
    }
    // Leaves points where they are, so the mesh can be compared directly with the element's
    // rectangle.
    static Vector3 Identity(Vector3 p) { return p; }
};

TEST_F(HighlightFixture, ASpriteOutlineAndInvisibleGraphicsShapeTheMesh) {
    auto* button = Element("Button", {100, 100});
    auto* image = button->AddComponent<Engine::UI::Image>();
    auto sprite = Engine::Sprite::Placeholder("RoundButton");
    // A diamond: the button's transparent corners are left out.
    sprite->OverridePhysicsShape({{{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}}});
    image->SetSprite(sprite);

    VT::HighlightMeshData mesh;
    VT::BuildHighlightMesh(*button->transform(), &Identity, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.triangles.size(), 6u);
    // The first outline point (0, -0.5) is scaled by the 100 by 100 rectangle to (0, -50). The
    // rectangle's own first corner has x = -50, which is how the checks below tell the two shapes
    // apart.
    EXPECT_NEAR(mesh.vertices[0].x, 0, 1e-4);
    EXPECT_NEAR(mesh.vertices[0].y, -50, 1e-4);

    // Alpha below the visible threshold contributes nothing: the element's own rectangle stands in.
    image->SetColor(Engine::Color(1, 1, 1, 0.005f));
    // The same mesh object is reused on purpose: a build has to replace the earlier contents, or
    // there would be 8 vertices here.
    VT::BuildHighlightMesh(*button->transform(), &Identity, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(mesh.vertices[0].x, -50, 1e-4) << "the rectangle's corner, not the diamond's";
    // 0.01 already counts as visible while 0.005 does not, so the diamond is back.
    image->SetColor(Engine::Color(1, 1, 1, 0.01f));
    VT::BuildHighlightMesh(*button->transform(), &Identity, mesh);
    EXPECT_NEAR(mesh.vertices[0].x, 0, 1e-4);
}

TEST_F(HighlightFixture, PreserveAspectMapsTheSpriteOntoItsCentredBand) {
    auto* element = Element("Banner", {100, 100});
    auto* image = element->AddComponent<Engine::UI::Image>();
    // The sprite is 16 by 8, twice as wide as high. Fitted into 100 by 100 it keeps the full width
    // and half the height, a band from y = -25 to y = 25.
    auto sprite =
        Engine::Sprite::Create(Engine::Texture2D::Placeholder(), Engine::Rect(0, 0, 16, 8), {0.5f, 0.5f}, 8);
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    VT::HighlightMeshData mesh;
    VT::BuildHighlightMesh(*element->transform(), &Identity, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The extremes start far outside the possible range so that the first vertex replaces them.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const auto& v : mesh.vertices) {
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(maxX - minX, 100, 1e-3);
    EXPECT_NEAR(minY, -25, 1e-3);
    EXPECT_NEAR(maxY, 25, 1e-3);
}

} // namespace
