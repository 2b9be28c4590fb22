#include "board/visuals/background/VisualBoardBackground.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/visuals/background/IVisualCoveredCellsProvider.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace BoardEngine {

namespace {

void BuildTiles(TileMesh& mesh, const std::vector<Point>& points) {
    mesh.Build(points, nullptr, true, 1.0f, TileMesh::RevealMode::FromCentre);
}

// In front of the pieces and the cover: a piece never passes a bar, and one standing on a ledge
// must not hide it.
constexpr float StopBarDepth = -0.6f;
constexpr int StopBarSortingOrder = 11;

} // namespace

void VisualBoardBackground::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    if (tileMesh) {
        for (const BackgroundChoice& choice : levelTypeBackgroundOverrides) {
            if (choice.levelType != gameBoard.LevelType()) continue;
            if (auto* renderer = tileMesh->gameObject()->GetComponent<Engine::MeshRenderer>())
                renderer->SetSharedMaterial(choice.backgroundMaterial);
        }
    }
    const auto* filter = gameBoard.GetSystem<IVisibleCellsFilter>();
    std::vector<Point> cells;
    for (const Coord& coord : gameBoard.Cells().IterateLocations(CellsFilter::AllCells)) {
        // A hole is a location without a cell: no tile, so it reads as a gap, not a cell that never fills.
        if (!gameBoard.Cells().HasCell(coord, CellsFilter::AllCells)) continue;
        if (filter != nullptr && !filter->IsCellVisible(coord)) continue;
        cells.emplace_back(coord.x, coord.y);
    }
    std::vector<Point> covered;
    for (const IVisualCoveredCellsProvider* provider :
         visualBoard.gameObject()->GetComponents<IVisualCoveredCellsProvider>()) {
        const std::vector<Point> points = provider->GetCoveredCells();
        covered.insert(covered.end(), points.begin(), points.end());
    }
    if (tileMesh) BuildTiles(*tileMesh, cells);
    if (tileMeshBorder) BuildTiles(*tileMeshBorder, cells);
    if (tileMeshCover) {
        tileMeshCover->gameObject()->SetActive(!covered.empty());
        if (!covered.empty()) BuildTiles(*tileMeshCover, covered);
    }
    BuildStopBars(gameBoard, visualBoard);
}

void VisualBoardBackground::BuildStopBars(GameBoard& gameBoard, VisualBoard& visualBoard) {
    for (Engine::Ref<Engine::GameObject>& bar : stopBars_)
        if (bar) Engine::Object::Destroy(bar.get());
    stopBars_.clear();
    if (!stopBarTexture) return;
    const auto* filter = gameBoard.GetSystem<IVisibleCellsFilter>();
    // A cell's centre is its coordinate; a bar lies across one of its edges (y - 0.5 or y + 0.5).
    auto addBar = [&](Coord coord, float edgeY, const char* name) {
        Engine::GameObject* bar = Engine::GameObject::Create(name, visualBoard.transform());
        bar->transform()->SetLocalPosition(
            {static_cast<float>(coord.x) - 0.5f, edgeY + StopBarThickness / 2.0f, StopBarDepth});
        bar->AddComponent<Engine::MeshFilter>();
        bar->AddComponent<Engine::MeshRenderer>();
        auto* quad = bar->AddComponent<TextureQuad>();
        quad->sortingOrder = StopBarSortingOrder;
        quad->SetTexture(stopBarTexture);
        quad->SetSize({1.0f, StopBarThickness});
        stopBars_.emplace_back(bar);
    };
    for (ICell* cell : gameBoard.Cells().Iterate()) {
        const Coord coord = cell->coord();
        if (filter != nullptr && !filter->IsCellVisible(coord)) continue;
        // Only the plain traits: a portal's entrance blocks too, and draws its own view.
        const float y = static_cast<float>(coord.y);
        if (cell->Traits().Has<CellTraitBlockDownwardsGravity>()) addBar(coord, y - 0.5f, "Ledge");
        if (cell->Traits().Has<CellTraitBlockSpawning>()) addBar(coord, y + 0.5f, "Lid");
    }
}

} // namespace BoardEngine
