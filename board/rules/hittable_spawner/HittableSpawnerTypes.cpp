/*
 * Turns the hittable spawner's JSON settings into components and describes its board system and
 * cells-finder class to the board's assembly. RegisterHittableSpawnerComponents ties the names in
 * the definition files to factories; the spawner's factory makes a default object and lets
 * ReadHittableSpawnerSettings overwrite what the JSON supplies. Bad values are reported through
 * SettingsReader, and reading goes on with the next setting.
 */
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/GravitySystem.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"
#include "core/fibers/BlockPool.h"
#include "core/json/Value.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

constexpr const char* kSpawnerValueKept = "is out of range; the default stays";

std::shared_ptr<HittableSpawner> ReadHittableSpawner(const Hashtable& o) {
    auto c = std::make_shared<HittableSpawner>();
    ReadHittableSpawnerSettings(o, "HittableSpawner", *c);
    return c;
}

} // namespace

void ReadSpawningSettings(const SettingsReader& read, HittableSpawnerSpawningSettings& s) {
    // A missing object is normal and passes in silence; one of the wrong type is reported. Either
    // way the settings keep the values they came with.
    const auto* settings = read.Find("spawningSettings");
    if (settings == nullptr) return;
    const auto* object = settings->AsObject();
    if (object == nullptr) {
        read.Refuse("spawningSettings", "is not an object; the defaults stay");
        return;
    }
    const SettingsReader nested = read.At(*object);
    nested.Bool("spawnAtAtRandomPositions", s.spawnAtAtRandomPositions, "is not a boolean");
    nested.WholeNumber("spawnAmountAtRandomPositions", s.spawnAmountAtRandomPositions, 0, 1000);
    const auto* positions = nested.Find("spawnPositions");
    if (positions == nullptr) return;
    const auto* list = positions->AsArray();
    // After this report the null list keeps the loop below from running, so no position is added.
    if (list == nullptr) nested.Refuse("spawnPositions", "is not a list; none is used");
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* at = (*list)[i].AsObject();
        // Layer spawners read offsets, which may be negative.
        std::int32_t x = -10000, y = -10000;
        if (at != nullptr) {
            const SettingsReader point = nested.At(*at);
            point.WholeNumber("x", x, -1000, 1000);
            point.WholeNumber("y", y, -1000, 1000);
        }
        // The start value lies outside the accepted -1000 to 1000, so it can only remain when a
        // coordinate was not read. An entry with x 3 and no y leaves y at -10000 and is skipped;
        // the entries after it are still read, so the indexes of spawnPositions need not match
        // those in the file.
        if (x == -10000 || y == -10000) {
            nested.Error("spawnPositions[" + std::to_string(i) + "] is not a cell; skipped");
            continue;
        }
        s.spawnPositions.emplace_back(x, y);
    }
}

// Kept apart from ReadHittableSpawner so that a component derived from HittableSpawner can fill
// its inherited settings and have messages logged under its own name.
void ReadHittableSpawnerSettings(const Hashtable& o, const char* component, HittableSpawner& c) {
    const SettingsReader read(o, component, Logging::BoardElementsLogCategory::Instance());
    read.Text("pieceToTarget", c.pieceToTarget, "is not a piece id; the spawner targets any piece");
    read.Text("pieceToSpawn", c.pieceToSpawn, "is not a piece id; the spawner spawns nothing");
    // The range starts at 1, so a spawner that needs no hit cannot be configured.
    read.WholeNumber("hitsNeededToSpawn", c.hitsNeededToSpawn, 1, 1000);
    read.Seconds("delayBeforeSpawningPiece", c.delayBeforeSpawningPiece);
    read.Seconds("maxSearchDuration", c.maxSearchDuration);
    // A search interval of zero would search every tick for ever: at least one tick's worth.
    read.Float("searchInterval", c.searchInterval, {0.0, 60.0, true}, kSpawnerValueKept);
    read.Bool("waitForBoardToBecomeStable", c.waitForBoardToBecomeStable, "is not a boolean");
    read.Bool("canOnlyTargetTopmostCells", c.canOnlyTargetTopmostCells, "is not a boolean");
    read.Bool("allowTargetingEmptyMainLayerCell", c.allowTargetingEmptyMainLayerCell, "is not a boolean");
    read.Bool("allowGravityForReservedTargets", c.allowGravityForReservedTargets, "is not a boolean");
    ReadSpawningSettings(read, c.spawningSettings);
}

void RegisterHittableSpawnerComponents(PieceComponentFactories& components) {
    components.Register("HittableSpawner", [](const Hashtable& o) { return ReadHittableSpawner(o); });
    // The blocker has no settings, so its JSON is ignored; its mere presence in a cell is what the
    // targeting rules ask about.
    components.Register("HittableSpawnerBlocker",
                        [](const Hashtable&) { return std::make_shared<HittableSpawnerBlocker>(); });
}

const ElementBoardSystem HittableSpawnerBoardSystem{
    .system = "HittableSpawnerSystem",
    .after = "HealableSystem",
    .ticked = true,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The stability pointer is dereferenced, so it must be set in the context before this
            // runs. The created system is stored back into the context, where code that runs later
            // can reach it.
            c.hittableSpawner = c.board.AddSystem(Fibers::MakePooledShared<HittableSpawnerSystem>(
                c.board, c.board.Cells(), c.goals, c.attack, c.cage, c.gravity, *c.stability));
        },
};

const ElementCellsFinderClass HittableSpawnerCellsFinderClass{
    CellsFinderComponentTypes::HittableSpawner, [](const IPieceDefinition& definition) {
        // A subclass counts (the owl nest is a hittable spawner).
        return definition.HasComponent<HittableSpawner>();
    }};

} // namespace BoardEngine
