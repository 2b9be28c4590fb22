/*
 * Drives two views of a blocker from its hit points: one swaps the sprite and spawns a burst, the
 * other reveals a gold nugget and plays its collect sound. Both fetch the piece's health state at
 * initialisation and react only when the count falls, reading it afresh from the state. On a
 * two-hit piece with a nugget, the hit to 1 shows sprite 0, burst 1 and the nugget; the hit to 0
 * spawns burst 0 and plays the sound.
 */
#include "board/visuals/hidden_compartment/VisualHiddenCompartment.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

void VisualHardBlockerNoGravity::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    // The piece's view is released by the destroying hit before the piece hears it was hit, so
    // the hit is read from the hit points going down.
    if (healthState_ != nullptr)
        Own(healthState_->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            if (current < previous) OnWasHit();
        }));
    // Without a health state this passes 0, which leaves the sprites as they were built.
    UpdateHealth(healthState_ != nullptr ? healthState_->HitPoints() : 0);
}

void VisualHardBlockerNoGravity::UpdateHealth(std::int32_t hitPoints) {
    // The last look stays while the piece goes.
    if (hitPoints < 1) return;
    for (std::size_t i = 0; i < healthSprites.size(); ++i)
        if (Engine::GameObject* sprite = healthSprites[i].get())
            sprite->SetActive(hitPoints == static_cast<std::int32_t>(i) + 1);
}

void VisualHardBlockerNoGravity::OnWasHit() {
    const std::int32_t hitPoints = healthState_ != nullptr ? healthState_->HitPoints() : 0;
    UpdateHealth(hitPoints);
    // At 0 the sprite is left alone, yet entry 0 still bursts; a count past the list bursts
    // nothing.
    if (hitPoints < 0 || static_cast<std::size_t>(hitPoints) >= hitEffects.size()) return;
    const Engine::GameObject* effect = hitEffects[static_cast<std::size_t>(hitPoints)];
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // The burst's z is one below the piece's and at most -5: a piece at 0 gives -5, one at -6
    // gives -7.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, std::min(p.z - 1.0f, MinParticlesDepth)},
                                              gameObject()->layer(), nullptr, {});
}

void VisualHiddenCompartment::OnInitialized() {
    // Switched off first because SetGoldNugget only ever switches it on; a chest that hides
    // nothing keeps it off.
    if (Engine::GameObject* nugget = goldNugget.get()) nugget->SetActive(false);
    IPiece* piece = GetVisualPiece()->Piece();
    healthState_ = piece->GetState<HealthState>();
    const auto* hidden = piece->GetState<HiddenCompartmentState>();
    if (hidden != nullptr && hidden->HasHiddenObject()) {
        // A piece that starts at one hit point shows its nugget at once, without waiting for a
        // hit.
        SetGoldNugget();
        // Read from the hit points, as the destroying hit reaches the piece after its view is gone.
        if (healthState_ != nullptr)
            Own(healthState_->HitPointsChanged().Subscribe(
                [this](std::int32_t previous, std::int32_t current) {
                    if (current < previous) SetGoldNugget();
                }));
    }
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations())
        if (VisualSprite* sprite = goldSprite.get()) sprite->SetMaterialIndex(DefaultMaterialIndex);
}

void VisualHiddenCompartment::SetGoldNugget() {
    const std::int32_t hitPoints = healthState_ != nullptr ? healthState_->HitPoints() : 0;
    if (hitPoints == 1) {
        if (Engine::GameObject* nugget = goldNugget.get()) nugget->SetActive(true);
    } else if (hitPoints == 0) {
        VisualBoard* board = GetVisualBoard();
        if (board != nullptr && goldNuggetCollect != nullptr) board->SoundPlayer().Play(goldNuggetCollect);
    }
}

} // namespace BoardEngine
