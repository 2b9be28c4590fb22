#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/RuntimeState.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;
class ICells;

// A set of pieces whose lock this object holds (it is the lock owner). Insertion-ordered so that
// releasing is deterministic.
class PieceLocks {
public:
    void LockPiece(IPiece* piece);
    void UnlockPiece(IPiece* piece);
    void UnlockPiecesAt(Coord location, const ICells& cells);
    void ReleaseAllLockedPieces();
    const std::vector<IPiece*>& IterateLockedPieces() const { return lockedPieces_; }

private:
    std::vector<IPiece*> lockedPieces_;
};

// How many seekers have locked onto a piece as their target.
class TargetLockedState final : public RuntimeState {
public:
    std::int32_t Counter = 0;

    bool IsLocked() const { return Counter > 0; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

} // namespace BoardEngine
