#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/seekers/SeekerSwarmStates.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace BoardEngine {

// On the propeller that goes off for a group of propellers: its swarm grows with the group.
class PropellerComboActivationState final : public RuntimeState, public ISeekerSwarmGrowthState {
public:
    PropellerComboActivationState() = default;
    explicit PropellerComboActivationState(std::int32_t propellerCount) : PropellerCount(propellerCount) {}

    std::int32_t PropellerCount = 0;

    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<PropellerComboActivationState>(PropellerCount);
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const PropellerComboActivationState*>(other);
        return o != nullptr && o->PropellerCount == PropellerCount;
    }
    std::int32_t SeekerCount(const IGameBoard& board, std::int32_t baseSeekerCount) const override;
    float ExtraLaunchDelay(const IGameBoard& board, std::int32_t seekerIndex) const override;
};

// On a propeller that a combo sets off: its neighbour damage follows the combo (centre and switch).
class PropellerComboNeighborDamageState final : public RuntimeState, public ISeekerNeighborDamageState {
public:
    PropellerComboNeighborDamageState() = default;
    PropellerComboNeighborDamageState(BoardEngine::ComboType comboType, Coord comboOrigin)
        : ComboType(comboType), ComboOrigin(comboOrigin) {}

    BoardEngine::ComboType ComboType = BoardEngine::ComboType::Propellers;
    Coord ComboOrigin;

    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<PropellerComboNeighborDamageState>(ComboType, ComboOrigin);
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const PropellerComboNeighborDamageState*>(other);
        return o != nullptr && o->ComboType == ComboType && o->ComboOrigin == ComboOrigin;
    }
    // The combo's origin when the board's tuning lets this combo type deal neighbour damage.
    std::optional<Coord> NeighborDamageOrigin(const IGameBoard& board) const override;
};

} // namespace BoardEngine
