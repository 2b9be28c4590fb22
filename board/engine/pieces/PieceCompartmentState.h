#pragma once

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

class IPiece;

// A compartment's hit points, and who hears of the piece it pops out. Level data may set the hit
// points ("PieceCompartmentState") on any piece.
class PieceCompartmentState final : public RuntimeState, public IHealthState {
public:
    std::int32_t HitPoints() const override { return hitPoints_; }
    void SetHitPoints(std::int32_t value) { hitPoints_ = value; }
    // (state, the new piece)
    Engine::Signal<PieceCompartmentState*, IPiece*>& ContainedPieceAdded() { return containedPieceAdded_; }
    void InvokeContainedPieceAdded(IPiece* piece) { containedPieceAdded_.Raise(this, piece); }

    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    std::int32_t hitPoints_ = 1;
    Engine::Signal<PieceCompartmentState*, IPiece*> containedPieceAdded_;
};

} // namespace BoardEngine
