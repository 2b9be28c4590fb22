/*
 * Reads the contained piece from the compartment's definition when the view is bound and puts that
 * piece's look on the renderer, or hides the renderer's object when there is nothing to show.
 */
#include "board/visuals/placeholder_art/VisualCompartmentContents.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/piece_compartment/PieceCompartment.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace BoardEngine {

void VisualCompartmentContents::OnInitialized() {
    Engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (renderer == nullptr) return;
    const IPiece* piece = GetVisualPiece()->Piece();
    const auto* compartment =
        piece != nullptr ? piece->Definition().FindComponentImplementing<PieceCompartment>() : nullptr;
    // An id without a look counts as empty, so LookOf below is asked only for ids that HasLookOf
    // accepts. A view without a piece, or a piece without a compartment, ends up empty too.
    shown_ = compartment != nullptr && PlaceholderArt::HasLookOf(compartment->containedPiece)
                 ? compartment->containedPiece
                 : std::string();
    // A pooled view may have shown another compartment's contents before.
    renderer->gameObject()->SetActive(!shown_.empty());
    if (shown_.empty()) return;
    renderer->SetSprite(
        TemplateParts::CachedSprite(PlaceholderArt::LookOf(shown_), "CompartmentContents_" + shown_));
}

} // namespace BoardEngine
