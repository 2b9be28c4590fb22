#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/level_streak/ILevelSessionDataForLevelStreakTracking.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::CrashRecovery {
class ICrashService;
}
namespace Korvane {
class IUserSettings;
class IUserSettingsGetterFactory;
template <class T> class IUserSettingsGetter;
} // namespace Korvane
namespace System {
class IClock;
}

namespace KorvaneModules::LevelStreakTracking {

struct LevelStreakTrackingState;

// Raises LevelAttemptStarted at every attempt start of a level session.
class DefaultLevelAttemptStartedEventInvoker final : public ILevelAttemptStartedEventInvoker {
public:
    explicit DefaultLevelAttemptStartedEventInvoker(
        LevelAbstractions::ILevelSessionEvents& levelSessionEvents);
    Engine::Signal<>& LevelAttemptStarted() override { return levelAttemptStarted_; }

private:
    Engine::Signal<> levelAttemptStarted_;
    Engine::Subscription attemptStarted_;
};

// Keeps the counters in the saved "lats" record, changed and saved by each level event, and tells
// its observers about results and about attempts a previous run left open.
class LevelStreakTracker final : public ILevelStreakTracking,
                                 public IIncompleteLevelAttemptsObserverRegisterer,
                                 public ILevelStreakTrackingFinalResultObserverRegisterer {
public:
    // The crash reporter is not asked: an attempt left open is told at the next boot however the
    // run ended. Without a clock, the system's.
    LevelStreakTracker(
        std::shared_ptr<Korvane::IUserSettingsGetter<LevelStreakTrackingState>> settingsGetter,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<CrashRecovery::ICrashService> crashReporter,
        std::shared_ptr<ILevelSessionDataForLevelStreakTracking> levelSessionDataForLevelStreakTracking,
        std::shared_ptr<const System::IClock> clock = nullptr);

    // Subscribes in the order the handlers must run against other listeners of the same events.
    void Subscribe(LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
                   ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
                   ILevelAttemptStartedEventInvoker& levelAttemptStartedEventInvoker);

    std::int32_t CurrentLevelAttempts() const override;
    std::int32_t CurrentWinStreak() const override;
    std::int32_t LongestWinStreak() const override;
    std::int32_t TotalFirstAttemptWins() const override;
    std::int32_t CurrentFirstAttemptStreak() const override;
    std::int32_t LongestFirstAttemptStreak() const override;

    void Register(std::shared_ptr<IIncompleteLevelAttemptsObserver> observer) override;
    void Register(std::shared_ptr<ILevelStreakTrackingFinalResultObserver> observer) override;

    void OnAttemptStarted(const LevelAbstractions::ILevelSessionData& data);
    void OnLevelAttemptStartedForIncompleteLevelAttemptHandling();
    void OnFinalResult(const LevelAbstractions::ILevelSessionData& data);
    void OnBootCompleted();

private:
    std::shared_ptr<LevelStreakTrackingState> State() const;
    void Save(LevelStreakTrackingState& state);

    std::shared_ptr<Korvane::IUserSettingsGetter<LevelStreakTrackingState>> settingsGetter;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<ILevelSessionDataForLevelStreakTracking> levelSessionDataForLevelStreakTracking;
    std::shared_ptr<const System::IClock> clock_;
    std::vector<std::shared_ptr<IIncompleteLevelAttemptsObserver>> incompleteLevelAttemptObservers;
    std::vector<std::shared_ptr<ILevelStreakTrackingFinalResultObserver>> finalResultObservers;
    std::vector<Engine::Subscription> subscriptions_;
    mutable std::shared_ptr<LevelStreakTrackingState> unsaved_;
    // An attempt left open that this start, on a folder that takes no writes, left to a later one.
    bool leftForALaterStart_ = false;
};

class LevelStreakTrackingSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Without an invoker the level session's own attempt starts drive the open-attempt mark.
    LevelStreakTrackingSystemComposer(
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<CrashRecovery::ICrashService> crashReporter,
        std::shared_ptr<ILevelSessionDataForLevelStreakTracking> levelSessionDataForLevelStreakTracking,
        std::shared_ptr<ILevelAttemptStartedEventInvoker> levelAttemptStartedEventInvoker);

    std::shared_ptr<ILevelStreakTracking> levelStreakTracking;
    std::shared_ptr<IIncompleteLevelAttemptsObserverRegisterer> incompleteLevelAttemptsObserverRegisterer;
    std::shared_ptr<ILevelStreakTrackingFinalResultObserverRegisterer>
        levelStreakTrackingFinalResultObserverRegisterer;

private:
    std::shared_ptr<ILevelAttemptStartedEventInvoker> invoker_;
};

void RegisterLevelStreakTrackingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelStreakTracking
