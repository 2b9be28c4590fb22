#include "board/rules/endless_collector/EndlessCollectorTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/endless_collector/EndlessCollector.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterEndlessCollectorComponents(PieceComponentFactories& components) {
    components.Register("EndlessCollector",
                        [](const Hashtable&) { return std::make_shared<EndlessCollector>(); });
}

} // namespace BoardEngine
