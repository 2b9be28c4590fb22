/*
 * Builds the element components of a piece definition from its JSON object and registers a builder
 * for each under its type name. A builder makes a new component on each call, then lets a settings
 * reader write over the field defaults, so a setting left out keeps its default. The spawner has
 * nested settings and a list of cells, so it gets a function of its own; the others are built in
 * place.
 */
#include "board/rules/elements/ElementTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/elements/HittableSpawner.h"
#include "board/rules/elements/JamJar.h"
#include "board/rules/elements/LogCategory.h"
#include "board/rules/elements/PieceCompartment.h"
#include "core/json/Value.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

constexpr const char* kKept = "is out of range; the default stays";

std::shared_ptr<HittableSpawner> ReadHittableSpawner(const Hashtable& o) {
    auto c = std::make_shared<HittableSpawner>();
    const SettingsReader read(o, "HittableSpawner", Logging::BoardElementsLogCategory::Instance());
    read.Text("pieceToTarget", c->pieceToTarget, "is not a piece id; the spawner targets any piece");
    read.Text("pieceToSpawn", c->pieceToSpawn, "is not a piece id; the spawner spawns nothing");
    read.WholeNumber("hitsNeededToSpawn", c->hitsNeededToSpawn, 1, 1000);
    read.Seconds("delayBeforeSpawningPiece", c->delayBeforeSpawningPiece);
    read.Seconds("maxSearchDuration", c->maxSearchDuration);
    // A search interval of zero would search every tick for ever: at least one tick's worth.
    read.Float("searchInterval", c->searchInterval, {0.0, 60.0, true}, kKept);
    read.Bool("waitForBoardToBecomeStable", c->waitForBoardToBecomeStable, "is not a boolean");
    read.Bool("canOnlyTargetTopmostCells", c->canOnlyTargetTopmostCells, "is not a boolean");
    read.Bool("allowTargetingEmptyMainLayerCell", c->allowTargetingEmptyMainLayerCell, "is not a boolean");
    read.Bool("allowGravityForReservedTargets", c->allowGravityForReservedTargets, "is not a boolean");
    // The group is optional: when it is absent the defaults stay without a message, and only a
    // value of another type is refused.
    if (const auto* settings = read.Find("spawningSettings"); settings != nullptr) {
        const auto* object = settings->AsObject();
        if (object == nullptr) {
            read.Refuse("spawningSettings", "is not an object; the defaults stay");
        } else {
            const SettingsReader nested = read.At(*object);
            auto& s = c->spawningSettings;
            nested.Bool("spawnAtAtRandomPositions", s.spawnAtAtRandomPositions, "is not a boolean");
            nested.WholeNumber("spawnAmountAtRandomPositions", s.spawnAmountAtRandomPositions, 0, 1000);
            if (const auto* positions = nested.Find("spawnPositions"); positions != nullptr) {
                const auto* list = positions->AsArray();
                if (list == nullptr) nested.Refuse("spawnPositions", "is not a list; none is used");
                // Refusing the list does not leave the block, so the loop tests the pointer again;
                // a null list gives no rounds.
                for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
                    const auto* at = (*list)[i].AsObject();
                    // -1 lies outside the accepted 0 to 1000 and so marks a coordinate that was
                    // not read. An entry {"x": 3} leaves y at -1 and is dropped below.
                    std::int32_t x = -1, y = -1;
                    if (at != nullptr) {
                        const SettingsReader point = nested.At(*at);
                        point.WholeNumber("x", x, 0, 1000);
                        point.WholeNumber("y", y, 0, 1000);
                    }
                    // A bad entry costs only itself. The index reported is the place in the JSON
                    // list, not in spawnPositions: with entry 1 of three bad, entries 0 and 2 are
                    // stored at 0 and 1.
                    if (x < 0 || y < 0) {
                        nested.Error("spawnPositions[" + std::to_string(i) + "] is not a cell; skipped");
                        continue;
                    }
                    // Cells keep the order of the file, and a cell listed twice is stored twice.
                    s.spawnPositions.emplace_back(x, y);
                }
            }
        }
    }
    return c;
}

} // namespace

void RegisterElementComponents(PieceComponentFactories& components) {
    components.Register("HittableSpawner", [](const Hashtable& o) { return ReadHittableSpawner(o); });
    // The blocker and the jar take no settings, so their JSON object is ignored.
    components.Register("HittableSpawnerBlocker",
                        [](const Hashtable&) { return std::make_shared<HittableSpawnerBlocker>(); });
    components.Register("JamJar", [](const Hashtable&) { return std::make_shared<JamJar>(); });
    components.Register("PieceCompartment", [](const Hashtable& o) {
        auto c = std::make_shared<PieceCompartment>();
        const SettingsReader read(o, "PieceCompartment", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        read.Text("containedPiece", c->containedPiece, "is not a piece id; nothing pops out");
        return c;
    });
}

} // namespace BoardEngine
