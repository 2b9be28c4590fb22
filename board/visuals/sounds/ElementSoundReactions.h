#pragma once

#include "board/visuals/sounds/SoundReactions.h"

#include <vector>

namespace BoardEngine {

class HittableSpawnerState;

// A hittable spawner's countdown: one sound per number of hits still needed before it spawns.
class HittableSpawnerSoundReactions final : public SoundReactions {
public:
    HittableSpawnerSoundReactions() = default;
    HittableSpawnerSoundReactions(const HittableSpawnerSoundReactions& other)
        : SoundReactions(other), hitsLeftSounds(other.hitsLeftSounds) {}

    // Indexed by the hits left to spawn; the template lists one for every count below the hits needed.
    std::vector<SoundAsset> hitsLeftSounds;

protected:
    void OnInitialized() override;

private:
    void OnHitsChanged();

    HittableSpawnerState* hittableSpawnerState_ = nullptr;
};

// A switch collectable opens when it becomes active or is the last active one left, and shakes
// one turn before it switches.
class SwitchCollectableSoundReactions final : public SoundReactions {
public:
    SwitchCollectableSoundReactions() = default;
    SwitchCollectableSoundReactions(const SwitchCollectableSoundReactions& other)
        : SoundReactions(other), open(other.open), shake(other.shake) {}

    SoundAsset open;
    SoundAsset shake;

    bool IsActive() const { return isActive_; }
    bool IsLastActiveLeft() const { return isLastActiveLeft_; }

protected:
    void OnInitialized() override;

private:
    void OnActiveStateChanged(bool isActive);
    void OnLastActiveLeft(bool isLastActiveLeft);
    void OnTurnsLeftToSwitch(std::int32_t turnsLeftToSwitch);

    // Both carry over to the next piece a reused view shows.
    bool isActive_ = false;
    bool isLastActiveLeft_ = false;
};

// A retractable blocker's chain cleared.
class RetractableBlockerSoundReactions final : public SoundReactions {
public:
    RetractableBlockerSoundReactions() = default;
    RetractableBlockerSoundReactions(const RetractableBlockerSoundReactions& other)
        : SoundReactions(other), chainCleared(other.chainCleared) {}

    SoundAsset chainCleared;

protected:
    void OnInitialized() override;
};

// The bird lands on this piece; a destroyed cluster plays nothing of its own.
class AdjacentSwitchCollectableSoundReactions final : public SoundReactions {
public:
    AdjacentSwitchCollectableSoundReactions() = default;
    AdjacentSwitchCollectableSoundReactions(const AdjacentSwitchCollectableSoundReactions& other)
        : SoundReactions(other), collectableSwitched(other.collectableSwitched) {}

    SoundAsset collectableSwitched;

protected:
    void OnInitialized() override;
};

// A contiguous blocker breaks, and the board removes the chain this piece belongs to.
class ContiguousBlockerSoundReactions final : public SoundReactions {
public:
    ContiguousBlockerSoundReactions() = default;
    ContiguousBlockerSoundReactions(const ContiguousBlockerSoundReactions& other)
        : SoundReactions(other), broken(other.broken), chainRemoved(other.chainRemoved) {}

    SoundAsset broken;
    SoundAsset chainRemoved;

protected:
    void OnInitialized() override;
};

// A gatherer reaches its goal.
class GathererSoundReactions final : public SoundReactions {
public:
    GathererSoundReactions() = default;
    GathererSoundReactions(const GathererSoundReactions& other)
        : SoundReactions(other), goalReached(other.goalReached) {}

    SoundAsset goalReached;

protected:
    void OnInitialized() override;
};

// The component types of the piece sounds, the element ones included, so templates can name them.
void RegisterSoundReactionTypes();

} // namespace BoardEngine
