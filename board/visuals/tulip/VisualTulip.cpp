/*
 * Runs the tulip's animations from two inputs: a change of hit points and a piece falling through.
 * Both replace the routine on the single animationFiber_, and each routine ends by going back to
 * idling. animationState_ decides which input wins: a hit interrupts whatever is playing, while a
 * pass-through is taken only when idle. OnInitialized registers the view with the board's
 * fall-through system, and the view must leave that system before it is released or destroyed.
 */
#include "board/visuals/tulip/VisualTulip.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Draws from the board's view random generator, so the waits come from the same source as the
// board's other visual randomness.
float RandomIn(VisualBoard* board, const Range<float>& range) {
    return ViewRandomOf(board).RangeFloat(range.MinValue(), range.MaxValue());
}

} // namespace

const VisualTulip::Animation* VisualTulip::Find(std::int32_t hitPoints) const {
    // An exact match is needed: there is no fallback to the nearest count, and null tells the
    // callers to skip the animation.
    for (const auto& mapping : animations.mappings)
        if (mapping.Key() == hitPoints) return &mapping.Value();
    return nullptr;
}

const std::string* VisualTulip::GetIdleAnimation(std::int32_t hitPoints) const {
    const Animation* found = Find(hitPoints);
    return found != nullptr ? &found->IdleAnimation() : nullptr;
}

const std::string* VisualTulip::GetHitAnimation(std::int32_t hitPoints) const {
    const Animation* found = Find(hitPoints);
    return found != nullptr ? &found->HitAnimation() : nullptr;
}

const std::string* VisualTulip::GetPassThroughAnimation(std::int32_t hitPoints) const {
    const Animation* found = Find(hitPoints);
    return found != nullptr ? &found->PassThroughAnimation() : nullptr;
}

// Without a container state this is 0, for which BuildTulip maps no animation.
std::int32_t VisualTulip::HitPoints() const {
    return goalItemsContainerState_ != nullptr ? goalItemsContainerState_->HitPoints() : 0;
}

bool VisualTulip::IdlesOff() const {
    const VisualBoard* board = GetVisualBoard();
    return board != nullptr && board->ShouldDisablePieceIdleAnimations();
}

void VisualTulip::OnInitialized() {
    // Ends the old routine and the old registration first, so that initializing again cannot leave
    // the view registered twice or with a stale routine.
    animationFiber_.Terminate();
    LeaveFallThroughSystem();
    VisualBoard* board = GetVisualBoard();
    fallThroughVisualSystem_ =
        board != nullptr ? board->gameObject()->GetComponent<FallThroughVisualSystem>() : nullptr;
    if (FallThroughVisualSystem* system = fallThroughVisualSystem_.get()) system->Register(this);
    IPiece* piece = GetVisualPiece()->Piece();
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    const auto* colours = piece->GetState<ColorableState>();
    // A piece without a colour state asks for the skin of MatchColors::None; an empty answer
    // leaves the skeleton's skin as it is.
    const std::string skin =
        colorCollection.GetSkin(colours != nullptr ? colours->Colors : MatchColors::None);
    if (skeleton != nullptr && !skin.empty()) {
        skeleton->Skeleton().SetSkin(skin);
        // Resetting the slots after the skin is set lets the new skin's attachments replace those
        // shown before.
        skeleton->Skeleton().SetSlotsToSetupPose();
    }
    // Must be set before the HitPoints call below, which reads it to choose the resting pose.
    goalItemsContainerState_ = piece->GetState<GoalItemsContainerState>();
    if (goalItemsContainerState_ != nullptr)
        Own(goalItemsContainerState_->HitPointsChanged().Subscribe(
            [this](std::int32_t, std::int32_t current) { UpdateHealth(current); }));
    if (const std::string* idle = GetIdleAnimation(HitPoints()); skeleton != nullptr && idle != nullptr)
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, *idle);
    // Off between animations: the pose holds without updating.
    if (skeleton != nullptr) SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    // A routine stopped halfway can leave Hit or FallThrough behind, and PieceFellThrough would
    // then ignore its calls.
    animationState_ = AnimationState::Idle;
    StartInitialIdleAnimationLoop();
}

void VisualTulip::OnDestroy() {
    animationFiber_.Terminate();
    LeaveFallThroughSystem();
}

void VisualTulip::LeaveFallThroughSystem() {
    // Clearing the reference afterwards makes a second call harmless, as when DoDestroy is
    // followed by OnDestroy.
    if (FallThroughVisualSystem* system = fallThroughVisualSystem_.get()) system->Unregister(this);
    fallThroughVisualSystem_ = nullptr;
}

void VisualTulip::SpawnEffect(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // Takes x and y from the tulip but a fixed depth, so the effect's layering does not depend on
    // the tulip's z.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, EFFECT_Z}, gameObject()->layer(), nullptr,
                                              {});
}

void VisualTulip::UpdateHealth(std::int32_t currentHitPoints) {
    if (currentHitPoints == 0) {
        // The view leaves with the piece: its animations are left as they are.
        SpawnEffect(destroyBoardEffect);
        return;
    }
    SpawnEffect(hitBoardEffect);
    // The state is not checked here, so a hit cuts off an idle, a pass-through or an earlier hit.
    animationFiber_.Terminate();
    animationState_ = AnimationState::Hit;
    // The count after the hit picks the animation: going from 3 to 2 plays hit2.
    animationFiber_.Start(HitAnimation(GetHitAnimation(currentHitPoints)));
}

void VisualTulip::StartInitialIdleAnimationLoop() {
    if (IdlesOff()) return;
    animationFiber_.Terminate();
    animationFiber_.Start(InitialIdleAnimationLoop());
}

void VisualTulip::PieceFellThrough() {
    // Calls during a hit or an earlier pass-through are ignored, so a column of falling pieces
    // does not restart the bow.
    if (animationState_ != AnimationState::Idle) return;
    animationFiber_.Terminate();
    // Set now, so the calls of the frames before the routine's first step are ignored too.
    animationState_ = AnimationState::FallThrough;
    animationFiber_.Start(PieceFellThroughAnimation());
}

void VisualTulip::DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) {
    // Leaving the system and stopping the fiber come before the release, so that a pooled tulip is
    // neither notified nor animated.
    LeaveFallThroughSystem();
    animationFiber_.Terminate();
    pool.Release(gameObject());
}

Fibers::Routine VisualTulip::InitialIdleAnimationLoop() {
    // The random wait comes before the first idle; after it, IdleAnimationLoop takes over and does
    // not return while idles are allowed.
    co_yield Fibers::FiberHelper::Wait(RandomIn(GetVisualBoard(), initialIdleAnimationWaitTime));
    co_yield IdleAnimationLoop();
}

Fibers::Routine VisualTulip::IdleAnimationLoop() {
    // Checked on entry and not again inside the loop.
    if (IdlesOff()) co_return;
    const std::string* idle = GetIdleAnimation(HitPoints());
    // The name is read once for the whole loop. That is enough, because a change of hit points
    // replaces this routine and the next loop reads the new count.
    const std::string name = idle != nullptr ? *idle : std::string();
    for (;;) {
        co_yield PlayOnce(idle != nullptr ? &name : nullptr, 1.0f, false);
        // Also keeps the loop from spinning when the count has no idle, since PlayOnce then
        // returns at once.
        co_yield Fibers::FiberHelper::Wait(RandomIn(GetVisualBoard(), idleAnimationWaitTime));
    }
}

Fibers::Routine VisualTulip::PlayOnce(const std::string* animationName, float timeScale, bool poseAtOnce) {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    // A count without an animation skips it; the sequence goes on.
    if (skeleton == nullptr || animationName == nullptr) co_return;
    // A copy in the routine's own frame, so the name stays valid while the routine waits for the
    // skeleton.
    const std::string name = *animationName;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, name, false, poseAtOnce);
    if (entry != nullptr) entry->SetTimeScale(timeScale);
    // Waits for the animation to end before the skeleton is disabled; otherwise it would freeze
    // partway.
    co_yield SpineExtensions::WaitForEnd(entry);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualTulip::HitAnimation(const std::string* animationName) {
    // Copied into this frame, which outlives the nested PlayOnce that receives its address.
    const std::string name = animationName != nullptr ? *animationName : std::string();
    animationState_ = AnimationState::Hit;
    co_yield PlayOnce(animationName != nullptr ? &name : nullptr, 1.0f, false);
    // Falling pieces are accepted again from here, before the idle loop starts.
    animationState_ = AnimationState::Idle;
    co_yield IdleAnimationLoop();
}

Fibers::Routine VisualTulip::PieceFellThroughAnimation() {
    animationState_ = AnimationState::FallThrough;
    const std::string* passThrough = GetPassThroughAnimation(HitPoints());
    const std::string name = passThrough != nullptr ? *passThrough : std::string();
    // Plays faster than authored, and is the one call that asks for the pose at once.
    co_yield PlayOnce(passThrough != nullptr ? &name : nullptr, PASS_THROUGH_TIME_SCALE, true);
    animationState_ = AnimationState::Idle;
    // Goes back through the initial wait, whereas a hit leads straight into an idle.
    if (!IdlesOff()) co_yield InitialIdleAnimationLoop();
}

} // namespace BoardEngine
