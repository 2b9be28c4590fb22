/*
 * Connects the game to the AppsFlyer SDK for attribution, deep links, invites, event tracking and
 * purchase logging. The composer builds the parts around one shared config, registers them and
 * runs the initializer, which wires the signals before it starts the SDK. SDK answers enter
 * KorvaneAppsFlyer as JSON text, become dictionaries, and go through the initializer to the
 * measurement partner, which picks out user invites and forwards attributions and deep links.
 * Tracked game events take the other direction through AppsFlyerExternalAnalytics, and invite
 * links are requested by the partner and shared when the answer arrives.
 */
#include "services/platform/attribution/AppsFlyer.h"

#include "base/logging/Log.h"
#include "boot/constants/Constants.h"
#include "core/json/JsonText.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <sstream>

namespace Mmp = KorvaneModules::MobileMeasurementPartner;

namespace KorvaneModules::AppsFlyer {

using KorvaneLogging::Log;
namespace Sdk = ::Sdk::Attribution;

// Inside this class the name Log means the method, so the logging type is written with its
// namespace. Callers pass a lambda instead of finished text, which leaves it to the logger whether
// the text is built at all.
void AppsflyerLogger::Log(Message message) {
    KorvaneLogging::Log::Debug(AppsflyerCategory::Instance(), std::move(message));
}
void AppsflyerLogger::LogInfo(Message message) {
    KorvaneLogging::Log::Info(AppsflyerCategory::Instance(), std::move(message));
}
void AppsflyerLogger::LogWarning(Message message) {
    KorvaneLogging::Log::Warning(AppsflyerCategory::Instance(), std::move(message));
}
void AppsflyerLogger::LogError(Message message) {
    KorvaneLogging::Log::Error(AppsflyerCategory::Instance(), std::move(message));
}

AppsFlyerConfig BuildAppsFlyerConfig() {
    // The developer key is a start-up setting, in force once the boot has read the settings.
    AppsFlyerConfig config(::Constants::APPSFLYER_DEV_KEY, ::Constants::APPSFLYER_APP_ID,
                           Sdk::MediationNetwork::ApplovinMax, "", "");
    // Drives two things later: the SDK's debug mode and the purchase connector's sandbox mode,
    // which reads the same flag.
    config.IsDebug = false;
    return config;
}

namespace {

// Empty text counts as blank, since all_of is true for an empty range. The character is taken as
// unsigned because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The reverse search stops at the last non-space, and base() turns it into the position just after
// it. For text of spaces alone, end.base() falls back to the start, so the comparison fails and an
// empty string is returned.
std::string Trim(const std::string& text) {
    auto begin =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    auto end =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; });
    return begin < end.base() ? std::string(begin, end.base()) : std::string();
}

// The text form of a payload value, as the SDK's dictionary gives it.
std::string ValueText(const JSON::Value& value) {
    // Strings are returned as they are, because JSON writing would add quotes. Numbers and nested
    // values fall through to their JSON form.
    if (const auto* text = value.AsString()) return *text;
    if (const auto* flag = value.As<bool>()) return *flag ? "True" : "False";
    return JSON::JsonText::Write(value);
}

constexpr const char* kAppIdError = "AppId missing or missing prefix id";

} // namespace

// Checks run from the most basic to the most lenient. A missing config or developer key throws in
// every environment, while a bad app id throws only in a store environment and is logged
// elsewhere. The id is trimmed for the check alone: " id12" passes, "12" does not, and the stored
// value is left unchanged.
void AppsFlyerConfigValidator::Validate(const AppsFlyerConfig* config) const {
    if (config == nullptr) throw AppsFlyerConfigurationException("AppsFlyerConfig cannot be null");
    if (IsBlank(config->DevKey)) throw AppsFlyerConfigurationException("DevKey is missing");
    if (!IsBlank(config->AppId) && Trim(config->AppId).starts_with("id")) return;
    if (!environment_->IsStore()) {
        AppsflyerLogger::LogWarning([] { return kAppIdError; });
        return;
    }
    throw AppsFlyerConfigurationException(kAppIdError);
}

// ---- ObjectTypeValidation

namespace {
template <class... T> bool HoldsOneOf(std::type_index type) {
    // Folds the comparisons with ||, so it stops at the first match. Types must match exactly: a
    // std::string is found, a class derived from it or a pointer to it is not.
    return ((type == std::type_index(typeid(T))) || ...);
}
} // namespace

bool ObjectTypeValidation::IsSimple(std::type_index type) {
    return HoldsOneOf<bool, char, signed char, unsigned char, char16_t, char32_t, wchar_t, short,
                      unsigned short, int, unsigned, long, unsigned long, long long, unsigned long long,
                      float, double, long double, std::string, const char*,
                      std::chrono::system_clock::time_point, std::chrono::seconds, std::chrono::milliseconds>(
        type);
}

// An empty value counts as primitive, so callers that need a real value have to test has_value()
// themselves, as Track does.
bool ObjectTypeValidation::IsPrimitive(const std::any& value) {
    return !value.has_value() || IsSimple(value.type());
}

std::string ObjectTypeValidation::ToText(const std::any& value) {
    if (!value.has_value()) return {};
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    // Handled before the stream, which would write a bool as 1 or 0. The words match those used
    // for JSON values above.
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    std::ostringstream out;
    // Tries the listed types in turn. A value holds exactly one type, so at most one cast
    // succeeds, and the fold stops there once the value is written.
    auto write = [&]<class... T>() {
        (void)((std::any_cast<T>(&value) ? (out << *std::any_cast<T>(&value), true) : false) || ...);
    };
    write.operator()<int, unsigned, long, unsigned long, long long, unsigned long long, short, unsigned short,
                     float, double, long double, char, signed char, unsigned char>();
    // Durations are written as a bare count in their own unit: two seconds give "2", the same time
    // held as milliseconds gives "2000".
    if (const auto* v = std::any_cast<std::chrono::seconds>(&value)) out << v->count();
    if (const auto* v = std::any_cast<std::chrono::milliseconds>(&value)) out << v->count();
    return out.str();
}

// ---- KorvaneAppsFlyer

KorvaneAppsFlyer::KorvaneAppsFlyer() {
    // Gives each of the four signals a handler that does nothing, kept in noOps_, so that they
    // have a subscriber from construction on.
    noOps_.push_back(OnConversionDataSuccess.Subscribe([](const JSON::Hashtable&) {}));
    noOps_.push_back(OnDeepLinkReceived.Subscribe([](const Mmp::MmpDeepLinkEvent&) {}));
    noOps_.push_back(OnInviteLinkGenerated.Subscribe([](const std::string&) {}));
    noOps_.push_back(OnAppOpenAttributionSuccess.Subscribe([](const JSON::Hashtable&) {}));
}

// Separate from the constructor so that the owner can subscribe to this object's signals first; a
// deep link that comes in after this call then finds its listeners in place.
void KorvaneAppsFlyer::Start() {
    deepLinks_ = Sdk::AppsFlyer::OnDeepLinkReceived().Subscribe(
        [this](const Sdk::DeepLinkEventsArgs* args) { DeepLinkReceived(args); });
}

// Returns nothing both for text that cannot be read and for valid JSON that is not an object, such
// as "[1, 2]" or "3". The object is moved out of the parsed value instead of copied.
std::optional<JSON::Hashtable> KorvaneAppsFlyer::CallbackStringToDictionary(const std::string& text) {
    auto value = JSON::JsonText::Read(text);
    if (!value || !value->AsObject()) return std::nullopt;
    return std::move(*value->AsObject());
}

// Shared by the conversion and app-open callbacks, which differ only in the signal they pass.
// Without a dictionary the signal is not raised, so its listeners can rely on getting an object.
void KorvaneAppsFlyer::ParseDataAndInvokeCallback(const std::string& text,
                                                  Engine::Signal<const JSON::Hashtable&>& event) {
    try {
        auto dictionary = CallbackStringToDictionary(text);
        if (!dictionary) {
            AppsflyerLogger::LogWarning(
                [] { return "Attribution Callback Success: Conversion data is null"; });
            return;
        }
        for (const auto& [key, value] : *dictionary)
            AppsflyerLogger::Log([&] {
                return "Attribution Callback Success: Key: " + key +
                       " Value: " + (value.IsNull() ? "" : ValueText(value));
            });
        event.Raise(*dictionary);
    } catch (const std::exception& e) {
        // The raise is inside the try as well, so a std::exception thrown by a listener that runs
        // during it is logged here and does not travel back into the SDK callback.
        AppsflyerLogger::LogError(
            [&] { return std::string("Exception processing conversion data: ") + e.what(); });
    }
}

void KorvaneAppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
    AppsflyerLogger::Log([&] { return "onConversionDataSuccess " + conversionData; });
    ParseDataAndInvokeCallback(conversionData, OnConversionDataSuccess);
}
// A failure ends in the log: no signal is raised, so listeners waiting for an attribution hear
// nothing.
void KorvaneAppsFlyer::onConversionDataFail(const std::string& error) {
    AppsflyerLogger::LogError([&] { return "onConversionDataFail " + error; });
}
void KorvaneAppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
    AppsflyerLogger::Log([&] { return "onAppOpenAttribution " + attributionData; });
    ParseDataAndInvokeCallback(attributionData, OnAppOpenAttributionSuccess);
}
void KorvaneAppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
    AppsflyerLogger::LogError([&] { return "onAppOpenAttributionFailure " + error; });
}
// The link goes out unparsed, since it is plain text and not JSON. GenerateUserInviteLink
// subscribes to this signal to receive its answer.
void KorvaneAppsFlyer::onInviteLinkGenerated(const std::string& link) {
    AppsflyerLogger::Log([&] { return "onInviteLinkGenerated " + link; });
    OnInviteLinkGenerated.Raise(link);
}
void KorvaneAppsFlyer::onInviteLinkGeneratedFailure(const std::string& error) {
    AppsflyerLogger::LogError([&] { return "onInviteLinkGeneratedFailure " + error; });
}
void KorvaneAppsFlyer::onOpenStoreLinkGenerated(const std::string& link) {
    AppsflyerLogger::Log([&] { return "onOpenStoreLinkGenerated " + link; });
}

// Lets through a link whose status is FOUND and logs the others. A missing argument, unreadable
// text and JSON that is not an object all end at the first check.
void KorvaneAppsFlyer::DeepLinkReceived(const Sdk::DeepLinkEventsArgs* args) {
    std::optional<JSON::Hashtable> message = args ? CallbackStringToDictionary(args->message) : std::nullopt;
    if (!message) {
        AppsflyerLogger::LogWarning([] { return "OnDeepLinkReceived: DeepLinkEventsArgs is null"; });
        return;
    }
    const auto* statusValue = message->Find("status");
    // Copied into its own string, because the entry it comes from is removed further down. A
    // missing or non-text status becomes empty and so counts as an error.
    const std::string status = statusValue && statusValue->AsString() ? *statusValue->AsString() : "";
    const auto* errorValue = message->Find("error");
    const std::string error = errorValue && errorValue->AsString() ? *errorValue->AsString() : "UNEXPECTED";
    if (status == "NOT_FOUND") {
        AppsflyerLogger::LogWarning(
            [&] { return "OnDeepLinkReceived - Deep link not found error:" + error; });
        return;
    }
    if (status != "FOUND") {
        AppsflyerLogger::LogWarning([&] { return "OnDeepLinkReceived - Deep link error: " + error; });
        return;
    }
    // Affects the log line alone: deferred and direct links are raised in the same way. A missing
    // flag or one that is not a bool reads as direct.
    const auto* deferred = message->Find("is_deferred");
    if (deferred && deferred->As<bool>() && *deferred->As<bool>())
        AppsflyerLogger::Log([] { return "OnDeepLinkReceived: This is a deferred deep link"; });
    else
        AppsflyerLogger::Log([] { return "OnDeepLinkReceived: This is a direct deep link"; });
    // The status has done its work here, so it is taken out and listeners get the remaining fields
    // of the link.
    message->Remove("status");
    OnDeepLinkReceived.Raise(Mmp::MmpDeepLinkEvent(*message));
}

// ---- mapping

Mmp::PersistableAttribution
AppsflyerMobileMeasurementPartnerDataMapping::Convert(const JSON::Hashtable& dictionary) {
    using A = Mmp::PersistableAttribution;
    // Pairs each payload key with the member it fills, so a new field needs one line here. For
    // {"af_sub1": "abc", "is_first_launch": true} the loop sets AfSub1 to "abc" and IsFirstLaunch
    // to "True". Keys that are missing or null leave their member at its default.
    static constexpr std::pair<const char*, std::string A::*> kKeys[] = {
        {"network", &A::Network},
        {"adgroup", &A::Adgroup},
        {"campaign", &A::Campaign},
        {"af_content", &A::AfContent},
        {"af_campaign", &A::AfCampaign},
        {"af_channel", &A::AfChannel},
        {"af_medium", &A::AfMedium},
        {"af_sub1", &A::AfSub1},
        {"media_source", &A::MediaSource},
        {"deep_link_value", &A::DeepLinkValue},
        {"is_first_launch", &A::IsFirstLaunch},
        {"deep_link_sub1", &A::DeepLinkSub1},
    };
    A attribution;
    for (const auto& [key, field] : kKeys)
        if (const auto* value = dictionary.Find(key); value && !value->IsNull())
            attribution.*field = ValueText(*value);
    return attribution;
}

// ---- external analytics

void AppsFlyerExternalAnalytics::Track(const std::string& eventName, const std::any& value) {
    // Not sent from here: the purchase connector below is told to log in-app purchase revenue by
    // itself, and a second event would report the same purchase again.
    if (eventName == "in_app_purchase") return;
    if (eventName == "ad_revenue") {
        // The pointer form of any_cast gives null instead of throwing when the type differs. The
        // DTO must be stored by value with exactly this type; with anything else the event is
        // dropped without a log line.
        const auto* revenue = std::any_cast<Analytics::AdRevenueDTO>(&value);
        if (!revenue) return;
        std::ostringstream line;
        line << "[AppsFlyer] Log ad revenue: AD_UNIT: " << revenue->AdUnitId
             << ", AD_TYPE: " << revenue->AdType << ", PLACEMENT: " << revenue->AdPlacementName
             << ", REVENUE: " << revenue->Revenue << ", CURRENCY: " << revenue->CurrencyCode;
        Engine::Debug::Log(line.str());
        Sdk::AppsFlyer::logAdRevenue(
            {revenue->NetworkName, config_->MediationNetwork, revenue->CurrencyCode, revenue->Revenue},
            {{"ad_unit", revenue->AdUnitId},
             {"ad_type", revenue->AdType},
             {"placement", revenue->AdPlacementName}});
        return;
    }
    // Sends the product id alone, with no price or currency, so the event marks that a first
    // purchase happened and carries no revenue.
    if (eventName == "first_purchase") {
        const auto* purchase = std::any_cast<Analytics::InAppPurchaseDTO>(&value);
        if (!purchase) return;
        Sdk::AppsFlyer::sendEvent("first_purchase", {{"product_id", purchase->Identifier}});
        return;
    }
    // Nameless events are dropped before any parameter is built.
    if (eventName.empty()) return;
    std::vector<std::pair<std::string, std::string>> parameters;
    if (value.has_value()) {
        // A value of another type costs the event its parameter, not its sending: the warning is
        // logged and the event still goes out with an empty list. An event without a value is sent
        // the same way, but without the warning.
        if (ObjectTypeValidation::IsPrimitive(value))
            parameters.emplace_back("value", ObjectTypeValidation::ToText(value));
        else
            Engine::Debug::LogWarning("[Client Error]: Event object for event " + eventName +
                                      " is not primitive");
    }
    Sdk::AppsFlyer::sendEvent(eventName, parameters);
}

// ---- purchase connector

void PurchaseConnectorListener::didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) {
    AppsflyerLogger::Log([&] { return "didReceivePurchaseRevenueValidationInfo " + validationInfo; });
}
void PurchaseConnectorListener::didReceivePurchaseRevenueError(const std::string& error) {
    AppsflyerLogger::Log([&] { return "didReceivePurchaseRevenueError " + error; });
}

// Has to come before the ConnectorCall methods, which act on the connector created here. The
// listener is kept in a member so that it lives as long as this object.
void AppsFlyerPurchaseConnectorApi::Init() {
    listener_ = std::make_shared<PurchaseConnectorListener>();
    Sdk::AppsFlyer::InitPurchaseConnector("GOOGLE");
}
void AppsFlyerPurchaseConnectorApi::SetIsSandbox(bool sandbox) {
    // Connector commands travel as one string, the method name and its argument joined by a colon.
    // The bool is therefore spelled out in lower case, unlike the "True" and "False" used for
    // event values.
    Sdk::AppsFlyer::ConnectorCall(std::string("setIsSandbox:") + (sandbox ? "true" : "false"));
}
void AppsFlyerPurchaseConnectorApi::UseStoreKit2() {
    Sdk::AppsFlyer::ConnectorCall("setStoreKitVersion:SK2");
}
void AppsFlyerPurchaseConnectorApi::EnableAutoLogInAppPurchaseRevenue() {
    Sdk::AppsFlyer::ConnectorCall("setAutoLogPurchaseRevenue:autoLogInAppPurchases");
}
void AppsFlyerPurchaseConnectorApi::EnableValidationListeners() {
    Sdk::AppsFlyer::ConnectorCall("setPurchaseRevenueValidationListeners:true");
}
void AppsFlyerPurchaseConnectorApi::Build() {
    Sdk::AppsFlyer::ConnectorCall("build");
}
void AppsFlyerPurchaseConnectorApi::StartObservingTransactions() {
    Sdk::AppsFlyer::ConnectorCall("startObservingTransactions");
}

// The order matters: the connector is created, then configured, then built, and only a built
// connector can observe transactions. A new setting belongs between Init and Build.
void AppsFlyerPurchaseConnectorInitializer::Initialize() {
    api_->Init();
    api_->SetIsSandbox(config_->IsDebug);
    api_->UseStoreKit2();
    api_->EnableAutoLogInAppPurchaseRevenue();
    api_->EnableValidationListeners();
    api_->Build();
    api_->StartObservingTransactions();
}

// Pairs the initializer with the real connector API; the initializer itself takes any
// implementation, so another one can be passed to it directly.
std::shared_ptr<IAppsFlyerPurchaseConnectorInitializer>
PurchaseConnectorInitializerFactory::Create(std::shared_ptr<AppsFlyerConfig> config) {
    return std::make_shared<AppsFlyerPurchaseConnectorInitializer>(
        std::move(config), std::make_shared<AppsFlyerPurchaseConnectorApi>());
}

// ---- measurement partner

namespace MobileMeasurementPartner {

namespace {
// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has, and a shorter b would be read past its end.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
} // namespace

// The invite address is put together once from the configured scheme and then sent as af_dp with
// each invite link request. The config is only read here, not kept.
AppsflyerMobileMeasurementPartner::AppsflyerMobileMeasurementPartner(const AppsFlyerConfig& config)
    : uriScheme_(config.UriScheme + "://invite") {}

// Delivers attributions raised after the subscription. Unlike OnUserInviteReceived there is no
// replay, so a listener has to subscribe before the SDK reports.
Engine::Subscription AppsflyerMobileMeasurementPartner::AttributionReceived(
    std::function<void(const Mmp::PersistableAttribution&)> handler) {
    return attributionReceived_.Subscribe(std::move(handler));
}
Engine::Subscription AppsflyerMobileMeasurementPartner::OnDeepLinkReceived(
    std::function<void(const Mmp::MmpDeepLinkEvent&)> handler) {
    return onDeepLinkReceived_.Subscribe(std::move(handler));
}
Engine::Subscription
AppsflyerMobileMeasurementPartner::OnUserInviteReceived(std::function<void(const std::string&)> handler) {
    // The handler is copied, not moved, since it is called again below. Subscribing comes before
    // the replay, so an invite that arrives while the replay runs still reaches it through the
    // signal.
    auto subscription = onUserInviteReceived_.Subscribe(handler);
    // A late subscriber still hears every invite of the run, in arrival order.
    const auto pending = pendingUserInviteLinks_;
    // Runs over a copy, because a handler could cause another invite to be stored, and growing the
    // list would invalidate the loop. The handler is called before this method returns, so the
    // caller does not hold its subscription yet.
    for (const auto& id : pending)
        handler(id);
    return subscription;
}

// The campaign text and the advertising data are ignored, so clicks and impressions for one game
// get the same address.
std::string AppsflyerMobileMeasurementPartner::GetClickTrackingUrl(const std::string& gameId,
                                                                   const std::string&,
                                                                   const Mmp::AdvertisingInfo&) {
    return TrackingBaseUrl + gameId;
}
std::string AppsflyerMobileMeasurementPartner::GetImpressionTrackingUrl(const std::string& gameId,
                                                                        const std::string&,
                                                                        const Mmp::AdvertisingInfo&) {
    return TrackingBaseUrl + gameId;
}

// Both length limits are included. Characters are compared with fixed ASCII ranges and not with
// isalnum, so the result does not depend on the locale; one space, slash or accented letter
// rejects the whole id.
bool AppsflyerMobileMeasurementPartner::IsSafeProfileId(const std::string& id) {
    if (id.size() < MIN_PROFILE_ID_LENGTH || id.size() > MAX_PROFILE_ID_LENGTH) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The search runs on a lower-case copy, so the marker is found in any spelling, but the result is
// cut from the original to keep its case. Lower-casing changes no lengths, so positions agree: a
// marker of 9 characters found at 8 returns everything from 17 on, including any query. A blank or
// unmatched address gives an empty string.
std::string AppsflyerMobileMeasurementPartner::ExtractOneLinkId(const std::string& url) {
    if (IsBlank(url)) return {};
    std::string lower = url;
    std::string marker = OneLinkDomainMarker;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto at = lower.find(marker);
    if (at == std::string::npos) return {};
    return url.substr(at + marker.size());
}

// An invite needs both the invite marker, in any letter case, and a well-formed profile id. The
// callers rely on this: after a yes, the sub1 value is certain to be present.
bool AppsflyerMobileMeasurementPartner::HasUserInvite(const Mmp::MmpDeepLinkEvent& deepLink) {
    const auto value = deepLink.GetDeepLinkValue();
    const auto sub1 = deepLink.GetDeepLinkSub1();
    return value && EqualsIgnoringCase(*value, INVITE_DEEP_LINK_VALUE) && sub1 && IsSafeProfileId(*sub1);
}

bool AppsflyerMobileMeasurementPartner::HasUserInvite(const Mmp::PersistableAttribution& attribution) {
    // Reads the id from AfSub1, while the deep link check reads deep_link_sub1.
    // GenerateUserInviteLink fills both parameters with the same profile id, so either route
    // recognises the invite.
    const bool invite = IsSafeProfileId(attribution.AfSub1) &&
                        EqualsIgnoringCase(attribution.DeepLinkValue, INVITE_DEEP_LINK_VALUE);
    AppsflyerLogger::Log([invite] {
        return std::string("HasUserInvite (check for PersistableAttribution): ") +
               (invite ? "True" : "False");
    });
    return invite;
}

// Keeps the id for listeners that subscribe later. Duplicates are not filtered, so an invite
// reported by both a deep link and an attribution is stored and raised twice.
void AppsflyerMobileMeasurementPartner::AddPendingUserInviteInfo(const std::string& id) {
    AppsflyerLogger::Log([&] { return "Adding pending user invite for user profile ID: " + id; });
    pendingUserInviteLinks_.push_back(id);
}

void AppsflyerMobileMeasurementPartner::OnDeeplinkReceived(const Mmp::MmpDeepLinkEvent& deepLink) {
    AppsflyerLogger::Log([] { return "Received deeplink, forwarding to listeners."; });
    if (HasUserInvite(deepLink)) {
        // Stored before it is raised, so a listener that comes later can replay it. The invite
        // signal fires ahead of the general one, which gets the link in both cases.
        const std::string id = *deepLink.GetDeepLinkSub1();
        AddPendingUserInviteInfo(id);
        onUserInviteReceived_.Raise(id);
    }
    onDeepLinkReceived_.Raise(deepLink);
}

// The attribution counterpart of the invite branch above, shared by normal and app-open
// attributions. Without an invite it does nothing, and the caller carries on.
void AppsflyerMobileMeasurementPartner::VerifyUserInvite(const Mmp::PersistableAttribution& attribution) {
    if (!HasUserInvite(attribution)) return;
    AppsflyerLogger::Log([] { return "Attribution contains user invite info."; });
    AddPendingUserInviteInfo(attribution.AfSub1);
    onUserInviteReceived_.Raise(attribution.AfSub1);
}

void AppsflyerMobileMeasurementPartner::OnAttributionReceived(
    const Mmp::PersistableAttribution& attribution) {
    AppsflyerLogger::Log(
        [] { return "Received attribution, verify user invite info and forwarding to listeners."; });
    VerifyUserInvite(attribution);
    attributionReceived_.Raise(attribution);
}

// Looks for an invite and stops there: attributionReceived_ is not raised, so attribution
// listeners do not hear of an app being reopened.
void AppsflyerMobileMeasurementPartner::OnAppOpenAttributionReceived(
    const Mmp::PersistableAttribution& attribution) {
    AppsflyerLogger::Log([] { return "Received AppOpenAttribution, verifying user invite info."; });
    VerifyUserInvite(attribution);
}

void AppsflyerMobileMeasurementPartner::SetConvertionListener(std::shared_ptr<KorvaneAppsFlyer> listener) {
    // The first listener stays; later calls are ignored, so invite links keep coming from one
    // component.
    if (!conversionListener_) conversionListener_ = std::move(listener);
}

void AppsflyerMobileMeasurementPartner::GenerateUserInviteLink(const Mmp::DeepLinkParams& parameters) {
    // Re-subscribed each time, so that one handler answers however many links are asked for.
    linkHandler_.Reset();
    // Without a listener there is nothing to subscribe to, so the answer to the request below
    // would not reach InviteLinkGenerated.
    if (conversionListener_)
        linkHandler_ = conversionListener_->OnInviteLinkGenerated.Subscribe(
            [this](const std::string& link) { InviteLinkGenerated(link); });
    // The profile id is written twice on purpose of the two checks above: af_sub1 is what an
    // attribution is tested on, deep_link_sub1 what a deep link is tested on. Dropping one would
    // lose invites on that route.
    const std::vector<std::pair<std::string, std::string>> linkParameters = {
        {"pid", APP_INVITES_PID},
        {"af_sub1", parameters.ProfileId},
        {"af_dp", uriScheme_},
        {"deep_link_value", INVITE_DEEP_LINK_VALUE},
        {"deep_link_sub1", parameters.ProfileId},
    };
    AppsflyerLogger::Log([&] {
        std::string text = "Generating user invite link with parameters: ";
        for (std::size_t i = 0; i < linkParameters.size(); ++i)
            text += (i ? ", [" : "[") + linkParameters[i].first + ", " + linkParameters[i].second + "]";
        return text;
    });
    AppsflyerLogger::Log([&] { return "Using User Referral Link: " + parameters.UserReferralLink; });
    // Stored because the link arrives later through the signal. There is room for one pair, so the
    // texts of the latest request are used for whichever link comes in. They must be set before
    // the request is made.
    messageSubject_ = parameters.ReferralLinkMessageTitle;
    messagePrefix_ = parameters.ReferralLinkMessage;
    Sdk::AppsFlyer::generateUserInviteLink(linkParameters, conversionListener_.get());
}

void AppsflyerMobileMeasurementPartner::InviteLinkGenerated(const std::string& link) {
    AppsflyerLogger::Log([&] { return "Generated user invite link: " + link; });
    Mmp::ShareUtil::ShareLinkFiltered(link, messageSubject_, messagePrefix_, {}, false);
}

} // namespace MobileMeasurementPartner

// ---- initializer

namespace Initialization {

AppsFlyerInitializer::AppsFlyerInitializer(
    std::shared_ptr<AppsFlyerConfig> config,
    std::shared_ptr<IAppsFlyerPurchaseConnectorInitializer> purchaseConnector,
    std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> partner,
    std::shared_ptr<IAppsflyerMobileMeasurementPartnerDataMapping> dataMapping)
    : config_(std::move(config)), purchaseConnector_(std::move(purchaseConnector)),
      partner_(std::move(partner)), dataMapping_(std::move(dataMapping)) {
    // Uses the member, because the parameter has been moved from and is empty by now. A failed
    // check throws, so no initializer exists with a config that was refused.
    AppsFlyerConfigValidator(std::make_shared<AppEnvironment>()).Validate(config_.get());
}

// A null dictionary gives no attribution, and the callers then skip the partner. The log lines
// show the fields as they were mapped, which helps to tell a missing key from an invite that was
// rejected.
std::optional<Mmp::PersistableAttribution>
AppsFlyerInitializer::MapToPersistableAttribution(const JSON::Hashtable* dictionary) {
    if (!dictionary) return std::nullopt;
    auto attribution = dataMapping_->Convert(*dictionary);
    AppsflyerLogger::Log([&] { return "Network: " + attribution.Network; });
    AppsflyerLogger::Log([&] { return "Campaign: " + attribution.Campaign; });
    AppsflyerLogger::Log([&] { return "MediaSource: " + attribution.MediaSource; });
    AppsflyerLogger::Log([&] { return "AfSub1: " + attribution.AfSub1; });
    AppsflyerLogger::Log([&] { return "DeepLinkValue: " + attribution.DeepLinkValue; });
    AppsflyerLogger::Log([&] { return "IsFirstLaunch: " + attribution.IsFirstLaunch; });
    AppsflyerLogger::Log([&] { return "DeepLinkSub1: " + attribution.DeepLinkSub1; });
    return attribution;
}

void AppsFlyerInitializer::Initialize() {
    component_ = std::make_shared<KorvaneAppsFlyer>();
    // The handlers are attached while the component is still silent, as it starts listening for
    // deep links only at Start() and the SDK gets it only at initSDK. Attaching them later could
    // miss an early answer.
    subscriptions_.push_back(
        component_->OnConversionDataSuccess.Subscribe([this](const JSON::Hashtable& data) {
            if (auto attribution = MapToPersistableAttribution(&data))
                partner_->OnAttributionReceived(*attribution);
        }));
    subscriptions_.push_back(component_->OnDeepLinkReceived.Subscribe(
        [this](const Mmp::MmpDeepLinkEvent& deepLink) { partner_->OnDeeplinkReceived(deepLink); }));
    subscriptions_.push_back(
        component_->OnAppOpenAttributionSuccess.Subscribe([this](const JSON::Hashtable& data) {
            if (auto attribution = MapToPersistableAttribution(&data))
                partner_->OnAppOpenAttributionReceived(*attribution);
        }));
    // The engine starts the component before its first frame: here, as the object is made.
    component_->Start();

    AppsflyerLogger::Log([] { return "InitializeSDK"; });
    Sdk::AppsFlyer::setIsDebug(config_->IsDebug);
    Sdk::AppsFlyer::setUseUninstallSandbox(config_->UseUninstallSandbox);
    // The SDK gets a plain pointer as its callback target, so component_ must keep the object
    // alive for as long as answers can come.
    Sdk::AppsFlyer::initSDK(config_->DevKey, config_->AppId, component_.get());
    // The identity, consent and collection settings are all given before startSDK, so that the
    // first launch is reported with them in force.
    Sdk::AppsFlyer::setCustomerUserId(SystemInfoHelperModule::SystemInfoHelper::DeviceID());
    Sdk::AppsFlyer::waitForATTUserAuthorizationWithTimeoutInterval(300);
    Sdk::AppsFlyer::setConsentData({true, true, true});
    Sdk::AppsFlyer::setCollectAndroidID(true);
    purchaseConnector_->Initialize();
    Sdk::AppsFlyer::setAppInviteOneLinkID(config_->OneLinkId);
    // Until this call the partner has no component to hear generated links from, so it comes
    // before the SDK is started.
    partner_->SetConvertionListener(component_);
    if (!config_->BrandedDomains.empty()) Sdk::AppsFlyer::setResolveDeepLinkURLs(config_->BrandedDomains);
    // Comes last because it begins the reporting; a setting added after it could miss the launch.
    Sdk::AppsFlyer::startSDK();
}

} // namespace Initialization

// ---- composer

AppsFlyerSystemComposer::AppsFlyerSystemComposer(
    std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics, AppsFlyerConfig appsFlyerConfig,
    std::shared_ptr<Mmp::IMobileMeasurementPartnerRegistry> mmpRegistry)
    : config_(std::make_shared<AppsFlyerConfig>(std::move(appsFlyerConfig))) {
    // The listener, the purchase connector and the initializer share one config object, so a
    // change to it is seen by all of them. The partner differs: it only reads the config while it
    // is built.
    externalAnalytics->RegisterListener(std::make_shared<AppsFlyerExternalAnalytics>(config_));
    auto purchaseConnector = PurchaseConnectorInitializerFactory::Create(config_);
    mobileMeasurementPartner =
        std::make_shared<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner>(*config_);
    mmpRegistry->Register(mobileMeasurementPartner);
    auto dataMapping = std::make_shared<AppsflyerMobileMeasurementPartnerDataMapping>();
    // Building the initializer validates the config and may throw, which ends this constructor
    // before Initialize is reached.
    initializer_ = std::make_unique<Initialization::AppsFlyerInitializer>(
        config_, purchaseConnector, mobileMeasurementPartner, dataMapping);
    initializer_->Initialize();
    // Comes after Initialize, which is where the component is made.
    ConsoleCommands::AppsFlyerConsoleCommands::InjectDependencies(config_, initializer_->Component(),
                                                                  mobileMeasurementPartner);
}

} // namespace KorvaneModules::AppsFlyer
