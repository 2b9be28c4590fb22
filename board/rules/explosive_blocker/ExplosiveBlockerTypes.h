#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// The explosive blocker and the blast shield under the names the piece definition files use.
void RegisterExplosiveBlockerComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule ExplosiveBlockerModule{.folder = "explosive_blocker",
                                                           .components = &RegisterExplosiveBlockerComponents};

} // namespace BoardEngine
