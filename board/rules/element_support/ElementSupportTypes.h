#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

#include <memory>
#include <string>

namespace BoardEngine {

class AttackSystem;
class BaseBusyDamageRule;
class BoosterSystem;
class CageSystem;
class ClusterSystem;
class GameBoard;
class GoalLogicFactoryRegistry;
class HittableSpawnerSystem;
class IBoardInput;
class IGoalsTracker;
class IGravitySystem;
class InputBlockingSystem;
class MovesBasedBlockingSystem;
class MovesTracker;
class PieceComponentFactories;
class PieceTrackingListFactory;
class PortalSystem;
class PowerComboSystem;
class RandomMatchColorsAssignmentSystem;
class SeekerSystem;
class StabilityMonitoringSystem;
namespace TargetValueEvaluation {
class ITargetEvaluationSystem;
}

// What an element's board system is made from: the board and the systems the assembly has made
// by the element's place in the tick order (null where the board has none, or none yet). An
// element whose system others read leaves it here.
struct ElementSystemContext {
    GameBoard& board;
    PieceTrackingListFactory* trackingLists = nullptr;
    GoalLogicFactoryRegistry* goalLogics = nullptr;
    IBoardInput* input = nullptr;
    MovesTracker* moves = nullptr;
    IGoalsTracker* goals = nullptr;
    // Made before their own rows, so that systems ahead of them may hold them.
    IGravitySystem* gravity = nullptr;
    ClusterSystem* cluster = nullptr;
    AttackSystem* attack = nullptr;
    CageSystem* cage = nullptr;
    InputBlockingSystem* inputBlocking = nullptr;
    MovesBasedBlockingSystem* movesBasedBlocking = nullptr;
    PowerComboSystem* powerCombo = nullptr;
    PortalSystem* portal = nullptr;
    RandomMatchColorsAssignmentSystem* matchColours = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    BoosterSystem* booster = nullptr;
    TargetValueEvaluation::ITargetEvaluationSystem* targets = nullptr;
    // Left by the elements whose systems others read.
    SeekerSystem* seekers = nullptr;
    HittableSpawnerSystem* hittableSpawner = nullptr;
};

// An element's board system and its row in the board's registration table, which fixes loading,
// starting and ticking: the row comes right after the row named `after` (a core system's or
// another element's). Elements after one row come in the element modules' order. A module names
// each field (`.ticked = true`), so no reader has to count its way to what a bare flag means.
struct ElementBoardSystem {
    const char* system;
    const char* after;
    // Whether the board's tick reaches it, or it only answers events.
    bool ticked;
    // Whether it reads the level's data when the board loads.
    bool loadsLevelData;
    // Registers the system on the context's board; registers nothing where the board lacks what it
    // needs (no taps, no target values).
    void (*registerSystem)(ElementSystemContext& context);
};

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
