/*
 * Drives the views of coloured blockers and drops while they are bound to a piece. OnInitialized
 * runs at each binding: it reads the piece's state, subscribes to its changes and puts the view in
 * a starting state. The skinned blocker and the drop then run an idle routine in animFiber_, which
 * switches the skeleton on for an animation and off again for the pause. The blocker with pivots
 * has no routine and just follows colour changes. Effects on a hit or removal go through Spawn to
 * the board's pool.
 */
#include "board/visuals/colored_blockers/VisualColoredBlockers.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/drop_collector/DropCollector.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/PieceHitEvents.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// An animation the skeleton lacks counts as 0 seconds, so a wait based on it adds no delay.
float Length(Engine::Skeletal::SkeletonAnimation& skeleton, const std::string& animation) {
    const auto found = skeleton.Skeleton().Data().FindAnimation(animation);
    return found != nullptr ? found->Duration() : 0.0f;
}

// Does nothing without an effect, a board or a pool, so callers need not check. The effect takes
// the part's local x, y and layer; the caller picks z.
void Spawn(const VisualComponent& part, const Engine::GameObject* effect, float z,
           EffectParameters parameters) {
    VisualBoard* board = part.GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = part.transform()->localPosition();
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, z}, part.gameObject()->layer(), nullptr,
                                              std::move(parameters));
}

} // namespace

MatchColors VisualColoredBlocker::Colors() const {
    return colorableState_ != nullptr ? colorableState_->Colors : MatchColors::None;
}

// Views are bound again to new pieces, so the old routine is ended before anything else starts.
// The resting pose is set before the routine because that begins with a wait, during which the old
// look would otherwise stay.
void VisualColoredBlocker::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    colorableState_ = piece->GetState<ColorableState>();
    Reset();
    if (colorableState_ != nullptr)
        Own(colorableState_->ColorChanged.Subscribe([this] { HandleColorChanged(); }));
    // Listening yields several subscriptions, and each is handed over so that it lasts as long as
    // the binding.
    for (Engine::Subscription& hit : ListenToHits(*piece, [this] { OnWasHit(); }))
        Own(std::move(hit));
    SetToTheFirstFrameOfIdleInstantly();
    animFiber_.Start(UpdateAnimations());
}

void VisualColoredBlocker::Reset() {
    // The binding already dropped this part's handlers; the routine and the turn go too.
    animFiber_.Terminate();
    currentIdleIdx_ = 0;
    idling_ = false;
}

// Shows the first idle at time 0 in the piece's skin, then switches the skeleton off. The slots
// are reset after the skin change because a Spine skeleton otherwise keeps attachments of the
// previous skin, and the world transform is updated by hand because no later update will do it
// once the skeleton is off.
void VisualColoredBlocker::SetToTheFirstFrameOfIdleInstantly() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || idleAnimations.empty()) return;
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    skeleton->Skeleton().SetSkin(skinsData.GetSkinName(Colors()));
    skeleton->Skeleton().SetSlotsToSetupPose();
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, idleAnimations.front(), 0.0f);
    skeleton->Skeleton().UpdateWorldTransform();
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
}

Fibers::Routine VisualColoredBlocker::UpdateAnimations() {
    KorvaneModules::Random::EngineRandom random;
    while (true) {
        // Each pause is drawn afresh, so blockers bound at the same moment do not idle in step.
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(minIdleInterval, maxIdleInterval));
        // Fetched again after the pause, as it may have changed meanwhile. Ending here stops
        // idling until the next binding.
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        if (skeleton == nullptr || idleAnimations.empty()) co_return;
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
        idling_ = true;
        co_yield PlayIdleAnimation();
        // If the tap animation has taken over track 0 while the idle was being waited for, its
        // length is waited out as well; switching the skeleton off at once would freeze it midway.
        const auto current = skeleton->AnimationState().GetCurrent(0);
        if (!tapAnimation.empty() && current != nullptr && current->Animation() != nullptr &&
            current->Animation()->Name() == tapAnimation)
            co_yield Fibers::FiberHelper::Wait(Length(*skeleton, tapAnimation));
        idling_ = false;
        SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    }
}

Fibers::Routine VisualColoredBlocker::PlayIdleAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr || idleAnimations.empty()) co_return;
    skeleton->AnimationState().ClearTracks();
    const std::string& idle = idleAnimations[static_cast<std::size_t>(currentIdleIdx_)];
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idle, false);
    // Steps through the idles in order and wraps round: with two of them the index goes 0, 1, 0.
    // Reset puts it back to 0.
    currentIdleIdx_ = (currentIdleIdx_ + 1) % static_cast<std::int32_t>(idleAnimations.size());
    // The wait must follow the playback speed: an idle of 0.6 seconds at scale 2 is over after
    // 0.3. A scale of zero or less counts as 1, which also keeps the division below valid.
    const float scale = idleAnimationScale > 0.0f ? idleAnimationScale : 1.0f;
    if (entry != nullptr) entry->SetTimeScale(scale);
    co_yield Fibers::FiberHelper::Wait(Length(*skeleton, idle) / scale);
}

// Reacts just to the hit that leaves 0 hit points, so the health must already be lowered when the
// hit is reported. A piece without health spawns nothing.
void VisualColoredBlocker::OnWasHit() {
    const HealthState* health = GetVisualPiece()->Piece()->GetState<HealthState>();
    if (health == nullptr || health->HitPoints() != 0) return;
    // One unit less than the part's z, but never above -1: z = 0 gives -1, z = -3 gives -4 and z =
    // 5 gives -1.
    const float z = std::min(transform()->localPosition().z - 1.0f, -1.0f);
    for (const Engine::GameObject* effect : deathEffects)
        Spawn(*this, effect, z, {Colors()});
}

void VisualColouredBlocker::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    colorState_ = piece->GetState<ColorableState>();
    if (colorState_ != nullptr) Own(colorState_->ColorChanged.Subscribe([this] { ReflectState(); }));
    // Bound to the piece's removal and not to its hits, so the effect appears whatever removed the
    // piece.
    Own(piece->Removed().Subscribe([this] { BoardOnPieceDestroyed(); }));
    // Called once directly, since a reused view still shows the pivot of its former piece until a
    // colour change arrives.
    ReflectState();
}

// Compares for equality, so a colour with no pivot of its own hides them all.
void VisualColouredBlocker::ReflectState() {
    const MatchColors colors = colorState_ != nullptr ? colorState_->Colors : MatchColors::None;
    for (const ColorPivot& entry : colorPivots)
        if (Engine::GameObject* pivot = entry.pivot.get()) pivot->SetActive(entry.color == colors);
}

void VisualColouredBlocker::BoardOnPieceDestroyed() {
    Spawn(*this, removalEffect, transform()->localPosition().z - 1.0f, {colorState_});
}

// The order matters: the near state and intervals are cleared first, then the routine starts, and
// the closing call to OnPrimaryCellChanged may shorten the intervals again for a drop that starts
// close to its collector.
void VisualDrop::OnInitialized() {
    IPiece* piece = GetVisualPiece()->Piece();
    if (ICellOccupancy* occupancy = piece->CellOccupancy())
        Own(occupancy->PrimaryCellChanged().Subscribe([this] { OnPrimaryCellChanged(); }));
    VisualBoard* board = GetVisualBoard();
    dropCollectorSystem_ = board != nullptr && board->Board() != nullptr
                               ? board->Board()->GetSystem<DropCollectorSystem>()
                               : nullptr;
    // A pooled view starts afresh for its new drop, far from any collector.
    isNearCollection_ = false;
    // OnPrimaryCellChanged halves these working copies, so they are restored from the settings; a
    // reused view would otherwise idle faster with each drop.
    currentMinIdleInterval_ = minIdleInterval;
    currentMaxIdleInterval_ = maxIdleInterval;
    hasCollectionCoord_ = false;
    collectionCoord_ = {};
    currentCellCoord_ = piece->Cell() != nullptr ? piece->Cell()->coord() : Coord{};
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    // Posed at once, so the skeleton is off while the drop waits for its first idle.
    StartFiber(board != nullptr && board->ShouldDisablePieceIdleAnimations() ? PlayStaticAnimation()
                                                                             : PoseAndLoopIdle());
    Own(GetVisualPiece()->Landed.Subscribe([this] { OnLanded(); }));
    // A drop placed near its collector idles near it from the start.
    OnPrimaryCellChanged();
}

// Ends the running routine first, so that two never drive the same skeleton. The extra step runs
// the new one up to its first wait now, not at the next update.
void VisualDrop::StartFiber(Fibers::Routine routine) {
    animFiber_.Terminate();
    animFiber_.Start(std::move(routine));
    animFiber_.Step();
}

void VisualDrop::FetchCollectionPoint() {
    if (dropCollectorSystem_ == nullptr) return;
    if (const ICell* cell = dropCollectorSystem_->GetCollectionCellInColumn(currentCellCoord_.x)) {
        collectionCoord_ = cell->coord();
        hasCollectionCoord_ = true;
    }
}

// Being near is kept until the next binding: once set, later moves return at the first check, so
// the intervals are halved only once per drop.
void VisualDrop::OnPrimaryCellChanged() {
    const IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    if (piece == nullptr || piece->Cell() == nullptr || isNearCollection_) return;
    currentCellCoord_ = piece->Cell()->coord();
    // The collector is looked up again only when the drop has changed column or none is known yet.
    if (!hasCollectionCoord_ || currentCellCoord_.x != collectionCoord_.x) FetchCollectionPoint();
    if (!hasCollectionCoord_) return;
    // Counts rows above the collector: a drop at y = 5 over a collector at y = 3 gives 2. It is
    // near from 1 up to and including AlternateIdleDistance; on the collector's own row or below
    // it is not.
    const std::int32_t above = currentCellCoord_.y - collectionCoord_.y;
    if (above <= 0 || above > AlternateIdleDistance) return;
    isNearCollection_ = true;
    // A range of 4 to 8 seconds becomes 2 to 4. LoopIdle reads these fields each time round, so a
    // pause already under way keeps its old length.
    currentMinIdleInterval_ = std::max(currentMinIdleInterval_ / 2.0f, 0.0f);
    currentMaxIdleInterval_ = std::max(currentMaxIdleInterval_ / 2.0f, 0.0f);
}

Fibers::Routine VisualDrop::PoseAndLoopIdle() {
    co_yield PlayStaticAnimation();
    co_yield LoopIdle();
}

// Has no exit of its own and runs until StartFiber or the owner ends it, so nothing placed after a
// wait on it would run.
Fibers::Routine VisualDrop::LoopIdle() {
    KorvaneModules::Random::EngineRandom random;
    while (true) {
        co_yield Fibers::FiberHelper::Wait(
            random.RangeFloat(currentMinIdleInterval_, currentMaxIdleInterval_));
        co_yield PlayIdleAnimation();
        co_yield PlayStaticAnimation();
    }
}

Fibers::Routine VisualDrop::PlayIdleAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    // The skeleton is off between idles, so it is switched on and given a frame before the
    // animation starts.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    auto entry = SpineExtensions::PlayAnimation(
        *skeleton, 0, isNearCollection_ ? idleNearCollectionAnimation : idleAnimation, false);
    if (entry != nullptr) entry->SetTimeScale(idleAnimationScale);
    co_yield SpineExtensions::WaitForEnd(entry);
}

Fibers::Routine VisualDrop::PlayStaticAnimation() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    SpineExtensions::PlayAnimation(*skeleton, 0, staticAnimation, false);
    // The pose needs the skeleton running to be applied, so two frames pass before it is switched
    // off. Without them the drop could freeze on the last frame of its idle.
    co_yield Fibers::FiberHelper::WaitForFrames(2);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Plays the fall once for its full length, switches the skeleton off and carries on with the idle
// loop. That loop opens with a pause, so the drop rests in the fall's last pose until its next
// idle.
Fibers::Routine VisualDrop::PlayFallAndGoIdle() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    SpineExtensions::PlayAnimation(*skeleton, 0, fallAnimation, false);
    co_yield Fibers::FiberHelper::Wait(Length(*skeleton, fallAnimation));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    co_yield LoopIdle();
}

} // namespace BoardEngine
