/*
 * Makes the owl nest available to the board: one function registers its piece component on top of
 * the "HittableSpawner" reader, and one constant tells the assembly how to create its system and
 * where to place it.
 */
#include "board/rules/owl_nest/OwlNestTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/DerivedComponents.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/owl_nest/OwlNest.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

void RegisterOwlNestComponents(PieceComponentFactories& components) {
    components.Register("OwlNest", DeriveComponent<OwlNest, HittableSpawner>(components, "HittableSpawner"));
}

const ElementBoardSystem OwlNestBoardSystem{
    .system = "OwlNestSystem",
    .after = "FoldingPieceSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The goal logics, tracking lists and hittable spawner system are dereferenced here,
            // so the context must hold all three by now.
            c.board.AddSystem(Fibers::MakePooledShared<OwlNestSystem>(c.board.Pieces(), *c.goalLogics,
                                                                      *c.trackingLists, *c.hittableSpawner));
        },
};

} // namespace BoardEngine
