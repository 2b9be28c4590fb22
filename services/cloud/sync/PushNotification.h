#pragma once

#include <string>

namespace KorvaneModules::PushNotifications {

// The push service's identifiers as the device record sends them. No push service runs on this
// platform, so the game's one answers empty texts.
class IPushNotification {
public:
    virtual ~IPushNotification() = default;
    virtual std::string GetPlayerId() = 0;
    virtual std::string GetToken() = 0;
};

class NoPushNotification final : public IPushNotification {
public:
    std::string GetPlayerId() override { return {}; }
    std::string GetToken() override { return {}; }
};

} // namespace KorvaneModules::PushNotifications
