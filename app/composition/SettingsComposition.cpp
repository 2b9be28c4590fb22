#include "app/composition/SettingsComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "services/account/Account.h"
#include "services/cloud/sync/DeviceRegistration.h"

namespace Code::BootStrapping {

std::string PlayerIdFromAccount::GetPlayerId() {
    if (!account_ || !account_->HasValidCloudDevice()) return {};
    const auto device = account_->GetCloudDevice();
    return device && device->PlayerId ? *device->PlayerId : std::string();
}

SettingsAdaptersComposer::SettingsAdaptersComposer()
    : playerIdSource(std::make_shared<PlayerIdFromAccount>(nullptr)),
      notificationScheduler(std::make_shared<Code::Settings::StoredNotificationScheduler>()),
      pushNotificationsService(std::make_shared<Code::Settings::DesktopPushNotificationsService>()),
      clipboard(std::make_shared<Code::Settings::SystemClipboard>()) {}

void RegisterSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("GameAdapters");
    package.Class<SettingsAdaptersComposer>("Code.BootStrapping.SettingsAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("playerIdSource", &SettingsAdaptersComposer::playerIdSource)
        .Field("notificationScheduler", &SettingsAdaptersComposer::notificationScheduler)
        .Field("pushNotificationsService", &SettingsAdaptersComposer::pushNotificationsService)
        .Field("clipboard", &SettingsAdaptersComposer::clipboard);
}

} // namespace Code::BootStrapping
