#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

namespace BoardEngine {

// A piece state whose colour the colouring systems may set from outside.
class IStateWithAssignableColour {
public:
    virtual ~IStateWithAssignableColour() = default;
    virtual MatchColors GetColors() const = 0;
    virtual void SetColors(MatchColors value) = 0;
};

// A piece's colour; None while a colour to be given at random has not been assigned yet. The
// colouring rules own its changes; goals and counts only read it. Writing `Colors` directly
// (level loading, tests) announces nothing; SetColors tells the piece's views.
class ColorableState final : public RuntimeState, public IStateWithAssignableColour {
public:
    MatchColors Colors = MatchColors::None;
    Engine::Signal<> ColorChanged;

    MatchColors GetColors() const override { return Colors; }
    void SetColors(MatchColors value) override {
        if (Colors == value) return;
        Colors = value;
        ColorChanged.Raise();
    }

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = Fibers::MakePooledShared<ColorableState>();
        copy->Colors = Colors;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const ColorableState*>(other);
        return o != nullptr && o->Colors == Colors;
    }
};

} // namespace BoardEngine
