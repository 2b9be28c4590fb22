/*
 * Makes hidden compartments available to definition files, level data and the board. A definition
 * sets whether all its pieces start with an object, a level record carries the flag of a single
 * piece, and the board system later fills further empty compartments to meet the goal.
 */
#include "board/rules/hidden_compartment/HiddenCompartmentTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterHiddenCompartmentComponents(PieceComponentFactories& components) {
    components.Register("HiddenCompartment", [](const Hashtable& o) {
        auto c = std::make_shared<HiddenCompartment>();
        const SettingsReader read(o, "HiddenCompartment", Logging::BoardElementsLogCategory::Instance());
        read.Bool("wantsHiddenObject", c->wantsHiddenObject, "is not a boolean");
        return c;
    });
}

namespace LevelJson {

void RegisterHiddenCompartmentStateRecords(Registry<IRuntimeState>& registry) {
    // The property goes through the wanting accessors, but these share their flag with the actual
    // hidden object. A state written after the system has started therefore also records the
    // objects it placed.
    registry.Register<HiddenCompartmentState>(
        "HiddenCompartmentState",
        {FieldsOf<HiddenCompartmentState>::Property("hp", &HiddenCompartmentState::WantsHiddenObject,
                                                    &HiddenCompartmentState::SetWantsHiddenObject)});
}

} // namespace LevelJson

const ElementBoardSystem HiddenCompartmentBoardSystem{
    .system = "HiddenCompartmentSystem",
    .after = "LayerHittableSpawnerSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Tracking lists and goal logics are dereferenced and must be present, while the goals
            // tracker is handed over as a pointer and may be null.
            c.board.AddSystem(Fibers::MakePooledShared<HiddenCompartmentSystem>(
                c.board.Pieces(), c.board.CreateRandom(), *c.trackingLists, *c.goalLogics, c.goals));
        },
};

} // namespace BoardEngine
