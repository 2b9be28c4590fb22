#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <string>

namespace BoardEngine {

// A state that can hold a piece back from being collected for a while: the dynamic
// collectability state of goal counting, which drop collectors wait on.
class IDynamicCollectabilityState {
public:
    virtual ~IDynamicCollectabilityState() = default;
    virtual bool CanBeCollected() const = 0;
    virtual Engine::Signal<>& CollectabilityChanged() = 0;
};

// What goal counting reads of a spawner that releases goal pieces.
class IGoalPieceSpawner {
public:
    virtual ~IGoalPieceSpawner() = default;
    // The id of the piece it releases; empty when it names none.
    virtual std::string SpawnedGoalPieceId() const = 0;
    // How many pieces it releases at a time.
    virtual std::int32_t SpawnedGoalPiecesAtATime() const = 0;
};

} // namespace BoardEngine
