#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// The power-piece components under the names the piece definition files use.
void RegisterPowerComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule PowerModule{.folder = "power", .components = &RegisterPowerComponents};

} // namespace BoardEngine
