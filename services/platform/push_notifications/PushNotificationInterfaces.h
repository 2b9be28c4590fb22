/*
 * Declares two sets of push contracts with their message structs, plus an implementation of the
 * older one that does nothing. Commands and questions go in through virtual methods, while
 * arriving messages and authorization results come out through signals that pass structs by const
 * reference. The two namespaces keep separate structs for similar content, so a message from one
 * must be converted field by field before it suits the other.
 */
#pragma once

#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// What the rest of the game sees of push notifications: the current interface and the older one
// that the prompt, the support conversation and device registration still use.
namespace KorvaneModules::PushNotifications::Domain {

struct PushToken {
    // Optional, so having no token is a state of its own. GetToken in the older interface returns
    // a plain string and cannot make that distinction.
    std::optional<std::string> Token;
};
struct AuthorizationResult {
    PushToken PushToken;
    // False until set, so a result nobody filled in reads as a refusal. It is independent of the
    // token: either can be present without the other.
    bool Granted = false;
};
struct AuthorizationCompletedEvent {
    AuthorizationResult AuthorizationResult;
};
struct Notification {
    std::string Id;
    std::string Title;
    std::string Body;
    std::optional<std::string> DeeplinkUrl;
    // Copies of the notification share this table and cannot modify it through this pointer. It is
    // null unless assigned, so check before reading.
    std::shared_ptr<const JSON::Hashtable> Data;
};
// Same shape as the received event but a separate type, so a handler written for one cannot be
// attached to the other's signal by mistake.
struct NotificationOpenedEvent {
    Notification Notification;
};
struct NotificationReceivedEvent {
    Notification Notification;
};

class IPushNotificationsService {
public:
    virtual ~IPushNotificationsService() = default;
    // The signals are returned by reference, so an implementation has to own them and keep them
    // alive while callers use them.
    virtual Engine::Signal<const AuthorizationCompletedEvent&>& OnAuthorizationCompleted() = 0;
    virtual Engine::Signal<const NotificationOpenedEvent&>& OnNotificationOpened() = 0;
    virtual Engine::Signal<const NotificationReceivedEvent&>& OnNotificationReceived() = 0;
    virtual bool HasAuthorizationBeenRequested() = 0;
    virtual bool IsAuthorized() = 0;
    // Returns nothing; the outcome is reported through OnAuthorizationCompleted, so listen before
    // asking.
    virtual void RequestAuthorization() = 0;
    virtual void OpenSettings() = 0;
    virtual PushToken GetPushToken() = 0;
    virtual bool IsPushNotificationsEnabled() = 0;
    virtual void EnablePushNotifications() = 0;
    virtual void DisablePushNotifications() = 0;
};

} // namespace KorvaneModules::PushNotifications::Domain

namespace KorvaneModules::PushNotifications {

struct PushNotificationPayload {
    std::string title;
    std::string body;
    std::optional<std::string> launchURL;
    // Null by default, like Data in the newer notification.
    std::shared_ptr<const JSON::Hashtable> additionalData;
};
struct PushNotificationData {
    PushNotificationPayload payload;
};

class IPushTagProvider {
public:
    virtual ~IPushTagProvider() = default;
    // Returned by value, so the caller gets its own map and may change it freely.
    virtual std::map<std::string, std::string> GetTags() = 0;
};

class IPushNotification {
public:
    virtual ~IPushNotification() = default;
    virtual Engine::Signal<const PushNotificationData&>& PushNotificationReceived() = 0;
    virtual Engine::Signal<const PushNotificationData&>& PushNotificationOpened() = 0;
    virtual bool ShouldAskForPermission() = 0;
    virtual bool IsRegisteredForNotifications() = 0;
    virtual bool IsPushNotificationsEnabled() = 0;
    // The device record's player id: none, the service has no players of its own.
    virtual std::optional<std::string> GetPlayerId() = 0;
    virtual void RegisterForPush() = 0;
    // Passed as a shared pointer, so an implementation can keep the provider and ask it for tags
    // later.
    virtual void RegisterTagsProvider(std::shared_ptr<IPushTagProvider> provider) = 0;
    virtual void EnableSubscription() = 0;
    virtual void DisableSubscription() = 0;
    virtual std::string GetToken() = 0;
};

// Inert: what the game has when push could not be composed.
class FakeLegacyPushNotificationsService final : public IPushNotification {
public:
    // Real signals that nothing in this class raises: callers can subscribe as usual, without a
    // special case, and simply hear nothing.
    Engine::Signal<const PushNotificationData&>& PushNotificationReceived() override { return received_; }
    Engine::Signal<const PushNotificationData&>& PushNotificationOpened() override { return opened_; }
    // False here and in the next two answers, so code that asks first neither prompts the player
    // nor treats push as active.
    bool ShouldAskForPermission() override { return false; }
    bool IsRegisteredForNotifications() override { return false; }
    bool IsPushNotificationsEnabled() override { return false; }
    std::optional<std::string> GetPlayerId() override { return std::nullopt; }
    void RegisterForPush() override {}
    // The provider is not kept, so its GetTags is not called from here.
    void RegisterTagsProvider(std::shared_ptr<IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}
    std::string GetToken() override { return {}; }

private:
    Engine::Signal<const PushNotificationData&> received_;
    Engine::Signal<const PushNotificationData&> opened_;
};

} // namespace KorvaneModules::PushNotifications
