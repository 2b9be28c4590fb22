/*
 * Makes the frog element available to a board. Three component names are bound to factories that
 * ignore the JSON they are given and build a fresh object, and a constant descriptor places the
 * frog's system after the top spawner in the tick order. The descriptor's callback does its work
 * only when it is called with a board's context.
 */
#include "board/rules/frog/FrogTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/frog/Frog.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterFrogComponents(PieceComponentFactories& components) {
    components.Register("Frog", [](const Hashtable&) { return std::make_shared<Frog>(); });
    components.Register("FrogBlockFromEntering",
                        [](const Hashtable&) { return std::make_shared<FrogBlockFromEntering>(); });
    components.Register("FrogBlockFromLeaving",
                        [](const Hashtable&) { return std::make_shared<FrogBlockFromLeaving>(); });
}

const ElementBoardSystem FrogBoardSystem{
    .system = "FrogSystem",
    .after = "TopSpawnerSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // A context without input gets no frog system; the component names are registered
            // separately and do not depend on this.
            if (c.input != nullptr)
                c.board.AddSystem(Fibers::MakePooledShared<FrogSystem>(*c.input, *c.trackingLists, *c.gravity,
                                                                       c.board.Cells(), *c.cluster, c.board));
        },
};

} // namespace BoardEngine
