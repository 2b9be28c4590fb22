/*
 * Declares the parts of a notification pass and joins them through small interfaces, mostly held
 * by shared_ptr. Two objects carry shared state, so the wiring must hand the same one to all who
 * use it. The state handler is written by the single-notification schedulers, read by the policy
 * and emptied by the cleanup. The reserver is cleared by the runner and filled by the event
 * schedulers. With separate objects the daily limit would miss notifications, and times from an
 * earlier pass would stay reserved.
 */
#pragma once

#include "foundation/runtime_tools/DateHelper.h"
#include "liveops/local_notifications/LocalNotificationsForFeaturesRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LocalNotifications {

class IScheduler;
class ILocalNotificationsFeatureRequirementRegistry;

// The policy's verdict. LocalNotificationScheduler goes on only at AllowedToSchedule; the other
// values name the first check that failed.
enum class LocalNotificationScheduleState : int {
    AllowedToSchedule = 0,
    SkipDueToGlobalKillswitch = 1,
    SkipDueToDailyLimit = 2,
    SkipDueToQuietHours = 3,
};

std::string ToString(FeatureEvent event);

// ---- ids ----------------------------------------------------------------------------------------

struct LocalNotificationIds {
    // Has no separator, while the text id of a feature entry contains one, so this id can match
    // only a common text.
    static constexpr const char* LivesRegenerated = "lives_regenerated";
};
struct LocalNotificationsForFeaturesConstants {
    // Given to the notifications of a pass and named again by the cleanup. If it changed,
    // notifications already scheduled under the old string would be missed by the group cancel.
    static constexpr const char* NOTIFICATION_GROUP_ID = "localNotificationsForFeatures";
};

// "type|Event" for a text, "type|Event|instance" for a notification.
class LocalNotificationIdGetter {
public:
    // Part of the stored ids, like the event names: with another character, Unregister would not
    // find entries saved before.
    static constexpr char Separator = '|';
    static std::string TextId(const std::string& featureType, FeatureEvent event);
    static std::string NotificationId(const std::string& featureType, FeatureEvent event,
                                      const std::string& instanceId);
    // Leads from a notification id back to the key of its texts.
    static std::string WithoutInstance(const std::string& notificationId);
    static std::string InstanceId(const std::string& notificationId);
};

// ---- configuration and policy -------------------------------------------------------------------

class ILocalNotificationsForFeaturesConfigProvider {
public:
    virtual ~ILocalNotificationsForFeaturesConfigProvider() = default;
    // May give null, as may the settings inside it, and the readers test each level. They keep the
    // pointer in a local variable, which holds the config alive while they read, even if the
    // provider moves on to another one.
    virtual std::shared_ptr<const LocalNotificationsForFeaturesConfig> Config() = 0;
};

// The device's zone, read per call so that a pinned zone applies.
class IPlayerLocalTimeConverter {
public:
    virtual ~IPlayerLocalTimeConverter() = default;
    // Expects UTC. The day of the result decides the daily limit, and its hour and minute decide
    // the quiet hours.
    virtual System::DateTime ToLocalTime(const System::DateTime& utc) = 0;
};
class PlayerLocalTimeConverter final : public IPlayerLocalTimeConverter {
public:
    System::DateTime ToLocalTime(const System::DateTime& utc) override;
};

// A half-open span: Start is inside, End is not. A Start greater than End is valid and means a
// span over midnight.
struct QuietHoursWindow {
    // Minutes of the day.
    std::int32_t Start = 0;
    std::int32_t End = 0;
    // Expects 0 to 1439, as Hour() * 60 + Minute() gives it: 23:59 is 1439.
    bool Contains(std::int32_t minuteOfDay) const;
};
class QuietHoursWindowFactory {
public:
    // 22 hours and 30 minutes become 22 * 60 + 30 = 1350. The Enabled switch is not looked at
    // here; the checker tests it first.
    static QuietHoursWindow Create(const LocalNotificationsForFeaturesGeneralSettingsQuietHours& quietHours);
};

class IQuietHoursChecker {
public:
    virtual ~IQuietHoursChecker() = default;
    // Asks about the planned fire time, not about now, so a notification planned during the day
    // can still be refused for the night.
    virtual bool IsQuietHours(const System::DateTime& utcWhen) = 0;
};
class QuietHoursChecker final : public IQuietHoursChecker {
public:
    QuietHoursChecker(std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config,
                      std::shared_ptr<IPlayerLocalTimeConverter> converter)
        : config_(std::move(config)), converter_(std::move(converter)) {}
    bool IsQuietHours(const System::DateTime& utcWhen) override;

private:
    // Asked at each check instead of being copied, so changed quiet hours apply from the next
    // notification on.
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config_;
    std::shared_ptr<IPlayerLocalTimeConverter> converter_;
};

// What was scheduled on which local day, in the save data.
class ILocalNotificationsForFeaturesPersistableStateHandler {
public:
    virtual ~ILocalNotificationsForFeaturesPersistableStateHandler() = default;
    // Counts the local day on which utcWhen falls, so a notification planned for tomorrow uses up
    // tomorrow's limit, not today's.
    virtual std::int32_t GetScheduledCountForDay(const System::DateTime& utcWhen) = 0;
    // To be called once the notification has been placed. An id that is already known moves to its
    // new day.
    virtual void Register(const std::string& notificationId, const System::DateTime& utcWhen) = 0;
    // An unknown id is ignored.
    virtual void Unregister(const std::string& notificationId) = 0;
    // Forgets all days, so the daily limit starts again from zero.
    virtual void Clear() = 0;
};
// Works directly on the save-data record and keeps no copy of the map, so the counts survive a
// restart as far as the record is written and read back.
class LocalNotificationsForFeaturesPersistableStateHandler final
    : public ILocalNotificationsForFeaturesPersistableStateHandler {
public:
    // `state` gives the save-data record; `save` asks the store to write it.
    LocalNotificationsForFeaturesPersistableStateHandler(
        std::function<std::shared_ptr<LocalNotificationsForFeaturesPersistableState>()> state,
        std::function<void()> save, std::shared_ptr<IPlayerLocalTimeConverter> converter,
        std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock);
    std::int32_t GetScheduledCountForDay(const System::DateTime& utcWhen) override;
    void Register(const std::string& notificationId, const System::DateTime& utcWhen) override;
    void Unregister(const std::string& notificationId) override;
    void Clear() override;
    // The key is year, month and day as text and is compared for equality only.
    std::string DayKey(const System::DateTime& utcWhen);

private:
    // Creates the map if the record has none yet. The reference points into the record: use it at
    // once and do not store it.
    System::OrderedMap<std::string, std::optional<std::string>>& Map();
    void Save();

    // Called anew for each access and used without a null test, so it must be set and must give a
    // record.
    std::function<std::shared_ptr<LocalNotificationsForFeaturesPersistableState>()> state_;
    // May be empty; changes then stay in the record and no write is asked for.
    std::function<void()> save_;
    std::shared_ptr<IPlayerLocalTimeConverter> converter_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock_;
};

class ILocalNotificationSchedulingPolicy {
public:
    virtual ~ILocalNotificationSchedulingPolicy() = default;
    // `state` carries the answer and is set on each call. The returned time is meant for use only
    // when that answer is AllowedToSchedule.
    virtual System::DateTime GetScheduledTime(const System::DateTime& utcWhen,
                                              LocalNotificationScheduleState& state) = 0;
};
// Holds no counters itself: the daily count comes from the state handler, which the schedulers
// update after each success.
class LocalNotificationSchedulingPolicy final : public ILocalNotificationSchedulingPolicy {
public:
    LocalNotificationSchedulingPolicy(
        std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config,
        std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state,
        std::shared_ptr<IQuietHoursChecker> quietHours)
        : config_(std::move(config)), state_(std::move(state)), quietHours_(std::move(quietHours)) {}
    // The time is always the one asked: a notification in quiet hours is dropped, not moved.
    System::DateTime GetScheduledTime(const System::DateTime& utcWhen,
                                      LocalNotificationScheduleState& state) override;

private:
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config_;
    std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state_;
    std::shared_ptr<IQuietHoursChecker> quietHours_;
};

// Fire times taken in one pass; a taken second is moved on by the configured delay.
class INotificationScheduleTimeReserver {
public:
    virtual ~INotificationScheduleTimeReserver() = default;
    // All times are Unix seconds. On success freeTime is the time to use and lies at or after
    // `desired`; on failure it is 0 and must not be used. `latest` is the last second a moved time
    // may take.
    virtual bool TryFindFreeTime(std::int64_t desired, std::int64_t latest, std::int64_t& freeTime) = 0;
    // Kept apart from the search, because a time that was found may still go unused when the texts
    // or the policy stop the notification.
    virtual void Reserve(std::int64_t unixTime) = 0;
    // Belongs at the start of a pass, before the first search.
    virtual void Clear() = 0;
};
class NotificationScheduleTimeReserver final : public INotificationScheduleTimeReserver {
public:
    explicit NotificationScheduleTimeReserver(
        std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config)
        : config_(std::move(config)) {}
    bool TryFindFreeTime(std::int64_t desired, std::int64_t latest, std::int64_t& freeTime) override;
    void Reserve(std::int64_t unixTime) override { reserved_.push_back(unixTime); }
    void Clear() override { reserved_.clear(); }

private:
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config_;
    // Searched from the front for an exact match: two times one second apart do not collide, so
    // the delay is applied only when the same second is wanted twice.
    std::vector<std::int64_t> reserved_;
};

// ---- texts and the single-notification scheduler ------------------------------------------------

struct LocalNotificationDataCommon {
    // Title and body are passed through L::Get before use, so they are not yet the text the player
    // reads.
    std::string id, title, body;
};
// Carries no id of its own: it is found by the text id built from featureType and eventType, for
// example "race|AboutToEnd".
struct LocalNotificationDataForFeatures {
    std::string featureType;
    FeatureEvent eventType = FeatureEvent::AboutToStart;
    std::string title, body;
};

class ILocalNotificationsDatabase {
public:
    virtual ~ILocalNotificationsDatabase() = default;
    // Returns nullopt when no entry has the id, while an entry with an empty title gives an empty
    // string.
    virtual std::optional<std::string> GetTitle(const std::string& id) = 0;
    virtual std::optional<std::string> GetBody(const std::string& id) = 0;
};
// Common entries first, then the feature ones.
class LocalNotificationsDatabase final : public ILocalNotificationsDatabase {
public:
    static constexpr const char* ResourcePath = "LocalNotifications/LocalNotificationsDatabase";
    // Order matters when ids repeat, since the search stops at the first match.
    std::vector<LocalNotificationDataCommon> commonNotifications;
    std::vector<LocalNotificationDataForFeatures> featureNotifications;
    std::optional<std::string> GetTitle(const std::string& id) override;
    std::optional<std::string> GetBody(const std::string& id) override;
    // The shipped database; none when the asset is missing or does not read.
    static std::shared_ptr<LocalNotificationsDatabase> Load();
    // Null means that the text held no JSON object. An object without either list gives an empty
    // database instead.
    static std::shared_ptr<LocalNotificationsDatabase> Read(const std::string& json);

private:
    // Points into one of the two lists, or is null when nothing matches. Changing the lists can
    // invalidate it, so the public getters copy the string.
    const std::string* Find(const std::string& id, bool title);
};

class ILocalNotificationFeatureThemeResolver {
public:
    virtual ~ILocalNotificationFeatureThemeResolver() = default;
    // Gets the instance part of the notification id; the result is put into the text as it is,
    // without localization.
    virtual std::string GetThemeName(const std::string& instanceId) = 0;
};

class ILocalNotificationDataGetter {
public:
    virtual ~ILocalNotificationDataGetter() = default;
    // Takes the whole notification id, instance included, because the theme depends on the
    // instance.
    virtual std::optional<std::string> GetLocalizedTitle(const std::string& notificationId) = 0;
    virtual std::optional<std::string> GetLocalizedBody(const std::string& notificationId) = 0;
};
class LocalNotificationDataGetter final : public ILocalNotificationDataGetter {
public:
    // Either may be null. Without a database there are no texts, so nothing gets scheduled;
    // without a theme resolver placeholders become empty.
    LocalNotificationDataGetter(std::shared_ptr<ILocalNotificationsDatabase> database,
                                std::shared_ptr<ILocalNotificationFeatureThemeResolver> themes)
        : database_(std::move(database)), themes_(std::move(themes)) {}
    std::optional<std::string> GetLocalizedTitle(const std::string& notificationId) override;
    std::optional<std::string> GetLocalizedBody(const std::string& notificationId) override;
    // Every {feature theme} (any case, blanks and tabs anywhere between the braces) becomes `theme`,
    // which is asked for once, at the first placeholder.
    static std::string ReplaceThemePlaceholder(const std::string& text, const std::string& theme);
    // Spares the theme lookup for texts that have no placeholder. An empty function puts in an
    // empty string.
    static std::string ReplaceThemePlaceholder(const std::string& text,
                                               const std::function<std::string()>& theme);

private:
    std::optional<std::string> Localized(const std::string& notificationId, bool title);
    std::shared_ptr<ILocalNotificationsDatabase> database_;
    std::shared_ptr<ILocalNotificationFeatureThemeResolver> themes_;
};

// Bound to a single notification id, so the caller supplies only the time. Schedule does not
// cancel an earlier notification of that id; a caller who wants it gone first calls Cancel.
class ILocalNotificationScheduler {
public:
    virtual ~ILocalNotificationScheduler() = default;
    // False means that nothing was placed, whether for lack of a text or by the policy's refusal;
    // the caller is not told which.
    virtual bool Schedule(const System::DateTime& utcWhen) = 0;
    virtual void Cancel() = 0;
};
class LocalNotificationScheduler final : public ILocalNotificationScheduler {
public:
    LocalNotificationScheduler(std::shared_ptr<ILocalNotificationSchedulingPolicy> policy,
                               std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state,
                               std::shared_ptr<IScheduler> scheduler,
                               std::shared_ptr<ILocalNotificationDataGetter> texts,
                               std::string notificationId, std::string groupId);
    bool Schedule(const System::DateTime& utcWhen) override;
    void Cancel() override;

private:
    std::shared_ptr<ILocalNotificationSchedulingPolicy> policy_;
    std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state_;
    std::shared_ptr<IScheduler> scheduler_;
    std::shared_ptr<ILocalNotificationDataGetter> texts_;
    std::string notificationId_;
    // Lets notifications be cancelled together later without knowing their ids.
    std::string groupId_;
};

class ILocalNotificationSchedulerFactory {
public:
    virtual ~ILocalNotificationSchedulerFactory() = default;
    virtual std::shared_ptr<ILocalNotificationScheduler> Create(const std::string& notificationId,
                                                                const std::string& groupId) = 0;
};
// Passes the same four collaborators to each scheduler it makes, so all of them count against one
// daily record.
class LocalNotificationSchedulerFactory final : public ILocalNotificationSchedulerFactory {
public:
    LocalNotificationSchedulerFactory(
        std::shared_ptr<ILocalNotificationSchedulingPolicy> policy,
        std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state,
        std::shared_ptr<IScheduler> scheduler, std::shared_ptr<ILocalNotificationDataGetter> texts)
        : policy_(std::move(policy)), state_(std::move(state)), scheduler_(std::move(scheduler)),
          texts_(std::move(texts)) {}
    std::shared_ptr<ILocalNotificationScheduler> Create(const std::string& notificationId,
                                                        const std::string& groupId) override;

private:
    std::shared_ptr<ILocalNotificationSchedulingPolicy> policy_;
    std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state_;
    std::shared_ptr<IScheduler> scheduler_;
    std::shared_ptr<ILocalNotificationDataGetter> texts_;
};

// ---- the pass -----------------------------------------------------------------------------------

struct FeatureNotificationInstance {
    // Becomes the last part of the notification id, so two instances of one feature and event need
    // different values.
    std::string InstanceId;
    // Unix seconds of the event itself, before the configured minutes are added or taken off.
    std::int64_t BaseUnixTime = 0;
};

// The live-ops schedule as one pass reads it.
class ILocalNotificationsFeatureManagerDataProvider {
public:
    virtual ~ILocalNotificationsFeatureManagerDataProvider() = default;
    virtual std::vector<FeatureNotificationInstance> GetInstancesForEvent(const std::string& featureType,
                                                                          FeatureEvent event) = 0;
    // Unix seconds, since it is compared directly with the computed fire times.
    virtual std::int64_t GetCurrentTime() = 0;
    // The runner asks this before it picks a scheduler; a false answer skips the entry.
    virtual bool DoesFeatureTypeHandlerExist(const std::string& featureType) = 0;
};
class ILocalNotificationsFeatureManagerDataCache {
public:
    virtual ~ILocalNotificationsFeatureManagerDataCache() = default;
    // Called once per pass, after the reserver is cleared and before the data provider is asked
    // anything.
    virtual void Build() = 0;
};

class ILocalNotificationsForFeaturesEventScheduler {
public:
    virtual ~ILocalNotificationsForFeaturesEventScheduler() = default;
    virtual FeatureEvent Event() const = 0;
    // `minutes` comes straight from the settings entry; whether it counts back from the event or
    // on from it depends on the scheduler's event.
    virtual void Schedule(const std::string& featureType, std::int32_t minutes) = 0;
};

// One class serves all four events. The event given at construction selects the default switch,
// the direction in which minutes count and the limit for moved times.
class LocalNotificationsForFeaturesEventScheduler final
    : public ILocalNotificationsForFeaturesEventScheduler {
public:
    LocalNotificationsForFeaturesEventScheduler(
        FeatureEvent event, std::shared_ptr<ILocalNotificationsFeatureManagerDataProvider> data,
        std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config,
        std::shared_ptr<ILocalNotificationSchedulerFactory> factory,
        std::shared_ptr<INotificationScheduleTimeReserver> reserver,
        std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry> requirements);
    FeatureEvent Event() const override { return event_; }
    void Schedule(const std::string& featureType, std::int32_t minutes) override;
    bool IsEnabled();
    bool FiresBeforeBaseTime() const;
    // The result may lie in the past; Schedule filters that out.
    std::int64_t ComputeFireUnixTime(std::int64_t baseUnixTime, std::int32_t minutes);

private:
    FeatureEvent event_;
    std::shared_ptr<ILocalNotificationsFeatureManagerDataProvider> data_;
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config_;
    std::shared_ptr<ILocalNotificationSchedulerFactory> factory_;
    std::shared_ptr<INotificationScheduleTimeReserver> reserver_;
    // May be null, in which case no requirement is checked.
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry> requirements_;
};

class LocalNotificationsForFeaturesEventSchedulerRegistry {
public:
    // The pointer must not be null, since Get calls Event() on the stored entries without a test.
    void Register(std::shared_ptr<ILocalNotificationsForFeaturesEventScheduler> scheduler) {
        schedulers_.push_back(std::move(scheduler));
    }
    // Null when no scheduler was registered for the event; the runner then skips the entry.
    std::shared_ptr<ILocalNotificationsForFeaturesEventScheduler> Get(FeatureEvent event) const;

private:
    std::vector<std::shared_ptr<ILocalNotificationsForFeaturesEventScheduler>> schedulers_;
};

class LocalNotificationsForFeaturesRunner {
public:
    LocalNotificationsForFeaturesRunner(
        std::shared_ptr<ILocalNotificationsFeatureManagerDataCache> cache,
        std::shared_ptr<ILocalNotificationsFeatureManagerDataProvider> data,
        std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config,
        std::shared_ptr<LocalNotificationsForFeaturesEventSchedulerRegistry> schedulers,
        std::shared_ptr<INotificationScheduleTimeReserver> reserver)
        : cache_(std::move(cache)), data_(std::move(data)), config_(std::move(config)),
          schedulers_(std::move(schedulers)), reserver_(std::move(reserver)) {}
    // Cancels nothing itself. Notifications from an earlier pass are taken back by
    // LocalNotificationsCleanup, whose Run also resets the daily counts.
    void ScheduleAll();

private:
    std::shared_ptr<ILocalNotificationsFeatureManagerDataCache> cache_;
    std::shared_ptr<ILocalNotificationsFeatureManagerDataProvider> data_;
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config_;
    std::shared_ptr<LocalNotificationsForFeaturesEventSchedulerRegistry> schedulers_;
    std::shared_ptr<INotificationScheduleTimeReserver> reserver_;
};

// Cancels the group and empties the daily record.
class LocalNotificationsCleanup {
public:
    LocalNotificationsCleanup(std::shared_ptr<IScheduler> scheduler,
                              std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state)
        : scheduler_(std::move(scheduler)), state_(std::move(state)) {}
    // Cancels by group id, so it also reaches notifications that are missing from the daily
    // record.
    void Run();

private:
    std::shared_ptr<IScheduler> scheduler_;
    std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state_;
};

// "lives_regenerated": when the lives will be full again, rescheduled at every change of the count.
class LivesRegeneratedNotification {
public:
    // A snapshot taken at each change. A count at or above max means full, and then no
    // notification is wanted.
    struct Lives {
        std::int32_t count = 0;
        std::int32_t max = 0;
        std::int32_t secondsToNext = 0;
    };
    LivesRegeneratedNotification(std::shared_ptr<ILocalNotificationScheduler> scheduler,
                                 std::function<Lives()> lives,
                                 std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock)
        : scheduler_(std::move(scheduler)), lives_(std::move(lives)), clock_(std::move(clock)) {}
    // Call it after the new count is in place, because lives_ is read during the call. The
    // notification passes the same text and policy checks as the others, so it may be refused.
    void LivesChanged();

private:
    std::shared_ptr<ILocalNotificationScheduler> scheduler_;
    std::function<Lives()> lives_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock_;
};

} // namespace KorvaneModules::LocalNotifications
