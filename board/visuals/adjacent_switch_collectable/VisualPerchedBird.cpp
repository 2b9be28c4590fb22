/*
 * Shows or hides the bird sprite by the state's HasCollectable, once at initialization and again
 * on each change event. A piece without that state hides the bird and subscribes to nothing.
 */
#include "board/visuals/adjacent_switch_collectable/VisualPerchedBird.h"

#include "board/engine/pieces/IPiece.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/core/GameObject.h"

namespace BoardEngine {

void VisualPerchedBird::OnInitialized() {
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    auto* state = piece != nullptr ? piece->GetState<AdjacentSwitchCollectableState>() : nullptr;
    if (state == nullptr) {
        if (Engine::GameObject* shown = bird.get()) shown->SetActive(false);
        return;
    }
    // The subscription only brings later changes, so the starting state has to be applied here.
    Show(*state);
    Own(state->CollectableStateChanged().Subscribe(
        [this](AdjacentSwitchCollectableState* changed) { Show(*changed); }));
}

void VisualPerchedBird::Show(const AdjacentSwitchCollectableState& state) {
    if (Engine::GameObject* shown = bird.get()) shown->SetActive(state.HasCollectable);
}

} // namespace BoardEngine
