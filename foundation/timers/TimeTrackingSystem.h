#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/timers/LegacyTimers.h"
#include "foundation/timers/TimeTracker.h"

#include <memory>

namespace KorvaneModules::TimeTracking {

// The persistent timers service, composed in its fixed order. The life-cycle events reach it
// through `OnBootCompleted` (calibration first, then the expiry checks start) and
// `OnApplicationWillEnterForeground` (calibration), which the package's builder binds.
class TimeTrackingSystem final : public Foundation::ISystem {
public:
    struct Storage {
        std::shared_ptr<const System::IClock> clock;
        // ("Timing", "Timers"), signed.
        std::shared_ptr<KorvanePrefs::ILocalStorageString> timers;
        // The old signed text "PersistedTimeStampManager".
        std::shared_ptr<KorvanePrefs::ILocalStorageString> legacyTimers;
    };
    static std::shared_ptr<TimeTrackingSystem> Compose(const Storage& storage);

    std::shared_ptr<ITimeTracker> TimeTracker;

    void OnBootCompleted();
    void OnApplicationWillEnterForeground();

    std::shared_ptr<TimerRepository> repository;
    std::shared_ptr<TimeTravellingCalibration> calibration;
    std::shared_ptr<TimerUpdater> updater;
    std::vector<Engine::Subscription> lifeCycleSubscriptions;
};

} // namespace KorvaneModules::TimeTracking
