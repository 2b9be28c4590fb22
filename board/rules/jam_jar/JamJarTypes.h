#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "JamJar" under the name the piece definition files use.
void RegisterJamJarComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule JamJarModule{.folder = "jam_jar",
                                                 .components = &RegisterJamJarComponents};

} // namespace BoardEngine
