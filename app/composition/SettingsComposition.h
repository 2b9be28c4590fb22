#pragma once

#include "core/di/SystemComposition.h"
#include "game/settings/SettingsView.h"

#include <memory>
#include <string>

namespace KorvaneModules::AccountModule {
class IAccount;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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

// What the settings screen reads of the platform, on the desktop. The game composes no account
// yet, so the player id stays empty, as it is offline.
class SettingsAdaptersComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SettingsAdaptersComposer();

    std::shared_ptr<Code::Settings::ISettingsPlayerIdSource> playerIdSource;
    std::shared_ptr<Code::Settings::INotificationScheduler> notificationScheduler;
    std::shared_ptr<Code::Settings::IPushNotificationsService> pushNotificationsService;
    std::shared_ptr<Code::Settings::IClipboard> clipboard;
};

void RegisterSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Code::BootStrapping
