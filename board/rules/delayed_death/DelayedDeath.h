#pragma once

#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/fibers/Routine.h"

namespace BoardEngine {

class IPiece;

// A death that takes time: the piece lingers, busy, for a delay of board time before it goes.
class DelayedDeath final : public PieceComponent {
public:
    static constexpr const char* Description = "Dies after a delay, keeping its cell for that time.";

    // Held by a piece whose death waits; views shrink it away as the wait runs.
    class BusyState final : public IBusyState {
    public:
        // 0 to 1 over the element's death delay, in board time; never reaches 1.
        float Progress = 0.0f;
    };

    // Seconds of board time between the lethal hit and the end of the death.
    float deathDelay = 0.0f;
    // Seconds for which nothing may fall into the dying piece's cell.
    float blockGravity = 0.0f;

    void PieceInitialized(IPiece& piece) const override;

private:
    static Fibers::Routine LethalHitLogic(IPiece* piece, float deathDelay, float blockGravity);
};

} // namespace BoardEngine
