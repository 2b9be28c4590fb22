/*
 * Merges two signals of a piece, the change of its hit points and the hit itself, into one
 * callback, with a flag shared by both handlers to keep the last hit from being told twice.
 */
#include "board/visuals/element_support/PieceHitEvents.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"

#include <memory>

namespace BoardEngine {

std::vector<Engine::Subscription> ListenToHits(IPiece& piece, std::function<void()> onHit) {
    std::vector<Engine::Subscription> subscriptions;
    // Held by shared pointer because both handlers outlive this call.
    auto lastHeard = std::make_shared<bool>(false);
    HealthState* health = piece.GetState<HealthState>();
    if (health != nullptr)
        subscriptions.push_back(health->HitPointsChanged().Subscribe(
            [onHit, lastHeard](std::int32_t previous, std::int32_t current) {
                // Going from 3 to 2 is left to WasHit; going from 1 to 0 is told here.
                if (current != 0 || previous <= 0) return;
                *lastHeard = true;
                onHit();
            }));
    subscriptions.push_back(piece.WasHit().Subscribe([onHit, lastHeard, health](const HitInfo&) {
        if (health != nullptr && health->HitPoints() == 0 && *lastHeard) return;
        onHit();
    }));
    return subscriptions;
}

} // namespace BoardEngine
