#include "board/rules/owl_nest/OwlNestTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/element_support/DerivedComponents.h"
#include "board/rules/owl_nest/OwlNest.h"

namespace BoardEngine {

void RegisterOwlNestComponents(PieceComponentFactories& components) {
    components.Register("OwlNest", DeriveComponent<OwlNest, HittableSpawner>(components, "HittableSpawner"));
}

} // namespace BoardEngine
