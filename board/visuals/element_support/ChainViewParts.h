#pragma once

#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/PositionDirect.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

class VisualComponent;
class VisualPiece;

// What the awning and the metal tube share of drawing a retractable chain from its start point.
namespace ChainViewParts {

const char* DirectionName(RetractableBlockerDirection direction);
void LogError(std::string message);
// Chains running down or right draw the start point at the depth of their far end; for the
// others there is nothing to change.
std::optional<float> FarEndDepthOffset(const VisualComponent& view, const RetractableBlockerState& state);

// The start point's depth, moved to its chain's far end.
class DepthOffsetProvider final : public IDepthOffsetProvider {
public:
    float depthOffset = 0.0f;
    float GetOffset() override { return depthOffset; }
};

// Takes the old provider off the piece's positioning; a start point gets a fresh one, registered.
void ReplaceDepthOffsetProvider(VisualPiece* piece, std::unique_ptr<DepthOffsetProvider>& provider,
                                bool start);
// Sets the provider's offset from the chain as it now stands.
void UpdateDepth(const VisualComponent& view, const RetractableBlockerState* state,
                 DepthOffsetProvider* provider);

// The view drawn for direction; the chain's end cell is drawn as up.
template <class DirectionView>
DirectionView* FindDirection(const std::vector<Engine::Ref<DirectionView>>& directions,
                             RetractableBlockerDirection direction) {
    if (direction == RetractableBlockerDirection::End) direction = RetractableBlockerDirection::Up;
    for (const Engine::Ref<DirectionView>& view : directions)
        if (DirectionView* d = view.get(); d != nullptr && d->Direction() == direction) return d;
    return nullptr;
}

} // namespace ChainViewParts
} // namespace BoardEngine
