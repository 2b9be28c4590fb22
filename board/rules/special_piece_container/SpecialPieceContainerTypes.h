#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "SpecialPieceContainer" under the name the piece definition files use.
void RegisterSpecialPieceContainerComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SpecialPieceContainerModule{
    .folder = "special_piece_container", .components = &RegisterSpecialPieceContainerComponents};

} // namespace BoardEngine
