#pragma once

#include "liveops/feature_manager/FeatureManagerRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}

namespace KorvaneModules::FeatureManager {

class IFeatureManagerStateProvider;

// One persisted 32-bit number.
class ILocalInt {
public:
    virtual ~ILocalInt() = default;
    virtual std::int32_t Get() = 0;
    virtual void Set(std::int32_t value) = 0;
};

// A number in the signed player prefs, saved as soon as it is set.
class PlayerPrefsInt final : public ILocalInt {
public:
    explicit PlayerPrefsInt(std::string key) : key_(std::move(key)) {}
    std::int32_t Get() override;
    void Set(std::int32_t value) override;

private:
    std::string key_;
};

// The server timestamp older versions kept in "fmps" ("st"); setting it does not save the state.
class UserSettingsServerTimestamp final : public ILocalInt {
public:
    explicit UserSettingsServerTimestamp(std::shared_ptr<IFeatureManagerStateProvider> stateProvider)
        : stateProvider_(std::move(stateProvider)) {}
    std::int32_t Get() override;
    void Set(std::int32_t value) override;

private:
    std::shared_ptr<IFeatureManagerStateProvider> stateProvider_;
};

// Reads the primary store, falling back to (and moving over) a legacy value; writes the primary only.
class MigratingLocalInt final : public ILocalInt {
public:
    MigratingLocalInt(std::shared_ptr<ILocalInt> primary, std::shared_ptr<ILocalInt> legacy)
        : primary_(std::move(primary)), legacy_(std::move(legacy)) {}
    std::int32_t Get() override;
    void Set(std::int32_t value) override;

private:
    std::shared_ptr<ILocalInt> primary_;
    std::shared_ptr<ILocalInt> legacy_;
};

// The back end's clock, estimated between its answers and across restarts.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    virtual std::int32_t ServerTime() = 0;
    virtual std::int32_t StabilizedServerTime() = 0;
    virtual bool HasServerTime() = 0;
    virtual void SetServerTime(std::int32_t serverTime) = 0;
    virtual void SyncStabilizedTime() = 0;
};

class ServerTimeService final : public ITimeSource {
public:
    static constexpr const char* TIME_STAMP_KEY = "TimeStampKey";
    static constexpr const char* STABILIZED_TIME_STAMP_KEY = "StabilizedTimeStampKey";
    static constexpr const char* LEGACY_TIME_STAMP_KEY = "FeatureManagerTimeStampKey";
    static constexpr const char* LEGACY_STABILIZED_TIME_STAMP_KEY = "FeatureManagerStabilizedTimeKey";
    // The player-prefs key of the persisted server timestamp the builder gives the service.
    static constexpr const char* SERVER_TIMESTAMP_PREFS_KEY = "FeatureManagerServerTimestamp";

    ServerTimeService(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                      std::shared_ptr<ILocalInt> serverTimeStampStore);

    std::int32_t ServerTime() override;
    std::int32_t StabilizedServerTime() override;
    bool HasServerTime() override;
    void SetServerTime(std::int32_t serverTime) override;
    void SyncStabilizedTime() override;

    std::int32_t ServerTimeStamp();
    void SetServerTimeStamp(std::int32_t value);
    std::int64_t TimePassed() const;
    std::int64_t StabilizedTimePassed() const;

private:
    std::int64_t GetTimePassed(const char* key, const char* legacyKey) const;

    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<ILocalInt> store_;
    std::int32_t serverTimeStamp_ = 0;
    std::int32_t stabilizedTimeStamp_ = 0;
};

struct IntegerClamp {
    static std::int32_t ClampIntSafe(std::int32_t value, std::int32_t min, std::int64_t max);
    // A 64-bit sum brought into 32 bits: below or above the range reads as its end.
    static std::int32_t Narrow(std::int64_t value);
};

// The time values of one feature instance, live or stabilized. Sums are taken in 64 bits and
// clamped into 32 only at the end, so a far end or a clock gone backwards cannot wrap.
class FeatureTimeService {
public:
    explicit FeatureTimeService(std::shared_ptr<ITimeSource> source) : source_(std::move(source)) {}

    std::int32_t ServerTime() { return source_->ServerTime(); }
    bool HasServerTime() { return source_->HasServerTime(); }
    void SetServerTime(std::int32_t serverTime) { source_->SetServerTime(serverTime); }
    void SyncStabilizedTime() { source_->SyncStabilizedTime(); }
    std::int32_t StabilizedServerTime() { return source_->StabilizedServerTime(); }

    std::int32_t GetTimeLeftToFeatureStart(const DataClasses::FeatureData& feature);
    std::int64_t GetTimeLeftToFeatureEnd(const DataClasses::FeatureData& feature);
    std::int32_t GetTimeLeftToFeatureActivationWindowClose(const DataClasses::FeatureData& feature);
    std::int32_t
    GetTimePassedSinceFeatureActivation(const DataClasses::ActivatedFeatureInstanceData& instance);
    std::int32_t GetTimeLeftToFeatureDurationEnd(const DataClasses::ActivatedFeatureInstanceData& instance);

    std::int32_t GetStabilizedTimeLeftToFeatureEnd(const DataClasses::FeatureData& feature);
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const DataClasses::FeatureData& feature);
    std::int32_t
    GetStabilizedTimePassedSinceFeatureActivation(const DataClasses::ActivatedFeatureInstanceData& instance);
    std::int32_t
    GetStabilizedTimeLeftToFeatureDurationEnd(const DataClasses::ActivatedFeatureInstanceData& instance);

    // The formulas at a given `now`, for both clocks.
    static std::int32_t TimeLeftToStart(const DataClasses::FeatureData& feature, std::int32_t now);
    static std::int64_t TimeLeftToEnd(const DataClasses::FeatureData& feature, std::int32_t now);
    static std::int32_t TimeLeftToActivationWindowClose(const DataClasses::FeatureData& feature,
                                                        std::int32_t now);
    static std::int32_t TimePassedSinceActivation(const DataClasses::ActivatedFeatureInstanceData& instance,
                                                  std::int32_t now);
    static std::int32_t TimeLeftToDurationEnd(const DataClasses::ActivatedFeatureInstanceData& instance,
                                              std::int32_t now);

private:
    std::shared_ptr<ITimeSource> source_;
};

} // namespace KorvaneModules::FeatureManager
