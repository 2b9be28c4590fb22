#pragma once

#include "board/engine/pieces/PieceComponent.h"

#include <typeindex>
#include <vector>

namespace BoardEngine {

// A coloured blocker that falls: one made colourless during play takes a random colour from the
// board's random-colour stream as it is created, so board-only runs, replays and windowed play
// agree. Level pieces and spawned ones get theirs from the colour assignment and the spawners.
class ColoredBlockerWithGravity final : public PieceComponent {
public:
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(ColoredBlockerWithGravity));
    }
    void PieceInitialized(IPiece& piece) const override;
};

} // namespace BoardEngine
