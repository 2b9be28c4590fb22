#include "social/user_support/notification_authorization/NotificationAuthorization.h"

#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/controllers/SupportViewContracts.h"

#include <cmath>
#include <cstdlib>

namespace KorvaneModules::UserSupport {

void DescribeJson(
    KorvaneModules::JSON::RecordBuilder<NotificationAuthorizationRequestRepeatCounterStorageData>& r) {
    r.Name("KorvaneModules.UserSupport.NotificationAuthorizationRequestRepeatCounterStorageData")
        .Field("rc", &NotificationAuthorizationRequestRepeatCounterStorageData::RepeatCounter);
}

std::int32_t NotificationAuthorizationRequestRepeatCountState::Get() {
    if (isFirstQueryAfterBoot_) {
        isFirstQueryAfterBoot_ = false;
        if (configurationProvider_ != nullptr &&
            configurationProvider_->GetConfiguration().AskForNotificationAuthorizationRequestAfterBoot)
            storageObject_->Save(NotificationAuthorizationRequestRepeatCounterStorageData());
    }
    return storageObject_->Load().RepeatCounter;
}

void NotificationAuthorizationRequestRepeatCountState::Increment() {
    auto data = storageObject_->Load();
    // The count repeats over 2^31 in single precision, as the rhythm has always counted.
    constexpr float length = 2147483648.0f;
    const float value = static_cast<float>(static_cast<std::int64_t>(data.RepeatCounter) + 1);
    float repeated = value - std::floor(value / length) * length;
    if (repeated < 0.0f) repeated = 0.0f;
    // The top of the range is the start again: a stored count below zero must not land there.
    data.RepeatCounter = repeated >= length ? 0 : static_cast<std::int32_t>(repeated);
    storageObject_->Save(data);
}

std::int32_t NotificationAuthorizationRequestSettings::GetRepeatStep() {
    if (configurationProvider_ == nullptr) return 0;
    return configurationProvider_->GetConfiguration().NotificationAuthorizationRequestRepeatStep;
}

bool IsRepeatDue(std::int32_t counter, std::int32_t step) {
    if (step == 0) return counter == 0;
    // In 64 bits: the size of the smallest step does not fit 32.
    return static_cast<std::int64_t>(counter) % std::llabs(static_cast<std::int64_t>(step)) == 0;
}

bool NotificationAuthorizationViewConditions::AreMet() {
    // As the start-up prompt: a device that never shows the player a notification is not asked to
    // allow them. The counter is left unread, as for a request that is not due.
    if (!Sdk::Notifications::AndroidNotificationCenter::ShowsNotifications()) return false;
    if (pushNotification_ == nullptr || !pushNotification_->ShouldAskForPermission()) return false;
    return IsRepeatDue(repeatCountState_->Get(), settings_->GetRepeatStep());
}

void NotificationAuthorizationRequestFlow::Run() {
    if (counterWriter_ != nullptr) counterWriter_->Increment();
    if (conditions_ == nullptr || !conditions_->AreMet() || viewControllerFactory_ == nullptr) return;
    notificationAuthorizationView_ = viewControllerFactory_->CreateNotificationAuthorizationViewController();
    if (notificationAuthorizationView_ != nullptr) notificationAuthorizationView_->ShowView();
}

} // namespace KorvaneModules::UserSupport
