/*
 * Reads the settings of components that many elements share, and the level record of the rotatable
 * layout. Two kinds of input are treated differently: a bad setting in a piece definition is
 * reported and the component is still returned with what could be read, while an out-of-range
 * number in a level record throws a FormatError. The registering functions only store factories
 * and field readers; the reading helpers run later, when a definition or a level is read.
 */
#include "board/rules/element_support/ElementSupportTypes.h"

#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/DamageRules.h"
#include "board/rules/element_support/GoalCounting.h"
#include "board/rules/element_support/HitGating.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/element_support/RotatableCellLayout.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;
using Sollery::BoardEngine::RotatableCellLayout;
using Sollery::BoardEngine::RotatableCellLayoutState;

namespace {

// Far above any designed piece; keeps sums of hit points from overflowing.
constexpr std::int32_t kMaxDiamondHitPoints = 1000;

// The table is ignored, since these components have nothing to configure; their presence on a
// definition is what counts.
template <class T> PieceComponentFactories::Factory SupportMarker() {
    return [](const Hashtable&) { return std::make_shared<T>(); };
}

// Caps are kept in file order, and AllHealthAttackDamage::GetDamage stops at the first match, so
// of two caps for the same definition only the earlier one has an effect.
std::shared_ptr<AllHealthAttackDamage> ReadAllHealthAttackDamage(const Hashtable& o) {
    auto c = std::make_shared<AllHealthAttackDamage>();
    const SettingsReader read(o, "AllHealthAttackDamage", Logging::BoardElementsLogCategory::Instance());
    const auto* caps = read.Find("damageCaps");
    if (caps == nullptr) return c;
    const auto* list = caps->AsArray();
    // The loop below tests the list for null again, so when this call returns, the component comes
    // back without caps instead of reading through a null pointer.
    if (list == nullptr) read.Refuse("damageCaps", "is not a list; no hit is capped");
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* entry = (*list)[i].AsObject();
        AllHealthAttackDamageCap cap;
        // A marker outside the accepted range 0 to 1000. It tells a cap that was missing or
        // refused from a real cap of 0, which is valid and makes the hit take nothing.
        cap.damageCap = -1;
        if (entry != nullptr) {
            const SettingsReader nested = read.At(*entry);
            nested.Text("pieceDefinition", cap.pieceDefinition, "is not a piece id");
            nested.WholeNumber("damageCap", cap.damageCap, 0, 1000);
        }
        // An entry needs both parts. One that is not an object still has the empty id and -1, so
        // it ends here as well; the entries after it are still read.
        if (cap.pieceDefinition.empty() || cap.damageCap < 0) {
            read.Error("damageCaps[" + std::to_string(i) + "] is not a cap; skipped");
            continue;
        }
        c->damageCaps.push_back(std::move(cap));
    }
    return c;
}

// Builds the rule list in file order. The order matters, because the container stops at the first
// rule that allows the hit and uses that rule's amount.
std::shared_ptr<BusyDamageRulesContainer> ReadBusyDamageRules(const Hashtable& o,
                                                              BusyDamageRuleNamed elementRule) {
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
        // The callback is asked before the built-in name, and it may be null, in which case only
        // the built-in rule can be found. An entry that is not a string has a null name, skips
        // both lookups and is reported below.
        if (auto rule = name != nullptr && elementRule != nullptr ? elementRule(*name) : nullptr;
            rule != nullptr) {
            c->rules.push_back(std::move(rule));
            continue;
        }
        if (name != nullptr && *name == "GravityBusyDamageRule") {
            // The rule object has no fields, so one instance can serve many definitions. A name
            // listed twice is added twice here.
            c->rules.push_back(gravity);
            continue;
        }
        read.Error("rules[" + std::to_string(i) + "] names no busy-damage rule; skipped");
    }
    return c;
}

// Returns the component's default size when the setting is missing or is not an object.
std::shared_ptr<RotatableCellLayout> ReadRotatableCellLayout(const Hashtable& o) {
    auto c = std::make_shared<RotatableCellLayout>();
    const SettingsReader read(o, "RotatableCellLayout", Logging::BoardElementsLogCategory::Instance());
    const auto* size = read.Find("size");
    if (size == nullptr) return c;
    const auto* object = size->AsObject();
    if (object == nullptr) {
        read.Refuse("size", "is not an {\"x\", \"y\"} object; the default stays");
        return c;
    }
    const SettingsReader nested = read.At(*object);
    // The sides are read one by one, so a refused x does not stop y from being read. The upper
    // limit is the one the level record uses, which keeps a definition from naming a size that a
    // level could not store.
    nested.WholeNumber("x", c->size.x, 1, RotatableCellLayoutState::MaxSide);
    nested.WholeNumber("y", c->size.y, 1, RotatableCellLayoutState::MaxSide);
    return c;
}

// Reads one whole number of a level record, with both limits included. The target is assigned only
// after the check: a rotation of 4 throws with the text "is 4, not 0 to 3" and leaves the target
// unchanged. The record argument serves only to name the place in that message.
void ReadLayoutWholeNumber(const Hashtable& o, const std::string& key, std::int32_t& target,
                           std::int32_t minimum, std::int32_t maximum, const char* record) {
    std::int32_t value = target;
    LevelJson::Read(o, key, value);
    if (value < minimum || value > maximum)
        throw LevelJson::FormatError(std::string(record) + " \"" + key + "\" is " + std::to_string(value) +
                                     ", not " + std::to_string(minimum) + " to " + std::to_string(maximum));
    target = value;
}

} // namespace

void RegisterElementSupportComponents(PieceComponentFactories& components, BusyDamageRuleNamed elementRule) {
    components.Register("AllHealthAttackDamage",
                        [](const Hashtable& o) { return ReadAllHealthAttackDamage(o); });
    components.Register("AlwaysAllowNonDeadlyDamage", SupportMarker<AlwaysAllowNonDeadlyDamage>());
    components.Register("AttackBlocker", SupportMarker<AttackBlocker>());
    // The function pointer is captured by value, so the factory can run long after this function
    // has returned.
    components.Register("BusyDamageRulesContainer",
                        [elementRule](const Hashtable& o) { return ReadBusyDamageRules(o, elementRule); });
    components.Register("HittableSpawnerInitialHealthSynchronizer",
                        SupportMarker<HittableSpawnerInitialHealthSynchronizer>());
    components.Register("CollectItem", [](const Hashtable& o) {
        auto c = std::make_shared<CollectItem>();
        const SettingsReader read(o, "CollectItem", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("collectAmount", c->collectAmount, 0, 1000);
        return c;
    });
    components.Register("LimitedHittableSpawner", SupportMarker<LimitedHittableSpawner>());
    components.Register("DynamicCollectability", SupportMarker<DynamicCollectability>());
    components.Register("Diamond", [](const Hashtable& o) {
        auto c = std::make_shared<Diamond>();
        const SettingsReader read(o, "Diamond", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("hardStateHP", c->hardStateHP, 1, kMaxDiamondHitPoints);
        return c;
    });
    components.Register("FirstHitNotMultiple", SupportMarker<FirstHitNotMultiple>());
    components.Register("RotatableCellLayout", [](const Hashtable& o) { return ReadRotatableCellLayout(o); });
}

namespace LevelJson {

void RegisterElementSupportStateRecords(Registry<IRuntimeState>& registry) {
    using S = RotatableCellLayoutState;
    using F = FieldsOf<S>;
    // Levels written before the size became one coordinate spell it "w" and "h", the rotation "r".
    registry.Register<S>(
        "RotatableCellLayoutState",
        {F::Custom(
             "s",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // A missing or null "s" selects the older spelling, with the sides in "w" and
                 // "h". When "s" is present those two keys are not looked at. Writing uses only
                 // the "s" form, so an old level that is saved again changes to the new spelling.
                 const Value* size = o.Find(k);
                 if (size == nullptr || size->IsNull()) {
                     ReadLayoutWholeNumber(o, "w", s.Size.x, 1, S::MaxSide, "RotatableCellLayoutState");
                     ReadLayoutWholeNumber(o, "h", s.Size.y, 1, S::MaxSide, "RotatableCellLayoutState");
                     return;
                 }
                 // The longer record name passed below puts "s" in the error text, so a bad "x" is
                 // reported as part of the size.
                 const Hashtable& xy = AsObject(*size, "RotatableCellLayoutState \"s\"");
                 ReadLayoutWholeNumber(xy, "x", s.Size.x, 1, S::MaxSide, "RotatableCellLayoutState \"s\"");
                 ReadLayoutWholeNumber(xy, "y", s.Size.y, 1, S::MaxSide, "RotatableCellLayoutState \"s\"");
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.Size)); }),
         F::Renamed(F::Custom(
                        "cr",
                        [](const Hashtable& o, const std::string& k, S& s) {
                            // The enum goes through a plain integer so that the range 0 to 3 can
                            // be checked before the cast back; no other number can become a
                            // Rotation through this reader.
                            std::int32_t rotation = static_cast<std::int32_t>(s.CurrentRotation);
                            ReadLayoutWholeNumber(o, k, rotation, 0, 3, "RotatableCellLayoutState");
                            s.CurrentRotation = static_cast<S::Rotation>(rotation);
                        },
                        [](const S& s, const std::string& k, Hashtable& o) {
                            o.Append(k, Write(static_cast<std::int32_t>(s.CurrentRotation)));
                        }),
                    "r")},
        {"w", "h", "r"});
}

} // namespace LevelJson

} // namespace BoardEngine
