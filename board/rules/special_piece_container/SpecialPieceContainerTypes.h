#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "SpecialPieceContainer" under the name the piece definition files use.
void RegisterSpecialPieceContainerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
