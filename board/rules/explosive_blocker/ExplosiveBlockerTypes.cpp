#include "board/rules/explosive_blocker/ExplosiveBlockerTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// A zero interval would fire every ring at once, which a definition may want; a negative one
// would wait for ever.
constexpr SettingsReader::Range kExplosionDelay{0.0, 60.0};

} // namespace

void RegisterExplosiveBlockerComponents(PieceComponentFactories& components) {
    components.Register("ExplosiveBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<ExplosiveBlocker>();
        const SettingsReader read(o, "ExplosiveBlocker", Logging::BoardElementsLogCategory::Instance());
        read.Float("matchExplosionDelay", c->matchExplosionDelay, kExplosionDelay,
                   "must be 0 to 60 seconds; the default stays");
        read.Float("chainIntervalDelay", c->chainIntervalDelay, kExplosionDelay,
                   "must be 0 to 60 seconds; the default stays");
        return c;
    });
    components.Register("ExplosionBlocker",
                        [](const Hashtable&) { return std::make_shared<ExplosionBlocker>(); });
}

} // namespace BoardEngine
