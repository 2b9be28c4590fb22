#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/ParticleSystem.h"
#include "story/decoration_map/props/MapProps.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
} // namespace Engine

namespace KorvaneModules::Map {

// Marks an emitter that the scripted animator starts after the enter animations and that the
// animation components leave alone.
class MapPropScriptParticleAnimator : public Engine::ScriptBehaviour {};

// One authored effect on a part of a prop: hidden, then after `delay` faded in while the
// subclass moves it.
class MapPropAnimationBase : public Engine::ScriptBehaviour {
public:
    MapPropAnimationBase() = default;
    MapPropAnimationBase(const MapPropAnimationBase& other)
        : Engine::ScriptBehaviour(other), delay(other.delay) {}

    float delay = 0;

    virtual Fibers::Routine Play();
    void Hide();
    Fibers::Routine Show();
    static void SetAlpha(const std::vector<Engine::SpriteRenderer*>& sprites, float alpha);

protected:
    void Update() override { fiber_->Step(); }
    void OnDestroy() override { fiber_->Terminate(); }

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

class MapPropSelectionAnimationBase : public MapPropAnimationBase {};
class MapPropEnterAnimationBase : public MapPropSelectionAnimationBase {};
class MapPropExitAnimationBase : public MapPropSelectionAnimationBase {};

class MapPropFallAnimation : public MapPropEnterAnimationBase {
public:
    float fallingDistance = 0;
    float fallingDuration = 0;
    Engine::AnimationCurve fallingCurve;
    float bounceIntensity = 0;
    float bounceDuration = 0;
    Engine::AnimationCurve bounceCurve;
    float squashIntensity = 0;
    Engine::AnimationCurve squashCurve;

    Fibers::Routine Play() override;
};

class MapPropSlideAnimation : public MapPropEnterAnimationBase {
public:
    enum class Sides { TowardsLeft = 0, TowardsRight = 1 };

    Sides side = Sides::TowardsLeft;
    float slidingDistance = 0;
    float slidingDuration = 0;
    Engine::AnimationCurve slidingCurve;
    float bounceIntensity = 0;
    float bounceDuration = 0;
    Engine::AnimationCurve bounceCurve;
    float squashIntensity = 0;
    Engine::AnimationCurve squashCurve;

    Fibers::Routine Play() override;
};

class MapPropPopAnimation : public MapPropEnterAnimationBase {
public:
    float duration = 0;
    Engine::AnimationCurve curve;

    Fibers::Routine Play() override;
};

// Rises while its sprite fades; every play starts from the look the part had when it woke.
class MapPropVanishAnimation : public MapPropExitAnimationBase {
public:
    float flyUpDistance = 0;
    float flyUpDuration = 0;
    Engine::AnimationCurve flyUpCurve;

    Fibers::Routine Play() override;

protected:
    void Awake() override;

private:
    Engine::SpriteRenderer* spriteRenderer_ = nullptr;
    Engine::Vector3 startPos_;
    Engine::Color startColor_;
};

// Stops its emitters and fades out the particles they already have.
class MapPropParticleVanishAnimation : public MapPropExitAnimationBase {
public:
    MapPropParticleVanishAnimation();

    float fadeDuration = 0.3f;
    Engine::AnimationCurve fadeCurve;

    Fibers::Routine Play() override;
    void CacheStartColors(std::size_t index);
    void ApplyFade(float t);

protected:
    void Awake() override;

private:
    std::vector<Engine::ParticleSystem*> particles_;
    // Sized once, to each emitter's maximum.
    std::vector<std::vector<Engine::Particle>> buffers_;
    std::vector<std::vector<Engine::Color32>> startColors_;
};

// Runs the enter or exit components placed on the prop's parts.
class MapPropScriptAnimator : public MapPropAnimatorBase {
public:
    Fibers::Routine PlayEnterAnimationAsync() override;
    Fibers::Routine PlayExitAnimationAsync() override;
    // Triggers for scenes and animation events: nothing while one already plays.
    void PlayEnterAnimation();
    void PlayExitAnimation();

protected:
    void Update() override { fiber_->Step(); }
    void OnDestroy() override { fiber_->Terminate(); }

private:
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

// Plays the states "Enter" and "Exit" of the prop's state machine.
class MapPropEngineAnimator : public MapPropAnimatorBase {
public:
    Engine::Ref<Engine::Animator> animator;

    Fibers::Routine PlayEnterAnimationAsync() override { return PlayState("Enter"); }
    Fibers::Routine PlayExitAnimationAsync() override { return PlayState("Exit"); }

private:
    Fibers::Routine PlayState(const char* state);
};

} // namespace KorvaneModules::Map
