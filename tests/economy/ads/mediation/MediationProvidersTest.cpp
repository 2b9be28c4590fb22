/*
 * Checks how the sequential rewarded and interstitial providers choose a unit, show it and keep
 * the count of filled ads in step. A test marks fake units as ready and raises a loaded event, on
 * which the provider picks its current unit again; an opened event for that unit lowers the count.
 * Shows are coroutines that a helper steps to their end. Small recorders for music, the consent
 * form and unit requests make the side effects of a show visible.
 */
#include "economy/ads/mediation/MediationProviders.h"

#include "tests/economy/ads/mediation/FakeAdUnits.h"

#include <gtest/gtest.h>

namespace MediationProvidersTest {

namespace {

using namespace KorvaneModules::AdsMediation;
using namespace AdsTestSupport;
namespace Ads = KorvaneModules::Ads;

// Counts the requests for a whole format and passes none on, so no unit starts to load unless the
// test makes it.
class NoRequests final : public IAdUnitRequestOrchestrator {
public:
    void RequestRewardedVideoAdUnits() override { ++rewarded; }
    void RequestInterstitialAdUnits() override { ++interstitial; }
    void RequestStandardRewardedVideoAdUnit() override {}
    void RequestStandardInterstitialAdUnit() override {}
    int rewarded = 0, interstitial = 0;
};

class Music final : public Ads::IMusicControlProvider {
public:
    void PauseMusic() override { log.push_back("pause"); }
    void ResumeMusic() override { log.push_back("resume"); }
    std::vector<std::string> log;
};

class Form final : public IPersonalizedAdsFormController {
public:
    bool HasShownFormBefore() override { return shownBefore; }
    Fibers::Routine ShowForm() override {
        ++shown;
        // Makes this a coroutine that ends without a yield, so the form is over as soon as it has
        // been shown.
        co_return;
    }
    bool ShouldShowForm() override { return should; }
    bool shownBefore = false, should = false;
    int shown = 0;
};

// Its answer is the swap field, false until a test sets it; the revenues of the units are not
// compared here.
class AlwaysSwap final : public IInterstitialSwapFacade {
public:
    Engine::Signal<SwapDecisionResult>& SwapDecisionMade() override { return made; }
    bool IsInterstitialHigherRevenueThan(const std::shared_ptr<IRewardedVideoAdUnit>&) override {
        return swap;
    }
    Engine::Signal<SwapDecisionResult> made;
    bool swap = false;
};

void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber;
    fiber.Start(std::move(routine));
    // Ten steps are plenty for the fake units, which yield once per show, and they stop the test
    // from hanging on a show that never ends.
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
        fiber.Step();
}

AdLoadInfo Loaded(const std::string& id) {
    AdLoadInfo info;
    info.AdUnitIdentifier = id;
    return info;
}

// Offers two units of equal revenue and a standard one that earns more. The provider takes the
// objects above it and so must be declared after them; the subscription comes last, so it goes
// away before the provider and the counter it refers to.
struct SequentialFixture {
    std::shared_ptr<RewardedVideoEventSet> events = std::make_shared<RewardedVideoEventSet>();
    std::shared_ptr<SequentialAdUnitsData> data = std::make_shared<SequentialAdUnitsData>();
    std::shared_ptr<AdsFilledLimiter> limiter = std::make_shared<AdsFilledLimiter>(5);
    std::shared_ptr<Music> music = std::make_shared<Music>();
    std::shared_ptr<Form> form = std::make_shared<Form>();
    std::shared_ptr<AlwaysSwap> swap = std::make_shared<AlwaysSwap>();
    std::shared_ptr<NoRequests> orchestrator = std::make_shared<NoRequests>();
    std::shared_ptr<FakeRewarded> a = std::make_shared<FakeRewarded>("a", 0.2);
    std::shared_ptr<FakeRewarded> b = std::make_shared<FakeRewarded>("b", 0.2);
    std::shared_ptr<FakeRewarded> standard = std::make_shared<FakeRewarded>("s", 0.9, true);
    SequentialRewardedVideoProvider provider{
        nullptr, nullptr, events, form,         music,
        limiter, swap,    data,   orchestrator, std::make_shared<HighestRevenueSelectionStrategy>()};
    int available = 0;
    Engine::Subscription counting = provider.OnVideoAvailable().Subscribe([this] { ++available; });

    SequentialFixture() {
        // The units are in the data before the provider is enabled, so it has the full list from
        // its first event on. The standard unit is both in the list and set apart as the standard
        // one.
        data->RewardedVideoAdUnits() = {a, b, standard};
        data->standardRewarded = standard;
        provider.Enable();
    }
};

TEST(SequentialRewardedVideoProviderTest, EachLoadRePicksAndCountsUnlessTheBestIsTheStandardUnit) {
    SequentialFixture f;
    f.events->Loaded().Raise(Loaded("a")); // nothing ready yet: still announced
    EXPECT_EQ(f.available, 1);
    EXPECT_FALSE(f.provider.IsVideoAvailable());
    EXPECT_EQ(f.limiter->Current(), 0);

    f.a->ready = f.b->ready = true;
    // Both units are ready at 0.2, so the pick is a, which is not the standard unit, and the count
    // goes from 0 to 1.
    f.events->Loaded().Raise(Loaded("b"));
    EXPECT_EQ(f.limiter->Current(), 1);
    // Equal revenue: the earlier unit is on offer.
    EXPECT_EQ(f.provider.GetAvailableVideoDataForContext({"Aftermath"})->UniqueIdentifier, "");
    AdInfo opened;
    opened.AdUnitIdentifier = "b"; // not the current unit
    // An opened ad uses up a fill, but just for the unit on offer: b leaves the count at 1, and a
    // then takes it to 0.
    f.events->Opened().Raise(opened);
    EXPECT_EQ(f.limiter->Current(), 1);
    opened.AdUnitIdentifier = "a";
    f.events->Opened().Raise(opened);
    EXPECT_EQ(f.limiter->Current(), 0);

    // The standard unit earns most: picked, and the count does not rise, whichever unit loaded.
    f.standard->ready = true;
    // The standard unit wins with 0.9 against 0.2. The event names a, which shows that the pick
    // decides about the count and not the unit that loaded.
    f.events->Loaded().Raise(Loaded("a"));
    EXPECT_EQ(f.limiter->Current(), 0);
    EXPECT_EQ(f.provider.Priority(), 2);
    f.provider.RequestVideo();
    EXPECT_EQ(f.orchestrator->rewarded, 1);
}

TEST(SequentialRewardedVideoProviderTest, ShowPlaysTheCurrentUnitOrTheSwappedInterstitialThenResets) {
    // Each round builds a new fixture, so counts and logs from the plain show cannot leak into the
    // swapped one.
    for (bool swapped : {false, true}) {
        SequentialFixture f;
        auto interstitial = std::make_shared<FakeInterstitial>("int", 1.0);
        interstitial->ready = true;
        f.data->InterstitialAdUnits() = {interstitial};
        f.a->ready = true;
        f.events->Loaded().Raise(Loaded("a"));
        // Set after the load, so the provider has to ask about the swap when the show starts and
        // not when it picks the unit.
        f.swap->swap = swapped;
        f.form->should = true;
        std::optional<Ads::VideoCompletedParameters> completed;
        RunToEnd(f.provider.ShowVideo({"Aftermath"}, nullptr,
                                      [&](const Ads::VideoCompletedParameters& p) { completed = p; }));
        ASSERT_TRUE(completed.has_value());
        EXPECT_TRUE(completed->didComplete);
        EXPECT_EQ(completed->forceCloseReason, "");
        EXPECT_EQ(f.a->shows, swapped ? 0 : 1);
        EXPECT_EQ(interstitial->shows, swapped ? 1 : 0);
        // The interstitial is shown with the placement the caller gave for the rewarded video, not
        // with the name from the settings.
        EXPECT_EQ(swapped ? interstitial->shownWith : f.a->shownWith,
                  std::optional<std::string>("Aftermath"));
        EXPECT_EQ(f.a->resets, 1); // the rewarded unit, also when an interstitial stood in
        // A rewarded show resumes the music but does not pause it through this interface; the
        // interstitial provider below does both.
        EXPECT_EQ(f.music->log, std::vector<std::string>{"resume"});
        EXPECT_EQ(f.form->shown, 1);
    }
}

TEST(SequentialInterstitialProviderTest, ShowWithNothingReadyEndsAtOnceWithoutCallbacks) {
    auto events = std::make_shared<InterstitialEventSet>();
    auto data = std::make_shared<SequentialAdUnitsData>();
    auto unit = std::make_shared<FakeInterstitial>("i", 0.1);
    data->InterstitialAdUnits() = {unit};
    auto music = std::make_shared<Music>();
    auto limiter = std::make_shared<AdsFilledLimiter>(1);
    SequentialInterstitialProvider provider(std::make_shared<Data>(), nullptr, events, nullptr, music,
                                            limiter, data, std::make_shared<NoRequests>(),
                                            std::make_shared<HighestRevenueSelectionStrategy>());
    provider.Enable();
    int calls = 0;
    // The unit is in the data but not ready. The generic lambdas fit both callbacks although their
    // parameter types differ, so one counter covers the two.
    RunToEnd(provider.ShowInterstitial([&](const auto&) { ++calls; }, [&](const auto&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(music->log.empty());

    unit->ready = true;
    events->Loaded().Raise(Loaded("i"));
    EXPECT_EQ(limiter->Current(), 1);
    std::optional<Ads::InterstitialCompletedParameters> done;
    RunToEnd(provider.ShowInterstitial(nullptr, [&](const auto& p) { done = p; }));
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(done->didForceClose);
    // The caller of an interstitial gives no placement; the name comes from the data getter.
    EXPECT_EQ(unit->shownWith, std::optional<std::string>("Interstitial"));
    EXPECT_EQ(music->log, (std::vector<std::string>{"pause", "resume"}));
}

} // namespace

} // namespace MediationProvidersTest
