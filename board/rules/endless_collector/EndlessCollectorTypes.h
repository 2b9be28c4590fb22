#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "EndlessCollector" under the name the piece definition files use.
void RegisterEndlessCollectorComponents(PieceComponentFactories& components);

} // namespace BoardEngine
