/*
 * Builds the timer objects around one shared clock and repository, then reacts to life-cycle
 * events. Composition loads the stored timers, merges in the old ones, corrects future starts and
 * only then creates the updater and tracker.
 */
#include "foundation/timers/TimeTrackingSystem.h"

namespace KorvaneModules::TimeTracking {

std::shared_ptr<TimeTrackingSystem> TimeTrackingSystem::Compose(const Storage& storage) {
    auto system = std::make_shared<TimeTrackingSystem>();
    auto time = std::make_shared<Time>(storage.clock);
    auto factory = std::make_shared<TimerFactory>(time);

    auto legacyStorage = std::make_shared<LegacyTimerStorage>(storage.legacyTimers);
    auto converter = std::make_shared<LegacyTimerConverter>(legacyStorage, factory, time);

    auto timersObject =
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<PersistedTimersData>>(storage.timers);
    system->repository = std::make_shared<TimerRepository>(timersObject, factory);
    // Must come before the upgrade: AddTimers skips identifiers already in the list and then
    // rewrites the whole document, so an unloaded list would overwrite the stored timers.
    system->repository->Load();

    TimerUpgrader(converter, system->repository).Upgrade();

    system->calibration = std::make_shared<TimeTravellingCalibration>(time, system->repository);
    // Runs after the upgrade so that converted timers are corrected too.
    system->calibration->CalibrateTimers();

    // Times are whole seconds, so the 0.5 interval is met once the difference reaches 1.
    system->updater = std::make_shared<TimerUpdater>(
        0.5, time, system->repository, std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    system->TimeTracker = std::make_shared<KorvaneModules::TimeTracking::TimeTracker>(
        system->repository, factory, system->updater);
    return system;
}

void TimeTrackingSystem::OnBootCompleted() {
    calibration->CalibrateTimers();
    updater->OnBootCompleted();
}

void TimeTrackingSystem::OnApplicationWillEnterForeground() {
    // The clock can have been set back while the application was in the background.
    calibration->CalibrateTimers();
}

} // namespace KorvaneModules::TimeTracking
