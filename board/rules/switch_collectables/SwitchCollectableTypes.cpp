#include "board/rules/switch_collectables/SwitchCollectableTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/switch_collectables/SwitchCollectables.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSwitchCollectableComponents(PieceComponentFactories& components) {
    components.Register("SwitchCollectable", [](const Hashtable& o) {
        auto c = std::make_shared<SwitchCollectable>();
        const SettingsReader read(o, "SwitchCollectable", Logging::BoardElementsLogCategory::Instance());
        read.WholeNumber("turnsOpen", c->turnsOpen, 0, 1000);
        return c;
    });
    components.Register("BlockSwitchCollectable",
                        [](const Hashtable&) { return std::make_shared<BlockSwitchCollectable>(); });
}

} // namespace BoardEngine
