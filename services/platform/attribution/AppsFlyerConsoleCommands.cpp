/*
 * Developer console commands that exercise the AppsFlyer integration without a real install,
 * purchase or link, plus the function that registers the attribution types for reflection. Some
 * commands call the SDK directly to send events and ad revenue; the deep link ones build a payload
 * and raise the SDK's own signal with it. The Trigger commands instead call the game's listener or
 * measurement partner, which they reach through references kept per engine context.
 * InjectDependencies has to fill those references first; until then, and after Clear, these
 * commands log a warning and do nothing. The command class is registered in development builds
 * only, while the two system composers are registered in every build.
 */
#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"
#include "platform/system/Guid.h"
#include "services/platform/attribution/AppsFlyer.h"

#include <sstream>

namespace KorvaneModules::AppsFlyer::ConsoleCommands {

namespace Sdk = ::Sdk::Attribution;

namespace {

// What the commands need from the running integration. The pointers are shared, so the objects
// stay alive at least until Clear or the next injection replaces them. Any of them may be null,
// which is why each command that uses one checks it first.
struct References {
    std::shared_ptr<AppsFlyerConfig> Config;
    std::shared_ptr<KorvaneAppsFlyer> KorvaneAppsFlyer;
    std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> AppsflyerMmp;
};
// Per engine context: a test's references go with it.
References& Refs() {
    return System::Context::Get<References>();
}

std::string UrlEncode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, because a plain char may be signed: a UTF-8 byte such as 0xC3 would then
    // be negative and c >> 4 would index before the table. Here it gives 12 and 3, written "%C3".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Guid() {
    return System::Guid::NewGuid().ToString();
}

} // namespace

// Takes over all three references in one assignment, so nothing from an earlier injection remains.
// The braces fill References by position: configuration, listener, partner, in the order its
// fields are declared.
void AppsFlyerConsoleCommands::InjectDependencies(
    std::shared_ptr<AppsFlyerConfig> config, std::shared_ptr<AppsFlyer::KorvaneAppsFlyer> listener,
    std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> mmp) {
    Refs() = {std::move(config), std::move(listener), std::move(mmp)};
}
// Lets go of the shared references. The commands stay registered and can still be called; those
// that need a reference then take their warning path.
void AppsFlyerConsoleCommands::Clear() {
    Refs() = {};
}

// Needs the injected configuration, and a missing one is reported as the SDK not having started.
// The text goes to the engine log in one call, so the values stay together as a single entry.
void AppsFlyerConsoleCommands::LogConfiguration() {
    const auto& config = Refs().Config;
    if (!config) {
        Engine::Debug::LogWarning("[AppsFlyer Console] No AppsFlyer configuration: the SDK has not started");
        return;
    }
    // The developer key is a secret: it is not shown.
    Engine::Debug::Log("--- AppsFlyer Configuration ---\nAppId: " + config->AppId +
                       "\nOneLinkId: " + config->OneLinkId + "\nUriScheme: " + config->UriScheme +
                       "\nIsDebug: " + (config->IsDebug ? "True" : "False"));
}

// The plainest check of the event path: a fixed name and no properties. SendEventWithProperty
// differs only in carrying one key and value.
void AppsFlyerConsoleCommands::SendEvent() {
    Sdk::AppsFlyer::sendEvent("test_event", {});
}
void AppsFlyerConsoleCommands::SendEventWithProperty() {
    Sdk::AppsFlyer::sendEvent("test_event", {{"dummy", "value"}});
}
// Shared body of the two purchase commands. The revenue is passed as text, like the other
// properties, so "1.00" reaches the SDK call with its two decimals. Each Guid call makes a new
// identifier: the transaction and the receipt differ from each other, and a repeated command does
// not reuse the ids of the run before.
void AppsFlyerConsoleCommands::EmulatePurchase(const char* revenue) {
    Sdk::AppsFlyer::sendEvent("af_purchase", {{"productId", TestProductId},
                                              {"title", "Test Pack"},
                                              {"transactionId", Guid()},
                                              {"af_currency", "USD"},
                                              {"af_revenue", revenue},
                                              {"af_receipt_id", Guid()}});
}
// This overload, without arguments, is the one offered in the console. As the name also covers the
// version taking a revenue, the registration casts to void (*)() to choose between them.
void AppsFlyerConsoleCommands::EmulatePurchase() {
    EmulatePurchase("1.00");
}
void AppsFlyerConsoleCommands::EmulatePurchase2() {
    EmulatePurchase("10.00");
}
// Fills the same DTO type the analytics code uses and then maps it by hand onto the SDK call:
// network, currency and amount go into the revenue record, while unit, type and placement travel
// as extra parameters. The amount is 0.04 USD, and the ad unit id is new on each run.
void AppsFlyerConsoleCommands::EmulateAdRevenue() {
    Analytics::AdRevenueDTO revenue;
    revenue.AdUnitId = Guid();
    revenue.AdType = "Interstitial";
    revenue.NetworkName = "DummyNetwork";
    revenue.Revenue = 0.04;
    revenue.CurrencyCode = "USD";
    revenue.AdPlacementName = "TestPlacement";
    Sdk::AppsFlyer::logAdRevenue(
        {revenue.NetworkName, Sdk::MediationNetwork::IronSource, revenue.CurrencyCode, revenue.Revenue},
        {{"ad_unit", revenue.AdUnitId}, {"ad_type", revenue.AdType}, {"placement", revenue.AdPlacementName}});
}

// Builds the JSON that stands in for the SDK's answer to an opened invite link. The profile id
// appears both in the link's query and as fields of their own, af_sub1 and deep_link_sub1, so a
// reader can take it from either. Keep the two in step when changing one: the link is put together
// by hand and nothing derives the fields from it.
std::string AppsFlyerConsoleCommands::UserInvitePayload(const std::string& profileId) {
    const std::string scheme = TestUrlScheme;
    const std::string link =
        scheme + "://?af_deeplink=true&af_dp=" + UrlEncode(scheme + "://") +
        "&af_qr=true&af_reengagement_window=30d&af_sub1=" + profileId +
        "&af_xp=referral&campaign=friends&deep_link_sub1=" + profileId +
        "&deep_link_value=invite&is_retargeting=true&media_source=User_invite&shortlink=" + ShortLinkName +
        "&source_caller=ui";
    JSON::Hashtable inner;
    // Unencoded here, since this is a JSON value of its own; inside the link the same text has to
    // be percent-encoded to remain a single query value.
    inner.Append("af_dp", scheme + "://");
    inner.Append("media_source", "User_invite");
    inner.Append("scheme", scheme);
    inner.Append("link", link);
    inner.Append("deep_link_sub1", profileId);
    inner.Append("deep_link_value", "invite");
    inner.Append("af_sub1", profileId);
    inner.Append("path", "");
    inner.Append("af_xp", "referral");
    inner.Append("host", "");
    inner.Append("campaign", "friends");
    inner.Append("source_caller", "ui");
    inner.Append("af_qr", "true");
    inner.Append("is_deferred", false);
    JSON::Hashtable outer;
    // The inner object is written to text first and stored as a string, not as a nested object.
    // Whoever reads the payload has to parse twice: once for the status, then again for the
    // contents of deepLink.
    outer.Append("deepLink", JSON::JsonText::Write(JSON::Value(std::move(inner))));
    outer.Append("status", "FOUND");
    outer.Append("is_deferred", false);
    return JSON::JsonText::Write(JSON::Value(std::move(outer)), true);
}

// Raises the SDK's deep link signal, so whatever is subscribed there receives the payload as it
// would a real one. The arguments live on this function's stack and are passed by address; a
// handler that needs the payload later has to copy it.
void AppsFlyerConsoleCommands::PlayPayload(const std::string& payload) {
    const Sdk::DeepLinkEventsArgs args{payload};
    Sdk::AppsFlyer::OnDeepLinkReceived().Raise(&args);
    Engine::Debug::Log("[AppsFlyer Console] Deeplink callback triggered safely via reflection");
}

// Same path as TestUserInviteDeeplink, but with the built-in test profile id, so it needs no
// argument.
void AppsFlyerConsoleCommands::TestDeeplinkCallback() {
    Engine::Debug::Log("[AppsFlyer Console] Manually testing deeplink callback...");
    PlayPayload(UserInvitePayload(TestProfileId));
}

// Goes through the whole deep link route, parsing included. TriggerOnUserInviteReceived is the
// shortcut that starts after it.
void AppsFlyerConsoleCommands::TestUserInviteDeeplink(std::string profileId) {
    Engine::Debug::Log("[AppsFlyer Console] Manually testing deeplink callback with profileId " + profileId +
                       "...");
    PlayPayload(UserInvitePayload(profileId));
}

namespace {
// Sample attribution data shared by the conversion and the app-open commands. It is a flat object
// marked "Non-organic", with the profile id in af_sub1, the same key the invite payload uses.
std::string AttributionPayload(const std::string& profileId) {
    JSON::Hashtable payload;
    payload.Append("campaign", "test_campaign");
    payload.Append("af_sub1", profileId);
    payload.Append("af_status", "Non-organic");
    return JSON::JsonText::Write(JSON::Value(std::move(payload)));
}
} // namespace

// Calls the listener's method directly, so the SDK takes no part and the result depends on the
// listener alone. The logged text is exactly the one handed over.
void AppsFlyerConsoleCommands::TriggerOnConversionDataSuccessCallback(std::string profileId) {
    const auto& listener = Refs().KorvaneAppsFlyer;
    if (!listener) {
        Engine::Debug::LogWarning(
            "[AppsFlyer Console] Unable to trigger conversion callback: listener not available");
        return;
    }
    const std::string payload = AttributionPayload(profileId);
    Engine::Debug::Log("[AppsFlyer Console] Triggering conversion data callback with sample payload: " +
                       payload);
    listener->onConversionDataSuccess(payload);
}

// Differs from the conversion command only in the listener method it calls; the sample payload has
// the same form.
void AppsFlyerConsoleCommands::TriggerOnAppOpenAttributionEvent(std::string profileId) {
    const auto& listener = Refs().KorvaneAppsFlyer;
    if (!listener) {
        Engine::Debug::LogWarning(
            "[AppsFlyer Console] Unable to trigger open attribution callback: listener not available");
        return;
    }
    const std::string payload = AttributionPayload(profileId);
    Engine::Debug::Log("[AppsFlyer Console] Triggering open attribution callback with sample payload: " +
                       payload);
    listener->onAppOpenAttribution(payload);
}

// Raises the invite event on the partner with the bare profile id, so no link or JSON is involved.
void AppsFlyerConsoleCommands::TriggerOnUserInviteReceived(std::string profileId) {
    const auto& mmp = Refs().AppsflyerMmp;
    // A partner without handlers counts as unavailable too: raising the event would reach nobody,
    // and the log would wrongly suggest that the invite had been delivered.
    if (!mmp || mmp->UserInviteHandlerCount() == 0) {
        Engine::Debug::LogWarning(
            "[AppsFlyer Console] Unable to trigger invite received: listener not available");
        return;
    }
    Engine::Debug::Log("[AppsFlyer Console] Triggering OnUserInviteReceived with profileId: " + profileId);
    mmp->RaiseUserInviteReceived(profileId);
}

} // namespace KorvaneModules::AppsFlyer::ConsoleCommands

#include "services/platform/attribution/UninstallMeasurement.h"

namespace Mmp = KorvaneModules::MobileMeasurementPartner;

namespace KorvaneModules::AppsFlyer {

// Describes the types by name for the reflection registry. The strings in each Parameters list
// belong to the constructor's types by position, so both must change together.
void RegisterAppsFlyerTypes(ReflectionUtilities::TypeRegistry& registry) {
    namespace Uninstall = AppsFlyerUninstallMeasurement;
    auto package = registry.Assembly("com.zarozudidado.appsflyer");
    package.Interface<Analytics::IExternalAnalytics>("KorvaneModules.Analytics.IExternalAnalytics");
    package.Interface<Mmp::IMobileMeasurementPartnerRegistry>(
        "KorvaneModules.MobileMeasurementPartner.IMobileMeasurementPartnerRegistry");
    package.Class<AppsFlyerSystemComposer>("KorvaneModules.AppsFlyer.AppsFlyerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IExternalAnalytics>, AppsFlyerConfig,
                     std::shared_ptr<Mmp::IMobileMeasurementPartnerRegistry>>(
            {.Parameters = {"externalAnalytics", "appsFlyerConfig", "mmpRegistry"}});
    package
        .Class<Uninstall::AppsFlyerUninstallMeasurementSystemComposer>(
            "KorvaneModules.AppsFlyerUninstallMeasurement.AppsFlyerUninstallMeasurementSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<PushNotifications::Domain::IPushNotificationsService>>(
            {.Parameters = {"pushNotifications"}});
    // Everything above is needed in every build. The console commands below send test events and
    // fake attribution, so other builds leave here without registering them.
    if (!Brisevale::Build::IsDevelopmentBuild()) return;
    using ReflectionUtilities::Attr;
    using RuntimeConsole::ConsoleCommand;
    constexpr auto None = RuntimeConsole::ConsoleCommandOptions::None;
    // Bundles a method's parameter names with its console attribute. The names default to none;
    // commands that take a profile id pass {"profileId"}, one name per argument.
    auto command = [&](const char* name, const char* description, std::vector<std::string> parameters = {}) {
        return ReflectionUtilities::MemberOptions{
            .Parameters = std::move(parameters),
            .Attributes = {Attr(ConsoleCommand("AppsFlyer", name, description, None))}};
    };
    using C = ConsoleCommands::AppsFlyerConsoleCommands;
    package.Class<C>("KorvaneModules.AppsFlyer.ConsoleCommands.AppsFlyerConsoleCommands")
        .Static()
        .StaticMethod("LogConfiguration", &C::LogConfiguration,
                      command("LogConfiguration", "Shows AppsFlyer configuration values"))
        .StaticMethod("SendEvent", &C::SendEvent, command("SendEvent", "Sends an event to AppsFlyer"))
        .StaticMethod("SendEventWithProperty", &C::SendEventWithProperty,
                      command("SendEventWithProperty", "Sends an event to AppsFlyer with a dummy property"))
        .StaticMethod("EmulatePurchase", static_cast<void (*)()>(&C::EmulatePurchase),
                      command("EmulatePurchase", "Emulates a purchase of 1 USD"))
        .StaticMethod("EmulatePurchase2", &C::EmulatePurchase2,
                      command("EmulatePurchase2", "Emulates a purchase of 10 USD"))
        .StaticMethod("EmulateAdRevenue", &C::EmulateAdRevenue,
                      command("EmulateAdRevenue", "Emulates Ad revenue"))
        .StaticMethod("TestDeeplinkCallback", &C::TestDeeplinkCallback,
                      command("TestDeeplinkCallback", "Manually triggers deeplink callback for testing"))
        .StaticMethod(
            "TestUserInviteDeeplink", &C::TestUserInviteDeeplink,
            command("TestUserInviteDeeplink",
                    "Manually triggers deeplink to simulate a user invite link for testing the referral "
                    "flow",
                    {"profileId"}))
        .StaticMethod("TriggerOnConversionDataSuccessCallback", &C::TriggerOnConversionDataSuccessCallback,
                      command("TriggerOnConversionDataSuccessCallback",
                              "Manually triggers a OnConversionDataSuccess event for testing", {"profileId"}))
        .StaticMethod("TriggerOnUserInviteReceived", &C::TriggerOnUserInviteReceived,
                      command("TriggerOnUserInviteReceived",
                              "Simulates receiving a user invite with the given profile ID", {"profileId"}))
        .StaticMethod("TriggerOnAppOpenAttributionEvent", &C::TriggerOnAppOpenAttributionEvent,
                      command("TriggerOnAppOpenAttributionEvent",
                              "Manually triggers a OnAppOpenAttributionSuccess event for testing",
                              {"profileId"}));
}

} // namespace KorvaneModules::AppsFlyer
