#include "foundation/timers/TimerUpdater.h"

#include "base/logging/Log.h"
#include "foundation/timers/LogCategory.h"

#include <exception>

namespace KorvaneModules::TimeTracking {

TimerUpdater::TimerUpdater(double updateInterval, std::shared_ptr<ITime> time,
                           std::shared_ptr<ITimerRepository> repository, std::unique_ptr<Fibers::Fiber> fiber)
    : updateInterval_(updateInterval), time_(std::move(time)), repository_(std::move(repository)),
      fiber_(std::move(fiber)) {}

void TimerUpdater::OnBootCompleted() {
    if (started_) return;
    started_ = true;
    fiber_->Start(UpdateRoutine());
}

// A member routine: the fiber is the updater's own and dies with it.
Fibers::Routine TimerUpdater::UpdateRoutine() {
    lastUpdateTime_ = time_->GetNow();
    for (;;) {
        const UnixSeconds now = time_->GetNow();
        if (static_cast<double>(now - lastUpdateTime_) >= updateInterval_) {
            HandleExpiredTimers();
            lastUpdateTime_ = time_->GetNow();
        }
        co_yield nullptr;
    }
}

void TimerUpdater::HandleExpiredTimers() {
    std::vector<std::shared_ptr<ITimer>> expired;
    for (const auto& timer : repository_->GetAll()) {
        if (!timer->HasExpired()) continue;
        // One failing handler must not stop the checks for good nor keep the timer firing every
        // second: it is logged and the timer is dropped like the others.
        try {
            TimerExpired.Raise(timer);
        } catch (const std::exception& e) {
            const std::string what = e.what();
            const std::string id = timer->GetIdentifier();
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                       [&] { return "TimerExpired handler failed for " + id + ": " + what; });
        }
        expired.push_back(timer);
    }
    if (expired.empty()) return;
    for (const auto& timer : expired)
        repository_->RemoveTimer(timer);
    repository_->Save();
}

void TimeTravellingCalibration::CalibrateTimers() {
    const UnixSeconds now = time_->GetNow();
    bool changed = false;
    for (const auto& timer : repository_->GetAll()) {
        auto data = timer->GetData();
        if (data->StartTimeStamp > now) {
            data->StartTimeStamp = now;
            changed = true;
        }
    }
    if (changed) repository_->Save();
}

} // namespace KorvaneModules::TimeTracking
