/*
 * Runs the propeller's view on the board: a spawn burst and animation followed by the idle loop,
 * or the idle loop alone for block booster spawns. OnInitialized starts the routine on a manual
 * fiber, which Update then steps. Once the view reports its creation, a depth offset is registered
 * with its positioning.
 */
#include "board/visuals/power_pieces/PropellerVisual.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/power/Bomb.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void PropellerVisual::OnInitialized() {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && board->EffectsPool() != nullptr)
        board->EffectsPool()->PrewarmEffect(spawnEffect, 1);
    if (GetVisualPiece()->Piece()->GetState<BlockBoosterSpawnAnimation>() != nullptr)
        StartFiber(PlayIdleAnimation());
    else
        StartFiber(PlaySpawnAnimation());
    // One shot per initialization: the handler drops its own subscription before it registers the
    // offset.
    wasCreatedSubscription_ = GetVisualPiece()->WasCreated.Subscribe([this] {
        wasCreatedSubscription_ = {};
        OnVisualPieceWasCreated();
    });
}

// Each creation builds a fresh positioning; one provider serves every binding, registered once
// with whichever positioning the view has now.
void PropellerVisual::OnVisualPieceWasCreated() {
    PositionDirect* positioning = GetVisualPiece()->PositioningStrategy();
    if (depthOffsetProvider_ == nullptr)
        depthOffsetProvider_ = std::make_unique<PropellerDepthOffsetProvider>();
    // The check keeps a positioning that already has the provider from getting it twice. A raw
    // pointer is passed; this component keeps ownership.
    if (positioning != nullptr && !positioning->HasRegisteredDepthOffsetProvider(depthOffsetProvider_.get()))
        positioning->RegisterDepthOffsetProvider(depthOffsetProvider_.get());
}

void PropellerVisual::OnDestroy() {
    wasCreatedSubscription_ = {};
    animFiber_.Terminate();
}

void PropellerVisual::Update() {
    // The fiber is in the manual bucket, so it advances only through these explicit steps.
    if (!animFiber_.IsTerminated()) animFiber_.Step();
}

void PropellerVisual::StartFiber(Fibers::Routine routine) {
    animFiber_.Start(std::move(routine));
    // Takes the first step at once, so the animation is requested within this call and not at the
    // next Update.
    animFiber_.Step();
}

// The name is taken by value because the routine can be suspended long after the caller's string
// has gone.
Fibers::Routine PropellerVisual::PlayAnimation(std::string animationName, bool looping, float startTime,
                                               float animScale) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(spine.get(), std::move(animationName), looping,
                                                          startTime, animScale);
}

Fibers::Routine PropellerVisual::PlaySpawnAnimation() {
    const ICell* cell = GetVisualPiece()->Piece()->Cell();
    VisualBoard* board = GetVisualBoard();
    // The burst is skipped when the cell holds a block booster spawn effect in any layer, or when
    // effect, cell, board or pool is absent; the animation below plays regardless.
    if (spawnEffect != nullptr && cell != nullptr &&
        !cell->HasComponentInAnyLayer<BlockBoosterSpawnEffect>() && board != nullptr &&
        board->EffectsPool() != nullptr) {
        Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
        // Moves the burst in front of the piece: a view at z 0 gets its burst at -2.
        at.z -= 2.0f;
        board->EffectsPool()->SpawnEffectInstance(*spawnEffect, at, GetVisualPiece()->gameObject()->layer(),
                                                  nullptr, {});
    }
    // Yielding the inner routine holds this one until the spawn animation is done, so idle cannot
    // cut it short.
    co_yield PlayAnimation(spawnAnimationName, false, 0.0f, spawnAnimationSpeed);
    co_yield PlayIdleAnimation();
}

Fibers::Routine PropellerVisual::PlayIdleAnimation() {
    co_yield PlayAnimation(idleAnimationName, true, 0.0f, idleAnimationSpeed);
}

} // namespace BoardEngine
