/*
 * Limits how many effects seekers and box bursts may start, and spawns the permitted ones from the
 * visual board's effects pool. A seeker first asks for a lock, its spawn calls then check for that
 * lock, and it gives the lock back when done. Box bursts need no lock: each accepted burst raises
 * a counter, and a fiber lowers it again after a delay. The system at the end creates this budget
 * and the seeker sounds when the board initialises it.
 */
#include "board/visuals/fireworks/VisualFireworksSystem.h"

#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/effects/TrailEffects.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>

namespace BoardEngine {

IVisualBoardPool* VisualFireworksVFXSystem::Pool() const {
    return visualBoard_ != nullptr ? visualBoard_->EffectsPool() : nullptr;
}

void VisualFireworksVFXSystem::SetVFXLock(const SeekerPropellerMovementState* state) {
    // The count is tested before the push: with 45 held a 46th is still taken, with 46 the next is
    // turned away. The refusal is silent, and shows only through HaveVFXLock or a spawn that
    // yields nothing.
    if (static_cast<std::int32_t>(allowedVisualEffects_.size()) > SEEKER_EFFECTS_LIMIT) return;
    allowedVisualEffects_.push_back(state);
}

bool VisualFireworksVFXSystem::HaveVFXLock(const SeekerPropellerMovementState* state) const {
    return std::find(allowedVisualEffects_.begin(), allowedVisualEffects_.end(), state) !=
           allowedVisualEffects_.end();
}

void VisualFireworksVFXSystem::ReleaseVFXLock(const SeekerPropellerMovementState* state) {
    const auto found = std::find(allowedVisualEffects_.begin(), allowedVisualEffects_.end(), state);
    // Removes one entry, so a state that was added twice needs two releases. Releasing a state
    // that was refused a lock does nothing.
    if (found != allowedVisualEffects_.end()) allowedVisualEffects_.erase(found);
}

SeekerTrailEffect* VisualFireworksVFXSystem::SpawnSeekerTrailEffect(
    const Engine::GameObject* boardEffect, Engine::Vector3 worldPosition, int layer,
    Engine::Transform* sparksTrailTarget, const SeekerPropellerMovementState* state) {
    // Callers have to accept null: it is the normal answer for a seeker that got no lock, as well
    // as for a missing template or pool.
    if (boardEffect == nullptr || Pool() == nullptr || !HaveVFXLock(state)) return nullptr;
    return Pool()->SpawnEffectInstanceInWorldSpace<SeekerTrailEffect>(*boardEffect, worldPosition, layer,
                                                                      nullptr, {sparksTrailTarget});
}

void VisualFireworksVFXSystem::SpawnBoardParticleEffect(const Engine::GameObject* boardEffect,
                                                        Engine::Vector3 worldPosition, int layer,
                                                        const SeekerPropellerMovementState* state) {
    if (boardEffect == nullptr || Pool() == nullptr || !HaveVFXLock(state)) return;
    if (BoardEffect* effect =
            Pool()->SpawnEffectInstanceInWorldSpace(*boardEffect, worldPosition, layer, nullptr, {}))
        effect->gameObject()->SetActive(true);
}

void VisualFireworksVFXSystem::SpawnBoxEffect(const std::vector<const Engine::GameObject*>& hitEffects,
                                              Engine::Vector3 position, std::uint32_t seed,
                                              int gameObjectLayer) {
    // Counts whole bursts, not the effects in them: a burst with two hit effects adds 1. Over the
    // limit the burst is dropped, not delayed.
    if (spawnedBoxEffectsCounter_ > SPAWNED_BOX_EFFECTS_LIMIT) return;
    ++spawnedBoxEffectsCounter_;
    for (const Engine::GameObject* effect : hitEffects)
        SpawnEffect(effect, position, seed, gameObjectLayer);
    // Finished countdowns are cleared out here, when the next burst is accepted. A running one
    // must stay, since destroying its fiber would leave its burst counted for good.
    std::erase_if(countdowns_,
                  [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
    // Held by pointer so that a fiber keeps its address while the vector grows or closes gaps.
    countdowns_.push_back(std::make_unique<Fibers::Fiber>());
    countdowns_.back()->Start(UncountBoxEffect());
}

Fibers::Routine VisualFireworksVFXSystem::UncountBoxEffect() {
    co_yield Fibers::FiberHelper::Wait(SPAWNED_BOX_REMOVE_DELAY);
    --spawnedBoxEffectsCounter_;
}

void VisualFireworksVFXSystem::SpawnEffect(const Engine::GameObject* boardParticleEffect,
                                           Engine::Vector3 position, std::uint32_t seed,
                                           int gameObjectLayer) {
    if (boardParticleEffect == nullptr || Pool() == nullptr) return;
    // The seed is captured by value and handed to the effect through the set-up callback. Unlike
    // the seeker effects, this one is not placed in world space.
    Pool()->SpawnEffectInstance<BoardParticleEffect>(
        *boardParticleEffect, position, gameObjectLayer,
        [seed](BoardParticleEffect& effect) { effect.SetSeed(seed); }, {});
}

// Defined here because deleting through the unique_ptr members needs their complete types.
VisualFireworksSystem::~VisualFireworksSystem() = default;

void VisualFireworksSystem::Initialize(GameBoard& /*gameBoard*/, VisualBoard& visualBoard) {
    // Both parts exist only from here on, so the getters return null before this. The copy
    // constructor leaves them out, and a copied system needs its own Initialize.
    seekerSFXSystem_ = std::make_unique<VisualSeekerSFXSystem>([] { return Engine::Time::time(); });
    fireworksVFXSystem_ = std::make_unique<VisualFireworksVFXSystem>(&visualBoard);
}

} // namespace BoardEngine
