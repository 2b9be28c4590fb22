#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::LevelStreakTracking {

struct LevelStreakTrackingState;

// The counters as saved now; each read goes to the saved record.
class ILevelStreakTracking {
public:
    virtual ~ILevelStreakTracking() = default;
    // Attempts started on the current level since it was last won.
    virtual std::int32_t CurrentLevelAttempts() const = 0;
    virtual std::int32_t CurrentWinStreak() const = 0;
    virtual std::int32_t LongestWinStreak() const = 0;
    virtual std::int32_t TotalFirstAttemptWins() const = 0;
    virtual std::int32_t CurrentFirstAttemptStreak() const = 0;
    virtual std::int32_t LongestFirstAttemptStreak() const = 0;
};

// Told at a boot that the previous run ended inside a level.
class IIncompleteLevelAttemptsObserver {
public:
    virtual ~IIncompleteLevelAttemptsObserver() = default;
    virtual void HandleIncompleteLevelAttempt() = 0;
};

class IIncompleteLevelAttemptsObserverRegisterer {
public:
    virtual ~IIncompleteLevelAttemptsObserverRegisterer() = default;
    // Once per observer; observers stay for the run.
    virtual void Register(std::shared_ptr<IIncompleteLevelAttemptsObserver> observer) = 0;
};

// Told after every level result, with the counters already updated and saved.
class ILevelStreakTrackingFinalResultObserver {
public:
    virtual ~ILevelStreakTrackingFinalResultObserver() = default;
    virtual void HandleFinalResult(const LevelStreakTrackingState& state) = 0;
};

class ILevelStreakTrackingFinalResultObserverRegisterer {
public:
    virtual ~ILevelStreakTrackingFinalResultObserverRegisterer() = default;
    // Once per observer; observers stay for the run.
    virtual void Register(std::shared_ptr<ILevelStreakTrackingFinalResultObserver> observer) = 0;
};

// When a level attempt starts, as far as the open-attempt mark is concerned.
class ILevelAttemptStartedEventInvoker {
public:
    virtual ~ILevelAttemptStartedEventInvoker() = default;
    virtual Engine::Signal<>& LevelAttemptStarted() = 0;
};

} // namespace KorvaneModules::LevelStreakTracking
