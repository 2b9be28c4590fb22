#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "DropCollectible" under the name the piece definition files use.
void RegisterDropCollectorComponents(PieceComponentFactories& components);

} // namespace BoardEngine
