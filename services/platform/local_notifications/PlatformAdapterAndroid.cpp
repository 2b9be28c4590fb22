/*
 * Sends notifications to the Android notification center and keeps a list pairing each string id
 * with the integer id the center returned, because updates and cancels need the integer. The list
 * is read from the store at construction, and changes to it are saved as JSON text. Incoming data
 * goes the other way: FromPlatform rebuilds a notification from the intent's JSON, and received_
 * passes it to listeners. The notification that opened the app is also raised by
 * ProcessLastNotificationReceived, which first clears it from the activity's intent.
 */
#include "services/platform/local_notifications/PlatformAdapterAndroid.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/Debug.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "services/platform/local_notifications/LogCategory.h"

#include <exception>

namespace KorvaneModules::LocalNotifications::PlatformAdapters {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
namespace Center = Sdk::Notifications;

namespace {

// Relabels the ticks without shifting them: 10:00 local is counted as 10:00 UTC. The kind of the
// argument is ignored, so a time parsed from the store compares evenly with a fresh one.
std::int64_t LocalSeconds(const System::DateTime& time) {
    // Seconds of the local wall clock, as if it were UTC: both sides of a comparison alike.
    return System::DateTime(time.Ticks(), System::DateTimeKind::Utc).ToUnixTimeSeconds();
}

// Reads what Store wrote. Text that is not a JSON array gives an empty list, while a bad entry
// costs only itself and the rest are kept.
std::vector<PersistentAndroidNotification> ReadRecords(const std::string& text) {
    std::vector<PersistentAndroidNotification> records;
    auto value = JSON::JsonText::Read(text);
    // The pointer looks into value, so value must stay alive until the loop is done.
    const JSON::ArrayList* list = value ? value->AsArray() : nullptr;
    if (!list) {
        // Empty text counts as having no records and is not worth a warning.
        if (!text.empty())
            KorvaneLogging::Log::Warning(LocalNotificationsCategory::Instance(), [] {
                return std::string("The stored platform ids do not read: starting with none");
            });
        return records;
    }
    for (const Value& entry : *list) {
        const Hashtable* object = entry.AsObject();
        const Value* id = object ? object->Find("id") : nullptr;
        const Value* androidId = object ? object->Find("androidId") : nullptr;
        const Value* fireTime = object ? object->Find("fireTime") : nullptr;
        // A missing field, a field that is not a string and a date that does not parse all end as
        // nullopt, so the single check below covers them.
        std::optional<System::DateTime> when = fireTime && fireTime->AsString()
                                                   ? System::DateTime::TryParse(*fireTime->AsString())
                                                   : std::nullopt;
        if (!id || !id->AsString() || !androidId || !androidId->AsFiniteNumber() || !when) {
            KorvaneLogging::Log::Warning(LocalNotificationsCategory::Instance(), [] {
                return std::string("A stored platform id does not read: dropped");
            });
            continue;
        }
        records.push_back({*id->AsString(), static_cast<std::int32_t>(*androidId->AsFiniteNumber()), *when});
    }
    return records;
}

} // namespace

PlatformAdapterAndroid::PlatformAdapterAndroid(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                                               std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock)
    : store_(std::move(store)), clock_(std::move(clock)) {
    // Android 8 and later show a notification only on a registered channel, so both channels are
    // set up before anything can be sent.
    Center::AndroidNotificationCenter::RegisterNotificationChannel(
        {DefaultChannel, "Default", "Normal notifications", Center::Importance::High});
    Center::AndroidNotificationCenter::RegisterNotificationChannel(
        {UnintrusiveChannel, "Unintrusive", "Unintrusive notifications", Center::Importance::Default});
    // On a first run records_ is still empty, so this saves an empty array for the Load that
    // follows.
    if (!store_->Exists()) Store();
    records_ = ReadRecords(store_->Load());
    DropExpired();
    // The handler captures this. delivered_ is declared after received_ and is destroyed before
    // it, so the subscription does not outlive the signal it raises.
    delivered_ = Center::AndroidNotificationCenter::OnNotificationReceived().Subscribe(
        [this](const Center::AndroidNotificationIntentData& data) {
            // If the intent that opened the app carries the same id, the player came in through
            // this notification; otherwise it is reported as not received in the background.
            auto opening = Center::AndroidNotificationCenter::GetLastNotificationIntent();
            const bool background = opening && opening->Id == data.Id;
            received_.Raise({FromPlatform(data), background});
        });
}

// Subtitle, badge count and group id are not carried over. Importance is not set here either: the
// callers express it through their choice of channel.
Center::AndroidNotification PlatformAdapterAndroid::ToPlatform(const KorvaneNotification& notification) {
    Center::AndroidNotification platform;
    platform.Title = notification.Title.value_or("");
    platform.Text = notification.Body.value_or("");
    platform.SmallIcon = SmallIcon;
    platform.LargeIcon = LargeIcon;
    // UtcWhen is in UTC, while the package and the stored records work in local time.
    platform.FireTime = notification.UtcWhen.ToLocalTime();
    platform.ShouldAutoCancel = true;
    platform.ShowTimestamp = true;
    // Custom data travels as a JSON object inside the intent, which is how FromPlatform gets it
    // back, our own id included. A null map gives an empty object.
    Hashtable data;
    if (notification.CustomData)
        for (const auto& [key, value] : *notification.CustomData)
            data.Set(key, Value(value));
    platform.IntentData = JSON::JsonText::Write(Value(std::move(data)));
    if (notification.IconUrl && !notification.IconUrl->empty())
        platform.BigPicture = Center::BigPictureStyle{*notification.IconUrl, platform.Title, platform.Text};
    return platform;
}

KorvaneNotification PlatformAdapterAndroid::FromPlatform(const Center::AndroidNotificationIntentData& data) {
    KorvaneNotification notification;
    auto value = JSON::JsonText::Read(data.Notification.IntentData);
    // Only string entries are taken; values of other types are skipped. Unreadable intent data
    // leaves the custom data empty, but title and body are still filled in.
    if (const Hashtable* object = value ? value->AsObject() : nullptr)
        for (const auto& [key, entry] : *object)
            if (entry.AsString()) notification.AddCustomData(key, *entry.AsString());
    // Send and Update put the id into the custom data for this lookup. Without it the notification
    // comes back with no Id.
    if (auto it = notification.CustomData->find("id"); it != notification.CustomData->end())
        notification.Id = it->second;
    // A title or body that was absent when sent comes back with a value, because ToPlatform had to
    // fill it in.
    notification.Title = data.Notification.Title;
    notification.Subtitle = "";
    notification.Body = data.Notification.Text;
    return notification;
}

// Adds a record but does not save it, so callers must run Store afterwards. The copy shares its
// custom data map with the argument, so the added "id" key shows up there too.
void PlatformAdapterAndroid::Send(const KorvaneNotification& notification) {
    KorvaneNotification n = notification;
    n.AddCustomData("id", n.Id.value_or(""));
    const Center::AndroidNotification platform = ToPlatform(n);
    const std::int32_t androidId = Center::AndroidNotificationCenter::SendNotification(
        platform, n.IsImportant ? DefaultChannel : UnintrusiveChannel);
    // No check is made for an earlier record with the same id. Two sends under one id give two
    // records: Cancel removes both, while Update touches only the first.
    records_.push_back({n.Id.value_or(""), androidId, platform.FireTime});
}

void PlatformAdapterAndroid::Schedule(const KorvaneNotification& notification) {
    Send(notification);
    Store();
}

// Saves once after the whole batch instead of once for each notification.
void PlatformAdapterAndroid::Schedule(const std::vector<KorvaneNotification>& notifications) {
    for (const auto& notification : notifications)
        Send(notification);
    Store();
}

void PlatformAdapterAndroid::Update(const KorvaneNotification& notification) {
    // Expired records go first, so an update cannot reach a notification whose time has passed. An
    // id that is then not found is ignored.
    DropExpired();
    const std::string id = notification.Id.value_or("");
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const PersistentAndroidNotification& r) { return r.Id == id; });
    if (it == records_.end()) return;
    KorvaneNotification n = notification;
    n.AddCustomData("id", id);
    const Center::AndroidNotification platform = ToPlatform(n);
    // Copied out before the erase below invalidates the iterator. The integer id stays the same
    // across an update; only the fire time in the record changes.
    const std::int32_t androidId = it->AndroidId;
    Center::AndroidNotificationCenter::UpdateScheduledNotification(
        androidId, platform, n.IsImportant ? DefaultChannel : UnintrusiveChannel);
    records_.erase(it);
    records_.push_back({id, androidId, platform.FireTime});
    Store();
}

void PlatformAdapterAndroid::Cancel(const std::string& id) {
    bool removed = false;
    // Walks backwards so that erasing does not shift entries still to be visited. With records a,
    // b, a and id a, indexes 2 and 0 are erased and b remains. The condition tests before
    // decrementing, which keeps the unsigned index valid and copes with an empty list.
    for (std::size_t i = records_.size(); i-- > 0;) {
        if (records_[i].Id != id) continue;
        Center::AndroidNotificationCenter::CancelNotification(records_[i].AndroidId);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) Store();
}

void PlatformAdapterAndroid::CancelAll() {
    // Goes to the center directly rather than through the records, so it does not depend on the
    // list being complete.
    Center::AndroidNotificationCenter::CancelAllNotifications();
    records_.clear();
    Store();
}

void PlatformAdapterAndroid::ProcessLastNotificationReceived() {
    auto opening = Center::AndroidNotificationCenter::GetLastNotificationIntent();
    if (!opening) return;
    KorvaneNotification notification = FromPlatform(*opening);
    // The content is already converted at this point. The extras are removed before listeners run,
    // so that one calling back in does not meet the same opening notification.
    RemoveOpeningNotificationFromIntent();
    received_.Raise({notification, true});
}

// Best effort: a standard exception from the Java calls is logged and swallowed, so the caller
// still raises the notification.
void PlatformAdapterAndroid::RemoveOpeningNotificationFromIntent() {
    try {
        Android::AndroidJavaClass player(Android::DesktopClassNames::Player);
        auto activity = player.GetStatic<Android::JavaObject>("currentActivity");
        if (!activity) return;
        auto intent = activity->Call<Android::JavaObject>("getIntent");
        if (!intent) return;
        intent->Call("removeExtra", std::string(Center::AndroidNotificationCenter::IdExtra));
        intent->Call("removeExtra", std::string(Center::AndroidNotificationCenter::NotificationExtra));
        intent->Dispose();
        activity->Dispose();
    } catch (const std::exception& failure) {
        Engine::Debug::LogWarning(std::string("Could not remove the opening notification from the intent: ") +
                                  failure.what());
    }
}

// Compares whole seconds and keeps a record due right now: with now at 1000, a fire time of 999 is
// dropped and 1000 stays. The list is saved even when nothing was dropped.
void PlatformAdapterAndroid::DropExpired() {
    const std::int64_t now = LocalSeconds(clock_->UtcNow().ToLocalTime());
    for (std::size_t i = records_.size(); i-- > 0;)
        if (LocalSeconds(records_[i].FireTime) < now)
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    Store();
}

// Rewrites the full list each time. The three keys must match those ReadRecords looks up, or the
// entries would be dropped at the next start.
void PlatformAdapterAndroid::Store() {
    JSON::ArrayList list;
    for (const auto& record : records_)
        list.push_back(Value(Hashtable{{"id", Value(record.Id)},
                                       {"androidId", Value(record.AndroidId)},
                                       {"fireTime", Value(record.FireTime.ToString())}}));
    store_->Save(JSON::JsonText::Write(Value(std::move(list))));
}

// Uses the real clock and the signed preferences. Changing the domain or key would leave earlier
// integer ids behind, and notifications already scheduled could no longer be cancelled by our id.
std::shared_ptr<IPlatformAdapter> PlatformAdapterFactory::CreatePlatform() {
    return std::make_shared<PlatformAdapterAndroid>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
            KorvaneLocalNotificationService::Domain, KorvaneLocalNotificationService::AndroidIdsKey),
        std::make_shared<RuntimeTools::KorvaneDateTime>());
}

} // namespace KorvaneModules::LocalNotifications::PlatformAdapters
