/*
 * Layers the cool-down of rewarded videos over a small persisted record. A factory yields the
 * storage for a group, the cool-down rules read and stamp it, and a separate retriever reads the
 * day's count from it. The rules and the retriever share no memory: what one stamps, the other
 * sees only through the store, so both need factories that lead to the same strings and clocks
 * that agree on the day.
 */
#pragma once

#include "core/json/Record.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace System {
class IClock;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}

// When each rewarded-video placement group last completed a video and how many it completed that
// UTC day, and what that means for its cool-down.
namespace KorvaneModules::Ads {

class IAdConfigurationProvider;
struct AdGroupContext;

// The two fields belong together: the count is that of the day in lastPlayedDate and says nothing
// about any other day.
struct RewardedVideoPersistedData {
    // UTC time written in DATE_TIME_FORMAT; empty means never.
    std::string lastPlayedDate;
    std::int32_t totalPlayedToday = 0;
};
void DescribeJson(JSON::RecordBuilder<RewardedVideoPersistedData>& r);

// One group's record in its signed player-prefs string; every call reads the store.
class RewardedVideoStorage {
public:
    // Used for both writing and parsing, so a changed format would make dates already stored read
    // as never. It keeps whole seconds only.
    static constexpr const char* DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    // The clock may be null, in which case the process clock decides what today is.
    RewardedVideoStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                         std::shared_ptr<const System::IClock> clock)
        : store_(std::move(store)), clock_(std::move(clock)) {}

    // MinValue when nothing valid is stored.
    System::DateTime GetDateForLastVideoShown();
    std::int32_t GetTotalVideosShownToday();
    // Records one more video: besides the date it raises the day's count or restarts it at 1, so
    // call it once for each completed video.
    void SetDateForLastVideoShown(System::DateTime time);

private:
    RewardedVideoPersistedData Load();
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    std::shared_ptr<const System::IClock> clock_;
};

// Lets the rules and the retriever obtain a group's storage without knowing where it is kept.
class IRewardedVideoStoreFactory {
public:
    virtual ~IRewardedVideoStoreFactory() = default;
    virtual std::shared_ptr<RewardedVideoStorage>
    CreatePlayerPrefsSecuredString(const std::string& placement) = 0;
};

// ("RewardedVideoStore", "WatchVideoCooldown_" + group).
class RewardedVideoStoreFactory final : public IRewardedVideoStoreFactory {
public:
    explicit RewardedVideoStoreFactory(std::shared_ptr<const System::IClock> clock = nullptr)
        : clock_(std::move(clock)) {}
    std::shared_ptr<RewardedVideoStorage>
    CreatePlayerPrefsSecuredString(const std::string& placement) override;

private:
    // Handed on to each storage created; may be null.
    std::shared_ptr<const System::IClock> clock_;
};

class IRewardedVideoCoolDowns {
public:
    virtual ~IRewardedVideoCoolDowns() = default;
    virtual bool IsPlacementEnabled(const std::string& group) = 0;
    // Starts the group's wait and uses up one of its videos for the day.
    virtual void VideoWasCompleted(const std::string& group) = 0;
    virtual bool IsInCooldown(const std::string& group) = 0;
    // Empty when the group need not wait.
    virtual std::string GetTimeLeftString(const std::string& group) = 0;
};

// The group's cool-down after its last completed video; once the day's count reaches the daily
// limit, the wait runs to the next UTC midnight. Times are the device's UTC clock.
class RewardedVideoCoolDowns final : public IRewardedVideoCoolDowns {
public:
    RewardedVideoCoolDowns(std::shared_ptr<IAdConfigurationProvider> configuration,
                           std::shared_ptr<IRewardedVideoStoreFactory> stores,
                           std::shared_ptr<const System::IClock> clock = nullptr)
        : configuration_(std::move(configuration)), stores_(std::move(stores)), clock_(std::move(clock)) {}

    bool IsPlacementEnabled(const std::string& group) override;
    void VideoWasCompleted(const std::string& group) override;
    // True while at least one whole second remains.
    bool IsInCooldown(const std::string& group) override { return SecondsLeft(group) > 0; }
    std::string GetTimeLeftString(const std::string& group) override;

    // Whole seconds until the group may show again, 0 when it may now or has no configuration.
    std::int32_t SecondsLeft(const std::string& group);
    void SetDateForLastVideoShown(const std::string& group, System::DateTime time);
    System::DateTime GetDateForLastVideoShown(const std::string& group);

private:
    System::DateTime Now() const;
    // May be null: no placement then counts as enabled and no wait is computed.
    std::shared_ptr<IAdConfigurationProvider> configuration_;
    // Must not be null, as it is used without a check.
    std::shared_ptr<IRewardedVideoStoreFactory> stores_;
    std::shared_ptr<const System::IClock> clock_;
};

class IRewardedVideoAmountWatchedTodayRetriever {
public:
    virtual ~IRewardedVideoAmountWatchedTodayRetriever() = default;
    // Videos the group completed in the current UTC day, 0 if its last one was on an earlier day.
    virtual std::int32_t Retrieve(const AdGroupContext& group) = 0;
};

class RewardedVideoAmountWatchedTodayRetriever final : public IRewardedVideoAmountWatchedTodayRetriever {
public:
    RewardedVideoAmountWatchedTodayRetriever(std::shared_ptr<IRewardedVideoStoreFactory> stores,
                                             std::shared_ptr<const System::IClock> clock = nullptr)
        : stores_(std::move(stores)), clock_(std::move(clock)) {}
    std::int32_t Retrieve(const AdGroupContext& group) override;

private:
    std::shared_ptr<IRewardedVideoStoreFactory> stores_;
    std::shared_ptr<const System::IClock> clock_;
};

} // namespace KorvaneModules::Ads
