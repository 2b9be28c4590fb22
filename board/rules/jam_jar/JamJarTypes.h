#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "JamJar" under the name the piece definition files use.
void RegisterJamJarComponents(PieceComponentFactories& components);

} // namespace BoardEngine
