#include "board/engine/board/ISystem.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/visuals/board_systems/BoardWideVisuals.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Shader.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace BackgroundHighlightTest {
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

float LeftmostVertex(const TileMesh& tiles) {
    float left = 1e9f;
    for (const auto& v : tiles.CurrentMesh()->vertices())
        left = std::min(left, v.x);
    return left;
}

TEST(BackgroundHighlightTest, AFlashFadesByTheCurveForEachIterationAndHidesAfterwards) {
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    auto* highlight = s.root->GetComponent<VisualBoardBackgroundHighlight>();
    ASSERT_NE(highlight, nullptr);
    TileMesh* tiles = highlight->tileMesh.get();
    EXPECT_FALSE(tiles->gameObject()->activeSelf()) << "hidden until flashed";
    EXPECT_FALSE(tiles->CurrentMesh()->vertices().empty()) << "built over the board's cells";
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default"));
    highlight->mesh->SetSharedMaterial(material);
    highlight->fadeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    highlight->durationPerIteration = 0.1f;

    const struct {
        int iterations;
        int frames;
    } cases[] = {{0, 0}, {-1, 0}, {2, 11}}; // five or six frames of 0.02 s per 0.1 s iteration
    for (const auto& c : cases) {
        highlight->iterations = c.iterations;
        Fibers::Fiber fiber(highlight->Highlight(), Fibers::FiberBucket::Manual);
        int frames = 0;
        std::vector<float> alphas;
        while (fiber.Step()) {
            EXPECT_TRUE(tiles->gameObject()->activeSelf());
            alphas.push_back(
                highlight->mesh->material()->GetFloat(VisualBoardBackgroundHighlight::AlphaMultiplier));
            world.player.Step(0.02);
            ++frames;
        }
        EXPECT_FALSE(tiles->gameObject()->activeSelf()) << c.iterations;
        EXPECT_NEAR(static_cast<float>(frames), static_cast<float>(c.frames), 1.0f) << c.iterations;
        if (!alphas.empty()) {
            EXPECT_FLOAT_EQ(alphas.front(), 0.0f);
            EXPECT_NEAR(alphas[2], 0.4f, 1e-4f) << "the timer over the iteration's length";
        }
    }
    highlight->Reset();
    EXPECT_FLOAT_EQ(highlight->mesh->material()->GetFloat(VisualBoardBackgroundHighlight::AlphaMultiplier),
                    0.0f);
}

TEST(BackgroundHighlightTest, CellsTheBoardHidesAreNotFlashed) {
    VisualBoardWorld world;
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    auto* highlight = s.root->GetComponent<VisualBoardBackgroundHighlight>();
    TileMesh* tiles = highlight->tileMesh.get();
    EXPECT_FLOAT_EQ(LeftmostVertex(*tiles), -1.0f) << "without a filter the edge tiles left of column 0";

    s.board->AddSystem(std::make_shared<HideColumn>(0));
    highlight->Initialize(*s.board, *s.visualBoard);
    std::vector<Point> visible;
    for (const Coord& c : s.board->Cells().IterateLocations(CellsFilter::AllCells))
        if (c.x != 0) visible.emplace_back(c.x, c.y);
    EXPECT_EQ(tiles->Grid(), TileMesh::CalculateGridBounds(visible));
    EXPECT_FLOAT_EQ(LeftmostVertex(*tiles), 0.0f) << "the first edge tiles start at the corner of column 1";
    EXPECT_FALSE(tiles->gameObject()->activeSelf()) << "hidden until flashed";
}

} // namespace
} // namespace BackgroundHighlightTest
