/*
 * Follows the views of falling pieces and tells listeners in the same column when one is near.
 * Gravity signals add and remove views in a list, and an endless fiber, stepped from Update,
 * compares that list with the listeners every frame. Both run only while the system is initialised
 * and has a listener; Register and Initialize may come in either order, and the later one
 * activates them.
 */
#include "board/visuals/element_support/FallThroughVisualSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

void FallThroughVisualSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    gravitySystem_ = gameBoard.GetSystem<IGravitySystem>();
    hasInitialized_ = true;
    if (!listeners_.empty()) Activate();
}

// The listeners stay registered, so a later Initialize starts the watch again by itself.
void FallThroughVisualSystem::CleanUp() {
    Deactivate();
    fallingVisualPieces_.clear();
    hasInitialized_ = false;
}

void FallThroughVisualSystem::Register(IFallThroughListener* listener) {
    listeners_.push_back(listener);
    // Only the first listener activates; later ones join the running fiber. Duplicates are not
    // filtered: a listener added twice is called twice per pass, and one Unregister removes both
    // entries.
    if (listeners_.size() == 1 && hasInitialized_) Activate();
}

void FallThroughVisualSystem::Unregister(IFallThroughListener* listener) {
    std::erase(listeners_, listener);
    if (listeners_.empty()) Deactivate();
}

void FallThroughVisualSystem::Activate() {
    // Dropping old subscriptions first keeps a repeated activation from handling each signal
    // twice.
    subscriptions_.clear();
    if (gravitySystem_ != nullptr) {
        subscriptions_.push_back(gravitySystem_->PieceStartedFalling().Subscribe(
            [this](IPiece* piece) { OnPieceStartedFalling(piece); }));
        subscriptions_.push_back(
            gravitySystem_->PieceLanded().Subscribe([this](IPiece* piece) { OnPieceLanded(piece); }));
    }
    fiber_.Start(UpdateRoutine());
}

void FallThroughVisualSystem::Deactivate() {
    subscriptions_.clear();
    fiber_.Terminate();
}

void FallThroughVisualSystem::OnPieceStartedFalling(IPiece* piece) {
    if (visualBoard_ == nullptr || !piece->Busyness().IsBusyWith<GravityBusyState>()) return;
    VisualPiece* view = visualBoard_->GetVisualPiece(piece);
    // A view is listed once at most, so one fall does not notify a listener twice in the same
    // frame.
    if (view != nullptr && std::find(fallingVisualPieces_.begin(), fallingVisualPieces_.end(), view) ==
                               fallingVisualPieces_.end())
        fallingVisualPieces_.push_back(view);
}

void FallThroughVisualSystem::OnPieceLanded(IPiece* piece) {
    if (visualBoard_ == nullptr) return;
    if (VisualPiece* view = visualBoard_->GetVisualPiece(piece)) std::erase(fallingVisualPieces_, view);
}

Fibers::Routine FallThroughVisualSystem::UpdateRoutine() {
    for (;;) {
        // Runs backwards so that erasing entry i shifts only entries already visited.
        for (std::size_t i = fallingVisualPieces_.size(); i-- > 0;) {
            VisualPiece* falling = fallingVisualPieces_[i];
            // A view back in its pool shows no piece.
            if (falling == nullptr || falling->Piece() == nullptr) {
                fallingVisualPieces_.erase(fallingVisualPieces_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const ICell* cell = falling->Piece()->Cell();
            const float y = falling->transform()->position().y;
            // A listener may leave from inside its call.
            const std::vector<IFallThroughListener*> listeners = listeners_;
            for (IFallThroughListener* listener : listeners) {
                const VisualPiece* view = listener->GetListenerVisualPiece();
                const ICell* own =
                    view != nullptr && view->Piece() != nullptr ? view->Piece()->Cell() : nullptr;
                // Only the column is compared here; a piece or listener without a cell is passed
                // over.
                if (cell == nullptr || own == nullptr || cell->coord().x != own->coord().x) continue;
                // Height of the falling view above the listener's, plus the gap: at heights 6 and
                // 4, d is 2.5 and the listener is told. The call repeats every frame while d stays
                // within the bounds, so a listener gets many calls for one fall.
                const float d = y + FALL_GAP - view->transform()->position().y;
                if (d >= -20.0f && d <= 50.0f) listener->PieceFellThrough();
            }
        }
        co_yield nullptr;
    }
}

} // namespace BoardEngine
