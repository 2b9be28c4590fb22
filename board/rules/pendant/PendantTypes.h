#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "Pendant" and its parts under the names the piece definition files use.
void RegisterPendantComponents(PieceComponentFactories& components);

} // namespace BoardEngine
