/*
 * Keeps the player's local notifications in a stored JSON list and passes them on to a platform
 * adapter while the master switch is on. The service changes the repository whether the switch is
 * on or off, so the list is the full record and the platform a copy that can be cancelled and
 * rebuilt from it. StoredForm turns the list into text and back, and Settings keeps the switch in
 * a record of its own. Events travel the other way: the adapter raises a received notification,
 * and the service passes on the local ones. A return from a pause makes the service ask the
 * adapter for the last notification received.
 */
#include "services/platform/local_notifications/LocalNotificationService.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "services/platform/local_notifications/LogCategory.h"
#include "services/platform/local_notifications/PlatformAdapterAndroid.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::LocalNotifications {

using KorvaneLogging::Log;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

bool IsBlank(const std::optional<std::string>& id) {
    // A missing, empty or all-whitespace id counts as blank. The unsigned char matters, as isspace
    // is undefined for negative values.
    return !id || std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing text becomes an empty Value, which ReadOptionalText turns back into nullopt because it
// accepts strings only.
Value OptionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

std::optional<std::string> ReadOptionalText(const Hashtable& object, std::string_view key) {
    const Value* value = object.Find(key);
    if (value && value->AsString()) return *value->AsString();
    return std::nullopt;
}

} // namespace

namespace StoredForm {

Value Write(const KorvaneNotification& n) {
    // Stays an empty object when the notification has no custom data, so the key is written in
    // either case.
    Hashtable customData;
    if (n.CustomData)
        for (const auto& [key, value] : *n.CustomData)
            customData.Set(key, Value(value));
    return Value(Hashtable{{"utcWhen", Value(n.UtcWhen.ToString())},
                           {"title", OptionalText(n.Title)},
                           {"subtitle", Value(n.Subtitle)},
                           {"body", OptionalText(n.Body)},
                           {"isImportant", Value(n.IsImportant)},
                           {"badgeCount", Value(n.BadgeCount)},
                           {"id", OptionalText(n.Id)},
                           {"customData", Value(std::move(customData))},
                           {"groupId", OptionalText(n.GroupId)},
                           {"iconUrl ", OptionalText(n.IconUrl)}});
}

// Only utcWhen decides whether an entry reads: without a text there that parses as a date, the
// result is nullopt. Other fields that are missing or of the wrong type leave a default, so an
// entry without an id still gives a notification.
std::optional<KorvaneNotification> Read(const Value& value) {
    const Hashtable* object = value.AsObject();
    if (!object) return std::nullopt;
    const Value* when = object->Find("utcWhen");
    if (!when || !when->AsString()) return std::nullopt;
    auto utcWhen = System::DateTime::TryParse(*when->AsString());
    if (!utcWhen) return std::nullopt;
    KorvaneNotification n(ReadOptionalText(*object, "id"));
    // Written in UTC; the text carries no zone.
    n.UtcWhen = System::DateTime::SpecifyKind(*utcWhen, System::DateTimeKind::Utc);
    n.Title = ReadOptionalText(*object, "title");
    n.Subtitle = ReadOptionalText(*object, "subtitle").value_or("");
    n.Body = ReadOptionalText(*object, "body");
    if (const Value* important = object->Find("isImportant"); important && important->As<bool>())
        n.IsImportant = *important->As<bool>();
    if (const Value* badge = object->Find("badgeCount"); badge && badge->AsFiniteNumber())
        n.BadgeCount = static_cast<std::int32_t>(*badge->AsFiniteNumber());
    // Entries whose value is not a string are skipped one by one; the rest of the custom data is
    // kept.
    if (const Value* data = object->Find("customData"); data && data->AsObject())
        for (const auto& [key, entry] : *data->AsObject())
            if (entry.AsString()) n.AddCustomData(key, *entry.AsString());
    n.GroupId = ReadOptionalText(*object, "groupId");
    // The key must match the one in Write to the character, trailing blank included, or stored
    // icons would be lost on loading.
    n.IconUrl = ReadOptionalText(*object, "iconUrl ");
    return n;
}

std::string WriteList(const std::vector<KorvaneNotification>& notifications) {
    JSON::ArrayList list;
    for (const auto& n : notifications)
        list.push_back(Write(n));
    return JSON::JsonText::Write(Value(std::move(list)));
}

std::vector<KorvaneNotification> ReadList(const std::string& text) {
    std::vector<KorvaneNotification> notifications;
    // Nothing stored yet is a normal start, so it returns before the warning meant for text that
    // does not read.
    if (text.empty()) return notifications;
    auto value = JSON::JsonText::Read(text);
    // list points into value, so value has to outlive the loop below.
    const JSON::ArrayList* list = value ? value->AsArray() : nullptr;
    if (!list) {
        Log::Warning(LocalNotificationsCategory::Instance(),
                     [] { return std::string("The stored notifications do not read: starting with none"); });
        return notifications;
    }
    for (const Value& entry : *list) {
        // One bad entry costs only itself: of three entries with an unreadable second, the first
        // and third are kept in order.
        if (auto n = Read(entry))
            notifications.push_back(std::move(*n));
        else
            Log::Warning(LocalNotificationsCategory::Instance(),
                         [] { return std::string("A stored notification does not read: dropped"); });
    }
    return notifications;
}

} // namespace StoredForm

// ---- repository ---------------------------------------------------------------------------------

NotificationRepository::NotificationRepository(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                                               std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock)
    : store_(std::move(store)), clock_(std::move(clock)),
      notifications_(StoredForm::ReadList(store_->Load())) {}

// A notification of the current second still counts; one of the second before has fired.
void NotificationRepository::RemovePast() {
    const std::int64_t now = clock_->UtcNow().ToUnixTimeSeconds();
    // Runs from the back so that an erase shifts only entries already checked. With past, live,
    // past it erases index 2, keeps 1 and erases 0. The test compares before it decrements, so the
    // unsigned index does not wrap inside the loop.
    for (std::size_t i = notifications_.size(); i-- > 0;)
        if (notifications_[i].UtcWhen.ToUnixTimeSeconds() < now)
            notifications_.erase(notifications_.begin() + static_cast<std::ptrdiff_t>(i));
    // Written back even when nothing was dropped, so each read through GetById or GetAll also
    // saves the list.
    Save();
}

void NotificationRepository::Save() {
    store_->Save(StoredForm::WriteList(notifications_));
}

std::optional<KorvaneNotification> NotificationRepository::GetById(const std::string& id) {
    RemovePast();
    // A notification without an id never matches, since an empty optional differs from any string.
    for (const auto& n : notifications_)
        if (n.Id == id) return n;
    return std::nullopt;
}

std::vector<KorvaneNotification> NotificationRepository::GetAll() {
    RemovePast();
    return notifications_;
}

std::vector<KorvaneNotification>
NotificationRepository::GetAllWithGroupId(const std::optional<std::string>& groupId) {
    std::vector<KorvaneNotification> group;
    // GetAll sweeps and returns a copy, which lives for the whole loop. An empty groupId picks the
    // notifications that have no group.
    for (const auto& n : GetAll())
        if (n.GroupId == groupId) group.push_back(n);
    return group;
}

void NotificationRepository::Add(const KorvaneNotification& notification) {
    // Does not look for a duplicate id. The service keeps ids unique by calling Remove before Add.
    notifications_.push_back(notification);
    Save();
}

void NotificationRepository::Remove(const std::string& id) {
    auto it = std::find_if(notifications_.begin(), notifications_.end(),
                           [&](const KorvaneNotification& n) { return n.Id == id; });
    // Erases the first match only, which is enough while ids are unique. An unknown id leaves the
    // list as it was.
    if (it != notifications_.end()) notifications_.erase(it);
    Save();
}

void NotificationRepository::RemoveAllWithGroupId(const std::optional<std::string>& groupId) {
    std::erase_if(notifications_, [&](const KorvaneNotification& n) { return n.GroupId == groupId; });
    Save();
}

// ---- settings -----------------------------------------------------------------------------------

Settings::Settings(std::shared_ptr<KorvanePrefs::ILocalStorageString> store) : store_(std::move(store)) {
    // On a first run this stores the member's default, true, so that the Load below has a record
    // to read.
    if (!store_->Exists()) Write();
    auto value = JSON::JsonText::Read(store_->Load());
    const Hashtable* object = value ? value->AsObject() : nullptr;
    const Value* enabled = object ? object->Find("notificationsAreEnabled") : nullptr;
    // Reached with a null pointer when the text does not parse, is not an object or lacks the key.
    // That case and a value that is not a bool fall back to on, and the record is rewritten so the
    // next start reads cleanly.
    if (enabled && enabled->As<bool>()) {
        enabled_ = *enabled->As<bool>();
    } else {
        enabled_ = true;
        Write();
    }
}

void Settings::SaveNotificationsAreEnabled(bool enabled) {
    // An unchanged value causes no write to the store.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Write();
}

void Settings::Write() {
    store_->Save(JSON::JsonText::Write(Value(Hashtable{{"notificationsAreEnabled", Value(enabled_)}})));
}

// ---- resume listener ----------------------------------------------------------------------------

namespace {

// Sits on an engine object and turns the engine's pause callback into the listener's signal.
class LifecycleComponent final : public Engine::ScriptBehaviour {
public:
    // Weak, because the engine object can outlive the listener: once the signal is gone, a resume
    // does nothing.
    std::weak_ptr<Engine::Signal<>> resumed;
    void OnApplicationPause(bool paused) override {
        // The callback reports both directions; only paused == false is a return to the game.
        if (paused) return;
        if (auto signal = resumed.lock()) signal->Raise();
    }
};

} // namespace

NotificationsLifeCycleListener::NotificationsLifeCycleListener() {
    // An object left by an earlier listener is reused, so the scene does not collect duplicates.
    Engine::GameObject* object = Engine::GameObject::Find(ObjectName);
    if (object == nullptr) {
        object = Engine::GameObject::Create(ObjectName);
        Engine::Object::DontDestroyOnLoad(object);
    }
    auto* component = object->GetComponent<LifecycleComponent>();
    if (component == nullptr) component = object->AddComponent<LifecycleComponent>();
    // The component holds one signal. A later listener takes it over, and an earlier one hears no
    // more resumes.
    component->resumed = resumed_;
}

// ---- service ------------------------------------------------------------------------------------

KorvaneLocalNotificationService::KorvaneLocalNotificationService() {
    // Two records in the same domain under different keys, so saving the switch leaves the list
    // untouched.
    auto notifications = std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(Domain, NotificationsKey);
    auto enabled = std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(Domain, EnabledKey);
    platform_ = PlatformAdapters::PlatformAdapterFactory::CreatePlatform();
    auto clock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    // The repository reads the stored list in its constructor, so the notifications are loaded
    // before Initialize is called.
    repository_ = std::make_shared<NotificationRepository>(notifications, clock);
    settings_ = std::make_shared<Settings>(enabled);
    lifeCycle_ = std::make_shared<NotificationsLifeCycleListener>();
    // Comes last because it uses platform_ and lifeCycle_, which must be set by then.
    Subscribe();
}

KorvaneLocalNotificationService::KorvaneLocalNotificationService(
    std::shared_ptr<PlatformAdapters::IPlatformAdapter> platform,
    std::shared_ptr<INotificationRepository> repository, std::shared_ptr<ISettings> settings,
    std::shared_ptr<INotificationsLifeCycleEvents> lifeCycle)
    : platform_(std::move(platform)), repository_(std::move(repository)), settings_(std::move(settings)),
      lifeCycle_(std::move(lifeCycle)) {
    Subscribe();
}

void KorvaneLocalNotificationService::Subscribe() {
    platformReceived_ =
        platform_->NotificationReceived().Subscribe([this](const NotificationReceivedEvent& event) {
            // Notifications from another source stop here. Those scheduled through this service
            // carry the local source mark that ScheduleNotification adds.
            if (event.Notification.IsLocal()) received_.Raise(event);
        });
    if (lifeCycle_)
        resumed_ = lifeCycle_->OnResume().Subscribe([this] { platform_->ProcessLastNotificationReceived(); });
}

void KorvaneLocalNotificationService::Initialize() {
    platform_->Initialize();
}

void KorvaneLocalNotificationService::EnableNotifications() {
    // Returns when already on, so the list is not handed to the platform a second time.
    if (settings_->GetNotificationsAreEnabled()) return;
    settings_->SaveNotificationsAreEnabled(true);
    // The list was kept up to date while the switch was off, and GetAll has dropped what expired
    // meanwhile, so the platform receives just what is still due.
    platform_->Schedule(repository_->GetAll());
}

void KorvaneLocalNotificationService::DisableNotifications() {
    if (!settings_->GetNotificationsAreEnabled()) return;
    settings_->SaveNotificationsAreEnabled(false);
    // Clears the platform only. The repository keeps its entries for the next EnableNotifications.
    platform_->CancelAll();
}

void KorvaneLocalNotificationService::ScheduleNotification(const KorvaneNotification& notification) {
    if (IsBlank(notification.Id)) return;
    // A local copy, because the parameter is const and the source mark has to be added.
    KorvaneNotification n = notification;
    n.AddCustomData(Notification::SourceKey, Notification::LocalSource);
    const bool enabled = settings_->GetNotificationsAreEnabled();
    // GetById sweeps past entries first, so an expired notification with the same id takes the
    // Schedule branch and not Update.
    if (repository_->GetById(*n.Id)) {
        if (enabled) platform_->Update(n);
        // Removing the old entry before Add keeps the id unique and moves the notification to the
        // end of the list.
        repository_->Remove(*n.Id);
    } else if (enabled) {
        platform_->Schedule(n);
    }
    // Stored even while notifications are off; otherwise EnableNotifications would have nothing to
    // schedule for it later.
    repository_->Add(n);
}

void KorvaneLocalNotificationService::CancelNotification(const std::string& id) {
    // Stops for an unknown id and for one that has just expired, so the platform is not asked to
    // cancel either.
    if (!repository_->GetById(id)) return;
    if (settings_->GetNotificationsAreEnabled()) platform_->Cancel(id);
    repository_->Remove(id);
}

void KorvaneLocalNotificationService::CancelAllNotificationsWithGroupId(
    const std::optional<std::string>& groupId) {
    // Fetched before the removal below, since the platform cancels by single id and the group
    // could no longer be listed afterwards.
    const auto group = repository_->GetAllWithGroupId(groupId);
    if (settings_->GetNotificationsAreEnabled())
        for (const auto& n : group)
            if (n.Id) platform_->Cancel(*n.Id);
    repository_->RemoveAllWithGroupId(groupId);
}

} // namespace KorvaneModules::LocalNotifications
