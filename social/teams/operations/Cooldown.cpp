/*
 * Keeps the end time of a cooldown and stores it as a decimal tick count. The end is loaded when
 * teams are initialized, and both starting and clearing save the new end at once.
 */
#include "social/teams/operations/Cooldown.h"

#include "core/signed_prefs/ILocalStorageString.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace KorvaneModules::Teams {

// The whole text must be a number within the DateTime range: "12a", an empty text and "-5" all
// give nothing.
std::optional<std::int64_t> CooldownStorage::ParseTicks(const std::string& text) {
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, ticks);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    if (ticks < 0 || ticks > System::DateTime::MaxTicks) return std::nullopt;
    return ticks;
}

System::DateTime CooldownStorage::LoadCooldownEndTime() {
    const std::string text = storedCooldown->Load();
    const auto ticks = ParseTicks(text);
    // Unreadable text gives the earliest time, so the cooldown counts as over.
    return ticks ? time->GetTimeByTicks(*ticks) : System::DateTime::MinValue;
}

void CooldownStorage::SaveCooldownEndTime(System::DateTime endTime) {
    storedCooldown->Save(std::to_string(endTime.Ticks()));
}

Cooldown::Cooldown(std::shared_ptr<ICooldownDurationGetter> cooldownDurationGetter,
                   std::shared_ptr<ICooldownStorage> cooldownStorage, std::shared_ptr<ITime> time,
                   ITeamEvents& teamEvents)
    : cooldownDurationGetter(std::move(cooldownDurationGetter)), cooldownStorage(std::move(cooldownStorage)),
      time(std::move(time)) {
    teamsInitialized_ = teamEvents.TeamsInitialized().Subscribe([this] { Load(); });
}

void Cooldown::Load() {
    cooldownEnd = cooldownStorage->LoadCooldownEndTime();
    // Caps a stored end that lies too far ahead. With a duration of 60 and 500 seconds remaining,
    // the cooldown restarts at 60.
    if (cooldownDurationGetter->GetCooldownDuration() < GetRemainingSeconds()) Begin();
}

// Zero or negative once the end has passed.
double Cooldown::GetRemainingSeconds() {
    return static_cast<double>(cooldownEnd.Ticks() - time->GetCurrentTime().Ticks()) /
           static_cast<double>(System::TimeSpan::TicksPerSecond);
}

void Cooldown::Begin() {
    double duration = cooldownDurationGetter->GetCooldownDuration();
    if (!std::isfinite(duration) || duration < 0) duration = 0;
    const double maxSeconds =
        static_cast<double>(System::DateTime::MaxTicks) / System::TimeSpan::TicksPerSecond;
    // Capping the seconds before the cast keeps a huge duration from overflowing the integer.
    const std::int64_t ticks = std::clamp<std::int64_t>(
        time->GetCurrentTime().Ticks() +
            static_cast<std::int64_t>(std::min(duration, maxSeconds) * System::TimeSpan::TicksPerSecond),
        0, System::DateTime::MaxTicks);
    cooldownEnd = time->GetTimeByTicks(ticks);
    Save();
}

void Cooldown::Clear() {
    cooldownEnd = time->GetCurrentTime();
    Save();
}

} // namespace KorvaneModules::Teams
