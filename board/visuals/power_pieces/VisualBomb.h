/*
 * Holds the view components of a bomb piece, plus a small component that resets pooled rocket
 * objects. The bomb itself drives a skeleton through one animation fiber, which is ended whenever
 * the component is disabled or destroyed. Merge animations are looked up by the orientation of the
 * line and, for a rocket merge, also by the rocket's direction, with a raw duration kept beside
 * each name. Configured values are public fields that the copy constructors carry over one by one,
 * while runtime state is private and begins afresh in each new view.
 */
#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/haptics/VisualPowerPieceHapticFeedback.h"
#include "core/fibers/Fiber.h"
#include "foundation/pooling/PersistentObject.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

// A bomb's pooled board effects: its explosion, a merge's spin and a combo's large end.
class VisualBombEffects final : public VisualComponent {
public:
    VisualBombEffects() = default;
    // Lists every effect by hand, so a field added to the class has to be added here too, or
    // copies take its default of null. The pointers are copied as they are, so both components
    // refer to the same effect objects.
    VisualBombEffects(const VisualBombEffects& other)
        : VisualComponent(other), endEffect(other.endEffect), endEffectFromMagic(other.endEffectFromMagic),
          endEffectLarge(other.endEffectLarge), mergeSpinEffect(other.mergeSpinEffect) {}

    const Engine::GameObject* endEffect = nullptr;
    const Engine::GameObject* endEffectFromMagic = nullptr;
    const Engine::GameObject* endEffectLarge = nullptr;
    const Engine::GameObject* mergeSpinEffect = nullptr;

    void PlayExplosionEffect();
    void PlayMergeSpinEffect();
    void PlayComboEndAnimationEffect();

protected:
    void OnInitialized() override;

private:
    void OnDeathSequenceStarted();
    void Spawn(const Engine::GameObject* effect);
};

// The bomb: a skeleton with its fuse that spawns, idles and, as the active piece of a bomb combo,
// plays the merge its combo visual asks for.
class VisualBomb final : public VisualComponent, public IVisualPieceRevealAnimator {
public:
    using Direction = LineAttackFormation::Direction;

    VisualBomb() = default;
    VisualBomb(const VisualBomb& other);

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    Engine::Ref<Engine::GameObject> fuseParticleMain;
    Engine::Ref<Engine::GameObject> fuseParticleMergeAnim1;
    Engine::Ref<Engine::GameObject> fuseParticleMergeAnim2;
    Engine::Vector3 initLocalSpinePosition;
    Engine::Ref<Engine::Transform> scaleAnimationPivot;
    const Engine::GameObject* spawnEffect = nullptr;
    std::string spawnAnimationName;
    float spawnAnimationSpeed = 1.0f;
    std::string idleAnimationName;
    float idleAnimationSpeed = 1.0f;
    // These two names pair with the two durations below them, one for each value of
    // isVerticalLine.
    std::string bbMergeVerticalAnimation;
    std::string bbMergeHorizontalAnimation;
    float bbMergeVerticalDuration = 0.0f;
    float bbMergeHorizontalDuration = 0.0f;
    // Four cases, one for each pair of line orientation and rocket direction. The durations below
    // follow the same order, so a name and its length have to be changed together.
    std::string brMergeVerticalVRocketAnimation;
    std::string brMergeVerticalHRocketAnimation;
    std::string brMergeHorizontalVRocketAnimation;
    std::string brMergeHorizontalHRocketAnimation;
    float brMergeVerticalVRocketDuration = 0.0f;
    float brMergeVerticalHRocketDuration = 0.0f;
    float brMergeHorizontalVRocketDuration = 0.0f;
    float brMergeHorizontalHRocketDuration = 0.0f;
    float mergeAnimationSpeed = 1.0f;
    float mergeAnimationEndDelay = 0.0f;

    Engine::Skeletal::SkeletonAnimation* Spine() const { return spine.get(); }
    // Null for as long as visualBombEffects_ has not been set, so callers need to test it.
    VisualBombEffects* BombEffects() const { return visualBombEffects_; }
    bool UnbreakableRunning() const { return unbreakableRunning_; }

    void HidePiece() override;
    void RevealPiece() override;
    void SetMergeFusesActive(bool isActive);
    const std::string& GetBombBombMergeAnimName(bool isVerticalLine) const;
    float GetBombBombMergeRawDuration(bool isVerticalLine) const;
    const std::string& GetBombRocketMergeAnimName(bool isVerticalLine, Direction rocketDir) const;
    float GetBombRocketMergeRawDuration(bool isVerticalLine, Direction rocketDir) const;
    float GetBombBombMergeAnimDuration(bool isVerticalLine) const;
    float GetBombRocketMergeAnimDuration(bool isVerticalLine, Direction rocketDir) const;
    float GetAnimDuration(float rawDuration) const;
    // This is a coroutine and takes the name by value: its frame then owns the string, which could
    // otherwise be gone by the time the routine resumes. StartMergeAnimation is a plain call and
    // can take a reference.
    Fibers::Routine PlayMergeAnimation(std::string animName, float rawDuration);
    float StartMergeAnimation(const std::string& animName, float rawDuration);
    void AdjustSpineLocalZ(float delta);
    // Fills the six raw merge lengths from the skeleton's animations (0 for a missing one).
    void SyncMergeDurationsFromSpine();

protected:
    void OnInitialized() override;
    void Update() override;
    // Both hooks end the fiber, so that no routine goes on working with the skeleton of a bomb
    // that is switched off or on its way out.
    void OnDisable() override { animFiber_.Terminate(); }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    void StartFiber(Fibers::Routine routine, bool unbreakable);
    Fibers::Routine PlayAnimation(std::string name, bool loop, float startTime, float scale);
    Fibers::Routine PlaySpawnAnimation();

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
    bool unbreakableRunning_ = false;
    VisualBombEffects* visualBombEffects_ = nullptr;
};

// The bomb's patterns: its tap, or its death when something else set it off.
class VisualBombHapticFeedback final : public VisualPowerPieceHapticFeedback {
public:
    VisualBombHapticFeedback() = default;
    // The three sequences are copied by value, so each copy can be changed without touching the
    // source.
    VisualBombHapticFeedback(const VisualBombHapticFeedback& other)
        : VisualPowerPieceHapticFeedback(other), clickedPowerUpFeedback(other.clickedPowerUpFeedback),
          magicComboBombFeedback(other.magicComboBombFeedback),
          regularBombFeedback(other.regularBombFeedback) {}

    HapticSequence clickedPowerUpFeedback;
    HapticSequence magicComboBombFeedback;
    HapticSequence regularBombFeedback;

protected:
    // Hands the base class its own copy of the sequence; changing that copy leaves the configured
    // field as it was.
    HapticSequence ClickedPowerUpFeedback() const override { return clickedPowerUpFeedback; }
    void CheckPlayHapticFeedback() override;
};

// Gives a pooled rocket object its body's scale back when the pool hands it out again.
class VisualRocketReset final : public Engine::ScriptBehaviour,
                                public KorvaneModules::PersistentObjectPooling::IPersistentGameObjectReset {
public:
    VisualRocketReset() = default;
    // Both bases are named because a hand-written copy constructor would otherwise
    // default-construct them and lose their state.
    VisualRocketReset(const VisualRocketReset& other)
        : ScriptBehaviour(other), IPersistentGameObjectReset(other), body(other.body) {}

    Engine::Ref<Engine::GameObject> body;

    void Reset() override;
};

} // namespace BoardEngine
