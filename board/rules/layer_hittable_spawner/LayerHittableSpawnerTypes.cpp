/*
 * Builds LayerHittableSpawner components from the settings in piece definitions and gives the
 * board what it needs to run them. Registration binds the names used in the definition files to
 * factories that make a fresh component per call. The system entry adds a ticked
 * LayerHittableSpawnerSystem wired to the board's pieces, cells, attacks, goals and portals. The
 * cells finder entry recognises a spawner by the component on its definition, not by its id.
 */
#include "board/rules/layer_hittable_spawner/LayerHittableSpawnerTypes.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

std::shared_ptr<LayerHittableSpawner> ReadLayerHittableSpawner(const Hashtable& o) {
    auto c = std::make_shared<LayerHittableSpawner>();
    const SettingsReader read(o, "LayerHittableSpawner", Logging::BoardElementsLogCategory::Instance());
    read.Text("pieceToSpawn", c->pieceToSpawn, "is not a piece id; the spawner spawns nothing");
    ReadSpawningSettings(read, c->spawningSettings);
    read.Seconds("delayBeforeFindingTarget", c->delayBeforeFindingTarget);
    read.Seconds("delayBeforeSpawningPiece", c->delayBeforeSpawningPiece);
    // An absent list is no error: the block is skipped and otherBlockedLayers stays as the
    // component made it.
    if (const auto* layers = read.Find("otherBlockedLayers"); layers != nullptr) {
        const auto* list = layers->AsArray();
        if (list == nullptr) read.Refuse("otherBlockedLayers", "is not a list; none is used");
        // The null test sits in the loop condition, so a setting of the wrong type is refused once
        // and then runs no pass.
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            const auto layer = (*list)[i].AsFiniteNumber();
            // The range test comes before the cast, since casting a number too large for int32 is
            // undefined. 3 is kept, 17 and -1 fall out of range, and 2.5 differs from its
            // truncated 2.
            if (!layer || *layer < 0 || *layer > 16 || *layer != static_cast<std::int32_t>(*layer)) {
                // A bad entry costs just itself; i counts positions in the settings, so the index
                // in the message holds even after earlier skips.
                read.Error("otherBlockedLayers[" + std::to_string(i) + "] is not a board layer; skipped");
                continue;
            }
            c->otherBlockedLayers.push_back(static_cast<std::int32_t>(*layer));
        }
    }
    return c;
}

} // namespace

void RegisterLayerHittableSpawnerComponents(PieceComponentFactories& components) {
    components.Register("LayerHittableSpawner",
                        [](const Hashtable& o) { return ReadLayerHittableSpawner(o); });
    components.Register("LayerSpawnBlocker",
                        [](const Hashtable&) { return std::make_shared<LayerSpawnBlocker>(); });
    components.Register("AllowBubbles", [](const Hashtable&) { return std::make_shared<AllowBubbles>(); });
    components.Register("BlockBubbles", [](const Hashtable&) { return std::make_shared<BlockBubbles>(); });
}

const ElementBoardSystem LayerHittableSpawnerBoardSystem{
    .system = "LayerHittableSpawnerSystem",
    .after = "HittableSpawnerSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            c.board.AddSystem(Fibers::MakePooledShared<LayerHittableSpawnerSystem>(
                c.board.Pieces(), c.board.Cells(), c.attack, c.board, c.goals, c.portal));
        },
};

const ElementCellsFinderClass LayerHittableSpawnerCellsFinderClass{
    CellsFinderComponentTypes::LayerHittableSpawner,
    [](const IPieceDefinition& definition) { return definition.HasComponent<LayerHittableSpawner>(); }};

} // namespace BoardEngine
