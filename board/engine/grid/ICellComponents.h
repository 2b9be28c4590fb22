#pragma once

// The component tests of ICell need the piece and its definition; kept apart so that ICell.h
// stays light for the many headers that only pass cells around.
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

template <class T> bool ICell::HasComponentInAnyLayerImplementing() const {
    for (IPiece* piece : PiecesByLayer())
        if (piece != nullptr && piece->Definition().template FindComponentImplementing<T>() != nullptr)
            return true;
    return false;
}

template <class T> bool ICell::HasComponentInAnyLayer() const {
    for (IPiece* piece : PiecesByLayer())
        if (piece != nullptr && piece->Definition().template HasComponent<T>()) return true;
    return false;
}

} // namespace BoardEngine
