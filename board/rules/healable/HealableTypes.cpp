/*
 * Registers the healable piece and its blocker, neither of which reads any settings, and describes
 * the ticked board system that does the healing.
 */
#include "board/rules/healable/HealableTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterHealableComponents(PieceComponentFactories& components) {
    components.Register("Healable", [](const Hashtable&) { return std::make_shared<Healable>(); });
    components.Register("HealableBlocker",
                        [](const Hashtable&) { return std::make_shared<HealableBlocker>(); });
}

const ElementBoardSystem HealableBoardSystem{
    .system = "HealableSystem",
    .after = "FallThroughSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Moves are counted from the board's input, so a board without input gets no healing
            // system. Hits are then never stamped, and a piece whose count is 0 goes on accepting
            // every hit. With input present, the tracking lists must be set too, as they are
            // dereferenced here.
            if (c.input != nullptr)
                c.board.AddSystem(Fibers::MakePooledShared<HealableSystem>(
                    c.powerCombo, *c.input, *c.trackingLists, c.movesBasedBlocking));
        },
};

} // namespace BoardEngine
