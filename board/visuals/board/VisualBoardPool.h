#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}
namespace KorvaneModules::TieredPerformance {
class IDeviceTier;
}

namespace BoardEngine {

// Spawns board effects from the effects pool under the visual board's node; an effect the
// device's tier rules out is replaced by the started dummy, which returns after one frame.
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
    bool ShouldSpawnEffect(const BoardEffect& effect) const;

private:
    BoardEffect* SpawnInternal(const Engine::GameObject& boardEffect,
                               const std::function<void(Engine::Transform&)>& place, int layer,
                               const std::function<void(BoardEffect&)>& onInitialize,
                               EffectParameters parameters);

    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effectPool_;
    Engine::Transform* effectsParent_;
    std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier_;
    const Engine::GameObject* dummyBoardEffect_;
    // Effects can be destroyed with their parents rather than released, so these may go stale.
    std::vector<Engine::Ref<BoardEffect>> spawned_;
};

} // namespace BoardEngine
