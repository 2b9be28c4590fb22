#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "SpaceRocket" under the name the piece definition files use.
void RegisterSpaceRocketComponents(PieceComponentFactories& components);

} // namespace BoardEngine
