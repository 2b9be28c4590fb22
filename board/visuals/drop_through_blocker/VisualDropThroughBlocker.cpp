/*
 * Animates a blocker that pieces fall through, and plays its hit sounds. One fiber runs the
 * animations: it begins with the first pose and the idle loop, and a hit or a fall-through starts
 * another routine on it, which goes back to idling when done. The hit points left pick the name
 * from each animation list, so the lists must be filled in the order the lookups expect. The view
 * registers with the board's FallThroughVisualSystem and leaves it when destroyed or released.
 * WheatSFX listens to the hit signal by itself.
 */
#include "board/visuals/drop_through_blocker/VisualDropThroughBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

namespace {

// Clears a flag however its routine ends, replaced by another one included.
struct ClearOnExit {
    // A reference, so the flag must outlive the guard; here it is a member of the view whose
    // routine holds the guard.
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

} // namespace

void VisualDropThroughBlocker::OnInitialized() {
    // A view can be initialized again, so the flag, the state, the registration and the fiber are
    // all renewed here.
    isPlayingDropthrough_ = false;
    piece_ = GetVisualPiece()->Piece();
    healthState_ = piece_->GetState<GoalItemsContainerState>();
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) { OnPieceWasHit(); }));
    // Must come before the reference is overwritten below, or the old system would keep this view
    // registered.
    if (FallThroughVisualSystem* previous = fallThroughVisualSystem_.get()) previous->Unregister(this);
    VisualBoard* board = GetVisualBoard();
    fallThroughVisualSystem_ =
        board != nullptr ? board->gameObject()->GetComponent<FallThroughVisualSystem>() : nullptr;
    if (FallThroughVisualSystem* system = fallThroughVisualSystem_.get()) system->Register(this);
    fiber_.Terminate();
    fiber_.Start(SetFirstFrameAndIdleLoop());
}

void VisualDropThroughBlocker::OnDestroy() {
    fiber_.Terminate();
    if (FallThroughVisualSystem* system = fallThroughVisualSystem_.get()) system->Unregister(this);
    // Cleared so that a later call finds no system and does not unregister a second time;
    // DoDestroy does the same.
    fallThroughVisualSystem_ = nullptr;
}

std::int32_t VisualDropThroughBlocker::HitPoints() const {
    return healthState_ != nullptr ? healthState_->HitPoints() : 0;
}

// Gives null for an index outside the list, and the callers then play nothing. The pointer leads
// into names, so it holds only while that list stays unchanged.
const std::string* VisualDropThroughBlocker::GetAnimation(const std::vector<std::string>& names,
                                                          std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return nullptr;
    return &names[static_cast<std::size_t>(index)];
}

// Idle names start at one hit point: 3 left reads index 2, while 0 left gives -1 and so null.
const std::string* VisualDropThroughBlocker::GetIdleAnimation() const {
    return GetAnimation(idleAnimations, HitPoints() - 1);
}

// Hit names start at zero hit points, so the index is not shifted: 2 left reads index 2, and 0
// left reads the first name.
const std::string* VisualDropThroughBlocker::GetHitAnimation() const {
    return GetAnimation(hitAnimations, HitPoints());
}

void VisualDropThroughBlocker::SpawnAtView(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Smaller z is nearer the viewer, so the effect shows in front of the view.
    at.z -= 1.0f;
    board->EffectsPool()->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

void VisualDropThroughBlocker::OnPieceWasHit() {
    fiber_.Start(PlayHitAnimation());
    SpawnAtView(hitEffect);
}

// A second fall-through during the animation lets it play on and does not restart it.
void VisualDropThroughBlocker::PieceFellThrough() {
    if (!isPlayingDropthrough_) fiber_.Start(PlayDropThroughAnimation());
}

void VisualDropThroughBlocker::DoDestroy(
    KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) {
    if (FallThroughVisualSystem* system = fallThroughVisualSystem_.get()) system->Unregister(this);
    fallThroughVisualSystem_ = nullptr;
    // Spawned before the release, while the view's own position can still be used.
    SpawnAtView(destroyEffect);
    // Ended before the release, so no routine goes on animating a view that has been given back to
    // the pool.
    fiber_.Terminate();
    pool.Release(gameObject());
}

// Jumps to the end pose of the idle animation and then switches the skeleton off; the play
// routines switch it on for as long as they need it. With 0 hit points there is no idle name and
// no pose is set.
Fibers::Routine VisualDropThroughBlocker::SetFirstFrameAndIdleLoop() {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        if (const std::string* first = GetAnimation(idleAnimations, HitPoints() - 1))
            SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, *first);
        co_yield Fibers::FiberHelper::WaitForFrames(2);
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
    co_yield IdleLoop();
}

Fibers::Routine VisualDropThroughBlocker::IdleLoop() {
    VisualBoard* board = GetVisualBoard();
    // Checked once, as the loop starts; without idle animations the routine ends here and the last
    // pose stays.
    if (board == nullptr || board->ShouldDisablePieceIdleAnimations()) co_return;
    for (;;) {
        // A new interval is drawn for each round, and PlayIdleAnimation looks its name up again,
        // so the loop follows the hit points as they change.
        co_yield Fibers::FiberHelper::Wait(
            ViewRandomOf(GetVisualBoard()).RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayIdleAnimation();
    }
}

Fibers::Routine VisualDropThroughBlocker::PlayIdleAnimation() {
    const std::string* idle = GetIdleAnimation();
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (idle == nullptr || idle->empty() || skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, *idle, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Takes the name by value, so the routine has its own copy across its waits.
Fibers::Routine VisualDropThroughBlocker::PlayScaled(std::string animation, float scale) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    float duration = 0.0f;
    if (entry != nullptr) {
        entry->SetTimeScale(scale);
        if (entry->Animation() != nullptr) duration = entry->Animation()->Duration();
    }
    // At scale 1.5 an animation of 0.3 seconds lasts 0.2. A scale of 0 avoids the division and
    // waits for 0, as does a missing entry, whose duration stays 0.
    co_yield Fibers::FiberHelper::Wait(scale != 0.0f ? duration / scale : 0.0f);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualDropThroughBlocker::PlayHitAnimation() {
    if (const std::string* hit = GetHitAnimation(); hit != nullptr && !hit->empty())
        co_yield PlayScaled(*hit, hitAnimationScale);
    // The hit took over the fiber from the idle loop, so idling has to be started again, even when
    // there was no hit animation to play.
    co_yield IdleLoop();
}

Fibers::Routine VisualDropThroughBlocker::PlayDropThroughAnimation() {
    isPlayingDropthrough_ = true;
    {
        // A hit replacing this routine must not leave the flag set, or no drop-through would show
        // again.
        const ClearOnExit clear{isPlayingDropthrough_};
        // 3 hit points left reads index 2; with 0 left the index is held at 0, so the first drop
        // name is used.
        const std::int32_t index = std::max(HitPoints() - 1, 0);
        if (const std::string* drop = GetAnimation(dropAnimations, index))
            co_yield PlayScaled(*drop, moveAnimationScale);
    }
    // The guard's block has ended, so a fall-through during this idle animation can start the drop
    // animation again.
    co_yield PlayIdleAnimation();
    co_yield IdleLoop();
}

void WheatSFX::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    Own(piece->WasHit().Subscribe([this, piece](const HitInfo&) {
        const auto* container = piece->GetState<GoalItemsContainerState>();
        VisualBoard* board = GetVisualBoard();
        if (container == nullptr || board == nullptr) return;
        // The hit points are read when the hit arrives: 0 left picks the collection sound, 1 or
        // more the hit sound.
        const auto& sound = container->HitPoints() < 1 ? collectionSound : hitSound;
        if (sound != nullptr) board->SoundPlayer().Play(sound);
    }));
}

} // namespace BoardEngine
