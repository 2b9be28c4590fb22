#pragma once

#include "platform/engine/core/Component.h"

namespace BoardEngine {

// Sits beside a particle system of an effect template and keeps parts of that system as authored
// when the board's effect pool fits the effect to the board.
class IgnoreVisualBoardPoolParticleAlterations final : public Engine::Component {
public:
    IgnoreVisualBoardPoolParticleAlterations() = default;
    IgnoreVisualBoardPoolParticleAlterations(const IgnoreVisualBoardPoolParticleAlterations&) = default;

    bool ignoreSimulationSpaceModification = false;
    bool ignoreGravityModification = false;
    bool ignoreHierarchyMode = false;

    bool IgnoreSimulationSpaceModification() const { return ignoreSimulationSpaceModification; }
    bool IgnoreGravityModification() const { return ignoreGravityModification; }
    bool IgnoreHierarchyMode() const { return ignoreHierarchyMode; }
};

} // namespace BoardEngine
