/*
 * Shows a bubble piece: a resting pose, random idle cycles until the first hit, an effect per hit
 * and a small depth offset. OnInitialized resets the state, subscribes to hits and hit points and
 * starts two manual fibers, one for the first pose and one for the idle loop, which Update steps.
 * The wasHitted_ flag ends the idle loop, while lethalHitShown_ keeps the last hit from showing
 * its effect twice.
 */
#include "board/visuals/bubbles/VisualBubble.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// For z = 0 the depth is -1, for z = -2 it is -3, and for z = 3 it stays at -1.
Engine::Vector3 VisualBubble::HitEffectPosition(Engine::Vector3 viewLocalPosition) {
    return {viewLocalPosition.x, viewLocalPosition.y, std::min(viewLocalPosition.z - 1.0f, -1.0f)};
}

void VisualBubble::OnInitialized() {
    // A view bound again may still be hidden from its earlier use.
    if (VisualPieceHider* hider = pieceHider.get()) hider->Show();
    wasHitted_ = false;
    VisualPiece* view = GetVisualPiece();
    lethalHitShown_ = false;
    if (view != nullptr && view->Piece() != nullptr) {
        Own(view->Piece()->WasHit().Subscribe([this](const HitInfo&) { OnPieceWasHit(); }));
        // The board takes a piece off as its last hit point goes, before it announces that hit.
        if (auto* health = view->Piece()->GetState<HealthState>())
            Own(health->HitPointsChanged().Subscribe([this](std::int32_t, std::int32_t current) {
                // Hits that leave points are left to WasHit. On a change from 1 to 0 the effect is
                // shown here, and the flag is set only afterwards, as OnPieceWasHit would
                // otherwise skip it; a later WasHit then adds none.
                if (current > 0 || lethalHitShown_) return;
                OnPieceWasHit();
                lethalHitShown_ = true;
            }));
    }
    // Kept in its own member, so that the first event or OnDisable can end it.
    if (view != nullptr) wasCreated_ = view->WasCreated.Subscribe([this] { OnVisualPieceWasCreated(); });
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations())
        idleAnimFiber_.Start(UpdateAnimations());
    else
        idleAnimFiber_.Terminate();
    animFiber_.Start(PlayStaticAnimation());
}

void VisualBubble::Update() {
    if (!animFiber_.IsTerminated()) animFiber_.Step();
    if (!idleAnimFiber_.IsTerminated()) idleAnimFiber_.Step();
}

void VisualBubble::OnDisable() {
    animFiber_.Terminate();
    idleAnimFiber_.Terminate();
    wasCreated_.Reset();
}

void VisualBubble::OnDestroy() {
    OnDisable();
}

void VisualBubble::OnVisualPieceWasCreated() {
    // Acts once per binding; OnInitialized subscribes anew.
    wasCreated_.Reset();
    VisualPiece* view = GetVisualPiece();
    PositionDirect* positioning = view != nullptr ? view->PositioningStrategy() : nullptr;
    // The piece view makes a new positioning for every binding, so the earlier provider went
    // with the earlier positioning.
    if (positioning != nullptr && depthOffsetProvider_ != nullptr &&
        positioning->HasRegisteredDepthOffsetProvider(depthOffsetProvider_.get()))
        positioning->UnregisterDepthOffsetProvider(depthOffsetProvider_.get());
    // Destroys the former provider, so it has to follow the unregistering above: the positioning
    // is handed only a raw pointer.
    depthOffsetProvider_ = std::make_unique<BubbleDepthOffsetProvider>();
    if (positioning != nullptr) positioning->RegisterDepthOffsetProvider(depthOffsetProvider_.get());
}

void VisualBubble::OnPieceWasHit() {
    // Set before the early returns, so the idle loop ends even when no effect can be shown.
    wasHitted_ = true;
    if (lethalHitShown_) return;
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, HitEffectPosition(transform()->localPosition()),
                                              gameObject()->layer(), nullptr, {});
}

Fibers::Routine VisualBubble::UpdateAnimations() {
    KorvaneModules::Random::EngineRandom random;
    // Checked between rounds only, so a hit during the wait still lets one more idle cycle play.
    while (!wasHitted_) {
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayIdleAnimation();
        co_yield PlayStaticAnimation();
        co_yield nullptr;
    }
}

Fibers::Routine VisualBubble::PlayIdleAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimation, false);
    // A scale of zero or less counts as 1, which also keeps the division below valid. An animation
    // of length 1 at scale 2 waits 0.5; without an entry the wait is 0.
    const float scale = idleAnimationScale > 0.0f ? idleAnimationScale : 1.0f;
    if (entry != nullptr) entry->SetTimeScale(scale);
    const float duration =
        entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
    co_yield Fibers::FiberHelper::Wait(duration / scale);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualBubble::PlayStaticAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    // Jumps to the last frame while the skeleton is enabled; disabling it afterwards leaves it at
    // rest.
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, staticAnimation);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

} // namespace BoardEngine
