#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class HealthState;
class IVisualBoardPool;
class VisualPiece;

// Fibers started one per call that may wait side by side; stepped by their owner and ended with it.
class OwnedFibers {
public:
    void Start(Fibers::Routine routine);
    void Step();
    void TerminateAll() { fibers_.clear(); }
    bool Empty() const { return fibers_.empty(); }

private:
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers_;
};

// The hit bursts of a pouch by stage and the glow of its last hit point; driven by VisualPouch
// on the same object.
class VisualPouchEffects final : public Engine::ScriptBehaviour {
public:
    struct PouchVFX {
        std::int32_t hitPoints = 0;
        const Engine::GameObject* hitEffect = nullptr;
        float delay = 0.0f;
    };

    VisualPouchEffects() = default;
    VisualPouchEffects(const VisualPouchEffects& other)
        : ScriptBehaviour(other), effects(other.effects), glowParticles(other.glowParticles),
          glowDelay(other.glowDelay) {}

    std::vector<PouchVFX> effects;
    Engine::Ref<Engine::ParticleSystem> glowParticles;
    float glowDelay = 0.0f;
    // The visual board's, taken by Initialize.
    IVisualBoardPool* visualBoardPool = nullptr;

    void Initialize(VisualPiece* visualPiece);
    void PlayHitVfx(std::int32_t hitPoints);
    void PlayGlowVfx();
    void StopGlowVfx();
    void TerminateAll() { fibers_.TerminateAll(); }

protected:
    void Update() override { fibers_.Step(); }
    void OnDisable() override { fibers_.TerminateAll(); }

private:
    Fibers::Routine InitializePoolAfterDelay();
    // On the controller's shared pool, as the sounds below: the burst of the destroying hit comes
    // after the view has gone back to its pool. Held weakly, the effects may go first.
    static Fibers::Routine PlayHitEffect(Engine::Ref<VisualPouchEffects> self, std::int32_t hitPoints);
    Fibers::Routine PlayGlowEffect();
    void SpawnEffectInstance(const Engine::GameObject& boardEffect, bool shouldPlayParticles);

    VisualPiece* visualPiece_ = nullptr;
    bool idleDisabled_ = false;
    OwnedFibers fibers_;
};

// A pouch: a skeleton animation per hit-point stage (idle, landing bounce, hit) and its effects.
class VisualPouch final : public VisualComponent {
public:
    struct PouchAnimation {
        std::int32_t hitPoints = 0;
        std::string idleAnimation;
        std::string bounceAnimation;
        std::string hitAnimation;
        bool idleMustLoop = false;
    };

    VisualPouch() = default;
    VisualPouch(const VisualPouch& other)
        : VisualComponent(other), spine(other.spine), animations(other.animations),
          idleAnimationScale(other.idleAnimationScale), hitAnimationScale(other.hitAnimationScale),
          bounceAnimationScale(other.bounceAnimationScale) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<PouchAnimation> animations;
    float idleAnimationScale = 1.0f;
    float hitAnimationScale = 1.0f;
    float bounceAnimationScale = 1.0f;

    bool IsPlayingHitAnimation() const { return isPlayingHitAnimation_; }
    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override;

private:
    const PouchAnimation* StageOf(std::int32_t hitPoints) const;
    std::int32_t HitPoints() const;
    void OnPieceWasHit();
    void OnPieceLanded();
    Fibers::Routine PlayIdleAnimation();
    Fibers::Routine PlayBounceAnimation();
    Fibers::Routine PlayHitAnimation();
    Fibers::Routine PlayOnce(std::string animation, float timeScale);

    HealthState* pieceHealth_ = nullptr;
    VisualPouchEffects* visualEffects_ = nullptr;
    bool isPlayingHitAnimation_ = false;
    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// A hit sound per hit-point count left, the last serving higher counts.
class PouchSoundReactions final : public VisualComponent {
public:
    struct PouchSound {
        std::shared_ptr<const AudioCore::SoundEffectAsset> soundAsset;
        float delay = 0.0f;
    };

    PouchSoundReactions() = default;
    PouchSoundReactions(const PouchSoundReactions& other)
        : VisualComponent(other), hitSounds(other.hitSounds) {}

    std::vector<PouchSound> hitSounds;

protected:
    void OnInitialized() override;

private:
    void PlaySound(const std::shared_ptr<const AudioCore::SoundEffectAsset>& soundAsset, float delay);
    // Not the view's: a delayed sound of the destroying hit plays after its view has gone.
    static Fibers::Routine PlaySoundWithDelay(Engine::Ref<VisualBoard> board,
                                              std::shared_ptr<const AudioCore::SoundEffectAsset> soundAsset,
                                              float delay);
};

} // namespace BoardEngine
