#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "HiddenCompartment" under the name the piece definition files use.
void RegisterHiddenCompartmentComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "HiddenCompartmentState" record, added to the level reader's state records by the board's
// assembly.
void RegisterHiddenCompartmentStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem HiddenCompartmentBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule HiddenCompartmentModule{
    .folder = "hidden_compartment",
    .components = &RegisterHiddenCompartmentComponents,
    .records = &LevelJson::RegisterHiddenCompartmentStateRecords,
    .system = &HiddenCompartmentBoardSystem};

} // namespace BoardEngine
