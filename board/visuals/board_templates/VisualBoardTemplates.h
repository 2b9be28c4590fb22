#pragma once

#include "base/reflection/Forward.h"
#include "board/visuals/board_templates/ElementViews.h"

#include <span>
#include <string>
#include <vector>

namespace BoardEngine {

// The piece ids the view catalogue lists, each under "VisualPieces/<id>": every id of the shipped
// piece definitions (resources/GameBoard/PieceDefinitions.json) in the file's order, written by the
// build (cmake/PieceIds.cmake).
const std::vector<std::string>& CataloguedPieceIds();
// The names of the visual board's parts in the order they are added: the board's own, each followed
// by the element views' parts placed after it (`ElementViewEntry::boardPartsAfter`), which bear
// their folders' names. A view whose point is no part is left out.
std::vector<std::string> VisualBoardPartOrder(std::span<const ElementView> views = BoardElementViews());
// Registers the view component types, the "VisualBoard" template and one template per
// catalogued piece id, plus the visible "missing" view. Safe to call again.
void RegisterVisualBoardTemplates();
// The registration table's entry: the templates, which the board screen instantiates by path.
void RegisterVisualBoardTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
