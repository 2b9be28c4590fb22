#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/Piece.h"

#include <functional>
#include <typeinfo>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IGravityCellsFilter;
class IGravitySystem;
class IPiece;
class TimedCellGravityBlocks;

// Gravity questions and blocks that the board's rules share.
struct GravityUtility {
    // The piece's cell: a Piece's is read inline, any other kind's through its interface.
    static ICell* CellOf(const IPiece* piece) {
        const Piece* made = AsMadePiece(piece);
        return made != nullptr ? made->Piece::Cell() : piece->Cell();
    }
    static bool IsGravitablePiece(const IPiece* piece);
    static bool CellHasFallThrough(const ICell* cell);
    // Empty, accepted by the filter and not a portal exit.
    static bool CanFallIntoCell(const ICell* target, const IGravityCellsFilter& filter);
    static bool IsCellGravityBlocked(const IPiece* piece, Coord target,
                                     const TimedCellGravityBlocks& timedCellGravityBlocks);
    // The same, for the grid's cell at the target, which the caller holds.
    static bool IsCellGravityBlocked(const IPiece* piece, const ICell* target,
                                     const TimedCellGravityBlocks& timedCellGravityBlocks);
    static bool IsFalling(const IPiece* piece);
    static bool IsPieceOrPieceBelowFalling(const IPiece* piece);
    static void SetPieceGravityBlocked(IPiece* piece, bool isBlocked);
    static void BlockCellsForSeconds(IGravitySystem& gravitySystem, Coord origin,
                                     const std::vector<Coord>& formation, float seconds);
    static bool HasGravityBlocker(const ICell* cell);
};

struct CellsExtensions {
    // Skips holes, disabled cells and cells the predicate refuses; null once a step leaves the grid.
    static ICell* FindNextCell(const ICells& cells, const ICell* origin, Coord direction,
                               const std::function<bool(const ICell*)>& predicate);
    static std::vector<ICell*> GetCells(const ICells& cells,
                                        const std::function<bool(const ICell*)>& predicate);
};

} // namespace BoardEngine
