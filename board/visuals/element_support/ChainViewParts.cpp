/*
 * Works out how far a chain's start point must shift in depth and feeds that shift to the piece's
 * positioning. ReplaceDepthOffsetProvider comes first and sets up the provider, which the calling
 * view owns; UpdateDepth then writes the offset into it whenever the chain changes. The functions
 * keep no state of their own.
 */
#include "board/visuals/element_support/ChainViewParts.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine::ChainViewParts {

const char* DirectionName(RetractableBlockerDirection direction) {
    switch (direction) {
    case RetractableBlockerDirection::End:
        return "End";
    case RetractableBlockerDirection::Up:
        return "Up";
    case RetractableBlockerDirection::Down:
        return "Down";
    case RetractableBlockerDirection::Left:
        return "Left";
    case RetractableBlockerDirection::Right:
        return "Right";
    case RetractableBlockerDirection::UpLeft:
        return "UpLeft";
    case RetractableBlockerDirection::UpRight:
        return "UpRight";
    case RetractableBlockerDirection::DownLeft:
        return "DownLeft";
    case RetractableBlockerDirection::DownRight:
        return "DownRight";
    }
    // Reached only by a value that matches none of the enumerators above.
    return "Unknown";
}

void LogError(std::string message) {
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(),
                                               [&] { return message; });
}

std::optional<float> FarEndDepthOffset(const VisualComponent& view, const RetractableBlockerState& state) {
    if (state.Direction != RetractableBlockerDirection::Down &&
        state.Direction != RetractableBlockerDirection::Right)
        return std::nullopt;
    VisualBoard* board = view.GetVisualBoard();
    VisualPiece* piece = view.GetVisualPiece();
    if (board == nullptr || piece == nullptr || piece->Piece() == nullptr) return std::nullopt;
    const Engine::Vector3 p = piece->transform()->localPosition();
    const std::int32_t layer = piece->Piece()->Definition().BoardLayer();
    const Coord d = state.DirectionCoord();
    // Steps from the start cell to the last one. A length of 4 gives n = 3, so c is sampled three
    // steps along the direction and a at the start; a length of 1 gives n = 0 and an offset of
    // zero.
    const float n = static_cast<float>(state.GetLength() - 1);
    const float a = board->GetDepth({p.x, p.y}, layer, 0.0f);
    const float c =
        board->GetDepth({p.x + static_cast<float>(d.x) * n, p.y + static_cast<float>(d.y) * n}, layer, 0.0f);
    return c - a;
}

void ReplaceDepthOffsetProvider(VisualPiece* piece, std::unique_ptr<DepthOffsetProvider>& provider,
                                bool start) {
    // The positioning was handed a raw pointer, so the old provider is unregistered before reset
    // destroys it. The registration check covers a piece whose current positioning never received
    // this provider.
    PositionDirect* positioning = piece != nullptr ? piece->PositioningStrategy() : nullptr;
    if (positioning != nullptr && provider != nullptr &&
        positioning->HasRegisteredDepthOffsetProvider(provider.get()))
        positioning->UnregisterDepthOffsetProvider(provider.get());
    provider.reset();
    // For anything but a start point the provider stays null, which turns UpdateDepth into a
    // no-op.
    if (!start) return;
    provider = std::make_unique<DepthOffsetProvider>();
    if (positioning != nullptr) positioning->RegisterDepthOffsetProvider(provider.get());
}

void UpdateDepth(const VisualComponent& view, const RetractableBlockerState* state,
                 DepthOffsetProvider* provider) {
    if (state == nullptr || provider == nullptr) return;
    // Without an offset the provider keeps its last value, which is 0 for a fresh one.
    if (const auto offset = FarEndDepthOffset(view, *state)) provider->depthOffset = *offset;
}

} // namespace BoardEngine::ChainViewParts
