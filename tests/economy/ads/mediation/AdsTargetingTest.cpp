/*
 * Checks how watched videos, started levels and loaded ad revenue turn into four targeting
 * numbers, and how those numbers travel in a configuration request. Stubs replace settings, date,
 * progression and events; tests raise signals or call the storage directly, then read the numbers
 * back or look into the saved state they share with the stub. Rig composes the system, which
 * counts events once boot completion has been raised. The later fixture registers a provider by
 * hand in a sync world and reads the request bodies its backend received. Merging of saved copies
 * is checked on bare state objects.
 */
#include "economy/ads/mediation/AdsTargeting.h"

#include "core/json/JsonText.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/cloud_configuration/CloudConfiguration.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace AdsTargetingTest {

namespace {

using namespace KorvaneModules::ClientTargetingForAds;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using State = AdsTargetingParametersPersistableState;

// Keeps one saved state in memory. The code under test and the test hold the same object through
// the shared pointer, so a test can seed it beforehand or inspect it afterwards without loading
// anything.
class Settings final : public TestSupport::UserSettingsStub {
public:
    // A type other than State yields null, so this stub serves code that asks for the ads state
    // and nothing else.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(State) ? state : nullptr;
    }
    // Saving writes nothing and just counts, which lets the trimming test tell one save from none.
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<State> state = std::make_shared<State>();
    int saves = 0;
};

// A calendar that stands still until a test moves it: day = 4 makes today 4 March 2026 in UTC. The
// value has to stay within 1 to 31 to form a valid date.
class Days final : public IDateTimeGetter {
public:
    System::DateTime Today() override { return System::DateTime(2026, 3, day, System::DateTimeKind::Utc); }
    int day = 1;
};

// The level set here matters at two moments: when a video is registered, and again when the levels
// since that video are worked out.
class Progression final : public KorvaneModules::Ads::IGameProgressionProvider {
public:
    std::int32_t Get() override { return level; }
    std::int32_t level = 0;
};

class LevelEvents final : public IAdsLevelEvents {
public:
    Engine::Signal<>& AttemptStarted() override { return started; }
    Engine::Signal<> started;
};

class VideoEvents final : public KorvaneModules::Ads::IRewardedVideoEvents {
public:
    Engine::Signal<KorvaneModules::Ads::RewardedVideoEventData>& OnRewardedVideoCompleted() override {
        return completed;
    }
    Engine::Signal<KorvaneModules::Ads::RewardedVideoEventData>& OnRewardedVideoImpression() override {
        return other;
    }
    Engine::Signal<KorvaneModules::Ads::RewardedVideoEventData>& OnRewardedVideoFailed() override {
        return other;
    }
    Engine::Signal<>& OnRewardedVideoAvailable() override { return available; }
    // Completion has a signal of its own, while impression and failure share one, so raising
    // completed can't reach a handler of the other two.
    Engine::Signal<KorvaneModules::Ads::RewardedVideoEventData> completed, other;
    Engine::Signal<> available;
};

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> boot, foreground;
};

// The main-thread rewarded-video set only.
class RewardedMediationEvents final : public KorvaneModules::AdsMediation::IAdMediationRewardedVideoEvents {
public:
    using AdInfo = KorvaneModules::AdsMediation::AdInfo;
    using AdLoadInfo = KorvaneModules::AdsMediation::AdLoadInfo;
    using ErrorInfo = KorvaneModules::AdsMediation::ErrorInfo;
    template <class... A> using Event = KorvaneModules::AdsMediation::MediationEvent<A...>;
    Event<AdInfo>& Rewarded() override { return info; }
    Event<AdInfo>& Clicked() override { return info; }
    Event<AdInfo>& Closed() override { return info; }
    Event<AdInfo>& Opened() override { return info; }
    Event<AdLoadInfo>& Loaded() override { return loaded; }
    Event<ErrorInfo, AdInfo>& OpenError() override { return openError; }
    Event<ErrorInfo>& LoadError() override { return loadError; }
    // Four events return this one object, so raising it would reach the handlers of all four.
    // LoadVideo raises loaded, which is separate.
    Event<AdInfo> info;
    Event<AdLoadInfo> loaded;
    Event<ErrorInfo, AdInfo> openError;
    Event<ErrorInfo> loadError;
};

// Composes the system over the stubs. The composer is the last member, so it is destroyed before
// Rig lets go of the objects it was given.
struct Rig {
    Rig() {
        // The facade gets its rewarded set before the composer receives it, so the set is in place
        // whenever the composer looks for it.
        facade->rewarded = rewarded;
        composer = std::make_unique<ClientTargetingForAdsSystemComposer>(handler, lifeCycle, videos, levels,
                                                                         progression, settings, facade);
    }
    // The composer's own storage reads the real clock; the storage tests build one over `days`.
    Hashtable Parameters() { return handler->GetTargetingParameters(); }
    // Revenue is for a single ad, whereas the reported value is per thousand: 0.0025 comes out as
    // 2.5. The rest of the payload keeps its defaults.
    void LoadVideo(double revenue) {
        KorvaneModules::AdsMediation::AdLoadInfo info;
        info.Revenue = revenue;
        rewarded->loaded.Raise(info);
    }

    std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::TargetingParametersHandler> handler =
        std::make_shared<KorvaneModules::KorvaneCloud::RequestManagement::TargetingParametersHandler>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<VideoEvents> videos = std::make_shared<VideoEvents>();
    std::shared_ptr<LevelEvents> levels = std::make_shared<LevelEvents>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<RewardedMediationEvents> rewarded = std::make_shared<RewardedMediationEvents>();
    std::shared_ptr<KorvaneModules::AdsMediation::AdMediationEventsFacade> facade =
        std::make_shared<KorvaneModules::AdsMediation::AdMediationEventsFacade>();
    std::unique_ptr<ClientTargetingForAdsSystemComposer> composer;
};

// Gives -999 for a key that is absent or holds no finite number. The parameters themselves use -1
// for no value yet, so a missing key can't pass for that answer.
double Number(const Hashtable& table, const char* key) {
    const auto* value = table.Find(key);
    return value ? value->AsFiniteNumber().value_or(-999) : -999;
}

TEST(AdsTargetingTest, ANewPlayerSendsTheFourKeysInOrderWithNothingWatchedYet) {
    Rig rig;
    const Hashtable parameters = rig.Parameters();
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters)
        keys.push_back(key);
    // Comparing whole lists pins the order as well as the names, and an extra key fails too.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"adsWatchedLast7ActiveDays", "levelsCompletedSinceLastAdWatched",
                                        "maxECPMValue", "lifetimeAverageECPMValue"}));
    EXPECT_EQ(Number(parameters, "adsWatchedLast7ActiveDays"), 0);
    // Without a video there is no level to count from, and without revenue no maximum or average,
    // so these three answer -1. The number of videos watched is a true 0.
    EXPECT_EQ(Number(parameters, "levelsCompletedSinceLastAdWatched"), -1);
    EXPECT_EQ(Number(parameters, "maxECPMValue"), -1);
    EXPECT_EQ(Number(parameters, "lifetimeAverageECPMValue"), -1);
}

TEST(AdsTargetingTest, TheThreeEventsCountOnlyFromBootCompletionAndLoadedRevenueBecomesEcpm) {
    Rig rig;
    // The counted video completes at level 12, which makes 12 the base for the 3 expected at the
    // end: 15 - 12.
    rig.progression->level = 12;
    // This video and the load after it must leave no trace. If they counted, the final video count
    // would be 2 and the average would cover 3 ads.
    rig.videos->completed.Raise({});
    rig.LoadVideo(0.0025);
    EXPECT_EQ(Number(rig.Parameters(), "adsWatchedLast7ActiveDays"), 0) << "before boot completion";
    rig.lifeCycle->boot.Raise();
    rig.lifeCycle->boot.Raise(); // subscribed once
    rig.levels->started.Raise();
    rig.videos->completed.Raise({});
    // The two valid loads become 2.5 and 1.5, so the maximum is 2.5 and the average (2.5 + 1.5) /
    // 2 = 2.0. Counting the zero load as well would pull the average down to 4 / 3.
    rig.LoadVideo(0.0025);
    rig.LoadVideo(0);     // no value: ignored
    rig.LoadVideo(-0.01); // ignored
    rig.LoadVideo(0.0015);
    // No event goes with this change: the parameters are worked out when asked for, so the new
    // level shows up in the next answer.
    rig.progression->level = 15;
    const Hashtable parameters = rig.Parameters();
    EXPECT_EQ(Number(parameters, "adsWatchedLast7ActiveDays"), 1);
    EXPECT_EQ(Number(parameters, "levelsCompletedSinceLastAdWatched"), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(Number(parameters, "maxECPMValue")), 2.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Number(parameters, "lifetimeAverageECPMValue")), 2.0f);
    // The average is stored together with the number of ads it covers, which a later load needs to
    // weigh itself in.
    EXPECT_EQ(rig.settings->state->AdValueData->LifetimeAverageAdCount, 2);
    ASSERT_EQ(rig.settings->state->Entries->size(), 1u)
        << "the level start made the day, the video counted on it";
    EXPECT_EQ(rig.settings->state->Entries->front().AdsWatchedThisDay, 1);
}

// Builds the storage over a movable date and counts videos per active day. A day nobody played has
// no entry and so takes up none of the seven places.
TEST(AdsTargetingTest, ActiveDaysAreThoseWithALevelOrAVideoAndOnlyTheLastSevenCountAndStay) {
    auto settings = std::make_shared<Settings>();
    auto days = std::make_shared<Days>();
    auto progression = std::make_shared<Progression>();
    auto storage = std::make_shared<AdsStorage>(settings, days, progression);
    AdsWatchedLastActiveDays watched(storage);
    // A video before any level that day makes the day's entry with 1.
    storage->RegisterAdSeenToday();
    ASSERT_EQ(settings->state->Entries->size(), 1u);
    EXPECT_EQ(settings->state->Entries->front().AdsWatchedThisDay, 1);
    storage->RegisterTodayAsActiveDay(); // the day exists already: nothing
    EXPECT_EQ(settings->state->Entries->size(), 1u);
    // Day 1 has one video; days 3 to 10 are played with two videos each; day 2 is not played.
    for (int day = 3; day <= 10; ++day) {
        // Each of these eight days is entered by the active-day call, and the two videos then
        // raise its count to 2. With day 1 that makes 9 entries, as registering doesn't trim.
        days->day = day;
        storage->RegisterTodayAsActiveDay();
        storage->RegisterAdSeenToday();
        storage->RegisterAdSeenToday();
    }
    EXPECT_EQ(settings->state->Entries->size(), 9u);
    // How many saves the registrations made is left open; just the difference from here on is
    // checked.
    const int savesBefore = settings->saves;
    // Calculating also changes the state: it sums the newest seven entries, 7 x 2 = 14, drops the
    // older two (days 1 and 3) and saves.
    EXPECT_EQ(watched.Calculate(7), 14) << "days 4 to 10";
    ASSERT_EQ(settings->state->Entries->size(), 7u) << "the history is trimmed to seven active days";
    EXPECT_EQ(settings->state->Entries->front().Day, System::DateTime(2026, 3, 4, System::DateTimeKind::Utc));
    EXPECT_EQ(settings->saves, savesBefore + 1);
    EXPECT_EQ(watched.Calculate(7), 14);
    EXPECT_EQ(settings->saves, savesBefore + 1) << "nothing to trim: no save";
}

// A stored level of 0 reads as no video at all, hence -1 for 0 then 8. Going from 9 down to 4
// would give -5 and is held at 0, so a lowered progression isn't confused with the -1 answer.
TEST(AdsTargetingTest, LevelsSinceTheLastVideoNeverGoNegativeAndAVideoAtProgressionZeroCountsAsNone) {
    struct Case {
        std::int32_t levelAtVideo;
        std::int32_t levelNow;
        std::int32_t expected;
    };
    const std::vector<Case> cases{{0, 8, -1}, {5, 9, 4}, {5, 5, 0}, {9, 4, 0}};
    for (const Case& c : cases) {
        // Fresh settings for each case keep the level stored by the previous case from leaking
        // into this one.
        auto settings = std::make_shared<Settings>();
        auto progression = std::make_shared<Progression>();
        auto storage = std::make_shared<AdsStorage>(settings, std::make_shared<Days>(), progression);
        progression->level = c.levelAtVideo;
        // Registering the video stores the level of this moment, so the first level has to be set
        // before this call and the second after it.
        storage->RegisterAdSeenToday();
        progression->level = c.levelNow;
        EXPECT_EQ(LevelsPlayedSinceLastAdWatched(storage, progression).Calculate(), c.expected)
            << c.levelAtVideo << " then " << c.levelNow;
    }
}

// Builds a saved copy whose list can be recognised later: each entry carries ten times the list's
// length, so three entries hold 30 apiece. The days run from 1 January onward.
State Copy(std::size_t entries, std::int32_t level, float max, float average, std::int32_t count) {
    State state;
    for (std::size_t i = 0; i < entries; ++i)
        state.Entries->push_back(
            {System::DateTime(2026, 1, static_cast<int>(i) + 1), static_cast<int>(10 * entries)});
    state.LevelForLastAdWatched = level;
    state.AdValueData = std::make_shared<AdValueData>(AdValueData{max, average, count});
    return state;
}

// Each field is merged by its own rule, so the result can mix copies. The level and the maximum
// are the highest found, the list is the longest, and the average comes with its count from the
// copy covering the most ads. In the last case the list comes from last (5 entries), but the
// average 7 from newest, which covers 6 ads against 5 and 2.
TEST(AdsTargetingTest, MergingKeepsTheLongestHistoryTheHighestLevelAndTheBestCoveredAverage) {
    struct Case {
        const char* name;
        State current;
        State newest;
        std::optional<State> last;
        std::size_t entries; // the winner's entry count, which also marks it
        std::int32_t level;
        float max;
        float average;
        std::int32_t count;
    };
    const std::vector<Case> cases{
        {"equal counts without last keep newest's list", Copy(2, 3, 1, 1, 1), Copy(2, 5, 4, 2, 1),
         std::nullopt, 2, 5, 4, 2, 1},
        {"current longer and better covered", Copy(3, 7, 6, 3, 5), Copy(2, 5, 4, 2, 1), std::nullopt, 3, 7, 6,
         3, 5},
        {"with last: current must beat both", Copy(3, 1, 1, 1, 1), Copy(1, 2, 2, 2, 1), Copy(3, 9, 8, 5, 4),
         3, 9, 8, 5, 4},
        {"with last: newest wins a tie with last", Copy(1, 1, 1, 1, 9), Copy(4, 2, 2, 2, 6),
         Copy(4, 3, 3, 3, 5), 4, 3, 3, 1, 9},
        {"with last: newest's average when it covers more than last", Copy(1, 1, 1, 1, 2),
         Copy(2, 2, 2, 7, 6), Copy(5, 3, 3, 3, 5), 5, 3, 3, 7, 6},
    };
    for (const Case& c : cases) {
        State merged = c.current;
        // The merge overwrites the object it is called on, so it works on a copy of the case. A
        // null pointer means there is no last copy to compare with.
        merged.MergeFromOther(&c.newest, c.last ? &*c.last : nullptr);
        ASSERT_EQ(merged.Entries->size(), c.entries) << c.name;
        // The first entry's mark is checked besides the length, so a list pieced together to the
        // right length from other entries would fail.
        EXPECT_EQ(merged.Entries->front().AdsWatchedThisDay, static_cast<int>(10 * c.entries)) << c.name;
        EXPECT_EQ(merged.LevelForLastAdWatched, c.level) << c.name;
        EXPECT_FLOAT_EQ(merged.AdValueData->MaxAdValue, c.max) << c.name;
        // The average is taken over whole and not blended: counts 3, 5 with 1 and 2, 1 yield 3
        // with 5.
        EXPECT_FLOAT_EQ(merged.AdValueData->LifetimeAverageAdValue, c.average) << c.name;
        EXPECT_EQ(merged.AdValueData->LifetimeAverageAdCount, c.count) << c.name;
    }
}

// The four keys ride on the configuration request the game already sends.
class AdsTargetingAgainstTheFakeBackendTest : public ::testing::Test {
protected:
    // One object plays both configuration roles and is therefore passed to the builder twice. It
    // ignores updates and keeps reporting version 1.
    class Configuration final : public KorvaneModules::Configuration::IConfigurationRepository,
                                public KorvaneModules::Configuration::IConfigurationUpdateController {
    public:
        std::int32_t GetVersion() override { return 1; }
        Engine::Signal<>& ConfigurationUpdated() override { return updated; }
        void Update(const Hashtable&) override {}
        void ResetRepository() override {}
        Engine::Signal<> updated;
    };

    // The builder takes world and configuration, so both must stay declared above it: members are
    // built in declaration order, whatever the initializer list says.
    AdsTargetingAgainstTheFakeBackendTest()
        : builder(world.synchronization->cloudSynchronizer, world.factory, world.targeting, configuration,
                  configuration) {
        settings->state->LevelForLastAdWatched = 4;
        // This entry is two months older than the stub's date of 1 March, yet its 3 videos still
        // count, because the window is made of active days and not calendar days.
        settings->state->Entries->push_back({System::DateTime(2026, 1, 1), 3});
        progression->level = 10;
        auto storage = std::make_shared<AdsStorage>(settings, std::make_shared<Days>(), progression);
        // The provider and both calculators share one storage, so they answer from the same state.
        world.targeting->RegisterTargetingParametersProvider(std::make_shared<AdsTargetingParametersProvider>(
            std::make_shared<AdsWatchedLastActiveDays>(storage),
            std::make_shared<LevelsPlayedSinceLastAdWatched>(storage, progression), storage));
    }
    // Collects the targeting object of each configuration request, in the order the backend lists
    // them. A request whose body can't be read or has no such object is left out, so the size
    // counts requests that really carried targeting.
    std::vector<Hashtable> TargetingSent() const {
        std::vector<Hashtable> sent;
        for (const auto& request : world.backend.Requests()) {
            if (request.path != "/game/v4/configuration/get") continue;
            const auto body = JsonText::Read(request.body);
            const auto* targeting =
                body && body->AsObject() ? body->AsObject()->Find("targetingParameters") : nullptr;
            // The table is copied because the parsed body it belongs to ends with this loop step.
            if (targeting && targeting->AsObject()) sent.push_back(*targeting->AsObject());
        }
        return sent;
    }

    SyncTests::SyncWorld world;
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    KorvaneModules::CloudConfiguration::CloudConfigurationSystemBuilder builder;
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
};

TEST_F(AdsTargetingAgainstTheFakeBackendTest, TheFourKeysArriveInTheConfigurationRequestBody) {
    world.backend.SetConfiguration(1, "{}");
    ASSERT_TRUE(world.Pass());
    const auto sent = TargetingSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Number(sent[0], "adsWatchedLast7ActiveDays"), 3);
    // Level 10 now minus level 4 at the last video.
    EXPECT_EQ(Number(sent[0], "levelsCompletedSinceLastAdWatched"), 6);
    // The fixture seeds a level and a day but no ad revenue, so both revenue values stay at -1.
    EXPECT_EQ(Number(sent[0], "maxECPMValue"), -1);
    EXPECT_EQ(Number(sent[0], "lifetimeAverageECPMValue"), -1);
}

TEST_F(AdsTargetingAgainstTheFakeBackendTest, ADuplicatedKeyFailsOnlyTheRequestThatAskedAndTheQueueGoesOn) {
    class Duplicate final
        : public KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersProvider {
    public:
        // This key is already supplied by the provider the fixture registered, so gathering the
        // parameters meets it twice.
        Hashtable GetAdditionalTargetingParameters() override { return Hashtable{{"maxECPMValue", 1.0}}; }
    };
    // Synchronizables before and after the configuration's in the pass.
    class Counting final : public KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizable {
    public:
        KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
            return KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device;
        }
        KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency
        GetSynchronizationFrequency() override {
            return KorvaneModules::KorvaneCloud::Synchronization::SynchronizationFrequency::NewSession;
        }
        Fibers::Routine
        Synchronize(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>>) override {
            // Counted inside the routine's body, so a routine that was created but never run would
            // leave the count at 0.
            ++runs;
            co_return;
        }
        void OnNewData(std::shared_ptr<void>) override {}
        int runs = 0;
    };
    auto before = std::make_shared<Counting>();
    auto after = std::make_shared<Counting>();
    world.synchronization->cloudSynchronizer->RegisterCloudSynchronizable(before, 0);
    world.synchronization->cloudSynchronizer->RegisterCloudSynchronizable(after, 20);
    world.backend.SetConfiguration(1, "{}");
    world.targeting->RegisterTargetingParametersProvider(std::make_shared<Duplicate>());
    // The capture has to exist before the pass, since the message is logged during it.
    TestSupport::LogCapture capture;
    world.Pass();
    EXPECT_TRUE(TargetingSent().empty()) << "the configuration request was never built";
    EXPECT_TRUE(capture.Logged("Korvane Qumo Core: Key duplication when adding: maxECPMValue"));
    EXPECT_EQ(before->runs, 1);
    EXPECT_EQ(after->runs, 1) << "the rest of the pass ran";
}

} // namespace

} // namespace AdsTargetingTest
