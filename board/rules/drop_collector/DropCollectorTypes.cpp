#include "board/rules/drop_collector/DropCollectorTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/drop_collector/DropCollector.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterDropCollectorComponents(PieceComponentFactories& components) {
    components.Register("DropCollectible",
                        [](const Hashtable&) { return std::make_shared<DropCollectible>(); });
}

} // namespace BoardEngine
