#pragma once

#include "board/visuals/sounds/SoundReactions.h"

#include <string>

namespace BoardEngine {

class HittableSpawnerState;
class IGoalsTracker;

// A hittable dispenser's sounds: its own when hit while disabled, and one when it stops spawning,
// whether it is disabled or its goal is done.
class DandelionDispenserSoundReactions final : public SoundReactions {
public:
    DandelionDispenserSoundReactions() = default;
    DandelionDispenserSoundReactions(const DandelionDispenserSoundReactions& other)
        : SoundReactions(other), disabledHit(other.disabledHit), disabled(other.disabled) {}

    SoundAsset disabledHit;
    SoundAsset disabled;

protected:
    void OnInitialized() override;
    void OnPieceWasHit(const HitInfo& hitInfo) override;

private:
    void OnGoalPieceCollected(IPiece* piece);

    HittableSpawnerState* hittableSpawnerState_ = nullptr;
    IGoalsTracker* goalsTracker_ = nullptr;
    std::string spawnedPieceId_;
};

} // namespace BoardEngine
