#include "board/visuals/board/VisualBoardPool.h"

#include "foundation/device_tier/DeviceTier.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

VisualBoardPool::VisualBoardPool(
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effectPool,
    Engine::Transform* effectsParent,
    std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier,
    const Engine::GameObject* dummyBoardEffect)
    : effectPool_(std::move(effectPool)), effectsParent_(effectsParent), deviceTier_(std::move(deviceTier)),
      dummyBoardEffect_(dummyBoardEffect) {}

bool VisualBoardPool::ShouldSpawnEffect(const BoardEffect& effect) const {
    if (deviceTier_ == nullptr) return true; // no tier service: every effect plays
    return static_cast<int>(deviceTier_->GetTier().CurrentTier) >=
           static_cast<int>(effect.RequiredDeviceTierToPlay());
}

BoardEffect* VisualBoardPool::SpawnInternal(const Engine::GameObject& boardEffect,
                                            const std::function<void(Engine::Transform&)>& place, int layer,
                                            const std::function<void(BoardEffect&)>& onInitialize,
                                            EffectParameters parameters) {
    const auto* templateEffect = boardEffect.GetComponent<BoardEffect>();
    if (templateEffect == nullptr) return nullptr;
    if (!ShouldSpawnEffect(*templateEffect)) {
        if (dummyBoardEffect_ == nullptr) return nullptr;
        auto* dummy = effectPool_->GetInstance<BoardEffect>(dummyBoardEffect_, layer, effectsParent_);
        // Started, so that it goes back after its frame instead of staying taken until clean-up.
        if (dummy != nullptr) dummy->StartEffect(this, false, {});
        return dummy;
    }
    auto* instance = effectPool_->GetInstance<BoardEffect>(&boardEffect, layer, effectsParent_);
    if (instance == nullptr) return nullptr;
    place(*instance->transform());
    instance->SetEffectScale(effectsParent_ != nullptr ? effectsParent_->lossyScale().x : 1.0f);
    instance->Reset();
    if (onInitialize) onInitialize(*instance);
    if (std::none_of(spawned_.begin(), spawned_.end(), [instance](const Engine::Ref<BoardEffect>& spawned) {
            return spawned.get() == instance;
        }))
        spawned_.emplace_back(instance);
    instance->StartEffect(this, false, std::move(parameters));
    return instance;
}

BoardEffect* VisualBoardPool::SpawnEffectInstance(const Engine::GameObject& boardEffect,
                                                  Engine::Vector3 localPosition, int layer,
                                                  const std::function<void(BoardEffect&)>& onInitialize,
                                                  EffectParameters parameters) {
    return SpawnInternal(
        boardEffect, [localPosition](Engine::Transform& t) { t.SetLocalPosition(localPosition); }, layer,
        onInitialize, std::move(parameters));
}

BoardEffect* VisualBoardPool::SpawnEffectInstanceInWorldSpace(
    const Engine::GameObject& boardEffect, Engine::Vector3 worldPosition, int layer,
    const std::function<void(BoardEffect&)>& onInitialize, EffectParameters parameters) {
    return SpawnInternal(
        boardEffect, [worldPosition](Engine::Transform& t) { t.SetPosition(worldPosition); }, layer,
        onInitialize, std::move(parameters));
}

void VisualBoardPool::Destroy(Engine::GameObject* instance) {
    Remove(instance);
}

void VisualBoardPool::Remove(Engine::GameObject* instance) {
    if (instance != nullptr && instance->activeSelf()) effectPool_->Release(instance);
}

void VisualBoardPool::ResetEffects() {
    std::erase_if(spawned_, [](const Engine::Ref<BoardEffect>& effect) { return !effect; });
    for (const Engine::Ref<BoardEffect>& effect : spawned_)
        effect->HasAdjustedParticles = false;
}

} // namespace BoardEngine
