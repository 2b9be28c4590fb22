#pragma once

#include "board/engine/pieces/PieceComponent.h"

namespace BoardEngine {

// A piece layered over the piece of its cell that does not hide it: drop items under it are still
// collected, and the cells finder treats its cell as covered.
class IOverlay {
public:
    virtual ~IOverlay() = default;
};

// The marker that piece definitions carry for overlay pieces.
class Overlay final : public PieceComponent, public IOverlay {
public:
    static constexpr const char* Description = "Lies over the piece of its cell.";
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponent::AppendKeyTypes(keys);
        keys.emplace_back(typeid(IOverlay));
    }
};

} // namespace BoardEngine
