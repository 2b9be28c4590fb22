/*
 * Shows a rock's damage by following its HealthState. OnInitialized poses the skeleton for the
 * current hit points and subscribes to changes; a drop then goes through PieceOnWasHit, which
 * spawns the break effect and starts the hit animation. Both poses and hit animations run on
 * animFiber_, which moves forward only through Update. VisualRockSFX listens to the same health on
 * its own, and effects, animations and sounds are all picked by the hit points left after the
 * change.
 */
#include "board/visuals/rock/VisualRock.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// A null effect needs no location. With three effects and two locations, the report names the
// effect for 2 hit points.
std::vector<std::string> VisualRock::LayoutErrors() const {
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < hitStateRemovalEffects.size(); ++i)
        if (hitStateRemovalEffects[i] != nullptr &&
            (i >= hitStateEffectLocations.size() || hitStateEffectLocations[i].get() == nullptr))
            errors.push_back("the effect for " + std::to_string(i) + " hit points has no location");
    return errors;
}

// The first match wins if a value is listed twice. The pointer leads into hitAnimations, so it
// must not be kept across a change to that list.
const VisualRock::HitAnimation* VisualRock::TryGetHitAnimation(std::int32_t hitPoints) const {
    const auto found = std::find_if(hitAnimations.begin(), hitAnimations.end(),
                                    [&](const HitAnimation& a) { return a.toHitPoints == hitPoints; });
    return found != hitAnimations.end() ? &*found : nullptr;
}

void VisualRock::OnInitialized() {
    // Ends an animation left from an earlier binding before the new piece's health is read.
    animFiber_.Terminate();
    IPiece* piece = GetVisualPiece()->Piece();
    VisualBoard* board = GetVisualBoard();
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    pieceHealth_ = piece->GetState<HealthState>();
    // Read from the hit points: the destroying hit releases the view before its hit event.
    if (pieceHealth_ != nullptr)
        Own(pieceHealth_->HitPointsChanged().Subscribe([this](std::int32_t previous, std::int32_t current) {
            if (current < previous) PieceOnWasHit();
        }));
    // A piece without health counts as having 0 hit points and takes that pose.
    currentHitPoints_ = pieceHealth_ != nullptr ? pieceHealth_->HitPoints() : 0;
    animFiber_.Start(SetToEndOfAnimation(currentHitPoints_));
}

void VisualRock::Update() {
    if (!animFiber_.IsTerminated()) animFiber_.Step();
}

void VisualRock::PieceOnWasHit() {
    // Knocked off the board: no more hit reactions.
    if (gameObject()->GetComponent<IVisualPieceDestructionHandler>() != nullptr) return;
    currentHitPoints_ = pieceHealth_ != nullptr ? pieceHealth_->HitPoints() : 0;
    // A hit from 3 to 2 uses index 2. A negative count would become a huge index here, so the sign
    // is tested before the lists are read.
    const auto index = static_cast<std::size_t>(currentHitPoints_);
    if (currentHitPoints_ >= 0 && index < hitStateRemovalEffects.size() &&
        hitStateRemovalEffects[index] != nullptr && index < hitStateEffectLocations.size() &&
        visualBoardPool != nullptr) {
        if (Engine::GameObject* location = hitStateEffectLocations[index].get()) {
            // The effect position is expressed in the space of the piece view's parent; a view
            // without a parent keeps the world position.
            Engine::Transform* boardSpace = GetVisualPiece()->transform()->parent();
            Engine::Vector3 at = boardSpace != nullptr
                                     ? boardSpace->InverseTransformPoint(location->transform()->position())
                                     : location->transform()->position();
            // Moves the effect down by 1 in z and caps it at -1: -0.1 becomes -1.1, while 0.5
            // becomes -0.5 and then -1.
            at.z = std::min(at.z - 1.0f, -1.0f);
            visualBoardPool->SpawnEffectInstance(*hitStateRemovalEffects[index], at, gameObject()->layer(),
                                                 [](BoardEffect&) {}, {});
        }
    }
    // Runs even when no effect was spawned, so a missing pool or location does not stop the rock
    // from changing its look.
    animFiber_.Start(PlayHitAnimation(currentHitPoints_));
}

Fibers::Routine VisualRock::SetToEndOfAnimation(std::int32_t hitPoints) {
    const HitAnimation* entry = TryGetHitAnimation(hitPoints);
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (entry == nullptr || skeleton == nullptr) co_return;
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, entry->animation);
    // The pose is already set, so the skeleton can stay disabled until a hit needs it.
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualRock::PlayHitAnimation(std::int32_t hitPoints) {
    const HitAnimation* entry = TryGetHitAnimation(hitPoints);
    if (entry == nullptr || spine.get() == nullptr) co_return;
    // Copied because the entry points into hitAnimations, which may change while the routine is
    // suspended.
    const std::string animation = entry->animation;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), true, false);
    // The skeleton is fetched again after the wait, as it may have gone in the meantime.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(spine.get(), false, false);
}

void VisualRockSFX::OnInitialized() {
    auto* health = GetVisualPiece()->Piece()->GetState<HealthState>();
    if (health == nullptr) return;
    Own(health->HitPointsChanged().Subscribe(
        [this](std::int32_t previous, std::int32_t current) { OnHitPointsChanged(previous, current); }));
}

// Looks at the new value alone: a change from 3 to 1 plays the sound for 1 and skips the one for
// 2. A value without an entry stays silent.
void VisualRockSFX::OnHitPointsChanged(std::int32_t /*previousHitPoints*/, std::int32_t currentHitPoints) {
    const auto found = std::find_if(soundEffects.begin(), soundEffects.end(),
                                    [&](const SoundEffect& s) { return s.hitPoints == currentHitPoints; });
    VisualBoard* board = GetVisualBoard();
    if (found != soundEffects.end() && found->soundEffectAsset != nullptr && board != nullptr)
        board->SoundPlayer().Play(found->soundEffectAsset);
}

} // namespace BoardEngine
