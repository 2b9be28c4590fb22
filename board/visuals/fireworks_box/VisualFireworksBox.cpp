/*
 * Switches the looks of a fireworks box by its remaining hit points and sets off its burst. Both
 * views read the health state afresh at each event and keep no count of their own, so they agree
 * on what to show: above 1 the closed box, at 1 the opened one, at 0 neither.
 */
#include "board/visuals/fireworks_box/VisualFireworksBox.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/fireworks/VisualFireworksSystem.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

std::int32_t HitPoints(const VisualComponent& part) {
    const VisualPiece* view = part.GetVisualPiece();
    const HealthState* health =
        view != nullptr && view->Piece() != nullptr ? view->Piece()->GetState<HealthState>() : nullptr;
    // A missing view, piece or health state counts as 0, which hides both looks.
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

void VisualFireworksBox::OnInitialized() {
    VisualBoard* board = GetVisualBoard();
    visualFireworksSystem_ = board != nullptr ? board->GetComponent<VisualFireworksSystem>() : nullptr;
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    UpdateView();
}

void VisualFireworksBox::UpdateView() {
    if (Engine::GameObject* box = boxObject.get()) box->SetActive(HitPoints(*this) > 1);
}

std::uint32_t VisualFireworksBox::GetSeed() {
    KorvaneModules::Random::EngineRandom random;
    // A negative number wraps round in the cast, so -1 becomes 4294967295; each value in the range
    // still gives a different seed.
    return static_cast<std::uint32_t>(random.Range(-1000000, 1000000));
}

void VisualFireworksBox::OnWasHit() {
    UpdateView();
    // Going from 3 to 2 gives no burst, from 2 to 1 gives one, and a hit from 2 straight to 0
    // gives none.
    if (hitEffects.empty() || HitPoints(*this) != 1) return;
    VisualFireworksVFXSystem* budget =
        visualFireworksSystem_ != nullptr ? visualFireworksSystem_->FireworksVFXSystem() : nullptr;
    if (budget == nullptr) return;
    // The local position fits here because the budget spawns box effects outside world space.
    budget->SpawnBoxEffect(hitEffects, transform()->localPosition(), GetSeed(), gameObject()->layer());
}

void VisualFireworksSpawner::OnInitialized() {
    UpdateView();
    if (KorvaneModules::Tweening::Tweener* pop = tweener.get()) pop->Play();
    IPiece* piece = GetVisualPiece()->Piece();
    // The start of dying refreshes the look too, so it does not depend on hits alone.
    Own(piece->DeathSequenceStarted().Subscribe([this] { UpdateView(); }));
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { UpdateView(); }));
}

void VisualFireworksSpawner::UpdateView() {
    if (Engine::GameObject* shown = sprite.get()) shown->SetActive(HitPoints(*this) == 1);
}

} // namespace BoardEngine
