#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <any>
#include <memory>

namespace BoardEngine {

class IPiece;

// The takeover events of spreading blockers, in the order of one takeover: the target is about
// to go (still on the board), then the blocker piece stands in its cell. Raised by the spreading
// rule; views hand the look of the taken piece to the blocker between the two.
class SpreadableBlockerSystem final : public SystemNoStart {
public:
    Engine::Signal<IPiece*> PieceWillBeOvertaken;
    Engine::Signal<IPiece*, IPiece*> PieceWasOvertaken;
};

struct SpreadableBlocker {
    // The state of a blocker piece; the view layer attaches its own data to it.
    class State final : public RuntimeState {
    public:
        std::any CustomData;
        std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<State>(); }
        bool CompareValues(const IRuntimeState* other) const override {
            return dynamic_cast<const State*>(other) != nullptr;
        }
    };
};

} // namespace BoardEngine
