#pragma once

#include <cstdint>

namespace KorvaneModules::DynamicLevelTutorials {

// What the hint system reads of the board input, the stability monitor and the moves tracker;
// those systems implement these.
class IDynamicTutorialBoardInput {
public:
    virtual ~IDynamicTutorialBoardInput() = default;
    virtual float TimeSinceLastInputInSeconds() const = 0;
    virtual bool IsBoardInteractable() const = 0;
};

class IDynamicTutorialBoardStability {
public:
    virtual ~IDynamicTutorialBoardStability() = default;
    virtual bool IsBoardStable() const = 0;
};

class IDynamicTutorialMovesTracker {
public:
    virtual ~IDynamicTutorialMovesTracker() = default;
    virtual std::int32_t CurrentMoves() const = 0;
};

} // namespace KorvaneModules::DynamicLevelTutorials
