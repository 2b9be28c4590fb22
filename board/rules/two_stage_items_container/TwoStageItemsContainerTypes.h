#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "TwoStageItemsContainer" under the name the piece definition files use.
void RegisterTwoStageItemsContainerComponents(PieceComponentFactories& components);

// The element as the board's assembly composes it.
inline constexpr BoardElementModule TwoStageItemsContainerModule{
    .folder = "two_stage_items_container", .components = &RegisterTwoStageItemsContainerComponents};

} // namespace BoardEngine
