#pragma once

#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelSession.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::LevelStreak {

class ILevelStreakTracking {
public:
    virtual ~ILevelStreakTracking() = default;
    // Sessions already played at the current level without winning it.
    virtual std::int32_t CurrentLevelAttempts() const = 0;
    virtual std::int32_t CurrentWinStreak() const = 0;
};

// Counts from the sessions' final results of this run, in memory: a win ends the level's
// attempts and grows the streak, anything else adds an attempt and ends the streak.
class SessionLevelStreakTracking final : public ILevelStreakTracking {
public:
    explicit SessionLevelStreakTracking(LevelAbstractions::ILevelSessionEvents& events);

    std::int32_t CurrentLevelAttempts() const override { return attempts_; }
    std::int32_t CurrentWinStreak() const override { return winStreak_; }

private:
    std::int32_t attempts_ = 0;
    std::int32_t winStreak_ = 0;
    Engine::Subscription finalResult_;
};

class LevelStreakTrackingSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit LevelStreakTrackingSystemComposer(
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents);
    std::shared_ptr<ILevelStreakTracking> levelStreakTracking;
};

void RegisterLevelStreakTrackingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelStreak
