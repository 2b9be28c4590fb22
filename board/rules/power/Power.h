#pragma once

#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/play/BoardInputTypes.h"

namespace BoardEngine {

// On every power-piece type: rules recognise power pieces by it, and a tap on one goes to the
// power-click runner.
class Power final : public PieceComponent, public IPowerPieceComponent {
public:
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IPowerPieceComponent));
    }
};

} // namespace BoardEngine
