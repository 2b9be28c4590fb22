#pragma once

#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// The piece ids the view catalogue lists, each under "VisualPieces/<id>".
const std::vector<std::string>& CataloguedPieceIds();
// Registers the view component types, the "VisualBoard" template and one template per
// catalogued piece id, plus the visible "missing" view. Safe to call again.
void RegisterVisualBoardTemplates();
// The registration table's entry: the templates, which the board screen instantiates by path.
void RegisterVisualBoardTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
