/*
 * Takes board effects from a shared instance pool and fits them to the board's scale before they
 * start. Both spawn calls run through SpawnInternal and differ only in the callback that positions
 * the instance. Particle changes are made once per instance and marked by flags on the instance
 * itself. cachedEffects_ remembers which instances were changed, so that ResetEffects can have
 * them fitted again for another board.
 */
#include "board/visuals/board/VisualBoardPool.h"

#include "board/visuals/board/IgnoreVisualBoardPoolParticleAlterations.h"
#include "foundation/device_tier/DeviceTier.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Shader.h"

namespace BoardEngine {

// effectsParent is a plain pointer and must outlive this pool; when it is null, scales count as 1.
// A null dummyBoardEffect means that effects ruled out by the device tier yield null.
VisualBoardPool::VisualBoardPool(
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effectPool,
    Engine::Transform* effectsParent,
    std::shared_ptr<KorvaneModules::TieredPerformance::IDeviceTier> deviceTier,
    const Engine::GameObject* dummyBoardEffect)
    : effectPool_(std::move(effectPool)), effectsParent_(effectsParent), deviceTier_(std::move(deviceTier)),
      dummyBoardEffect_(dummyBoardEffect) {}

// Compares the tiers by their enum values, so it relies on those values rising with the device's
// tier. An effect that requires value 2 is skipped on a device with value 1.
bool VisualBoardPool::ShouldSpawnEffect(const BoardEffect& effect) const {
    if (deviceTier_ == nullptr) return true; // no tier service: every effect plays
    return static_cast<int>(deviceTier_->GetTier().CurrentTier) >=
           static_cast<int>(effect.RequiredDeviceTierToPlay());
}

int VisualBoardPool::ShadowFXScale() {
    static const int id = Engine::Shader::PropertyToID(ShadowFXScaleProperty);
    return id;
}

// Picks the local z so that, after the parent's scale, the depth scale is a hundredth of the
// parent's x scale. A parent scale of (2,2,4) gives a local z of 2 * 0.01 / 4 = 0.005, which is
// 0.02 in the world. Local x and y stay as they are.
void VisualBoardPool::NormalizeDepthScale(Engine::Transform& effectTransform) {
    const Engine::Transform* parent = effectTransform.parent();
    if (parent == nullptr) return;
    const Engine::Vector3 parentScale = parent->lossyScale();
    // Written as a negation so that NaN is turned away along with zero and negative scales, before
    // the division below.
    if (!(parentScale.z > 0.0f)) return;
    Engine::Vector3 local = effectTransform.localScale();
    local.z = parentScale.x * 0.01f / parentScale.z;
    effectTransform.SetLocalScale(local);
}

void VisualBoardPool::AdjustParticles(BoardEffect& instance, const Engine::GameObject& effectTemplate) {
    if (instance.HasAdjustedParticles) return;
    instance.HasAdjustedParticles = true;
    // Listed so that ResetEffects can find the instance and clear its flag.
    cachedEffects_.emplace_back(&instance);
    AdjustParticlesOnObject(*instance.gameObject(), effectTemplate, instance, effectsParent_);
    // A separate flag that ResetEffects leaves set. Constant gravity is multiplied in place, so a
    // second pass would compound it: 0.5 at scale 2 becomes 1, then 2. The other settings are
    // plain assignments and can be repeated.
    instance.HasAdjustedParticleGravity = true;
}

// Handles the particle systems on this object, then recurses into the children. parent is the
// effects parent for the root and the containing node further down, so parentScale changes with
// depth while boardScale stays the same.
void VisualBoardPool::AdjustParticlesOnObject(Engine::GameObject& object,
                                              const Engine::GameObject& effectTemplate, BoardEffect& instance,
                                              Engine::Transform* parent) {
    using Space = Engine::ParticleSystemSimulationSpace;
    using Mode = Engine::ParticleValue::Mode;
    const float boardScale = effectsParent_ != nullptr ? effectsParent_->lossyScale().x : 1.0f;
    const float parentScale = parent != nullptr ? parent->lossyScale().x : 1.0f;
    const float templateScale = effectTemplate.transform()->lossyScale().x;
    for (Engine::ParticleSystem* system : object.GetComponents<Engine::ParticleSystem>()) {
        // The marker is read from the same object as the particle system, so it does not extend to
        // children.
        const auto* marker = object.GetComponent<IgnoreVisualBoardPoolParticleAlterations>();
        const bool keepSpace = marker != nullptr && marker->IgnoreSimulationSpaceModification();
        const bool keepScaling = marker != nullptr && marker->IgnoreHierarchyMode();
        const bool keepGravity = marker != nullptr && marker->IgnoreGravityModification();
        auto& main = system->main();
        if (!keepSpace) {
            // World-space particles would stay behind when the board moves; simulating them in the
            // effects parent's space carries them along. A custom space that already has a
            // transform is kept.
            if (main.simulationSpace == Space::World) {
                main.simulationSpace = Space::Custom;
                main.customSimulationSpace = effectsParent_;
            } else if (main.simulationSpace == Space::Custom && !main.customSimulationSpace) {
                main.customSimulationSpace = effectsParent_;
            }
        }
        if (!keepScaling) main.scalingMode = Engine::ParticleSystemScalingMode::Hierarchy;
        if (auto* renderer = object.GetComponent<Engine::ParticleSystemRenderer>())
            if (auto material = renderer->material()) material->SetFloat(ShadowFXScaleProperty, parentScale);
        // Gravity is the last step for a system, so this skips nothing else.
        if (keepGravity || instance.HasAdjustedParticleGravity) continue;
        Engine::ParticleValue& gravity = main.gravityModifier;
        switch (gravity.mode) {
        case Mode::Curve:
        case Mode::TwoCurves:
            gravity.curveMultiplier = templateScale * boardScale;
            break;
        case Mode::TwoConstants:
            gravity.constantMin *= templateScale * parentScale;
            gravity.constantMax *= templateScale * parentScale;
            gravity.constant = gravity.constantMax;
            break;
        case Mode::Constant:
            // With gravity 0.5, template scale 1 and board scale 2 the result is 1. Min and max
            // get the same value, so the three fields agree whichever is read.
            gravity.constant *= templateScale * boardScale;
            gravity.constantMin = gravity.constantMax = gravity.constant;
            break;
        }
    }
    Engine::Transform* node = object.transform();
    for (int i = 0; i < node->childCount(); ++i)
        AdjustParticlesOnObject(*node->GetChild(i)->gameObject(), effectTemplate, instance, node);
}

// Returns null when the template has no BoardEffect, when the pool gives no instance, or when the
// tier rules the effect out and there is no dummy. Callers must allow for that, and a returned
// dummy has not had onInitialize run on it.
BoardEffect* VisualBoardPool::SpawnInternal(const Engine::GameObject& boardEffect,
                                            const std::function<void(Engine::Transform&)>& place, int layer,
                                            const std::function<void(BoardEffect&)>& onInitialize,
                                            EffectParameters parameters) {
    const auto* templateEffect = boardEffect.GetComponent<BoardEffect>();
    if (templateEffect == nullptr) return nullptr;
    if (!ShouldSpawnEffect(*templateEffect)) {
        // Neither placed nor started: it stays taken until the board's clean-up takes every
        // instance back.
        if (dummyBoardEffect_ == nullptr) return nullptr;
        return effectPool_->GetInstance<BoardEffect>(dummyBoardEffect_, layer, effectsParent_);
    }
    auto* instance = effectPool_->GetInstance<BoardEffect>(&boardEffect, layer, effectsParent_);
    if (instance == nullptr) return nullptr;
    NormalizeDepthScale(*instance->transform());
    AdjustParticles(*instance, boardEffect);
    place(*instance->transform());
    instance->SetEffectScale(effectsParent_ != nullptr ? effectsParent_->lossyScale().x : 1.0f);
    // Reset comes before onInitialize so that it cannot undo what the caller sets there, and
    // StartEffect comes last so that it sees the finished set-up.
    instance->Reset();
    if (onInitialize) onInitialize(*instance);
    instance->StartEffect(this, false, std::move(parameters));
    return instance;
}

// The position is relative to the effects parent, under which the pool places the instance.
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
    // The world position is applied after the instance has its parent and scale, so neither shifts
    // it afterwards.
    return SpawnInternal(
        boardEffect, [worldPosition](Engine::Transform& t) { t.SetPosition(worldPosition); }, layer,
        onInitialize, std::move(parameters));
}

void VisualBoardPool::Destroy(Engine::GameObject* instance) {
    Remove(instance);
}

// An inactive instance is left alone, so null or an instance that is already switched off is not
// released again.
void VisualBoardPool::Remove(Engine::GameObject* instance) {
    if (instance != nullptr && instance->activeSelf()) effectPool_->Release(instance);
}

// An effect destroyed in the meantime leaves an empty reference, which is skipped. The others are
// adjusted again on their next spawn, apart from gravity.
void VisualBoardPool::ResetEffects() {
    for (const Engine::Ref<BoardEffect>& effect : cachedEffects_)
        if (effect) effect->HasAdjustedParticles = false;
    cachedEffects_.clear();
}

// Tops the pool up to count and does not add count on top: with 2 present and a count of 5, it
// adds 3. If enough are there already, it adds none.
void VisualBoardPool::PrewarmEffect(const Engine::GameObject* boardEffect, int count) {
    if (boardEffect == nullptr) return;
    for (int n = effectPool_->GetAmountOfPrefabInstancesInPool(boardEffect); n < count; ++n)
        effectPool_->AddInstanceToPool(boardEffect, false);
}

} // namespace BoardEngine
