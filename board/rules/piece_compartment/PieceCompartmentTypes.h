#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "PieceCompartment" under the name the piece definition files use.
void RegisterPieceCompartmentComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule PieceCompartmentModule{.folder = "piece_compartment",
                                                           .components = &RegisterPieceCompartmentComponents};

} // namespace BoardEngine
