#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}
class HealthState;

// The jam jar: closed while it has two hit points or more, opened (a posed skeleton that bounces once when
// the jar breaks) with one, and its effects on the way down.
class VisualJamJar final : public VisualComponent {
public:
    VisualJamJar() = default;
    VisualJamJar(const VisualJamJar& other)
        : VisualComponent(other), twoHpObject(other.twoHpObject), oneHpSpine(other.oneHpSpine),
          bounceAnimation(other.bounceAnimation), twoHpToOneHpEffect(other.twoHpToOneHpEffect),
          oneHpToZeroHpEffect(other.oneHpToZeroHpEffect) {}

    Engine::Ref<Engine::GameObject> twoHpObject;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> oneHpSpine;
    // Its first frame is the opened jar's resting pose.
    std::string bounceAnimation;
    const Engine::GameObject* twoHpToOneHpEffect = nullptr;
    const Engine::GameObject* oneHpToZeroHpEffect = nullptr;

    bool IsAnimating() const { return !animFiber_.IsTerminated(); }

protected:
    void OnInitialized() override;
    void Update() override {
        if (!animFiber_.IsTerminated()) animFiber_.Step();
    }
    void OnDestroy() override { animFiber_.Terminate(); }

private:
    void OnHitPointsChanged(std::int32_t current);
    void SpawnEffect(const Engine::GameObject* effect);
    Fibers::Routine RunResting();
    Fibers::Routine RunBounce();

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Manual};
};

// The jam jar's sounds: a break and, a moment later, the pour on the first hit; an explosion on the
// last.
class VisualJamJarSFX final : public VisualComponent {
public:
    VisualJamJarSFX() = default;
    VisualJamJarSFX(const VisualJamJarSFX& other)
        : VisualComponent(other), breakSound(other.breakSound), pouredSound(other.pouredSound),
          explosionSound(other.explosionSound), pouredSoundDelay(other.pouredSoundDelay) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> breakSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> pouredSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> explosionSound;
    float pouredSoundDelay = 0.0f;

protected:
    void OnInitialized() override;
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void OnHitPointsChanged(std::int32_t current);
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);
    Fibers::Routine RunPouredSound();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine
