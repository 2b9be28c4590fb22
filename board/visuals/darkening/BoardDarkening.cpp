/*
 * Implements two board-wide effects and a goal label. The darkening fades one black sprite's alpha
 * up or down in a fiber, and keeps the sprite inactive while it is fully clear. The bomb shake
 * listens to the attack system's hits, filters them down to bombs and runs one shake at a time on
 * a pivot. Both effects live in manual fibers that their Update methods step, so nothing moves
 * without those updates.
 */
#include "board/visuals/darkening/BoardDarkening.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Bomb.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"

namespace BoardEngine {

void VisualBoardDarkening::Initialize(GameBoard& /*gameBoard*/, VisualBoard& /*visualBoard*/) {
    if (!darknessSprite) return;
    darknessSprite->SetColor(Engine::Color(0, 0, 0, 0));
    darknessSprite->gameObject()->SetActive(false);
}

// Only z changes. With the overlay at z -20, the object lands at -29 whatever its depth was
// before.
void VisualBoardDarkening::PlaceGameObjectInFront(Engine::GameObject& object) const {
    if (!darknessSprite) return;
    Engine::Transform* t = object.transform();
    const Engine::Vector3 p = t->position();
    t->SetPosition({p.x, p.y, darknessSprite->transform()->position().z - 9.0f});
}

Fibers::Routine VisualBoardDarkening::FadeTo(float value) {
    if (!darknessSprite) co_return;
    Engine::Ref<Engine::SpriteRenderer> sprite = darknessSprite;
    if (value > 0.0f) sprite->gameObject()->SetActive(true);
    // Reads the colour the sprite has now, so a fade begun halfway through another continues
    // without a jump. From alpha 0 to 0.7, p = 0.5 gives 0.35.
    const Engine::Color start = sprite->color();
    const Engine::Color end(0, 0, 0, value);
    co_yield FiberAnimation::Animate(fadeDuration, [sprite, start, end](float p) {
        if (sprite)
            sprite->SetColor(Engine::Color(start.r + (end.r - start.r) * p, start.g + (end.g - start.g) * p,
                                           start.b + (end.b - start.b) * p, start.a + (end.a - start.a) * p));
    });
    // Reached only when the fade has run its course; switching the sprite off earlier would cut
    // the fade-out short. The reference is tested again because the sprite may have gone during
    // the wait.
    if (value <= 0.0f && sprite) sprite->gameObject()->SetActive(false);
}

void VisualBombShake::Initialize(GameBoard& gameBoard, VisualBoard& /*visualBoard*/) {
    if (AttackSystem* attacking = gameBoard.Attacking())
        pieceHit_ =
            attacking->PieceHit().Subscribe([this](const HitInfo& hit) { CheckIfBombIsTriggered(hit); });
}

void VisualBombShake::CheckIfBombIsTriggered(const HitInfo& hitInfo) {
    CheckIfBombIsTriggered(hitInfo.piece);
}

// Hits on other pieces, and bombs already marked as removed by a combo, start nothing. A bomb hit
// while the runner is busy is dropped, not queued.
void VisualBombShake::CheckIfBombIsTriggered(IPiece* piece) {
    if (piece == nullptr || !piece->Definition().HasComponent<Bomb>()) return;
    if (piece->GetState<RemovedByComboState>() != nullptr || !fiberRunner_.IsDone()) return;
    fiberRunner_.Run(Shake());
}

Fibers::Routine VisualBombShake::Shake() {
    if (!pivot) co_return;
    const Engine::Vector3 initialPosition = pivot->localPosition();
    co_yield FiberAnimation::ShakeLocalPosition(pivot, initialPosition, curve, duration, amount, tremor,
                                                0.0f);
    if (pivot) pivot->SetLocalPosition(initialPosition);
    // The pause is part of the routine, so the runner stays busy through it. With the defaults,
    // 0.3 of shaking plus 0.2 of waiting blocks new shakes for about 0.5 seconds.
    co_yield Fibers::FiberHelper::Wait(minDelayBetweenShakes);
}

void VisualCollectGoal::UpdateLabels(const std::string& nameText, std::int32_t goalAmount) {
    if (countLabel) countLabel->SetText(std::to_string(goalAmount));
    if (nameLabel) nameLabel->SetText(nameText);
}

} // namespace BoardEngine
