/*
 * Drives the diamond's view from its piece's hit points. DiamondVisual binds when the view
 * initializes: it subscribes to the piece's hits, sets the first look, then initializes whichever
 * helpers are present and owns the subscriptions they return. On a hit, the look is refreshed and
 * the helpers spawn particles, start a wobble and play a sound, each through its own subscription.
 * The shimmer takes no part in hits; it is set up once per binding.
 */
#include "board/visuals/diamond/DiamondVisual.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Renderer.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// A missing piece or one without health counts as 0, so callers that test for exactly 1 treat it
// like any other count.
std::int32_t HitPointsOf(const IPiece* piece) {
    const auto* health = piece != nullptr ? piece->GetState<HealthState>() : nullptr;
    return health != nullptr ? health->HitPoints() : 0;
}

} // namespace

// The handler captures this component, so the returned subscription must not outlive it. The
// caller has to keep the result, or the listening ends at once.
Engine::Subscription DiamondVisualParticlesEffects::Initialize(VisualPiece* view) {
    visualPiece = view;
    return view->Piece()->WasHit().Subscribe([this](const HitInfo& hit) { OnPieceWasHit(hit); });
}

void DiamondVisualParticlesEffects::OnPieceWasHit(const HitInfo& hitInfo) {
    VisualBoard* board = visualPiece != nullptr ? visualPiece->GetVisualBoard() : nullptr;
    const IPiece* hitPiece = hitInfo.piece != nullptr ? hitInfo.piece : visualPiece->Piece();
    // Chosen by the hit points left as designed: the destroy particles at 1, the uncover ones otherwise.
    const Engine::GameObject* effect =
        HitPointsOf(hitPiece) == 1 ? destroyParticleEffect : uncoverParticleEffect;
    if (board == nullptr || board->EffectsPool() == nullptr || effect == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Puts the effect one unit in front, and never behind -1: a z of 0 gives -1, 2 also gives -1,
    // and -3 gives -4.
    at.z = std::min(at.z - 1.0f, -1.0f);
    board->EffectsPool()->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

Engine::Subscription DiamondVisualWobbleAnimator::Initialize(VisualPiece* view) {
    visualPiece = view;
    return view->Piece()->WasHit().Subscribe([this](const HitInfo& hit) { OnPieceWasHit(hit); });
}

// Finished fibers stay in the list until the next hit, so the list's size would overstate the
// count.
std::size_t DiamondVisualWobbleAnimator::RunningWobbles() const {
    return static_cast<std::size_t>(std::count_if(wobbles_.begin(), wobbles_.end(),
                                                  [](const auto& fiber) { return !fiber->IsTerminated(); }));
}

void DiamondVisualWobbleAnimator::OnPieceWasHit(const HitInfo& /*hitInfo*/) {
    // Clears finished wobbles first, so the list does not grow with every hit. Those still running
    // are kept, and quick hits can therefore overlap.
    std::erase_if(wobbles_, [](const auto& fiber) { return fiber->IsTerminated(); });
    wobbles_.push_back(std::make_unique<Fibers::Fiber>(Wobble(), Fibers::FiberBucket::Update));
}

Fibers::Routine DiamondVisualWobbleAnimator::Wobble() {
    Engine::Ref<Engine::Transform> view = visualPiece != nullptr ? visualPiece->transform() : nullptr;
    // Registered before the rotation starts, so the view is set upright even if the fiber is ended
    // partway. It captures the reference by value and checks it, as the transform may be gone by
    // then.
    co_yield Fibers::Fiber::OnExit{[view] {
        if (Engine::Transform* t = view.get()) t->SetLocalRotation(Engine::Quaternion::identity);
    }};
    co_yield FiberAnimation::RotateTransform(view, Engine::Vector3{0.0f, 0.0f, 0.0f},
                                             Engine::Vector3{0.0f, 0.0f, maxAngle}, wobbleCurve, 0.0f);
}

Engine::Subscription DiamondSoundReactions::Initialize(VisualPiece* view) {
    piece = view->Piece();
    return piece->WasHit().Subscribe([this](const HitInfo& hit) { OnDiamondWasHit(hit); });
}

void DiamondSoundReactions::OnDiamondWasHit(const HitInfo& /*hitInfo*/) {
    PlaySound(HitPointsOf(piece) == 1 ? lockedHitSound : destroyHitSound);
}

// When disabled, the sprite goes to material 0 and no interval is written. When enabled, one
// random interval is drawn and stays until the next binding.
void DiamondVisualShimmerFrequency::Initialize(bool isEnabled, KorvaneModules::Random::IRandom& random) {
    if (!isEnabled) {
        if (VisualSprite* sprite = diamondSprite.get()) sprite->SetMaterialIndex(0);
        return;
    }
    Engine::Renderer* target = shimmerRenderer.get();
    if (target == nullptr) return;
    const float interval = random.RangeFloat(minInterval, maxInterval);
    materialPropertyBlock = Engine::MaterialPropertyBlock();
    // Loads the renderer's current properties before adding the interval; setting a fresh block
    // alone would discard the others.
    target->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetFloat(IntervalProperty, interval);
    target->SetPropertyBlock(materialPropertyBlock);
}

// Exactly one of the two objects is active at any count: at 3 or 2 hit points the cover shows, at
// 1 the gem does.
void DiamondVisual::UpdateLook() {
    const std::int32_t h = HitPointsOf(GetVisualPiece()->Piece());
    if (Engine::GameObject* cover = hardCover.get()) cover->SetActive(h != 1);
    if (Engine::GameObject* gem = diamond.get()) gem->SetActive(h == 1);
}

void DiamondVisual::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    Own(view->Piece()->WasHit().Subscribe([this](const HitInfo&) { UpdateLook(); }));
    // Needed besides the subscription, because a newly bound piece must look right before its
    // first hit.
    UpdateLook();
    // Bound with this view, so a reused view hears only its current piece.
    if (auto* particles = diamondVisualParticlesEffects.get()) Own(particles->Initialize(view));
    if (auto* wobble = diamondVisualWobbleAnimator.get()) Own(wobble->Initialize(view));
    if (auto* sounds = diamondSoundReactions.get()) Own(sounds->Initialize(view));
    if (auto* shimmer = diamondVisualShimmerFrequency.get()) {
        VisualBoard* board = GetVisualBoard();
        // Without a board the idle shimmer counts as enabled; only a board that disables idle
        // animations turns it off.
        shimmer->Initialize(board == nullptr || !board->ShouldDisablePieceIdleAnimations(),
                            ViewRandomOf(board));
    }
}

} // namespace BoardEngine
