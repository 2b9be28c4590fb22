/*
 * Joins the collector to the board: a component builder, a system descriptor and a piece filter,
 * which the element's module refers to by address.
 */
#include "board/rules/endless_collector/EndlessCollectorTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/endless_collector/EndlessCollector.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterEndlessCollectorComponents(PieceComponentFactories& components) {
    components.Register("EndlessCollector",
                        [](const Hashtable&) { return std::make_shared<EndlessCollector>(); });
}

const ElementBoardSystem EndlessCollectorBoardSystem{
    .system = "EndlessCollectorSystem",
    .after = "NormalPiecesOverviewSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Both pointers are dereferenced unchecked, so tracking lists and goal logics must be
            // set before this runs. The system's constructor does the registering.
            c.board.AddSystem(Fibers::MakePooledShared<EndlessCollectorSystem>(
                c.board.Pieces(), *c.trackingLists, *c.goalLogics));
        },
};

// Pieces are chosen by their component, not by id, so a new definition carrying it is found too.
const ElementCellsFinderClass EndlessCollectorCellsFinderClass{
    CellsFinderComponentTypes::EndlessCollector,
    [](const IPieceDefinition& definition) { return definition.HasComponent<EndlessCollector>(); }};

} // namespace BoardEngine
