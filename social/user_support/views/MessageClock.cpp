/*
 * Tells the current UTC time by the server's clock where its time is known, and by the device's
 * clock otherwise.
 */
#include "social/user_support/views/MessageClock.h"

#include "services/cloud/request/PersistedStateHandler.h"

namespace KorvaneModules::UserSupport::View {

MessageClock::MessageClock(std::shared_ptr<KorvaneCloud::RequestManagement::IServerInformation> server,
                           std::shared_ptr<const RuntimeTools::IKorvaneDateTime> device)
    : server_(std::move(server)), device_(std::move(device)) {}

// If the server said 1000 when the device read 940, and the device now reads 970, the result is
// 1030. A constant error in the device's clock cancels out, since only the difference counts.
System::DateTime MessageClock::UtcNow() const {
    const System::DateTime device = device_ ? device_->UtcNow() : System::DateTime::UtcNow();
    if (!server_) return device;
    const std::int64_t serverTime = server_->GetServerTime();
    const std::int64_t receivedAt = server_->GetServerTimeReceived();
    if (serverTime <= 0 || receivedAt <= 0) return device;
    // The server's time then, moved on by what the device has counted since.
    return System::DateTime::FromUnixTimeSeconds(serverTime + (device.ToUnixTimeSeconds() - receivedAt));
}

} // namespace KorvaneModules::UserSupport::View
