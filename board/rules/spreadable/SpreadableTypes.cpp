/*
 * Ties the spreading blocker's two piece definition names to component factories and describes its
 * board system to the board's assembly. The factories ignore their JSON table, so each component
 * is built with its defaults. The system itself is built when the assembly calls the registration
 * lambda with a context.
 */
#include "board/rules/spreadable/SpreadableTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSpreadableComponents(PieceComponentFactories& components) {
    components.Register("SpreadableBlocker",
                        [](const Hashtable&) { return std::make_shared<SpreadableBlocker>(); });
    components.Register("BlockSpreadables",
                        [](const Hashtable&) { return std::make_shared<BlockSpreadables>(); });
}

namespace {

// The maker's setup, else the loaded one; a copy, which the system keeps for the board's life.
std::shared_ptr<const SpreadeableBlockerSystemSetup>
SpreadableSetupOf(const IGameBoardSetupRepository& setup) {
    // Copying means that later changes to the stored setup do not reach a system already built.
    if (const auto* stored = setup.Get<SpreadeableBlockerSystemSetup>())
        return Fibers::MakePooledShared<SpreadeableBlockerSystemSetup>(*stored);
    return Fibers::MakePooledShared<SpreadeableBlockerSystemSetup>();
}

} // namespace

const ElementBoardSystem SpreadableBoardSystem{
    .system = "SpreadableBlockerSystem",
    .after = "CageSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The cage pointer may be null, for a board without cages; the tracking lists are
            // dereferenced, so the context must hold them before this runs.
            c.board.AddSystem(Fibers::MakePooledShared<SpreadableBlockerSystem>(
                c.board, SpreadableSetupOf(c.board.Setup()), c.cage, *c.trackingLists));
        },
};

} // namespace BoardEngine
