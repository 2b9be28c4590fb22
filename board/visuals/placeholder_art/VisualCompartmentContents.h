#pragma once

// What a compartment holds, drawn small in its corner: the piece a player frees by breaking it.

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Ref.h"

#include <string>

namespace Engine {
class SpriteRenderer;
}

namespace BoardEngine {

class VisualCompartmentContents final : public VisualComponent {
public:
    VisualCompartmentContents() = default;
    VisualCompartmentContents(const VisualCompartmentContents& other)
        : VisualComponent(other), spriteRenderer(other.spriteRenderer) {}

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    // The id of the piece shown; empty while the compartment holds nothing known.
    const std::string& Shown() const { return shown_; }

protected:
    void OnInitialized() override;

private:
    std::string shown_;
};

} // namespace BoardEngine
