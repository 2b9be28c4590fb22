#pragma once

#include "board/engine/pieces/PieceComponent.h"

#include <cstdint>

namespace BoardEngine {

// A jam jar that stops falling (blocks gravity) once it is damaged down to its last hit point.
class JamJar final : public PieceComponent {
public:
    // Needs the piece's `HealthState`; a jar placed with 1 hit point is blocked from the start.
    void PieceInitialized(IPiece& piece) const override;

    // Only exactly 1 blocks; the block is never lifted, not even when the jar is healed.
    static void BlockGravityWhenOnLastHitPoint(IPiece& piece, std::int32_t hitPoints);
};

} // namespace BoardEngine
