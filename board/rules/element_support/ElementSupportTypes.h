#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

#include <memory>
#include <string>

namespace BoardEngine {

class BaseBusyDamageRule;
class PieceComponentFactories;

// A busy-damage rule an element offers under its name; null for a name it does not know.
using BusyDamageRuleNamed = std::shared_ptr<const BaseBusyDamageRule> (*)(const std::string& name);

// The components many elements share (damage rules, goal counting, hit gating, rotatable
// layouts) under the names the piece definition files use. "BusyDamageRulesContainer" reads
// "GravityBusyDamageRule" itself and asks `elementRule` for any other name.
void RegisterElementSupportComponents(PieceComponentFactories& components, BusyDamageRuleNamed elementRule);

namespace LevelJson {
// The "RotatableCellLayoutState" record, added to the level reader's state records by the
// board's assembly.
void RegisterElementSupportStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
