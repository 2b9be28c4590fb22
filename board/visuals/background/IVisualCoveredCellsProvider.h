#pragma once

#include "board/visuals/rendering/MeshHelper.h"

#include <vector>

namespace BoardEngine {

// A board visual that covers cells (a window): the background draws its cover over them.
class IVisualCoveredCellsProvider {
public:
    virtual ~IVisualCoveredCellsProvider() = default;
    virtual std::vector<Point> GetCoveredCells() const = 0;
};

} // namespace BoardEngine
