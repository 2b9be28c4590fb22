/*
 * Keeps a folding block's picture in step with its logic piece. At the start the view reads the
 * fold side and cell count once and shows the matching shape; after that each folding signal
 * switches the shape, moves the view and plays the effect of the shape just shown. The previous
 * fold's side is remembered between signals, because the effect's position depends on both folds.
 * When the piece is removed, a death effect and sound may follow.
 */
#include "board/visuals/folding_piece/VisualFoldingPiece.h"

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// An unset or destroyed pivot gives the zero vector, which places the effect at the world origin.
Engine::Vector3 WorldOf(const Engine::Ref<Engine::Transform>& pivot) {
    const Engine::Transform* t = pivot.get();
    return t != nullptr ? t->position() : Engine::Vector3{};
}

// The effect is placed in the board's own space, hence the conversion, and takes the board's
// layer.
void SpawnAtWorld(VisualBoard* board, const Engine::GameObject* effect, Engine::Vector3 world) {
    if (board == nullptr || effect == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect, board->transform()->InverseTransformPoint(world),
                                              board->gameObject()->layer(), nullptr, {});
}

} // namespace

// Also switches the shape off when it does not match, so one pass over the entries replaces the
// old shape with the new one.
void VisualFoldingPieceState::SetActiveIfRequirementsAreMeet(FoldingDirection direction,
                                                             std::int32_t size) const {
    if (Engine::GameObject* pivot = visualPivot.get())
        pivot->SetActive(requiredDirection == direction && requiredSize == size);
}

void VisualFoldingPieceState::PlayEffectAtPivotIfActive(VisualBoard* visualBoard,
                                                        Engine::Vector3 pivotWorldPosition) const {
    const Engine::GameObject* pivot = visualPivot.get();
    // The active flag marks the shape chosen by the latest pass over the entries, so that pass has
    // to come first.
    if (pivot == nullptr || !pivot->activeSelf() || visualBoard == nullptr) return;
    SpawnAtWorld(visualBoard, effect, pivotWorldPosition);
    if (soundEffectAsset != nullptr) visualBoard->SoundPlayer().Play(soundEffectAsset);
}

void VisualFoldingPiece::OnInitialized() {
    piece_ = GetVisualPiece()->Piece();
    state_ = piece_->GetState<FoldingState>();
    if (state_ != nullptr) Own(state_->OnFolding().Subscribe([this](FoldingState* s) { OnFolding(s); }));
    Own(piece_->Removed().Subscribe([this] { OnPieceRemoved(); }));
    lastDirection_ = state_ != nullptr ? state_->Direction : FoldingDirection::None;
    const auto* cells = piece_->GetState<DynamicMultiCellState>();
    // A piece without multi-cell state counts as one cell.
    const auto size = cells != nullptr ? static_cast<std::int32_t>(cells->IterateCoords().size()) : 1;
    HandleStatesFromDirectionAndSize(lastDirection_, size, true);
}

void VisualFoldingPiece::OnFolding(FoldingState* foldingState) {
    if (foldingState != nullptr)
        HandleStatesFromDirectionAndSize(foldingState->Direction, foldingState->Size(), false);
}

void VisualFoldingPiece::HandleStatesFromDirectionAndSize(FoldingDirection direction, std::int32_t size,
                                                          bool initialization) {
    // The side is dropped for a single cell: size 1 folded Left is looked up as None, which is
    // what the Quarter entry requires.
    const FoldingDirection side = size >= 2 ? direction : FoldingDirection::None;
    for (const VisualFoldingPieceState& entry : visualStates)
        entry.SetActiveIfRequirementsAreMeet(side, size);
    if (!initialization) {
        // The corners are read before the view moves to its new cells.
        const Engine::Vector3 foldPoint = CalculatePivotWorldPosition(direction);
        VisualPiece* view = GetVisualPiece();
        if (PositionDirect* positioning = view->PositioningStrategy()) positioning->SetPosition(*view);
        VisualBoard* board = GetVisualBoard();
        for (const VisualFoldingPieceState& entry : visualStates)
            entry.PlayEffectAtPivotIfActive(board, foldPoint);
    }
    // Stored last, since CalculatePivotWorldPosition needs the side of the fold before this one.
    // The direction is kept as it came, even for a single cell.
    lastDirection_ = direction;
}

// A first fold uses a point on an edge of the whole block: for Top, corners at (1.5, 1.5) and
// (-0.5, 1.5) with a multiplier of 0.5 give (0.5, 1.5) in the graphics' space. A later fold uses a
// corner at one end of the half that was left.
Engine::Vector3 VisualFoldingPiece::CalculatePivotWorldPosition(FoldingDirection direction) const {
    switch (lastDirection_) {
    case FoldingDirection::None:
        switch (direction) {
        case FoldingDirection::Top:
            return MidPivotsPositionCalculation(WorldOf(topRightPivot), WorldOf(topLeftPivot));
        case FoldingDirection::Bottom:
            return MidPivotsPositionCalculation(WorldOf(bottomRightPivot), WorldOf(bottomLeftPivot));
        case FoldingDirection::Left:
            return MidPivotsPositionCalculation(WorldOf(topLeftPivot), WorldOf(bottomLeftPivot));
        case FoldingDirection::Right:
            return MidPivotsPositionCalculation(WorldOf(topRightPivot), WorldOf(bottomRightPivot));
        case FoldingDirection::None:
            return WorldOf(bottomLeftPivot);
        }
        return WorldOf(bottomLeftPivot);
    case FoldingDirection::Top:
    case FoldingDirection::Bottom:
        // After a Top or Bottom fold the piece is one cell high, so its bottom corners mark its
        // ends; the top ones lie a cell above it.
        return WorldOf(direction == FoldingDirection::Left ? bottomLeftPivot : bottomRightPivot);
    case FoldingDirection::Left:
    case FoldingDirection::Right:
        // Here the piece is one cell wide, so the left corners mark its ends.
        return WorldOf(direction == FoldingDirection::Bottom ? bottomLeftPivot : topLeftPivot);
    }
    return WorldOf(bottomLeftPivot);
}

void VisualFoldingPiece::OnPieceRemoved() {
    if (piece_ == nullptr || piece_->GetState<PortalEntryState>() != nullptr) return;
    VisualBoard* board = GetVisualBoard();
    SpawnAtWorld(board, deathEffect, WorldOf(deathEffectPivot));
    if (board != nullptr && deathSoundEffect != nullptr) board->SoundPlayer().Play(deathSoundEffect);
}

} // namespace BoardEngine
