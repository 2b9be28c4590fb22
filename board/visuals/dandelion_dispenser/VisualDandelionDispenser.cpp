/*
 * Shows a dispenser that throws a seed at each target its rules state picks, and plays its idle,
 * hit and collection-off animations. Targets arrive in OnTargetsChanged; a piece that has no view
 * yet waits in a list that Update searches until the view appears. The animations run as three
 * fibers stepped by Update, all playing on track 0 of one skeleton, and wasHit_ and
 * isPlayingCollectOff_ keep new idle rounds from starting over the other two. Collection is
 * switched off once, by one of two signals depending on the stop condition, and stays off until
 * the view is initialised again.
 */
#include "board/visuals/dandelion_dispenser/VisualDandelionDispenser.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// Copies the settings alone. Pools, fibers, waiting pieces and flags are left out, so a copy makes
// its own pools in OnInitialized and does not share seeds in flight with its source.
VisualDandelionDispenser::VisualDandelionDispenser(const VisualDandelionDispenser& other)
    : VisualComponent(other), flyingObjectTemplate(other.flyingObjectTemplate),
      flyingObjectToEmptyTemplate(other.flyingObjectToEmptyTemplate),
      flyingObjectConfig(other.flyingObjectConfig), spine(other.spine),
      idleAnimationName(other.idleAnimationName),
      idleCollectionOffAnimationName(other.idleCollectionOffAnimationName),
      hitAnimationName(other.hitAnimationName),
      hitCollectionOffAnimationName(other.hitCollectionOffAnimationName),
      collectionOffAnimationName(other.collectionOffAnimationName),
      idleAnimationScale(other.idleAnimationScale), hitAnimationScale(other.hitAnimationScale),
      collectionOffAnimationScale(other.collectionOffAnimationScale), minIdleInterval(other.minIdleInterval),
      maxIdleInterval(other.maxIdleInterval), collectionOffEffect(other.collectionOffEffect) {}

void VisualDandelionDispenser::OnInitialized() {
    // A view may be initialised again for another piece, so waiting targets and running animations
    // of the earlier one are dropped before anything new is set up.
    piecesWaitedToBeTargeted_.clear();
    hitAnimFiber_.Terminate();
    idleAnimFiber_.Terminate();
    collectAnimFiber_.Terminate();
    // Each pool is made once and kept over later initialisations; ReleaseAllActive then takes back
    // seeds still in flight. A missing template leaves its pool null, and flights of that kind are
    // skipped.
    if (flyingObjectToObjectPool_ == nullptr && flyingObjectTemplate != nullptr)
        flyingObjectToObjectPool_ =
            std::make_shared<ObjectPool<FlyingObjectToObject>>(*flyingObjectTemplate, transform());
    if (flyingObjectToObjectPool_ != nullptr) flyingObjectToObjectPool_->ReleaseAllActive();
    if (flyingObjectPool_ == nullptr && flyingObjectToEmptyTemplate != nullptr)
        flyingObjectPool_ =
            std::make_shared<ObjectPool<FlyingObject>>(*flyingObjectToEmptyTemplate, transform());
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    VisualBoard* board = GetVisualBoard();
    visualFlyingObjectSystem_ =
        board != nullptr ? board->gameObject()->GetComponent<VisualFlyingObjectSystem>() : nullptr;
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    IPiece* piece = GetVisualPiece()->Piece();
    hittableSpawnerState_ = piece->GetState<HittableSpawnerState>();
    if (hittableSpawnerState_ != nullptr) {
        Own(hittableSpawnerState_->TargetsChanged().Subscribe(
            [this](const HittableSpawnerTargets& targets) { OnTargetsChanged(targets); }));
        Own(hittableSpawnerState_->SpawningDisabled().Subscribe(
            [this](HittableSpawnerState* state) { OnSpawningDisabled(state); }));
    }
    Own(piece->WasHit().Subscribe([this](const HitInfo& hit) { OnHitsChanged(hit); }));
    const auto* spawner = piece->Definition().GetComponent<HittableSpawner>();
    // Empty when the piece defines no spawner. OnPieceCollected compares collected pieces with
    // this id.
    spawnedPieceId_ = spawner != nullptr ? spawner->pieceToSpawn : std::string();
    GameBoard* game = board != nullptr ? board->Board() : nullptr;
    goalsTracker_ = game != nullptr ? game->GetSystem<IGoalsTracker>() : nullptr;
    if (goalsTracker_ != nullptr)
        Own(goalsTracker_->Events().PieceCollected().Subscribe(
            [this](IGoalData* goal, IPiece* collected) { OnPieceCollected(goal, collected); }));
    // The flags are reset before the fibers start, because the routines read them to decide
    // whether to play.
    wasHit_ = false;
    isPlayingCollectOff_ = false;
    isCollectionEnabled_ = true;
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations())
        idleAnimFiber_.Start(UpdateIdleAnimations());
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    // The resting pose is set even when the board has idle animations turned off, in which case
    // the idle fiber above is not started.
    hitAnimFiber_.Start(PlayStaticIdleAnimation());
}

void VisualDandelionDispenser::OnDestroy() {
    // The routines refer to this view, so they stop before it goes. Clearing the list also drops
    // the removal subscriptions its entries hold.
    hitAnimFiber_.Terminate();
    idleAnimFiber_.Terminate();
    collectAnimFiber_.Terminate();
    piecesWaitedToBeTargeted_.clear();
}

void VisualDandelionDispenser::Update() {
    // Walks backwards so that an erase does not shift entries still to be visited: with three
    // entries, erasing index 1 moves index 2, which is already done, and the walk goes on at 0.
    for (std::size_t i = piecesWaitedToBeTargeted_.size(); i-- > 0;) {
        IPiece* piece = piecesWaitedToBeTargeted_[i].piece;
        VisualBoard* board = GetVisualBoard();
        VisualPiece* view = piece != nullptr && board != nullptr ? board->GetVisualPiece(piece) : nullptr;
        // A piece without a view keeps waiting. An entry whose piece was set to null by its
        // removal falls through and is erased without a flight.
        if (piece != nullptr && view == nullptr) continue;
        // Moved out first: the flight may change the list.
        Waiting entry = std::move(piecesWaitedToBeTargeted_[i]);
        piecesWaitedToBeTargeted_.erase(piecesWaitedToBeTargeted_.begin() + static_cast<std::ptrdiff_t>(i));
        if (view != nullptr) FlyToPiece(*piece, *view);
    }
    if (!hitAnimFiber_.IsTerminated()) hitAnimFiber_.Step();
    if (!idleAnimFiber_.IsTerminated()) idleAnimFiber_.Step();
    if (!collectAnimFiber_.IsTerminated()) collectAnimFiber_.Step();
}

// Queues a piece until its view exists. The same piece may be queued more than once, and each
// entry then sends its own seed.
void VisualDandelionDispenser::Wait(IPiece* piece) {
    Waiting entry{piece, {}};
    // A piece that leaves the board before its view exists will never get one.
    // Emptied rather than erased: the entry holds the subscription being raised.
    entry.removed = piece->Removed().Subscribe([this, piece] {
        for (Waiting& waiting : piecesWaitedToBeTargeted_)
            if (waiting.piece == piece) waiting.piece = nullptr;
    });
    piecesWaitedToBeTargeted_.push_back(std::move(entry));
}

// Throws one pooled seed at a piece's view. Without a pool, a flying object system or a free seed
// nothing flies, and the target gets no retry.
void VisualDandelionDispenser::FlyToPiece(IPiece& piece, VisualPiece& view) {
    if (flyingObjectToObjectPool_ == nullptr || visualFlyingObjectSystem_ == nullptr) return;
    FlyingObjectToObject* flying = flyingObjectToObjectPool_->Acquire();
    if (flying == nullptr) return;
    // The arrival callback may run after this view and its pool are gone. A weak pointer does not
    // keep the pool alive, and a failed lock skips the release.
    std::weak_ptr<ObjectPool<FlyingObjectToObject>> pool = flyingObjectToObjectPool_;
    visualFlyingObjectSystem_->SpawnFlyingObjectToObject(
        *flying, transform()->position(), view.transform(), &piece,
        [pool](FlyingObjectToObject& arrived) {
            if (const auto live = pool.lock()) live->Release(&arrived);
        },
        flyingObjectConfig);
}

void VisualDandelionDispenser::OnTargetsChanged(const HittableSpawnerTargets& targets) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr) return;
    const Engine::Vector3 from = transform()->position();
    for (const auto& target : targets) {
        if (target == nullptr) continue;
        // A target with a piece is followed through that piece's view, now or once it exists. A
        // target with just a cell gets a seed flown to a fixed world point.
        if (target->HasPiece()) {
            if (VisualPiece* view = board->GetVisualPiece(target->Piece()))
                FlyToPiece(*target->Piece(), *view);
            else
                Wait(target->Piece());
            continue;
        }
        if (target->Cell() == nullptr || flyingObjectPool_ == nullptr || visualFlyingObjectSystem_ == nullptr)
            continue;
        const Coord at = target->Cell()->coord();
        // The cell's column and row become floats for the conversion, so a cell at 3, 5 is passed
        // as 3.0, 5.0. The flight ends at z 0.
        const Engine::Vector2 world =
            board->BoardPosToWorldPos({static_cast<float>(at.X()), static_cast<float>(at.Y())});
        FlyingObject* flying = flyingObjectPool_->Acquire();
        if (flying == nullptr) continue;
        std::weak_ptr<ObjectPool<FlyingObject>> pool = flyingObjectPool_;
        visualFlyingObjectSystem_->SpawnFlyingObject(
            *flying, from, {world.x, world.y, 0.0f},
            [pool](FlyingObject& arrived) {
                if (const auto live = pool.lock()) live->Release(&arrived);
            },
            flyingObjectConfig);
    }
}

void VisualDandelionDispenser::OnHitsChanged(const HitInfo& /*hitInfo*/) {
    // A hit during the collection-off animation is ignored, so that animation is not cut short.
    if (isPlayingCollectOff_) return;
    wasHit_ = true;
    hitAnimFiber_.Start(PlayHitAnimation());
}

void VisualDandelionDispenser::OnSpawningDisabled(HittableSpawnerState* state) {
    // The other stop condition handled here, WhenGoalComplete, is left to OnPieceCollected, since
    // it depends on the goals and not on the spawner alone.
    if (state != nullptr && state->StopCondition == HittableSpawnerStopCondition::WhenEnoughToComplete)
        DisableCollection();
}

void VisualDandelionDispenser::OnPieceCollected(IGoalData* /*goalData*/, IPiece* changedPiece) {
    if (changedPiece == nullptr || goalsTracker_ == nullptr || hittableSpawnerState_ == nullptr) return;
    // Collection ends when a piece of the spawned kind is collected and no active goal wants it
    // any longer. Pieces with another id are ignored.
    if (changedPiece->Definition().Id() == spawnedPieceId_ && !goalsTracker_->HasActiveGoal(changedPiece) &&
        isCollectionEnabled_ &&
        hittableSpawnerState_->StopCondition == HittableSpawnerStopCondition::WhenGoalComplete)
        DisableCollection();
}

void VisualDandelionDispenser::DisableCollection() {
    // Both signals can lead here, and the flag lets the collection-off animation start once per
    // initialisation.
    if (!isCollectionEnabled_) return;
    isCollectionEnabled_ = false;
    collectAnimFiber_.Start(PlayCollectionOffAnimation());
}

// Takes the name by value because the coroutine outlives the call, and a reference to a temporary
// would dangle once it is suspended. A missing skeleton or animation ends it at once, so callers
// move on. A time scale of 2 plays a 0.6 second animation in 0.3 seconds.
Fibers::Routine VisualDandelionDispenser::PlayToEnd(std::string animation, float timeScale) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animation, false);
    if (entry == nullptr) co_return;
    entry->SetTimeScale(timeScale);
    co_yield SpineExtensions::WaitForEnd(std::move(entry));
}

// Loops until the fiber is terminated. The wait comes first, so no idle plays right after
// initialising, and its length is drawn anew each round between the two intervals.
Fibers::Routine VisualDandelionDispenser::UpdateIdleAnimations() {
    for (;;) {
        co_yield Fibers::FiberHelper::Wait(
            ViewRandomOf(GetVisualBoard()).RangeFloat(minIdleInterval, maxIdleInterval));
        co_yield PlayIdleAnimation();
        co_yield PlayStaticIdleAnimation();
    }
}

Fibers::Routine VisualDandelionDispenser::PlayIdleAnimation() {
    // Tested at the start of a round, so a hit or collection-off animation in progress makes this
    // round skip its idle.
    if (wasHit_ || isPlayingCollectOff_) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, true);
    co_yield PlayToEnd(Idle(), idleAnimationScale);
}

// Rests on the last frame of the idle animation. The pose is applied before the skeleton is
// disabled, so that it is what stays on screen. Once collection is off the skeleton is left
// enabled.
Fibers::Routine VisualDandelionDispenser::PlayStaticIdleAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, Idle());
    if (!isCollectionEnabled_) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualDandelionDispenser::PlayHitAnimation() {
    // The resting pose may have left the skeleton disabled, so it is enabled before the animation
    // is started.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    co_yield PlayToEnd(Hit(), hitAnimationScale);
    // Cleared after the animation has ended, which keeps idle rounds out for its whole length.
    // With no skeleton PlayToEnd ends at once and the flag is still cleared.
    wasHit_ = false;
    co_yield PlayStaticIdleAnimation();
}

Fibers::Routine VisualDandelionDispenser::PlayCollectionOffAnimation() {
    // Set before the first yield, so hits and idle rounds are held off from the first step of this
    // routine to the end of its animation.
    isPlayingCollectOff_ = true;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    if (collectionOffEffect != nullptr && visualBoardPool != nullptr) {
        Engine::Vector3 at = transform()->localPosition();
        // Same depth rule as for the blocker's effects: z 0 gives -1, z -2 gives -3 and z 3 gives
        // -1.
        at.z = std::min(at.z - 1.0f, -1.0f);
        visualBoardPool->SpawnEffectInstance(*collectionOffEffect, at, gameObject()->layer(), nullptr, {});
    }
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // The first frame is applied and the tracks are then cleared, which leaves the skeleton in
        // that pose. The animation played a frame later so has no earlier one on the track to
        // blend from.
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, collectionOffAnimationName, 0.0f);
        skeleton->AnimationState().ClearTracks();
    }
    co_yield Fibers::FiberHelper::WaitForFrames(1);
    co_yield PlayToEnd(collectionOffAnimationName, collectionOffAnimationScale);
    isPlayingCollectOff_ = false;
    co_yield PlayStaticIdleAnimation();
}

} // namespace BoardEngine
