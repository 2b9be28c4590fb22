#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The healable piece and its blocker under the names the piece definition files use.
void RegisterHealableComponents(PieceComponentFactories& components);

} // namespace BoardEngine
