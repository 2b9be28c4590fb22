#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "TwoStageItemsContainer" under the name the piece definition files use.
void RegisterTwoStageItemsContainerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
