#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

class PieceComponentFactories;

// "WateringCan" under the name the piece definition files use.
void RegisterWateringCanComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "WateringCanState" record, added to the level reader's state records by the board's assembly.
void RegisterWateringCanStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// The element as the board's assembly composes it.
inline constexpr BoardElementModule WateringCanModule{.folder = "watering_can",
                                                      .components = &RegisterWateringCanComponents,
                                                      .records = &LevelJson::RegisterWateringCanStateRecords};

} // namespace BoardEngine
