#include "economy/ads/mediation/AdUnitRegistry.h"

#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "platform/engine/player/Player.h"
#include "tests/economy/ads/mediation/FakeAdUnits.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AdUnitRegistryTest {

namespace {

using namespace KorvaneModules::AdsMediation;
using namespace AdsTestSupport;

class CountingFactory final : public IAdUnitFactory {
public:
    std::shared_ptr<IRewardedVideoAdUnit> CreateRewarded(const AdUnitDTO& dto) override {
        made.push_back(dto);
        auto unit = std::make_shared<FakeRewarded>(dto.AdUnitID, 0, dto.IsStandard, dto.Timeout, dto.Delay);
        unit->name = dto.Name.value_or("");
        return unit;
    }
    std::shared_ptr<IInterstitialAdUnit> CreateInterstitial(const AdUnitDTO& dto) override {
        made.push_back(dto);
        auto unit =
            std::make_shared<FakeInterstitial>(dto.AdUnitID, 0, dto.IsStandard, dto.Timeout, dto.Delay);
        unit->name = dto.Name.value_or("");
        return unit;
    }
    std::shared_ptr<IBannerAdUnit> CreateBanner(const std::string&) override { return nullptr; }
    std::vector<AdUnitDTO> made;
};

struct ProviderFixture {
    std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
    std::shared_ptr<AdUnitRegistry> registry = std::make_shared<AdUnitRegistry>();
    AdUnitProvider provider{factory, registry};
    int created = 0;
    Engine::Subscription counting =
        registry->OnAdUnitRegistered().Subscribe([this](const std::shared_ptr<IAdUnit>&) { ++created; });
};

TEST(AdUnitProviderTest, GetOrCreateKeepsTheFirstUnitOfAnIdAndItsFormat) {
    ProviderFixture f;
    AdUnitDTO first("rv", 1);
    first.Name = "First";
    first.Timeout = 5;
    auto a = f.provider.GetOrCreateRewardedAdUnit(first);
    AdUnitDTO second("rv", 2);
    second.Name = "Second";
    second.Timeout = 9;
    auto b = f.provider.GetOrCreateRewardedAdUnit(second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->Name(), "First");
    EXPECT_EQ(b->Timeout(), 5);
    EXPECT_EQ(f.provider.GetOrCreateRewardedAdUnit("rv"), a);
    EXPECT_EQ(f.created, 1);

    // Another format under a known id yields none and creates nothing.
    EXPECT_EQ(f.provider.GetOrCreateInterstitialAdUnit("rv"), nullptr);
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(f.factory->made.size(), 1U);

    // An id alone makes a plain DTO.
    f.provider.GetOrCreateInterstitialAdUnit("int");
    const AdUnitDTO& plain = f.factory->made.back();
    EXPECT_EQ(plain.OrderIndex, 0);
    EXPECT_FALSE(plain.IsStandard);
    EXPECT_FALSE(plain.Name.has_value());
    EXPECT_EQ(plain.Timeout, 0);
    EXPECT_FALSE(f.registry->Register(f.registry->AdUnits().at("int")));
}

TEST(HighestRevenueSelectionStrategyTest, PicksTheReadyUnitThatEarnsMostEarlierOnATie) {
    auto a = std::make_shared<FakeInterstitial>("a", 0.5);
    auto b = std::make_shared<FakeInterstitial>("b", 0.5);
    auto loading = std::make_shared<FakeInterstitial>("c", 0.9);
    auto zero = std::make_shared<FakeInterstitial>("z", 0);
    HighestRevenueSelectionStrategy strategy;
    EXPECT_EQ(strategy.PickBest({a, b}), nullptr);
    a->ready = b->ready = loading->ready = true;
    loading->loading = true;
    EXPECT_EQ(strategy.PickBest({loading, a, b}), a);
    EXPECT_EQ(strategy.PickBest({b, a}), b);
    zero->ready = true;
    EXPECT_EQ(strategy.PickBest({zero}), zero);
}

TEST(RequestEventsTriggerTest, OneEventCarryingOnlyTheId) {
    RequestEventsTrigger trigger;
    std::vector<AdRequestInfo> heard;
    auto s =
        trigger.InterstitialRequest().Subscribe([&](const AdRequestInfo& info) { heard.push_back(info); });
    trigger.TriggerInterstitialRequested("int-1");
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].AdUnitIdentifier, "int-1");
    EXPECT_FALSE(heard[0].MediationName.has_value());
    EXPECT_FALSE(heard[0].AdFormat.has_value());
}

// ---- sequential initialization ----

class FixedConfig final : public KorvaneModules::Configuration::IConfigGetter<AdUnitsConfig> {
public:
    std::shared_ptr<AdUnitsConfig> Get() override { return config; }
    std::shared_ptr<AdUnitsConfig> config = std::make_shared<AdUnitsConfig>();
};

AdUnitConfigData Entry(std::optional<std::string> name, std::optional<std::string> id,
                       std::int32_t timeout = 0) {
    AdUnitConfigData entry;
    entry.Name = std::move(name);
    entry.ID = std::move(id);
    entry.Timeout = timeout;
    return entry;
}

std::shared_ptr<StandardAdUnitIdData> Standard(std::string name, std::string id, std::int32_t delay) {
    auto standard = std::make_shared<StandardAdUnitIdData>();
    standard->Name = std::move(name);
    standard->ID = std::move(id);
    standard->Delay = delay;
    return standard;
}

std::vector<std::string> Ids(const AdUnitList& units) {
    std::vector<std::string> ids;
    for (const auto& unit : units)
        ids.push_back(unit->AdUnitId());
    return ids;
}

TEST(SequentialAdUnitsInitializerTest, BuildsBothWaterfallsRefusingBlankIds) {
    auto config = std::make_shared<FixedConfig>();
    config->config->AndroidAdUnits = std::make_shared<PlatformAdUnits>();
    auto rewarded = std::make_shared<AdUnitsFormatConfigData>();
    rewarded->MaxCachedAds = 2;
    rewarded->AdUnits = std::vector<AdUnitConfigData>{
        Entry("A", "rv-a"),     Entry("Blank", "  "),       Entry("B", "rv-b"),
        Entry("", "rv-noname"), Entry("A", "rv-same-name"), Entry("Missing", std::nullopt)};
    rewarded->StandardAdUnit = Standard("S", "rv-s", 10);
    auto interstitial = std::make_shared<AdUnitsFormatConfigData>(); // no "maxCachedAds": 0
    interstitial->AdUnits = std::vector<AdUnitConfigData>{Entry("A", "int-a"), Entry("I", "int-i")};
    config->config->AndroidAdUnits->RewardedVideoAdUnits = rewarded;
    config->config->AndroidAdUnits->InterstitialAdUnits = interstitial;
    auto data = std::make_shared<Data>();
    data->units = std::make_shared<AdUnitsData>(config, "int", "rv", "banner");

    ProviderFixture f;
    auto sequential = std::make_shared<SequentialAdUnitsData>();
    auto provider = std::make_shared<AdUnitProvider>(f.factory, f.registry);
    SequentialAdUnitsInitializer initializer(sequential, provider, data);
    TestSupport::LogCapture capture;
    initializer.Initialize();
    const auto warnings = capture.Messages(KorvaneModules::KorvaneLogging::Level::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "[Sequential Interstitial] maxCachedAds missing or 0 → every unit of the format is skipped",
                  "[Standard Interstitial] skipped → empty or invalid ad unit ID",
                  "[Sequential Rewarded #2] skipped → empty or invalid ad unit ID",
                  "[Sequential Rewarded #6] skipped → empty or invalid ad unit ID"}));

    // The name plays no part: a unit without one, or named like another, is built all the same.
    EXPECT_EQ(Ids(sequential->InterstitialAdUnits()), (std::vector<std::string>{"int-a", "int-i"}));
    EXPECT_EQ(Ids(sequential->RewardedVideoAdUnits()),
              (std::vector<std::string>{"rv-a", "rv-b", "rv-noname", "rv-same-name", "rv-s"}));
    EXPECT_EQ(sequential->StandardRewardedVideoAdUnit(), sequential->RewardedVideoAdUnits().back());
    EXPECT_EQ(sequential->StandardInterstitialAdUnit(), nullptr);
    // Positions count over every configured entry, blank ones included.
    auto made = f.factory->made;
    auto b = std::find_if(made.begin(), made.end(), [](const AdUnitDTO& d) { return d.AdUnitID == "rv-b"; });
    ASSERT_NE(b, made.end());
    EXPECT_EQ(b->OrderIndex, 3);
    auto s = std::find_if(made.begin(), made.end(), [](const AdUnitDTO& d) { return d.AdUnitID == "rv-s"; });
    ASSERT_NE(s, made.end());
    EXPECT_TRUE(s->IsStandard);
    EXPECT_EQ(s->Delay, 10);
    EXPECT_EQ(s->OrderIndex, 0);
}

TEST(SequentialAdUnitsInitializerTest, NoSectionCreatesNothing) {
    auto config = std::make_shared<FixedConfig>();
    auto data = std::make_shared<Data>();
    data->units = std::make_shared<AdUnitsData>(config, "int", "rv", "banner");
    ProviderFixture f;
    auto sequential = std::make_shared<SequentialAdUnitsData>();
    SequentialAdUnitsInitializer(sequential, std::make_shared<AdUnitProvider>(f.factory, f.registry), data)
        .Initialize();
    EXPECT_TRUE(sequential->RewardedVideoAdUnits().empty());
    EXPECT_TRUE(sequential->InterstitialAdUnits().empty());
    EXPECT_EQ(f.created, 0);
}

// ---- the walk and the standard unit, over game time ----

class RequestFixture : public ::testing::Test {
protected:
    RequestFixture() {
        hook =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i)
            player.Step(0.25);
    }

    Engine::Player player;
    Engine::Subscription hook;
    std::shared_ptr<RequestEventsTrigger> trigger = std::make_shared<RequestEventsTrigger>();
    std::shared_ptr<AdsFilledLimiter> rewardedLimiter = std::make_shared<AdsFilledLimiter>(2);
    std::shared_ptr<AdsFilledLimiter> interstitialLimiter = std::make_shared<AdsFilledLimiter>(1);
    std::vector<std::string> requested;
    Engine::Subscription rewardedHeard = trigger->RewardedVideoRequest().Subscribe(
        [this](const AdRequestInfo& info) { requested.push_back("rv:" + *info.AdUnitIdentifier); });
    Engine::Subscription interstitialHeard = trigger->InterstitialRequest().Subscribe(
        [this](const AdRequestInfo& info) { requested.push_back("int:" + *info.AdUnitIdentifier); });
};

TEST_F(RequestFixture, TheWalkSkipsLoadedLoadingAndBackingOffUnitsAndWaitsEachTimeout) {
    auto loaded = std::make_shared<FakeRewarded>("loaded", 0, false, 3);
    loaded->ready = true;
    auto loading = std::make_shared<FakeRewarded>("loading", 0, false, 3);
    loading->loading = true;
    auto cooling = std::make_shared<FakeRewarded>("cooling", 0, false, 3);
    cooling->allowed = false;
    auto quick = std::make_shared<FakeRewarded>("quick", 0, false, 0);
    auto slow = std::make_shared<FakeRewarded>("slow", 0, false, 2);
    auto last = std::make_shared<FakeRewarded>("last", 0, false, 0);
    auto standard = std::make_shared<FakeRewarded>("std", 0, true);
    RewardedSequentialAdUnitsRequester requester(trigger, rewardedLimiter);
    requester.TryRequestUnloadedAdUnits({loaded, loading, cooling, quick, slow, last, standard});
    // A time-out of 0 goes on at once; the first allowed units are asked within the call.
    EXPECT_EQ(requested, (std::vector<std::string>{"rv:quick", "rv:slow"}));
    // A second request while walking changes nothing.
    requester.TryRequestUnloadedAdUnits({last});
    Seconds(1);
    EXPECT_EQ(requested.size(), 2U);
    Seconds(1.5);
    EXPECT_EQ(requested, (std::vector<std::string>{"rv:quick", "rv:slow", "rv:last"}));
    EXPECT_EQ(standard->requests, 0);
    Seconds(0.5);
    EXPECT_FALSE(requester.IsWalking());
}

TEST_F(RequestFixture, AFullCacheSkipsEveryUnitTheStandardOneIncluded) {
    auto zero = std::make_shared<AdsFilledLimiter>(0);
    auto unit = std::make_shared<FakeInterstitial>("a");
    auto standard = std::make_shared<FakeInterstitial>("s", 0, true, 0, 1);
    InterstitialSequentialAdUnitsRequester requester(trigger, zero);
    StandardAdUnitRequester standardRequester(trigger, rewardedLimiter, zero);
    requester.TryRequestUnloadedAdUnits({unit, standard});
    standardRequester.Request(standard);
    Seconds(2);
    EXPECT_TRUE(requested.empty());
}

TEST_F(RequestFixture, TheStandardUnitWaitsItsDelayFromTheLatestCallAndIsAskedEvenIfLoadedMeanwhile) {
    auto standard = std::make_shared<FakeRewarded>("s", 0, true, 0, 2);
    auto plain = std::make_shared<FakeRewarded>("p");
    StandardAdUnitRequester requester(trigger, rewardedLimiter, interstitialLimiter);
    requester.Request(plain); // not a standard unit
    requester.Request(nullptr);
    EXPECT_FALSE(requester.IsWaiting());
    requester.Request(standard);
    Seconds(1.5);
    requester.Request(standard); // starts the delay again
    Seconds(1.5);
    EXPECT_TRUE(requested.empty());
    standard->ready = true; // loaded during the delay: asked all the same
    Seconds(0.75);
    EXPECT_EQ(requested, (std::vector<std::string>{"rv:s"}));
    EXPECT_EQ(standard->requests, 1);
    // Loaded now: refused at the call.
    requester.Request(standard);
    EXPECT_FALSE(requester.IsWaiting());
}

TEST_F(RequestFixture, EachOrchestratedRequestLogsItsEventButAWalkIsNotRestarted) {
    auto data = std::make_shared<SequentialAdUnitsData>();
    auto a = std::make_shared<FakeRewarded>("a", 0, false, 5);
    auto b = std::make_shared<FakeRewarded>("b", 0, false, 5);
    auto s = std::make_shared<FakeRewarded>("s", 0, true, 0, 1);
    data->RewardedVideoAdUnits() = {a, b, s};
    data->standardRewarded = s;
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    auto sequential = std::make_shared<RewardedSequentialAdUnitsRequester>(trigger, rewardedLimiter);
    AdUnitRequestOrchestrator orchestrator(
        data, std::make_shared<AdRequestsAnalyticsReporter>(analytics), sequential,
        std::make_shared<StandardAdUnitRequester>(trigger, rewardedLimiter, interstitialLimiter),
        std::make_shared<InterstitialSequentialAdUnitsRequester>(trigger, interstitialLimiter),
        std::make_shared<StandardAdUnitRequester>(trigger, rewardedLimiter, interstitialLimiter));
    orchestrator.RequestRewardedVideoAdUnits();
    Seconds(0.5);
    orchestrator.RequestRewardedVideoAdUnits();
    Seconds(0.75);
    EXPECT_EQ(requested, (std::vector<std::string>{"rv:a"})); // the standard delay restarted at 0.5 s
    Seconds(0.5);
    EXPECT_EQ(requested, (std::vector<std::string>{"rv:a", "rv:s"}));
    ASSERT_EQ(analytics->events.size(), 2U);
    auto parameters = analytics->events[0]->Parameters();
    EXPECT_EQ(analytics->events[0]->EventName(), "sequentialAdUnitsRequested");
    EXPECT_EQ(parameters[0].value, KorvaneModules::JSON::Value("RewardedVideo"));
    EXPECT_EQ(parameters[1].value, KorvaneModules::JSON::Value("RewardedVideo_Android"));
}

// ---- the swap ----

class SwapConfig final : public KorvaneModules::Configuration::IConfigGetter<InterstitialsSwapConfig> {
public:
    std::shared_ptr<InterstitialsSwapConfig> Get() override { return config; }
    std::shared_ptr<InterstitialsSwapConfig> config = std::make_shared<InterstitialsSwapConfig>();
};

TEST(InterstitialAdUnitReplaceCheckerTest, ReplacesWhenTheInterstitialEarnsEnoughWithinTheClampedMargin) {
    struct Case {
        std::int32_t margin;
        double interstitial, video;
        bool replace;
    };
    const std::vector<Case> cases{
        {10, 0.0112, 0.0100, true}, {10, 0.0109, 0.0100, false}, {-20, 0.009, 0.010, true},
        {-100, 0.0001, 5.0, true},  {0, 0.5, 0.5, true},         {0, 0.1, 0, true},
        {250, 0.019, 0.010, false}, {250, 0.020, 0.010, true},   {-300, 0.0, 0.010, true},
    };
    for (const Case& c : cases) {
        auto data = std::make_shared<SequentialAdUnitsData>();
        auto interstitial = std::make_shared<FakeInterstitial>("int", c.interstitial);
        interstitial->ready = true;
        data->InterstitialAdUnits().push_back(interstitial);
        auto units =
            std::make_shared<AdUnitsFacade>(nullptr, std::make_shared<AdUnitRegistry>(), nullptr, nullptr,
                                            std::make_shared<HighestRevenueSelectionStrategy>(), data);
        auto config = std::make_shared<SwapConfig>();
        config->config->SwapEnabled = true;
        config->config->SafetyMargin = c.margin;
        InterstitialAdUnitReplaceChecker checker(units, config);
        std::vector<bool> decisions;
        auto s = checker.SwapDecisionMade().Subscribe(
            [&](const SwapDecisionResult& result) { decisions.push_back(result.ShouldReplace); });
        auto video = std::make_shared<FakeRewarded>("rv", c.video);
        EXPECT_EQ(checker.Check(video), c.replace) << c.margin << " " << c.interstitial << " " << c.video;
        EXPECT_EQ(decisions, std::vector<bool>{c.replace});
    }
}

TEST(InterstitialAdUnitReplaceCheckerTest, OffNoVideoOrNoLoadedInterstitialNeverSwapsNorDecides) {
    auto data = std::make_shared<SequentialAdUnitsData>();
    auto interstitial = std::make_shared<FakeInterstitial>("int", 9);
    data->InterstitialAdUnits().push_back(interstitial); // not ready
    auto units =
        std::make_shared<AdUnitsFacade>(nullptr, std::make_shared<AdUnitRegistry>(), nullptr, nullptr,
                                        std::make_shared<HighestRevenueSelectionStrategy>(), data);
    auto config = std::make_shared<SwapConfig>();
    InterstitialAdUnitReplaceChecker checker(units, config);
    int decisions = 0;
    auto s = checker.SwapDecisionMade().Subscribe([&](const SwapDecisionResult&) { ++decisions; });
    auto video = std::make_shared<FakeRewarded>("rv", 0.1);
    EXPECT_FALSE(checker.Check(video)); // swap off
    config->config->SwapEnabled = true;
    EXPECT_FALSE(checker.Check(nullptr));
    EXPECT_FALSE(checker.Check(video)); // nothing loaded
    config->config = nullptr;
    EXPECT_FALSE(checker.Check(video));
    EXPECT_EQ(decisions, 0);
}

} // namespace

} // namespace AdUnitRegistryTest
