#include "board/rules/frog/FrogTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/frog/Frog.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterFrogComponents(PieceComponentFactories& components) {
    components.Register("Frog", [](const Hashtable&) { return std::make_shared<Frog>(); });
    components.Register("FrogBlockFromEntering",
                        [](const Hashtable&) { return std::make_shared<FrogBlockFromEntering>(); });
    components.Register("FrogBlockFromLeaving",
                        [](const Hashtable&) { return std::make_shared<FrogBlockFromLeaving>(); });
}

} // namespace BoardEngine
