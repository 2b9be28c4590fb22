/*
 * Checks the board's background in two ways: as meshes built for a live session, and as the atlas
 * images those meshes are textured with. The board tests take VisualBoardBackground from the
 * session's root and inspect the grids, vertices and materials it built, sample the drawn alpha at
 * chosen points, or render the scene and count pixels of one colour. What a test adds to the board
 * or the root has to be there before it calls Initialize again, because the session has already
 * built the background once. The atlas tests need no board: they compare CornerAtlas with the
 * corner masks of TileMesh and with a reference drawing.
 */
#include "board/visuals/background/VisualBoardBackground.h"

#include "BuildPaths.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/background/IVisualCoveredCellsProvider.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace VisualBoardBackgroundTest {
namespace {

using namespace VisualBoardTesting;

// Takes one column out of the visible cells. It is a system as well as a filter so that it can be
// handed to the board through AddSystem.
class HideColumn final : public ISystem, public IVisibleCellsFilter {
public:
    explicit HideColumn(std::int32_t column) : column_(column) {}
    void Start() override {}
    bool IsCellVisible(Coord cell) const override { return cell.x != column_; }

private:
    std::int32_t column_;
};

// Gives a type that is sure to differ from the argument: Bonus becomes Normal and everything else
// becomes Bonus. An override entry made with it can't match the level under test.
LevelType Other(LevelType type) {
    return type == LevelType::Bonus ? LevelType::Normal : LevelType::Bonus;
}

// Reports two fixed neighbouring cells as covered, whatever the board holds, so the cover's
// expected grid can be written out by hand.
class Window final : public Engine::ScriptBehaviour, public IVisualCoveredCellsProvider {
public:
    std::vector<Point> GetCoveredCells() const override { return {Point(2, 2), Point(3, 2)}; }
};

TEST(VisualBoardBackgroundTest, TheTemplatesBackgroundCoversEveryCellAndHidesAnUnusedCover) {
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    auto* background = s.root->GetComponent<VisualBoardBackground>();
    ASSERT_NE(background, nullptr);
    std::vector<Point> cells;
    for (const Coord& c : s.board->Cells().IterateLocations(CellsFilter::AllCells))
        cells.emplace_back(c.x, c.y);
    EXPECT_EQ(background->tileMesh->Grid(), TileMesh::CalculateGridBounds(cells));
    ASSERT_NE(background->tileMesh->CurrentMesh(), nullptr);
    EXPECT_GT(background->tileMesh->CurrentMesh()->vertexCount(), 0);
    EXPECT_EQ(background->tileMeshBorder->Grid(), background->tileMesh->Grid());
    EXPECT_FALSE(background->tileMeshCover->gameObject()->activeSelf());
    EXPECT_EQ(background->tileMeshCover->CurrentMesh(), nullptr) << "never built";
    // Starts above any real vertex so that the first one replaces it. Cell centres lie on whole
    // coordinates, so column 0 begins at -0.5; the tiles astride that edge reach half a cell
    // further, to -1.
    float left = 1e9f;
    for (const auto& v : background->tileMesh->CurrentMesh()->vertices())
        left = std::min(left, v.x);
    EXPECT_FLOAT_EQ(left, -1.0f) << "the edge tiles left of column 0";
}

TEST(VisualBoardBackgroundTest, HiddenCellsGetNoTilesCoveredOnesACoverAndTheLastMatchingMaterialWins) {
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    auto* background = s.root->GetComponent<VisualBoardBackground>();
    // The filter and the covering component are both in place before Initialize below, which has
    // to find them while it rebuilds the meshes.
    s.board->AddSystem(std::make_shared<HideColumn>(0));
    s.root->AddComponent<Window>();
    // Two separate copies of the same material: they look alike, but the pointer comparison below
    // can tell which override was applied.
    auto first = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    auto second = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    // Two entries match the level's type and the one between them doesn't. Stopping at the first
    // match would give the first material, and ignoring the type could let the null entry through.
    background->levelTypeBackgroundOverrides = {{s.board->LevelType(), first},
                                                {Other(s.board->LevelType()), nullptr},
                                                {s.board->LevelType(), second}};
    background->Initialize(*s.board, *s.visualBoard);

    EXPECT_EQ(background->tileMesh->gameObject()->GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              second);
    // With column 0 hidden the leftmost visible edge moves from -0.5 to 0.5, so the tiles astride
    // it span 0 to 1 and the expected minimum rises from -1 to 0.
    float left = 1e9f;
    for (const auto& v : background->tileMesh->CurrentMesh()->vertices())
        left = std::min(left, v.x);
    EXPECT_FLOAT_EQ(left, 0.0f) << "without column 0 the first edge tiles start at the corner of column 1";
    ASSERT_TRUE(background->tileMeshCover->gameObject()->activeSelf());
    EXPECT_EQ(background->tileMeshCover->Grid(), TileMesh::CalculateGridBounds({Point(2, 2), Point(3, 2)}));
    // The tiles lie under the covered cells' pieces: over them, the pieces beside a window looked
    // as if under its glass too.
    const float coverZ = background->tileMeshCover->transform()->position().z;
    // Counts the views compared, because the loop would pass without checking anything if the
    // board had no pieces. A smaller z is nearer the viewer here.
    int under = 0;
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces()) {
        EXPECT_LT(view->transform()->position().z, coverZ);
        ++under;
    }
    EXPECT_GT(under, 0);
}

// The alpha the tile mesh draws at a point of its plane: the atlas texel under it, 0 where no
// triangle lies.
float AlphaAt(const TileMesh& tiles, Engine::Vector2 p) {
    // Needs a built mesh and a material with a texture, as none of the pointers is checked; the
    // caller asserts the mesh first.
    const auto& mesh = *tiles.CurrentMesh();
    const auto* renderer = tiles.gameObject()->GetComponent<Engine::MeshRenderer>();
    const auto atlas = renderer->sharedMaterial()->mainTexture();
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto t = mesh.triangles();
    float alpha = 0.0f;
    // Each three indices form one triangle, and all triangles are visited because several may
    // touch the point.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto ia = static_cast<std::size_t>(t[i]), ib = static_cast<std::size_t>(t[i + 1]),
                   ic = static_cast<std::size_t>(t[i + 2]);
        const float d = (v[ib].y - v[ic].y) * (v[ia].x - v[ic].x) + (v[ic].x - v[ib].x) * (v[ia].y - v[ic].y);
        // The value is twice the triangle's signed area. Zero means its corners lie on one line,
        // and the divisions below would fail.
        if (d == 0.0f) continue;
        // Barycentric weights of the point. For corners (0,0), (1,0), (0,1) and the point
        // (0.25,0.25), d is 1 and the weights are 0.5, 0.25 and 0.25. Dividing by the signed area
        // makes the winding irrelevant, and a point on an edge has a weight of 0 and still counts
        // as inside.
        const float wa = ((v[ib].y - v[ic].y) * (p.x - v[ic].x) + (v[ic].x - v[ib].x) * (p.y - v[ic].y)) / d;
        const float wb = ((v[ic].y - v[ia].y) * (p.x - v[ic].x) + (v[ia].x - v[ic].x) * (p.y - v[ic].y)) / d;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const float u = wa * uv[ia].x + wb * uv[ib].x + wc * uv[ic].x;
        const float w = wa * uv[ia].y + wb * uv[ib].y + wc * uv[ic].y;
        // A coordinate of exactly 1 would land one past the end: on an atlas 128 texels wide it
        // gives 128, which the clamp brings back to 127.
        const int x =
            std::clamp(static_cast<int>(u * static_cast<float>(atlas->width())), 0, atlas->width() - 1);
        const int y =
            std::clamp(static_cast<int>(w * static_cast<float>(atlas->height())), 0, atlas->height() - 1);
        // Keeps the strongest alpha, so the order of triangles that share or overlap the point
        // doesn't matter.
        alpha = std::max(alpha, atlas->GetPixel(x, y).a);
    }
    return alpha;
}

// A hole is a gap in the board, not a cell that never fills.
TEST(VisualBoardBackgroundTest, AHoleGetsNoTile) {
    // The space in the middle row is the hole, at cell (1,1); the dots around it are ordinary
    // cells.
    ElementViewsTesting::ElementViewsBoard b({"...", ". .", "..."}, {});
    ASSERT_TRUE(b.Ready());
    auto* background = b.root->GetComponent<VisualBoardBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->tileMesh->CurrentMesh(), nullptr);
    // A quarter of a cell off its centre: inside the cell's tile, clear of its seams.
    EXPECT_GT(AlphaAt(*background->tileMesh, {0.25f, 1.25f}), 0.5f) << "a cell beside the hole is tiled";
    EXPECT_GT(AlphaAt(*background->tileMesh, {2.25f, 1.25f}), 0.5f);
    // Alpha is compared rather than the presence of a triangle, since a tile on the hole's corner
    // also serves the cells around it and leaves just the hole's quarter transparent.
    EXPECT_EQ(AlphaAt(*background->tileMesh, {1.25f, 1.25f}), 0.0f) << "the hole in the middle is tiled";
}

// Pixels of the colour within `radius` of a viewport point of the picture.
int PixelsOfNear(const Engine::Texture2D& image, Engine::Color colour, Engine::Vector2 viewport, int radius) {
    // Compares in whole channel steps, so the tolerance below is 8 out of 255 on red, green and
    // blue; alpha is left out.
    const Engine::Color32 c = colour;
    const int cx = static_cast<int>(viewport.x * static_cast<float>(image.width()));
    const int cy = static_cast<int>(viewport.y * static_cast<float>(image.height()));
    int count = 0;
    // The window is a square of 2 * radius + 1 pixels a side, 25 pixels for a radius of 2. It is
    // clipped to the picture, so a point near the border counts fewer pixels and one far outside
    // counts none.
    for (int y = std::max(0, cy - radius); y <= std::min(image.height() - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(image.width() - 1, cx + radius); ++x) {
            const Engine::Color32 p = image.GetPixel32(x, y);
            if (std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= 8) ++count;
        }
    return count;
}

// For neighbouring cells the midpoint falls on the edge they share, which is where a stop bar is
// drawn.
Engine::Vector2 Between(const VisualBoard& board, Coord a, Coord b) {
    const Engine::Vector2 p = board.CoordToViewportPoint(a), q = board.CoordToViewportPoint(b);
    return {(p.x + q.x) / 2.0f, (p.y + q.y) / 2.0f};
}

// Level 3's side columns have ledges under their middle cells and its middle column no spawn
// point: pieces stop there, and the board must show where, or the empty cells look like a fault.
TEST(VisualBoardBackgroundTest, ALedgeAndAColumnsLidShowWherePiecesStop) {
    // Has to come before SDL starts its video. The last argument of 0 keeps a driver already
    // chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    VisualBoardWorld world;
    std::ifstream in(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Levels/Main/level_003.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that can't be opened yields an empty string, which the next assertion
    // catches.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    VisualSession s(world, std::make_shared<LevelAsset>("level_003", text), true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    auto* background = s.root->GetComponent<VisualBoardBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->StopBars().size(), 3u) << "two ledges and one lid";
    for (const auto& bar : background->StopBars())
        EXPECT_EQ(bar->transform()->parent(), s.root->transform());

    std::string error;
    auto image =
        Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), ScreenSize, ScreenSize, error);
    // The checks above don't depend on a renderer and have already run; what follows needs the
    // picture, so a machine without one skips instead of failing.
    if (!image) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    // Written before the pixel checks so that the picture is there to look at when one of them
    // fails.
    std::ofstream(artefacts / "level_003_ledges_and_lid.png", std::ios::binary) << image->EncodeToPNG();

    const Engine::Color bar = BoardBackgroundArt::StopBarColour;
    const VisualBoard& board = *s.visualBoard;
    // More than 6 of the 25 pixels must match, which leaves room for a thin bar and for a midpoint
    // rounded to the neighbouring pixel.
    EXPECT_GT(PixelsOfNear(*image, bar, Between(board, Coord(0, 3), Coord(0, 2)), 2), 6) << "left ledge";
    EXPECT_GT(PixelsOfNear(*image, bar, Between(board, Coord(6, 3), Coord(6, 2)), 2), 6) << "right ledge";
    EXPECT_GT(PixelsOfNear(*image, bar, Between(board, Coord(3, 7), Coord(3, 8)), 2), 6) << "middle lid";
    // Elsewhere cells meet without a bar.
    EXPECT_EQ(PixelsOfNear(*image, bar, Between(board, Coord(1, 3), Coord(1, 2)), 2), 0);
    // The same row edge as the lid, one column to the left: the bar must not spill over into it.
    EXPECT_EQ(PixelsOfNear(*image, bar, Between(board, Coord(2, 7), Coord(2, 8)), 2), 0);
}

TEST(BoardBackgroundArtTest, EachAtlasTileFillsTheQuartersOfItsCornerMask) {
    const Engine::Color tint(0.2f, 0.4f, 0.6f);
    const auto atlas = BoardBackgroundArt::CornerAtlas(BoardBackgroundArt::AtlasKind::Fill, tint);
    ASSERT_EQ(atlas->width(), 128);
    for (std::size_t b = 0; b < TileMesh::permutations.size(); ++b) {
        const std::int32_t mask = TileMesh::permutations[b];
        // A tile's place follows from its index in permutations, four to a row and rows counted
        // from the bottom. Index 6 starts at x 64 and y 32.
        const int left = static_cast<int>(b % 4) * 32;
        const int bottom = static_cast<int>(b / 4) * 32;
        // One sample in each quarter, about four texels in from the tile's outer corner and so
        // well away from the middle, where the quarters meet. A large y is the top.
        const struct {
            int x, y;
            std::int32_t bit;
        } quarters[] = {
            {4, 28, TileMesh::TL}, {28, 28, TileMesh::TR}, {4, 4, TileMesh::BL}, {28, 4, TileMesh::BR}};
        for (const auto& q : quarters)
            EXPECT_EQ(atlas->GetPixel(left + q.x, bottom + q.y).a > 0.5f, (mask & q.bit) != 0)
                << b << " " << q.bit;
    }
    EXPECT_NE(BoardBackgroundArt::LevelTypeTint(LevelType::Bonus),
              BoardBackgroundArt::LevelTypeTint(LevelType::Normal));
}

// The atlas drawn texel by texel from its definition, as the game drew it before it wrote the
// texels in bulk: the corner art must stay the same image.
std::vector<Engine::Color32> DrawnTexelByTexel(BoardBackgroundArt::AtlasKind kind, Engine::Color tint) {
    constexpr int tile = 32;
    // Halves split at 16 in both directions, and each quarter answers to one bit. The texel (20,3)
    // is right and not top, so it is filled when the mask has BR.
    auto filled = [](std::int32_t mask, int x, int y) {
        const bool right = x >= tile / 2, top = y >= tile / 2;
        return (mask &
                (top ? (right ? TileMesh::TR : TileMesh::TL) : (right ? TileMesh::BR : TileMesh::BL))) != 0;
    };
    // Looks at the 5 by 5 texels around the point, cut off at the tile's edge so that the edge
    // itself doesn't count as empty. With just the left half filled, x 14 reaches the empty 16 but
    // x 13 stops at 15, so the border is two texels thick.
    auto nearEmpty = [&](std::int32_t mask, int x, int y) {
        for (int ny = std::max(0, y - 2); ny <= std::min(tile - 1, y + 2); ++ny)
            for (int nx = std::max(0, x - 2); nx <= std::min(tile - 1, x + 2); ++nx)
                if (!filled(mask, nx, ny)) return true;
        return false;
    };
    auto shade = [](Engine::Color c, float f) { return Engine::Color(c.r * f, c.g * f, c.b * f, c.a); };
    Engine::Texture2D texture(4 * tile, 4 * tile);
    // Empty quarters are skipped below and so must already be transparent.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.SetPixel(x, y, Engine::Color::clear);
    for (std::size_t b = 0; b < TileMesh::permutations.size(); ++b) {
        const std::int32_t mask = TileMesh::permutations[b];
        for (int y = 0; y < tile; ++y) {
            for (int x = 0; x < tile; ++x) {
                if (!filled(mask, x, y)) continue;
                const bool seam = x == 15 || x == 16 || y == 15 || y == 16;
                // Fill darkens the two texels on each side of the middle lines, Border keeps just
                // the texels near an empty quarter, and Cover replaces the tint's own alpha with
                // 0.45.
                Engine::Color c = kind == BoardBackgroundArt::AtlasKind::Fill
                                      ? (seam ? shade(tint, 0.8f) : tint)
                                  : kind == BoardBackgroundArt::AtlasKind::Border
                                      ? (nearEmpty(mask, x, y) ? shade(tint, 0.55f) : Engine::Color::clear)
                                      : Engine::Color(tint.r, tint.g, tint.b, 0.45f);
                texture.SetPixel(static_cast<int>(b % 4) * tile + x, static_cast<int>(b / 4) * tile + y, c);
            }
        }
    }
    return texture.GetPixels32();
}

TEST(BoardBackgroundArtTest, EveryAtlasIsTheImageDrawnTexelByTexel) {
    using BoardBackgroundArt::AtlasKind;
    // The tints the game draws with, and one translucent.
    std::vector<Engine::Color> tints{Engine::Color(0.85f, 0.9f, 1.0f), Engine::Color(1.0f, 1.0f, 0.9f, 0.6f),
                                     Engine::Color(0.05f, 0.05f, 0.1f)};
    for (LevelType type : {LevelType::Normal, LevelType::TimedGoals, LevelType::Bonus, LevelType::TimedBonus,
                           LevelType::Challenge, LevelType::Scrolling})
        tints.push_back(BoardBackgroundArt::LevelTypeTint(type));
    for (AtlasKind kind : {AtlasKind::Fill, AtlasKind::Border, AtlasKind::Cover}) {
        for (const Engine::Color& tint : tints) {
            const auto atlas = BoardBackgroundArt::CornerAtlas(kind, tint);
            const auto expected = DrawnTexelByTexel(kind, tint);
            const auto actual = atlas->GetPixels32();
            // Stops here on a size mismatch, as the loop below indexes both images by the first
            // one's length.
            ASSERT_EQ(actual.size(), expected.size());
            // Differences are summed so that a wrong atlas gives one failure with its kind and
            // tint, not one for each of up to 16384 texels.
            std::size_t differing = 0;
            for (std::size_t i = 0; i < actual.size(); ++i)
                differing += actual[i] != expected[i] ? 1 : 0;
            EXPECT_EQ(differing, 0u) << "kind " << static_cast<int>(kind) << " tint " << tint.r << ","
                                     << tint.g << "," << tint.b << "," << tint.a;
        }
    }
}

} // namespace
} // namespace VisualBoardBackgroundTest
