#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "ColoredBlockerWithGravity" under the name the piece definition files use.
void RegisterColoredBlockerWithGravityComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule ColoredBlockerWithGravityModule{
    .folder = "colored_blocker_with_gravity", .components = &RegisterColoredBlockerWithGravityComponents};

} // namespace BoardEngine
