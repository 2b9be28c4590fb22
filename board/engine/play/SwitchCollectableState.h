#pragma once

#include "board/engine/pieces/PriorityState.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

// A goal piece that takes turns being active, and can be hit only while it is. The priority
// system decides the turns; the views listen to the events.
class SwitchCollectableState final : public PriorityState {
public:
    // How many collectables may be active at once ("maxActive").
    std::int32_t AmountOfPieceTypesActiveAtOnce = 0;
    // Active now ("cbh"); in level data, it marks the collectables that start active.
    bool CanBeHit = false;

    Engine::Signal<bool> ActiveStateChanged;
    Engine::Signal<bool> IsLastActivesLeft;
    Engine::Signal<std::int32_t> TurnsLeftToSwitch;
    Engine::Signal<> IsLockedState;

    void SetCanBeHit(bool status) { CanBeHit = status; }
    // A seeker is on its way to the piece.
    bool IsLocked() const;

    void InvokeActiveStateChanged(bool isActive) { ActiveStateChanged.Raise(isActive); }
    void InvokeTurnsLeftToSwitch(std::int32_t turnsLeftToSwitch) {
        TurnsLeftToSwitch.Raise(turnsLeftToSwitch);
    }
    void InvokeLastActiveLeft(bool isLastActiveLeft) { IsLastActivesLeft.Raise(isLastActiveLeft); }
    void InvokeIsLockedState() { IsLockedState.Raise(); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

} // namespace BoardEngine
