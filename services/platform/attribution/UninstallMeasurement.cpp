/*
 * Carries the push token from the notification service to the attribution SDK so that uninstalls
 * can be measured. The system composer builds the chain and starts it: one attempt runs at once
 * for a token that already exists, and another follows each completed authorization. An attempt
 * that finds no token ends quietly and leaves the work to a later event. HexStringConverter is a
 * separate route for tokens given as hex text, and the chain does not use it.
 */
#include "services/platform/attribution/UninstallMeasurement.h"

#include "base/logging/Log.h"
#include "platform/sdk/attribution/AttributionSdk.h"

#include <stdexcept>

namespace KorvaneModules::AppsFlyerUninstallMeasurement {

// The logger takes a callback, but callers pass finished text, so the cost of building a message
// is paid before this call.
void AppsFlyerUninstallMeasurementLogger::Log(const std::string& text) {
    KorvaneLogging::Log::Info(AppsFlyerUninstallMeasurementLogCategory::Instance(), [&] { return text; });
}

AppsFlyerPushNotificationsService::AppsFlyerPushNotificationsService(
    std::shared_ptr<PushNotifications::Domain::IPushNotificationsService> pushNotifications)
    : pushNotifications_(std::move(pushNotifications)) {
    // Whatever the answer: a token may have come with it, or earlier.
    completed_ = pushNotifications_->OnAuthorizationCompleted().Subscribe(
        [this](const PushNotifications::Domain::AuthorizationCompletedEvent&) { registered_.Raise(); });
}

// Turns a missing token into an empty string, which RegisterDeviceTokenForUninstall reads as "none
// yet".
std::string AppsFlyerPushNotificationsService::GetDeviceToken() {
    return pushNotifications_->GetPushToken().Token.value_or("");
}

// Passes the token on as text, without the hex decoding that RegisterByteToken does.
void AppsFlyerService::RegisterUninstall(const std::string& deviceToken) {
    AppsFlyerUninstallMeasurementLogger::Log("Using Android FCM token registration");
    Sdk::Attribution::AppsFlyer::updateServerUninstallToken(deviceToken);
}

AppsFlyerUninstallService::AppsFlyerUninstallService(
    std::shared_ptr<IAppsFlyerPushNotificationsService> pushNotifications,
    std::shared_ptr<IAppsFlyerService> appsFlyer)
    : pushNotifications_(std::move(pushNotifications)), appsFlyer_(std::move(appsFlyer)) {
    AppsFlyerUninstallMeasurementLogger::Log("AppsFlyerUninstallNotifier: Constructor");
    // Subscribed in the constructor, ahead of Initialize, so an authorization that completes
    // between the two is not missed.
    registered_ = pushNotifications_->RegisteredForNotifications().Subscribe([this] {
        AppsFlyerUninstallMeasurementLogger::Log("Received RegisteredForNotifications event.");
        RegisterDeviceTokenForUninstall();
    });
}

void AppsFlyerUninstallService::Initialize() {
    AppsFlyerUninstallMeasurementLogger::Log("Initializing AppsFlyerUninstallNotifier.");
    RegisterDeviceTokenForUninstall();
}

void AppsFlyerUninstallService::RegisterDeviceTokenForUninstall() {
    // The lines name the step, never the token.
    AppsFlyerUninstallMeasurementLogger::Log(
        "Registering device token for uninstall measurement with AppsFlyer.");
    const std::string token = pushNotifications_->GetDeviceToken();
    // Nothing to register yet. The line above has been logged by then, so its presence does not
    // prove that a token was handed over.
    if (token.empty()) return;
    appsFlyer_->RegisterUninstall(token);
}

// Reads two digits per byte, high half first, in either case. "<0a1B ff>" is stripped to "0a1Bff"
// and gives 0x0A, 0x1B, 0xFF. Empty input gives an empty list.
std::vector<std::uint8_t> HexStringConverter::ConvertHexStringToByteArray(const std::string& hexString) {
    std::string digits;
    for (char c : hexString)
        if (c != ' ' && c != '<' && c != '>') digits += c;
    // Checked before pairing, as the loop below reads digits[i + 1] and relies on every digit
    // having a partner.
    if (digits.size() % 2 != 0)
        throw std::invalid_argument(
            "Hex string must have an even number of characters (Parameter 'hexString')");
    auto nibble = [&](char c) -> std::uint8_t {
        if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
        throw std::invalid_argument("Hex string holds a character that is not a hexadecimal digit (Parameter "
                                    "'hexString')");
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibble(digits[i]) << 4 | nibble(digits[i + 1])));
    return bytes;
}

void HexStringConverter::RegisterByteToken(const std::string& hexString) {
    // Converted first: malformed text throws here, before anything is logged or sent.
    auto bytes = ConvertHexStringToByteArray(hexString);
    AppsFlyerUninstallMeasurementLogger::Log("Using iOS APNS token registration");
    Sdk::Attribution::AppsFlyer::registerUninstall(bytes);
}

AppsFlyerUninstallMeasurementSystemComposer::AppsFlyerUninstallMeasurementSystemComposer(
    std::shared_ptr<PushNotifications::Domain::IPushNotificationsService> pushNotifications) {
    AppsFlyerUninstallMeasurementLogger::Log("AppsFlyerUninstallMeasurementSystemComposer: Constructor");
    auto push = std::make_shared<AppsFlyerPushNotificationsService>(std::move(pushNotifications));
    auto appsFlyer = std::make_shared<AppsFlyerService>();
    uninstallService_ = std::make_shared<AppsFlyerUninstallService>(push, appsFlyer);
    // Runs inside the constructor, so the first registration attempt is over by the time the
    // composer exists.
    uninstallService_->Initialize();
}

} // namespace KorvaneModules::AppsFlyerUninstallMeasurement
