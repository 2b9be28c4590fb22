/*
 * Checks the map fog from its geometry helpers up to the component that uses them. The first tests
 * call the triangulator, the perimeter and the stamp count directly, with outlines small enough to
 * work out by hand. The fixture then builds polygons with a fog renderer and looks at the results:
 * a filled body mesh and stamps spread along the outline. Time passes only through player.Step,
 * which drives the drift of the stamps and the removal of destroyed objects.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "story/decoration_map/fog/MapFogRenderer.h"
#include "story/decoration_map/fog/MapPolygon.h"
#include "story/decoration_map/fog/MapPolygonRectangle.h"
#include "story/decoration_map/fog/PolygonBodyMesh.h"
#include "story/decoration_map/fog/PolygonPerimeter.h"
#include "story/decoration_map/fog/PolygonStampAnimator.h"
#include "story/decoration_map/fog/PolygonStampPool.h"
#include "story/decoration_map/fog/TriangulatorHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace MapFogTest {

using namespace KorvaneModules::Map;
using Engine::Vector3;
using Outline = std::vector<Vector3>;

// Counter-clockwise from the origin, with y pointing up.
Outline Square(float side) {
    return {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
}

// Twice the signed area of the triangles, and the triangles as sorted vertex sets.
float TriangleArea(const Outline& v, const std::vector<int>& indices) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const auto& a = v[static_cast<std::size_t>(indices[t])];
        const auto& b = v[static_cast<std::size_t>(indices[t + 1])];
        const auto& c = v[static_cast<std::size_t>(indices[t + 2])];
        // The cross product of two edges, positive for a counter-clockwise triangle. For (0, 0),
        // (10, 0), (10, 10) it is 10 * 10 - 0 * 10 = 100, twice the area of 50.
        area += (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    return area;
}

std::set<std::array<int, 3>> TriangleSet(const std::vector<int>& indices, int n, bool reversedInput) {
    std::set<std::array<int, 3>> out;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::array<int, 3> tri{};
        for (int k = 0; k < 3; ++k) {
            const int i = indices[t + static_cast<std::size_t>(k)];
            // In a reversed outline of n points, index i is the point n - 1 - i of the original:
            // with 4 points, 0 becomes 3. Mapping back lets the two triangulations be compared.
            tri[static_cast<std::size_t>(k)] = reversedInput ? n - 1 - i : i;
        }
        // Sorting drops the order of the corners and the set drops the order of the triangles, so
        // only the choice of triangles counts.
        std::sort(tri.begin(), tri.end());
        out.insert(tri);
    }
    return out;
}

TEST(TriangulatorHelperTest, ConvexConcaveAndWindingGiveTheSameFilledArea) {
    const Outline l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}; // an L, concave
    for (const Outline& shape : {Square(10), l}) {
        std::vector<int> ccw;
        TriangulatorHelper::Triangulate(shape, ccw);
        // A simple polygon of n corners splits into n - 2 triangles: 6 indices for the square, 12
        // for the L.
        EXPECT_EQ(ccw.size(), 3 * (shape.size() - 2));
        Outline reversed(shape.rbegin(), shape.rend());
        std::vector<int> cw;
        TriangulatorHelper::Triangulate(reversed, cw);
        const int n = static_cast<int>(shape.size());
        EXPECT_EQ(TriangleSet(ccw, n, false), TriangleSet(cw, n, true));
        // Clockwise triangles (negative area) covering the polygon exactly.
        const float expected = shape.size() == 4 ? 200.0f : 6.0f;
        EXPECT_FLOAT_EQ(TriangleArea(shape, ccw), -expected);
    }
    // Two points enclose nothing, so no index is written.
    std::vector<int> none;
    TriangulatorHelper::Triangulate({{0, 0, 0}, {1, 0, 0}}, none);
    EXPECT_TRUE(none.empty());
}

// Both outlines cross themselves, so a full triangulation is not reached: the bow tie gives fewer
// than 6 indices and the star fewer than 9. Whatever was found before stopping must still be whole
// triangles.
TEST(TriangulatorHelperTest, ASelfIntersectingOutlineStopsWithinItsCounter) {
    const Outline bowTie = {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
    const Outline star = {{0, 10, 0}, {6, -8, 0}, {-9, 3, 0}, {9, 3, 0}, {-6, -8, 0}};
    for (const Outline& shape : {bowTie, star}) {
        std::vector<int> indices;
        TriangulatorHelper::Triangulate(shape, indices);
        EXPECT_LT(indices.size(), 3 * (shape.size() - 2));
        EXPECT_EQ(indices.size() % 3, 0u);
    }
}

TEST(PolygonPerimeterTest, PositionsWrapAroundTheClosedOutline) {
    const PolygonPerimeter perimeter({{0, 0, 0}, {25, 0, 0}, {25, 25, 0}, {0, 25, 0}});
    EXPECT_FLOAT_EQ(perimeter.Total(), 100.0f);
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
    // On an outline of length 100, -10 and 90 are the same place: 15 along the last edge, which
    // starts at 75 and runs down from (0, 25), giving (0, 10). Likewise 230 wraps to 30, which is
    // 5 up the second edge.
    EXPECT_TRUE(near(perimeter.PositionAt(-10.0f), Vector3(0, 10, 0)));
    EXPECT_TRUE(near(perimeter.PositionAt(90.0f), Vector3(0, 10, 0)));
    EXPECT_TRUE(near(perimeter.PositionAt(230.0f), Vector3(25, 5, 0)));
    // An outline of length zero has nothing to wrap around, so its single point is the answer;
    // with no points at all it is the zero vector.
    const PolygonPerimeter point({{3, 4, 0}, {3, 4, 0}, {3, 4, 0}});
    EXPECT_EQ(point.PositionAt(7.0f), Vector3(3, 4, 0));
    EXPECT_EQ(PolygonPerimeter({}).PositionAt(1.0f), Vector3());
}

TEST(MapFogRendererStampCountTest, RoundsHalvesToEvenAndKeepsAtLeastOne) {
    const struct {
        float perimeter;
        int stamps;
    } cases[] = {{4000, 14}, {725, 2}, {1015, 4}, {100, 1}, {0.5f, 1}, {870, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MapFogRenderer::StampCount(c.perimeter, 290.0f), c.stamps) << c.perimeter;
}

class MapFogTest : public testing::Test {
protected:
    // The object stays inactive until its outline is set, so the renderer is enabled over a
    // finished polygon and builds its mesh and stamps from it.
    MapFogRenderer* MakeFog(const Outline& outline) {
        auto* go = Engine::GameObject::Create("Fog");
        go->SetActive(false);
        go->AddComponent<MapPolygon>()->SetVertices(outline);
        auto* fog = go->AddComponent<MapFogRenderer>();
        go->SetActive(true);
        return fog;
    }
    // The pointers are borrowed from the pool; take a new list after a change that may remove
    // stamps.
    static std::vector<Engine::Transform*> Stamps(const MapFogRenderer& fog) {
        std::vector<Engine::Transform*> out;
        for (const auto& s : fog.stampPool()->Stamps())
            out.push_back(s.get());
        return out;
    }

    Engine::Player player;
};

TEST_F(MapFogTest, ASquareGetsItsFillAndEvenlySpacedStamps) {
    auto* fog = MakeFog(Square(1000));
    const auto& mesh = fog->bodyMesh()->mesh();
    EXPECT_EQ(mesh->name(), "MapPolygonMesh");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(mesh->uv().front(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(fog->bodyMesh()->meshObject()->name(), "PolygonMesh");
    EXPECT_EQ(fog->bodyMesh()->meshObject()->hideFlags(), Engine::GameObject::HideAndDontSave);
    const auto stamps = Stamps(*fog);
    ASSERT_EQ(stamps.size(), 14u);
    // The stamps share the real perimeter, not the nominal distance: 4000 / 14 is about 285.7, so
    // the gap from the last stamp back to the first is as wide as the others.
    const float spacing = 4000.0f / 14.0f;
    EXPECT_EQ(stamps[0]->localPosition(), Vector3(0, 0, 0));
    EXPECT_NEAR(stamps[1]->localPosition().x, spacing, 1e-2f);
    // Four spacings come to about 1142.9, which is past the first edge of 1000, so stamp 4 sits
    // about 142.9 up the second edge.
    EXPECT_NEAR(stamps[4]->localPosition().y, 4 * spacing - 1000.0f, 1e-2f);
    EXPECT_EQ(stamps[3]->localScale(), Vector3(500, 500, 1));
    EXPECT_NEAR(stamps[2]->localEulerAngles().z, 140.0f, 1e-3f);
    EXPECT_EQ(fog->stampPool()->sharedMesh()->name(), "MapPolygonStampMesh");
}

TEST_F(MapFogTest, DegenerateOutlinesShowWhatTheyCan) {
    auto* tooFew = MakeFog({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(tooFew->bodyMesh()->mesh()->vertexCount(), 0);
    EXPECT_EQ(tooFew->stampPool()->Count(), 0);
    // With fewer than three points not even a perimeter is made, unlike the collapsed outline
    // below, which has one of length zero and still gets no stamps.
    EXPECT_EQ(tooFew->perimeter(), nullptr);

    auto* collapsed = MakeFog({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}});
    EXPECT_EQ(collapsed->bodyMesh()->mesh()->vertexCount(), 3);
    EXPECT_EQ(collapsed->stampPool()->Count(), 0);
    EXPECT_NE(collapsed->perimeter(), nullptr);

    auto* go = Engine::GameObject::Create("Tight");
    go->SetActive(false);
    go->AddComponent<MapPolygon>()->SetVertices(Square(100));
    auto* tight = go->AddComponent<MapFogRenderer>();
    // Set while the object is inactive, so the first build already sees it. A distance of zero
    // gives no stamps, but the body is still filled.
    tight->stampDistance = 0.0f;
    go->SetActive(true);
    EXPECT_EQ(tight->stampPool()->Count(), 0);
    EXPECT_EQ(tight->bodyMesh()->mesh()->vertexCount(), 4);

    auto* tiny = MakeFog(Square(10)); // 40 of outline, far less than one stamp distance
    EXPECT_EQ(tiny->stampPool()->Count(), 1);
}

TEST_F(MapFogTest, StampsDriftEachFrameButFreezeOverALongGap) {
    auto* fog = MakeFog(Square(1000));
    player.Step(0.1);
    const float offset = fog->animator()->PerimeterOffset();
    EXPECT_GT(offset, 0.0f);
    const Vector3 before = Stamps(*fog)[0]->localPosition();
    EXPECT_NEAR(before.x, offset, 1e-3f); // stamp 0 rides the offset along the first edge
    player.Step(1.5);                     // a gap over a second: nothing moves
    EXPECT_EQ(fog->animator()->PerimeterOffset(), offset);
    EXPECT_EQ(Stamps(*fog)[0]->localPosition(), before);
    player.Step(0.5);
    // Half a second adds 30, a drift of 60 units per second counted from the old offset, so the
    // long gap is left out and not caught up later.
    EXPECT_NEAR(fog->animator()->PerimeterOffset(), offset + 30.0f, 1e-3f);
    // The 0.6 is the two frames that counted, 0.1 and 0.5 seconds.
    EXPECT_NEAR(fog->animator()->RotationOffsetDegrees(), 20.0f * 0.6f, 1e-3f);
}

TEST_F(MapFogTest, TheOffsetWrapsAtThePerimeter) {
    PolygonStampAnimator animator;
    for (int i = 0; i < 10; ++i) {
        // The animator takes its time from the player's last frame, so each tick needs a step
        // before it. Half a second at 60 moves it by 30.
        player.Step(0.5);
        animator.TickAndWrap(0.0f, 60.0f, 100.0f);
    }
    EXPECT_NEAR(animator.PerimeterOffset(), 0.0f, 1e-3f); // 300 units around 100
    player.Step(0.5);
    animator.TickAndWrap(0.0f, -60.0f, 100.0f);
    // From 0 the offset goes back by 30, and wrapping by the perimeter of 100 makes that 70, not
    // -30.
    EXPECT_NEAR(animator.PerimeterOffset(), 70.0f, 1e-3f);
}

TEST_F(MapFogTest, EnablingReusesSavedStampsAndRemovesOldQuads) {
    auto* go = Engine::GameObject::Create("Saved");
    go->SetActive(false);
    go->AddComponent<MapPolygon>()->SetVertices(Square(1000));
    std::vector<Engine::GameObject*> saved;
    for (int i = 0; i < 3; ++i) {
        // These children carry the name the pool looks for, as if they had been left from an
        // earlier run, and exist before the renderer is added.
        saved.push_back(Engine::GameObject::Create(PolygonStampPool::StampChildName, go->transform()));
    }
    Engine::GameObject::Create("PolygonQuad", go->transform());
    auto* fog = go->AddComponent<MapFogRenderer>();
    go->SetActive(true);
    const auto stamps = Stamps(*fog);
    ASSERT_EQ(stamps.size(), 14u);
    // The saved objects become the first stamps, in child order, and the other 11 are new.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)]->gameObject(), saved[static_cast<std::size_t>(i)]);
    player.Step(0.016); // destruction at the end of the frame
    EXPECT_EQ(go->transform()->Find("PolygonQuad"), nullptr);

    // Fewer vertices later: the extra stamps go, and are not adopted again before they do.
    go->GetComponent<MapPolygon>()->SetVertices(Square(500));
    fog->PolygonChanged(*go->GetComponent<MapPolygon>());
    // The outline is now 2000 long, and 2000 / 290 rounds to 7. The 7 surplus stamps remain
    // children until the frame ends, which is why the second call below matters: a search by name
    // could still find them.
    EXPECT_EQ(fog->stampPool()->Count(), 7);
    fog->PolygonChanged(*go->GetComponent<MapPolygon>());
    EXPECT_EQ(fog->stampPool()->Count(), 7);
    player.Step(0.016);
    int children = 0;
    // The comparison counts as 1 or 0, so this counts the children with the stamp name, including
    // any the pool no longer tracks.
    for (int i = 0; i < go->transform()->childCount(); ++i)
        children += go->transform()->GetChild(i)->gameObject()->name() == PolygonStampPool::StampChildName;
    EXPECT_EQ(children, 7);
}

TEST_F(MapFogTest, RectangleSetsTheOutlineMovesTheObjectAndNotifies) {
    auto* go = Engine::GameObject::Create("Rect");
    auto* polygon = go->AddComponent<MapPolygon>();
    // The object is active and has no outline yet, so the renderer can only get its fill from the
    // change notice that SetBounds brings about.
    auto* fog = go->AddComponent<MapFogRenderer>();
    auto* rect = go->AddComponent<MapPolygonRectangle>();
    Engine::Bounds box;
    box.SetMinMax({100, 200, 0}, {400, 300, 0});
    rect->SetBounds(box);
    // The corners are relative to the box's lower corner, which becomes the object's position: a
    // box from (100, 200) to (400, 300) gives an outline of 300 by 100 starting at zero.
    EXPECT_EQ(polygon->Vertices(), (Outline{{0, 100, 0}, {300, 100, 0}, {300, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(go->transform()->position(), Vector3(100, 200, 0));
    EXPECT_EQ(fog->bodyMesh()->mesh()->vertexCount(), 4); // the renderer heard of it
    const auto bounds = polygon->GetBoundingBox();
    // The bounding box is in world space, local corners plus the object's position, so it matches
    // the box that was set.
    EXPECT_EQ(bounds.min(), Vector3(100, 200, 0));
    EXPECT_EQ(bounds.max(), Vector3(400, 300, 0));
    go->transform()->SetPosition({0, 0, 0}); // a moved transform invalidates the cached box
    EXPECT_EQ(polygon->GetBoundingBox().min(), Vector3(0, 0, 0));
}

TEST_F(MapFogTest, ContainsUsesTheEvenOddCrossingTest) {
    auto* polygon = Engine::GameObject::Create("P")->AddComponent<MapPolygon>();
    polygon->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    const struct {
        Engine::Vector2 point;
        bool inside;
    } cases[] = {{{0.5f, 0.5f}, true},
                 {{1.5f, 1.5f}, false},
                 {{0.5f, 1.5f}, true},
                 {{3, 0.5f}, false},
                 {{-1, 1}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(polygon->Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

} // namespace MapFogTest
