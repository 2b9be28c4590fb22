/*
 * Collects the empty positions along the underside of the cells and passes them, with the occupied
 * ones, to the surround mesh. Initialize stores the board first, since BuildMask and
 * AddCellIfEmpty read it. The mask points are collected even when there is no mesh to build.
 */
#include "board/visuals/spawn_points/VisualBoardSpawnMask.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/visuals/rendering/MeshHelper.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>

namespace BoardEngine {

void VisualBoardSpawnMask::Initialize(GameBoard& gameBoard, VisualBoard& /*visualBoard*/) {
    gameBoard_ = &gameBoard;
    EnableSpawnMask();
    BuildMask();
}

void VisualBoardSpawnMask::EnableSpawnMask() {
    if (BoardSurroundMaskMesh* mask = boardSurround.get()) mask->gameObject()->SetActive(true);
}

void VisualBoardSpawnMask::BuildMask() {
    maskPoints_.clear();
    std::vector<Point> occupied;
    for (const ICell* cell : gameBoard_->Cells().Iterate(CellsFilter::AllCells)) {
        const Coord at = cell->coord();
        occupied.emplace_back(at.x, at.y);
        AddCellIfEmpty(at + Coord::Down);
    }
    std::vector<Point> masked;
    for (const Coord at : maskPoints_)
        masked.emplace_back(at.x, at.y);
    if (BoardSurroundMaskMesh* mask = boardSurround.get())
        mask->Build(std::move(occupied), std::move(masked));
}

// Also adds the empty neighbours to the left and right, so the mask reaches one position past the
// cells. A lone cell at (3, 0) gives (3, -1), (2, -1) and (4, -1).
void VisualBoardSpawnMask::AddCellIfEmpty(Coord at) {
    const ICells& cells = gameBoard_->Cells();
    if (cells.HasCell(at, CellsFilter::AllCells)) return;
    // Neighbouring columns propose the same positions, so duplicates are dropped here.
    const auto add = [this](Coord point) {
        if (std::find(maskPoints_.begin(), maskPoints_.end(), point) == maskPoints_.end())
            maskPoints_.push_back(point);
    };
    add(at);
    for (const Coord side : {Coord(at.x - 1, at.y), Coord(at.x + 1, at.y)})
        if (!cells.HasCell(side, CellsFilter::AllCells)) add(side);
}

} // namespace BoardEngine
