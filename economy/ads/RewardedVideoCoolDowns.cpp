/*
 * Keeps, for each placement group, when its last video was completed and how many it completed
 * that day, and works out from this how long the group must wait. A completed video enters through
 * VideoWasCompleted, which stamps the current time into the group's record. SecondsLeft later
 * weighs that record against the placement's configuration, and both the cool-down test and the
 * time-left text are built on its result. Nothing is cached here: each query asks the factory for
 * the group's store again. The day's count means something only beside the stored date, so readers
 * compare that date with today first.
 */
#include "economy/ads/RewardedVideoCoolDowns.h"

#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/AdProviders.h"
#include "economy/ads/RewardedVideoAds.h"
#include "platform/system/Clock.h"

#include <cstdio>

namespace KorvaneModules::Ads {

namespace {

// A null clock falls back to the process clock, so the classes here accept one without checking it
// themselves.
System::DateTime CoolDownNow(const std::shared_ptr<const System::IClock>& clock) {
    return clock ? clock->UtcNow() : System::Clock::Process().UtcNow();
}

// Pads to at least two digits: 7 becomes "07".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

// These names are the keys of the saved JSON, so changing one changes the stored format.
void DescribeJson(JSON::RecordBuilder<RewardedVideoPersistedData>& r) {
    r.Name("KorvaneModules.Ads.RewardedVideo.RewardedVideoPersistedData")
        .Field("lastPlayedDate", &RewardedVideoPersistedData::lastPlayedDate)
        .Field("totalPlayedToday", &RewardedVideoPersistedData::totalPlayedToday);
}

RewardedVideoPersistedData RewardedVideoStorage::Load() {
    return KorvanePrefs::LocalStorageJSONObject<RewardedVideoPersistedData>(store_).Load();
}

System::DateTime RewardedVideoStorage::GetDateForLastVideoShown() {
    const RewardedVideoPersistedData data = Load();
    // An empty date is the record's default and means no video was ever completed.
    if (data.lastPlayedDate.empty()) return System::DateTime::MinValue;
    // A date not in our form reads as never: this code writes no other.
    auto parsed = System::DateTime::ParseExact(data.lastPlayedDate, DATE_TIME_FORMAT);
    return parsed ? *parsed : System::DateTime::MinValue;
}

// Returns the count as stored, even when it belongs to an earlier day; callers must compare the
// last date with today.
std::int32_t RewardedVideoStorage::GetTotalVideosShownToday() {
    return Load().totalPlayedToday;
}

void RewardedVideoStorage::SetDateForLastVideoShown(System::DateTime time) {
    // The old date has to be read before Save, which replaces date and count together.
    const System::DateTime previous = GetDateForLastVideoShown();
    const bool sameDay = previous.Date() == CoolDownNow(clock_).Date();
    RewardedVideoPersistedData data;
    data.lastPlayedDate = time.ToString(DATE_TIME_FORMAT);
    // With 2 stored for today the new count is 3; the first video of a new day starts again at 1.
    data.totalPlayedToday = sameDay ? GetTotalVideosShownToday() + 1 : 1;
    KorvanePrefs::LocalStorageJSONObject<RewardedVideoPersistedData>(store_).Save(data);
}

// The placement is part of the key, which keeps the groups' records apart.
std::shared_ptr<RewardedVideoStorage>
RewardedVideoStoreFactory::CreatePlayerPrefsSecuredString(const std::string& placement) {
    return std::make_shared<RewardedVideoStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("RewardedVideoStore",
                                                                "WatchVideoCooldown_" + placement),
        clock_);
}

System::DateTime RewardedVideoCoolDowns::Now() const {
    return CoolDownNow(clock_);
}

bool RewardedVideoCoolDowns::IsPlacementEnabled(const std::string& group) {
    auto config = configuration_ ? configuration_->GetRewardedVideoPlacementConfig(group) : nullptr;
    return config && config->IsActive;
}

void RewardedVideoCoolDowns::VideoWasCompleted(const std::string& group) {
    SetDateForLastVideoShown(group, Now());
}

// Gives 0 for a group without a placement configuration. With a cool-down of 300 seconds, a daily
// limit of 5 and one video completed 100 seconds ago, 200 are left.
std::int32_t RewardedVideoCoolDowns::SecondsLeft(const std::string& group) {
    auto config = configuration_ ? configuration_->GetRewardedVideoPlacementConfig(group) : nullptr;
    if (!config) return 0;
    auto store = stores_->CreatePlayerPrefsSecuredString(group);
    const System::DateTime last = store->GetDateForLastVideoShown();
    const std::int32_t count = store->GetTotalVideosShownToday();
    const System::DateTime now = Now();
    double remaining = 0;
    // A daily limit of 0 lets the first video of a day through on its cool-down alone, then
    // waits for midnight: one a day, as the dashboard has always read it.
    if (last.Date() != now.Date() || count < config->DailyLimit) {
        remaining = config->CoolDownInSeconds - (now - last).TotalSeconds();
        if (remaining < 0) remaining = 0;
    } else {
        // The limit is reached, so the cool-down no longer matters: at 22:00 UTC the wait is 7200
        // seconds.
        remaining = (now.Date().AddDays(1) - now).TotalSeconds();
    }
    // The fraction is dropped, so a remainder of 0.9 seconds already counts as over.
    return static_cast<std::int32_t>(remaining);
}

// Text for a countdown: 125 seconds give "02:05", 3725 give "01:02:05", and no wait gives an empty
// string.
std::string RewardedVideoCoolDowns::GetTimeLeftString(const std::string& group) {
    const std::int32_t seconds = SecondsLeft(group);
    if (seconds <= 0) return "";
    const System::TimeSpan left = System::TimeSpan::FromSeconds(seconds);
    if (left.Hours() < 1) return TwoDigits(left.Minutes()) + ":" + TwoDigits(left.Seconds());
    return TwoDigits(left.Hours()) + ":" + TwoDigits(left.Minutes()) + ":" + TwoDigits(left.Seconds());
}

// Goes through the storage's setter, so it also moves the day's count, not just the date.
void RewardedVideoCoolDowns::SetDateForLastVideoShown(const std::string& group, System::DateTime time) {
    stores_->CreatePlayerPrefsSecuredString(group)->SetDateForLastVideoShown(time);
}

System::DateTime RewardedVideoCoolDowns::GetDateForLastVideoShown(const std::string& group) {
    return stores_->CreatePlayerPrefsSecuredString(group)->GetDateForLastVideoShown();
}

std::int32_t RewardedVideoAmountWatchedTodayRetriever::Retrieve(const AdGroupContext& group) {
    auto store = stores_->CreatePlayerPrefsSecuredString(group.value);
    // A count left from an earlier day is reported as 0; the stored record stays as it is until
    // the next completed video.
    if (store->GetDateForLastVideoShown().Date() != CoolDownNow(clock_).Date()) return 0;
    return store->GetTotalVideosShownToday();
}

} // namespace KorvaneModules::Ads
