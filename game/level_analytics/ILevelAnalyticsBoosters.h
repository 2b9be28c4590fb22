#pragma once

#include <memory>

namespace KorvaneModules::Boosters {
class IBoosterEvents;
class IBoosterSelector;
} // namespace KorvaneModules::Boosters

namespace Client::LevelAnalytics {

// What the level analytics read of the game core's boosters: the pre-level selection an attempt
// starts with, and the in-game activations.
class ILevelAnalyticsBoosters {
public:
    virtual ~ILevelAnalyticsBoosters() = default;
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() = 0;
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() = 0;
};

} // namespace Client::LevelAnalytics
