#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

#include <cstdint>

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace BoardEngine {

class GathererState;

// A gatherer shows how many pieces it still takes, and a colour gatherer wears the colour it takes:
// set when the view is bound and each time a flight ends.
class VisualGathererFill final : public VisualComponent {
public:
    VisualGathererFill() = default;
    VisualGathererFill(const VisualGathererFill& other)
        : VisualComponent(other), spriteRenderer(other.spriteRenderer) {}

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

protected:
    void OnInitialized() override;

private:
    void Show();

    GathererState* state_ = nullptr;
};

} // namespace BoardEngine
