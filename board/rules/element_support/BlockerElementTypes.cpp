/*
 * Registers the makers of four piece components and the level record for the state of a contiguous
 * blocker. A maker starts from a default-built component and, where there are settings, lets a
 * SettingsReader overwrite members from the JSON definition, so a member that is not overwritten
 * keeps its default. CbState follows the same lenient rule for level files, pairing a reader for
 * each key with a writer that turns the state back into JSON.
 */
#include "board/rules/element_support/BlockerElementTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "board/rules/space_rocket/SpaceRocket.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

const auto& Category() {
    return Logging::BoardElementsLogCategory::Instance();
}

// A zero interval would fire every ring at once, which a definition may want; a negative one
// would wait for ever.
constexpr SettingsReader::Range kDelay{0.0, 60.0};

// Fills k in place. A missing object is accepted silently, one of the wrong type is refused with a
// message, and in both cases the defaults stay.
void ReadRocketConfiguration(const SettingsReader& outer, RocketConfiguration& k) {
    const auto* value = outer.Find("rocketConfiguration");
    if (value == nullptr) return;
    const Hashtable* object = value->AsObject();
    if (object == nullptr) {
        outer.Refuse("rocketConfiguration", "is not an object; the defaults stay");
        return;
    }
    // The nested reader looks keys up in the inner object, so the names below are relative to
    // rocketConfiguration.
    const SettingsReader read = outer.At(*object);
    // A head that does not move would never end its flight.
    read.Float("unitsPerSec", k.unitsPerSec, {0.0, 1000.0, true}, "must be above 0 and at most 1000");
    read.Seconds("delayGravityPerHitDuration", k.delayGravityPerHitDuration);
    read.Seconds("delayGravityPerHitDurationFromMagic", k.delayGravityPerHitDurationFromMagic);
    read.Seconds("rotationDuration", k.rotationDuration);
    read.Seconds("spinMergeDuration", k.spinMergeDuration);
    read.Seconds("attackDelay", k.attackDelay);
    read.WholeNumber("maxDistance", k.maxDistance, 0, 1000);
}

} // namespace

void RegisterBlockerElementComponents(PieceComponentFactories& components) {
    components.Register("ExplosiveBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<ExplosiveBlocker>();
        const SettingsReader read(o, "ExplosiveBlocker", Category());
        // Both delays share the bounds in kDelay: 0 passes, 61 is refused.
        read.Float("matchExplosionDelay", c->matchExplosionDelay, kDelay,
                   "must be 0 to 60 seconds; the default stays");
        read.Float("chainIntervalDelay", c->chainIntervalDelay, kDelay,
                   "must be 0 to 60 seconds; the default stays");
        return c;
    });
    components.Register("ExplosionBlocker",
                        [](const Hashtable&) { return std::make_shared<ExplosionBlocker>(); });
    components.Register("ContiguousBlocker",
                        [](const Hashtable&) { return std::make_shared<ContiguousBlocker>(); });
    components.Register("SpaceRocket", [](const Hashtable& o) {
        auto c = std::make_shared<Sollery::BoardEngine::SpaceRocket>();
        const SettingsReader read(o, "SpaceRocket", Category());
        read.Seconds("delayBeforeLaunching", c->delayBeforeLaunching);
        // The launch delay sits on the component's own object, while the flight settings come from
        // the nested one.
        ReadRocketConfiguration(read, c->rocketConfiguration);
        return c;
    });
}

namespace LevelJson {

// "CbState" comes from level files: a bad member is logged and keeps its default, so the chain
// still loads.
void RegisterBlockerElementStateRecords(Registry<IRuntimeState>& registry) {
    using S = ContiguousBlockerState;
    using F = FieldsOf<S>;
    registry.Register<S>(
        "CbState",
        {F::Custom(
             "d",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // Starts from the current direction and casts back only when the read succeeds,
                 // so 9 or a text never becomes an enum value outside 0 to 8.
                 std::int32_t value = s.DirectionValue();
                 if (SettingsReader(o, "CbState", Category()).WholeNumber(k, value, 0, 8))
                     s.Direction = static_cast<ContiguousBlockerDirection>(value);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.DirectionValue())); }),
         F::Custom(
             "g",
             [](const Hashtable& o, const std::string& k, S& s) {
                 // GroupId is a plain member, so the reader writes straight into it; -1 is
                 // accepted as well as 0 to 1000000.
                 SettingsReader(o, "CbState", Category()).WholeNumber(k, s.GroupId, -1, 1000000);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.GroupId)); }),
         // Levels written before the key was renamed spell it "b".
         F::Renamed(
             F::Custom(
                 "ib",
                 [](const Hashtable& o, const std::string& k, S& s) {
                     // The broken flag sits behind a getter and a setter, so it passes through a
                     // local and is set only after a successful read.
                     bool broken = s.IsBroken();
                     if (SettingsReader(o, "CbState", Category())
                             .Bool(k, broken, "is not a boolean; the default stays"))
                         s.SetIsBroken(broken);
                 },
                 [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.IsBroken())); }),
             "b")},
        {"b"});
}

} // namespace LevelJson

} // namespace BoardEngine
