/*
 * Splits the popsicle view into three components that work from one piece. VisualPopsicles follows
 * the container's state, drives the skeleton and calls VisualPopsiclesEffects for effects and
 * mist, while PopsiclesSFX subscribes to the state by itself. The public references, names and
 * sounds are wiring set by the template builder, and the copy constructors carry over just that. A
 * copy therefore starts without state, pool or running animation and gets its own when it is
 * initialized.
 */
#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class IVisualBoardPool;
class TwoStageItemsContainerState;

// The popsicles' lid-break and destroy effects, and the mist around them.
class VisualPopsiclesEffects final : public Engine::ScriptBehaviour {
public:
    VisualPopsiclesEffects() = default;
    VisualPopsiclesEffects(const VisualPopsiclesEffects& other)
        : ScriptBehaviour(other), effectOffset(other.effectOffset), maxHpHitEffect(other.maxHpHitEffect),
          destroyEffect(other.destroyEffect), mistEffectObject(other.mistEffectObject) {}

    Engine::Vector3 effectOffset{0.0f, 0.0f, -1.0f};
    // Plain pointers to effect templates, not owned here. Null means that no effect is spawned for
    // that event.
    const Engine::GameObject* maxHpHitEffect = nullptr;
    const Engine::GameObject* destroyEffect = nullptr;
    Engine::Ref<Engine::GameObject> mistEffectObject;
    // Set by VisualPopsicles on each binding and left out of the copy constructor, so a copy
    // cannot spawn into the pool of its source.
    IVisualBoardPool* visualBoardPool = nullptr;

    void Initialize(IVisualBoardPool* pool) { visualBoardPool = pool; }
    void SetMistVfxActive(bool isEnabled);
    void PlayContainerOpenVfx() { SpawnEffectInstance(maxHpHitEffect); }
    void PlayDestroyVfx() { SpawnEffectInstance(destroyEffect); }
    void SpawnEffectInstance(const Engine::GameObject* boardEffect);
};

// The popsicles' skeleton: a resting pose per stage, a landing or a hit animation per event.
class VisualPopsicles final : public VisualComponent {
public:
    VisualPopsicles() = default;
    // Leaves out state_ and fiber_: a copy must not follow the source's piece or carry on its
    // animation.
    VisualPopsicles(const VisualPopsicles& other)
        : VisualComponent(other), spine(other.spine), popsiclesEffects(other.popsiclesEffects),
          hitAnimations(other.hitAnimations), landAnimations(other.landAnimations) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    Engine::Ref<VisualPopsiclesEffects> popsiclesEffects;
    // Entry n - 1 leads into n hit points left.
    std::vector<std::string> hitAnimations;
    // Entry n - 1 for an open container with n hit points, entry n for a closed one.
    std::vector<std::string> landAnimations;

    void OnContainerOpened();
    void OnItemRemoved();
    void OnLandAnimation();
    // True while a landing or hit routine has not ended. Setting a resting pose does not count, as
    // it uses no routine.
    bool IsRunning() const { return !fiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    // The fiber is in the manual bucket, so besides the first step in Run this is what moves it
    // on. Without it an animation's routine would never see its end.
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    // Drops the routine, so a view that is disabled halfway does not pick up the old animation
    // when it is enabled again.
    void OnDisable() override { fiber_.Terminate(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void Run(Fibers::Routine routine);
    Fibers::Routine PlayHitAnimation(std::int32_t currentHitPoints);
    Fibers::Routine PlayLandAnimation(std::int32_t currentHitPoints);
    Fibers::Routine PlayUntilComplete(std::string animation);
    void SetLandAnimationAndSkipToLastFrame(std::int32_t currentHitPoints);
    void SetToLastFrameOfMaxHpLand();
    void PoseAtEnd(const std::string& animation);
    void SetSpineEnabled(bool isEnabled);

    // Not owned. Stays null when the piece has no such state, so the event handlers test it first.
    TwoStageItemsContainerState* state_ = nullptr;
    // Landings and hits share this one fiber, as they all play on the same skeleton track.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// The lid-break sound, and the collect sound for each item taken.
class PopsiclesSFX final : public VisualComponent {
public:
    PopsiclesSFX() = default;
    PopsiclesSFX(const PopsiclesSFX& other)
        : VisualComponent(other), breakLidSound(other.breakLidSound), collectSound(other.collectSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> breakLidSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> collectSound;

protected:
    void OnInitialized() override;

private:
    // Silent when the view has no board or the sound was not set.
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);

    // Looked up separately from the one in VisualPopsicles, so neither component needs the other.
    TwoStageItemsContainerState* state_ = nullptr;
};

} // namespace BoardEngine
