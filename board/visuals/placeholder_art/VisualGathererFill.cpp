/*
 * Draws the number of pieces a gatherer still needs as the glyph on its sprite. Binding the view
 * looks up the gatherer's state, subscribes to its count and draws once; each later change draws
 * again through Show, which takes its sprites from a cache shared by all gatherers.
 */
#include "board/visuals/placeholder_art/VisualGathererFill.h"

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace BoardEngine {

namespace {

namespace Art = PlaceholderArt;

// One sprite per piece kind, colour and count, made once.
std::shared_ptr<Engine::Sprite> FillSprite(const std::string& pieceId, MatchColors colours,
                                           std::int32_t left) {
    static std::map<std::tuple<std::string, MatchColors, std::int32_t>, std::shared_ptr<Engine::Sprite>> made;
    // Indexing adds a null entry for a new key, which the block below then fills through the
    // reference.
    auto& sprite = made[{pieceId, colours, left}];
    if (sprite == nullptr) {
        Art::PieceLook look = Art::LookOf(pieceId);
        // A colour that matches no entry leaves the fill from LookOf as it is.
        for (const Art::NormalColour& colour : Art::NormalColours())
            if (colour.colors == colours) look.fill = colour.fill;
        look.glyph = std::to_string(left);
        sprite = Art::MakeSprite(look, pieceId + "_" + look.glyph);
    }
    return sprite;
}

} // namespace

void VisualGathererFill::OnInitialized() {
    state_ = GetVisualPiece()->Piece()->GetState<GathererState>();
    if (state_ == nullptr) return;
    Own(state_->AmountGatheredChanged.Subscribe([this] { Show(); }));
    // The subscription reports only changes, so the starting count is drawn here.
    Show();
}

void VisualGathererFill::Show() {
    Engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (renderer == nullptr || state_ == nullptr || state_->Goal < 0) return;
    IPiece* piece = GetVisualPiece()->Piece();
    const auto* colour = piece->GetState<ColorableState>();
    // With a goal of 5, 3 gathered shows 2, and 6 gathered shows 0 instead of -1. A negative goal
    // has already returned above and leaves the sprite alone.
    const std::int32_t left = std::max(state_->Goal - state_->AmountGathered, 0);
    renderer->SetSprite(FillSprite(piece->Definition().Id(),
                                   colour != nullptr ? colour->GetColors() : MatchColors::None, left));
}

} // namespace BoardEngine
