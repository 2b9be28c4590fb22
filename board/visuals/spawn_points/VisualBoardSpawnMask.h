#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualSystem.h"
#include "platform/engine/core/Ref.h"

#include <vector>

namespace BoardEngine {

class BoardSurroundMaskMesh;

// Masks the empty grid positions just below the board's cells, so pieces entering or leaving
// there are hidden. Built once per attempt: later changes to the cells do not move it.
class VisualBoardSpawnMask final : public VisualSystem {
public:
    VisualBoardSpawnMask() = default;
    VisualBoardSpawnMask(const VisualBoardSpawnMask& other)
        : VisualSystem(other), boardSurround(other.boardSurround) {}

    Engine::Ref<BoardSurroundMaskMesh> boardSurround;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;

    const std::vector<Coord>& MaskPoints() const { return maskPoints_; }

private:
    void EnableSpawnMask();
    void BuildMask();
    void AddCellIfEmpty(Coord at);

    GameBoard* gameBoard_ = nullptr;
    std::vector<Coord> maskPoints_;
};

} // namespace BoardEngine
