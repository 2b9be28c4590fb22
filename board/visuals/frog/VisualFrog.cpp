/*
 * Animates frogs on the board through three parts driven by game signals. Each frog's view runs a
 * single fiber on its skeleton: an endless idle loop that a landing, hop or tap interrupts with a
 * one-shot animation, after which idling resumes. The sound component listens for hops and for its
 * piece's removal. A board-wide system answers the start of a hop by starting the frog's animation
 * and registering itself as the mover of both pieces, and withdraws when the hop ends, so each
 * start signal needs its end signal.
 */
#include "board/visuals/frog/VisualFrog.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/Overlay.h"
#include "board/rules/frog/Frog.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// ---- the frog's skeleton ---------------------------------------------------------------------

void VisualFrog::OnInitialized() {
    // Without a board or a gravity system only the landing animation is lost; the idles still run.
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->Board() != nullptr)
        if (auto* gravity = board->Board()->GetSystem<IGravitySystem>())
            Own(gravity->PieceLanded().Subscribe([this](IPiece* piece) { OnPieceLanded(piece); }));
    // The still pose goes on before the skeleton is switched off, the same order PlayAnimation
    // uses when it ends.
    ResetToInitialIdle();
    if (auto* skeleton = skeletonAnimation.get()) SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    animationFiber_.Start(PlayIdleAnimation(initialIdleDelay));
}

void VisualFrog::ResetToInitialIdle() {
    if (auto* skeleton = skeletonAnimation.get())
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, idleAnimationName);
}

std::string VisualFrog::CurrentAnimation() const {
    auto* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) return {};
    const auto entry = skeleton->AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : std::string();
}

// The running routine is ended first, so two never drive the skeleton at once. It may stop in
// mid-animation with the skeleton enabled; the next PlayAnimation enables it anyway and starts its
// own animation on the same track.
void VisualFrog::Restart(Fibers::Routine routine) {
    animationFiber_.Terminate();
    animationFiber_.Start(std::move(routine));
}

// The signal belongs to the board's gravity system, not to this piece, so landings of other pieces
// are filtered out.
void VisualFrog::OnPieceLanded(IPiece* piece) {
    if (GetVisualPiece() != nullptr && piece == GetVisualPiece()->Piece())
        Restart(PlayOneShotAnimation(fallAnimationName));
}

// A null cell counts as one without an overlay, so with both null the plain jump plays.
void VisualFrog::Jump(const ICell* from, const ICell* to) {
    // The destination decides first: a hop between two overlay cells lands in one.
    const std::string& name =
        to != nullptr && to->HasComponentInAnyLayer<Overlay>()       ? jumpToOverlayAnimationName
        : from != nullptr && from->HasComponentInAnyLayer<Overlay>() ? jumpFromOverlayAnimationName
                                                                     : jumpAnimationName;
    Restart(PlayOneShotAnimation(name));
}

Fibers::Routine VisualFrog::RunCustomVisuals(VisualPiece*, VisualBoard*) {
    // A tap neither restarts its own reaction nor cuts off a plain hop.
    const std::string current = CurrentAnimation();
    if (current.empty() || (current != tapAnimationName && current != jumpAnimationName))
        Restart(PlayOneShotAnimation(tapAnimationName));
    // The reaction runs on the view's own fiber; this routine ends without waiting for it.
    co_return;
}

// The name is taken by value because the routine lives on after the call that made it, and a
// reference could dangle across a yield. The skeleton is enabled just for the animation: enable,
// play once on track 0, wait for the end, restore the still pose, disable.
Fibers::Routine VisualFrog::PlayAnimation(std::string animationName) {
    auto* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animationName, false));
    ResetToInitialIdle();
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

// Never finishes by itself; Restart or OnDestroy ends it. The given delay applies once, before the
// first idle, and idleRepeatDelay after each idle, with a negative value raised to zero.
Fibers::Routine VisualFrog::PlayIdleAnimation(Range<float> delay) {
    co_yield Fibers::FiberHelper::Wait(RangeExtension::GetRandom(ViewRandomOf(GetVisualBoard()), delay));
    for (;;) {
        co_yield PlayAnimation(idleAnimationName);
        // Without a skeleton the loop still yields, so it never spins within one frame.
        co_yield Fibers::FiberHelper::Wait(
            std::max(RangeExtension::GetRandom(ViewRandomOf(GetVisualBoard()), idleRepeatDelay), 0.0f));
        if (skeletonAnimation.get() == nullptr) co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
}

// Runs on into the endless idle loop, so nothing else has to bring the idles back after a
// one-shot.
Fibers::Routine VisualFrog::PlayOneShotAnimation(std::string animationName) {
    co_yield PlayAnimation(std::move(animationName));
    co_yield PlayIdleAnimation(idleDelayAfterAnimation);
}

// ---- the frog's sounds -----------------------------------------------------------------------

void VisualFrogSFX::OnInitialized() {
    // Without a frog system there is no hop sound, but the removal sound is still hooked up.
    IPiece* piece = GetVisualPiece()->Piece();
    if (auto* frogs = piece->GameBoard().GetSystem<FrogSystem>())
        Own(frogs->FrogSwapStarted().Subscribe([this](const FrogJumpGroup& g) { OnFrogSwapStarted(g); }));
    Own(piece->Removed().Subscribe([this] { OnPieceRemoved(); }));
}

void VisualFrogSFX::OnFrogSwapStarted(const FrogJumpGroup& group) {
    // The frog system's signal also reports other frogs' hops; without this test one hop would
    // sound once per frog on the board.
    if (GetVisualPiece() == nullptr || group.FrogPiece() != GetVisualPiece()->Piece()) return;
    // On the shared pool: the sound is not the view's and plays even if the view goes first; the
    // board may go too, so the routine holds it weakly.
    Fibers::FiberCtrl::Pool().Run(
        PlayDelayedSound(Engine::Ref<VisualBoard>(GetVisualBoard()), jumpSoundDelay, jumpSound), false);
}

void VisualFrogSFX::OnPieceRemoved() {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && collectSound != nullptr)
        board->SoundPlayer().Play(collectSound);
}

// Static, with its values passed by value, so nothing of the view is touched after the wait.
Fibers::Routine VisualFrogSFX::PlayDelayedSound(Engine::Ref<VisualBoard> board, float delay,
                                                std::shared_ptr<const AudioCore::SoundEffectAsset> sound) {
    co_yield Fibers::FiberHelper::Wait(delay);
    if (VisualBoard* alive = board.get(); alive != nullptr && sound != nullptr)
        alive->SoundPlayer().Play(sound);
}

// ---- the hop across the board ----------------------------------------------------------------

void VisualFrogSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    auto* frogs = gameBoard.GetSystem<FrogSystem>();
    if (frogs == nullptr) return;
    subscriptions_.push_back(
        frogs->FrogSwapStarted().Subscribe([this](const FrogJumpGroup& g) { OnFrogSwapStarted(g); }));
    subscriptions_.push_back(
        frogs->FrogSwapEnded().Subscribe([this](const FrogJumpGroup& g) { OnFrogSwapEnded(g); }));
}

// Both views get this system as their mover, but only the frog gets the depth offset, which draws
// it in front of the piece it passes. The two are handled apart, so a missing view on one side
// does not stop the other.
void VisualFrogSystem::OnFrogSwapStarted(const FrogJumpGroup& group) {
    if (visualBoard_ == nullptr) return;
    if (VisualPiece* frog =
            group.FrogPiece() != nullptr ? visualBoard_->GetVisualPiece(group.FrogPiece()) : nullptr) {
        if (auto* skeleton = frog->gameObject()->GetComponent<VisualFrog>()) {
            const ICells& cells = group.FrogPiece()->GameBoard().Cells();
            skeleton->Jump(cells.Get(group.BusyStateFrog()->From, CellsFilter::AllCells),
                           cells.Get(group.BusyStateFrog()->To, CellsFilter::AllCells));
        } else if (!reportedMissingFrogView_) {
            // The hop still moves the view; only the frog's own animation is missing.
            reportedMissingFrogView_ = true;
            KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [&] {
                return "The view of frog piece '" + group.FrogPiece()->Definition().Id() +
                       "' has no VisualFrog: its hops show no animation.";
            });
        }
        if (PositionDirect* strategy = frog->PositioningStrategy()) {
            strategy->RegisterAnimator(this);
            strategy->RegisterDepthOffsetProvider(this);
        }
    }
    if (VisualPiece* target =
            group.TargetPiece() != nullptr ? visualBoard_->GetVisualPiece(group.TargetPiece()) : nullptr)
        if (PositionDirect* strategy = target->PositioningStrategy()) strategy->RegisterAnimator(this);
}

// Looks the views up afresh, as either may have gone since the start. The depth offset has to be
// withdrawn too, or the frog would stay in front after its hop.
void VisualFrogSystem::OnFrogSwapEnded(const FrogJumpGroup& group) {
    if (visualBoard_ == nullptr) return;
    if (VisualPiece* frog =
            group.FrogPiece() != nullptr ? visualBoard_->GetVisualPiece(group.FrogPiece()) : nullptr)
        if (PositionDirect* strategy = frog->PositioningStrategy()) {
            strategy->UnregisterAnimators();
            strategy->UnregisterDepthOffsetProvider(this);
        }
    if (VisualPiece* target =
            group.TargetPiece() != nullptr ? visualBoard_->GetVisualPiece(group.TargetPiece()) : nullptr)
        if (PositionDirect* strategy = target->PositioningStrategy()) strategy->UnregisterAnimators();
}

void VisualFrogSystem::Move(VisualPiece& visualPiece, Engine::Vector3 from, Engine::Vector3 to,
                            Engine::Vector3, float positionNormalized) {
    // Clamped so that the piece cannot overshoot: from y 2 to y 3, a progress of 0.25 gives 2.25
    // and 1.2 gives 3.
    const float t = std::clamp(positionNormalized, 0.0f, 1.0f);
    visualPiece.transform()->SetLocalPosition(
        {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
}

} // namespace BoardEngine
