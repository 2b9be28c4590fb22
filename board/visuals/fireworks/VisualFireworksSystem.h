#pragma once

#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class IVisualBoardPool;
class SeekerPropellerMovementState;
class SeekerTrailEffect;
class VisualSeekerSFXSystem;

// Keeps the effects of many seekers and box bursts at once within bounds: a lock per seeker for
// its trails and bursts, and a count of box bursts over the last half second.
class VisualFireworksVFXSystem {
public:
    static constexpr std::int32_t SEEKER_EFFECTS_LIMIT = 45;
    static constexpr std::int32_t SPAWNED_BOX_EFFECTS_LIMIT = 20;
    static constexpr float SPAWNED_BOX_REMOVE_DELAY = 0.5f;

    explicit VisualFireworksVFXSystem(VisualBoard* visualBoard) : visualBoard_(visualBoard) {}

    IVisualBoardPool* Pool() const;
    void SetVFXLock(const SeekerPropellerMovementState* state);
    bool HaveVFXLock(const SeekerPropellerMovementState* state) const;
    void ReleaseVFXLock(const SeekerPropellerMovementState* state);
    std::size_t LocksHeld() const { return allowedVisualEffects_.size(); }

    SeekerTrailEffect* SpawnSeekerTrailEffect(const Engine::GameObject* boardEffect,
                                              Engine::Vector3 worldPosition, int layer,
                                              Engine::Transform* sparksTrailTarget,
                                              const SeekerPropellerMovementState* state);
    void SpawnBoardParticleEffect(const Engine::GameObject* boardEffect, Engine::Vector3 worldPosition,
                                  int layer, const SeekerPropellerMovementState* state);
    void SpawnBoxEffect(const std::vector<const Engine::GameObject*>& hitEffects, Engine::Vector3 position,
                        std::uint32_t seed, int gameObjectLayer);
    void SpawnEffect(const Engine::GameObject* boardParticleEffect, Engine::Vector3 position,
                     std::uint32_t seed, int gameObjectLayer);
    std::int32_t SpawnedBoxEffectsCounter() const { return spawnedBoxEffectsCounter_; }

private:
    Fibers::Routine UncountBoxEffect();

    VisualBoard* visualBoard_;
    std::vector<const SeekerPropellerMovementState*> allowedVisualEffects_;
    std::int32_t spawnedBoxEffectsCounter_ = 0;
    // Each counted burst's countdown, stepped by the fiber controller.
    std::vector<std::unique_ptr<Fibers::Fiber>> countdowns_;
};

// Offers the seeker sound system and the effects budget to seeker and box views.
class VisualFireworksSystem final : public VisualSystem {
public:
    VisualFireworksSystem() = default;
    VisualFireworksSystem(const VisualFireworksSystem& other) : VisualSystem(other) {}
    ~VisualFireworksSystem() override;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    VisualSeekerSFXSystem* SeekerSFXSystem() const { return seekerSFXSystem_.get(); }
    VisualFireworksVFXSystem* FireworksVFXSystem() const { return fireworksVFXSystem_.get(); }

private:
    std::unique_ptr<VisualSeekerSFXSystem> seekerSFXSystem_;
    std::unique_ptr<VisualFireworksVFXSystem> fireworksVFXSystem_;
};

} // namespace BoardEngine
