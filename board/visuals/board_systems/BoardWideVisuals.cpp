/*
 * Connects two board-wide effects to the running game: carrying the look of an overtaken normal
 * piece into the blocker that replaces it, and flashing a tile mesh over the visible cells. In the
 * first, two signals share one stored snapshot, so the signal before a takeover must be followed
 * by its own signal after it. In the second, Initialize builds the mesh and hides it, Highlight
 * shows and fades it over several frames, and Reset returns it to hidden and transparent.
 */
#include "board/visuals/board_systems/BoardWideVisuals.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/grid/IVisibleCellsFilter.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/rendering/TileMesh.h"
#include "core/fibers/FiberEnvironment.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace BoardEngine {

void VisualSpreadableBlockerSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    auto* spreading = gameBoard.GetSystem<SpreadableBlockerSystem>();
    if (spreading == nullptr) return;
    subscriptions_.push_back(
        spreading->PieceWillBeOvertaken.Subscribe([this](IPiece* piece) { WillBeOvertaken(piece); }));
    subscriptions_.push_back(spreading->PieceWasOvertaken.Subscribe(
        [this](IPiece* piece, IPiece* spreadablePiece) { WasOvertaken(piece, spreadablePiece); }));
}

// Gathers into a fresh local, so a piece without a cell, colour state or icon leaves defaults and
// not the values of the previous piece.
void VisualSpreadableBlockerSystem::WillBeOvertaken(IPiece* piece) {
    NormalPieceData data;
    if (const ICell* cell = piece->Cell()) data.targetCoord = cell->coord();
    if (const auto* colours = piece->GetState<ColorableState>()) data.targetColor = colours->Colors;
    if (VisualPiece* view = visualBoard_->GetVisualPiece(piece)) {
        if (const auto* icon = view->gameObject()->GetComponent<VisualNormalPiece>())
            data.targetIconName = icon->IconName();
    }
    currentNormalPieceData_ = std::move(data);
}

// Copies the snapshot, so CurrentNormalPieceData still returns it afterwards; a spreadable piece
// without the state is skipped.
void VisualSpreadableBlockerSystem::WasOvertaken(IPiece* /*piece*/, IPiece* spreadablePiece) {
    if (auto* state = spreadablePiece->GetState<SpreadableBlocker::State>())
        state->CustomData = currentNormalPieceData_;
}

void VisualBoardBackgroundHighlight::Initialize(GameBoard& gameBoard, VisualBoard& /*visualBoard*/) {
    TileMesh* tiles = tileMesh.get();
    if (tiles == nullptr) return;
    const auto* filter = gameBoard.GetSystem<IVisibleCellsFilter>();
    std::vector<Point> points;
    for (const Coord& coord : gameBoard.Cells().IterateLocations(CellsFilter::AllCells)) {
        // Without a filter system every cell gets a tile.
        if (filter != nullptr && !filter->IsCellVisible(coord)) continue;
        points.emplace_back(coord.x, coord.y);
    }
    tiles->Build(points, nullptr, true, 1.0f, TileMesh::RevealMode::FromCentre);
    SetShown(false);
}

void VisualBoardBackgroundHighlight::SetAlpha(float alpha) {
    if (Engine::MeshRenderer* renderer = mesh.get()) {
        if (auto material = renderer->material()) material->SetFloat(AlphaMultiplier, alpha);
    }
}

void VisualBoardBackgroundHighlight::SetShown(bool shown) {
    if (TileMesh* tiles = tileMesh.get()) tiles->gameObject()->SetActive(shown);
}

Fibers::Routine VisualBoardBackgroundHighlight::Highlight() {
    SetShown(true);
    for (int i = 0; i < iterations; ++i) {
        // With 0.4 per iteration and frames of 0.15 the curve is read at 0, 0.375 and 0.75. A
        // duration of zero skips the loop, so nothing is divided by it.
        for (float timer = 0.0f; timer < durationPerIteration;) {
            SetAlpha(fadeCurve.Evaluate(timer / durationPerIteration));
            co_yield nullptr;
            timer += Fibers::FiberEnvironment::Current().deltaTime();
        }
        // The timed samples stay below 1, so this leaves the material at the curve's end value.
        SetAlpha(fadeCurve.Evaluate(1.0f));
    }
    SetShown(false);
}

void VisualBoardBackgroundHighlight::Reset() {
    SetShown(false);
    SetAlpha(0.0f);
}

} // namespace BoardEngine
