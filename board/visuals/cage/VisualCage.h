#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>

namespace BoardEngine {

class HealthState;
class IVisualBoardPool;

// The cage blocker's view part: its clear effect on the hit that takes it to 0.
class VisualCage final : public VisualComponent {
public:
    VisualCage() = default;
    VisualCage(const VisualCage& other) : VisualComponent(other), clearEffect(other.clearEffect) {}

    const Engine::GameObject* clearEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

protected:
    void OnInitialized() override;

private:
    void OnHitPointsChanged(std::int32_t currentHitPoints);

    HealthState* pieceHealth_ = nullptr;
};

} // namespace BoardEngine
