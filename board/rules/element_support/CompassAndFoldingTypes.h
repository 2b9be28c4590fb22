#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

#include <memory>
#include <string>

namespace BoardEngine {

class BaseBusyDamageRule;
class PieceComponentFactories;

// "Compass", "FoldingPiece" and the level-intro trigger the compass fires, under the names the
// piece definition files use.
void RegisterCompassAndFoldingComponents(PieceComponentFactories& components);

// The busy-damage rule of that name among these elements' rules; null for any other name.
std::shared_ptr<const BaseBusyDamageRule> CompassAndFoldingBusyDamageRule(const std::string& name);

namespace LevelJson {
// The "CompassState" record, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterCompassStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
