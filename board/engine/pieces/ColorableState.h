#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

// A piece's colour; None while a colour to be given at random has not been assigned yet. The
// colouring rules own its changes; goals and counts only read it.
class ColorableState final : public RuntimeState {
public:
    MatchColors Colors = MatchColors::None;

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<ColorableState>();
        copy->Colors = Colors;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const ColorableState*>(other);
        return o != nullptr && o->Colors == Colors;
    }
};

} // namespace BoardEngine
