#pragma once

#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace KorvaneModules::PushNotifications {
class IPushNotification;
struct PushNotificationData;
} // namespace KorvaneModules::PushNotifications

namespace KorvaneModules::UserSupport::Service {
class IWrapperUserSupportService;
}

namespace KorvaneModules::UserSupport {

class PushNotificationPayloadParseException final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The support fields of a push's additional data.
struct PushNotificationPayload {
    static constexpr const char* ParseError = "Could not parse payload, fields could not be cast correctly.";

    std::optional<std::string> Event;
    std::int32_t UnreadMessages = 0;

    // Throws PushNotificationPayloadParseException when a field is absent or of the wrong kind.
    static PushNotificationPayload DictionaryToPayload(const JSON::Hashtable* dictionary);
    // A support reply is announced by an event naming it; the letter case must match.
    bool IsRelevant() const;
};

// A value converted to a 32-bit integer the general way: numbers in range (fractions rounded to
// even), decimal text, booleans as 1 and 0, nothing as 0. Empty when it cannot be.
std::optional<std::int32_t> ConvertToInt32(const JSON::Value& value);
// The debug form of a push's additional data: "key:value," for each entry in order.
std::string DictionaryText(const JSON::Hashtable* dictionary);

class IPushNotificationHandler {
public:
    virtual ~IPushNotificationHandler() = default;
    virtual Engine::Signal<const PushNotificationPayload&>& NotificationReceived() = 0;
};

// Passes on only the pushes that announce a support reply.
class PushNoficationsHandler final : public IPushNotificationHandler {
public:
    explicit PushNoficationsHandler(std::shared_ptr<PushNotifications::IPushNotification> pushNotification);

    Engine::Signal<const PushNotificationPayload&>& NotificationReceived() override {
        return notificationReceived_;
    }

private:
    void OnNotificationReceived(const PushNotifications::PushNotificationData& data);

    std::shared_ptr<PushNotifications::IPushNotification> pushNotification_;
    Engine::Signal<const PushNotificationPayload&> notificationReceived_;
    Engine::Subscription received_;
};

namespace Cloud {

// Fetches the unread support messages with each new session's cloud synchronization and on every
// support push.
class UserSupportSynchronizer final : public KorvaneCloud::Synchronization::ICloudSynchronizable,
                                      public std::enable_shared_from_this<UserSupportSynchronizer> {
public:
    UserSupportSynchronizer(
        std::shared_ptr<Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
        std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer);

    // Registers with the cloud synchronizer at priority 0; call once, on a shared instance.
    void Register();

    KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override;
    KorvaneCloud::Synchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return KorvaneCloud::Synchronization::SynchronizationFrequency::NewSession;
    }
    Fibers::Routine
    Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) override;
    void OnNewData(std::shared_ptr<void>) override {}

private:
    static Fibers::Routine FetchUnreadMessages(std::shared_ptr<Service::IWrapperUserSupportService> service);

    std::shared_ptr<Service::IWrapperUserSupportService> userSupportService_;
    // The synchronizer holds this object once registered: a strong link back would keep both alive.
    std::weak_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    Engine::Subscription pushReceived_;
};

} // namespace Cloud

} // namespace KorvaneModules::UserSupport
