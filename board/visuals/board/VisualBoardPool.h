#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}
namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}

namespace BoardEngine {

// Spawns board effects from the effects pool under the visual board's node. An effect the device's
// tier rules out is replaced by the dummy, which is not started and stays taken until the board's
// clean-up returns every instance. An instance's particle systems are fitted to the board once per
// level attempt: they live in the board's space, follow its scale, and their gravity is scaled to it
// once in the instance's life.
class VisualBoardPool final : public IVisualBoardPool {
public:
    VisualBoardPool(
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effectPool,
        Engine::Transform* effectsParent,
        std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier,
        const Engine::GameObject* dummyBoardEffect);

    using IVisualBoardPool::SpawnEffectInstance;
    using IVisualBoardPool::SpawnEffectInstanceInWorldSpace;
    BoardEffect* SpawnEffectInstance(const Engine::GameObject& boardEffect, Engine::Vector3 localPosition,
                                     int layer, const std::function<void(BoardEffect&)>& onInitialize,
                                     EffectParameters parameters) override;
    BoardEffect* SpawnEffectInstanceInWorldSpace(const Engine::GameObject& boardEffect,
                                                 Engine::Vector3 worldPosition, int layer,
                                                 const std::function<void(BoardEffect&)>& onInitialize,
                                                 EffectParameters parameters) override;
    void Destroy(Engine::GameObject* instance) override;
    void Remove(Engine::GameObject* instance) override;
    void ResetEffects() override;
    void PrewarmEffect(const Engine::GameObject* boardEffect, int count) override;
    bool ShouldSpawnEffect(const BoardEffect& effect) const;

    // The engine's id of the material property the effects' shadows scale by.
    static int ShadowFXScale();
    static constexpr const char* ShadowFXScaleProperty = "_ShadowFXScale";
    // The node's depth follows its parent's width, so a flat board keeps its effects flat.
    static void NormalizeDepthScale(Engine::Transform& effectTransform);
    void AdjustParticles(BoardEffect& instance, const Engine::GameObject& effectTemplate);
    void AdjustParticlesOnObject(Engine::GameObject& object, const Engine::GameObject& effectTemplate,
                                 BoardEffect& instance, Engine::Transform* parent);

private:
    BoardEffect* SpawnInternal(const Engine::GameObject& boardEffect,
                               const std::function<void(Engine::Transform&)>& place, int layer,
                               const std::function<void(BoardEffect&)>& onInitialize,
                               EffectParameters parameters);

    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effectPool_;
    Engine::Transform* effectsParent_;
    std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier_;
    const Engine::GameObject* dummyBoardEffect_;
    // Fitted since the last reset; effects can be destroyed with their parents rather than
    // released, so these may go stale.
    std::vector<Engine::Ref<BoardEffect>> cachedEffects_;
};

} // namespace BoardEngine
