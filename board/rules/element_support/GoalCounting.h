#pragma once

#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/GoalPieceInterfaces.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {

// Whether a piece may be collected right now; the drop collector waits for it.
class DynamicCollectabilityState final : public RuntimeState, public IDynamicCollectabilityState {
public:
    bool CanBeCollected() const override { return canBeCollected_; }
    // Raises CollectabilityChanged on every set, also when the value stays.
    void SetCanBeCollected(bool value);
    Engine::Signal<>& CollectabilityChanged() override { return collectabilityChanged_; }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    bool canBeCollected_ = false;
    Engine::Signal<> collectabilityChanged_;
};

class DynamicCollectability final : public PieceComponentOf<DynamicCollectabilityState> {
public:
    static constexpr const char* Description = "A piece that may be collected only once something allows it.";

protected:
    void SetInitialState(DynamicCollectabilityState&) const override {}
};

// Tells goal counting that the definition's spawner releases a fixed supply.
class LimitedHittableSpawner final : public PieceComponent {
public:
    static constexpr const char* Description = "A spawner that releases a fixed number of goal pieces.";

    // The id of the piece the spawner releases; empty without a spawner.
    std::string SpawnablePieceId() const;
    // How many pieces the spawner releases at a time; 0 without a spawner.
    std::int32_t Amount() const;

private:
    const IGoalPieceSpawner* Spawner() const;
};

} // namespace BoardEngine
