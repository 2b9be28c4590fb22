/*
 * Notes a piece on its board's grid changes; Piece must be set, which NoteColourChange checks
 * before calling.
 */
#include "board/engine/pieces/ColorableState.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

void ColorableState::NoteOnBoard() {
    Piece->GameBoard().Cells().Changes().NotePiece(Piece);
}

} // namespace BoardEngine
