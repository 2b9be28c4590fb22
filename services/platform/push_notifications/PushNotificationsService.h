/*
 * Defines the push permission, token and notification values, and the service that turns the
 * plugin's messages into events. AndroidNativeListener takes the raw texts,
 * KorvanePushNotificationsService reads them into these values, and the event structs carry copies
 * of tokens and notifications to subscribers. Settings objects are shared instead of copied, and
 * are replaced when the state is saved again. The service has to be constructed first and
 * initialized later, so that others can subscribe in between.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "core/fibers/Fiber.h"
#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Android {
// A forward declaration is enough here, as this header only uses the class through shared_ptr.
class AndroidJavaObject;
}

namespace KorvaneModules::PushNotifications {

class PushNotificationsLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    PushNotificationsLogCategory() : NamedLogCategory("KorvanePushNotifications") {}
    // Created on first use, so it can be used during start-up regardless of the order in which
    // other static objects are built.
    static const PushNotificationsLogCategory& Instance() {
        static const PushNotificationsLogCategory instance;
        return instance;
    }
};

// The numbers are written to player prefs and are matched in ReadAuthorizationState, so
// renumbering would change the meaning of values already stored on devices.
enum class AuthorizationState : int { NotDetermined = 0, Authorized = 1, Denied = 2 };
std::string ToString(AuthorizationState state);
// An integer 0..2 or a member name; anything else is none.
std::optional<AuthorizationState> ReadAuthorizationState(const JSON::Value& value);

// The answer to one permission request. The three factories keep the combinations consistent: a
// token only with a grant, an error only with a failure.
class AuthorizationResult {
public:
    static AuthorizationResult Granted(std::optional<std::string> deviceToken);
    static AuthorizationResult Denied();
    static AuthorizationResult Failed(std::string error);

    AuthorizationState State = AuthorizationState::NotDetermined;
    std::optional<std::string> DeviceToken;
    std::optional<std::string> Error;
    // Tells whether an answer was obtained, not whether permission was given: a refusal also
    // succeeds. An empty error text counts as no error.
    bool Succeeded() const { return !Error || Error->empty(); }
    std::string ToString() const;
};

// A token where "none" and empty text are the same thing, so users only have to test IsEmpty().
class DeviceToken {
public:
    DeviceToken() = default;
    explicit DeviceToken(const std::optional<std::string>& value) : value_(value.value_or("")) {}
    const std::string& Value() const { return value_; }
    bool IsEmpty() const { return value_.empty(); }
    bool IsNotEqualTo(const DeviceToken& other) const {
        return !(IsEmpty() && other.IsEmpty()) && value_ != other.value_;
    }
    static DeviceToken Empty() { return {}; }

private:
    std::string value_;
};

// One notification as the plugin reports it; only remote ones are ever reported onwards.
struct PushNotification {
    std::string Id;
    std::string Title;
    std::string Body;
    // Stays empty unless the JSON had an object under "data"; the link, image and source are all
    // looked up in here.
    JSON::Hashtable Data;
    std::optional<std::string> ImageUrl() const;
    std::optional<std::string> DeeplinkUrl() const;
    bool IsRemote() const;
};

// A notification JSON ("notificationId", "title", "body", "data"); none when it does not read.
std::optional<PushNotification> ReadNotification(const std::string& json);

class INotificationSettings {
public:
    virtual ~INotificationSettings() = default;
    virtual AuthorizationState GetAuthorizationState() const = 0;
    // Returns false for null or a different implementation, so false does not prove that the two
    // are equal.
    virtual bool IsNotEqualTo(const INotificationSettings* other) const = 0;
};

struct PushNotificationReceivedEvent {
    PushNotification Notification;
};
struct PushNotificationOpenedEvent {
    PushNotification Notification;
};
struct DeviceTokenChangedEvent {
    DeviceToken PreviousDeviceToken;
    DeviceToken CurrentDeviceToken;
};
// Either settings pointer may be null: the previous one when none were held, the new one when the
// system reports no decision. Subscribers must check before reading.
struct NotificationSettingsChangedEvent {
    std::shared_ptr<const INotificationSettings> PreviousSettings;
    std::shared_ptr<const INotificationSettings> NewSettings;
    DeviceToken PreviousDeviceToken;
    DeviceToken NewDeviceToken;
};

// Enabled is the zero value, so a zero-initialized variable of this type reads as Enabled.
enum class PushNotificationsStatus : int { Enabled = 0, Disabled = 1 };

// The app's returns to the foreground, as the push service hears of them.
class IApplicationLifeCycle {
public:
    virtual ~IApplicationLifeCycle() = default;
    virtual Engine::Signal<>& OnApplicationResumed() = 0;
};

// The scene object "NotificationsListener": the plugin's two messages.
class AndroidNativeListener {
public:
    static constexpr const char* ObjectName = "NotificationsListener";
    Engine::Signal<const std::string&> OnAuthorizationResult;
    Engine::Signal<const std::string&> OnNotificationReceived;
};

// The plugin's settings as the operating system reports them.
class AndroidNotificationSettings final : public INotificationSettings {
public:
    explicit AndroidNotificationSettings(const std::shared_ptr<Android::AndroidJavaObject>& plugin);
    AuthorizationState GetAuthorizationState() const override { return state_; }
    // Changes this snapshot only, not the system's permission. Loading uses it to lay the stored
    // state over the reported one.
    void SetAuthorizationState(AuthorizationState state) { state_ = state; }
    bool IsNotEqualTo(const INotificationSettings* other) const override;

private:
    AuthorizationState state_ = AuthorizationState::NotDetermined;
};

// The player's push permission, device token and switch, kept in the plain player prefs, and the
// plugin's answers and callbacks turned into five events.
class KorvanePushNotificationsService {
public:
    // These three names are the storage format: with a changed name, values saved under the old
    // one are no longer found.
    static constexpr const char* AuthorizationStateKey = "Notifications.AuthorizationState";
    static constexpr const char* PushEnabledKey = "Notifications.PushEnabled";
    static constexpr const char* DeviceTokenKey = "Notifications.DeviceToken";
    static constexpr int FramesBeforeRefresh = 10;

    // Raises when the plugin cannot be had: the composer falls back to inert services.
    explicit KorvanePushNotificationsService(std::shared_ptr<IApplicationLifeCycle> lifeCycle);
    ~KorvanePushNotificationsService();
    // Not copyable, because the subscriptions and the pending callback capture the address of this
    // object.
    KorvanePushNotificationsService(const KorvanePushNotificationsService&) = delete;
    KorvanePushNotificationsService& operator=(const KorvanePushNotificationsService&) = delete;

    // Raised for an explicit RequestAuthorization. A refresh reports through the token and
    // settings events instead, and only when something differs.
    Engine::Signal<const AuthorizationResult&> OnAuthorizationComplete;
    Engine::Signal<const NotificationSettingsChangedEvent&> OnNotificationSettingsChanged;
    Engine::Signal<const PushNotificationOpenedEvent&> OnPushNotificationOpened;
    Engine::Signal<const PushNotificationReceivedEvent&> OnPushNotificationReceived;
    Engine::Signal<const DeviceTokenChangedEvent&> OnPushNotificationTokenChanged;

    // Refers to the live member, which a later answer can overwrite; copy it to keep the earlier
    // value.
    const DeviceToken& GetDeviceToken() const { return token_; }
    // No separate flag exists: any state other than NotDetermined counts as having asked.
    bool HasAuthorizationBeenRequested() const { return ContainNotificationSettings(); }
    bool IsAuthorized() const;
    AuthorizationState GetAuthorizationState() const;
    bool IsPushNotificationsEnabled() const;
    PushNotificationsStatus GetPushNotificationsStatus() const;

    void Initialize();
    void RequestAuthorization();
    void EnablePushNotifications();
    void DisablePushNotifications();
    std::optional<PushNotification> GetLastOpenedNotification();
    void OpenSettings();

private:
    std::string CallPlugin(const char* method);
    void RequestFromPlugin(std::function<void(const AuthorizationResult&)> callback);
    void OnAuthorizationResultMessage(const std::string& text);
    void OnNotificationReceivedMessage(const std::string& text);
    void OnRequestCompleted(const AuthorizationResult& result);
    void OnRefreshCompleted(const AuthorizationResult& result);
    void RefreshAuthorizationStatus();
    void VerifyLastOpenedNotification();
    void OnResumed();
    std::optional<PushNotification> PluginLastOpenedNotification();
    Fibers::Routine RefreshAfterFrames();

    // The application settings.
    void LoadSettings();
    bool ContainNotificationSettings() const;
    void SaveNotificationSettings();
    bool DidNotificationSettingsChange();
    std::shared_ptr<AndroidNotificationSettings> GetNotificationSettings();

    void SaveToken(const DeviceToken& token);
    static bool ToggleIsOn();

    std::shared_ptr<IApplicationLifeCycle> lifeCycle_;
    std::shared_ptr<Android::AndroidJavaObject> plugin_;
    std::shared_ptr<AndroidNativeListener> listener_;
    // Null until Initialize loads it or a completed request saves it; the getters read null as
    // NotDetermined.
    std::shared_ptr<AndroidNotificationSettings> settings_;
    std::function<void(const AuthorizationResult&)> pendingCallback_;
    DeviceToken token_;
    // Only the latest reported notification is kept, and new ones are compared with its Id.
    std::optional<PushNotification> lastOpened_;
    bool initialized_ = false;
    std::unique_ptr<Fibers::Fiber> refreshFiber_;
    // Members are destroyed in reverse order, so these three go before the fiber, the token, the
    // callback and the listener that their handlers work with.
    Engine::Subscription resumed_;
    Engine::Subscription authorizationMessage_;
    Engine::Subscription receivedMessage_;
};

} // namespace KorvaneModules::PushNotifications
