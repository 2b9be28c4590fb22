#include "board/rules/pendant/PendantTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/pendant/Pendant.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterPendantComponents(PieceComponentFactories& components) {
    components.Register("Pendant", [](const Hashtable&) { return std::make_shared<Pendant>(); });
    components.Register("PendantPart", [](const Hashtable&) { return std::make_shared<PendantPart>(); });
}

} // namespace BoardEngine
