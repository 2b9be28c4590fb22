/*
 * Turns the JSON tables of piece definitions into components. RegisterElementComponents stores one
 * factory per component name; when a factory runs, it creates the component with its defaults,
 * wraps the table in a SettingsReader and overwrites the fields that can be read. Settings that
 * hold lists are checked entry by entry, so a bad entry is reported and left out while the good
 * ones stay. Nested objects get their own reader through At, made from the outer one.
 */
#include "board/rules/element_support/ElementTypes.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/colored_blocker_with_gravity/ColoredBlockerWithGravity.h"
#include "board/rules/delayed_death/DelayedDeath.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/rules/element_support/CompassAndFoldingTypes.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/element_support/GoalCounting.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/furnace/FurnaceTypes.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/jam_jar/JamJar.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/mailbox/Mailbox.h"
#include "board/rules/pendant/Pendant.h"
#include "board/rules/piece_compartment/PieceCompartment.h"
#include "board/rules/special_piece_container/SpecialPieceContainer.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"
#include "board/rules/two_stage_items_container/TwoStageItemsContainer.h"
#include "core/json/Value.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// Shared ending for the messages of the Float settings below, which keep the component's own value
// when the number is refused.
constexpr const char* kKept = "is out of range; the default stays";

// Fills the spawning settings of both the hittable spawner and the layer spawner, so a change here
// affects the two. A missing table leaves the settings untouched, and a missing position list
// keeps whatever was read before it.
void ReadSpawningSettings(const SettingsReader& read, HittableSpawnerSpawningSettings& s) {
    const auto* settings = read.Find("spawningSettings");
    if (settings == nullptr) return;
    const auto* object = settings->AsObject();
    if (object == nullptr) {
        read.Refuse("spawningSettings", "is not an object; the defaults stay");
        return;
    }
    const SettingsReader nested = read.At(*object);
    nested.Bool("spawnAtAtRandomPositions", s.spawnAtAtRandomPositions, "is not a boolean");
    // An amount of 0 is accepted, unlike the number of hits a spawner needs, which starts at 1.
    nested.WholeNumber("spawnAmountAtRandomPositions", s.spawnAmountAtRandomPositions, 0, 1000);
    const auto* positions = nested.Find("spawnPositions");
    if (positions == nullptr) return;
    const auto* list = positions->AsArray();
    if (list == nullptr) nested.Refuse("spawnPositions", "is not a list; none is used");
    // The null test belongs to the loop condition because the code can arrive here after a refused
    // list; positions already in the settings then stay as they are.
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* at = (*list)[i].AsObject();
        // Layer spawners read offsets, which may be negative.
        std::int32_t x = -10000, y = -10000;
        if (at != nullptr) {
            const SettingsReader point = nested.At(*at);
            point.WholeNumber("x", x, -1000, 1000);
            point.WholeNumber("y", y, -1000, 1000);
        }
        // The starting value -10000 lies outside the accepted range -1000 to 1000, so finding it
        // here means that the coordinate was not read. For example, {"x": 3} leaves y at -10000
        // and is skipped, while {"x": 0, "y": -1} is kept as (0, -1). Widening the range to
        // include -10000 would break this test.
        if (x == -10000 || y == -10000) {
            nested.Error("spawnPositions[" + std::to_string(i) + "] is not a cell; skipped");
            continue;
        }
        s.spawnPositions.emplace_back(x, y);
    }
}

// Only creates the object; the reading is shared through ReadHittableSpawnerSettings, which is
// defined further down, outside the unnamed namespace.
std::shared_ptr<HittableSpawner> ReadHittableSpawner(const Hashtable& o) {
    auto c = std::make_shared<HittableSpawner>();
    ReadHittableSpawnerSettings(o, "HittableSpawner", *c);
    return c;
}

// Reads its own settings instead of using ReadHittableSpawnerSettings, as only the spawning table
// and a few fields are common to the two spawners. A setting added to one of them does not appear
// in the other.
std::shared_ptr<LayerHittableSpawner> ReadLayerHittableSpawner(const Hashtable& o) {
    auto c = std::make_shared<LayerHittableSpawner>();
    const SettingsReader read(o, "LayerHittableSpawner", Logging::BoardElementsLogCategory::Instance());
    read.Text("pieceToSpawn", c->pieceToSpawn, "is not a piece id; the spawner spawns nothing");
    ReadSpawningSettings(read, c->spawningSettings);
    read.Seconds("delayBeforeFindingTarget", c->delayBeforeFindingTarget);
    read.Seconds("delayBeforeSpawningPiece", c->delayBeforeSpawningPiece);
    // Unlike the other list readers here, this one does not return early when the setting is
    // missing, so settings read after this block would still be reached.
    if (const auto* layers = read.Find("otherBlockedLayers"); layers != nullptr) {
        const auto* list = layers->AsArray();
        if (list == nullptr) read.Refuse("otherBlockedLayers", "is not a list; none is used");
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            const auto layer = (*list)[i].AsFiniteNumber();
            // The range test comes before the cast because converting a number too large for 32
            // bits is undefined. The last comparison refuses fractions: 2.5 becomes 2, which
            // differs from 2.5, so the entry is skipped, while 0 and 16 both pass.
            if (!layer || *layer < 0 || *layer > 16 || *layer != static_cast<std::int32_t>(*layer)) {
                read.Error("otherBlockedLayers[" + std::to_string(i) + "] is not a board layer; skipped");
                continue;
            }
            c->otherBlockedLayers.push_back(static_cast<std::int32_t>(*layer));
        }
    }
    return c;
}

// Without the setting, or with an empty list, the attacker has no caps and takes the target's full
// health.
std::shared_ptr<AllHealthAttackDamage> ReadAllHealthAttackDamage(const Hashtable& o) {
    auto c = std::make_shared<AllHealthAttackDamage>();
    const SettingsReader read(o, "AllHealthAttackDamage", Logging::BoardElementsLogCategory::Instance());
    const auto* caps = read.Find("damageCaps");
    if (caps == nullptr) return c;
    const auto* list = caps->AsArray();
    if (list == nullptr) read.Refuse("damageCaps", "is not a list; no hit is capped");
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* entry = (*list)[i].AsObject();
        AllHealthAttackDamageCap cap;
        // Cannot come from the file, whose caps run from 0 to 1000, so a value below zero after
        // reading means that no cap was found.
        cap.damageCap = -1;
        if (entry != nullptr) {
            const SettingsReader nested = read.At(*entry);
            nested.Text("pieceDefinition", cap.pieceDefinition, "is not a piece id");
            nested.WholeNumber("damageCap", cap.damageCap, 0, 1000);
        }
        // A cap without an id could match no piece, and one without an amount would have no limit
        // to apply, so half an entry is dropped as a whole.
        if (cap.pieceDefinition.empty() || cap.damageCap < 0) {
            read.Error("damageCaps[" + std::to_string(i) + "] is not a cap; skipped");
            continue;
        }
        // Moved, since the local is not used again; the next pass of the loop makes a new one.
        c->damageCaps.push_back(std::move(cap));
    }
    return c;
}

// The container keeps the order of the names in the file, and the first rule that allows a hit
// decides its damage, so moving a name in the list can change the result.
std::shared_ptr<BusyDamageRulesContainer> ReadBusyDamageRules(const Hashtable& o) {
    auto c = std::make_shared<BusyDamageRulesContainer>();
    const SettingsReader read(o, "BusyDamageRulesContainer", Logging::BoardElementsLogCategory::Instance());
    const auto* rules = read.Find("rules");
    if (rules == nullptr) return c;
    const auto* list = rules->AsArray();
    if (list == nullptr) read.Refuse("rules", "is not a list; no rule is installed");
    // Shared by every definition naming it: the Health component holds each rule once.
    static const auto gravity = std::make_shared<const GravityBusyDamageRule>();
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* name = (*list)[i].AsString();
        // The compass and folding rules are asked first and answer null for a name they do not
        // know. "GravityBusyDamageRule" then reaches the comparison below, and a name that neither
        // knows is reported without stopping the rest of the list.
        if (auto rule = name != nullptr ? CompassAndFoldingBusyDamageRule(*name) : nullptr; rule != nullptr) {
            c->rules.push_back(std::move(rule));
            continue;
        }
        if (name != nullptr && *name == "GravityBusyDamageRule") {
            c->rules.push_back(gravity);
            continue;
        }
        read.Error("rules[" + std::to_string(i) + "] names no busy-damage rule; skipped");
    }
    return c;
}

// Reads the plain fields first and the offsets last, because a missing "spawnAtCoords" returns at
// once. A new setting has to be read above that return, or it would be lost for definitions
// without offsets.
std::shared_ptr<BubbleSpawner> ReadBubbleSpawner(const Hashtable& o) {
    auto c = std::make_shared<BubbleSpawner>();
    const SettingsReader read(o, "BubbleSpawner", Logging::BoardElementsLogCategory::Instance());
    read.Seconds("blockGravity", c->blockGravity);
    read.Text("bubblePieceDefinition", c->bubblePieceDefinition,
              "is not a piece id; the spawner blows nothing");
    // The range begins at -1, while the maxHitPoints settings further down begin at 1, so code
    // that uses this number has to expect 0 and -1.
    read.WholeNumber("pieceToSpawnHitPoints", c->pieceToSpawnHitPoints, -1, 1000);
    const auto* coords = read.Find("spawnAtCoords");
    if (coords == nullptr) return c;
    const auto* list = coords->AsArray();
    if (list == nullptr) read.Refuse("spawnAtCoords", "is not a list; the spawner blows nothing");
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* at = (*list)[i].AsObject();
        // Both coordinates start outside the accepted range. They are tested after reading, so an
        // entry that is not an object and an entry with one coordinate missing are handled by the
        // same check.
        std::int32_t x = -10000, y = -10000;
        if (at != nullptr) {
            const SettingsReader point = read.At(*at);
            point.WholeNumber("x", x, -1000, 1000);
            point.WholeNumber("y", y, -1000, 1000);
        }
        if (x == -10000 || y == -10000) {
            read.Error("spawnAtCoords[" + std::to_string(i) + "] is not an offset; skipped");
            continue;
        }
        // Offsets are stored in file order and repeats are not removed: the same pair listed twice
        // gives two entries.
        c->spawnAtCoords.emplace_back(x, y);
    }
    return c;
}

// For components without settings. It does the same as the lambdas written out for Pendant or
// JamJar below, so either form can be used for a new one.
template <class T> PieceComponentFactories::Factory MarkerFactory() {
    return [](const Hashtable&) { return std::make_shared<T>(); };
}

} // namespace

// Fills an existing spawner instead of creating one, so a caller can pass an object of a derived
// type and the name to report problems under. Fields are set one at a time, and a refused setting
// does not stop those after it.
void ReadHittableSpawnerSettings(const Hashtable& o, const char* component, HittableSpawner& c) {
    const SettingsReader read(o, component, Logging::BoardElementsLogCategory::Instance());
    read.Text("pieceToTarget", c.pieceToTarget, "is not a piece id; the spawner targets any piece");
    read.Text("pieceToSpawn", c.pieceToSpawn, "is not a piece id; the spawner spawns nothing");
    // At least 1, so a spawner that needs no hit at all cannot be configured.
    read.WholeNumber("hitsNeededToSpawn", c.hitsNeededToSpawn, 1, 1000);
    read.Seconds("delayBeforeSpawningPiece", c.delayBeforeSpawningPiece);
    read.Seconds("maxSearchDuration", c.maxSearchDuration);
    // A search interval of zero would search every tick for ever: at least one tick's worth.
    read.Float("searchInterval", c.searchInterval, {0.0, 60.0, true}, kKept);
    read.Bool("waitForBoardToBecomeStable", c.waitForBoardToBecomeStable, "is not a boolean");
    read.Bool("canOnlyTargetTopmostCells", c.canOnlyTargetTopmostCells, "is not a boolean");
    read.Bool("allowTargetingEmptyMainLayerCell", c.allowTargetingEmptyMainLayerCell, "is not a boolean");
    read.Bool("allowGravityForReservedTargets", c.allowGravityForReservedTargets, "is not a boolean");
    // Uses the reader made above, so problems inside the nested table are reported under the same
    // component name.
    ReadSpawningSettings(read, c.spawningSettings);
}

// Each name must match the spelling in the piece definition files, as it is the only link between
// a table there and the factory here. Nothing is read at this point: the lambdas capture nothing
// and work only on the table they are given later.
void RegisterElementComponents(PieceComponentFactories& components) {
    components.Register("HittableSpawner", [](const Hashtable& o) { return ReadHittableSpawner(o); });
    components.Register("HittableSpawnerBlocker",
                        [](const Hashtable&) { return std::make_shared<HittableSpawnerBlocker>(); });
    components.Register("LayerHittableSpawner",
                        [](const Hashtable& o) { return ReadLayerHittableSpawner(o); });
    components.Register("LayerSpawnBlocker",
                        [](const Hashtable&) { return std::make_shared<LayerSpawnBlocker>(); });
    components.Register("AllowBubbles", [](const Hashtable&) { return std::make_shared<AllowBubbles>(); });
    components.Register("BlockBubbles", [](const Hashtable&) { return std::make_shared<BlockBubbles>(); });
    components.Register("Pendant", [](const Hashtable&) { return std::make_shared<Pendant>(); });
    // These two calls let other packages add their components to the same table. The compass and
    // folding package also supplies the rule lookup that ReadBusyDamageRules uses.
    Furnace::RegisterFurnaceComponents(components);
    RegisterCompassAndFoldingComponents(components);
    components.Register("PendantPart", [](const Hashtable&) { return std::make_shared<PendantPart>(); });
    components.Register("DropCollectible",
                        [](const Hashtable&) { return std::make_shared<DropCollectible>(); });
    components.Register("ColoredBlockerWithGravity",
                        [](const Hashtable&) { return std::make_shared<ColoredBlockerWithGravity>(); });
    components.Register("Mailbox", [](const Hashtable& o) {
        auto c = std::make_shared<Mailbox>();
        const SettingsReader read(o, "Mailbox", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        return c;
    });
    components.Register("TwoStageItemsContainer", [](const Hashtable& o) {
        auto c = std::make_shared<TwoStageItemsContainer>();
        const SettingsReader read(o, "TwoStageItemsContainer", Logging::BoardElementsLogCategory::Instance());
        // Both counts start at 1, so a container with no hit points, or one that opens without a
        // hit, is refused.
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        read.WholeNumber("hitsToOpen", c->hitsToOpen, 1, 1000);
        read.Bool("allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy, "is not a boolean");
        return c;
    });
    components.Register("SpecialPieceContainer", [](const Hashtable& o) {
        auto c = std::make_shared<SpecialPieceContainer>();
        const SettingsReader read(o, "SpecialPieceContainer", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        // The lower limit is 0.01 and not 0, so a speed of zero or below is out of range and the
        // default is used.
        read.Float("customSpawnLogicSpeed", c->customSpawnLogicSpeed, {0.01, 1000.0, true}, kKept);
        return c;
    });
    components.Register("AllHealthAttackDamage",
                        [](const Hashtable& o) { return ReadAllHealthAttackDamage(o); });
    components.Register("AlwaysAllowNonDeadlyDamage", MarkerFactory<AlwaysAllowNonDeadlyDamage>());
    components.Register("AttackBlocker", MarkerFactory<AttackBlocker>());
    components.Register("DelayedDeath", [](const Hashtable& o) {
        auto c = std::make_shared<DelayedDeath>();
        const SettingsReader read(o, "DelayedDeath", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        return c;
    });
    // Takes the rule names straight from ReadBusyDamageRules, so a new rule has to be known there
    // or in the compass and folding lookup before a definition can name it.
    components.Register("BusyDamageRulesContainer",
                        [](const Hashtable& o) { return ReadBusyDamageRules(o); });
    // Has no settings because its number comes from the piece: at initialization it copies the hit
    // points into the spawner's HitsNeededToSpawn, which then replaces the earlier value there.
    components.Register("HittableSpawnerInitialHealthSynchronizer",
                        MarkerFactory<HittableSpawnerInitialHealthSynchronizer>());
    components.Register("CollectItem", [](const Hashtable& o) {
        auto c = std::make_shared<CollectItem>();
        const SettingsReader read(o, "CollectItem", Logging::BoardElementsLogCategory::Instance());
        // An amount of 0 is valid here, so users of collectAmount cannot rely on it being
        // positive.
        read.WholeNumber("collectAmount", c->collectAmount, 0, 1000);
        return c;
    });
    components.Register("LimitedHittableSpawner", MarkerFactory<LimitedHittableSpawner>());
    components.Register("DynamicCollectability", MarkerFactory<DynamicCollectability>());
    components.Register("Bubble", MarkerFactory<Bubble>());
    components.Register("ClearBubbleOnDeath", MarkerFactory<ClearBubbleOnDeath>());
    components.Register("BubbleSpawner", [](const Hashtable& o) { return ReadBubbleSpawner(o); });
    components.Register("BubbleGenerator1Hp", MarkerFactory<BubbleGenerator1Hp>());
    components.Register("SwitchCollectable", [](const Hashtable& o) {
        auto c = std::make_shared<SwitchCollectable>();
        const SettingsReader read(o, "SwitchCollectable", Logging::BoardElementsLogCategory::Instance());
        // Zero turns is accepted as a setting, so code that counts down from this number has to
        // cope with starting at 0.
        read.WholeNumber("turnsOpen", c->turnsOpen, 0, 1000);
        return c;
    });
    components.Register("BlockSwitchCollectable", MarkerFactory<BlockSwitchCollectable>());
    components.Register("JamJar", [](const Hashtable&) { return std::make_shared<JamJar>(); });
    components.Register("PieceCompartment", [](const Hashtable& o) {
        auto c = std::make_shared<PieceCompartment>();
        const SettingsReader read(o, "PieceCompartment", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        // A refused id is reported but does not reject the component, which is still returned with
        // its hit points read.
        read.Text("containedPiece", c->containedPiece, "is not a piece id; nothing pops out");
        return c;
    });
}

} // namespace BoardEngine
