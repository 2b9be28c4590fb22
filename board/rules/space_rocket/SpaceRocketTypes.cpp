/*
 * Builds SpaceRocket components from the JSON objects of piece definitions. The factory makes a
 * component with its built-in defaults, reads the launch delay over them and passes the same
 * reader to ReadRocketConfiguration for the nested flight settings.
 */
#include "board/rules/space_rocket/SpaceRocketTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/space_rocket/SpaceRocket.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// Expects k to hold its defaults already, because both early returns leave it untouched.
void ReadRocketConfiguration(const SettingsReader& outer, RocketConfiguration& k) {
    const auto* value = outer.Find("rocketConfiguration");
    // A missing block is allowed and passes in silence, while a value of the wrong kind is refused
    // with a message.
    if (value == nullptr) return;
    const Hashtable* object = value->AsObject();
    if (object == nullptr) {
        outer.Refuse("rocketConfiguration", "is not an object; the defaults stay");
        return;
    }
    const SettingsReader read = outer.At(*object);
    // A head that does not move would never end its flight.
    read.Float("unitsPerSec", k.unitsPerSec, {0.0, 1000.0, true}, "must be above 0 and at most 1000");
    // No range is passed for the durations, so any limit on them comes from Seconds itself.
    read.Seconds("delayGravityPerHitDuration", k.delayGravityPerHitDuration);
    read.Seconds("delayGravityPerHitDurationFromMagic", k.delayGravityPerHitDurationFromMagic);
    read.Seconds("rotationDuration", k.rotationDuration);
    read.Seconds("spinMergeDuration", k.spinMergeDuration);
    read.Seconds("attackDelay", k.attackDelay);
    read.WholeNumber("maxDistance", k.maxDistance, 0, 1000);
}

} // namespace

void RegisterSpaceRocketComponents(PieceComponentFactories& components) {
    components.Register("SpaceRocket", [](const Hashtable& o) {
        auto c = std::make_shared<Sollery::BoardEngine::SpaceRocket>();
        const SettingsReader read(o, "SpaceRocket", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("delayBeforeLaunching", c->delayBeforeLaunching);
        ReadRocketConfiguration(read, c->rocketConfiguration);
        return c;
    });
}

} // namespace BoardEngine
