#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "SpaceRocket" under the name the piece definition files use.
void RegisterSpaceRocketComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SpaceRocketModule{.folder = "space_rocket",
                                                      .components = &RegisterSpaceRocketComponents};

} // namespace BoardEngine
