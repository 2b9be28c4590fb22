#pragma once

#include "board/visuals/board/ElementView.h"

#include <span>
#include <string_view>

namespace BoardEngine {

// One folder of the board's views under board/visuals, as the board's templates compose it.
struct ElementView : ElementViewEntry {
    std::string_view folder;
};

// Every folder of piece views: each board/visuals/<folder>/<Name>PlaceholderTemplate.h and the
// `<Name>::View` it declares, in the folders' alphabetical order. The build writes the list from
// those headers (cmake/ElementViews.cmake), so a new element's view adds no line of its own.
// The order decides nothing: no two views claim one piece or register one name, and the parts they
// add to the board itself take their places from `boardPartsAfter`.
std::span<const ElementView> BoardElementViews();

} // namespace BoardEngine
