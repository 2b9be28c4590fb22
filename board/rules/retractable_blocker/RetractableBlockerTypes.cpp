/*
 * Connects the retractable blocker element to the board through four entry points: a reader for
 * its piece component, a record for its saved state, a description of its board system and a test
 * for the cells finder. The readers turn JSON tables into typed objects, while the system
 * description carries a callback that builds the system from a context. The strings used here are
 * lookup names shared with data or other systems, so the compiler cannot catch a mismatch after a
 * rename.
 */
#include "board/rules/retractable_blocker/RetractableBlockerTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterRetractableBlockerComponents(PieceComponentFactories& components) {
    components.Register("RetractableBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<RetractableBlocker>();
        const SettingsReader read(o, "RetractableBlocker", Logging::BoardElementsLogCategory::Instance());
        read.Bool("allowDirectionChange", c->allowDirectionChange, "is not a boolean");
        read.Bool("destroyStartWhenItsLastPart", c->destroyStartWhenItsLastPart, "is not a boolean");
        read.Seconds("startingPointDeathDelay", c->startingPointDeathDelay);
        return c;
    });
}

namespace LevelJson {

void RegisterRetractableBlockerStateRecords(Registry<IRuntimeState>& registry) {
    using F = FieldsOf<RetractableBlockerState>;
    using S = RetractableBlockerState;
    // The short keys belong to the level format, so renaming one breaks levels already written
    // with it. "sp" goes through a getter and setter, "g" straight to its field, and "d" needs its
    // own reader for the range check.
    registry.Register<S>(
        "RbState",
        {F::Property("sp", &S::IsStartPoint, &S::SetIsStartPoint),
         F::Custom(
             "d",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // Starts from the state's present direction, so a Read that leaves the value
                 // alone keeps it.
                 std::int32_t value = s.DirectionValue();
                 Read(o, k, value);
                 // Checked before the cast, which would accept a number outside the chain
                 // directions: 8 passes, 9 throws.
                 if (value < 0 || value > 8)
                     throw FormatError("RbState \"d\" is " + std::to_string(value) +
                                       ", not a chain direction from 0 to 8");
                 s.Direction = static_cast<RetractableBlockerDirection>(value);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.DirectionValue())); }),
         F::Member("g", &S::GroupId)});
}

} // namespace LevelJson

const ElementBoardSystem RetractableBlockerBoardSystem{
    .system = "RetractableBlockerSystem",
    .after = "BoosterPriorityGroupsSystem",
    .ticked = true,
    .loadsLevelData = true,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Both pointers are dereferenced here, so the context must have its tracking lists and
            // goal logics set before this runs.
            c.board.AddSystem(Fibers::MakePooledShared<RetractableBlockerSystem>(
                c.board.Pieces(), *c.trackingLists, *c.goalLogics));
        },
};

// Matches by component, not by piece id, so a new blocker definition is found without a change
// here.
const ElementCellsFinderClass RetractableBlockerCellsFinderClass{
    CellsFinderComponentTypes::RetractableBlocker,
    [](const IPieceDefinition& definition) { return definition.HasComponent<RetractableBlocker>(); }};

} // namespace BoardEngine
