#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class VisualSprite;

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}
class HealthState;

// A blocker drawn with one object per hit-point count, and a burst per count a hit leaves.
class VisualHardBlockerNoGravity final : public VisualComponent {
public:
    static constexpr float MinParticlesDepth = -5.0f;

    VisualHardBlockerNoGravity() = default;
    VisualHardBlockerNoGravity(const VisualHardBlockerNoGravity& other)
        : VisualComponent(other), healthSprites(other.healthSprites), hitEffects(other.hitEffects) {}

    // Entry i shows exactly when the piece has i + 1 hit points.
    std::vector<Engine::Ref<Engine::GameObject>> healthSprites;
    // Entry h bursts on a hit that leaves h hit points.
    std::vector<const Engine::GameObject*> hitEffects;

    void UpdateHealth(std::int32_t hitPoints);

protected:
    void OnInitialized() override;

private:
    void OnWasHit();

    HealthState* healthState_ = nullptr;
};

// A blocker that may hide a gold nugget: the nugget shows at one hit point left and is collected,
// with its sound, by the last hit.
class VisualHiddenCompartment final : public VisualComponent {
public:
    static constexpr int DefaultMaterialIndex = 0;

    VisualHiddenCompartment() = default;
    VisualHiddenCompartment(const VisualHiddenCompartment& other)
        : VisualComponent(other), goldNugget(other.goldNugget), goldSprite(other.goldSprite),
          goldNuggetCollect(other.goldNuggetCollect) {}

    Engine::Ref<Engine::GameObject> goldNugget;
    Engine::Ref<::VisualSprite> goldSprite;
    std::shared_ptr<const AudioCore::SoundEffectAsset> goldNuggetCollect;

    void SetGoldNugget();

protected:
    void OnInitialized() override;

private:
    HealthState* healthState_ = nullptr;
};

} // namespace BoardEngine
