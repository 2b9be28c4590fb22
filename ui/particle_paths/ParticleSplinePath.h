#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class SplineContainer;
}

namespace KorvaneModules::Map {

// Moves the particles of the emitter on its object along a spline in a loop: each particle
// holds a slot (by its random seed) that fixes its lane, speed, size and wobble phase. The
// emitter only spawns and kills; placement is computed anew every frame after other updates.
class ParticleSplinePath : public Engine::ScriptBehaviour {
public:
    ParticleSplinePath() = default;
    ParticleSplinePath(const ParticleSplinePath& other);

    // Template settings.
    Engine::Ref<Engine::SplineContainer> path;
    float loopDurationSeconds = 20.0f;
    bool isTravellingBackwards = false;
    float speedVariation = 0.15f;
    float laneSpread = 18.0f;
    float sizeVariation = 0.12f;
    float wobbleAmplitude = 4.0f;
    float wobbleDurationSeconds = 3.5f;
    bool isAlignedToPath = true;
    float headOffsetInSizes = 0.42f;
    float maxTiltDegrees = 20.0f;
    float rotationOffsetDegrees = 0.0f;
    bool isMirroredWhenTravellingLeft = true;
    float turnSharpness = 0.85f;
    float minWidthWhileTurning = 0.18f;

    // A float in [0, 1) from a slot seed and a salt (xxHash32's avalanche, 32-bit wrap-around).
    static float Hash01(std::uint32_t seed, std::uint32_t salt);

    // The slot a particle seed holds (-1: none), for tests and tools.
    int SlotOf(std::uint32_t seed) const;
    float SlotBaseSize(int slot) const { return slots_[static_cast<std::size_t>(slot)].baseSize; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Slot {
        std::uint32_t seed = 0;
        bool taken = false;
        float baseSize = 0.0f;
        // The frame that last found a live particle on it.
        std::uint64_t heldMark = 0;
    };

    void ReleaseSlots(int alive);
    int ClaimSlot(const Engine::Particle& particle);

    Engine::Ref<Engine::ParticleSystem> emitter_;
    std::vector<Engine::Particle> particles_;
    std::vector<Slot> slots_;
    // The taken slots by seed: a seed holds one slot at most.
    std::unordered_map<std::uint32_t, int> slotOfSeed_;
    std::uint64_t frameMark_ = 0;
    std::size_t firstFree_ = 0;
};

} // namespace KorvaneModules::Map
