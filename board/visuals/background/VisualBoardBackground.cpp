#include "board/visuals/background/VisualBoardBackground.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/visuals/background/IVisualCoveredCellsProvider.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"

namespace BoardEngine {

namespace {

void BuildTiles(TileMesh& mesh, const std::vector<Point>& points) {
    mesh.Build(points, nullptr, true, 1.0f, TileMesh::RevealMode::FromCentre);
}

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
}

} // namespace BoardEngine
