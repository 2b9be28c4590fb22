/*
 * Fits the drawn part to the cells its piece covers, once at binding and again whenever the piece
 * sets its primary cell; a piece without cell occupancy is left as the template has it.
 */
#include "board/visuals/board/VisualCellFootprint.h"

#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void VisualCellFootprint::OnInitialized() {
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    ICellOccupancy* occupancy = piece != nullptr ? piece->CellOccupancy() : nullptr;
    if (occupancy == nullptr) return;
    Fit();
    // A piece that changes its size sets its cell again.
    Own(occupancy->PrimaryCellChanged().Subscribe([this] { Fit(); }));
}

void VisualCellFootprint::Fit() {
    Engine::Transform* part = drawn.get();
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    if (part == nullptr || piece == nullptr || piece->CellOccupancy() == nullptr) return;
    const Coord size = piece->CellOccupancy()->CalculateSize();
    if (size.x < 1 || size.y < 1) return;
    const auto w = static_cast<float>(size.x);
    const auto h = static_cast<float>(size.y);
    // Cell centres lie on whole numbers, so 2 by 3 cells give centre (0.5, 1) and scale (2, 3),
    // while one cell gives (0, 0) and (1, 1). Depth is kept.
    part->SetLocalPosition({(w - 1.0f) / 2.0f, (h - 1.0f) / 2.0f, part->localPosition().z});
    part->SetLocalScale({w, h, part->localScale().z});
}

} // namespace BoardEngine
