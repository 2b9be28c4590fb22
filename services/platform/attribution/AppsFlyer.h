/*
 * Carries SDK callbacks into the game in stages. The callback component takes text payloads and
 * raises typed signals, the initializer holds that component together with the data mapping and
 * the partner, and the partner offers the resulting attributions, deep links and invites to its
 * own subscribers. In the other direction, the analytics listener receives tracked events and the
 * purchase connector deals with revenue. The system composer owns the config, the partner and the
 * initializer, and the config is passed between classes as one shared object. Console commands are
 * given the same kinds of objects, so they can exercise these paths by hand.
 */
#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "services/analytics/ExternalAnalytics.h"
#include "services/analytics/MobileMeasurementPartner.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

// The attribution SDK's side of the game: it starts the SDK, turns its callbacks into the player's
// attribution, deep links and invites, and reports revenue and progression to it.
namespace KorvaneModules::AppsFlyer {

class AppsflyerCategory : public KorvaneLogging::NamedLogCategory {
public:
    // The constructor is public, so Instance is a convenience and not an enforced singleton.
    AppsflyerCategory() : NamedLogCategory("Appsflyer") {}
    // The instance is built on the first call, and the language makes that step thread-safe, so
    // logging from several threads cannot build it twice. It is const, so callers share it without
    // being able to change it.
    static const AppsflyerCategory& Instance() {
        static const AppsflyerCategory instance;
        return instance;
    }
};

// Messages are callables that return the text, not finished strings. The text is built only if the
// callable is run, so anything it captures must still be alive at that moment.
struct AppsflyerLogger {
    using Message = std::function<std::string()>;
    static void Log(Message message);
    static void LogInfo(Message message);
    static void LogWarning(Message message);
    static void LogError(Message message);
};

struct AppsFlyerConfig {
    AppsFlyerConfig() = default;
    // Sets only the five values passed in. IsDebug and UseUninstallSandbox keep their false
    // defaults and BrandedDomains stays empty, so a caller who needs other values assigns them
    // afterwards.
    AppsFlyerConfig(std::string devKey, std::string appId,
                    Sdk::Attribution::MediationNetwork mediationNetwork, std::string oneLinkId,
                    std::string uriScheme)
        : MediationNetwork(mediationNetwork), DevKey(std::move(devKey)), AppId(std::move(appId)),
          OneLinkId(std::move(oneLinkId)), UriScheme(std::move(uriScheme)) {}

    // This default holds only for a default-constructed config; the five-argument constructor
    // replaces it with its own argument.
    Sdk::Attribution::MediationNetwork MediationNetwork = Sdk::Attribution::MediationNetwork::ApplovinMax;
    // A secret build setting: never logged.
    std::string DevKey;
    std::string AppId;
    bool IsDebug = false;
    bool UseUninstallSandbox = false;
    std::string OneLinkId;
    std::string UriScheme;
    std::vector<std::string> BrandedDomains;
};

// The configuration the build gives: key and app id from the build settings.
AppsFlyerConfig BuildAppsFlyerConfig();

// Inherits the base constructors, so an instance is created with a message, and a handler for
// std::runtime_error or std::exception catches it too.
class AppsFlyerConfigurationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Puts the store question behind an interface, so the validator can be given another answer than
// the one AppEnvironment returns.
class IEnvironmentResolver {
public:
    virtual ~IEnvironmentResolver() = default;
    virtual bool IsStore() = 0;
};
class AppEnvironment final : public IEnvironmentResolver {
public:
    // A constant answer with no lookup: anything wired with this resolver is treated as a store
    // build.
    bool IsStore() override { return true; }
};

class AppsFlyerConfigValidator {
public:
    explicit AppsFlyerConfigValidator(std::shared_ptr<IEnvironmentResolver> environment)
        : environment_(std::move(environment)) {}
    // Takes a pointer, so the type lets a caller pass null, and the config is const, so validation
    // cannot repair or fill in values.
    void Validate(const AppsFlyerConfig* config) const;

private:
    std::shared_ptr<IEnvironmentResolver> environment_;
};

struct ObjectTypeValidation {
    static bool IsPrimitive(const std::any& value);
    // Works on a type alone, while IsPrimitive needs a value. For a value held in std::any, the
    // matching argument is value.type(), which is typeid(void) when the any is empty.
    static bool IsSimple(std::type_index type);
    // The text form of a primitive value; empty for others.
    static std::string ToText(const std::any& value);
};

// The SDK's callback component, on the scene object "AppsFlyerConversionListener".
class KorvaneAppsFlyer final : public Sdk::Attribution::IConversionData,
                               public Sdk::Attribution::IUserInvite {
public:
    static constexpr const char* ObjectName = "AppsFlyerConversionListener";
    KorvaneAppsFlyer();
    ~KorvaneAppsFlyer() override = default;

    // The engine's start of the component: the deep-link subscription.
    void Start();

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    void onInviteLinkGenerated(const std::string& link) override;
    void onInviteLinkGeneratedFailure(const std::string& error) override;
    void onOpenStoreLinkGenerated(const std::string& link) override;

    // The payload is passed by const reference. A handler that needs the dictionary after it
    // returns should copy it, since the signal's type promises nothing about its lifetime beyond
    // the call.
    Engine::Signal<const JSON::Hashtable&> OnConversionDataSuccess;
    Engine::Signal<const KorvaneModules::MobileMeasurementPartner::MmpDeepLinkEvent&> OnDeepLinkReceived;
    Engine::Signal<const std::string&> OnInviteLinkGenerated;
    // Has the same type as OnConversionDataSuccess, so the compiler will not notice if the two are
    // swapped when handlers are attached or the parser is called.
    Engine::Signal<const JSON::Hashtable&> OnAppOpenAttributionSuccess;

    // The SDK's converter for callback payloads: a JSON object's entries, none for anything else.
    static std::optional<JSON::Hashtable> CallbackStringToDictionary(const std::string& text);

private:
    // Takes the signal to raise as a parameter, so one parsing path can serve both dictionary
    // signals, conversion data and app-open attribution.
    void ParseDataAndInvokeCallback(const std::string& text, Engine::Signal<const JSON::Hashtable&>& event);
    void DeepLinkReceived(const Sdk::Attribution::DeepLinkEventsArgs* args);

    // Each event keeps one handler that does nothing, as the component always has.
    std::vector<Engine::Subscription> noOps_;
    // Declared after the signals, so the subscriptions are destroyed before the signals of this
    // same object. Moving them above the signals would reverse that.
    Engine::Subscription deepLinks_;
};

// Convert returns a plain attribution, with no way to say "none" other than throwing. Absence is
// expressed one level up, by the optional that the initializer's mapping method returns.
class IAppsflyerMobileMeasurementPartnerDataMapping {
public:
    virtual ~IAppsflyerMobileMeasurementPartnerDataMapping() = default;
    virtual KorvaneModules::MobileMeasurementPartner::PersistableAttribution
    Convert(const JSON::Hashtable& dictionary) = 0;
};
class AppsflyerMobileMeasurementPartnerDataMapping final
    : public IAppsflyerMobileMeasurementPartnerDataMapping {
public:
    KorvaneModules::MobileMeasurementPartner::PersistableAttribution
    Convert(const JSON::Hashtable& dictionary) override;
};

class AppsFlyerExternalAnalytics final : public Analytics::IExternalAnalyticsListener {
public:
    explicit AppsFlyerExternalAnalytics(std::shared_ptr<AppsFlyerConfig> config)
        : config_(std::move(config)) {}
    void Track(const std::string& eventName, const std::any& value) override;

private:
    // Shares the config instead of copying it, so a change made through another holder of the
    // pointer is visible here.
    std::shared_ptr<AppsFlyerConfig> config_;
};

// Purchase revenue connector.
class IAppsFlyerPurchaseConnectorApi {
public:
    virtual ~IAppsFlyerPurchaseConnectorApi() = default;
    // The call order matters: Init comes first, the sandbox, StoreKit, auto-log and listener
    // options follow, Build closes the configuration, and StartObservingTransactions comes last
    // because it needs a built connector.
    virtual void Init() = 0;
    virtual void SetIsSandbox(bool sandbox) = 0;
    virtual void UseStoreKit2() = 0;
    virtual void EnableAutoLogInAppPurchaseRevenue() = 0;
    virtual void EnableValidationListeners() = 0;
    virtual void Build() = 0;
    virtual void StartObservingTransactions() = 0;
};
class PurchaseConnectorListener {
public:
    // Differs from KorvaneAppsFlyer::ObjectName, so the two callback receivers can be told apart
    // by name.
    static constexpr const char* ObjectName = "AppsFlyerListener";
    void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo);
    void didReceivePurchaseRevenueError(const std::string& error);
};
class AppsFlyerPurchaseConnectorApi final : public IAppsFlyerPurchaseConnectorApi {
public:
    void Init() override;
    void SetIsSandbox(bool sandbox) override;
    void UseStoreKit2() override;
    void EnableAutoLogInAppPurchaseRevenue() override;
    void EnableValidationListeners() override;
    void Build() override;
    void StartObservingTransactions() override;

private:
    // Starts null, as the class has no constructor that sets it.
    std::shared_ptr<PurchaseConnectorListener> listener_;
};
class IAppsFlyerPurchaseConnectorInitializer {
public:
    virtual ~IAppsFlyerPurchaseConnectorInitializer() = default;
    virtual void Initialize() = 0;
};
class AppsFlyerPurchaseConnectorInitializer final : public IAppsFlyerPurchaseConnectorInitializer {
public:
    AppsFlyerPurchaseConnectorInitializer(std::shared_ptr<AppsFlyerConfig> config,
                                          std::shared_ptr<IAppsFlyerPurchaseConnectorApi> api)
        : config_(std::move(config)), api_(std::move(api)) {}
    void Initialize() override;

private:
    std::shared_ptr<AppsFlyerConfig> config_;
    std::shared_ptr<IAppsFlyerPurchaseConnectorApi> api_;
};
class UnsupportedAppsFlyerPurchaseConnectorInitializer final : public IAppsFlyerPurchaseConnectorInitializer {
public:
    void Initialize() override {}
};
struct PurchaseConnectorInitializerFactory {
    // Returns the interface type, so the choice of implementation stays in here and callers do not
    // depend on it.
    static std::shared_ptr<IAppsFlyerPurchaseConnectorInitializer>
    Create(std::shared_ptr<AppsFlyerConfig> config);
};

namespace MobileMeasurementPartner {

// Inherits enable_shared_from_this, so an instance must already be owned by a shared_ptr before
// shared_from_this is used. Calling that on a stack object, or inside the constructor, throws
// std::bad_weak_ptr.
class AppsflyerMobileMeasurementPartner final
    : public KorvaneModules::MobileMeasurementPartner::IMobileMeasurementPartner,
      public std::enable_shared_from_this<AppsflyerMobileMeasurementPartner> {
public:
    static constexpr const char* INVITE_DEEP_LINK_VALUE = "invite";
    static constexpr const char* APP_INVITES_PID = "af_app_invites";
    // Length bounds for a profile id. The console commands' TestProfileId has 24 characters, so it
    // lies well between 8 and 128; a changed test id has to stay in that range.
    static constexpr std::size_t MIN_PROFILE_ID_LENGTH = 8;
    static constexpr std::size_t MAX_PROFILE_ID_LENGTH = 128;
    // The vendor's app-tracking base address and one-link domain marker.
    static constexpr const char* TrackingBaseUrl = "https://track.brisevale.local/";
    // Ends with a slash, so the text after a match in a URL begins directly with the path.
    static constexpr const char* OneLinkDomainMarker = "go.brisevale.link/";

    // Takes the config by reference and has no member that keeps it. What is needed later has to
    // be copied, as with uriScheme_, so later changes to the shared config do not reach that copy.
    explicit AppsflyerMobileMeasurementPartner(const AppsFlyerConfig& config);

    std::string Name() const override { return "AppsFlyer"; }
    Engine::Subscription AttributionReceived(
        std::function<void(const KorvaneModules::MobileMeasurementPartner::PersistableAttribution&)> handler)
        override;
    // Registers a handler. OnDeeplinkReceived, with a small "l", is the opposite side and takes an
    // incoming event; the names differ by one letter's case, and only the parameter types tell
    // them apart.
    Engine::Subscription OnDeepLinkReceived(
        std::function<void(const KorvaneModules::MobileMeasurementPartner::MmpDeepLinkEvent&)> handler)
        override;
    Engine::Subscription OnUserInviteReceived(std::function<void(const std::string&)> handler) override;
    std::string GetClickTrackingUrl(
        const std::string& gameId, const std::string& token,
        const KorvaneModules::MobileMeasurementPartner::AdvertisingInfo& advertisingInfo) override;
    std::string GetImpressionTrackingUrl(
        const std::string& gameId, const std::string& token,
        const KorvaneModules::MobileMeasurementPartner::AdvertisingInfo& advertisingInfo) override;
    void GenerateUserInviteLink(
        const KorvaneModules::MobileMeasurementPartner::DeepLinkParams& parameters) override;

    // The entry point for an incoming attribution, while AttributionReceived is where others
    // subscribe to the result.
    void OnAttributionReceived(
        const KorvaneModules::MobileMeasurementPartner::PersistableAttribution& attribution);
    void OnAppOpenAttributionReceived(
        const KorvaneModules::MobileMeasurementPartner::PersistableAttribution& attribution);
    void OnDeeplinkReceived(const KorvaneModules::MobileMeasurementPartner::MmpDeepLinkEvent& deepLink);
    void SetConvertionListener(std::shared_ptr<KorvaneAppsFlyer> listener);

    // Raises the invite event directly, without adding the id to the pending ones.
    void RaiseUserInviteReceived(const std::string& profileId) { onUserInviteReceived_.Raise(profileId); }
    std::size_t UserInviteHandlerCount() const { return onUserInviteReceived_.Count(); }
    // Returns a reference to the live list. Adding an id can reallocate it, so copy the list
    // before doing anything that may add to it while iterating.
    const std::vector<std::string>& PendingUserInviteLinks() const { return pendingUserInviteLinks_; }
    const std::string& UriScheme() const { return uriScheme_; }

    static bool IsSafeProfileId(const std::string& id);
    static std::string ExtractOneLinkId(const std::string& url);
    static bool HasUserInvite(const KorvaneModules::MobileMeasurementPartner::MmpDeepLinkEvent& deepLink);
    static bool
    HasUserInvite(const KorvaneModules::MobileMeasurementPartner::PersistableAttribution& attribution);

private:
    void
    VerifyUserInvite(const KorvaneModules::MobileMeasurementPartner::PersistableAttribution& attribution);
    // What goes into the pending list is a profile id, although the list's name speaks of links.
    void AddPendingUserInviteInfo(const std::string& id);
    void InviteLinkGenerated(const std::string& link);

    Engine::Signal<const KorvaneModules::MobileMeasurementPartner::PersistableAttribution&>
        attributionReceived_;
    Engine::Signal<const KorvaneModules::MobileMeasurementPartner::MmpDeepLinkEvent&> onDeepLinkReceived_;
    Engine::Signal<const std::string&> onUserInviteReceived_;
    std::vector<std::string> pendingUserInviteLinks_;
    // Null until SetConvertionListener is called, since the constructor receives only the config.
    std::shared_ptr<KorvaneAppsFlyer> conversionListener_;
    // Declared after conversionListener_, so it is destroyed first, while this object still holds
    // its reference to the listener.
    Engine::Subscription linkHandler_;
    std::string uriScheme_;
    std::string messagePrefix_ = "Join me in the game!";
    std::string messageSubject_ = "Join me!";
};

} // namespace MobileMeasurementPartner

namespace Initialization {

class AppsFlyerInitializer {
public:
    AppsFlyerInitializer(std::shared_ptr<AppsFlyerConfig> config,
                         std::shared_ptr<IAppsFlyerPurchaseConnectorInitializer> purchaseConnector,
                         std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> partner,
                         std::shared_ptr<IAppsflyerMobileMeasurementPartnerDataMapping> dataMapping);
    void Initialize();
    const std::shared_ptr<KorvaneAppsFlyer>& Component() const { return component_; }

private:
    // The pointer parameter and the optional result leave room for having no dictionary and no
    // attribution, cases that the mapping interface's Convert cannot express.
    std::optional<KorvaneModules::MobileMeasurementPartner::PersistableAttribution>
    MapToPersistableAttribution(const JSON::Hashtable* dictionary);

    std::shared_ptr<AppsFlyerConfig> config_;
    std::shared_ptr<IAppsFlyerPurchaseConnectorInitializer> purchaseConnector_;
    std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> partner_;
    std::shared_ptr<IAppsflyerMobileMeasurementPartnerDataMapping> dataMapping_;
    // Not passed in by the constructor's caller, so it is null until this class sets it.
    // Component() returns a reference to this member; copy the pointer to keep the component alive
    // longer than the initializer.
    std::shared_ptr<KorvaneAppsFlyer> component_;
    // Last member, so the subscriptions go first on destruction, before the component and partner
    // references are released.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Initialization

class AppsFlyerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Takes the config by value, so the composer works on its own copy and the caller's object is
    // not affected by what happens to it here.
    AppsFlyerSystemComposer(
        std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics, AppsFlyerConfig appsFlyerConfig,
        std::shared_ptr<KorvaneModules::MobileMeasurementPartner::IMobileMeasurementPartnerRegistry>
            mmpRegistry);

    std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> mobileMeasurementPartner;
    // Dereferences initializer_ without a check, so it may be called only once the constructor has
    // created the initializer.
    const std::shared_ptr<KorvaneAppsFlyer>& Component() const { return initializer_->Component(); }

private:
    std::shared_ptr<AppsFlyerConfig> config_;
    std::unique_ptr<Initialization::AppsFlyerInitializer> initializer_;
};

namespace ConsoleCommands {

class AppsFlyerConsoleCommands {
public:
    static constexpr const char* TestUrlScheme = "brisevaletest";
    static constexpr const char* TestProductId = "com.brisevale.test.pack";
    static constexpr const char* TestProfileId = "0123456789abcdef01234567";
    static constexpr const char* ShortLinkName = "brisevaleinvite";

    // The commands are static and the class has no data members, so the injected objects serve the
    // whole process and not one instance. They are shared pointers, and Clear is the counterpart
    // to this call.
    static void
    InjectDependencies(std::shared_ptr<AppsFlyerConfig> config, std::shared_ptr<KorvaneAppsFlyer> listener,
                       std::shared_ptr<MobileMeasurementPartner::AppsflyerMobileMeasurementPartner> mmp);
    static void Clear();

    static void LogConfiguration();
    static void SendEvent();
    static void SendEventWithProperty();
    static void EmulatePurchase();
    static void EmulatePurchase2();
    static void EmulateAdRevenue();
    static void TestDeeplinkCallback();
    // Takes the id by value, so the command can alter or replace its own copy without touching the
    // caller's string.
    static void TestUserInviteDeeplink(std::string profileId);
    static void TriggerOnConversionDataSuccessCallback(std::string profileId);
    static void TriggerOnUserInviteReceived(std::string profileId);
    static void TriggerOnAppOpenAttributionEvent(std::string profileId);

    static std::string UserInvitePayload(const std::string& profileId);

private:
    // Overloads the public EmulatePurchase, so taking that name's address needs a target type to
    // select one. The amount is passed as text, not as a number.
    static void EmulatePurchase(const char* revenue);
    static void PlayPayload(const std::string& payload);
};

} // namespace ConsoleCommands

// Nothing here runs this by itself; the types reach the registry only when a caller passes one in.
void RegisterAppsFlyerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AppsFlyer
