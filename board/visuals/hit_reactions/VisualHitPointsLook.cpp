#include "board/visuals/hit_reactions/VisualHitPointsLook.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>

namespace BoardEngine {

void VisualHitPointsLook::OnInitialized() {
    // The hit points of a plain piece's health or of an element's own state (the furnace's).
    const auto& states = GetVisualPiece()->Piece()->States();
    auto* health = states.GetStateImplementing<IHealthState>();
    auto* notifier = states.GetStateImplementing<IHitPointsChangedNotifier>();
    if (health == nullptr) {
        // A spawner counts the hits it still needs before it acts.
        auto* spawner = states.GetStateImplementing<HittableSpawnerState>();
        if (spawner == nullptr) return;
        Show(spawner->HitsLeftToSpawn());
        Own(GetVisualPiece()->Piece()->WasHit().Subscribe(
            [this, spawner](const HitInfo&) { Show(spawner->HitsLeftToSpawn()); }));
        return;
    }
    Show(health->HitPoints());
    if (notifier != nullptr) {
        Own(notifier->HitPointsChanged().Subscribe(
            [this](std::int32_t, std::int32_t current) { Show(current); }));
        return;
    }
    // A state that tells no change (the compartment's) is read again after each hit.
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe(
        [this, health](const HitInfo&) { Show(health->HitPoints()); }));
}

void VisualHitPointsLook::Show(std::int32_t hitPoints) {
    Engine::SpriteRenderer* renderer = spriteRenderer.get();
    // At 0 the piece is on its way out: it keeps the look it had.
    if (renderer == nullptr || spritesByHitPoints.empty() || hitPoints < 1) return;
    const auto index =
        std::min<std::size_t>(static_cast<std::size_t>(hitPoints), spritesByHitPoints.size()) - 1;
    renderer->SetSprite(spritesByHitPoints[index]);
}

} // namespace BoardEngine
