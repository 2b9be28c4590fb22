#include "board/rules/spreadable/SpreadableTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/spreadable/SpreadableBlocker.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterSpreadableComponents(PieceComponentFactories& components) {
    components.Register("SpreadableBlocker",
                        [](const Hashtable&) { return std::make_shared<SpreadableBlocker>(); });
    components.Register("BlockSpreadables",
                        [](const Hashtable&) { return std::make_shared<BlockSpreadables>(); });
}

} // namespace BoardEngine
