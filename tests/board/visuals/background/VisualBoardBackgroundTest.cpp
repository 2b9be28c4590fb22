#include "board/visuals/background/VisualBoardBackground.h"

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/background/IVisualCoveredCellsProvider.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

namespace VisualBoardBackgroundTest {
namespace {

using namespace VisualBoardTesting;

class HideColumn final : public ISystem, public IVisibleCellsFilter {
public:
    explicit HideColumn(std::int32_t column) : column_(column) {}
    void Start() override {}
    bool IsCellVisible(Coord cell) const override { return cell.x != column_; }

private:
    std::int32_t column_;
};

LevelType Other(LevelType type) {
    return type == LevelType::Bonus ? LevelType::Normal : LevelType::Bonus;
}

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
    s.board->AddSystem(std::make_shared<HideColumn>(0));
    s.root->AddComponent<Window>();
    auto first = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    auto second = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    background->levelTypeBackgroundOverrides = {{s.board->LevelType(), first},
                                                {Other(s.board->LevelType()), nullptr},
                                                {s.board->LevelType(), second}};
    background->Initialize(*s.board, *s.visualBoard);

    EXPECT_EQ(background->tileMesh->gameObject()->GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              second);
    float left = 1e9f;
    for (const auto& v : background->tileMesh->CurrentMesh()->vertices())
        left = std::min(left, v.x);
    EXPECT_FLOAT_EQ(left, 0.0f) << "without column 0 the first edge tiles start at the corner of column 1";
    ASSERT_TRUE(background->tileMeshCover->gameObject()->activeSelf());
    EXPECT_EQ(background->tileMeshCover->Grid(), TileMesh::CalculateGridBounds({Point(2, 2), Point(3, 2)}));
}

TEST(BoardBackgroundArtTest, EachAtlasTileFillsTheQuartersOfItsCornerMask) {
    const Engine::Color tint(0.2f, 0.4f, 0.6f);
    const auto atlas = BoardBackgroundArt::CornerAtlas(BoardBackgroundArt::AtlasKind::Fill, tint);
    ASSERT_EQ(atlas->width(), 128);
    for (std::size_t b = 0; b < TileMesh::permutations.size(); ++b) {
        const std::int32_t mask = TileMesh::permutations[b];
        const int left = static_cast<int>(b % 4) * 32;
        const int bottom = static_cast<int>(b / 4) * 32;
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

} // namespace
} // namespace VisualBoardBackgroundTest
