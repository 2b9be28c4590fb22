/*
 * Keeps a player's place on a track of daily rewards and decides when the next day may be
 * collected. Days, activation and timeline each handle one part, and DailyReward joins them behind
 * one interface. The day and the last login live in the provider, so the parts hold no copy that
 * could go stale. A caller asks IsOffered(), then Collect() when the view opens and Close() when
 * it closes.
 */
#include "liveops/daily_reward_common/DailyReward.h"

#include "base/reflection/TypeRegistry.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::DailyRewardCommon {

namespace {
// The settings may be null; a change then stays in the provider's data and no save is asked for
// here.
void SaveLocal(const std::shared_ptr<Korvane::IUserSettings>& userSettings) {
    if (userSettings) userSettings->SaveLocalSettings();
}
} // namespace

std::int32_t MainLevelsDailyRewardLevelProvider::CurrentLevelNumber() {
    return levels_ ? levels_->CurrentLevelNumber() : 0;
}

std::int32_t MainLevelsDailyRewardLevelProvider::TotalAvailableLevels() {
    return levels_ ? levels_->NumAvailableLevels() : 0;
}

// The list may be unsorted or have gaps: days 3, 7 and 1 make a track of 7. An empty list gives 0.
std::int32_t DailyRewardDays::GetNumberOfDays() {
    std::int32_t days = 0;
    for (const std::int32_t day : provider_->GetDays())
        days = std::max(days, day);
    return days;
}

std::int32_t DailyRewardDays::GetCurrentDay() {
    return provider_->GetDailyRewardData().CurrentDay;
}

// Checks the upper end only, so the 0 stored by ResetOnLastDay() also passes.
bool DailyRewardDays::IsValidCurrentDay() {
    return GetCurrentDay() <= GetNumberOfDays();
}

bool DailyRewardDays::IsLastDay() {
    return GetCurrentDay() == GetNumberOfDays();
}

void DailyRewardDays::ResetOnLastDay() {
    if (GetCurrentDay() >= GetNumberOfDays()) SetCurrentDay(0);
}

void DailyRewardDays::ResetToFirstDay() {
    SetCurrentDay(1);
}

void DailyRewardDays::AddToCurrentDay() {
    SetCurrentDay(GetCurrentDay() + 1);
}

void DailyRewardDays::SetCurrentDay(std::int32_t day) {
    provider_->GetDailyRewardData().CurrentDay = day;
    SaveLocal(userSettings_);
}

bool DailyRewardActivation::IsEnabled() {
    return provider_->FeatureEnabled();
}

// The second test lets a player in who has run out of levels: with level 50 required but 40
// available, level 40 is enough.
bool DailyRewardActivation::HasRequiredLevel() {
    if (!levels_) return false;
    const std::int32_t level = levels_->CurrentLevelNumber();
    return level >= provider_->LevelRequired() || level >= levels_->TotalAvailableLevels();
}

bool DailyRewardTimeline::AlreadyLoggedInToday(System::DateTime now) {
    return now.Date() == provider_->GetLastLoggedIn().Date();
}

bool DailyRewardTimeline::IsInvalidDay(System::DateTime now) {
    return now.Date() < provider_->GetLastLoggedIn().Date();
}

// After a login on Monday at 08:00, Wednesday 07:00 (47 hours) still counts, but Wednesday 09:00
// (49 hours) does not.
bool DailyRewardTimeline::HasLoggedInYesterday(System::DateTime now) {
    const System::DateTime last = provider_->GetLastLoggedIn();
    if (now.Date() <= last.Date()) return false;
    // The full time between the logins, not the dates: 23:00 then 01:00 two dates on is 26 hours.
    return (now - last).Ticks() < 2 * System::TimeSpan::TicksPerDay;
}

void DailyRewardTimeline::Save(System::DateTime date) {
    // The date is set before the signal, so a listener that reads the last login finds the new
    // one.
    provider_->SetLastLoggedIn(date);
    userLoggedIn_.Raise();
    SaveLocal(userSettings_);
}

DailyReward::DailyReward(std::shared_ptr<IDailyRewardDays> days,
                         std::shared_ptr<IDailyRewardActivation> activation,
                         std::shared_ptr<IDailyRewardTimeline> timeline)
    : days_(std::move(days)), activation_(std::move(activation)), timeline_(std::move(timeline)) {
    // Listeners subscribe to this object's own signal, which passes the timeline's on. The
    // callback uses this, and the subscription is declared after userLoggedIn_, so it is destroyed
    // before the signal it raises.
    timelineLoggedIn_ = timeline_->UserLoggedIn().Subscribe([this] { userLoggedIn_.Raise(); });
}

std::shared_ptr<IDailyReward> DailyRewardFactory::Create(std::shared_ptr<IDailyRewardsProvider> provider) {
    return std::make_shared<DailyReward>(std::make_shared<DailyRewardDays>(userSettings_, provider),
                                         std::make_shared<DailyRewardActivation>(provider, levels_),
                                         std::make_shared<DailyRewardTimeline>(userSettings_, provider));
}

bool DailyRewardCalendar::IsOffered() {
    // One reading of the clock serves both date checks, so midnight cannot fall between them.
    const System::DateTime now = clock_->Now();
    return reward_->IsEnabled() && reward_->HasRequiredLevel() && !reward_->AlreadyLoggedInToday(now) &&
           !reward_->IsInvalidDay(now);
}

// Must come before Close(), which records today's login; after that HasLoggedInYesterday() is
// false and this would go back to day 1.
std::int32_t DailyRewardCalendar::Collect() {
    bool moved = false;
    if (reward_->HasLoggedInYesterday(clock_->Now())) {
        reward_->AddToCurrentDay();
        moved = reward_->IsValidCurrentDay();
    }
    if (!moved) reward_->ResetToFirstDay();
    return reward_->GetCurrentDay();
}

// On a 7-day track, closing on day 7 stores 0, and the next day's Collect() adds 1 and pays day 1.
void DailyRewardCalendar::Close() {
    if (reward_->IsLastDay()) reward_->ResetOnLastDay();
    reward_->Save(clock_->Now());
}

void RegisterDailyRewardCommonTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.dailyrewardcommon");
    assembly.Interface<IDailyRewardFactory>("KorvaneModules.DailyRewardCommon.IDailyRewardFactory");
    assembly.Class<DailyRewardSystemComposer>("KorvaneModules.DailyRewardCommon.DailyRewardSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"userSettings", "mainLevelsProgression"}})
        .Field("dailyRewardFactory", &DailyRewardSystemComposer::dailyRewardFactory);
}

} // namespace KorvaneModules::DailyRewardCommon
