#pragma once

#include "services/platform/local_notifications/LocalNotificationService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Notifications {
struct AndroidNotification;
struct AndroidNotificationIntentData;
} // namespace Sdk::Notifications

namespace KorvaneModules::LocalNotifications::PlatformAdapters {

struct PersistentAndroidNotification {
    std::string Id;
    std::int32_t AndroidId = 0;
    // Local time of the device, as handed to the package.
    System::DateTime FireTime;
};

// Local notifications through the engine's Android notifications package, on the "default" and
// "unintrusive" channels; the package's integer id of each is kept ("LocalNotifications",
// "AndroidIds") so that an update or cancel by our id reaches it.
class PlatformAdapterAndroid final : public IPlatformAdapter {
public:
    static constexpr const char* DefaultChannel = "default";
    static constexpr const char* UnintrusiveChannel = "unintrusive";
    static constexpr const char* SmallIcon = "notification_icon_small";
    static constexpr const char* LargeIcon = "app_icon_korvane";

    PlatformAdapterAndroid(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                           std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock);

    Engine::Signal<const NotificationReceivedEvent&>& NotificationReceived() override { return received_; }
    void Initialize() override { ProcessLastNotificationReceived(); }
    void Schedule(const KorvaneNotification& notification) override;
    void Update(const KorvaneNotification& notification) override;
    void Cancel(const std::string& id) override;
    void ProcessLastNotificationReceived() override;
    void Schedule(const std::vector<KorvaneNotification>& notifications) override;
    void CancelAll() override;

    const std::vector<PersistentAndroidNotification>& Records() const { return records_; }

    static Sdk::Notifications::AndroidNotification ToPlatform(const KorvaneNotification& notification);
    static KorvaneNotification FromPlatform(const Sdk::Notifications::AndroidNotificationIntentData& data);

private:
    void Send(const KorvaneNotification& notification);
    void DropExpired();
    void Store();
    void RemoveOpeningNotificationFromIntent();

    std::shared_ptr<KorvanePrefs::ILocalStorageString> store_;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock_;
    std::vector<PersistentAndroidNotification> records_;
    Engine::Signal<const NotificationReceivedEvent&> received_;
    Engine::Subscription delivered_;
};

class PlatformAdapterFactory {
public:
    static std::shared_ptr<IPlatformAdapter> CreatePlatform();
};

} // namespace KorvaneModules::LocalNotifications::PlatformAdapters
