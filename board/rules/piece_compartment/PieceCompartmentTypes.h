#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "PieceCompartment" under the name the piece definition files use.
void RegisterPieceCompartmentComponents(PieceComponentFactories& components);

} // namespace BoardEngine
