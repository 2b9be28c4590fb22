/*
 * Keeps a clock on server time by subtracting a stored offset from the device's UTC time. Each
 * server time that arrives makes ServerTimeSync work out the offset anew and then resume the
 * clock, while a return to the foreground pauses it. Until the first server time arrives the
 * offset is zero and the clock follows the device.
 */
#include "social/teams/TeamEvents.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/engine/loop/Time.h"
#include "services/cloud/request/ResponseHandling.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::Teams {

// The parameter has been moved from by the time lastKnownTime is set, hence this-> to reach the
// field. The first value is taken here so that a pause before any reading still has a time to
// give.
Time::Time(std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime)
    : korvaneDateTime(std::move(korvaneDateTime)), lastKnownTime(this->korvaneDateTime->UtcNow()) {}

float Time::GetSecondsSinceSessionStart() const {
    return Engine::Time::realtimeSinceStartup();
}

System::DateTime Time::GetCurrentTime() {
    // Gives the last time read, not the time the pause began: read at 10:00 and paused at 10:05,
    // the clock says 10:00 until it resumes.
    if (isPaused) return lastKnownTime;
    const System::DateTime now = korvaneDateTime->UtcNow();
    // With the device at 12:00:30 and an offset of 30 the result is 12:00:00. The offset is
    // widened before the multiplication because its ticks would not fit 32 bits.
    const std::int64_t ticks = std::clamp<std::int64_t>(now.Ticks() - static_cast<std::int64_t>(offset) *
                                                                          System::TimeSpan::TicksPerSecond,
                                                        0, System::DateTime::MaxTicks);
    lastKnownTime = System::DateTime(ticks, System::DateTimeKind::Utc);
    return lastKnownTime;
}

System::DateTime Time::GetTimeByTicks(std::int64_t ticks) const {
    return System::DateTime(std::clamp<std::int64_t>(ticks, 0, System::DateTime::MaxTicks));
}

ServerTimeSync::ServerTimeSync(KorvaneCloud::RequestManagement::ICloudResponseEvents& cloudResponseEvents,
                               ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
                               std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime,
                               std::shared_ptr<ITimeModifier> timeModifier)
    : korvaneDateTime(std::move(korvaneDateTime)), timeModifier(std::move(timeModifier)) {
    serverTime_ = cloudResponseEvents.ServerTimeUpdated().Subscribe(
        [this](std::int32_t seconds) { OnServerTimeUpdated(seconds); });
    foreground_ = applicationLifeCycleEvents.ApplicationWillEnterForeground().Subscribe(
        [this] { this->timeModifier->PauseTime(); });
}

void ServerTimeSync::OnServerTimeUpdated(std::int64_t serverTimeInSeconds) {
    // Read as 64 bits: a hostile or broken server time gives the nearest offset, never an overflow.
    const std::int64_t seconds =
        std::clamp<std::int64_t>(serverTimeInSeconds, 0,
                                 System::DateTime::MaxTicks / System::TimeSpan::TicksPerSecond -
                                     System::DateTime::UnixEpochTicks / System::TimeSpan::TicksPerSecond);
    // The clamp above leaves room for the epoch, so this sum cannot pass MaxTicks; a negative
    // server time counts as the epoch itself.
    const std::int64_t serverTicks =
        System::DateTime::UnixEpochTicks + seconds * System::TimeSpan::TicksPerSecond;
    // Truncated toward zero, then clamped to 32 bits.
    const std::int64_t offset = std::clamp<std::int64_t>(
        (korvaneDateTime->UtcNow().Ticks() - serverTicks) / System::TimeSpan::TicksPerSecond,
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    // A device at 130.9 seconds against a server at 100 gives 30; at 99.1 it gives 0. The offset
    // is set before resuming, so no reading can run on with the old one.
    timeModifier->OffsetTime(static_cast<std::int32_t>(offset));
    timeModifier->ResumeTime();
}

} // namespace KorvaneModules::Teams
