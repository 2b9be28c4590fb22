/*
 * Drives the ads analytics reporters by raising signals on fake presenters and mediation event
 * sets, then checks what reaches a recording analytics sink. The presenter's signals supply
 * context such as the location and the force close reason, while the mediation signals supply the
 * ad itself, so the tests raise both in a fixed order. Reporters for one flow share a transaction
 * id provider, which ties a placement to the later impression and completion. Time comes from a
 * plain variable captured by the clock lambda, so durations are exact. Events are compared as text
 * by parameter name, which lets one helper serve strings, doubles and integers.
 */
#include "core/analytics/IAnalytics.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "services/analytics/ExternalAnalytics.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"

#include <any>
#include <gtest/gtest.h>
#include <map>

namespace AdAnalyticsTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::AdsAnalytics;
using Ads::AdFormat;

// Keeps events in arrival order, because the tests address them by position. Holding the shared
// pointers keeps the events alive after the reporter has let go of them.
class Recorder final : public Analytics::IAnalytics {
public:
    void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) override {
        events.push_back(std::move(event));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events)
            names.push_back(event->EventName());
        return names;
    }
    std::vector<std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>> events;
};

// Name to (value text, required); null values read "null", a left-out parameter is absent.
std::map<std::string, std::pair<std::string, bool>> Params(const KorvaneAnalytics::AnalyticsEvent& event) {
    // Kinds are tried in turn: string, double, 32-bit integer. A value of some other kind matches
    // none of them and keeps the initial "null" text. Doubles go through std::to_string, which
    // prints six decimals, so 4.5 reads "4.500000" and expectations must be built with the same
    // function.
    std::map<std::string, std::pair<std::string, bool>> params;
    for (const auto& p : event.Parameters()) {
        std::string text = "null";
        if (const auto* s = p.value.AsString())
            text = *s;
        else if (const auto* d = p.value.As<double>())
            text = std::to_string(*d);
        else if (const auto* i = p.value.As<std::int32_t>())
            text = std::to_string(*i);
        // Assignment by name means that a repeated parameter would keep its last value only.
        params[p.name] = {text, p.required};
    }
    return params;
}

// Separates three outcomes that are easily confused: "<absent>" for a parameter the event left
// out, "null" for one sent without a value, and an empty text for one sent as an empty string.
std::string Value(const KorvaneAnalytics::AnalyticsEvent& event, const std::string& name) {
    auto params = Params(event);
    auto found = params.find(name);
    return found == params.end() ? "<absent>" : found->second.first;
}

// Only the unique identifier varies. Revenue, sub-network, format and placement stay at their
// defaults, so a test that depends on one of them has to set it itself.
AdsMediation::AdInfo Ad(std::string id) {
    AdsMediation::AdInfo info;
    info.MediationName = "ApplovinMAX";
    info.NetworkName = "Stand-in";
    info.UniqueIdentifier = std::move(id);
    info.AdUnitIdentifier = "unit-1";
    info.CreativeId = "creative-1";
    return info;
}

TEST(AdAnalyticsEventsTest, MissingSourcesAreNullAndUnsetOptionalsAreLeftOut) {
    struct Case {
        std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event;
        std::string parameter;
        std::string expected;
    };
    // Only the code is set. The cases below expect "ErrorCode" to read "-5" and
    // "MediatedNetworkErrorCode" to be missing altogether, not null.
    AdsMediation::ErrorInfo bare;
    bare.Code = -5;
    // Ecpm is left untouched, and the event still reports it as 0.0: an unset number here is sent
    // as zero, unlike the unset optional error code.
    AdsMediation::AdLoadInfo load;
    load.LoadTimeMs = 12.5;
    // Sub-network and network differ on purpose. The revenue event sends SubNetworkName as
    // "NetworkName" and the ad's own NetworkName as "AdNetwork", so swapping them would fail two
    // cases. Without a sub-network, "NetworkName" is an empty text and does not fall back to the
    // network.
    AdsMediation::AdInfo revenue = Ad("u");
    revenue.SubNetworkName = "Sub";
    revenue.AdFormat = "Interstitial";
    // A null ad pointer makes the ad's parameters null but still present, while the format comes
    // from the separate argument and is unaffected. The revenue event spells its key "CreativeID",
    // and the case for "CreativeId" pins that the other spelling is not sent as well.
    const std::vector<Case> cases{
        {std::make_shared<AdFailedToShowEvent>(bare, nullptr, AdFormat::Interstitial), "MediationName",
         "null"},
        {std::make_shared<AdFailedToShowEvent>(bare, nullptr, AdFormat::Interstitial), "NetworkName", "null"},
        {std::make_shared<AdFailedToShowEvent>(bare, nullptr, AdFormat::Interstitial), "UniqueIdentifier",
         "null"},
        {std::make_shared<AdFailedToShowEvent>(bare, nullptr, AdFormat::Interstitial), "AdFormat",
         "Interstitial"},
        {std::make_shared<AdFailedToShowEvent>(bare, &revenue, AdFormat::RewardedVideo), "MediationName",
         "ApplovinMAX"},
        {std::make_shared<AdLoadFailedEvent>(bare, AdFormat::Banner), "MediatedNetworkErrorCode", "<absent>"},
        {std::make_shared<AdLoadFailedEvent>(bare, AdFormat::Banner), "ErrorCode", "-5"},
        {std::make_shared<AdLoadSucceededEvent>(load, AdFormat::RewardedVideo), "Ecpm", std::to_string(0.0)},
        {std::make_shared<AdLoadSucceededEvent>(load, AdFormat::RewardedVideo), "LoadTimeMs",
         std::to_string(12.5)},
        {std::make_shared<AdImpressionStartedEvent>(Ad("u"), nullptr, AdFormat::RewardedVideo),
         "TransactionId", "null"},
        {std::make_shared<AdImpressionStartedEvent>(Ad("u"), nullptr, AdFormat::RewardedVideo),
         "UniqueIdentifier", "u"},
        {std::make_shared<AdImpressionRevenueEvent>(revenue), "CreativeID", "creative-1"},
        {std::make_shared<AdImpressionRevenueEvent>(revenue), "CreativeId", "<absent>"},
        {std::make_shared<AdImpressionRevenueEvent>(revenue), "NetworkName", "Sub"},
        {std::make_shared<AdImpressionRevenueEvent>(Ad("u")), "NetworkName", ""},
        {std::make_shared<AdImpressionRevenueEvent>(revenue), "AdNetwork", "Stand-in"},
        {std::make_shared<AdImpressionRevenueEvent>(revenue), "Format", "Interstitial"},
        {std::make_shared<AdRequestEvent>(AdFormat::Banner, "Applovin", std::nullopt), "AdUnit", "null"},
    };
    // The cases share one assertion line, so the message adds the event and parameter names to
    // show which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(Value(*c.event, c.parameter), c.expected) << c.event->EventName() << " " << c.parameter;
    // Required and optional kinds as declared.
    auto failed = Params(AdFailedToShowEvent(bare, nullptr, AdFormat::Interstitial));
    // Being required is independent of having a value: "MediationName" is null here, because no ad
    // was given, and is still marked required.
    EXPECT_TRUE(failed["MediationName"].second);
    EXPECT_FALSE(failed["ErrorCode"].second);
    for (const auto& [name, value] : Params(AdImpressionRevenueEvent(revenue)))
        EXPECT_TRUE(value.second) << name;
}

// One object is both the presenter and its event source, so a test can set the available video and
// raise signals on the same instance. The base class supplies the presenter members not overridden
// here.
class Presenter final : public TestSupport::NeutralRewardedVideoPresenter, public Ads::IRewardedVideoEvents {
public:
    std::optional<Ads::AvailableVideoData>
    GetAvailableVideoDataForContext(const Ads::AdGroupContext&) override {
        return available;
    }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completed; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoImpression() override { return impression; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoFailed() override { return failed; }
    Engine::Signal<>& OnRewardedVideoAvailable() override { return availableSignal; }
    // Empty until a test fills it, which stands for no video being ready.
    std::optional<Ads::AvailableVideoData> available;
    Engine::Signal<Ads::RewardedVideoEventData> completed, impression, failed;
    Engine::Signal<> availableSignal;
};

// Wires the reporter and the facade to the same recorder, presenter and id provider. Sharing the
// provider is essential: the facade opens a transaction when a placement is displayed, and the
// reporter looks it up when the video plays.
struct RewardedRig {
    RewardedRig() {
        // The members below have default initializers, so they exist before this body runs. The
        // clock lambda captures this, which ties the reporter to the rig's address: copying or
        // moving a rig would leave the reporter reading the old object's time.
        reporter = std::make_shared<RewardedVideoAnalyticsReporter>(analytics, presenter, mediation, ids,
                                                                    contexts, [this] { return now; });
        facade = std::make_shared<AdsAnalyticsFacade>(analytics, presenter, ids);
    }
    // Plays one video from opening to closing. The presenter's signal comes before the mediation
    // one at both ends, because it carries the context and the force close reason, which the ad
    // information raised by the mediation does not have.
    void Play(const std::string& context, double seconds,
              std::optional<std::string> forceClose = std::nullopt) {
        presenter->impression.Raise({"Mediation", context, "u", std::nullopt});
        mediation->Opened().Raise(Ad("u"));
        // Moves the clock between opening and closing; this gap is what the watch duration
        // reports. With 4.5 seconds, time goes from 100 to 104.5 and the event reads 4.5.
        now += seconds;
        presenter->completed.Raise({"Mediation", context, "u", forceClose});
        mediation->Closed().Raise(Ad("u"));
    }
    std::shared_ptr<Recorder> analytics = std::make_shared<Recorder>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<AdsMediation::RewardedVideoEventSet> mediation =
        std::make_shared<AdsMediation::RewardedVideoEventSet>();
    std::shared_ptr<TransactionIdProvider> ids = std::make_shared<TransactionIdProvider>();
    std::shared_ptr<AdClientContextStore> contexts = std::make_shared<AdClientContextStore>();
    double now = 100;
    // Declared after the clock value and the collaborators, so it is destroyed before them.
    std::shared_ptr<RewardedVideoAnalyticsReporter> reporter;
    std::shared_ptr<AdsAnalyticsFacade> facade;
};

TEST(AdAnalyticsReportingTest, ARewardedVideosEventsShareItsPlacementsTransactionUntilItCompletes) {
    RewardedRig rig;
    // Feeds the placement event, which takes its ad identifier "ad-7" and provider "Applovin" from
    // the available video, before anything has been shown.
    rig.presenter->available = Ads::AvailableVideoData{{"ad-7"}, "Applovin"};
    rig.facade->LogVideoPlacementDisplayed(
        Ads::RewardedVideoParameters({"Aftermath"}, {{"Coin", 10}}, "Won"));
    // Opens a second transaction that is not played, to show that finishing one placement leaves
    // the other's id alone.
    rig.facade->LogVideoPlacementDisplayed(Ads::RewardedVideoParameters({"OutOfLives"}, {}));
    rig.Play("Aftermath", 4.5);
    rig.Play("Aftermath", 1.0); // no new placement event: the transaction ended with the first video
    // Must be an ASSERT: the checks below index events 0 to 5, which would run past the end if
    // fewer had been logged.
    ASSERT_EQ(
        rig.analytics->Names(),
        (std::vector<std::string>{"adPlacementDisplayed", "adPlacementDisplayed", "adImpressionStarted",
                                  "adImpressionCompleted", "adImpressionStarted", "adImpressionCompleted"}));
    const auto& e = rig.analytics->events;
    const std::string aftermath = Value(*e[0], "TransactionId");
    EXPECT_EQ(aftermath.size(), 36u);
    EXPECT_NE(aftermath, Value(*e[1], "TransactionId"));
    EXPECT_EQ(Value(*e[0], "AdProvider"), "Applovin");
    EXPECT_EQ(Value(*e[0], "UniqueIdentifier"), "ad-7");
    EXPECT_EQ(Value(*e[0], "AdsContext"), "Won");
    // The impression carries the id opened by the placement event, found through the context name
    // that both share.
    EXPECT_EQ(Value(*e[2], "TransactionId"), aftermath);
    EXPECT_EQ(Value(*e[2], "Location"), "Aftermath");
    EXPECT_EQ(Value(*e[2], "Rewards"), "null"); // rewards go only with the placement event
    EXPECT_EQ(Value(*e[3], "TransactionId"), aftermath);
    EXPECT_EQ(Value(*e[3], "WatchDurationSeconds"), std::to_string(4.5));
    // The completion takes its provider from the mediation's ad, hence "ApplovinMAX", whereas the
    // placement event above said "Applovin" from the available video.
    EXPECT_EQ(Value(*e[3], "AdProvider"), "ApplovinMAX");
    // With no open transaction the id is an empty text, not null. The second video still logs its
    // start and completion.
    EXPECT_EQ(Value(*e[4], "TransactionId"), "");
    EXPECT_EQ(Value(*e[5], "TransactionId"), "");
    // The other placement's transaction is still open.
    EXPECT_EQ(rig.ids->GetTransactionId("OutOfLives"), Value(*e[1], "TransactionId"));
}

TEST(AdAnalyticsReportingTest,
     ForceCloseReasonsComeFromThePresentersCompletionAndAnInterstitialWithoutOneIsForceClosed) {
    RewardedRig rig;
    // No placement event precedes this video, so the reason must travel with the completion signal
    // alone. The default argument of Play would send no reason.
    rig.Play("OutOfLives", 2, "ApplicationForeground");
    EXPECT_EQ(Value(*rig.analytics->events.back(), "ForceCloseReason"), "ApplicationForeground");

    auto analytics = std::make_shared<Recorder>();
    struct Events final : Ads::IInterstitialEvents {
        Engine::Signal<Ads::InterstitialEventData>& OnInterstitialCompleted() override { return completed; }
        Engine::Signal<Ads::InterstitialEventData>& OnInterstitialImpression() override { return impression; }
        Engine::Signal<Ads::InterstitialEventData>& OnInterstitialFailed() override { return failed; }
        Engine::Signal<Ads::InterstitialEventData> completed, impression, failed;
    };
    auto events = std::make_shared<Events>();
    auto mediation = std::make_shared<AdsMediation::InterstitialEventSet>();
    auto ids = std::make_shared<TransactionIdProvider>();
    // Captured by reference in the reporter's clock, so it must be declared before the reporter
    // and outlive it.
    double now = 0;
    InterstitialAnalyticsReporter reporter(analytics, events, mediation, ids,
                                           std::make_shared<AdClientContextStore>(), [&] { return now; });
    struct Case {
        bool completedFirst;
        std::string expected;
    };
    // Both rounds use the same reporter. The completed round runs first, so a completion
    // remembered beyond its close would make the second round read "null" instead of "ForceClose".
    for (const Case& c : std::vector<Case>{{true, "null"}, {false, "ForceClose"}}) {
        events->impression.Raise({"Mediation", "u"});
        mediation->Opened().Raise(Ad("u"));
        now += 3;
        // The completion has to arrive before the close, since the close is the moment the reason
        // is decided. Skipping it leaves a close with no completion, which reports "ForceClose".
        if (c.completedFirst) events->completed.Raise({"Mediation", "u"});
        mediation->Closed().Raise(Ad("u"));
        // A round logs a start and a close, so the last two entries belong to the current round
        // whatever came before.
        const auto& started = *analytics->events[analytics->events.size() - 2];
        const auto& closed = *analytics->events.back();
        EXPECT_EQ(Value(closed, "ForceCloseReason"), c.expected);
        EXPECT_EQ(Value(closed, "Location"), "Interstitial");
        EXPECT_EQ(Value(closed, "TransactionId"), Value(started, "TransactionId"));
        // Measured from this round's opening: the second round runs from 3 to 6 and still reports
        // 3, not 6.
        EXPECT_EQ(Value(closed, "WatchDurationSeconds"), std::to_string(3.0));
        // Closing ends the transaction, forced or not. Interstitials have no named placement here,
        // so the fixed text "Interstitial" serves as both location and lookup key.
        EXPECT_EQ(ids->GetTransactionId("Interstitial"), "");
    }
}

// Presenter and event source in one object, with a public flag deciding whether the banner counts
// as on screen. The coroutine returns at once and the other commands do nothing, since the test
// raises the signals by hand.
class Banner final : public Ads::IBannerPresenter, public Ads::IBannerEvents {
public:
    bool IsBannerActive() override { return active; }
    void RegisterProvider(const std::shared_ptr<Ads::IBannerProvider>&) override {}
    bool CanShow() override { return true; }
    void RequestBanner() override {}
    Fibers::Routine ShowBanner(std::string) override { co_return; }
    void HideBanner(const std::string&) override {}
    void DestroyBanner() override {}
    void RegisterPlacementShown() override {}
    Engine::Signal<Ads::BannerEventData>& OnBannerImpression() override { return impression; }
    Engine::Signal<Ads::BannerEventData>& OnBannerHidden() override { return hidden; }
    Engine::Signal<Ads::BannerEventData> impression, hidden;
    bool active = false;
};

TEST(AdAnalyticsReportingTest, OnlyABannerOnScreenLogsImpressionsAndACollapseAfterTheHideHasNoLocation) {
    auto analytics = std::make_shared<Recorder>();
    auto banner = std::make_shared<Banner>();
    auto mediation = std::make_shared<AdsMediation::BannerEventSet>();
    BannerAnalyticsReporter reporter(analytics, banner, banner, mediation,
                                     std::make_shared<TransactionIdProvider>(),
                                     std::make_shared<AdClientContextStore>());
    // Raised while the banner is inactive, so it must leave no trace; a preloaded or refreshed ad
    // nobody sees is not an impression.
    mediation->Displayed().Raise(Ad("b"));
    EXPECT_TRUE(analytics->events.empty());
    banner->active = true;
    // Gives the reporter the location for the displays that follow. It logs nothing itself: the
    // count below is two, one for each mediation display.
    banner->impression.Raise({"MainMap", "Mediation", "b"});
    mediation->Displayed().Raise(Ad("b"));
    mediation->Displayed().Raise(Ad("b")); // a refresh: a new impression and transaction
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(Value(*analytics->events[0], "Location"), "MainMap");
    EXPECT_NE(Value(*analytics->events[0], "TransactionId"), Value(*analytics->events[1], "TransactionId"));
    // The presenter hides first, which clears the location, so the collapse that follows reports
    // an empty one. The transaction is kept and matches the latest impression, events[1], not the
    // first.
    banner->hidden.Raise({"MainMap", "Mediation", "b"});
    mediation->Hidden().Raise(Ad("b"));
    EXPECT_EQ(Value(*analytics->events.back(), "Location"), "");
    EXPECT_EQ(Value(*analytics->events.back(), "TransactionId"),
              Value(*analytics->events[1], "TransactionId"));
}

// Keeps the stored text in memory, so two storage objects built over the same instance see the
// same record, as they would across a restart. Loading without a record gives an empty text;
// Exists tells that apart from a saved empty one.
class MemoryString final : public KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

class Configuration final : public Ads::IAdConfigurationProvider {
public:
    std::shared_ptr<const Ads::Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string&) override {
        return nullptr;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    std::shared_ptr<const Ads::AdsConfigData> GetAdsConfigData() override { return data; }
    // Builds a fresh record and swaps the pointer, so a listener still holding the previous record
    // does not see it change. The data is replaced before the signal is raised, so a handler that
    // reads the configuration gets the new one.
    void Set(std::optional<std::string> name, std::optional<std::string> interstitialRule) {
        auto next = std::make_shared<Ads::AdsConfigData>();
        next->ActiveConfigurationData.ConfigName = std::move(name);
        next->ActiveConfigurationData.InterstitialsRuleId = std::move(interstitialRule);
        data = next;
        changed.Raise();
    }
    Engine::Signal<> changed;
    std::shared_ptr<const Ads::AdsConfigData> data;
};

TEST(AdAnalyticsReportingTest,
     AConfigurationChangeIsReportedOnlyWhenItDiffersFromTheLastOneReportedOnTheDevice) {
    auto analytics = std::make_shared<Recorder>();
    auto configuration = std::make_shared<Configuration>();
    auto store = std::make_shared<MemoryString>();
    {
        // The inner scope ends the first reporter's life, so what the next one knows of earlier
        // reports can come only from the shared store.
        ConfigurationAnalyticsReporter reporter(analytics, configuration,
                                                std::make_shared<ActiveAdConfigurationStorage>(store));
        configuration->Set(std::nullopt, std::nullopt); // all null on a fresh install: nothing to tell
        // Reported as the first real configuration. The identical call after it adds nothing, and
        // the change from "A" to "B" makes the second event.
        configuration->Set("Default", "A");
        configuration->Set("Default", "A");
        configuration->Set("Default", "B");
    }
    EXPECT_EQ(analytics->Names().size(), 2u);
    EXPECT_EQ(Value(*analytics->events.back(), "InterstitialLevelBucketName"), "B");
    // After a restart the stored record decides.
    ConfigurationAnalyticsReporter restarted(analytics, configuration,
                                             std::make_shared<ActiveAdConfigurationStorage>(store));
    // Equal to the stored record, so the new reporter stays silent although it has reported
    // nothing itself. Changing just the name to "Winter" is then enough for a third event.
    configuration->Set("Default", "B");
    EXPECT_EQ(analytics->Names().size(), 2u);
    configuration->Set("Winter", "B");
    EXPECT_EQ(analytics->Names().size(), 3u);
    EXPECT_EQ(Value(*analytics->events.back(), "ConfigName"), "Winter");
}

class External final : public Analytics::IExternalAnalytics {
public:
    explicit External(std::vector<std::string>& order) : order_(order) {}
    void RegisterListener(std::shared_ptr<Analytics::IExternalAnalyticsListener>) override {}
    // Logs the name into the shared list, then unpacks the payload. The cast throws
    // std::bad_any_cast unless the value holds exactly an AdRevenueDTO, so a wrong payload type
    // fails the test.
    void Track(const std::string& name, const std::any& value) override {
        order_.push_back(name);
        last = std::any_cast<Analytics::AdRevenueDTO>(value);
    }
    Analytics::AdRevenueDTO last;

private:
    std::vector<std::string>& order_;
};

TEST(AdAnalyticsReportingTest, EachRevenueCallbackIsOneEventThenOneExternalAdRevenueInDollars) {
    // Both sinks append to this one list, which makes the order between them visible. They hold
    // references to it, so it has to outlive them.
    std::vector<std::string> order;
    class Ordered final : public Analytics::IAnalytics {
    public:
        explicit Ordered(std::vector<std::string>& order) : order_(order) {}
        void LogEvent(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event) override {
            order_.push_back(event->EventName());
        }

    private:
        std::vector<std::string>& order_;
    };
    auto external = std::make_shared<External>(order);
    auto revenue = std::make_shared<AdsMediation::RevenueEventSet>();
    AdImpressionRevenueReporter reporter(std::make_shared<Ordered>(order), external, revenue);
    AdsMediation::AdInfo info = Ad("r");
    info.Revenue = 0.0125;
    info.AdFormat = "RewardedVideo";
    info.Placement = "Aftermath";
    revenue->ImpressionRevenue().Raise(info);
    EXPECT_EQ(order, (std::vector<std::string>{"adImpressionRevenue", "ad_revenue"}));
    // The ad information sets no currency; the reporter supplies it. The amount passes through
    // unscaled, so 0.0125 stays 0.0125.
    EXPECT_EQ(external->last.CurrencyCode, "USD");
    EXPECT_DOUBLE_EQ(external->last.Revenue, 0.0125);
    EXPECT_EQ(external->last.AdUnitName, "unit-1");
    // The impression id is the creative's id, not the ad's unique identifier, which is "r" here.
    EXPECT_EQ(external->last.ImpressionId, "creative-1");
    EXPECT_EQ(external->last.AdType, "RewardedVideo");
    EXPECT_EQ(external->last.AdPlacementName, "Aftermath");
}

} // namespace

} // namespace AdAnalyticsTest
