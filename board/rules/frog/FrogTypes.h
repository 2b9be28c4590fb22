#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The frog and its two markers under the names the piece definition files use.
void RegisterFrogComponents(PieceComponentFactories& components);

} // namespace BoardEngine
