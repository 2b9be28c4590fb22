/*
 * Records what the game hands over in one State per engine context and reads it back through the
 * accessors. Set-up calls become text lines in a single list, which preserves their order relative
 * to each other, while events, revenues, tokens and links go to lists of their own. An invite link
 * is built, recorded and answered within the request itself. The deep-link signal lives outside
 * State.
 */
#include "platform/sdk/attribution/AttributionSdk.h"

#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"
#include "platform/system/Guid.h"

namespace Sdk::Attribution {

namespace {

struct State {
    std::vector<std::string> calls;
    std::vector<SentEvent> events;
    std::vector<RevenueReport> revenues;
    std::vector<std::string> uninstallTokens;
    std::vector<std::vector<std::uint8_t>> uninstallByteTokens;
    std::vector<std::string> links;
    // Borrowed from the caller of initSDK; nothing here deletes it.
    IConversionData* callbacks = nullptr;
    bool started = false;
    std::string installationId;
};

// Per engine context: a test's calls and callbacks go with it.
State& Sdk() {
    return System::Context::Get<State>();
}

// One signal for the whole process, unlike State: its subscribers are shared by all contexts and
// stay after Reset.
Engine::Signal<const DeepLinkEventsArgs*>& DeepLinkSignal() {
    static Engine::Signal<const DeepLinkEventsArgs*> signal;
    return signal;
}

void Call(std::string call) {
    Sdk().calls.push_back(std::move(call));
}

// Enough of URL encoding for a local link that a developer reads.
std::string Escape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 127 shifts down to a table index of 8 to 15 and not to a
    // negative one. The two UTF-8 bytes C3 A9 come out as %C3%A9.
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

} // namespace

void AppsFlyer::setIsDebug(bool debug) {
    Call(std::string("setIsDebug:") + (debug ? "true" : "false"));
}
void AppsFlyer::setUseUninstallSandbox(bool sandbox) {
    Call(std::string("setUseUninstallSandbox:") + (sandbox ? "true" : "false"));
}
void AppsFlyer::initSDK(const std::string&, const std::string& appId, IConversionData* callbacks) {
    // The developer key is a secret: it is taken, never kept where a log could show it.
    Sdk().callbacks = callbacks;
    Call("initSDK:" + appId);
}
void AppsFlyer::setCustomerUserId(const std::string& id) {
    Call("setCustomerUserId:" + id);
}
void AppsFlyer::waitForATTUserAuthorizationWithTimeoutInterval(int seconds) {
    Call("waitForATTUserAuthorizationWithTimeoutInterval:" + std::to_string(seconds));
}
void AppsFlyer::setConsentData(const ConsentData& consent) {
    // The digits stand in a fixed order: GDPR, data usage, ads personalization. A GDPR user who
    // agrees to data usage alone is recorded as setConsentData:110.
    auto flag = [](bool b) { return b ? "1" : "0"; };
    Call(std::string("setConsentData:") + flag(consent.isUserSubjectToGDPR) +
         flag(consent.hasConsentForDataUsage) + flag(consent.hasConsentForAdsPersonalization));
}
void AppsFlyer::setCollectAndroidID(bool collect) {
    Call(std::string("setCollectAndroidID:") + (collect ? "true" : "false"));
}
void AppsFlyer::setAppInviteOneLinkID(const std::string& oneLinkId) {
    Call("setAppInviteOneLinkID:" + oneLinkId);
}
void AppsFlyer::setResolveDeepLinkURLs(const std::vector<std::string>& domains) {
    std::string joined;
    // The comma goes in only once there is text before it: "a" and "b" give a,b and an empty list
    // leaves nothing after the colon.
    for (const auto& domain : domains)
        joined += (joined.empty() ? "" : ",") + domain;
    Call("setResolveDeepLinkURLs:" + joined);
}
void AppsFlyer::startSDK() {
    Sdk().started = true;
    Call("startSDK");
}
bool AppsFlyer::IsStarted() {
    return Sdk().started;
}

// The id is kept in State, so after Reset, or in another context, the next call makes a different
// one.
std::string AppsFlyer::getAppsFlyerId() {
    // No device to ask: a new id per run stands in for the installation's.
    if (Sdk().installationId.empty()) Sdk().installationId = System::Guid::NewGuid().ToString();
    return Sdk().installationId;
}

void AppsFlyer::sendEvent(const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& parameters) {
    Sdk().events.push_back({name, parameters});
}
void AppsFlyer::logAdRevenue(const AdRevenueData& data,
                             const std::map<std::string, std::string>& parameters) {
    Sdk().revenues.push_back({data, parameters});
}
void AppsFlyer::updateServerUninstallToken(const std::string& token) {
    Sdk().uninstallTokens.push_back(token);
}
void AppsFlyer::registerUninstall(const std::vector<std::uint8_t>& token) {
    Sdk().uninstallByteTokens.push_back(token);
}
void AppsFlyer::generateUserInviteLink(const std::vector<std::pair<std::string, std::string>>& parameters,
                                       IUserInvite* answer) {
    std::string link = "https://brisevale.invite.local/";
    // The first pair follows '?' and later ones '&': a=1 and b="x y" end the link in ?a=1&b=x%20y.
    // Pairs keep their order and duplicates, and with no pairs the link ends at its slash.
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        link += separator + Escape(key) + "=" + Escape(value);
        separator = '&';
    }
    // Recorded before the answer, so a callback that reads GeneratedLinks already finds this link.
    // A null answer still leaves the link recorded and logged.
    Sdk().links.push_back(link);
    Engine::Debug::Log("[Attribution SDK] invite link: " + link);
    if (answer != nullptr) answer->onInviteLinkGenerated(link);
}

Engine::Signal<const DeepLinkEventsArgs*>& AppsFlyer::OnDeepLinkReceived() {
    return DeepLinkSignal();
}

void AppsFlyer::InitPurchaseConnector(const std::string& store) {
    Call("purchaseConnector.init:" + store);
}
// Connector calls share the list of set-up calls; the prefix tells them apart and their order
// against the others is kept.
void AppsFlyer::ConnectorCall(const std::string& call) {
    Call("purchaseConnector." + call);
}

// This and the accessors below return the live list, not a snapshot: later calls append to it,
// which may move its elements, and Reset empties it. Copy it to compare before and after.
const std::vector<std::string>& AppsFlyer::Calls() {
    return Sdk().calls;
}
const std::vector<SentEvent>& AppsFlyer::Events() {
    return Sdk().events;
}
const std::vector<RevenueReport>& AppsFlyer::Revenues() {
    return Sdk().revenues;
}
const std::vector<std::string>& AppsFlyer::UninstallTokens() {
    return Sdk().uninstallTokens;
}
const std::vector<std::vector<std::uint8_t>>& AppsFlyer::UninstallByteTokens() {
    return Sdk().uninstallByteTokens;
}
const std::vector<std::string>& AppsFlyer::GeneratedLinks() {
    return Sdk().links;
}
void AppsFlyer::Reset() {
    // Clears the started flag, the callbacks pointer and the installation id along with the
    // recorded lists.
    Sdk() = State{};
}

} // namespace Sdk::Attribution
