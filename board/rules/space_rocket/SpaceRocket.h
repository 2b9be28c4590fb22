#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/element_support/RotatableCellLayout.h"
#include "board/rules/power/Rocket.h"
#include "core/fibers/Routine.h"

#include <memory>
#include <vector>

namespace Sollery::BoardEngine {

// Launches one rocket head from its cell in the direction its layout faces once it dies.
class SpaceRocket final : public ::BoardEngine::PieceComponent {
public:
    static constexpr const char* Description =
        "A rotatable single-headed rocket that flies off in the direction it faces when destroyed, "
        "after a configurable launch delay.";

    // Marks the piece while it waits to launch.
    class BusyState final : public ::BoardEngine::IBusyState {};

    float delayBeforeLaunching = 0.0f;
    ::BoardEngine::RocketConfiguration rocketConfiguration;

    float DelayBeforeLaunching() const { return delayBeforeLaunching; }
    const ::BoardEngine::RocketConfiguration& RocketConfiguration() const { return rocketConfiguration; }

    void PieceInitialized(::BoardEngine::IPiece& piece) const override;

    static Coord GetDirection(const RotatableCellLayoutState& state);
    // The definition's custom attack damage and head attack strategy, as the head carries them;
    // a missing one is left out, so the head hits as the attack scope's default.
    static std::vector<std::shared_ptr<::BoardEngine::PieceComponent>>
    GetComponents(const ::BoardEngine::IPiece& piece);

private:
    static Fibers::Routine DeathSequence(const SpaceRocket* self, ::BoardEngine::IPiece* piece);
};

} // namespace Sollery::BoardEngine
