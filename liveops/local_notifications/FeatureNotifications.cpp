/*
 * Turns configured feature entries into scheduled local notifications. A pass clears the reserved
 * times, builds the cache and gives each usable entry to the scheduler of its event, which works
 * out a fire time per instance and looks for a free second. A single-notification scheduler then
 * fetches the texts, asks the policy and, if allowed, places the notification and records it under
 * its local day. That record lives in the save data and feeds the daily limit, whereas reserved
 * times last for one pass.
 */
#include "liveops/local_notifications/FeatureNotifications.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/localization/L.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/platform/local_notifications/LogCategory.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace KorvaneModules::LocalNotifications {

// These names become part of the notification ids that Register keeps in the save data, so a
// renamed case would no longer match ids stored earlier.
std::string ToString(FeatureEvent event) {
    switch (event) {
    case FeatureEvent::AboutToStart:
        return "AboutToStart";
    case FeatureEvent::Started:
        return "Started";
    case FeatureEvent::AboutToEnd:
        return "AboutToEnd";
    case FeatureEvent::Ended:
        return "Ended";
    }
    // Reached by a value outside the enum: a cast 7 gives "7".
    return std::to_string(static_cast<int>(event));
}

// ---- ids ----------------------------------------------------------------------------------------

std::string LocalNotificationIdGetter::TextId(const std::string& featureType, FeatureEvent event) {
    // Database lookups and notification ids both use this form, so they match by plain string
    // comparison: "race" and Started give "race|Started".
    return featureType + Separator + ToString(event);
}

// The instance goes last because the two functions below cut at the last separator. An instance id
// must therefore hold no '|' itself, while a feature type may.
std::string LocalNotificationIdGetter::NotificationId(const std::string& featureType, FeatureEvent event,
                                                      const std::string& instanceId) {
    return TextId(featureType, event) + Separator + instanceId;
}

// "race|Started|42" gives "race|Started". An id without a separator comes back whole and so serves
// as its own text id.
std::string LocalNotificationIdGetter::WithoutInstance(const std::string& notificationId) {
    const auto at = notificationId.rfind(Separator);
    return at == std::string::npos ? notificationId : notificationId.substr(0, at);
}

// "race|Started|42" gives "42"; an id that ends in the separator gives an empty string.
std::string LocalNotificationIdGetter::InstanceId(const std::string& notificationId) {
    const auto at = notificationId.rfind(Separator);
    return at == std::string::npos ? notificationId : notificationId.substr(at + 1);
}

// ---- policy -------------------------------------------------------------------------------------

System::DateTime PlayerLocalTimeConverter::ToLocalTime(const System::DateTime& utc) {
    // The kind is set to Utc first, so the conversion does not depend on the kind the caller's
    // value carries.
    return System::DateTime::SpecifyKind(utc, System::DateTimeKind::Utc).ToLocalTime();
}

bool QuietHoursWindow::Contains(std::int32_t minute) const {
    // Equal ends mean an empty window, not a whole day.
    if (Start == End) return false;
    if (Start < End) return Start <= minute && minute < End;
    // The window runs over midnight here: with 1350 to 435 (22:30 to 07:15), minutes 1380 and 434
    // are inside and 435 is outside.
    return minute >= Start || minute < End;
}

QuietHoursWindow
QuietHoursWindowFactory::Create(const LocalNotificationsForFeaturesGeneralSettingsQuietHours& q) {
    return {q.StartHour * 60 + q.StartMinutes, q.EndHour * 60 + q.EndMinutes};
}

// Missing settings at any level, like a disabled switch, mean that no time is quiet. Otherwise the
// player's wall clock decides, so one UTC instant can be quiet in one zone and not in another.
bool QuietHoursChecker::IsQuietHours(const System::DateTime& utcWhen) {
    auto config = config_->Config();
    const auto& general = config ? config->GeneralSettings : nullptr;
    if (!general || !general->QuietHours || !general->QuietHours->Enabled) return false;
    const System::DateTime local = converter_->ToLocalTime(utcWhen);
    return QuietHoursWindowFactory::Create(*general->QuietHours).Contains(local.Hour() * 60 + local.Minute());
}

LocalNotificationsForFeaturesPersistableStateHandler::LocalNotificationsForFeaturesPersistableStateHandler(
    std::function<std::shared_ptr<LocalNotificationsForFeaturesPersistableState>()> state,
    std::function<void()> save, std::shared_ptr<IPlayerLocalTimeConverter> converter,
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock)
    : state_(std::move(state)), save_(std::move(save)), converter_(std::move(converter)),
      clock_(std::move(clock)) {}

// The local pointer ends with this call while the reference lives on, so the record must also be
// held by whoever supplies it. Changes last only if later calls to state_ give that same record.
System::OrderedMap<std::string, std::optional<std::string>>&
LocalNotificationsForFeaturesPersistableStateHandler::Map() {
    auto state = state_();
    if (!state->ScheduledDateByNotificationId) state->ScheduledDateByNotificationId.emplace();
    return *state->ScheduledDateByNotificationId;
}

// The local day counts, not the UTC one: two hours ahead of UTC, 23:30 UTC already belongs to the
// next day's key.
std::string LocalNotificationsForFeaturesPersistableStateHandler::DayKey(const System::DateTime& utcWhen) {
    return converter_->ToLocalTime(utcWhen).ToString("yyyy-MM-dd");
}

std::int32_t LocalNotificationsForFeaturesPersistableStateHandler::GetScheduledCountForDay(
    const System::DateTime& utcWhen) {
    const std::string day = DayKey(utcWhen);
    std::int32_t count = 0;
    // An entry whose date is nullopt compares unequal to the key and is not counted.
    for (const auto& [id, date] : Map())
        if (date == day) ++count;
    return count;
}

void LocalNotificationsForFeaturesPersistableStateHandler::Register(const std::string& notificationId,
                                                                    const System::DateTime& utcWhen) {
    // Assigning over an existing id keeps one entry per notification, so rescheduling does not
    // raise the count twice.
    Map().insert_or_assign(notificationId, DayKey(utcWhen));
    Save();
}

void LocalNotificationsForFeaturesPersistableStateHandler::Unregister(const std::string& notificationId) {
    // A write is asked for only when something was removed, which keeps cancelling an unknown id
    // cheap.
    if (Map().erase(notificationId) > 0) Save();
}

void LocalNotificationsForFeaturesPersistableStateHandler::Clear() {
    // With nothing to remove, neither the timestamp nor the store is touched.
    if (Map().empty()) return;
    Map().clear();
    Save();
}

void LocalNotificationsForFeaturesPersistableStateHandler::Save() {
    // The timestamp is set before save_ runs, so that the written record already carries it.
    state_()->Timestamp = clock_->UtcNow().Ticks();
    if (save_) save_();
}

// The checks run in order and the first that fails names the verdict. Missing general settings
// count as switched off. A DailyLimit below 1 means no limit; with a limit of 3, a fourth
// notification on the same local day is refused.
System::DateTime LocalNotificationSchedulingPolicy::GetScheduledTime(const System::DateTime& utcWhen,
                                                                     LocalNotificationScheduleState& state) {
    auto config = config_->Config();
    const auto general = config ? config->GeneralSettings : nullptr;
    if (!general || !general->Enabled) {
        state = LocalNotificationScheduleState::SkipDueToGlobalKillswitch;
    } else if (general->DailyLimit >= 1 && state_->GetScheduledCountForDay(utcWhen) >= general->DailyLimit) {
        state = LocalNotificationScheduleState::SkipDueToDailyLimit;
    } else if (quietHours_->IsQuietHours(utcWhen)) {
        state = LocalNotificationScheduleState::SkipDueToQuietHours;
    } else {
        state = LocalNotificationScheduleState::AllowedToSchedule;
    }
    return utcWhen;
}

// Steps from the desired second by whole delays until it meets one that is not reserved. With a
// delay of 10 minutes and 8200 and 8800 taken, a wish for 8200 becomes 9400.
bool NotificationScheduleTimeReserver::TryFindFreeTime(std::int64_t desired, std::int64_t latest,
                                                       std::int64_t& freeTime) {
    auto config = config_->Config();
    const std::int64_t delay = config && config->GeneralSettings
                                   ? static_cast<std::int64_t>(config->GeneralSettings->Delay) * 60
                                   : 0;
    freeTime = desired;
    // Without a positive delay the loop could not move forward, so the desired time is granted
    // even if it is already taken.
    if (delay <= 0) return true;
    std::int64_t t = desired;
    while (std::find(reserved_.begin(), reserved_.end(), t) != reserved_.end()) {
        t += delay;
        // The limit itself is still allowed: with latest 10000, a step to 10000 passes and one to
        // 10600 fails.
        if (t > latest) {
            freeTime = 0;
            return false;
        }
    }
    freeTime = t;
    return true;
}

// ---- texts --------------------------------------------------------------------------------------

const std::string* LocalNotificationsDatabase::Find(const std::string& id, bool title) {
    // Feature entries are reached only when no common entry has the id. Within a list the first
    // match answers, so later duplicates have no effect.
    for (const auto& entry : commonNotifications)
        if (entry.id == id) return title ? &entry.title : &entry.body;
    for (const auto& entry : featureNotifications)
        if (LocalNotificationIdGetter::TextId(entry.featureType, entry.eventType) == id)
            return title ? &entry.title : &entry.body;
    return nullptr;
}

std::optional<std::string> LocalNotificationsDatabase::GetTitle(const std::string& id) {
    const std::string* text = Find(id, true);
    // Copies the text out, so the caller does not depend on the entry's storage.
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> LocalNotificationsDatabase::GetBody(const std::string& id) {
    const std::string* text = Find(id, false);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Tolerates gaps in the data: a missing or non-array list stays empty, and entries that are not
// objects are left out. Only text that does not give a JSON object makes the whole result null.
std::shared_ptr<LocalNotificationsDatabase> LocalNotificationsDatabase::Read(const std::string& json) {
    auto value = JSON::JsonText::Read(json);
    const JSON::Hashtable* object = value ? value->AsObject() : nullptr;
    if (!object) return nullptr;
    // A missing or non-string value becomes an empty string. Such an entry is kept, but an empty
    // title or body later stops LocalNotificationScheduler::Schedule.
    auto text = [](const JSON::Hashtable& entry, const char* key) {
        const JSON::Value* v = entry.Find(key);
        return v && v->AsString() ? *v->AsString() : std::string();
    };
    auto database = std::make_shared<LocalNotificationsDatabase>();
    if (const JSON::Value* common = object->Find("commonNotifications"); common && common->AsArray())
        for (const JSON::Value& entry : *common->AsArray())
            if (const JSON::Hashtable* e = entry.AsObject())
                database->commonNotifications.push_back(
                    {text(*e, "id"), text(*e, "title"), text(*e, "body")});
    if (const JSON::Value* features = object->Find("featureNotifications"); features && features->AsArray())
        for (const JSON::Value& entry : *features->AsArray()) {
            const JSON::Hashtable* e = entry.AsObject();
            const JSON::Value* event = e ? e->Find("eventType") : nullptr;
            auto number = event ? event->AsFiniteNumber() : std::nullopt;
            // Checked before the cast below, so that eventType is one of the four enum values, 0
            // to 3.
            if (!e || !number || *number < 0 || *number > 3) continue;
            database->featureNotifications.push_back({text(*e, "featureType"),
                                                      static_cast<FeatureEvent>(*number), text(*e, "title"),
                                                      text(*e, "body")});
        }
    return database;
}

// A missing asset and unreadable text end alike: one warning in the log and a null result, which
// LocalNotificationDataGetter accepts.
std::shared_ptr<LocalNotificationsDatabase> LocalNotificationsDatabase::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(ResourcePath);
    auto database = asset ? Read(asset->text()) : nullptr;
    if (!database)
        KorvaneLogging::Log::Warning(LocalNotificationsCategory::Instance(),
                                     [] { return std::string("The notification texts do not load"); });
    return database;
}

std::string LocalNotificationDataGetter::ReplaceThemePlaceholder(const std::string& text,
                                                                 const std::string& theme) {
    // Capturing by reference is enough, because the other overload calls the function before it
    // returns and does not store it.
    return ReplaceThemePlaceholder(text, [&theme] { return theme; });
}

// Copies the text from left to right and swaps each matching brace group for the theme name.
// "{Feature Theme} starts" with "Harvest" gives "Harvest starts".
std::string LocalNotificationDataGetter::ReplaceThemePlaceholder(const std::string& text,
                                                                 const std::function<std::string()>& theme) {
    static constexpr std::string_view Placeholder = "featuretheme";
    // Compares the characters between the braces with the placeholder, skipping blanks and tabs
    // and ignoring case. Extra letters fail as well as missing ones.
    auto spellsPlaceholder = [&](std::size_t from, std::size_t to) {
        std::size_t matched = 0;
        for (std::size_t at = from; at < to; ++at) {
            const char c = text[at];
            if (c == ' ' || c == '\t') continue;
            // The size test comes first, as it keeps Placeholder[matched] within range once the
            // whole word has matched.
            if (matched == Placeholder.size() ||
                static_cast<char>(std::tolower(static_cast<unsigned char>(c))) != Placeholder[matched])
                return false;
            ++matched;
        }
        return matched == Placeholder.size();
    };
    std::optional<std::string> themeName; // asked once, at the first placeholder
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // Without a closing brace the '{' is copied as plain text.
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string::npos && spellsPlaceholder(i + 1, close)) {
                if (!themeName) themeName = theme ? theme() : std::string();
                out += *themeName;
                // Continues behind the closing brace in the source, so braces inside the inserted
                // theme name are not examined again.
                i = close + 1;
                continue;
            }
        }
        // When a group does not match, only its '{' is copied and the scan goes on inside it: in
        // "{a {featuretheme}" the inner placeholder is still found.
        out += text[i++];
    }
    return out;
}

// Looks up the text without the instance part, then uses the instance part to find the theme.
// "race|Started|42" reads the texts of "race|Started" and asks for the theme of "42".
std::optional<std::string> LocalNotificationDataGetter::Localized(const std::string& notificationId,
                                                                  bool title) {
    if (!database_) return std::nullopt;
    const std::string textId = LocalNotificationIdGetter::WithoutInstance(notificationId);
    auto source = title ? database_->GetTitle(textId) : database_->GetBody(textId);
    if (!source) return std::nullopt;
    // Localization comes first, so the placeholder is searched for in the localized text and each
    // language can put it where it fits.
    return ReplaceThemePlaceholder(L::Get(*source), [&]() -> std::string {
        return themes_ ? themes_->GetThemeName(LocalNotificationIdGetter::InstanceId(notificationId)) : "";
    });
}

std::optional<std::string> LocalNotificationDataGetter::GetLocalizedTitle(const std::string& notificationId) {
    return Localized(notificationId, true);
}

std::optional<std::string> LocalNotificationDataGetter::GetLocalizedBody(const std::string& notificationId) {
    return Localized(notificationId, false);
}

LocalNotificationScheduler::LocalNotificationScheduler(
    std::shared_ptr<ILocalNotificationSchedulingPolicy> policy,
    std::shared_ptr<ILocalNotificationsForFeaturesPersistableStateHandler> state,
    std::shared_ptr<IScheduler> scheduler, std::shared_ptr<ILocalNotificationDataGetter> texts,
    std::string notificationId, std::string groupId)
    : policy_(std::move(policy)), state_(std::move(state)), scheduler_(std::move(scheduler)),
      texts_(std::move(texts)), notificationId_(std::move(notificationId)), groupId_(std::move(groupId)) {}

// Has no lasting effect until both the texts and the policy agree; each early return leaves the
// platform scheduler and the daily record untouched.
bool LocalNotificationScheduler::Schedule(const System::DateTime& utcWhen) {
    auto title = texts_->GetLocalizedTitle(notificationId_);
    auto body = texts_->GetLocalizedBody(notificationId_);
    // A missing text and an empty one are treated alike, so a notification with a blank title or
    // body is not shown.
    if (!title || title->empty() || !body || body->empty()) return false;
    LocalNotificationScheduleState verdict = LocalNotificationScheduleState::AllowedToSchedule;
    const System::DateTime when = policy_->GetScheduledTime(utcWhen, verdict);
    if (verdict != LocalNotificationScheduleState::AllowedToSchedule) return false;
    Notification notification(notificationId_);
    notification.UtcWhen = when;
    notification.Title = title;
    notification.Body = body;
    notification.GroupId = groupId_;
    scheduler_->ScheduleNotification(notification);
    // Recorded at once, so the next policy question in the same pass already counts this
    // notification. The day comes from the time actually scheduled.
    state_->Register(notificationId_, when);
    return true;
}

// Removes the id from the daily record too; otherwise a cancelled notification would go on using
// up its day's limit.
void LocalNotificationScheduler::Cancel() {
    scheduler_->CancelNotification(notificationId_);
    state_->Unregister(notificationId_);
}

std::shared_ptr<ILocalNotificationScheduler>
LocalNotificationSchedulerFactory::Create(const std::string& notificationId, const std::string& groupId) {
    return std::make_shared<LocalNotificationScheduler>(policy_, state_, scheduler_, texts_, notificationId,
                                                        groupId);
}

// ---- the pass -----------------------------------------------------------------------------------

LocalNotificationsForFeaturesEventScheduler::LocalNotificationsForFeaturesEventScheduler(
    FeatureEvent event, std::shared_ptr<ILocalNotificationsFeatureManagerDataProvider> data,
    std::shared_ptr<ILocalNotificationsForFeaturesConfigProvider> config,
    std::shared_ptr<ILocalNotificationSchedulerFactory> factory,
    std::shared_ptr<INotificationScheduleTimeReserver> reserver,
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry> requirements)
    : event_(event), data_(std::move(data)), config_(std::move(config)), factory_(std::move(factory)),
      reserver_(std::move(reserver)), requirements_(std::move(requirements)) {}

// Looks only at the default switch of this event. The global switch is checked later, by the
// policy.
bool LocalNotificationsForFeaturesEventScheduler::IsEnabled() {
    auto config = config_->Config();
    const auto defaults = config && config->GeneralSettings ? config->GeneralSettings->Defaults : nullptr;
    if (!defaults) return false;
    switch (event_) {
    case FeatureEvent::AboutToStart:
        return defaults->AboutToStartEnabled;
    case FeatureEvent::Started:
        return defaults->StartedEnabled;
    case FeatureEvent::AboutToEnd:
        return defaults->AboutToEndEnabled;
    case FeatureEvent::Ended:
        return defaults->EndedEnabled;
    }
    // An event value outside the enum counts as disabled.
    return false;
}

bool LocalNotificationsForFeaturesEventScheduler::FiresBeforeBaseTime() const {
    return event_ == FeatureEvent::AboutToStart || event_ == FeatureEvent::AboutToEnd;
}

// With base 10000, AboutToStart and 30 minutes give 10000 - 1800 = 8200, while Started and 5
// minutes give 10000 + 300 = 10300.
std::int64_t LocalNotificationsForFeaturesEventScheduler::ComputeFireUnixTime(std::int64_t base,
                                                                              std::int32_t minutes) {
    if (!FiresBeforeBaseTime()) return base + 60 * static_cast<std::int64_t>(minutes);
    auto config = config_->Config();
    const auto defaults = config && config->GeneralSettings ? config->GeneralSettings->Defaults : nullptr;
    std::int32_t m = minutes;
    // Zero stands for "not set" only for the two early events; for Started and Ended it means the
    // moment itself. Without defaults it stays 0 and the base time is returned.
    if (m == 0 && defaults)
        m = event_ == FeatureEvent::AboutToStart ? defaults->AboutToStartMinutes
                                                 : defaults->AboutToEndMinutes;
    return base - 60 * static_cast<std::int64_t>(m);
}

// Treats each instance by itself: one that is too late, finds no free second or is refused does
// not stop those after it.
void LocalNotificationsForFeaturesEventScheduler::Schedule(const std::string& featureType,
                                                           std::int32_t minutes) {
    if (!IsEnabled() || (requirements_ && !requirements_->AreRequirementsSatisfied(featureType))) return;
    for (const auto& instance : data_->GetInstancesForEvent(featureType, event_)) {
        const std::int64_t desired = ComputeFireUnixTime(instance.BaseUnixTime, minutes);
        // A fire time equal to now already counts as past.
        if (data_->GetCurrentTime() >= desired) continue;
        // An "about to" notice may be moved later, but not beyond the event it announces. The
        // other two have no upper bound.
        const std::int64_t latest =
            FiresBeforeBaseTime() ? instance.BaseUnixTime : std::numeric_limits<std::int64_t>::max();
        std::int64_t freeTime = 0;
        if (!reserver_->TryFindFreeTime(desired, latest, freeTime)) continue;
        const std::string id =
            LocalNotificationIdGetter::NotificationId(featureType, event_, instance.InstanceId);
        auto scheduler = factory_->Create(id, LocalNotificationsForFeaturesConstants::NOTIFICATION_GROUP_ID);
        // The second is reserved only after success, so a refused notification leaves it to the
        // next one.
        if (scheduler->Schedule(System::DateTime::FromUnixTimeSeconds(freeTime)))
            reserver_->Reserve(freeTime);
    }
}

std::shared_ptr<ILocalNotificationsForFeaturesEventScheduler>
LocalNotificationsForFeaturesEventSchedulerRegistry::Get(FeatureEvent event) const {
    // If two schedulers are registered for one event, the earlier one is used.
    for (const auto& scheduler : schedulers_)
        if (scheduler->Event() == event) return scheduler;
    return nullptr;
}

void LocalNotificationsForFeaturesRunner::ScheduleAll() {
    auto config = config_->Config();
    // Leaves before the reserver and the cache are touched, so without settings nothing changes.
    if (!config || !config->FeatureSpecificSettings) return;
    // Both steps must precede the loop: old reservations would push this pass's times back, and
    // the entries below should meet a freshly built cache.
    reserver_->Clear();
    cache_->Build();
    // List order is priority: an earlier entry takes its second and its share of the daily limit
    // first.
    for (const auto& entry : *config->FeatureSpecificSettings) {
        // An entry without a type, or with one that has no handler, is passed over and the rest
        // still run.
        if (!entry.FeatureType || !data_->DoesFeatureTypeHandlerExist(*entry.FeatureType)) continue;
        if (auto scheduler = schedulers_->Get(entry.Event))
            scheduler->Schedule(*entry.FeatureType, entry.Minutes);
    }
}

// The record is emptied along with the cancel, since entries left behind would still count against
// the daily limit.
void LocalNotificationsCleanup::Run() {
    scheduler_->CancelAllNotificationsWithGroupId(
        std::string(LocalNotificationsForFeaturesConstants::NOTIFICATION_GROUP_ID));
    state_->Clear();
}

void LivesRegeneratedNotification::LivesChanged() {
    // Cancelled before the count is read, so that the old notification also goes when the lives
    // are already full and nothing new is scheduled.
    scheduler_->Cancel();
    const Lives lives = lives_();
    if (lives.count >= lives.max) return;
    const std::int64_t inSeconds = static_cast<std::int64_t>(lives.secondsToNext) * (lives.max - lives.count);
    scheduler_->Schedule(
        System::DateTime::FromUnixTimeSeconds(clock_->UtcNow().ToUnixTimeSeconds() + inSeconds));
}

} // namespace KorvaneModules::LocalNotifications
