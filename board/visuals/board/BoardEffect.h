#pragma once

#include "core/fibers/Fiber.h"
#include "foundation/device_tier/Tier.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <any>
#include <functional>
#include <vector>

namespace BoardEngine {

class BoardEffect;

// The values an effect's start receives; each effect fixes their number and types. An empty
// std::any stands for null.
using EffectParameters = std::vector<std::any>;

// The only way to show a board effect: instances come from a persistent pool and go back to it.
class IVisualBoardPool {
public:
    virtual ~IVisualBoardPool() = default;
    // None for a template whose object carries no BoardEffect.
    virtual BoardEffect* SpawnEffectInstance(const Engine::GameObject& boardEffect,
                                             Engine::Vector3 localPosition, int layer,
                                             const std::function<void(BoardEffect&)>& onInitialize,
                                             EffectParameters parameters) = 0;
    virtual BoardEffect*
    SpawnEffectInstanceInWorldSpace(const Engine::GameObject& boardEffect, Engine::Vector3 worldPosition,
                                    int layer, const std::function<void(BoardEffect&)>& onInitialize,
                                    EffectParameters parameters) = 0;
    virtual void Destroy(Engine::GameObject* instance) = 0;

    // The instance as a T. A device below the effect's tier gets the pool's dummy, which is no T:
    // then none, so every typed caller checks.
    template <class T>
    T* SpawnEffectInstance(const Engine::GameObject& boardEffect, Engine::Vector3 localPosition, int layer,
                           const std::function<void(T&)>& onInitialize, EffectParameters parameters) {
        return dynamic_cast<T*>(SpawnEffectInstance(boardEffect, localPosition, layer, Typed(onInitialize),
                                                    std::move(parameters)));
    }
    template <class T>
    T* SpawnEffectInstanceInWorldSpace(const Engine::GameObject& boardEffect, Engine::Vector3 worldPosition,
                                       int layer, const std::function<void(T&)>& onInitialize,
                                       EffectParameters parameters) {
        return dynamic_cast<T*>(SpawnEffectInstanceInWorldSpace(boardEffect, worldPosition, layer,
                                                                Typed(onInitialize), std::move(parameters)));
    }
    virtual void Remove(Engine::GameObject* instance) = 0;
    virtual void ResetEffects() = 0;
    // Tops the pool up to `count` instances of the template, made ahead and parked inactive.
    virtual void PrewarmEffect(const Engine::GameObject* boardEffect, int count) = 0;

private:
    template <class T>
    static std::function<void(BoardEffect&)> Typed(const std::function<void(T&)>& onInitialize) {
        if (!onInitialize) return nullptr;
        return [onInitialize](BoardEffect& effect) {
            if (auto* typed = dynamic_cast<T*>(&effect)) onInitialize(*typed);
        };
    }
};

// A short-lived visual at a board position: one routine on its own fiber, stepped every rendered
// frame, and back to its pool whichever way the routine ends.
class BoardEffect : public Engine::ScriptBehaviour {
public:
    using TierType = KorvaneModules::TieredPerformance::Tier::TierType;

    TierType RequiredDeviceTierToPlay() const { return requiredDeviceTierToPlay_; }
    void SetRequiredDeviceTierToPlay(TierType tier) { requiredDeviceTierToPlay_ = tier; }
    float EffectScale() const { return effectScale_; }
    void SetEffectScale(float scale) {
        if (scale != 0.0f) effectScale_ = scale;
    }
    virtual bool SpawnCountingEnabled() const { return true; }
    bool HasAdjustedParticles = false;
    bool HasAdjustedParticleGravity = false;
    std::function<void()> onFinished;

    void StartEffect(IVisualBoardPool* pool, bool despawnOnExit, EffectParameters parameters);
    Fibers::Routine WaitUntilFinished();
    bool IsRunning() const { return !fiber_.IsTerminated(); }
    virtual void Reset() {}

protected:
    BoardEffect() = default;
    BoardEffect(const BoardEffect& other)
        : ScriptBehaviour(other), requiredDeviceTierToPlay_(other.requiredDeviceTierToPlay_),
          effectScale_(other.effectScale_) {}

    virtual Fibers::Routine AnimationLogic(const EffectParameters& parameters) = 0;
    // The pool of the current run.
    IVisualBoardPool* Pool() const { return pool_; }
    virtual void Started(const EffectParameters& /*parameters*/) {}
    virtual void Ended() {}

    void Update() override { fiber_.Step(); }
    void OnDisable() override { fiber_.Terminate(); }
    void OnDestroy() override {
        isDestroyed_ = true;
        fiber_.Terminate();
    }

private:
    Fibers::Routine AnimateAndDespawn(bool despawnOnExit, EffectParameters parameters);

    TierType requiredDeviceTierToPlay_ = TierType::Low;
    IVisualBoardPool* pool_ = nullptr;
    bool isDestroyed_ = false;
    float effectScale_ = 1.0f;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// Handed out in place of an effect the device's tier does not allow: back after one frame.
class DummyBoardEffect final : public BoardEffect {
public:
    DummyBoardEffect() = default;
    DummyBoardEffect(const DummyBoardEffect& other) : BoardEffect(other) {}

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

// Plays the effects on its children as one, each with the group's parameters; back to its pool
// once the last of them has ended.
class GroupBoardEffect final : public BoardEffect {
public:
    GroupBoardEffect() = default;
    GroupBoardEffect(const GroupBoardEffect& other) : BoardEffect(other), subEffects(other.subEffects) {}

    std::vector<Engine::Ref<BoardEffect>> subEffects;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;
};

} // namespace BoardEngine
