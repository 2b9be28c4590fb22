#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Compass" and the level-intro trigger the compass fires, under the names the piece definition
// files use.
void RegisterCompassComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "CompassState" record, added to the level reader's state records by the board's assembly.
void RegisterCompassStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem CompassBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule CompassModule{.folder = "compass",
                                                  .components = &RegisterCompassComponents,
                                                  .records = &LevelJson::RegisterCompassStateRecords,
                                                  .system = &CompassBoardSystem};

} // namespace BoardEngine
