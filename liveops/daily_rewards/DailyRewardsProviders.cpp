/*
 * Turns the remote configuration and the player's saved state into what the daily-reward package
 * and the screen ask for. DailyRewardConfigGetter cleans the configured calendar into days
 * numbered from 1 and keeps the result until another module arrives; the reward getter and the
 * provider both read that same list, so day numbers agree between them. The provider also hands
 * out the saved record for in-place changes and stores the last login.
 */
#include "liveops/daily_rewards/DailyRewardsProviders.h"

#include "base/logging/Log.h"
#include "liveops/daily_rewards/LogCategory.h"

#include <algorithm>
#include <map>

namespace Client::DailyRewards {

using KorvaneModules::KorvaneLogging::Log;

namespace {

// Date() drops the time of day, so two logins on one date count as equal and neither replaces the
// other.
bool IsLaterDate(System::DateTime candidate, System::DateTime current) {
    return candidate.Date() > current.Date();
}

} // namespace

void DailyRewardPersistableState::MergeFromOther(const DailyRewardPersistableState* newest,
                                                 const DailyRewardPersistableState* last) {
    const DailyRewardPersistableState own = *this;
    const DailyRewardPersistableState* choice = &own;
    // Only a strictly later date takes over, so ties go to this copy, then to `last`. With own on
    // Monday and both others on Tuesday, `last` wins here and `newest`, being no later, does not
    // replace it.
    if (last != nullptr && IsLaterDate(last->LastLoggedIn, choice->LastLoggedIn)) choice = last;
    if (newest != nullptr && IsLaterDate(newest->LastLoggedIn, choice->LastLoggedIn)) choice = newest;
    // The calendar travels with its date: a day count from one copy and a date from another
    // would pay a day twice or skip one.
    Data = choice->Data;
    LastLoggedIn = choice->LastLoggedIn;
}

CalendarOfDays ReadCalendar(const DailyRewardConfig& config) {
    CalendarOfDays read;
    std::map<std::int32_t, const DailyRewards*> byDay;
    if (config.DailyRewardsList && config.DailyRewardsList->Rewards) {
        for (const DailyRewards& day : *config.DailyRewardsList->Rewards) {
            if (day.Day < 1) {
                read.problems.push_back("day " + std::to_string(day.Day) + " is before day 1 and is skipped");
                continue;
            }
            // emplace leaves an existing key alone, which is what keeps the first entry. The map
            // holds pointers into `config`, valid for the length of this call.
            if (!byDay.emplace(day.Day, &day).second)
                read.problems.push_back("day " + std::to_string(day.Day) +
                                        " is listed more than once; its first entry is kept");
        }
    }
    std::int32_t expected = 1;
    for (const auto& [number, day] : byDay) {
        // Days 1, 3 and 6 report "day 2 is missing" and "days 4 to 5 are missing", then come out
        // as days 1, 2 and 3. Messages use the configured numbers, the result the new ones.
        if (number != expected)
            read.problems.push_back(number - expected == 1 ? "day " + std::to_string(expected) + " is missing"
                                                           : "days " + std::to_string(expected) + " to " +
                                                                 std::to_string(number - 1) + " are missing");
        expected = number + 1;
        DailyRewards renumbered = *day;
        renumbered.Day = static_cast<std::int32_t>(read.days.size()) + 1;
        read.days.push_back(std::move(renumbered));
    }
    return read;
}

DailyRewardConfigGetter::DailyRewardConfigGetter(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : getter_(configurationGetterFactory ? configurationGetterFactory->GetConfiguration<DailyRewardConfig>()
                                         : nullptr) {}

std::shared_ptr<const DailyRewardConfig> DailyRewardConfigGetter::Get() {
    // One shared instance, so that Days sees the same pointer on every call without a module and
    // does not read the defaults again.
    static const auto defaults = std::make_shared<const DailyRewardConfig>();
    std::shared_ptr<const DailyRewardConfig> config = getter_ ? getter_->Get() : nullptr;
    return config ? config : defaults;
}

const std::vector<DailyRewards>& DailyRewardConfigGetter::Days() {
    std::shared_ptr<const DailyRewardConfig> config = Get();
    // Modules are compared by address, not content. Holding read_ keeps the old module alive, so a
    // new one cannot reuse its address and pass for it. The returned reference stays, but its
    // contents change when a new module is read.
    if (config != read_) {
        CalendarOfDays calendar = ReadCalendar(*config);
        // `problem` is captured by value, so the message does not depend on `calendar` outliving
        // the call.
        for (const std::string& problem : calendar.problems)
            Log::Error(LogCategory::Instance(), [problem] { return "DailyRewardConfig: " + problem; });
        days_ = std::move(calendar.days);
        read_ = std::move(config);
    }
    return days_;
}

std::optional<DailyRewards> DailyRewardsRewardGetter::GetRewardsForDay(std::int32_t day) {
    for (const DailyRewards& listed : config_->Days())
        if (listed.Day == day) return listed;
    return std::nullopt;
}

bool DailyRewardsProvider::FeatureEnabled() {
    return config_->Get()->FeatureEnabled;
}

std::int32_t DailyRewardsProvider::LevelRequired() {
    return config_->Get()->LevelRequired;
}

std::vector<std::int32_t> DailyRewardsProvider::GetDays() {
    std::vector<std::int32_t> days;
    for (const DailyRewards& day : config_->Days())
        days.push_back(day.Day);
    return days;
}

KorvaneModules::DailyRewardCommon::DailyRewardData& DailyRewardsProvider::GetDailyRewardData() {
    std::shared_ptr<DailyRewardPersistableState> state =
        userSettingsGetter_ ? userSettingsGetter_->Get() : nullptr;
    // Without a state the provider's own member is returned, so the reference stays valid but what
    // is written to it is not in the saved settings.
    if (!state) return unsaved_;
    if (!state->Data) state->Data.emplace();
    // A null entry counts as none: the calendar starts over from a fresh record.
    auto& entry = (*state->Data)[Id];
    if (!entry) entry = std::make_shared<KorvaneModules::DailyRewardCommon::DailyRewardData>();
    return *entry;
}

System::DateTime DailyRewardsProvider::GetLastLoggedIn() {
    std::shared_ptr<DailyRewardPersistableState> state =
        userSettingsGetter_ ? userSettingsGetter_->Get() : nullptr;
    return state ? state->LastLoggedIn : System::DateTime();
}

void DailyRewardsProvider::SetLastLoggedIn(System::DateTime date) {
    // The date is set first so that the save that follows includes it.
    if (auto state = userSettingsGetter_ ? userSettingsGetter_->Get() : nullptr) state->LastLoggedIn = date;
    if (userSettings_) userSettings_->SaveLocalSettings();
}

} // namespace Client::DailyRewards
