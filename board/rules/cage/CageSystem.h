#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/play/BoardInputTypes.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <unordered_map>
#include <vector>

namespace BoardEngine {

class AttackSystem;
class IBoardInput;
class IPiece;
class IPieces;

// Cages lock the cells they stand on: a tap never clears a caged piece, a clear next to it hits
// the cage instead, and a freed piece rests for a moment before it reacts.
class CageSystem final : public SystemNoStart, public ICellBlockerSystem {
public:
    // One hundredth of a second of board time: one step at the fixed step of 0.01 s or longer.
    static constexpr float PIECE_LOCK_TIME = 0.01f;

    // Held by a piece freed from its cage during the lock.
    class BusyState final : public IBusyState {};

    CageSystem(IPieces& pieces, IBoardInput& boardInput, AttackSystem& attackSystem);

    bool IsPositionBlocked(Coord coord) const override;

private:
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnWillClearCluster(std::vector<Coord>& coordsToClear);
    bool CageHasMatchableNeighbour(const IPiece* cage, const std::vector<Coord>& coordsToClear) const;
    static Fibers::Routine LockPieceForTime(IPiece* piece);

    IPieces& pieces_;
    AttackSystem& attackSystem_;
    // A later cage at the same coordinate replaces the entry.
    std::unordered_map<Coord, IPiece*> cagesByCoord_;
    Engine::Subscription pieceAdded_, pieceRemoved_, willClearCluster_;
};

} // namespace BoardEngine
