/*
 * Checks when an interstitial may show, which provider shows it, and what is recorded afterwards.
 * The fixture wires storage, presenter and three requirements over a fake clock, an in-memory
 * store and adjustable stubs, so a test changes a stub or the time and asks again. A show picks a
 * provider, runs its routine and turns the started and completed callbacks into impression,
 * completed or failed events. Of the shows run here, only the watched one adds to the stored
 * total. Build has to run before storage or presenter is used.
 */
#include "economy/ads/InterstitialPresenter.h"

#include "core/fibers/Fiber.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "platform/system/Clock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace InterstitialPresenterTest {

namespace {

using namespace KorvaneModules::Ads;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;

// Sharing one instance between two fixtures lets a second storage read what the first one wrote.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

class ActiveInterstitial final : public IAdConfigurationProvider {
public:
    std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string&) override {
        return nullptr;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    std::shared_ptr<const Configuration::InterstitialConfiguration> GetActiveInterstitialConfig() override {
        return config;
    }
    std::shared_ptr<Configuration::InterstitialConfiguration> config;
    Engine::Signal<> changed;
};

class Paying final : public IPayingUserProvider {
public:
    bool IsPayingUser() override { return paying; }
    bool paying = false;
};

class Level final : public IGameProgressionProvider {
public:
    // A fixed progression, so that the value 12 in the stored record can be traced back to this
    // provider.
    std::int32_t Get() override { return 12; }
};

struct Fixture {
    std::shared_ptr<System::FakeClock> clock =
        std::make_shared<System::FakeClock>(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    std::shared_ptr<MemoryString> store = std::make_shared<MemoryString>();
    std::shared_ptr<ActiveInterstitial> configuration = std::make_shared<ActiveInterstitial>();
    std::shared_ptr<Paying> paying = std::make_shared<Paying>();
    std::shared_ptr<InterstitialStorage> storage;
    std::shared_ptr<InterstitialPresenter> presenter;

    // Takes store, clock and stubs as they are at the time of the call, so a test that swaps the
    // store has to do it first. The configuration can still change afterwards, because the
    // requirements are given the provider and not its config.
    void Build() {
        storage = std::make_shared<InterstitialStorage>(store, clock, std::make_shared<Level>());
        presenter = std::make_shared<InterstitialPresenter>(storage, clock, nullptr);
        presenter->RegisterRequirement(
            std::make_shared<InterstitialCooldownRequirement>(configuration, clock));
        presenter->RegisterRequirement(
            std::make_shared<IsUnderDailyInterstitialLimitRequirement>(configuration, clock));
        presenter->RegisterRequirement(std::make_shared<InterstitialNotPayingUserRequirement>(paying));
    }
    void Configure(std::int32_t gap, std::int32_t limit) {
        configuration->config = std::make_shared<Configuration::InterstitialConfiguration>();
        configuration->config->MinimumSecondsBetweenInterstitials = gap;
        configuration->config->DailyLimit = limit;
    }
};

TEST(InterstitialRequirementsTest, CoolDownDailyLimitAndPayingUsersDecide) {
    Fixture f;
    f.Build();
    EXPECT_FALSE(f.presenter->InterstitialRequirementsAreMet()); // no active configuration
    f.Configure(120, 2);
    EXPECT_TRUE(f.presenter->InterstitialRequirementsAreMet()); // a fresh install passes the gap
    f.storage->RegisterInterstitialShown();
    // With a gap of 120 s, 119 s after the show is too soon and 120 s is enough.
    f.clock->Advance(TimeSpan::FromSeconds(119));
    EXPECT_FALSE(f.presenter->InterstitialRequirementsAreMet());
    f.clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(f.presenter->InterstitialRequirementsAreMet());
    f.storage->RegisterInterstitialShown();
    // 600 s is well past the gap, so only the limit of 2 shows a day can refuse here.
    f.clock->Advance(TimeSpan::FromSeconds(600));
    EXPECT_FALSE(f.presenter->InterstitialRequirementsAreMet()); // two today
    // Five seconds past UTC midnight the daily count starts over, so the next show is the first of
    // its day and the third in total.
    f.clock->SetUtcNow(DateTime(2026, 3, 11, 0, 0, 5, DateTimeKind::Utc));
    EXPECT_TRUE(f.presenter->InterstitialRequirementsAreMet());
    f.storage->RegisterInterstitialShown();
    EXPECT_EQ(f.storage->GetData().InterstitialsShownToday, 1);
    EXPECT_EQ(f.storage->GetTotalInterstitialsShown(), 3);
    EXPECT_EQ(f.storage->GetData().ProgressionLastInterstitialShown, 12);
    // Moves past the gap again with one of two daily shows used, so that the paying user is the
    // only reason left to refuse.
    f.clock->Advance(TimeSpan::FromSeconds(600));
    f.paying->paying = true;
    EXPECT_FALSE(f.presenter->InterstitialRequirementsAreMet());
    f.paying->paying = false;
    f.Configure(0, 0); // a limit of 0 is none at all
    EXPECT_FALSE(f.presenter->InterstitialRequirementsAreMet());

    // The record reads back as written, with yesterday's count dropped on a new day.
    Fixture again;
    again.store = f.store;
    again.clock->SetUtcNow(DateTime(2026, 3, 12, 9, 0, 0, DateTimeKind::Utc));
    again.Build();
    EXPECT_EQ(again.storage->GetTotalInterstitialsShown(), 3);
    EXPECT_EQ(again.storage->GetData().LastInterstitialShown,
              DateTime(2026, 3, 11, 0, 0, 5, DateTimeKind::Utc));
    // The stored count is 1 from 11 March, so reading 0 on 12 March shows that the day is compared
    // without waiting for a new show.
    EXPECT_EQ(again.storage->GetData().InterstitialsShownToday, 0);
}

class Provider final : public IInterstitialProvider {
public:
    Provider(std::string name, std::int32_t priority) : name_(std::move(name)), priority_(priority) {}
    bool IsInterstitialAvailable() override { return available; }
    bool IsRequestingInterstitial() override { return false; }
    void RequestInterstitial() override { ++requests; }
    std::int32_t Priority() override { return priority_; }
    std::string AdProviderDisplayName() override { return name_; }
    bool AreInterstitialsEnabled() override { return enabled; }
    // Reports the start, gives up one frame and then reports the end, so a show needs at least one
    // step after its first run. The starts and ends flags leave out the matching callback.
    Fibers::Routine
    ShowInterstitial(std::function<void(const InterstitialImpressionParameters&)> started,
                     std::function<void(const InterstitialCompletedParameters&)> completed) override {
        ++shows;
        if (starts) started({"imp"});
        co_yield nullptr;
        if (ends) completed({watched, false, "imp"});
    }
    bool available = true, enabled = true, starts = true, ends = true, watched = true;
    int requests = 0, shows = 0;

private:
    std::string name_;
    std::int32_t priority_;
};

// Steps the routine at most 10 times, so one that doesn't finish ends the loop instead of hanging
// the test run.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber;
    fiber.Start(std::move(routine));
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
        fiber.Step();
}

TEST(InterstitialPresenterTest, TheBestProviderWithOneShowsAndOnlyACompletedOneIsRecorded) {
    Fixture f;
    f.Configure(0, 10);
    f.Build();
    // The priorities are set against the outcome: Disabled has 9 and Empty has 5, yet Shows with 1
    // must be the one that plays.
    auto empty = std::make_shared<Provider>("Empty", 5);
    empty->available = false;
    auto disabled = std::make_shared<Provider>("Disabled", 9);
    disabled->enabled = false;
    auto shows = std::make_shared<Provider>("Shows", 1);
    f.presenter->Register(shows);
    f.presenter->Register(empty);
    f.presenter->Register(disabled);
    // Registering the same provider twice is refused with an exception.
    EXPECT_THROW(f.presenter->Register(shows), std::logic_error);
    EXPECT_TRUE(f.presenter->IsInterstitialAvailable());
    EXPECT_FALSE(f.presenter->IsInterstitialAvailableForProvider("Disabled"));
    std::vector<std::string> events;
    auto a = f.presenter->OnInterstitialImpression().Subscribe(
        [&](const InterstitialEventData& d) { events.push_back("impression " + d.ProviderName); });
    auto b = f.presenter->OnInterstitialCompleted().Subscribe(
        [&](const InterstitialEventData& d) { events.push_back("completed " + d.ProviderName); });
    auto c = f.presenter->OnInterstitialFailed().Subscribe(
        [&](const InterstitialEventData& d) { events.push_back("failed " + d.ProviderName); });
    TestSupport::LogCapture capture;
    RunToEnd(f.presenter->ShowInterstitial());
    EXPECT_EQ(events, (std::vector<std::string>{"impression Shows", "completed Shows"}));
    // Disabled is passed over without its routine being called, while Empty is logged as having
    // nothing and the show falls through to the next provider.
    EXPECT_EQ(disabled->shows, 0);
    EXPECT_TRUE(capture.Logged("No interstitials were available for provider Empty."));
    EXPECT_EQ(f.storage->GetTotalInterstitialsShown(), 1);

    events.clear();
    shows->watched = false; // cut short: nothing recorded, no failure
    RunToEnd(f.presenter->ShowInterstitial());
    shows->ends = false; // a callback never came: failure
    RunToEnd(f.presenter->ShowInterstitial());
    // The first impression belongs to the unwatched show, which ends with neither event; the
    // second belongs to the show whose completed callback was missing. Neither raises the total.
    EXPECT_EQ(events, (std::vector<std::string>{"impression Shows", "impression Shows", "failed Shows"}));
    EXPECT_EQ(f.storage->GetTotalInterstitialsShown(), 1);

    // No provider with one (offline): said at info level, not as a fault.
    shows->available = false;
    capture.Clear();
    RunToEnd(f.presenter->ShowInterstitial());
    EXPECT_TRUE(capture.Logged("Failed showing interstitial, no provider had an interstitial available."));
    EXPECT_TRUE(capture.Warnings().empty());
    shows->available = true;

    // Requirements not met (here no configuration) is the usual path too: info, not a warning.
    f.configuration->config.reset();
    capture.Clear();
    RunToEnd(f.presenter->ShowInterstitial());
    EXPECT_TRUE(capture.Logged("Could not show interstitials as requirements are not met."));
    EXPECT_TRUE(capture.Warnings().empty()) << "a rule that holds an interstitial back is no fault";
}

} // namespace

} // namespace InterstitialPresenterTest
