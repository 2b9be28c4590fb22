/*
 * Ties the "DelayedDeath" entry of a piece definition to a factory that builds the component and
 * fills its two durations from the entry's table.
 */
#include "board/rules/delayed_death/DelayedDeathTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/delayed_death/DelayedDeath.h"
#include "board/rules/element_support/LogCategory.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterDelayedDeathComponents(PieceComponentFactories& components) {
    // The factory captures nothing, so it can run for many definitions, each call yielding a
    // separate component.
    components.Register("DelayedDeath", [](const Hashtable& o) {
        auto c = std::make_shared<DelayedDeath>();
        const SettingsReader read(o, "DelayedDeath", Logging::BoardElementsLogCategory::Instance());
        read.Seconds("deathDelay", c->deathDelay);
        read.Seconds("blockGravity", c->blockGravity);
        return c;
    });
}

} // namespace BoardEngine
