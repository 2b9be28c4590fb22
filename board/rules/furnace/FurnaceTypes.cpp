#include "board/rules/furnace/FurnaceTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/furnace/Fireball.h"
#include "board/rules/furnace/Furnace.h"
#include "core/json/Value.h"

namespace BoardEngine::Furnace {

using KorvaneModules::JSON::Hashtable;

void RegisterFurnaceComponents(PieceComponentFactories& components) {
    components.Register("Furnace", [](const Hashtable& o) {
        auto c = std::make_shared<Furnace>();
        const SettingsReader read(o, "Furnace", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        return c;
    });
    components.Register("FireballSpawner",
                        [](const Hashtable&) { return std::make_shared<FireballSpawner>(); });
    components.Register("Fireball", [](const Hashtable&) { return std::make_shared<Fireball>(); });
}

} // namespace BoardEngine::Furnace
