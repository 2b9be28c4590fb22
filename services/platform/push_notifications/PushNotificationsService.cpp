/*
 * Turns the Android notifications plugin's replies and messages into events, and keeps permission,
 * device token and the player's switch in player prefs. Calls go out through CallPlugin, and
 * permission answers come back later as text messages that the listener passes to the callback
 * stored last. Initialize must run before resumes and received notifications are heard, while
 * permission answers are already heard from construction on. A refresh compares the token and
 * settings held in memory with the new answer, saves the new values and then raises the change
 * events. Opened and received notifications are reported only if their data marks them as remote.
 */
#include "services/platform/push_notifications/PushNotificationsService.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonText.h"
#include "core/system_info/AndroidPluginManager.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Exceptions.h"

#include <exception>

namespace KorvaneModules::PushNotifications {

using KorvaneLogging::Log;

namespace {

void Debug(std::string line) {
    Log::Debug(PushNotificationsLogCategory::Instance(), [&] { return line; });
}

const char* Bool(bool value) {
    return value ? "True" : "False";
}

// Null covers both a missing key and a value that is not text, so callers need one check. The
// pointer looks into the given object and must not outlive it; callers copy the string out.
const std::string* TextMember(const JSON::Hashtable& object, std::string_view key) {
    const JSON::Value* value = object.Find(key);
    return value ? value->AsString() : nullptr;
}

} // namespace

std::string ToString(AuthorizationState state) {
    switch (state) {
    case AuthorizationState::NotDetermined:
        return "NotDetermined";
    case AuthorizationState::Authorized:
        return "Authorized";
    case AuthorizationState::Denied:
        return "Denied";
    }
    // Reached only for a number cast to the enum without a matching member, so 7 prints as "7"
    // instead of leaving the function without a return value.
    return std::to_string(static_cast<int>(state));
}

// Accepts two spellings because the plugin's JSON and the stored pref both come through here. The
// match is exact: 1 gives Authorized, while 1.5, 7, the text "1" and the lower-case "authorized"
// all give none, and the callers turn none into NotDetermined.
std::optional<AuthorizationState> ReadAuthorizationState(const JSON::Value& value) {
    if (auto number = value.AsFiniteNumber()) {
        if (*number == 0) return AuthorizationState::NotDetermined;
        if (*number == 1) return AuthorizationState::Authorized;
        if (*number == 2) return AuthorizationState::Denied;
        return std::nullopt;
    }
    if (const std::string* name = value.AsString()) {
        for (auto state :
             {AuthorizationState::NotDetermined, AuthorizationState::Authorized, AuthorizationState::Denied})
            if (*name == ToString(state)) return state;
    }
    return std::nullopt;
}

// A grant may come without a token; the state is Authorized all the same, and the missing token is
// later stored as an empty one.
AuthorizationResult AuthorizationResult::Granted(std::optional<std::string> deviceToken) {
    AuthorizationResult result;
    result.State = AuthorizationState::Authorized;
    result.DeviceToken = std::move(deviceToken);
    return result;
}

// A refusal is a valid answer, so no error is set and Succeeded() returns true for it.
AuthorizationResult AuthorizationResult::Denied() {
    AuthorizationResult result;
    result.State = AuthorizationState::Denied;
    return result;
}

// State keeps its default NotDetermined, so a failure is not mistaken for a refusal by code that
// looks at the state alone.
AuthorizationResult AuthorizationResult::Failed(std::string error) {
    AuthorizationResult result;
    result.Error = std::move(error);
    return result;
}

std::string AuthorizationResult::ToString() const {
    // The namespace is spelled out because inside this class the plain name ToString finds the
    // member, which takes no argument.
    return "AuthorizationResult: " + PushNotifications::ToString(State) +
           ", DeviceToken: " + DeviceToken.value_or("") + ", Error: " + Error.value_or("");
}

std::optional<std::string> PushNotification::ImageUrl() const {
    const std::string* url = TextMember(Data, "imageUrl");
    return url ? std::optional<std::string>(*url) : std::nullopt;
}

std::optional<std::string> PushNotification::DeeplinkUrl() const {
    const std::string* url = TextMember(Data, "deepLinkUrl");
    return url ? std::optional<std::string>(*url) : std::nullopt;
}

// The comparison is exact, and a missing or non-text "source" counts as not remote. Both the
// opened and the received path drop a notification for which this is false.
bool PushNotification::IsRemote() const {
    const std::string* source = TextMember(Data, "source");
    return source && *source == "remote";
}

// Only text that is not a JSON object gives none. A missing or wrongly typed field just stays
// empty, so {"title":"Hi"} yields a notification with an empty Id, empty Body and no Data.
std::optional<PushNotification> ReadNotification(const std::string& json) {
    auto value = JSON::JsonText::Read(json);
    const JSON::Hashtable* object = value ? value->AsObject() : nullptr;
    if (!object) return std::nullopt;
    PushNotification notification;
    if (const std::string* id = TextMember(*object, "notificationId")) notification.Id = *id;
    if (const std::string* title = TextMember(*object, "title")) notification.Title = *title;
    if (const std::string* body = TextMember(*object, "body")) notification.Body = *body;
    if (const JSON::Value* data = object->Find("data"); data && data->AsObject())
        notification.Data = *data->AsObject();
    return notification;
}

// Takes one snapshot of the system's state; the object does not follow later changes, so callers
// build a new one to look again. With a null plugin, a throwing call, empty text or JSON that is
// not an object, the state stays NotDetermined and the constructor still succeeds.
AndroidNotificationSettings::AndroidNotificationSettings(
    const std::shared_ptr<Android::AndroidJavaObject>& plugin) {
    std::string text;
    try {
        if (plugin) text = plugin->Call<std::string>("getNotificationSettings");
    } catch (const std::exception& failure) {
        Debug(std::string("getNotificationSettings failed: ") + failure.what());
    }
    if (text.empty()) {
        Debug("setting: null");
        return;
    }
    Debug("setting: " + text);
    auto value = JSON::JsonText::Read(text);
    const JSON::Hashtable* object = value ? value->AsObject() : nullptr;
    if (!object) {
        Debug("dto is null");
        return;
    }
    if (const JSON::Value* state = object->Find("authorizationState"))
        state_ = ReadAuthorizationState(*state).value_or(AuthorizationState::NotDetermined);
}

bool AndroidNotificationSettings::IsNotEqualTo(const INotificationSettings* other) const {
    // The cast gives null for a null pointer as well as for another implementation. Settings that
    // cannot be compared count as not different, so they do not set off a change.
    const auto* android = dynamic_cast<const AndroidNotificationSettings*>(other);
    if (!android) {
        Debug("IsNotEqualTo: false");
        return false;
    }
    Debug("IsNotEqualTo: " + ToString(state_) + " != " + ToString(android->state_));
    return state_ != android->state_;
}

// ---- the service --------------------------------------------------------------------------------

KorvanePushNotificationsService::KorvanePushNotificationsService(
    std::shared_ptr<IApplicationLifeCycle> lifeCycle)
    : lifeCycle_(std::move(lifeCycle)), listener_(std::make_shared<AndroidNativeListener>()) {
    // The message callback holds the listener weakly and does not touch the service itself. If the
    // constructor throws further down, or the service is destroyed, the lock fails and a late
    // message is ignored.
    std::weak_ptr<AndroidNativeListener> weak = listener_;
    Android::AndroidMessages::CreateListener(AndroidNativeListener::ObjectName,
                                             [weak](const std::string& method, const std::string& text) {
                                                 auto listener = weak.lock();
                                                 if (!listener) return;
                                                 if (method == "AuthorizationResult")
                                                     listener->OnAuthorizationResult.Raise(text);
                                                 else if (method == "NotificationReceived")
                                                     listener->OnNotificationReceived.Raise(text);
                                             });
    // Without the plugin the object cannot exist, so later methods use plugin_ without a null
    // check.
    plugin_ = ::AndroidPluginManager::GetPlugin(Android::DesktopClassNames::NotificationsPlugin);
    if (!plugin_) throw System::InvalidOperationException("The notifications plugin is not available");
    // The token of an earlier run is available before any plugin answer, and the first refresh
    // uses it as the previous token.
    if (Engine::PlayerPrefs::HasKey(DeviceTokenKey))
        token_ = DeviceToken(Engine::PlayerPrefs::GetString(DeviceTokenKey));
    // Subscribed here and not in Initialize, so RequestAuthorization gets its answer even when it
    // is called before Initialize.
    authorizationMessage_ = listener_->OnAuthorizationResult.Subscribe(
        [this](const std::string& text) { OnAuthorizationResultMessage(text); });
}

KorvanePushNotificationsService::~KorvanePushNotificationsService() = default;

// Exceptions, and answers that are not strings, all become an empty string. Callers therefore read
// empty as "no answer" and cannot tell a failed call from a method that returns nothing.
std::string KorvanePushNotificationsService::CallPlugin(const char* method) {
    try {
        Android::JavaValue answer = plugin_->CallMethod(method);
        if (const std::string* text = std::get_if<std::string>(&answer)) return *text;
    } catch (const std::exception& failure) {
        Debug(std::string(method) + " failed: " + failure.what());
    }
    return {};
}

bool KorvanePushNotificationsService::IsAuthorized() const {
    return settings_ && settings_->GetAuthorizationState() == AuthorizationState::Authorized;
}

AuthorizationState KorvanePushNotificationsService::GetAuthorizationState() const {
    return settings_ ? settings_->GetAuthorizationState() : AuthorizationState::NotDetermined;
}

// The switch defaults to on: with no stored value the pref reads as 1, so a new player counts as
// enabled once a token arrives. Any stored value other than 1 is off.
bool KorvanePushNotificationsService::ToggleIsOn() {
    return Engine::PlayerPrefs::GetInt(PushEnabledKey, 1) == 1;
}

// Enabled needs both a token and the switch. With token "abc" and the switch at 0 the result is
// Disabled, and with no token the switch is not even read.
PushNotificationsStatus KorvanePushNotificationsService::GetPushNotificationsStatus() const {
    if (token_.IsEmpty()) return PushNotificationsStatus::Disabled;
    return ToggleIsOn() ? PushNotificationsStatus::Enabled : PushNotificationsStatus::Disabled;
}

bool KorvanePushNotificationsService::IsPushNotificationsEnabled() const {
    return GetPushNotificationsStatus() == PushNotificationsStatus::Enabled;
}

void KorvanePushNotificationsService::Initialize() {
    if (initialized_) return;
    // Set before the work starts, so a second call, even one made while the first still runs, adds
    // no second set of subscriptions.
    initialized_ = true;
    if (lifeCycle_) resumed_ = lifeCycle_->OnApplicationResumed().Subscribe([this] { OnResumed(); });
    // Both subscriptions come before the plugin's "initialize" call, so a message sent in response
    // to that call already has a receiver.
    receivedMessage_ = listener_->OnNotificationReceived.Subscribe(
        [this](const std::string& text) { OnNotificationReceivedMessage(text); });
    Debug("Initializing...");
    CallPlugin("initialize");
    // Must precede the check below: until settings_ is loaded, HasAuthorizationBeenRequested() is
    // false and the refresh would not start.
    LoadSettings();
    Debug(std::string("KorvanePushNotificationsService.Initialize: ") + "HasAuthorizationBeenRequested: " +
          Bool(HasAuthorizationBeenRequested()) + ", " + "IsAuthorized: " + Bool(IsAuthorized()) + ", " +
          "AuthorizationState: " + ToString(GetAuthorizationState()));
    // While the state is undecided no fiber starts, and the last opened notification is first
    // looked up on a resume.
    if (HasAuthorizationBeenRequested()) {
        refreshFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        refreshFiber_->Start(RefreshAfterFrames());
    }
}

// The fiber waits ten frames, then does the same two steps as a resume. It works on the service's
// own members, which is why the service owns the fiber.
Fibers::Routine KorvanePushNotificationsService::RefreshAfterFrames() {
    co_yield Fibers::FiberHelper::WaitForFrames(FramesBeforeRefresh);
    RefreshAuthorizationStatus();
    VerifyLastOpenedNotification();
}

void KorvanePushNotificationsService::OnResumed() {
    RefreshAuthorizationStatus();
    VerifyLastOpenedNotification();
}

void KorvanePushNotificationsService::RequestFromPlugin(
    std::function<void(const AuthorizationResult&)> callback) {
    // One pending answer: a later request takes over the callback.
    pendingCallback_ = std::move(callback);
    // The callback is stored before the call, so an answer that arrives during the call already
    // finds it.
    CallPlugin("requestAuthorization");
}

// Text that is not a JSON object becomes a failure, a boolean true in "granted" becomes a grant,
// and anything else in a readable object becomes a refusal. An answer that comes before any
// request is only logged.
void KorvanePushNotificationsService::OnAuthorizationResultMessage(const std::string& text) {
    Debug("Authorization Result: " + text);
    auto value = JSON::JsonText::Read(text);
    const JSON::Hashtable* object = value ? value->AsObject() : nullptr;
    AuthorizationResult result = AuthorizationResult::Failed("Dto is null");
    if (object) {
        const JSON::Value* granted = object->Find("granted");
        const bool* flag = granted ? granted->As<bool>() : nullptr;
        if (flag && *flag) {
            const std::string* token = TextMember(*object, "deviceToken");
            result = AuthorizationResult::Granted(token ? std::optional<std::string>(*token) : std::nullopt);
        } else {
            result = AuthorizationResult::Denied();
        }
    }
    // Not cleared: every later answer also reaches the latest callback.
    if (pendingCallback_) {
        // The copy keeps the running function alive: a subscriber told of the result may request
        // again, which replaces pendingCallback_ in the middle of the call.
        auto callback = pendingCallback_;
        callback(result);
    }
}

void KorvanePushNotificationsService::RequestAuthorization() {
    RequestFromPlugin([this](const AuthorizationResult& result) { OnRequestCompleted(result); });
}

// Token and settings are saved before the event is raised, because subscribers read them back from
// the service; the analytics listener, for one, takes the token from GetDeviceToken().
void KorvanePushNotificationsService::OnRequestCompleted(const AuthorizationResult& result) {
    Debug("RequestAuthorization.OnAuthorizationCompleted: " + result.ToString());
    SaveToken(DeviceToken(result.DeviceToken));
    SaveNotificationSettings();
    OnAuthorizationComplete.Raise(result);
}

void KorvanePushNotificationsService::RefreshAuthorizationStatus() {
    // The refresh uses the same plugin call as an explicit request. Without this guard, starting
    // or resuming the app would ask for permission before the game has done so.
    if (!ContainNotificationSettings()) return;
    RequestFromPlugin([this](const AuthorizationResult& result) { OnRefreshCompleted(result); });
}

void KorvanePushNotificationsService::OnRefreshCompleted(const AuthorizationResult& result) {
    Debug("RefreshAuthorizationStatus.OnCompleted: " + result.ToString());
    // Copied before SaveToken overwrites token_. Going from "abc" to no token raises the change
    // event with "abc" and empty, while two empty tokens raise nothing.
    const DeviceToken previous = token_;
    const DeviceToken current(result.DeviceToken);
    SaveToken(current);
    if (previous.IsNotEqualTo(current)) OnPushNotificationTokenChanged.Raise({previous, current});
    if (DidNotificationSettingsChange()) {
        // SaveNotificationSettings puts a new object in settings_ and leaves the old one
        // unchanged, so this pointer still shows the earlier state when the event is raised.
        std::shared_ptr<const INotificationSettings> previousSettings = settings_;
        SaveNotificationSettings();
        std::shared_ptr<const INotificationSettings> newSettings = GetNotificationSettings();
        OnNotificationSettingsChanged.Raise({previousSettings, newSettings, previous, current});
    }
}

std::optional<PushNotification> KorvanePushNotificationsService::PluginLastOpenedNotification() {
    const std::string text = CallPlugin("getLastNotificationOpened");
    Debug("GetLastOpenedNotification: " + text);
    if (text.empty()) return std::nullopt;
    return ReadNotification(text);
}

void KorvanePushNotificationsService::VerifyLastOpenedNotification() {
    auto notification = PluginLastOpenedNotification();
    if (!notification || !notification->IsRemote()) return;
    // Each opened notification is reported once per run.
    if (lastOpened_ && lastOpened_->Id == notification->Id) return;
    // Stored before raising, so a subscriber that asks for the last opened notification, or causes
    // another check, already finds this one recorded.
    lastOpened_ = notification;
    OnPushNotificationOpened.Raise({*notification});
}

// A plain query: it neither raises the opened event nor records the notification as reported. When
// the plugin has no remote notification to give, the one last reported in this run is returned.
std::optional<PushNotification> KorvanePushNotificationsService::GetLastOpenedNotification() {
    auto notification = PluginLastOpenedNotification();
    if (notification && notification->IsRemote()) return notification;
    return lastOpened_;
}

void KorvanePushNotificationsService::OnNotificationReceivedMessage(const std::string& text) {
    Debug("OnNotificationReceived: " + text);
    if (text.empty()) return;
    auto notification = ReadNotification(text);
    if (!notification || !notification->IsRemote()) return;
    OnPushNotificationReceived.Raise({*notification});
}

void KorvanePushNotificationsService::OpenSettings() {
    CallPlugin("openNotificationSettings");
}

// The token is not touched by the switch. With token "abc", disabling raises "abc" to empty and
// enabling raises empty to "abc", so subscribers see the token go and come back while
// GetDeviceToken() keeps returning it.
void KorvanePushNotificationsService::EnablePushNotifications() {
    if (ToggleIsOn()) return;
    Engine::PlayerPrefs::SetInt(PushEnabledKey, 1);
    Engine::PlayerPrefs::Save();
    OnPushNotificationTokenChanged.Raise({DeviceToken::Empty(), token_});
}

void KorvanePushNotificationsService::DisablePushNotifications() {
    if (!ToggleIsOn()) return;
    const DeviceToken stored = token_;
    // The switch is written before the event, so a subscriber that asks for the status gets the
    // new answer.
    Engine::PlayerPrefs::SetInt(PushEnabledKey, 0);
    Engine::PlayerPrefs::Save();
    OnPushNotificationTokenChanged.Raise({stored, DeviceToken::Empty()});
}

void KorvanePushNotificationsService::SaveToken(const DeviceToken& token) {
    token_ = token;
    // An empty token removes the key, so the next start finds no key and begins with an empty
    // token.
    if (token.IsEmpty())
        Engine::PlayerPrefs::DeleteKey(DeviceTokenKey);
    else
        Engine::PlayerPrefs::SetString(DeviceTokenKey, token.Value());
}

void KorvanePushNotificationsService::LoadSettings() {
    // On the first run nothing is stored, so the system's present state is taken and written as
    // the starting point.
    if (!Engine::PlayerPrefs::HasKey(AuthorizationStateKey)) {
        SaveNotificationSettings();
        return;
    }
    settings_ = std::make_shared<AndroidNotificationSettings>(plugin_);
    // The stored state wins at load; a value we never wrote reads as no decision.
    auto stored = ReadAuthorizationState(JSON::Value(Engine::PlayerPrefs::GetInt(AuthorizationStateKey)));
    // Overwriting the fresh state with the stored one lets the next refresh notice a change made
    // while the app was closed. If 1 is stored and the system now reports Denied, settings_ says
    // Authorized here, the refresh finds a difference, writes 2 and raises the settings event.
    settings_->SetAuthorizationState(stored.value_or(AuthorizationState::NotDetermined));
}

bool KorvanePushNotificationsService::ContainNotificationSettings() const {
    return settings_ && settings_->GetAuthorizationState() != AuthorizationState::NotDetermined;
}

// Reads the system's state anew and replaces the object instead of editing it, since events may
// still share the old one.
void KorvanePushNotificationsService::SaveNotificationSettings() {
    settings_ = std::make_shared<AndroidNotificationSettings>(plugin_);
    Engine::PlayerPrefs::SetInt(AuthorizationStateKey, static_cast<int>(settings_->GetAuthorizationState()));
}

bool KorvanePushNotificationsService::DidNotificationSettingsChange() {
    // A temporary snapshot, so asking the question changes neither settings_ nor the prefs. Having
    // no settings at all counts as a change.
    AndroidNotificationSettings fresh(plugin_);
    const bool changed = settings_ ? settings_->IsNotEqualTo(&fresh) : true;
    Debug(std::string("DidNotificationSettingsChange: ") + Bool(changed));
    return changed;
}

std::shared_ptr<AndroidNotificationSettings> KorvanePushNotificationsService::GetNotificationSettings() {
    // An undecided state is handed out as null, so the settings event can carry null as its new
    // settings.
    if (!ContainNotificationSettings()) {
        Debug("GetNotificationSettings: null");
        return nullptr;
    }
    return settings_;
}

} // namespace KorvaneModules::PushNotifications
