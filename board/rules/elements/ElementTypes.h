#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The element components under the names the piece definition files use.
void RegisterElementComponents(PieceComponentFactories& components);

} // namespace BoardEngine
