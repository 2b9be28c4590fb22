/*
 * Drives the jar's looks, effects and sounds from the hit points of its piece. Two components
 * subscribe to the same health signal on their own: one switches the closed and opened objects and
 * spawns effects, the other plays sounds. What takes time, such as the bounce or the delayed pour,
 * runs in a fiber that each component steps from its Update. Both treat one hit point as the break
 * and zero as the end.
 */
#include "board/visuals/jam_jar/VisualJamJar.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

void VisualJamJar::OnInitialized() {
    HealthState* health = GetVisualPiece()->Piece()->GetState<HealthState>();
    // A piece without health counts as zero: both looks are hidden and no fiber starts.
    const std::int32_t hitPoints = health != nullptr ? health->HitPoints() : 0;
    if (health != nullptr)
        Own(health->HitPointsChanged().Subscribe(
            [this](std::int32_t, std::int32_t current) { OnHitPointsChanged(current); }));
    // Shipped jars may start with more than two hit points; they stay closed until the break.
    if (Engine::GameObject* closed = twoHpObject.get()) closed->SetActive(hitPoints >= 2);
    if (Engine::Skeletal::SkeletonAnimation* opened = oneHpSpine.get())
        opened->gameObject()->SetActive(hitPoints == 1);
    // Ends what an earlier initialization left running, so an old bounce cannot go on over the new
    // state.
    animFiber_.Terminate();
    if (hitPoints == 1) animFiber_.Start(RunResting());
}

// A step from 3 to 2 matches neither branch, so the closed look simply stays. A drop from 3
// straight to 0 hides it and spawns the last effect without ever opening the jar.
void VisualJamJar::OnHitPointsChanged(std::int32_t current) {
    if (Engine::GameObject* closed = twoHpObject.get()) closed->SetActive(current >= 2);
    if (current == 1) {
        // The opened object has been inactive since initialization, so it is switched on before
        // its bounce starts.
        if (Engine::Skeletal::SkeletonAnimation* opened = oneHpSpine.get())
            opened->gameObject()->SetActive(true);
        animFiber_.Start(RunBounce());
        SpawnEffect(twoHpToOneHpEffect);
    } else if (current == 0) {
        SpawnEffect(oneHpToZeroHpEffect);
    }
}

void VisualJamJar::SpawnEffect(const Engine::GameObject* effect) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    const Engine::Vector3 p = transform()->localPosition();
    // The effect sits one unit below the jar's z, but never above -1: z 0 gives -1, z -3 gives -4
    // and z 5 gives -1.
    board->EffectsPool()->SpawnEffectInstance(*effect, {p.x, p.y, std::min(p.z - 1.0f, -1.0f)},
                                              gameObject()->layer(), nullptr, {});
}

// Holds the opened jar still: the skeleton is posed at time zero of the bounce, stays enabled
// across one yield, then is disabled so that it keeps the pose.
Fibers::Routine VisualJamJar::RunResting() {
    Engine::Skeletal::SkeletonAnimation* opened = oneHpSpine.get();
    if (opened == nullptr) co_return;
    SpineBoardUtils::SetEnabledStateAndAnimationTime(*opened, true, bounceAnimation, 0.0f, false);
    co_yield nullptr;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(opened, false, false);
}

// Enables the skeleton for the length of one bounce without looping, then disables it again, as it
// is at rest.
Fibers::Routine VisualJamJar::RunBounce() {
    Engine::Skeletal::SkeletonAnimation* opened = oneHpSpine.get();
    if (opened == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(opened, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*opened, 0, bounceAnimation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(opened, false, false);
}

void VisualJamJarSFX::OnInitialized() {
    if (HealthState* health = GetVisualPiece()->Piece()->GetState<HealthState>())
        Own(health->HitPointsChanged().Subscribe(
            [this](std::int32_t, std::int32_t current) { OnHitPointsChanged(current); }));
}

// Hits that leave two or more make no sound here.
void VisualJamJarSFX::OnHitPointsChanged(std::int32_t current) {
    if (current == 1) {
        Play(breakSound);
        fiber_.Start(RunPouredSound());
    } else if (current == 0) {
        Play(explosionSound);
    }
}

void VisualJamJarSFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    VisualBoard* board = GetVisualBoard();
    if (sound != nullptr && board != nullptr) board->SoundPlayer().Play(sound);
}

// The wait advances only while Update steps the fiber, and OnDestroy ends it, so a jar destroyed
// within the delay never plays the pour.
Fibers::Routine VisualJamJarSFX::RunPouredSound() {
    co_yield Fibers::FiberHelper::Wait(pouredSoundDelay);
    Play(pouredSound);
}

} // namespace BoardEngine
