#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

namespace BoardEngine {

// A piece over several cells is drawn over all of them: its view stands on the lowest, leftmost
// one, so the drawn part is moved to the middle of the cells the piece covers and stretched over
// them, as it stands when bound (a turned piece lies, a big one takes the size the level gave it).
class VisualCellFootprint final : public VisualComponent {
public:
    VisualCellFootprint() = default;
    VisualCellFootprint(const VisualCellFootprint& other) : VisualComponent(other), drawn(other.drawn) {}

    // What draws the piece, laid out on the template for one cell round the view's own.
    Engine::Ref<Engine::Transform> drawn;

protected:
    void OnInitialized() override;

private:
    void Fit();
};

} // namespace BoardEngine
