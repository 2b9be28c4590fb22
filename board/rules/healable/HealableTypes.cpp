#include "board/rules/healable/HealableTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/healable/Healable.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterHealableComponents(PieceComponentFactories& components) {
    components.Register("Healable", [](const Hashtable&) { return std::make_shared<Healable>(); });
    components.Register("HealableBlocker",
                        [](const Hashtable&) { return std::make_shared<HealableBlocker>(); });
}

} // namespace BoardEngine
