#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Tweening {
class Tweener;
}
class VisualSprite;

namespace BoardEngine {

class IPiece;
class TwoStageItemsContainerState;
class VisualPiece;

// Delayed routines a view owns: each on its own fiber, all ended when the view lets its piece go.
class OwnedRoutines {
public:
    OwnedRoutines() = default;
    OwnedRoutines(const OwnedRoutines&) {}
    OwnedRoutines& operator=(const OwnedRoutines&) = delete;
    ~OwnedRoutines() { Terminate(); }

    void Start(Fibers::Routine routine);
    void Terminate();
    std::size_t Running() const;

private:
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers_;
};

// The mailbox's sounds: two collect sounds after each hit, side by side for close hits, none
// once its death has begun; the destroy sound a moment into the death.
class MailboxSoundReactions final : public SoundReactions {
public:
    MailboxSoundReactions() = default;
    MailboxSoundReactions(const MailboxSoundReactions& other)
        : SoundReactions(other), destroySound(other.destroySound), collectSoundStart(other.collectSoundStart),
          collectSoundEnd(other.collectSoundEnd), destroyParticleSoundDelay(other.destroyParticleSoundDelay),
          collectSoundStartDelay(other.collectSoundStartDelay),
          collectSoundEndDelay(other.collectSoundEndDelay) {}

    SoundAsset destroySound;
    SoundAsset collectSoundStart;
    SoundAsset collectSoundEnd;
    float destroyParticleSoundDelay = 0.0f;
    float collectSoundStartDelay = 0.0f;
    float collectSoundEndDelay = 0.0f;

    // Hears the mailbox's hits and death; once per binding, whoever asks first.
    void Initialize(VisualPiece& visualPiece);
    bool IsDestroying() const { return isDestroying_; }
    std::size_t PendingSounds() const { return routines_.Running(); }

protected:
    void OnInitialized() override;
    // Not when disabled: the destroy sound is due after the mailbox has left the board and its
    // view has gone back to the pool.
    void OnDestroy() override { routines_.Terminate(); }

private:
    void AnimatePieceHit();
    void OnDeathSequenceStarted();
    // Each plays only while the board it started on is still there.
    Fibers::Routine PlayCollectSoundAfterDelay(Engine::Ref<VisualBoard> board);
    Fibers::Routine PlayDestroySound(Engine::Ref<VisualBoard> board);

    bool isDestroying_ = false;
    const IPiece* listeningTo_ = nullptr;
    OwnedRoutines routines_;
};

// The mailbox's destroy particles a moment into its death, with one silent spawn beforehand to
// warm their pool.
class MailboxVisualParticlesEffects final : public Engine::ScriptBehaviour {
public:
    MailboxVisualParticlesEffects() = default;
    MailboxVisualParticlesEffects(const MailboxVisualParticlesEffects& other)
        : ScriptBehaviour(other), destroyParticleEffect(other.destroyParticleEffect),
          destroyParticleEffectDelay(other.destroyParticleEffectDelay) {}

    const Engine::GameObject* destroyParticleEffect = nullptr;
    float destroyParticleEffectDelay = 0.0f;

    void Initialize(VisualPiece& visualPiece);

protected:
    void OnDisable() override;
    void OnDestroy() override {
        OnDisable();
        routines_.Terminate();
    }

private:
    void SpawnEffectInstance(bool shouldPlayParticles);
    Fibers::Routine InitializePoolAfterDelay();
    // Where and on which board are taken at the death's start: the particles are due after the
    // mailbox has left the board.
    static Fibers::Routine PlayDestroyParticles(Engine::Ref<VisualBoard> board,
                                                const Engine::GameObject* effect, Engine::Vector3 at,
                                                int layer, float delay);

    Engine::Ref<VisualPiece> visualPiece_;
    Engine::Subscription deathStarted_;
    OwnedRoutines routines_;
};

// The mailbox's destroy particles; spawned silent, it goes straight back to its pool.
class MailboxBoardParticleEffect final : public BoardParticleEffect {
public:
    MailboxBoardParticleEffect() = default;
    MailboxBoardParticleEffect(const MailboxBoardParticleEffect& other) : BoardParticleEffect(other) {}

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// The mailbox: a still skeleton that plays its hit animation on each hit, a new hit starting it
// again, and sets up its sound and particle companions.
class MailboxVisual final : public VisualComponent {
public:
    MailboxVisual() = default;
    MailboxVisual(const MailboxVisual& other)
        : VisualComponent(other), spine(other.spine), hitAnimation(other.hitAnimation) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Its first frame is the still pose.
    std::string hitAnimation;

    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void OnDestroy() override { animFiber_.Terminate(); }
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }

private:
    Fibers::Routine AnimatePieceHit();

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// One fruit of the basket, with its leaf.
class FruitsBasketElementView final : public Engine::ScriptBehaviour {
public:
    FruitsBasketElementView() = default;
    FruitsBasketElementView(const FruitsBasketElementView& other)
        : ScriptBehaviour(other), leafSprite(other.leafSprite), leafDepthValue(other.leafDepthValue) {}

    Engine::Ref<Engine::SpriteRenderer> leafSprite;
    float leafDepthValue = 0.0f;

    void SetLeafEnabled(bool enabled);
    // This fruit's world x and y (the other keeps its world z), world rotation and local scale
    // onto `view`; this fruit's own leaf takes its depth.
    void CopyTo(FruitsBasketElementView& view) const;
};

// The fruit basket: its lid until a power hit breaks it, then a fruit per hit point left, a shake
// as the lid breaks and as each fruit goes, and the flying fruit placed where it left.
class VisualFruitsBasket final : public VisualComponent, public IVisualGoalCustomizer {
public:
    VisualFruitsBasket() = default;
    VisualFruitsBasket(const VisualFruitsBasket& other)
        : VisualComponent(other), lidBreakEffect(other.lidBreakEffect), boxBreakEffect(other.boxBreakEffect),
          lidSprite(other.lidSprite), elements(other.elements), itemsContainer(other.itemsContainer),
          shakeTweener(other.shakeTweener) {}

    const Engine::GameObject* lidBreakEffect = nullptr;
    const Engine::GameObject* boxBreakEffect = nullptr;
    Engine::Ref<VisualSprite> lidSprite;
    // Element i stands for hit point i + 1.
    std::vector<Engine::Ref<FruitsBasketElementView>> elements;
    Engine::Ref<Engine::Transform> itemsContainer;
    Engine::Ref<KorvaneModules::Tweening::Tweener> shakeTweener;

    void Customize(VisualAnimatingGoalPiece& visualGoalPiece) override;

protected:
    void OnInitialized() override;

private:
    void SetLidActive(bool active);
    void UpdateHealth();
    void OnContainerOpened();
    void OnItemRemoved();
    void SpawnEffect(const Engine::GameObject* effect, float lowestZ);

    TwoStageItemsContainerState* state_ = nullptr;
};

// The fruit basket's sounds: the lid's break, and for each fruit taken the sounds of the hit
// points left and the collect.
class VisualFruitsBasketSFX final : public VisualComponent {
public:
    struct HealthSoundEffect {
        std::int32_t minHealth = 0;
        std::int32_t maxHealth = 0;
        SoundAsset soundEffect;

        std::int32_t MinHealth() const { return minHealth; }
        std::int32_t MaxHealth() const { return maxHealth; }
        const SoundAsset& SoundEffect() const { return soundEffect; }
    };

    VisualFruitsBasketSFX() = default;
    VisualFruitsBasketSFX(const VisualFruitsBasketSFX& other)
        : VisualComponent(other), lidBreakSoundEffect(other.lidBreakSoundEffect),
          appleCollectSoundEffect(other.appleCollectSoundEffect),
          healthSoundEffects(other.healthSoundEffects) {}

    SoundAsset lidBreakSoundEffect;
    SoundAsset appleCollectSoundEffect;
    std::vector<HealthSoundEffect> healthSoundEffects;

protected:
    void OnInitialized() override;

private:
    void Play(const SoundAsset& sound);
    void PlayHealthSoundEffect(std::int32_t health);

    TwoStageItemsContainerState* state_ = nullptr;
};

} // namespace BoardEngine
