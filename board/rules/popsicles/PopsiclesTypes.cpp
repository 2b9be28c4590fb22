/*
 * Connects popsicles to the board's assembly: one function registers the piece component, and one
 * table entry tells the board how to create the goal system and where to place it.
 */
#include "board/rules/popsicles/PopsiclesTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/DerivedComponents.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/popsicles/Popsicles.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

void RegisterPopsiclesComponents(PieceComponentFactories& components) {
    // The base element is found by this string, so it must match the name that element is
    // registered under.
    components.Register("Popsicles", DeriveComponent<Popsicles, TwoStageItemsContainer>(
                                         components, "TwoStageItemsContainer"));
}

// The extern declaration in the included header is what makes this constant visible to other
// files.
const ElementBoardSystem PopsiclesBoardSystem{
    .system = "PopsiclesSystem",
    .after = "OwlNestSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Both pointers are dereferenced unchecked, so the context must have them set by now.
            c.board.AddSystem(
                Fibers::MakePooledShared<PopsiclesSystem>(c.board.Pieces(), *c.goalLogics, *c.trackingLists));
        },
};

} // namespace BoardEngine
