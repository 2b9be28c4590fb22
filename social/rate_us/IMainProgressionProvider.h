#pragma once

#include <cstdint>

namespace KorvaneModules::RateUs {

// The player's current main level, as the prompt reads it for its level requirement and interval.
class IMainProgressionProvider {
public:
    virtual ~IMainProgressionProvider() = default;
    virtual std::int32_t CurrentLevelNumber() = 0;
    // Whether the level played last was won: the prompt asks after a win, never on a player's way
    // from a loss into its retry.
    virtual bool LastLevelWon() { return true; }
};

} // namespace KorvaneModules::RateUs
