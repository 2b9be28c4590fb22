#include "board/rules/popsicles/PopsiclesTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/element_support/DerivedComponents.h"
#include "board/rules/popsicles/Popsicles.h"

namespace BoardEngine {

void RegisterPopsiclesComponents(PieceComponentFactories& components) {
    components.Register("Popsicles", DeriveComponent<Popsicles, TwoStageItemsContainer>(
                                         components, "TwoStageItemsContainer"));
}

} // namespace BoardEngine
