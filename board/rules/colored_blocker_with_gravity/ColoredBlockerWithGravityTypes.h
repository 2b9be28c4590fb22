#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "ColoredBlockerWithGravity" under the name the piece definition files use.
void RegisterColoredBlockerWithGravityComponents(PieceComponentFactories& components);

} // namespace BoardEngine
