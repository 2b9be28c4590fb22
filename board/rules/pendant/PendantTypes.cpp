/*
 * Makes the pendant and its parts available to the board by registering both piece components and
 * describing how the assembly creates their system.
 */
#include "board/rules/pendant/PendantTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/pendant/Pendant.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

// Both readers ignore the settings table: neither component has options of its own.
void RegisterPendantComponents(PieceComponentFactories& components) {
    components.Register("Pendant", [](const Hashtable&) { return std::make_shared<Pendant>(); });
    components.Register("PendantPart", [](const Hashtable&) { return std::make_shared<PendantPart>(); });
}

// Not ticked, because the system works entirely from signals it subscribes to in Start. The portal
// and spawner systems are passed as pointers and may be null, while the tracking lists are
// dereferenced and must exist.
const ElementBoardSystem PendantBoardSystem{
    .system = "PendantSystem",
    .after = "CompassSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The pendants hear the spawner system's end of every
            // replacement.
            c.board.AddSystem(
                Fibers::MakePooledShared<PendantSystem>(*c.trackingLists, c.portal, c.hittableSpawner));
        },
};

} // namespace BoardEngine
