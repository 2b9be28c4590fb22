#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICells.h"

namespace BoardEngine {

// The cells beside `at` that pass `filter`, in the grid's neighbour order (left, up, right, down),
// as ICells::GetNeighbors lists them, without building the list: attacks and spreads ask for a
// cell's neighbours many times a tick.
template <class Visit>
void ForEachNeighbor(const ICells& cells, Coord at, CellsFilter filter, Visit&& visit) {
    for (Coord offset : {Coord::Left, Coord::Up, Coord::Right, Coord::Down})
        if (ICell* cell = cells.Get(at + offset, filter)) visit(cell);
}

// The same, beside a cell, on the grid it belongs to.
template <class Visit> void ForEachNeighbor(const ICell& of, CellsFilter filter, Visit&& visit) {
    for (Coord offset : {Coord::Left, Coord::Up, Coord::Right, Coord::Down})
        if (ICell* cell = of.GetNeighbor(offset, filter)) visit(cell);
}

} // namespace BoardEngine
