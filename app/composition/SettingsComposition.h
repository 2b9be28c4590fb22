#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/settings/SettingsView.h"

#include <memory>
#include <string>

namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::LocalNotifications {
class IScheduler;
}
namespace KorvaneModules::PushNotifications::Domain {
class IPushNotificationsService;
}

namespace Code::BootStrapping {

// The player id the settings screen shows: the account's cloud device's, or nothing.
class PlayerIdFromAccount final : public Code::Settings::ISettingsPlayerIdSource {
public:
    explicit PlayerIdFromAccount(std::shared_ptr<KorvaneModules::AccountModule::IAccount> account)
        : account_(std::move(account)) {}
    std::string GetPlayerId() override;

private:
    std::shared_ptr<KorvaneModules::AccountModule::IAccount> account_;
};

// The notifications switch over the local-notification scheduler. The switch of earlier builds
// kept its own flag; it is handed to the scheduler once and then forgotten, so the choice stays.
class SchedulerSettingsAdapter final : public Code::Settings::INotificationScheduler {
public:
    static constexpr const char* LegacyEnabledKey = "LocalNotifications.Enabled";
    explicit SchedulerSettingsAdapter(
        std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler> scheduler);
    bool AreNotificationsEnabled() override;
    void EnableNotifications() override;
    void DisableNotifications() override;

private:
    std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler> scheduler_;
};

// The notifications switch over the push service. Earlier builds stored only whether the player
// had been asked; that answer becomes the service's stored authorization once.
class PushNotificationsSettingsAdapter final : public Code::Settings::IPushNotificationsService {
public:
    static constexpr const char* LegacyAuthorizationRequestedKey = "Notifications.AuthorizationRequested";
    explicit PushNotificationsSettingsAdapter(
        std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService> service);
    bool IsAuthorized() override;
    bool HasAuthorizationBeenRequested() override;
    void RequestAuthorization() override;
    void EnablePushNotifications() override;
    void DisablePushNotifications() override;
    void OpenSettings() override;
    Engine::Signal<bool>& OnAuthorizationCompleted() override { return completed_; }

private:
    std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService> service_;
    Engine::Signal<bool> completed_;
    Engine::Subscription subscription_;
};

// What the settings screen reads of the platform. The game composes no account yet, so the player
// id stays empty, as it is offline.
class SettingsAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SettingsAdaptersComposer(
        std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler> scheduler,
        std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService>
            pushNotifications);

    std::shared_ptr<Code::Settings::ISettingsPlayerIdSource> playerIdSource;
    std::shared_ptr<Code::Settings::INotificationScheduler> notificationScheduler;
    std::shared_ptr<Code::Settings::IPushNotificationsService> pushNotificationsService;
    std::shared_ptr<Code::Settings::IClipboard> clipboard;
};

void RegisterSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
