/*
 * Connects the names used in piece definitions to the mud, overlay and raspberry components, and
 * describes the board system that keeps each mud with its piece. Only the raspberry reads settings
 * from its definition; the other two ignore the table they are given.
 */
#include "board/rules/mud_overlay/MudOverlayTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"
#include "board/rules/mud_overlay/MudOverlay.h"
#include "core/fibers/BlockPool.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterMudOverlayComponents(PieceComponentFactories& components) {
    components.Register("MudOverlay", [](const Hashtable&) { return std::make_shared<MudOverlay>(); });
    components.Register("Overlay", [](const Hashtable&) { return std::make_shared<Overlay>(); });
    components.Register("Raspberry", [](const Hashtable& o) {
        auto c = std::make_shared<Raspberry>();
        ReadHittableSpawnerSettings(o, "Raspberry", *c);
        return c;
    });
}

// The tracking lists and goal logics are dereferenced here, so the context must hold both by the
// time this entry is registered. The spawner and portal systems go in as plain pointers, just as
// the context has them.
const ElementBoardSystem MudOverlayBoardSystem{
    .system = "MudPiecesSystem",
    .after = "MailboxSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            c.board.AddSystem(Fibers::MakePooledShared<MudPiecesSystem>(
                c.board.Pieces(), c.hittableSpawner, c.portal, *c.trackingLists, *c.goalLogics));
        },
};

} // namespace BoardEngine
