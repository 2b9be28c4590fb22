// Window views over a real board: the look each window piece picks for its place, the elements
// of its hit points, the glass, the depth of the pieces under it and the cells it covers.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/rules/window/Window.h"
#include "board/visuals/window/VisualWindow.h"
#include "board/visuals/window/VisualWindowSystem.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace WindowViewsTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Top = BoardLayer::Top;

// A set, so the order in which a look lists its neighbours does not matter to the comparison.
std::set<std::pair<int, int>> Offsets(const VisualWindowGroup& group) {
    std::set<std::pair<int, int>> offsets;
    for (Coord c : group.neighbors)
        offsets.insert({c.x, c.y});
    return offsets;
}

// Which of the active look's elements show, by their hit-point value.
std::vector<std::int32_t> ShownHitPoints(const VisualWindow& window) {
    // Lists the values in the order of the look's elements. The window must have an active look,
    // as it is used here without a check.
    std::vector<std::int32_t> shown;
    for (const auto& element : window.ActiveGroup()->elements)
        if (element->gameObject()->activeSelf()) shown.push_back(element->hp);
    return shown;
}

// A 3 by 3 window over normal pieces, framed by normal pieces.
class ThreeByThreeWindow : public ::testing::Test {
protected:
    // The window takes up x and y from 1 to 3. Each of its cells holds a normal piece on the main
    // layer with a window piece on top.
    ThreeByThreeWindow()
        : b({"nnnnn", "nwwwn", "nwwwn", "nwwwn", "nnnnn"},
            {{'n', {NormalPiece()}}, {'w', {NormalPiece(), WindowPiece(0)}}}) {}
    void SetUp() override { ASSERT_TRUE(b.Ready()); }
    VisualWindowSystem& System() const { return *b.root->GetComponent<VisualWindowSystem>(); }

    ElementViewsBoard b;
};

TEST_F(ThreeByThreeWindow, EachPiecePicksTheLookMadeForItsSidesInTheWindow) {
    using Set = std::set<std::pair<int, int>>;
    // Offsets point to the neighbours that belong to the same window, with y growing upwards. (1,
    // 3) is the top left corner, so it has window to its right (1, 0) and below it (0, -1); the
    // middle piece (2, 2) has all four.
    const struct {
        int x, y;
        Set offsets;
    } cases[] = {{1, 3, {{1, 0}, {0, -1}}},
                 {3, 1, {{-1, 0}, {0, 1}}},
                 {2, 3, {{-1, 0}, {1, 0}, {0, -1}}},
                 {1, 2, {{0, 1}, {0, -1}, {1, 0}}},
                 {2, 2, {{0, 1}, {0, -1}, {-1, 0}, {1, 0}}}};
    for (const auto& c : cases) {
        auto* window = b.PartAt<VisualWindow>(c.x, c.y, Top);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->ActiveGroup(), nullptr);
        EXPECT_EQ(Offsets(*window->ActiveGroup()), c.offsets) << c.x << "," << c.y;
        // Of all the looks a window piece carries, only the chosen one may be active, otherwise
        // several would be drawn over each other.
        for (const auto& group : window->windowGroups)
            EXPECT_EQ(group->gameObject()->activeSelf(), group.get() == window->ActiveGroup());
        EXPECT_EQ(ShownHitPoints(*window), std::vector<std::int32_t>{2})
            << "a fresh window shows its two layers";
    }
}

TEST_F(ThreeByThreeWindow, AHitShowsTheElementsOfTheHitPointsLeftAndBreaksTheLostLayer) {
    auto* window = b.PartAt<VisualWindow>(1, 3, Top);
    ASSERT_NE(window, nullptr);
    // Takes the piece from 2 hit points to 1. The break effect is looked up by the value that was
    // lost, so 2 has one, and a value such as 7 that no layer stands for gives an empty list.
    b.Hit(1, 3);
    EXPECT_EQ(b.PieceAt(1, 3, Top)->GetState<HealthState>()->HitPoints(), 1);
    EXPECT_EQ(ShownHitPoints(*window), std::vector<std::int32_t>{1});
    EXPECT_EQ(window->GetBreakEffect(2).size(), 1u) << "the layer lost is the one at 2";
    EXPECT_TRUE(window->GetBreakEffect(7).empty());
}

TEST_F(ThreeByThreeWindow, PiecesUnderTheWindowAreDrawnFiftyFartherUntilTheirWindowPieceGoes) {
    VisualWindowSystem& system = System();
    auto* provider = system.GetDepthOffsetProvider();
    EXPECT_EQ(provider->GetOffset(), 50.0f);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            // Nine of the 25 cells lie under the window; the frame around it must not be
            // registered, or its pieces would be pushed back too.
            const bool under = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            VisualPiece* view = b.ViewOf(b.PieceAt(x, y, BoardLayer::Main));
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->PositioningStrategy()->HasRegisteredDepthOffsetProvider(provider), under)
                << x << "," << y;
        }
    VisualPiece* under = b.ViewOf(b.PieceAt(2, 3, BoardLayer::Main));
    // The position is worked out anew only on an update, so one is needed before each reading of
    // z: here with the offset and below without it.
    under->UpdateVisuals();
    const float before = under->transform()->localPosition().z;
    // The removal is reported by hand for (2, 3) alone. Its main piece loses the offset and comes
    // 50 units nearer, as smaller z is closer.
    system.OnWindowPieceRemoved(b.PieceAt(2, 3, Top));
    EXPECT_FALSE(under->PositioningStrategy()->HasRegisteredDepthOffsetProvider(provider));
    under->UpdateVisuals();
    EXPECT_NEAR(under->transform()->localPosition().z, before - 50.0f, 1e-4f);
}

TEST_F(ThreeByThreeWindow, TheGlassCoversTheWindowAndGoesWithItsGroup) {
    VisualWindowSystem& system = System();
    Engine::GameObject* glass = system.GlassObject(0);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->name(), "VisualWindowGlass0");
    EXPECT_EQ(glass->transform()->localPosition(), Engine::Vector3(0.0f, 0.0f, 40.0f));
    const auto mesh = glass->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Three cells in a row have four corners, so sharing gives 4 × 4 = 16 instead of the 9 × 4 =
    // 36 of separate quads.
    EXPECT_EQ(mesh->vertexCount(), 16) << "a 4 by 4 grid of shared corners";
    // Nine cells, each of two triangles with three indices: 54.
    EXPECT_EQ(mesh->triangles().size(), 9u * 6u);
    // The index 0 picks the glass to remove; the group itself is passed as null.
    system.OnGroupRemoved(nullptr, 0);
    EXPECT_EQ(system.GlassObject(0), nullptr);
}

TEST_F(ThreeByThreeWindow, TwelveCellsBorderTheWindow) {
    const std::vector<Point> covered = System().GetCoveredCells();
    // Three cells along each of the four sides make 12. The full frame of the 5 by 5 board has 16,
    // so its four corners are not among them.
    EXPECT_EQ(covered.size(), 12u);
    for (const Point& p : covered)
        EXPECT_TRUE(p.x == 0 || p.x == 4 || p.y == 0 || p.y == 4) << p.x << "," << p.y;
}

TEST(WindowViews, ALoneWindowCellPicksTheLookWithoutSides) {
    // The window piece sits at (1, 0) with no other window piece beside it, so the look it picks
    // must list no neighbours at all.
    ElementViewsBoard b({"n.", ".w"}, {{'n', {NormalPiece()}}, {'w', {NormalPiece(), WindowPiece(3)}}});
    ASSERT_TRUE(b.Ready());
    auto* window = b.PartAt<VisualWindow>(1, 0, Top);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->ActiveGroup(), nullptr);
    EXPECT_TRUE(window->ActiveGroup()->neighbors.Coords().empty());
}

TEST(WindowViews, ANeighbourHitPointsElementShowsOnlyWhileItsNeighbourHasAnAllowedValue) {
    ElementViewsBoard b({"ww"}, {{'w', {NormalPiece(), WindowPiece(0)}}});
    ASSERT_TRUE(b.Ready());
    auto* window = b.PartAt<VisualWindow>(0, 0, Top);
    ASSERT_NE(window, nullptr);
    // The element for 2 hit points, which shows on a fresh window. The left piece is never hit
    // here, so it stays shown and only the extension decides whether the crack is visible.
    VisualWindowGroupElement* element = window->ActiveGroup()->elements.back().get();
    ASSERT_EQ(element->hp, 2);
    Engine::GameObject* crack = Engine::GameObject::Create("Crack", element->transform());
    auto* extension = crack->AddComponent<NeighborHPVisualWindowGroupElementExtension>();
    // The crack asks for the piece to the right to have exactly 1 hit point left.
    extension->neighbors.coords = {Coord(1, 0)};
    extension->allowedNeighborHPs = {1};
    element->extensions.push_back(extension);
    // Initialised again after the extension was added, so the look takes it in; the call after it
    // then evaluates it for the first time.
    window->ActiveGroup()->Initialize(window->GetVisualPiece());
    window->NeighborUpdated();
    EXPECT_FALSE(crack->activeSelf()) << "the neighbour still has 2";
    // Takes the right piece from 2 to 1. NeighborUpdated is not called here, so the left piece
    // must hear of the change by itself.
    b.Hit(1, 0);
    EXPECT_TRUE(crack->activeSelf()) << "the neighbour's change refreshes this look";
    extension->neighbors.coords = {Coord(-1, 0)};
    // Changing the field tells nobody, so the refresh is called by hand. The offset now leads to x
    // = -1, off the board.
    window->NeighborUpdated();
    EXPECT_FALSE(crack->activeSelf()) << "a missing neighbour hides it";
}

TEST(WindowGlassMesh, OneCellIsOneQuadOverTheWholeTexture) {
    VisualWindowGlassMeshGenerator generator;
    const auto mesh = generator.Generate({{0.0f, 0.0f, 0.0f}});
    // The corners run bottom left, bottom right, top left, top right. The triangles 0, 2, 1 and 2,
    // 3, 1 turn clockwise when seen from the side the normals point to, negative z.
    EXPECT_EQ(mesh->vertices(),
              (std::vector<Engine::Vector3>{
                  {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}));
    EXPECT_EQ(mesh->uv(), (std::vector<Engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh->normals(), std::vector<Engine::Vector3>(4, Engine::Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(generator.Vertices().empty()) << "the lists are emptied for the next window";
}

TEST(WindowGlassMesh, NeighbouringCellsShareTheirCornersAndTheLongerSideSpansTheTexture) {
    VisualWindowGlassMeshGenerator generator;
    // The second cell takes corners 1 and 3 of the first as its left side and adds only 4 and 5,
    // so there are 6 and not 8.
    const auto pair = generator.Generate({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(pair->vertexCount(), 6);
    EXPECT_EQ(pair->vertices()[4], Engine::Vector3(1.5f, -0.5f, 0.0f));
    EXPECT_EQ(pair->vertices()[5], Engine::Vector3(1.5f, 0.5f, 0.0f));
    EXPECT_EQ(pair->triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 1, 3, 4, 3, 5, 4}));
    // Both axes are divided by the longer side, 2, which keeps the texture from stretching: the
    // corner at (1.5, 0.5) is 2 across and 1 up from the lowest one and gets (1, 0.5).
    EXPECT_EQ(pair->uv(),
              (std::vector<Engine::Vector2>{{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0}, {1, 0.5f}}));
    // An L of three cells: eight corners, the texture over its 2 by 2 bounds.
    const auto ell = generator.Generate({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    // The third cell lies on top of the first and uses its corners 2 and 3 as a bottom edge,
    // adding 6 and 7: 4 + 2 + 2 = 8. The indices start from 0 again although the generator is
    // reused, which works only because its lists were emptied.
    EXPECT_EQ(ell->vertexCount(), 8);
    EXPECT_EQ(ell->triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 1, 3, 4, 3, 5, 4, 2, 6, 3, 6, 7, 3}));
    EXPECT_EQ(ell->vertices()[6], Engine::Vector3(-0.5f, 1.5f, 0.0f));
    // Corner 6 is 0 across and 2 up in bounds of 2 by 2, which gives (0, 1).
    EXPECT_EQ(ell->uv()[6], Engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(ell->uv()[5], Engine::Vector2(1.0f, 0.5f));
}

} // namespace
} // namespace WindowViewsTest
