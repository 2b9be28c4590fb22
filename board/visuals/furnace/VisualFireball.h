#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"

#include <memory>
#include <vector>

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class IGameBoardSoundPlayer;

} // namespace BoardEngine

namespace BoardEngine::Furnace {
class FireballMovementState;
}

namespace BoardEngine::Furnace::VisualFireballComponents {

// One part of a fireball's view, driven by `VisualFireball` through a flight.
class VisualFireballComponent : public Engine::ScriptBehaviour {
public:
    virtual void Setup(VisualPiece* /*visualPiece*/) {}
    virtual void Initialize(FireballMovementState* state) { cachedFireballMovementState_ = state; }
    virtual void UpdateView() {}
    virtual void TearDown() {}

    Engine::Transform* CachedTransform() {
        if (cachedTransform_ == nullptr) cachedTransform_ = transform();
        return cachedTransform_;
    }
    FireballMovementState* CachedFireballMovementState() const { return cachedFireballMovementState_; }

protected:
    VisualFireballComponent() = default;
    VisualFireballComponent(const VisualFireballComponent& other) : ScriptBehaviour(other) {}

private:
    Engine::Transform* cachedTransform_ = nullptr;
    FireballMovementState* cachedFireballMovementState_ = nullptr;
};

// Follows the flight's board position at a fixed depth.
class VisualFireballMovement final : public VisualFireballComponent {
public:
    VisualFireballMovement() = default;
    VisualFireballMovement(const VisualFireballMovement& other)
        : VisualFireballComponent(other), fixedZ(other.fixedZ) {}
    float fixedZ = -20.0f;
    void UpdateView() override;
};

// Turns the pivot by the whole amount over the flight.
class VisualFireballRotation final : public VisualFireballComponent {
public:
    VisualFireballRotation() = default;
    VisualFireballRotation(const VisualFireballRotation& other)
        : VisualFireballComponent(other), RotationAmount(other.RotationAmount),
          rotationPivot(other.rotationPivot) {}
    float RotationAmount = 360.0f;
    Engine::Ref<Engine::Transform> rotationPivot;
    void UpdateView() override;
};

// Sizes the fireball by the curve over the flight, and to nothing at the end.
class VisualFireballScale final : public VisualFireballComponent {
public:
    VisualFireballScale() = default;
    VisualFireballScale(const VisualFireballScale& other)
        : VisualFireballComponent(other), scaleCurve(other.scaleCurve) {}
    Engine::AnimationCurve scaleCurve;
    void Initialize(FireballMovementState* state) override;
    void UpdateView() override;
    void TearDown() override;

private:
    void Apply();
};

// Hidden while the fireball waits for its launch and after it lands.
class VisualFireballVisible final : public VisualFireballComponent {
public:
    VisualFireballVisible() = default;
    VisualFireballVisible(const VisualFireballVisible& other)
        : VisualFireballComponent(other), visibilityRoot(other.visibilityRoot) {}
    Engine::Ref<Engine::GameObject> visibilityRoot;
    void Initialize(FireballMovementState* state) override;
    void UpdateView() override;
    void TearDown() override;
};

// Launch and whistle at the launch, the impact when the fireball piece's death starts.
class VisualFireballSFX final : public VisualFireballComponent {
public:
    VisualFireballSFX() = default;
    VisualFireballSFX(const VisualFireballSFX& other)
        : VisualFireballComponent(other), launchSFX(other.launchSFX), whistleSFX(other.whistleSFX),
          impactSFX(other.impactSFX) {}
    std::shared_ptr<const AudioCore::SoundEffectAsset> launchSFX;
    std::shared_ptr<const AudioCore::SoundEffectAsset> whistleSFX;
    std::shared_ptr<const AudioCore::SoundEffectAsset> impactSFX;
    void Setup(VisualPiece* visualPiece) override;
    void Initialize(FireballMovementState* state) override;
    void OnFireballLaunched();
    void OnFireballImpact();

private:
    void Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);

    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    std::vector<Engine::Subscription> subscriptions_;
};

// The explosion where the fireball lands.
class VisualFireballExplodeEffect final : public VisualFireballComponent {
public:
    VisualFireballExplodeEffect() = default;
    VisualFireballExplodeEffect(const VisualFireballExplodeEffect& other)
        : VisualFireballComponent(other), explosionEffect(other.explosionEffect),
          explosionEffectLowTier(other.explosionEffectLowTier) {}
    const Engine::GameObject* explosionEffect = nullptr;
    const Engine::GameObject* explosionEffectLowTier = nullptr;
    void Setup(VisualPiece* visualPiece) override;
    void TearDown() override;

private:
    VisualBoard* visualBoard_ = nullptr;
};

} // namespace BoardEngine::Furnace::VisualFireballComponents

namespace BoardEngine::Furnace {

// A fireball's view: its parts in order through set-up, start, an update per board tick and
// tear-down when the target is reached.
class VisualFireball final : public VisualComponent {
public:
    VisualFireball() = default;
    VisualFireball(const VisualFireball& other) : VisualComponent(other), components(other.components) {}

    std::vector<Engine::Ref<VisualFireballComponents::VisualFireballComponent>> components;

    void UpdateVisuals() override;
    void Setup();
    void Initialize();
    void TearDown();
    bool IsRunning() const { return running_; }

protected:
    void OnInitialized() override;
    void OnDisable() override;
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine RunVisualLogic();
    Fibers::Routine UpdateViewsUntilReachedTarget();

    FireballMovementState* state_ = nullptr;
    bool running_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

} // namespace BoardEngine::Furnace
