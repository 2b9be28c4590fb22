#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "DelayedDeath" under the name the piece definition files use.
void RegisterDelayedDeathComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule DelayedDeathModule{.folder = "delayed_death",
                                                       .components = &RegisterDelayedDeathComponents};

} // namespace BoardEngine
