#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The gatherer and its blocker under the names the piece definition files use.
void RegisterGathererComponents(PieceComponentFactories& components);

namespace LevelJson {
// The gatherer's level-data record, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterGathererStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem GathererBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule GathererModule{.folder = "gatherer",
                                                   .components = &RegisterGathererComponents,
                                                   .records = &LevelJson::RegisterGathererStateRecords,
                                                   .system = &GathererBoardSystem};

} // namespace BoardEngine
