#pragma once

#include "core/json/Record.h"
#include "services/platform/push_notifications/PushNotificationPlatform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// For runs without a device: a push client that behaves as if the player had allowed
// notifications, and through which nothing ever arrives.
namespace KorvaneModules::PushNotifications::Editor {

class FakeNotificationSettings final : public INotificationSettings {
public:
    PushNotifications::AuthorizationState AuthorizationState =
        PushNotifications::AuthorizationState::Authorized;

    PushNotifications::AuthorizationState GetAuthorizationState() const override {
        return AuthorizationState;
    }
    // Fake settings never change, so no two of them differ.
    bool IsNotEqualTo(const INotificationSettings*) const override { return false; }
};

class FakeEditorPushNotificationClient final : public IAuthorizationService,
                                               public IApplicationSettings,
                                               public IPushNotificationClient {
public:
    // Ten characters, lowercase letters and one hyphen, as a device token never is.
    static constexpr const char* PlaceholderDeviceToken = "fake-token";

    void Initialize() override {}
    std::optional<PushNotification> GetLastOpenedNotification() override { return std::nullopt; }
    Engine::Signal<const PushNotification&>& NotificationReceived() override { return notificationReceived_; }
    void OpenSettings() override {}

    void LoadSettings() override {}
    bool ContainNotificationSettings() override { return true; }
    void SaveNotificationSettings() override {}
    bool DidNotificationSettingsChange() override { return false; }
    std::shared_ptr<INotificationSettings> GetNotificationSettings() override {
        return std::make_shared<FakeNotificationSettings>();
    }

    void RequestAuthorization(Completed onCompleted) override;

private:
    Engine::Signal<const PushNotification&> notificationReceived_;
};

// A notification as an editor tool would describe one.
class EditorNotification {
public:
    EditorNotification(std::string id, std::string title, std::string body,
                       std::map<std::string, std::string> data)
        : Title(std::move(title)), Body(std::move(body)), Data(std::move(data)), id_(std::move(id)) {}

    const std::string& Id() const { return id_; }
    std::string Title;
    std::string Body;
    std::map<std::string, std::string> Data;

private:
    std::string id_;
};

struct EditorKeyValue {
    std::string key;
    std::string value;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EditorKeyValue>& r);

} // namespace KorvaneModules::PushNotifications::Editor
