/*
 * Connects the nest family of elements to the two kinds of data they are read from. Piece
 * definitions go through component factories, which fill a fresh component from its settings and
 * log under the board elements category. Level data goes through state records, each a pair of
 * functions that read a key into a state and write it back. The two sides treat bad input
 * differently: a footprint of the wrong type in a definition is refused and the default stays,
 * while an out-of-range number in a level record throws.
 */
#include "board/rules/element_support/NestElementTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/DerivedComponents.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/element_support/RotatableCellLayout.h"
#include "board/rules/owl_nest/OwlNestTypes.h"
#include "board/rules/popsicles/Popsicles.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/rules/watering_can/WateringCan.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;
using Sollery::BoardEngine::RotatableCellLayout;
using Sollery::BoardEngine::RotatableCellLayoutState;

namespace {

std::shared_ptr<RotatableCellLayout> ReadRotatableCellLayout(const Hashtable& o) {
    auto c = std::make_shared<RotatableCellLayout>();
    const SettingsReader read(o, "RotatableCellLayout", Logging::BoardElementsLogCategory::Instance());
    const auto* size = read.Find("size");
    // Without a "size" the component keeps its 1 by 1 footprint, and nothing is reported here.
    if (size == nullptr) return c;
    const auto* object = size->AsObject();
    if (object == nullptr) {
        read.Refuse("size", "is not an {\"x\", \"y\"} object; the default stays");
        return c;
    }
    // The nested reader works on the inner object, so "x" and "y" are looked up there and not
    // beside "size". The limits match those of the level record, so a definition and a saved state
    // accept the same sides.
    const SettingsReader nested = read.At(*object);
    nested.WholeNumber("x", c->size.x, 1, RotatableCellLayoutState::MaxSide);
    nested.WholeNumber("y", c->size.y, 1, RotatableCellLayoutState::MaxSide);
    return c;
}

// Reads into a local that starts at the target's current value and assigns only after the range
// check, so a throw leaves the target as it was. Both limits are inclusive. The record name only
// serves the message: "y" of 21 under RotatableCellLayoutState "s" reports that it is 21, not 1 to
// 20.
void ReadWholeNumber(const Hashtable& o, const std::string& key, std::int32_t& target, std::int32_t minimum,
                     std::int32_t maximum, const char* record) {
    std::int32_t value = target;
    LevelJson::Read(o, key, value);
    if (value < minimum || value > maximum)
        throw LevelJson::FormatError(std::string(record) + " \"" + key + "\" is " + std::to_string(value) +
                                     ", not " + std::to_string(minimum) + " to " + std::to_string(maximum));
    target = value;
}

} // namespace

void RegisterNestElementComponents(PieceComponentFactories& components) {
    RegisterOwlNestComponents(components);
    components.Register("Popsicles", DeriveComponent<Popsicles, TwoStageItemsContainer>(
                                         components, "TwoStageItemsContainer"));
    components.Register("WateringCan", [](const Hashtable& o) {
        auto c = std::make_shared<WateringCan>();
        const SettingsReader read(o, "WateringCan", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("hitPoints", c->hitPoints, 1, WateringCan::MaxHitPoints);
        read.Seconds("gravityBlockDelay", c->gravityBlockDelay);
        return c;
    });
    components.Register("RotatableCellLayout", [](const Hashtable& o) { return ReadRotatableCellLayout(o); });
    components.Register("SpreadableBlocker",
                        [](const Hashtable&) { return std::make_shared<SpreadableBlocker>(); });
    components.Register("BlockSpreadables",
                        [](const Hashtable&) { return std::make_shared<BlockSpreadables>(); });
}

namespace LevelJson {

void RegisterNestElementStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<WateringCanState>(
        "WateringCanState", {FieldsOf<WateringCanState>::Custom(
                                "hp",
                                [](const Hashtable& o, const std::string& k, WateringCanState& s) {
                                    std::int32_t hp = s.HitPoints();
                                    // Zero is accepted here although the definition's minimum is
                                    // 1, since a state holds what is left and not the starting
                                    // amount. The value passes through a local because the state
                                    // offers its hit points only through a getter and a setter.
                                    ReadWholeNumber(o, k, hp, 0, WateringCan::MaxHitPoints,
                                                    "WateringCanState");
                                    s.SetHitPoints(hp);
                                },
                                [](const WateringCanState& s, const std::string& k, Hashtable& o) {
                                    o.Append(k, Write(s.HitPoints()));
                                })});
    using S = RotatableCellLayoutState;
    using F = FieldsOf<S>;
    // Levels written before the size became one coordinate spell it "w" and "h", the rotation "r".
    registry.Register<S>(
        "RotatableCellLayoutState",
        {F::Custom(
             "s",
             [](const Hashtable& o, const std::string& k, S& s) {
                 const Value* size = o.Find(k);
                 // A missing or null "s" selects the older spelling, whose "w" and "h" lie
                 // directly in the record and not in a nested object. When "s" is present, "w" and
                 // "h" are not consulted. Writing uses "s" alone, so an old level takes the new
                 // form once it is saved.
                 if (size == nullptr || size->IsNull()) {
                     ReadWholeNumber(o, "w", s.Size.x, 1, S::MaxSide, "RotatableCellLayoutState");
                     ReadWholeNumber(o, "h", s.Size.y, 1, S::MaxSide, "RotatableCellLayoutState");
                     return;
                 }
                 const Hashtable& xy = AsObject(*size, "RotatableCellLayoutState \"s\"");
                 // The sides are stored one after the other, so a bad "y" throws after "x" has
                 // already been changed.
                 ReadWholeNumber(xy, "x", s.Size.x, 1, S::MaxSide, "RotatableCellLayoutState \"s\"");
                 ReadWholeNumber(xy, "y", s.Size.y, 1, S::MaxSide, "RotatableCellLayoutState \"s\"");
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.Size)); }),
         F::Renamed(F::Custom(
                        "cr",
                        [](const Hashtable& o, const std::string& k, S& s) {
                            std::int32_t rotation = static_cast<std::int32_t>(s.CurrentRotation);
                            // The range has to cover exactly the enumerators of Rotation, because
                            // the cast below does no checking: 3 becomes Right, 4 throws. The
                            // numbers are stored in level data, so reordering the enumerators
                            // would turn pieces in existing levels.
                            ReadWholeNumber(o, k, rotation, 0, 3, "RotatableCellLayoutState");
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
