#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The spreading blocker and what stops it under the names the piece definition files use.
void RegisterSpreadableComponents(PieceComponentFactories& components);

} // namespace BoardEngine
