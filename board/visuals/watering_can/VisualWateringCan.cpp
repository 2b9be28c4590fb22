/*
 * Plays a watering can's animations and effects from its hit points. The idle loop and the wait
 * after a hit are two manual fibers that Update steps, and both play on track 0 of the same
 * skeleton. A hit therefore ends the idle loop first; once the hit animation completes, AfterHit
 * restores the stage loop and starts idling again.
 */
#include "board/visuals/watering_can/VisualWateringCan.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/watering_can/WateringCan.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Gives null past the end of the list, which lets callers skip a missing animation. The pointer
// refers into the vector, so it must not outlive a change to it.
const std::string* At(const std::vector<std::string>& names, std::size_t index) {
    return index < names.size() ? &names[index] : nullptr;
}

} // namespace

bool VisualWateringCan::Validate() const {
    if (healthStageAnimations.size() >= 2 && !hitAnimations.empty() && idleAnimations.size() >= 2)
        return true;
    KorvaneModules::KorvaneLogging::Log::Error(ElementViews::LogCategory::Instance(), [] {
        return std::string("The watering can needs two stage animations, a hit and two idles; the missing "
                           "ones play nothing.");
    });
    return false;
}

// An unbound can reads as 0 hit points, which ends the idle loop and makes OnHitTaken return
// early.
std::int32_t VisualWateringCan::HitPoints() const {
    return state_ != nullptr ? state_->HitPoints() : 0;
}

void VisualWateringCan::OnInitialized() {
    // Routines from an earlier binding must stop before the state they read is replaced.
    idleAnimFiber_.Terminate();
    hitFiber_.Terminate();
    state_ = GetVisualPiece()->Piece()->GetState<WateringCanState>();
    if (state_ != nullptr) Own(state_->HitTaken().Subscribe([this] { OnHitTaken(); }));
    Own(GetVisualPiece()->Landed.Subscribe([this] { VisualPieceOnLanded(); }));
    // The stage has to be looping already, because the idle routine begins with a pause and plays
    // nothing until it is over.
    ShowInitialHp();
    VisualBoard* board = GetVisualBoard();
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    idleDisabled_ = board != nullptr && board->ShouldDisablePieceIdleAnimations();
    if (!idleDisabled_) StartIdleLoop(false);
}

void VisualWateringCan::Update() {
    if (!idleAnimFiber_.IsTerminated()) idleAnimFiber_.Step();
    if (!hitFiber_.IsTerminated()) hitFiber_.Step();
}

void VisualWateringCan::OnDisable() {
    idleAnimFiber_.Terminate();
    hitFiber_.Terminate();
}

void VisualWateringCan::ShowInitialHp() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    // Two or more hit points pick the first stage, anything lower the second: a can at 3 keeps its
    // look at 2 and changes at 1.
    if (const std::string* stage = At(healthStageAnimations, HitPoints() >= 2 ? 0 : 1))
        SpineExtensions::PlayAnimation(*skeleton, 0, *stage, true);
}

void VisualWateringCan::StartIdleLoop(bool stepAtOnce) {
    idleAnimFiber_.Start(IdleAnimationLoop());
    if (stepAtOnce) idleAnimFiber_.Step();
}

Fibers::Routine VisualWateringCan::IdleAnimationLoop() {
    while (HitPoints() >= 1) {
        co_yield Fibers::FiberHelper::Wait(
            ViewRandomOf(GetVisualBoard()).RangeFloat(minIdleTime, maxIdleTime));
        // The can may have lost its last point during the pause, so the hit points are read again
        // after each wait.
        if (HitPoints() < 1) co_return;
        const bool lastPoint = HitPoints() == 1;
        Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
        const std::string* idle = At(idleAnimations, lastPoint ? 1 : 0);
        if (skeleton != nullptr && idle != nullptr) {
            // Played once in place of the looping stage on the same track, which is why
            // ShowInitialHp has to bring the stage back afterwards.
            auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, *idle, false);
            if (lastPoint) SpawnParticleEffect(hp1IdleParticleEffect);
            if (entry != nullptr) co_yield SpineExtensions::WaitForEnd(std::move(entry));
        }
        if (HitPoints() < 1) co_return;
        ShowInitialHp();
    }
}

void VisualWateringCan::OnHitTaken() {
    // Left running, the idle loop would play over the hit animation on track 0 when its pause ran
    // out.
    idleAnimFiber_.Terminate();
    // A dying can plays nothing more; a hit animation already running still ends in its stage.
    if (HitPoints() <= 0) return;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    const std::string* hit = At(hitAnimations, 0);
    if (skeleton != nullptr && hit != nullptr) {
        hitFiber_.Start(AfterHit(SpineExtensions::PlayAnimation(*skeleton, 0, *hit, false)));
        hitFiber_.Step();
    }
    SpawnParticleEffect(firstHitParticleEffect);
}

Fibers::Routine VisualWateringCan::AfterHit(std::shared_ptr<Engine::Skeletal::TrackEntry> hit) {
    if (hit == nullptr) co_return;
    while (!hit->IsComplete()) {
        co_yield Fibers::FiberHelper::WaitForFrames(1);
        // An entry that ended or was disposed has lost the track to something else, so the routine
        // leaves the skeleton alone. The test comes straight after the wait, before the loop asks
        // the entry again whether it is complete.
        if (hit->HasEnded() || hit->IsDisposed()) co_return;
    }
    ShowInitialHp();
    // Update steps the idle fiber before the hit fiber, so without this immediate step the new
    // loop's pause would begin a frame later.
    if (!idleDisabled_) StartIdleLoop(true);
}

void VisualWateringCan::SpawnParticleEffect(const Engine::GameObject* effect) {
    IVisualBoardPool* pool = visualBoardPool;
    if (effect == nullptr || pool == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Puts the effect at least 1 below the can's own z and no higher than -1: z 0 gives -1, z -3
    // gives -4, and z 5 also gives -1.
    at.z = std::min(at.z - 1.0f, -1.0f);
    pool->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

} // namespace BoardEngine
