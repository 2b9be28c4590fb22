/*
 * Adapts the account, the local notification scheduler and the push service to the small
 * interfaces that the settings screen works with. The adapters mostly pass calls through, but the
 * two notification adapters also carry over a flag left in PlayerPrefs by earlier builds, once,
 * while they are constructed. SettingsAdaptersComposer creates the adapters and exposes them as
 * fields, and the registration function makes those fields known to the container.
 */
#include "app/composition/SettingsComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/account/Account.h"
#include "services/cloud/sync/DeviceRegistration.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "services/platform/push_notifications/PushNotificationsService.h"

namespace Code::BootStrapping {

// Answers with an empty string in each case where there is no id: no account, no valid cloud
// device, no device returned, or a device without a PlayerId.
std::string PlayerIdFromAccount::GetPlayerId() {
    if (!account_ || !account_->HasValidCloudDevice()) return {};
    const auto device = account_->GetCloudDevice();
    return device && device->PlayerId ? *device->PlayerId : std::string();
}

SchedulerSettingsAdapter::SchedulerSettingsAdapter(
    std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler> scheduler)
    : scheduler_(std::move(scheduler)) {
    // Without the old flag there is nothing to carry over, and the scheduler keeps whatever state
    // it has.
    if (!Engine::PlayerPrefs::HasKey(LegacyEnabledKey)) return;
    // Only a stored 1 counts as enabled; a 0, or any other number, turns notifications off.
    if (Engine::PlayerPrefs::GetInt(LegacyEnabledKey, 1) == 1)
        scheduler_->EnableNotifications();
    else
        scheduler_->DisableNotifications();
    // Removed only after the scheduler has the choice, so a stop in between repeats the step
    // instead of losing it. Were the key left, each start would overwrite what the player chose
    // later.
    Engine::PlayerPrefs::DeleteKey(LegacyEnabledKey);
    Engine::PlayerPrefs::Save();
}

bool SchedulerSettingsAdapter::AreNotificationsEnabled() {
    return scheduler_->AreNotificationsEnabled();
}
void SchedulerSettingsAdapter::EnableNotifications() {
    scheduler_->EnableNotifications();
}
void SchedulerSettingsAdapter::DisableNotifications() {
    scheduler_->DisableNotifications();
}

PushNotificationsSettingsAdapter::PushNotificationsSettingsAdapter(
    std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService> service)
    : service_(std::move(service)) {
    using KorvaneModules::PushNotifications::KorvanePushNotificationsService;
    // An authorization state the service already has wins over the old flag. A flag of 1 with no
    // such state stores 1; a flag of 0 stores nothing. The old key is deleted in either case.
    if (Engine::PlayerPrefs::HasKey(LegacyAuthorizationRequestedKey)) {
        // The desktop granted whenever it was asked.
        if (Engine::PlayerPrefs::GetInt(LegacyAuthorizationRequestedKey, 0) == 1 &&
            !Engine::PlayerPrefs::HasKey(KorvanePushNotificationsService::AuthorizationStateKey))
            Engine::PlayerPrefs::SetInt(KorvanePushNotificationsService::AuthorizationStateKey, 1);
        Engine::PlayerPrefs::DeleteKey(LegacyAuthorizationRequestedKey);
        Engine::PlayerPrefs::Save();
    }
    // The handler captures this, so it must not outlive the adapter. subscription_ is declared
    // after completed_ and is therefore destroyed before the signal the handler raises.
    subscription_ = service_->OnAuthorizationCompleted().Subscribe(
        [this](const KorvaneModules::PushNotifications::Domain::AuthorizationCompletedEvent& event) {
            // The settings screen needs only the yes or no, so the rest of the event is dropped
            // here.
            completed_.Raise(event.AuthorizationResult.Granted);
        });
}

bool PushNotificationsSettingsAdapter::IsAuthorized() {
    return service_->IsAuthorized();
}
bool PushNotificationsSettingsAdapter::HasAuthorizationBeenRequested() {
    return service_->HasAuthorizationBeenRequested();
}
void PushNotificationsSettingsAdapter::RequestAuthorization() {
    service_->RequestAuthorization();
}
void PushNotificationsSettingsAdapter::EnablePushNotifications() {
    service_->EnablePushNotifications();
}
void PushNotificationsSettingsAdapter::DisablePushNotifications() {
    service_->DisablePushNotifications();
}
void PushNotificationsSettingsAdapter::OpenSettings() {
    service_->OpenSettings();
}

// With a null account GetPlayerId stops at its first check and returns an empty string. Both
// services are moved into their adapters, which use them at once and without a null check, so
// neither may be null.
SettingsAdaptersComposer::SettingsAdaptersComposer(
    std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler> scheduler,
    std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService> pushNotifications)
    : playerIdSource(std::make_shared<PlayerIdFromAccount>(nullptr)),
      notificationScheduler(std::make_shared<SchedulerSettingsAdapter>(std::move(scheduler))),
      pushNotificationsService(
          std::make_shared<PushNotificationsSettingsAdapter>(std::move(pushNotifications))),
      clipboard(std::make_shared<Code::Settings::SystemClipboard>()) {}

// The parameter names stand in the constructor's order, scheduler first.
void RegisterSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("GameAdapters");
    package.Class<SettingsAdaptersComposer>("Code.BootStrapping.SettingsAdaptersComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::LocalNotifications::IScheduler>,
                     std::shared_ptr<KorvaneModules::PushNotifications::Domain::IPushNotificationsService>>(
            {.Parameters = {"scheduler", "pushNotifications"}})
        .Field("playerIdSource", &SettingsAdaptersComposer::playerIdSource)
        .Field("notificationScheduler", &SettingsAdaptersComposer::notificationScheduler)
        .Field("pushNotificationsService", &SettingsAdaptersComposer::pushNotificationsService)
        .Field("clipboard", &SettingsAdaptersComposer::clipboard);
}

} // namespace Code::BootStrapping
