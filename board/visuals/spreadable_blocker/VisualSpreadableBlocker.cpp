#include "board/visuals/spreadable_blocker/VisualSpreadableBlocker.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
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

namespace {

// Time an animation takes at a given play speed: a length of 2 at scale 0.5 gives 4. A scale of
// zero or less is ignored instead of dividing by it, and a missing entry or animation gives 0.
float DurationOf(const SpineExtensions::TrackEntryPtr& entry, float scale) {
    const float length =
        entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
    return scale > 0.0f ? length / scale : length;
}

} // namespace

void VisualSpreadableBlocker::OnInitialized() {
    ShowPieceBelow(false);
    // Ends fibers left from an earlier use before the flags are reset, so an old idle loop can't
    // run on beside the new one.
    animRunner_.Terminate();
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, staticAnimationName, 0.0f);
    isPlayingTapAnimation_ = false;
    wasHit_ = false;
    IPiece* piece = GetVisualPiece()->Piece();
    Own(piece->WasHit().Subscribe([this](const HitInfo&) { OnHit(); }));
    if (auto* state = piece->GetState<SpreadableBlocker::State>())
        Own(state->PieceOvertaken().Subscribe([this](IPiece*) { OnPieceOvertaken(); }));
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations()) animRunner_.Run(RunIdleLoop());
    animRunner_.Run(SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), false, false));
}

// Stops idle, spread and tap alike. OnInitialized is the one place that starts the idle loop
// again.
void VisualSpreadableBlocker::OnDisable() {
    ShowPieceBelow(false);
    animRunner_.Terminate();
}

void VisualSpreadableBlocker::OnClicked() {
    animRunner_.Run(RunTap());
}

void VisualSpreadableBlocker::PlaySpreadAnimation() {
    animRunner_.Run(RunSpread());
}

void VisualSpreadableBlocker::ShowPieceBelow(bool isShown) {
    if (VisualNormalPiece* fake = fakeNormalPiece.get()) fake->gameObject()->SetActive(isShown);
}

void VisualSpreadableBlocker::SetPieceBelowSprite(const NormalPieceData& data) {
    if (VisualNormalPiece* fake = fakeNormalPiece.get()) {
        fake->ForceVisualIconSprite(data.targetIconName, 0.0f);
        fake->ForceVisualColor(data.targetColor);
    }
    ShowPieceBelow(true);
}

void VisualSpreadableBlocker::OnHit() {
    // Set ahead of the early return, so a hit ends the idle loop even when no effect can be
    // spawned.
    wasHit_ = true;
    VisualBoard* board = GetVisualBoard();
    if (hitEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // Smaller z is nearer the viewer. The effect sits 1 in front of the piece, and at -1 or
    // nearer: z 0.5 gives -1, z -3 gives -4.
    board->EffectsPool()->SpawnEffectInstance(*hitEffect, {p.x, p.y, std::min(p.z - 1.0f, -1.0f)},
                                              gameObject()->layer(), nullptr, {});
}

void VisualSpreadableBlocker::OnPieceOvertaken() {
    auto* state = GetVisualPiece()->Piece()->GetState<SpreadableBlocker::State>();
    // The pointer form of any_cast gives null, not an exception, when CustomData is empty or holds
    // another type.
    const auto* data = state != nullptr ? std::any_cast<NormalPieceData>(&state->CustomData) : nullptr;
    if (data == nullptr) {
        // The board-wide system stores it first; without it the growth plays over nothing.
        KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [] {
            return std::string("A spreading blocker took over a piece whose look was not kept.");
        });
    } else {
        SetPieceBelowSprite(*data);
    }
    PlaySpreadAnimation();
}

void VisualSpreadableBlocker::SetStatic() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    // Enabled just long enough to take the pose at time 0, then switched off again so that it
    // holds still.
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, staticAnimationName, 0.0f);
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
}

Fibers::Routine VisualSpreadableBlocker::RunIdleLoop() {
    KorvaneModules::Random::EngineRandom random;
    while (!wasHit_) {
        // Sorting the two bounds lets them be set in either order: 15 and 5 still wait between 5
        // and 15.
        co_yield Fibers::FiberHelper::Wait(random.RangeFloat(std::min(minIdleInterval, maxIdleInterval),
                                                             std::max(minIdleInterval, maxIdleInterval)));
        // A hit during the pause ends the loop at its next check, after this idle.
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        // The reference is read anew after each pause, since the skeleton may have gone in the
        // meantime.
        if (skeleton == nullptr) co_return;
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
        skeleton->AnimationState().ClearTracks();
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimationName, false);
        if (entry != nullptr) entry->SetTimeScale(idleAnimationScale);
        co_yield Fibers::FiberHelper::Wait(DurationOf(entry, idleAnimationScale));
        SpineBoardUtils::SetEnabledState(*skeleton, false, false);
        SetStatic();
        co_yield nullptr;
    }
}

Fibers::Routine VisualSpreadableBlocker::RunSpread() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton != nullptr) {
        SpineBoardUtils::SetEnabledStateAndAnimationTime(*skeleton, true, spreadAnimationName,
                                                         spreadStartTime, false);
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, spreadAnimationName, false);
        if (entry != nullptr) entry->SetTimeScale(spreadAnimationScale);
        co_yield SpineExtensions::WaitForEnd(entry);
    }
    // Waits for the spread to end, or comes at once when there is no skeleton to play it.
    ShowPieceBelow(false);
    if (skeleton != nullptr) co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualSpreadableBlocker::RunTap() {
    if (isPlayingTapAnimation_) co_return;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    isPlayingTapAnimation_ = true;
    // While the flag is set, further taps are dropped. The exit hook clears it even if the fiber
    // is terminated mid-wait, as by OnDisable; otherwise taps would be refused until the next
    // OnInitialized.
    co_yield Fibers::Fiber::OnExit{[this] { isPlayingTapAnimation_ = false; }};
    SpineBoardUtils::SetEnabledState(*skeleton, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, tapAnimationName, false);
    if (entry != nullptr) entry->SetTimeScale(tapAnimationScale);
    co_yield Fibers::FiberHelper::Wait(DurationOf(entry, tapAnimationScale));
    isPlayingTapAnimation_ = false;
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
    SetStatic();
    co_yield nullptr;
}

} // namespace BoardEngine
