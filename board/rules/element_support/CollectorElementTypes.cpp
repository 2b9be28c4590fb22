/*
 * Ties component names used by the piece definition files to factories, and two runtime states to
 * their level records. A factory builds a fresh component, lets a SettingsReader fill its fields
 * from the JSON table and hands it back; components without settings skip the reading. The records
 * work in both directions, reading a state's fields from a level and writing them back under short
 * keys.
 */
#include "board/rules/element_support/CollectorElementTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/rules/element_support/HitGating.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/endless_collector/EndlessCollector.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// Far above any designed piece; keeps sums of hit points from overflowing.
constexpr std::int32_t kMaxHitPoints = 1000;

// For components that have no settings: the table is ignored, and each call makes a new object, so
// two definitions never share one.
template <class T> PieceComponentFactories::Factory Marker() {
    return [](const Hashtable&) { return std::make_shared<T>(); };
}

} // namespace

void RegisterCollectorElementComponents(PieceComponentFactories& components) {
    components.Register("HiddenCompartment", [](const Hashtable& o) {
        auto c = std::make_shared<HiddenCompartment>();
        const SettingsReader read(o, "HiddenCompartment", Logging::BoardElementsLogCategory::Instance());
        read.Bool("wantsHiddenObject", c->wantsHiddenObject, "is not a boolean");
        return c;
    });
    components.Register("Healable", Marker<Healable>());
    components.Register("HealableBlocker", Marker<HealableBlocker>());
    components.Register("AdjacentSwitchCollectable", [](const Hashtable& o) {
        auto c = std::make_shared<AdjacentSwitchCollectable>();
        const SettingsReader read(o, "AdjacentSwitchCollectable",
                                  Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        return c;
    });
    components.Register("AdjacentSwitchCollectableBlocker", Marker<AdjacentSwitchCollectableBlocker>());
    components.Register("Diamond", [](const Hashtable& o) {
        auto c = std::make_shared<Diamond>();
        const SettingsReader read(o, "Diamond", Logging::BoardElementsLogCategory::Instance());
        // The range starts at 1, so a hard state of 0 hit points is not accepted from the file.
        read.WholeNumber("hardStateHP", c->hardStateHP, 1, kMaxHitPoints);
        return c;
    });
    components.Register("FirstHitNotMultiple", Marker<FirstHitNotMultiple>());
    components.Register("EndlessCollector", Marker<EndlessCollector>());
}

namespace LevelJson {

void RegisterCollectorElementStateRecords(Registry<IRuntimeState>& registry) {
    // The key "hp" carries the WantsHiddenObject value here, not hit points, and goes through the
    // getter and setter instead of a field. In the next record the same key is a real hit-point
    // count.
    registry.Register<HiddenCompartmentState>(
        "HiddenCompartmentState",
        {FieldsOf<HiddenCompartmentState>::Property("hp", &HiddenCompartmentState::WantsHiddenObject,
                                                    &HiddenCompartmentState::SetWantsHiddenObject)});
    using S = AdjacentSwitchCollectableState;
    registry.Register<S>(
        "AdjacentSwitchCollectableState",
        {FieldsOf<S>::Member("hc", &S::HasCollectable),
         FieldsOf<S>::Custom(
             "hp",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // The number is read into a local and checked before it is stored, so a refused
                 // one never reaches the state. Both ends are allowed: 0 and 1000 pass, while -1
                 // and 1001 throw and leave Hp as it was.
                 std::int32_t value = s.Hp;
                 Read(o, k, value);
                 if (value < 0 || value > kMaxHitPoints)
                     throw FormatError("AdjacentSwitchCollectableState \"hp\" is " + std::to_string(value) +
                                       ", not hit points from 0 to " + std::to_string(kMaxHitPoints));
                 s.Hp = value;
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.Hp)); })});
}

} // namespace LevelJson

} // namespace BoardEngine
