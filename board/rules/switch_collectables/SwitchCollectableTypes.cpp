/*
 * Names the switch collectable and its blocker for the piece definition files, and describes to
 * the board's assembly the system that rotates the collectables. Only the collectable reads its
 * table, for the number of moves it stays active; the system is built later from whatever
 * collaborators the context holds.
 */
#include "board/rules/switch_collectables/SwitchCollectableTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/power/InputBlockingSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSwitchCollectableComponents(PieceComponentFactories& components) {
    components.Register("SwitchCollectable", [](const Hashtable& o) {
        auto c = std::make_shared<SwitchCollectable>();
        const SettingsReader read(o, "SwitchCollectable", Logging::BoardElementsLogCategory::Instance());
        // The accepted range is 0 to 1000. The system takes one off per counted move and switches
        // at zero or below, so 0 and 1 both switch on the first counted move.
        read.WholeNumber("turnsOpen", c->turnsOpen, 0, 1000);
        return c;
    });
    components.Register("BlockSwitchCollectable",
                        [](const Hashtable&) { return std::make_shared<BlockSwitchCollectable>(); });
}

const ElementBoardSystem SwitchCollectableBoardSystem{
    .system = "SwitchCollectablePrioritySystem",
    .after = "AdjacentSwitchCollectableSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The moves, blocking, combo and booster pointers may be null on boards without them.
            c.board.AddSystem(Fibers::MakePooledShared<SwitchCollectablePrioritySystem>(
                c.board, c.moves, c.movesBasedBlocking, c.inputBlocking, c.powerCombo, c.booster));
        },
};

} // namespace BoardEngine
