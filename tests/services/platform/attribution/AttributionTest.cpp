/*
 * Drives the AppsFlyer integration from its configuration down to the recorded calls of the static
 * SDK class, and checks both what is sent to the SDK and what its callbacks cause. The fixture
 * opens a signed preferences store in a temporary folder, and Compose then builds the system,
 * which starts the SDK and registers a partner. Incoming messages travel from the SDK or the
 * component through the partner to the attribution cache and to the subscribers, whose calls land
 * in one ordered list of events. The SDK's state is static and the preferences are global, so a
 * second start within a test goes through Restart. The last tests cover uninstall tokens, with a
 * push service whose token and events the test controls.
 */
#include "core/json/JsonText.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/android/ShareBridge.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/sdk/attribution/AttributionSdk.h"
#include "services/analytics/ExternalAnalytics.h"
#include "services/analytics/MobileMeasurementPartner.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "services/platform/attribution/UninstallMeasurement.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Mmp = KorvaneModules::MobileMeasurementPartner;

namespace AttributionTest {

namespace {

using namespace KorvaneModules::AppsFlyer;
using ConsoleCommands::AppsFlyerConsoleCommands;
using KorvaneModules::AppsFlyer::MobileMeasurementPartner::AppsflyerMobileMeasurementPartner;
using Sdk::Attribution::AppsFlyer;
using TestSupport::LogCapture;
using TestSupport::TempFolder;
namespace Analytics = KorvaneModules::Analytics;

// Takes the app id first although the constructor takes the developer key first, so tests that
// vary just the id can pass one argument. The OneLink id stays empty and the URI scheme is
// "brisevale", values that later tests expect in calls and logs.
AppsFlyerConfig Config(std::string appId = "id123456789", std::string devKey = "dev-key") {
    return AppsFlyerConfig(std::move(devKey), std::move(appId),
                           Sdk::Attribution::MediationNetwork::ApplovinMax, "", "brisevale");
}

// Ten letters and digits, inside the range of 8 to 128 characters that a profile id must keep to,
// so a missing invite in a test has some other cause than the id.
const std::string kValidId = "p1a2y3e4r5";

class AttributionTest : public ::testing::Test {
protected:
    // The store has to be open before it can be emptied, and emptying it keeps an attribution from
    // an earlier run out of the cache. The signing secret is set last, before a test body touches
    // a signed record.
    void SetUp() override {
        Engine::PlayerPrefs::Open(folder.Path());
        Engine::PlayerPrefs::DeleteAll();
        ::KorvanePrefsExtensions::Initialize(kSecret);
    }
    // The composed system goes while the preferences are still open, so nothing in it outlives the
    // store it works on.
    void TearDown() override {
        composer.reset();
        Engine::PlayerPrefs::Close();
    }
    // The next run of the game: the prefs' file stays, the run's memory (the SDK's among it) goes.
    void Restart() {
        // Closes the store without deleting its contents, which is what lets records survive into
        // the next run.
        TearDown();
        TestSupport::RestartEngine();
        // Unlike SetUp, there is no DeleteAll here. The same folder is opened again, so the
        // records of the run before are found.
        Engine::PlayerPrefs::Open(folder.Path());
        ::KorvanePrefsExtensions::Initialize(kSecret);
    }
    // SetUp and Restart both initialize with this one value, so records signed before a restart
    // and read after it meet the same secret.
    static constexpr const char* kSecret = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

    // Builds the system under test and records both kinds of callback in one list. The prefixes
    // "invite:" and "deeplink:" let a test check the order between the two kinds as well as their
    // contents. Until this has run, composer is null and must not be dereferenced.
    void Compose(AppsFlyerConfig config = Config()) {
        composer = std::make_unique<AppsFlyerSystemComposer>(external, std::move(config), registry);
        subscriptions.push_back(composer->mobileMeasurementPartner->OnUserInviteReceived(
            [this](const std::string& id) { events.push_back("invite:" + id); }));
        // The subscription handles are kept in the fixture, so the handlers stay subscribed after
        // Compose returns. They capture this, which outlives the test body.
        subscriptions.push_back(
            composer->mobileMeasurementPartner->OnDeepLinkReceived([this](const Mmp::MmpDeepLinkEvent& e) {
                events.push_back("deeplink:" + e.GetDeepLinkValue().value_or(""));
            }));
    }
    static std::string DeepLinkMessage(const std::string& status, const std::string& value,
                                       const std::string& sub1) {
        // Joins the JSON by hand without escaping, so arguments must not contain quotes or
        // backslashes. The error field is "TIMEOUT" whatever the status, so a FOUND link that gets
        // through also shows that this field does not block it.
        return R"({"status":")" + status +
               R"(","error":"TIMEOUT","is_deferred":false,"deepLink":{"deep_link_value":")" + value +
               R"(","deep_link_sub1":")" + sub1 + R"("}})";
    }
    static void PlayDeepLink(const std::string& message) {
        // The arguments live on the stack and are passed by pointer, so they are valid just for
        // the duration of Raise. Tests read the events straight afterwards, which relies on the
        // handlers running inside that call.
        const Sdk::Attribution::DeepLinkEventsArgs args{message};
        AppsFlyer::OnDeepLinkReceived().Raise(&args);
    }

    // Declared first and therefore destroyed last, after the members that follow it.
    TempFolder folder;
    std::shared_ptr<Analytics::ExternalAnalytics> external = std::make_shared<Analytics::ExternalAnalytics>();
    // The registry is given this same object, so a test can look directly at what the partner
    // stored. It must stay declared above the registry, because default member initializers run in
    // declaration order.
    std::shared_ptr<Mmp::AttributionCache> cache = std::make_shared<Mmp::AttributionCache>();
    std::shared_ptr<Mmp::MobileMeasurementPartnerRegistry> registry =
        std::make_shared<Mmp::MobileMeasurementPartnerRegistry>(cache);
    std::unique_ptr<AppsFlyerSystemComposer> composer;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> events;
};

// An empty error in a row means the configuration is accepted. "  id42  " passes because the
// spaces around it are trimmed, while "ID42" fails because the prefix is compared with its case.
// The row with a blank key has a valid app id, so it is the key check that answers.
TEST_F(AttributionTest, TheValidatorTrimsTheAppIdAndRefusesKeysAndIdsWithoutThePrefix) {
    AppsFlyerConfigValidator validator(std::make_shared<AppEnvironment>());
    struct Case {
        std::string appId, devKey, error;
    };
    const Case cases[] = {
        {"  id42  ", "key", ""},
        {"ID42", "key", "AppId missing or missing prefix id"},
        {"42", "key", "AppId missing or missing prefix id"},
        {"", "key", "AppId missing or missing prefix id"},
        {"id42", "   ", "DevKey is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId + "/" + c.devKey);
        const auto config = Config(c.appId, c.devKey);
        if (c.error.empty()) {
            EXPECT_NO_THROW(validator.Validate(&config));
            continue;
        }
        // The message is compared too, which EXPECT_THROW cannot do. The failure after Validate
        // catches a validator that returns normally.
        try {
            validator.Validate(&config);
            ADD_FAILURE() << "accepted";
        } catch (const AppsFlyerConfigurationException& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    // A null configuration is reported with the same exception type instead of being dereferenced.
    EXPECT_THROW(validator.Validate(nullptr), AppsFlyerConfigurationException);
    // A configuration that fails leaves the SDK unstarted.
    EXPECT_THROW(Compose(Config("nope")), AppsFlyerConfigurationException);
    EXPECT_FALSE(AppsFlyer::IsStarted());
}

// Order matters at both ends: the debug flag is the first call and startSDK the last, so whatever
// configures the SDK comes before the start.
TEST_F(AttributionTest, TheSdkStartsInOrderAndCustomDomainsComeOnlyWhenGiven) {
    Compose();
    const auto& calls = AppsFlyer::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "setIsDebug:false");
    EXPECT_EQ(calls.back(), "startSDK");
    // The domain call has to be absent altogether, not present with an empty list, when no domains
    // are configured.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.starts_with("setResolve"); }),
              0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setConsentData:111"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "purchaseConnector.startObservingTransactions"),
              calls.end());
    for (const auto& call : calls)
        EXPECT_EQ(call.find("dev-key"), std::string::npos) << "the developer key is a secret";

    // Clears the recorded calls with the rest of the run's memory, so the second list describes
    // the second start alone.
    Restart();
    auto config = Config();
    config.BrandedDomains = {"a.example", "b.example"};
    Compose(config);
    const auto& branded = AppsFlyer::Calls();
    // Guards the indexes below: size() is unsigned, so subtracting 3 from a shorter list would
    // wrap round to a huge index.
    ASSERT_GE(branded.size(), 3u);
    // The position is counted from the end, where startSDK is last. The branded domains come just
    // before it and the OneLink id before them, with nothing after the colon because Config leaves
    // that id empty.
    EXPECT_EQ(branded[branded.size() - 3], "setAppInviteOneLinkID:");
    EXPECT_EQ(branded[branded.size() - 2], "setResolveDeepLinkURLs:a.example,b.example");
}

// Follows one payload from the component's callback to the cache and then to a second cache object
// that has to read the preferences. Keys that are not mapped must neither fill a field nor spoil
// the record.
TEST_F(AttributionTest, ConversionDataIsMappedStoredAndReadBackAndABadPayloadStoresNothing) {
    Compose();
    // Opened after Compose, so warnings logged during start-up do not enter the count of one.
    LogCapture logs;
    composer->Component()->onConversionDataSuccess("not a dictionary");
    EXPECT_EQ(logs.Count(LogCapture::Level::Warning), 1);
    EXPECT_FALSE(cache->Current().has_value());

    // The payload mixes mapped keys with "creative" and "click_label", which have fields of the
    // same meaning in the record but are not copied, and with a null "adset", which does not stop
    // the rest from being stored.
    composer->Component()->onConversionDataSuccess(
        R"({"network":"net","adgroup":"ag","campaign":"camp","af_content":"c","af_campaign":"afc","af_channel":"ch",)"
        R"("af_medium":"m","af_sub1":"s1","media_source":"ms","deep_link_value":"v","is_first_launch":true,)"
        R"("deep_link_sub1":"d1","creative":"ignored","click_label":"ignored","af_status":"Organic","adset":null})");
    ASSERT_TRUE(cache->Current().has_value());
    const auto& stored = *cache->Current();
    EXPECT_EQ(stored.Network, "net");
    EXPECT_EQ(stored.Adgroup, "ag");
    EXPECT_EQ(stored.Campaign, "camp");
    EXPECT_EQ(stored.AfContent, "c");
    EXPECT_EQ(stored.AfCampaign, "afc");
    EXPECT_EQ(stored.AfChannel, "ch");
    EXPECT_EQ(stored.AfMedium, "m");
    EXPECT_EQ(stored.AfSub1, "s1");
    EXPECT_EQ(stored.MediaSource, "ms");
    EXPECT_EQ(stored.DeepLinkValue, "v");
    // The JSON boolean is stored as text with a capital letter: true becomes "True".
    EXPECT_EQ(stored.IsFirstLaunch, "True");
    EXPECT_EQ(stored.DeepLinkSub1, "d1");
    EXPECT_EQ(stored.Creative, "");
    EXPECT_EQ(stored.ClickLabel, "");
    // The next run reads the signed record.
    EXPECT_EQ(Mmp::AttributionCache().Current(), stored);
}

TEST_F(AttributionTest, AStoredAttributionThatFailsToReadIsNone) {
    // A valid record comes first, so that the result below is due to the damaged text and not to
    // an absent entry. Each cache here is a new object, which makes the last read go to the
    // preferences.
    Mmp::AttributionCache().Store({.Network = "n"});
    KorvaneModules::KorvanePrefs::PlayerPrefsSignedString record(Mmp::AttributionCache::Domain,
                                                                 Mmp::AttributionCache::Key);
    // Saving through the signed string class under the same domain and key gives the broken text a
    // proper signature. It is therefore the parsing of "[1,2" that fails, not the signature check.
    record.Save("[1,2");
    EXPECT_FALSE(Mmp::AttributionCache().Current().has_value());
}

TEST_F(AttributionTest, DeepLinksReachThePartnerOnlyWhenFoundAndAnInviteComesFirst) {
    Compose();
    // These two messages carry a valid invite and id, so the status alone is what holds them back.
    // The third is not JSON at all and must be dropped without an exception.
    PlayDeepLink(DeepLinkMessage("NOT_FOUND", "invite", kValidId));
    PlayDeepLink(DeepLinkMessage("ERROR", "invite", kValidId));
    PlayDeepLink("{bad");
    EXPECT_TRUE(events.empty());
    // The invite value is matched without regard to case, yet the deep link is forwarded as it
    // came: "INVITE" gives first the invite and then "deeplink:INVITE". "offer" with the same id
    // gives just the deep link.
    PlayDeepLink(DeepLinkMessage("FOUND", "INVITE", kValidId));
    PlayDeepLink(DeepLinkMessage("FOUND", "offer", kValidId));
    EXPECT_EQ(events, (std::vector<std::string>{"invite:" + kValidId, "deeplink:INVITE", "deeplink:offer"}));
}

TEST_F(AttributionTest, ProfileIdsAreOnlyTheSafeSetOfEightTo128Characters) {
    struct Case {
        std::string id;
        bool safe;
    };
    // Lengths 7, 8, 128 and 129 test both sides of each limit. The other refused strings, apart
    // from the empty one, are nine bytes long, so their characters are the reason. The accented
    // letter is written as two bytes, and its literal is split because the following "f" would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {std::string(7, 'a'), false},
        {std::string(8, 'a'), true},
        {std::string(128, 'Z'), true},
        {std::string(129, 'a'), false},
        {"abc_def-12", true},
        {"abc.defgh", false},
        {"abc defgh", false},
        {"abcd\xc3\xa9"
         "fgh",
         false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppsflyerMobileMeasurementPartner::IsSafeProfileId(c.id), c.safe) << c.id;
    // An unchecked id makes no invite: the deep link is still forwarded.
    Compose();
    PlayDeepLink(DeepLinkMessage("FOUND", "invite", "abc.defgh"));
    EXPECT_EQ(events, std::vector<std::string>{"deeplink:invite"});
}

TEST_F(AttributionTest, InvitesOfTheRunAreReplayedToLateSubscribersAndAppOpenInvitesAreNotStored) {
    Compose();
    auto& partner = *composer->mobileMeasurementPartner;
    // Gives an invite but writes nothing to the cache, unlike the attributions received below.
    partner.OnAppOpenAttributionReceived({.AfSub1 = "first_id1", .DeepLinkValue = "invite"});
    // Sub1 of a deep link is not where an attribution keeps the inviter.
    partner.OnAttributionReceived({.DeepLinkValue = "invite", .DeepLinkSub1 = kValidId});
    // Replaces the attribution stored just before, and its mixed-case "Invite" still counts as an
    // invite. The cache must therefore show "second_id2".
    partner.OnAttributionReceived({.AfSub1 = "second_id2", .DeepLinkValue = "Invite"});
    EXPECT_EQ(cache->Current()->AfSub1, "second_id2");

    std::vector<std::string> late, later;
    // The replay happens inside the subscribing call: both ids are in the list as soon as it
    // returns, in the order they arrived. The handle is held so that the subscription lasts.
    auto one = partner.OnUserInviteReceived([&](const std::string& id) { late.push_back(id); });
    EXPECT_EQ(late, (std::vector<std::string>{"first_id1", "second_id2"}));
    // A replay does not use the invites up. The second late subscriber gets the same two ids as
    // the first, although the fixture's own handler also had them.
    auto two = partner.OnUserInviteReceived([&](const std::string& id) { later.push_back(id); });
    EXPECT_EQ(later, late);
}

TEST_F(AttributionTest, InviteLinksAreSharedOnceEachWithOneHandler) {
    // An empty URI scheme leaves just "://invite", which the check below expects.
    Compose(AppsFlyerConfig("k", "id1", Sdk::Attribution::MediationNetwork::ApplovinMax, "", ""));
    auto& partner = *composer->mobileMeasurementPartner;
    EXPECT_EQ(partner.UriScheme(), "://invite");
    // Several links are needed here: were a handler added for each one, the second link would be
    // shared twice and the third three times, giving six shares instead of three.
    for (int i = 0; i < 3; ++i)
        partner.GenerateUserInviteLink({kValidId, "ref", "Title " + std::to_string(i), "Come"});
    ASSERT_EQ(AppsFlyer::GeneratedLinks().size(), 3u);
    const auto& shares = Android::ShareBridge::Shares();
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[2].subject, "Title 2");
    EXPECT_EQ(shares[2].text, "Come\n" + AppsFlyer::GeneratedLinks()[2]);
    EXPECT_NE(AppsFlyer::GeneratedLinks()[0].find("pid=af_app_invites&af_sub1=" + kValidId),
              std::string::npos);
    // The component's no-op handler plus the partner's one.
    EXPECT_EQ(composer->Component()->OnInviteLinkGenerated.Count(), 2u);

    // An empty link opens no share. The list is held by reference, so this check sees any share
    // added since.
    Mmp::ShareUtil::ShareLinkFiltered("", "s", "p", {}, false);
    EXPECT_EQ(shares.size(), 3u);
    // The host is compared without regard to case and the path after it is the id. A link with no
    // path, or one on another host, gives an empty string.
    EXPECT_EQ(AppsflyerMobileMeasurementPartner::ExtractOneLinkId("https://GO.brisevale.link/abcd"), "abcd");
    EXPECT_EQ(AppsflyerMobileMeasurementPartner::ExtractOneLinkId("https://go.brisevale.link/"), "");
    EXPECT_EQ(AppsflyerMobileMeasurementPartner::ExtractOneLinkId("https://elsewhere/abcd"), "");
}

// Nine tracked events become four SDK events and one revenue record. A purchase is sent for
// "first_purchase" but not for "in_app_purchase", and a payload of the wrong type drops
// "first_purchase" and "ad_revenue" entirely. An empty name is dropped as well.
TEST_F(AttributionTest, ExternalEventsReachTheSdkByTheirRules) {
    Compose();
    LogCapture logs;
    Analytics::InAppPurchaseDTO purchase{.Identifier = "pack1"};
    external->Track("in_app_purchase", purchase);
    external->Track("first_purchase", purchase);
    external->Track("first_purchase", std::string("not a purchase"));
    external->Track("ad_revenue", 3);
    external->Track("ad_revenue", Analytics::AdRevenueDTO{.CurrencyCode = "EUR",
                                                          .Revenue = 0.5,
                                                          .AdUnitId = "unit",
                                                          .NetworkName = "net",
                                                          .AdPlacementName = "place",
                                                          .AdType = "Rewarded"});
    // A primitive payload becomes a single "value" parameter, so 12 is sent as the text "12". An
    // event without a payload is sent with no parameters.
    external->Track("level_completed", 12);
    external->Track("level_completed_24h_5");
    // A payload that is not primitive costs the event its parameters, not its sending. This is
    // also the one call here that puts a warning on the console.
    external->Track("chapter_completed", std::vector<int>{1, 2});
    external->Track("", 1);

    using Params = std::vector<std::pair<std::string, std::string>>;
    const auto& sent = AppsFlyer::Events();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].name, "first_purchase");
    EXPECT_EQ(sent[0].parameters, (Params{{"product_id", "pack1"}}));
    EXPECT_EQ(sent[1].name, "level_completed");
    EXPECT_EQ(sent[1].parameters, (Params{{"value", "12"}}));
    EXPECT_EQ(sent[2].name, "level_completed_24h_5");
    EXPECT_TRUE(sent[2].parameters.empty());
    EXPECT_EQ(sent[3].name, "chapter_completed");
    EXPECT_TRUE(sent[3].parameters.empty());
    EXPECT_EQ(logs.Console(Engine::LogType::Warning),
              std::vector<std::string>{
                  "[Client Error]: Event object for event chapter_completed is not primitive"});

    ASSERT_EQ(AppsFlyer::Revenues().size(), 1u);
    const auto& revenue = AppsFlyer::Revenues()[0];
    EXPECT_EQ(revenue.data.monetizationNetwork, "net");
    // The tracked data sets no mediation network. The value matches the one that Config gave the
    // composer.
    EXPECT_EQ(revenue.data.mediationNetwork, Sdk::Attribution::MediationNetwork::ApplovinMax);
    EXPECT_EQ(revenue.additionalParameters,
              (std::map<std::string, std::string>{
                  {"ad_unit", "unit"}, {"ad_type", "Rewarded"}, {"placement", "place"}}));
}

TEST_F(AttributionTest, ConsoleCommandsPlayCallbacksThroughTheRealHandling) {
    // Before Compose there is no system to receive the callback, so the command must leave the
    // cache empty and not fail.
    AppsFlyerConsoleCommands::TriggerOnConversionDataSuccessCallback(kValidId);
    EXPECT_FALSE(cache->Current().has_value());
    Compose();
    AppsFlyerConsoleCommands::TestUserInviteDeeplink(kValidId);
    // Five characters are too few for a profile id, so this call adds a deep link but no invite.
    // That makes three events from two commands.
    AppsFlyerConsoleCommands::TestUserInviteDeeplink("abcde");
    EXPECT_EQ(events, (std::vector<std::string>{"invite:" + kValidId, "deeplink:invite", "deeplink:invite"}));

    events.clear();
    // Like a real app-open attribution, this one is not stored. The conversion data played next
    // is, with the given id in AfSub1.
    AppsFlyerConsoleCommands::TriggerOnAppOpenAttributionEvent(kValidId);
    EXPECT_FALSE(cache->Current().has_value());
    AppsFlyerConsoleCommands::TriggerOnConversionDataSuccessCallback(kValidId);
    ASSERT_TRUE(cache->Current().has_value());
    EXPECT_EQ(cache->Current()->Campaign, "test_campaign");
    EXPECT_EQ(cache->Current()->AfSub1, kValidId);
    EXPECT_TRUE(events.empty());

    // Reaches the subscribers directly and bypasses the pending list, which still holds the
    // earlier id and not "direct_id".
    AppsFlyerConsoleCommands::TriggerOnUserInviteReceived("direct_id");
    EXPECT_EQ(events, std::vector<std::string>{"invite:direct_id"});
    EXPECT_EQ(composer->mobileMeasurementPartner->PendingUserInviteLinks(),
              std::vector<std::string>{kValidId});

    // Starts capturing here so that the single expected message is the configuration dump and not
    // output from the commands above.
    LogCapture logs;
    AppsFlyerConsoleCommands::LogConfiguration();
    ASSERT_EQ(logs.ConsoleMessages().size(), 1u);
    EXPECT_EQ(logs.ConsoleMessages()[0], "--- AppsFlyer Configuration ---\nAppId: id123456789\nOneLinkId: "
                                         "\nUriScheme: brisevale\nIsDebug: False");
    AppsFlyerConsoleCommands::EmulatePurchase2();
    ASSERT_EQ(AppsFlyer::Events().size(), 1u);
    // Parameters keep the order in which they were added, so the revenue is found by position. The
    // amount is text with two decimals.
    EXPECT_EQ(AppsFlyer::Events()[0].parameters[4],
              (std::pair<std::string, std::string>{"af_revenue", "10.00"}));
}

// ---- uninstall measurement

class Push final : public KorvaneModules::PushNotifications::Domain::IPushNotificationsService {
public:
    using Event = KorvaneModules::PushNotifications::Domain::AuthorizationCompletedEvent;
    // Returns the member itself, so raising completed from the test reaches whoever subscribed
    // through the interface.
    Engine::Signal<const Event&>& OnAuthorizationCompleted() override { return completed; }
    Engine::Signal<const KorvaneModules::PushNotifications::Domain::NotificationOpenedEvent&>&
    OnNotificationOpened() override {
        return opened;
    }
    Engine::Signal<const KorvaneModules::PushNotifications::Domain::NotificationReceivedEvent&>&
    OnNotificationReceived() override {
        return received;
    }
    bool HasAuthorizationBeenRequested() override { return true; }
    // Stays false throughout, so the registrations in the test below cannot depend on this answer.
    bool IsAuthorized() override { return false; }
    void RequestAuthorization() override {}
    void OpenSettings() override {}
    // Builds the answer from the member on each call, so a token set after construction is seen at
    // the next request. An empty optional stands for a token that has not arrived.
    KorvaneModules::PushNotifications::Domain::PushToken GetPushToken() override { return {token}; }
    bool IsPushNotificationsEnabled() override { return true; }
    void EnablePushNotifications() override {}
    void DisablePushNotifications() override {}

    std::optional<std::string> token;
    Engine::Signal<const Event&> completed;
    Engine::Signal<const KorvaneModules::PushNotifications::Domain::NotificationOpenedEvent&> opened;
    Engine::Signal<const KorvaneModules::PushNotifications::Domain::NotificationReceivedEvent&> received;
};

TEST_F(AttributionTest, TheTokenIsRegisteredAtStartAndAfterEveryAuthorizationWhateverItsAnswer) {
    using namespace KorvaneModules::AppsFlyerUninstallMeasurement;
    auto push = std::make_shared<Push>();
    LogCapture logs;
    // Construction already tries to register. With no token there is nothing to hand to the SDK,
    // but the subscription made here brings the later attempts.
    AppsFlyerUninstallMeasurementSystemComposer uninstall(push);
    EXPECT_TRUE(AppsFlyer::UninstallTokens().empty()); // no token yet
    push->token = "fcm-token";
    push->completed.Raise({}); // refused
    push->completed.Raise({{{}, true}});
    // The same token appears twice because each completed authorization registers it again,
    // without comparing it to the last one.
    EXPECT_EQ(AppsFlyer::UninstallTokens(), (std::vector<std::string>{"fcm-token", "fcm-token"}));
    EXPECT_FALSE(logs.Logged("fcm-token")) << "the lines name the step, never the token";
}

TEST_F(AttributionTest, HexTokensReadAsBytes) {
    using KorvaneModules::AppsFlyerUninstallMeasurement::HexStringConverter;
    using Bytes = std::vector<std::uint8_t>;
    // Spaces and angle brackets are skipped before the digits are paired: "<DEad beef>" leaves
    // eight digits and so four bytes, in either letter case. Empty text gives an empty array, not
    // an error.
    EXPECT_EQ(HexStringConverter::ConvertHexStringToByteArray("0a ff"), (Bytes{0x0a, 0xff}));
    EXPECT_EQ(HexStringConverter::ConvertHexStringToByteArray("<DEad beef>"),
              (Bytes{0xde, 0xad, 0xbe, 0xef}));
    EXPECT_EQ(HexStringConverter::ConvertHexStringToByteArray(""), Bytes{});
    try {
        HexStringConverter::ConvertHexStringToByteArray("abc");
        ADD_FAILURE() << "three digits read";
    } catch (const std::invalid_argument& e) {
        // Searches for parts of the message instead of comparing it whole, since it holds both the
        // reason and the name of the argument.
        EXPECT_NE(std::string(e.what()).find("Hex string must have an even number of characters"),
                  std::string::npos);
        EXPECT_NE(std::string(e.what()).find("hexString"), std::string::npos);
    }
    // Two characters satisfy the even-length rule, so this case reaches the check of the digits
    // themselves.
    EXPECT_THROW(HexStringConverter::ConvertHexStringToByteArray("zz"), std::invalid_argument);
    HexStringConverter::RegisterByteToken("<01 02>");
    EXPECT_EQ(AppsFlyer::UninstallByteTokens(), std::vector<Bytes>{(Bytes{1, 2})});
}

} // namespace

} // namespace AttributionTest
