/*
 * Plugs the drop-item element into the board: one function registers its piece component, which
 * takes no settings, and a constant record tells the board how to add the system that collects the
 * items.
 */
#include "board/rules/drop_collector/DropCollectorTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterDropCollectorComponents(PieceComponentFactories& components) {
    components.Register("DropCollectible",
                        [](const Hashtable&) { return std::make_shared<DropCollectible>(); });
}

const ElementBoardSystem DropCollectorBoardSystem{
    .system = "DropCollectorSystem",
    .after = "SwapTutorialSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The system keeps references to the board, its cells and its pieces, so all three
            // must outlive it.
            c.board.AddSystem(Fibers::MakePooledShared<DropCollectorSystem>(c.board, c.board.Cells(),
                                                                            c.board.Pieces(), c.gravity));
        },
};

} // namespace BoardEngine
