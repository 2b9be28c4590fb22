#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The attribution SDK as the game calls it. The desktop has no install to attribute and no network:
// the SDK keeps every set-up call, event, revenue report and uninstall token it is given, so that a
// developer or a test can read them, and answers invite-link requests with a local link. Callbacks
// reach the component named at Init on the caller's thread, as the engine would deliver them on the
// main thread.
namespace Sdk::Attribution {

enum class MediationNetwork : int {
    GoogleAdMob = 1,
    IronSource = 2,
    ApplovinMax = 3,
    Custom = 9,
    DirectMonetization = 14
};

// The component the SDK answers to.
class IConversionData {
public:
    virtual ~IConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};
class IUserInvite {
public:
    virtual ~IUserInvite() = default;
    virtual void onInviteLinkGenerated(const std::string& link) = 0;
    virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
    virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

// What the SDK's deep-link event carries: its JSON message with "deepLink" (an object or its
// JSON text), "status" and "is_deferred". The reader of the message is the game's: this layer
// holds no JSON.
struct DeepLinkEventsArgs {
    std::string message;
};

struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

struct SentEvent {
    std::string name;
    // In the order given.
    std::vector<std::pair<std::string, std::string>> parameters;
};
struct RevenueReport {
    AdRevenueData data;
    std::map<std::string, std::string> additionalParameters;
};
struct ConsentData {
    bool isUserSubjectToGDPR = false;
    bool hasConsentForDataUsage = false;
    bool hasConsentForAdsPersonalization = false;
};

class AppsFlyer {
public:
    // Set-up, in the calls' order, as "name" or "name:value".
    static void setIsDebug(bool debug);
    static void setUseUninstallSandbox(bool sandbox);
    static void initSDK(const std::string& devKey, const std::string& appId, IConversionData* callbacks);
    static void setCustomerUserId(const std::string& id);
    static void waitForATTUserAuthorizationWithTimeoutInterval(int seconds);
    static void setConsentData(const ConsentData& consent);
    static void setCollectAndroidID(bool collect);
    static void setAppInviteOneLinkID(const std::string& oneLinkId);
    static void setResolveDeepLinkURLs(const std::vector<std::string>& domains);
    static void startSDK();
    static bool IsStarted();
    // The SDK's own id of this installation: made on first use, the same for the rest of the run.
    static std::string getAppsFlyerId();

    static void sendEvent(const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& parameters);
    static void logAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& parameters);
    static void updateServerUninstallToken(const std::string& token);
    static void registerUninstall(const std::vector<std::uint8_t>& token);
    // Answers through the component's onInviteLinkGenerated with a local link of the parameters.
    static void generateUserInviteLink(const std::vector<std::pair<std::string, std::string>>& parameters,
                                       IUserInvite* answer);

    // The deep-link event; a developer tool may raise it as a link would.
    static Engine::Signal<const DeepLinkEventsArgs*>& OnDeepLinkReceived();

    // Purchase revenue connector.
    static void InitPurchaseConnector(const std::string& store);
    static void ConnectorCall(const std::string& call);

    // What the SDK was given, for developers and tests.
    static const std::vector<std::string>& Calls();
    static const std::vector<SentEvent>& Events();
    static const std::vector<RevenueReport>& Revenues();
    static const std::vector<std::string>& UninstallTokens();
    static const std::vector<std::vector<std::uint8_t>>& UninstallByteTokens();
    static const std::vector<std::string>& GeneratedLinks();
    static void Reset();
};

} // namespace Sdk::Attribution
