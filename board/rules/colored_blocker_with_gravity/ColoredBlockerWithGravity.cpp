#include "board/rules/colored_blocker_with_gravity/ColoredBlockerWithGravity.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"

namespace BoardEngine {

void ColoredBlockerWithGravity::PieceInitialized(IPiece& piece) const {
    auto* colour = piece.GetState<ColorableState>();
    if (colour == nullptr || colour->Colors != MatchColors::None) return;
    auto* colours = piece.GameBoard().GetSystem<RandomMatchColorsAssignmentSystem>();
    // Before the colour assignment starts its pool is empty, and it colours the level's pieces itself.
    if (colours == nullptr || colours->Pool().GetPool().empty()) return;
    colour->Colors = colours->GetRandomColorFromColorPool();
}

} // namespace BoardEngine
