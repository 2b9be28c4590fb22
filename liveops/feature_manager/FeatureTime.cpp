/*
 * Keeps two running estimates of the back end's clock and turns them into the times left and
 * passed of a feature. Each clock is a base timestamp plus the seconds a named timer has counted
 * since that base was taken. The live base is persisted and replaced by SetServerTime; the
 * stabilized base lives in memory and is a copy of the live clock, taken by SyncStabilizedTime.
 * FeatureTimeService reads one of the clocks and hands it as `now` to static formulas, so both
 * variants share the arithmetic. Throughout, a timestamp of 0 means that none is known.
 */
#include "liveops/feature_manager/FeatureTime.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::FeatureManager {

namespace {

// Held in 64 bits so that std::min and std::clamp can compare them with 64-bit sums directly.
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int32_t>::min();

// a - b without wrapping: the corrected end of an endless feature is the largest 64-bit value.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Subtracting a negative b can only overflow upwards and a positive b only downwards, so the
    // sign of b picks the limit: the largest value minus -5 stays the largest value.
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

std::int32_t CapAtMaxInt(std::int64_t value) {
    return IntegerClamp::Narrow(std::min(value, kMaxInt));
}

std::int32_t ActivationTime(const DataClasses::ActivatedFeatureInstanceData& instance) {
    return instance.FeatureInstanceActivationData
               ? instance.FeatureInstanceActivationData->ActivationServerTimeStamp
               : 0;
}

// The pointer is borrowed from the instance and must not outlive its activation data.
const DataClasses::FeatureData* FeatureOf(const DataClasses::ActivatedFeatureInstanceData& instance) {
    return instance.FeatureInstanceActivationData
               ? instance.FeatureInstanceActivationData->ActivatedFeatureData.get()
               : nullptr;
}

// The earlier of the instance's maximum duration and its feature's end, never below 0.
std::int32_t DurationEnd(const DataClasses::ActivatedFeatureInstanceData& instance, std::int32_t now,
                         std::int64_t timeLeftToEnd) {
    const DataClasses::FeatureData* feature = FeatureOf(instance);
    // A MaxDuration below 1 sets no limit of its own, leaving the feature's end to decide.
    const std::int64_t duration = feature && feature->MaxDuration >= 1 ? feature->MaxDuration : kMaxInt;
    const std::int64_t passed = static_cast<std::int64_t>(now) - ActivationTime(instance);
    const std::int64_t left = duration - passed;
    // std::clamp needs an upper bound no lower than 0, so a feature already past its end gets 0.
    // With MaxDuration 3600, activation at 1000 and now 1600, 3000 seconds are left; if the
    // feature ends in 500, the result is 500.
    const std::int64_t upper = std::max<std::int64_t>(0, timeLeftToEnd);
    return IntegerClamp::Narrow(std::clamp<std::int64_t>(left, 0, upper));
}

} // namespace

std::int32_t PlayerPrefsInt::Get() {
    return KorvanePlayerPrefs::GetInt(key_, 0);
}

void PlayerPrefsInt::Set(std::int32_t value) {
    KorvanePlayerPrefs::SetInt(key_, value);
    KorvanePlayerPrefs::Save();
}

std::int32_t UserSettingsServerTimestamp::Get() {
    // Without a state this reads 0, which MigratingLocalInt takes as nothing to move over.
    const auto state = stateProvider_->Get();
    return state ? state->ServerTimestamp : 0;
}

void UserSettingsServerTimestamp::Set(std::int32_t value) {
    if (const auto state = stateProvider_->Get()) state->ServerTimestamp = value;
}

std::int32_t MigratingLocalInt::Get() {
    // A stored 0 counts as absent. The first non-zero legacy value is copied to the primary store,
    // so later reads stop here; the legacy store itself is left as it was.
    const std::int32_t value = primary_->Get();
    if (value != 0) return value;
    const std::int32_t legacy = legacy_->Get();
    if (legacy != 0) primary_->Set(legacy);
    return legacy;
}

void MigratingLocalInt::Set(std::int32_t value) {
    primary_->Set(value);
}

ServerTimeService::ServerTimeService(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                                     std::shared_ptr<ILocalInt> serverTimeStampStore)
    : timeTracker_(std::move(timeTracker)), store_(std::move(serverTimeStampStore)) {}

std::int32_t ServerTimeService::ServerTimeStamp() {
    // The store is read until it yields a non-zero stamp; from then on the cached copy answers.
    if (serverTimeStamp_ == 0) serverTimeStamp_ = store_->Get();
    return serverTimeStamp_;
}

void ServerTimeService::SetServerTimeStamp(std::int32_t value) {
    serverTimeStamp_ = value;
    store_->Set(value);
}

std::int64_t ServerTimeService::GetTimePassed(const char* key, const char* legacyKey) const {
    // The legacy timer counts only while no timer exists under the current key.
    const char* name = timeTracker_->HasTimer(key)         ? key
                       : timeTracker_->HasTimer(legacyKey) ? legacyKey
                                                           : nullptr;
    if (name == nullptr) return 0;
    const auto timer = timeTracker_->GetTimer(name);
    // A negative count reads as 0, so a clock never falls behind its base.
    return timer ? std::max<std::int64_t>(0, timer->GetTimePassedInSeconds()) : 0;
}

std::int64_t ServerTimeService::TimePassed() const {
    return GetTimePassed(TIME_STAMP_KEY, LEGACY_TIME_STAMP_KEY);
}

std::int64_t ServerTimeService::StabilizedTimePassed() const {
    return GetTimePassed(STABILIZED_TIME_STAMP_KEY, LEGACY_STABILIZED_TIME_STAMP_KEY);
}

std::int32_t ServerTimeService::ServerTime() {
    return IntegerClamp::Narrow(static_cast<std::int64_t>(ServerTimeStamp()) + TimePassed());
}

std::int32_t ServerTimeService::StabilizedServerTime() {
    // Meaningful only once SetServerTime or SyncStabilizedTime has run on this object, because the
    // base starts at 0 and is not loaded from the store.
    return IntegerClamp::Narrow(static_cast<std::int64_t>(stabilizedTimeStamp_) + StabilizedTimePassed());
}

bool ServerTimeService::HasServerTime() {
    return ServerTimeStamp() != 0;
}

void ServerTimeService::SetServerTime(std::int32_t serverTime) {
    timeTracker_->AddTimer(TIME_STAMP_KEY, static_cast<std::int32_t>(kMaxInt));
    SetServerTimeStamp(serverTime);
    // Comes last because the sync reads ServerTime, which needs the new timer and stamp. Later
    // answers leave the stabilized base alone, so times derived from it do not jump until
    // SyncStabilizedTime is called.
    if (stabilizedTimeStamp_ == 0) SyncStabilizedTime();
}

void ServerTimeService::SyncStabilizedTime() {
    // The base already includes the live timer's seconds, for example 1060 for a stamp of 1000 and
    // 60 passed, so the stabilized timer has to count from this moment.
    stabilizedTimeStamp_ = ServerTime();
    timeTracker_->AddTimer(STABILIZED_TIME_STAMP_KEY, static_cast<std::int32_t>(kMaxInt));
}

// A 64-bit max lets a far limit be passed unchanged: with 5000000000 no value is cut. The lower
// bound is tested first and wins if the two cross.
std::int32_t IntegerClamp::ClampIntSafe(std::int32_t value, std::int32_t min, std::int64_t max) {
    if (value < min) return min;
    if (static_cast<std::int64_t>(value) > max) return static_cast<std::int32_t>(std::min(max, kMaxInt));
    return value;
}

std::int32_t IntegerClamp::Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kMinInt, kMaxInt));
}

std::int32_t FeatureTimeService::TimeLeftToStart(const DataClasses::FeatureData& feature, std::int32_t now) {
    // Negative once the feature has started: a start of 1000 at now 1200 gives -200.
    return CapAtMaxInt(SaturatingSub(feature.StartUnixTime, now));
}

std::int64_t FeatureTimeService::TimeLeftToEnd(const DataClasses::FeatureData& feature, std::int32_t now) {
    return SaturatingSub(feature.CorrectedEndUnixTime(), now);
}

std::int32_t FeatureTimeService::TimeLeftToActivationWindowClose(const DataClasses::FeatureData& feature,
                                                                 std::int32_t now) {
    // The window closes MinDuration before the end, and a negative minimum counts as 0. With an
    // end of 1000 and a minimum of 100, now 850 leaves 50 and now 950 gives -50. Being 64-bit,
    // `min` also keeps the sum with `now` from wrapping.
    const std::int64_t min = std::max<std::int32_t>(feature.MinDuration, 0);
    return CapAtMaxInt(SaturatingSub(feature.CorrectedEndUnixTime(), min + now));
}

std::int32_t
FeatureTimeService::TimePassedSinceActivation(const DataClasses::ActivatedFeatureInstanceData& instance,
                                              std::int32_t now) {
    return IntegerClamp::Narrow(static_cast<std::int64_t>(now) - ActivationTime(instance));
}

std::int32_t
FeatureTimeService::TimeLeftToDurationEnd(const DataClasses::ActivatedFeatureInstanceData& instance,
                                          std::int32_t now) {
    const DataClasses::FeatureData* feature = FeatureOf(instance);
    // An instance without feature data has no time left.
    return DurationEnd(instance, now, feature ? TimeLeftToEnd(*feature, now) : 0);
}

std::int32_t FeatureTimeService::GetTimeLeftToFeatureStart(const DataClasses::FeatureData& feature) {
    return TimeLeftToStart(feature, source_->ServerTime());
}

std::int64_t FeatureTimeService::GetTimeLeftToFeatureEnd(const DataClasses::FeatureData& feature) {
    return TimeLeftToEnd(feature, source_->ServerTime());
}

std::int32_t
FeatureTimeService::GetTimeLeftToFeatureActivationWindowClose(const DataClasses::FeatureData& feature) {
    return TimeLeftToActivationWindowClose(feature, source_->ServerTime());
}

std::int32_t FeatureTimeService::GetTimePassedSinceFeatureActivation(
    const DataClasses::ActivatedFeatureInstanceData& instance) {
    return TimePassedSinceActivation(instance, source_->ServerTime());
}

std::int32_t FeatureTimeService::GetTimeLeftToFeatureDurationEnd(
    const DataClasses::ActivatedFeatureInstanceData& instance) {
    return TimeLeftToDurationEnd(instance, source_->ServerTime());
}

std::int32_t FeatureTimeService::GetStabilizedTimeLeftToFeatureEnd(const DataClasses::FeatureData& feature) {
    // Unlike the live form this returns 32 bits, so an endless feature reads as 2147483647.
    return CapAtMaxInt(TimeLeftToEnd(feature, source_->StabilizedServerTime()));
}

std::int32_t FeatureTimeService::GetStabilizedTimeLeftToFeatureActivationWindowClose(
    const DataClasses::FeatureData& feature) {
    return TimeLeftToActivationWindowClose(feature, source_->StabilizedServerTime());
}

std::int32_t FeatureTimeService::GetStabilizedTimePassedSinceFeatureActivation(
    const DataClasses::ActivatedFeatureInstanceData& instance) {
    return TimePassedSinceActivation(instance, source_->StabilizedServerTime());
}

std::int32_t FeatureTimeService::GetStabilizedTimeLeftToFeatureDurationEnd(
    const DataClasses::ActivatedFeatureInstanceData& instance) {
    // Read once, so the time to the end and the time since activation refer to the same moment.
    const std::int32_t now = source_->StabilizedServerTime();
    const DataClasses::FeatureData* feature = FeatureOf(instance);
    return DurationEnd(instance, now, feature ? CapAtMaxInt(TimeLeftToEnd(*feature, now)) : 0);
}

} // namespace KorvaneModules::FeatureManager
