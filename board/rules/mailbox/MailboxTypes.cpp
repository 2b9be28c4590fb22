/*
 * Makes mailbox pieces available to the board: a factory that reads their death delay, a ticked
 * system that ends them when their goal is reached, and a finder test that looks for the Mailbox
 * component.
 */
#include "board/rules/mailbox/MailboxTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/mailbox/Mailbox.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterMailboxComponents(PieceComponentFactories& components) {
    components.Register("Mailbox", [](const Hashtable& o) {
        auto c = std::make_shared<Mailbox>();
        const SettingsReader read(o, "Mailbox", Logging::BoardElementsLogCategory::Instance());
        // PieceInitialized copies this value into the death sequence, so it has to be set before a
        // piece is initialised.
        read.Seconds("deathDelay", c->deathDelay);
        return c;
    });
}

// The system has to be ticked, since it learns that the goal is reached by asking the tracker in
// Tick.
const ElementBoardSystem MailboxBoardSystem{
    .system = "MailboxSystem",
    .after = "SoilBlockerSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) { c.board.AddSystem(Fibers::MakePooledShared<MailboxSystem>(c.board)); },
};

const ElementCellsFinderClass MailboxCellsFinderClass{
    CellsFinderComponentTypes::Mailbox,
    [](const IPieceDefinition& definition) { return definition.HasComponent<Mailbox>(); }};

} // namespace BoardEngine
