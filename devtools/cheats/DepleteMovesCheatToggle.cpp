/*
 * Drains the moves through the modifier, unless a board part was given and has expired.
 */
#include "devtools/cheats/DepleteMovesCheatToggle.h"

#include "board/engine/play/MovesTracker.h"

namespace BoardEngine {

void DepleteMovesCheatToggle::Enable() {
    if (boardPart_ && boardPart_->expired()) return;
    movesModifier_.DepleteMoves();
}

} // namespace BoardEngine
