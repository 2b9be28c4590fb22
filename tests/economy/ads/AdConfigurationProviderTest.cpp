/*
 * Tests the path from an ad configuration to the choice of what may be shown, then the install
 * time, the session handler and the composed ads system. Small fakes hold the level, the seconds
 * since install, the configuration and the life cycle, and Rig links them to the real chain: an
 * event asks for a resolve, the rules are checked against level and seconds, and the provider
 * serves the outcome. That outcome is kept between events, so a test changes the fakes first and
 * then raises a signal by level, repository, boot or timer.
 */
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "economy/ads/ActiveAdConfiguration.h"
#include "economy/ads/AdsPersistableState.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/android/ActivityManager.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Clock.h"
#include "services/analytics/InstallTime.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/ads/ScriptedTimers.h"

#include <gtest/gtest.h>

namespace AdConfigurationProviderTest {

namespace {

using namespace KorvaneModules::Ads;
using namespace KorvaneModules::Ads::Configuration;

class Level final : public IGameProgressionProvider {
public:
    std::int32_t Get() override { return level; }
    // Stores the level before raising the signal, so listeners that call Get see the new value.
    // Tests that want a level without a resolve write the field directly.
    void Set(std::int32_t value) {
        level = value;
        progressionChanged_.Raise();
    }
    std::int32_t level = 1;
};

class Fixed final : public KorvaneModules::Configuration::IConfigGetter<AdConfiguration> {
public:
    // Hands out the same object on each call, so a test can edit config in place and the chain
    // reads the edit at its next resolve.
    std::shared_ptr<AdConfiguration> Get() override { return config; }
    std::shared_ptr<AdConfiguration> config = std::make_shared<AdConfiguration>();
};

class Seconds final : public IInstallTimeForAds {
public:
    // Time has no signal here: a change to seconds goes unnoticed until something else triggers a
    // resolve.
    std::int32_t GetSecondsSinceFirstInstall() override { return seconds; }
    std::int32_t seconds = 0;
};

class Repository final : public KorvaneModules::Configuration::IConfigurationRepository {
public:
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    Engine::Signal<> updated;
};

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

// Builds a rule that needs both the level and the install time unless Or is passed. With And, a
// threshold of 0 drops out for a level or an install time that is not negative.
ConfigurationSelectionRule Rule(std::string id, std::int32_t level, std::int32_t seconds,
                                RequirementsType type = RequirementsType::And) {
    ConfigurationSelectionRule rule;
    rule.RuleId = std::move(id);
    rule.RequirementsConfiguration->LevelRequired = level;
    rule.RequirementsConfiguration->MinimumSecondsBeforeFirstAd = seconds;
    rule.RequirementsConfiguration->RequirementsType = type;
    return rule;
}

InterstitialConfiguration Interstitial(std::string rule, std::int32_t gap) {
    InterstitialConfiguration config;
    config.RuleId = std::move(rule);
    config.MinimumSecondsBetweenInterstitials = gap;
    return config;
}

// The ads composer's chain, with the triggers in the test's hands.
struct Rig {
    // Built from the inside out, as each part takes the ones before it. The fakes already exist at
    // this point, because their member initializers run before this body.
    Rig() {
        update = std::make_shared<InstallTimeRequirementUpdate>(fixed, seconds, repository, timers);
        // The life cycle is a member of the rig, so the shared pointer gets a deleter that does
        // nothing; a normal one would delete memory that it does not own.
        auto lifeCyclePtr = std::shared_ptr<LifeCycle>(&lifeCycle, [](LifeCycle*) {});
        events = std::make_shared<RequirementNeedsResolveEvent>(repository, level, update, lifeCyclePtr);
        active = std::make_shared<ActiveAdConfiguration>(
            fixed, std::make_shared<RequirementsConfigurationResolver>(seconds, level), events);
        provider = std::make_shared<AdConfigurationProvider>(active);
        // The callback holds this, so a rig has to stay where it was built and must not be copied
        // or moved while subscribed.
        changed = provider->OnConfigurationChanged().Subscribe([this] { ++changes; });
    }
    std::shared_ptr<Fixed> fixed = std::make_shared<Fixed>();
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::shared_ptr<Seconds> seconds = std::make_shared<Seconds>();
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<TestSupport::ScriptedTimers> timers = std::make_shared<TestSupport::ScriptedTimers>();
    // Declared ahead of the parts that hold a pointer to it, so it is destroyed after them. For
    // the same reason the subscription comes after the provider and ends first.
    LifeCycle lifeCycle;
    std::shared_ptr<InstallTimeRequirementUpdate> update;
    std::shared_ptr<RequirementNeedsResolveEvent> events;
    std::shared_ptr<ActiveAdConfiguration> active;
    std::shared_ptr<AdConfigurationProvider> provider;
    Engine::Subscription changed;
    int changes = 0;
};

TEST(AdConfigurationProviderTest, TheLastListedConfigurationWhoseRuleIsMetIsActive) {
    struct Case {
        std::int32_t level;
        std::int32_t secondsSinceInstall;
        std::int32_t expectedGap; // -1: none active
    };
    // Level 60 meets "Day" through the level alone and 86400 s through the time alone, while 86399
    // s at level 1 meets nothing. At level 10 the gap goes from 10 at 599 s to 5 at 600 s, and to
    // 60 at 3600 s, as "Ten" and then "Hour" come into force.
    const std::vector<Case> cases{
        {5, 0, -1},     {20, 0, 10},  {30, 0, 30},   {49, 0, 30},   {60, 0, 50},    {1, 86400, 50},
        {1, 86399, -1}, {10, 600, 5}, {10, 599, 10}, {10, 3599, 5}, {10, 3600, 60}, {-1, -5, -1},
    };
    Rig rig;
    rig.fixed->config->ConfigurationSelectionRules = std::vector<ConfigurationSelectionRule>{
        Rule("A", 10, 0), Rule("B", 30, 0), Rule("Day", 50, 86400, RequirementsType::Or),
        Rule("Hour", 5, 3600), Rule("Ten", 10, 600)};
    // "Hour" is listed last but its And needs an hour: "Ten" decides before it.
    rig.fixed->config->InterstitialConfigurations = std::vector<InterstitialConfiguration>{
        Interstitial("A", 10),   Interstitial("B", 30),  Interstitial("Missing", 99),
        Interstitial("Day", 50), Interstitial("Ten", 5), Interstitial("Hour", 60)};
    for (const Case& c : cases) {
        // The seconds go first because Set triggers the resolve; the other way round, the level
        // would be judged with the seconds of the previous case.
        rig.seconds->seconds = c.secondsSinceInstall;
        rig.level->Set(c.level);
        auto active = rig.provider->GetActiveInterstitialConfig();
        EXPECT_EQ(active ? active->MinimumSecondsBetweenInterstitials : -1, c.expectedGap)
            << "level " << c.level << ", " << c.secondsSinceInstall << " s";
    }
}

TEST(AdConfigurationProviderTest, OnlyTheActiveRuleNamesThePlacementsItOffers) {
    Rig rig;
    rig.fixed->config->ConfigurationSelectionRules =
        std::vector<ConfigurationSelectionRule>{Rule("Start", 0, 0), Rule("Late", 40, 0)};
    RewardedVideoRuleMatch start;
    start.RuleId = "Start";
    start.RewardedVideoContextConfigurationsNames = std::vector<std::string>{"Aftermath", "Lives"};
    RewardedVideoRuleMatch late;
    late.RuleId = "Late";
    late.RewardedVideoContextConfigurationsNames = std::vector<std::string>{"LateLives"};
    rig.fixed->config->RewardedVideoConfigurations = std::vector<RewardedVideoRuleMatch>{start, late};
    auto context = [](std::string name, std::string group, std::int32_t coolDown) {
        RewardedVideoContextConfiguration config;
        config.Name = std::move(name);
        config.RewardedVideoContext = std::move(group);
        config.CoolDownInSeconds = coolDown;
        return config;
    };
    // The two strings play different parts: a rule lists entries by the first, the name, while the
    // provider is asked for the second, the context. "Lives" and "LateLives" share the context
    // "OutOfLives", so the active rule decides which cool-down is served.
    rig.fixed->config->RewardedVideoContextConfiguration = std::vector<RewardedVideoContextConfiguration>{
        context("Aftermath", "Aftermath", 1), context("Lives", "OutOfLives", 2),
        context("LateLives", "OutOfLives", 3), context("Shopless", "Shop", 4)};
    EXPECT_EQ(rig.provider->GetRewardedVideoPlacementConfig("OutOfLives"), nullptr); // before the boot
    rig.lifeCycle.BootWasCompleted();
    EXPECT_EQ(rig.provider->GetRewardedVideoPlacementConfig("OutOfLives")->CoolDownInSeconds, 2);
    EXPECT_EQ(rig.provider->GetRewardedVideoPlacementConfig("Shop"), nullptr); // configured, never named
    // From level 40 both rules are met and "Late", listed last, replaces "Start" as a whole. The
    // placement lists are not merged, so "Aftermath" is no longer offered.
    rig.level->Set(40);
    EXPECT_EQ(rig.provider->GetRewardedVideoPlacementConfig("OutOfLives")->CoolDownInSeconds, 3);
    EXPECT_EQ(rig.provider->GetRewardedVideoPlacementConfig("Aftermath"), nullptr);
}

TEST(AdConfigurationProviderTest, NothingIsActiveBeforeTheBootAndAChangeIsAnnouncedOncePerNewChoice) {
    Rig rig;
    rig.fixed->config->ConfigName = "Default";
    rig.fixed->config->ConfigurationSelectionRules =
        std::vector<ConfigurationSelectionRule>{Rule("A", 10, 0), Rule("B", 30, 0)};
    rig.fixed->config->InterstitialConfigurations =
        std::vector<InterstitialConfiguration>{Interstitial("A", 10), Interstitial("B", 30)};
    // Written to the field, not through Set, so no event fires and the provider still has nothing
    // to serve.
    rig.level->level = 20;
    EXPECT_EQ(rig.provider->GetAdsConfigData(), nullptr);
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig(), nullptr);

    rig.lifeCycle.BootWasCompleted();
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig()->MinimumSecondsBetweenInterstitials, 10);
    EXPECT_EQ(rig.changes, 1);
    // Level 29 triggers a resolve, but it ends at "A" again, so the count stays at 1. Only
    // reaching "B" at level 30 raises it to 2.
    rig.level->Set(29);
    EXPECT_EQ(rig.changes, 1);
    rig.level->Set(30);
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig()->MinimumSecondsBetweenInterstitials, 30);
    EXPECT_EQ(rig.changes, 2);
    rig.level->Set(31);
    EXPECT_EQ(rig.changes, 2);

    // New values under the same name and rule ids are read at once, but announce nothing.
    rig.fixed->config->InterstitialConfigurations =
        std::vector<InterstitialConfiguration>{Interstitial("A", 10), Interstitial("B", 45)};
    rig.repository->updated.Raise();
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig()->MinimumSecondsBetweenInterstitials, 45);
    EXPECT_EQ(rig.changes, 2);
    // The configuration name is part of what is compared, so a new name is announced even though
    // level and rule ids stay the same.
    rig.fixed->config->ConfigName = "Winter";
    rig.repository->updated.Raise();
    EXPECT_EQ(rig.changes, 3);
    EXPECT_EQ(rig.provider->GetAdsConfigData()->ActiveConfigurationData.ConfigName, "Winter");
}

TEST(AdConfigurationProviderTest, TheInstallTimeTimerAimsAtTheLastThresholdStillAheadPlusOneSecond) {
    struct Case {
        std::vector<std::int32_t> thresholds;
        std::int32_t secondsSinceInstall;
        std::int32_t expectedTimer; // -1: none
    };
    // A threshold of 7200 s seen at 60 s gives 7200 - 60 + 1 = 7141. In the second row 600 is
    // listed last, which gives 541, so position in the list counts and not size. A threshold that
    // has just been reached, as 7200 at 7200, is no longer ahead.
    const std::vector<Case> cases{
        {{600, 7200}, 60, 7141}, {{7200, 600}, 60, 541}, {{600, 7200}, 7200, -1},
        {{600, 7200}, 7199, 2},  {{0, 0}, 0, -1},        {{3600}, 600, 3001},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that no timer of the previous case can answer for this one.
        Rig rig;
        std::vector<ConfigurationSelectionRule> rules;
        for (std::int32_t threshold : c.thresholds)
            rules.push_back(Rule("R", 0, threshold));
        rig.fixed->config->ConfigurationSelectionRules = rules;
        rig.seconds->seconds = c.secondsSinceInstall;
        rig.repository->updated.Raise(); // the rig's own watcher scheduled before the rules existed
        EXPECT_EQ(rig.timers->Duration(InstallTimeRequirementUpdate::TIMER_KEY), c.expectedTimer)
            << c.secondsSinceInstall << " s";
    }
}

TEST(AdConfigurationProviderTest, PassingAnInstallTimeThresholdActivatesTheRuleWithoutAnyOtherEvent) {
    Rig rig;
    rig.fixed->config->ConfigurationSelectionRules =
        std::vector<ConfigurationSelectionRule>{Rule("Hour", 5, 3600)};
    rig.fixed->config->InterstitialConfigurations =
        std::vector<InterstitialConfiguration>{Interstitial("Hour", 60)};
    // The level is already high enough, so the install time alone holds the rule back and only
    // time can bring it into force.
    rig.level->level = 10;
    rig.seconds->seconds = 600;
    rig.repository->updated.Raise();
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig(), nullptr);
    EXPECT_EQ(rig.timers->Duration(InstallTimeRequirementUpdate::TIMER_KEY), 3001);

    rig.timers->AddTimer("SomethingElse", 5);
    rig.timers->Expire("SomethingElse");
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig(), nullptr);

    // 600 s plus the timer's 3001 s is 3601 s. Expire fires the timer but does not move this fake,
    // so the seconds have to be set by hand first.
    rig.seconds->seconds = 3601;
    rig.timers->Expire(InstallTimeRequirementUpdate::TIMER_KEY);
    EXPECT_EQ(rig.provider->GetActiveInterstitialConfig()->MinimumSecondsBetweenInterstitials, 60);
    EXPECT_EQ(rig.timers->Duration(InstallTimeRequirementUpdate::TIMER_KEY), -1); // nothing left ahead
}

TEST(AdConfigurationProviderTest, UnlockLevelsAreTheLowestLevelAnEntryOfTheFormatAsksFor) {
    AdConfiguration config;
    config.ConfigurationSelectionRules = std::vector<ConfigurationSelectionRule>{
        Rule("Low", 3, 99999, RequirementsType::Or), Rule("High", 12, 0)};
    config.InterstitialConfigurations =
        std::vector<InterstitialConfiguration>{Interstitial("High", 1), Interstitial("Low", 1)};
    RewardedVideoRuleMatch rewarded;
    rewarded.RuleId = "High";
    RewardedVideoRuleMatch unknown;
    unknown.RuleId = "NoSuchRule";
    config.RewardedVideoConfigurations = std::vector<RewardedVideoRuleMatch>{rewarded, unknown};
    // Works on a bare configuration, with no rig, no resolve and no current level. "Low" and
    // "High" both back interstitials, so the lower level of 3 counts. The entry with an unknown
    // rule id is passed over and leaves 12 for rewarded videos.
    const AdsConfigData data = ComputeAdsConfigData(config, {});
    EXPECT_EQ(data.UnlockData.LevelToUnlockInterstitials, 3); // type and install time play no part
    EXPECT_EQ(data.UnlockData.LevelToUnlockRewardedVideos, 12);
    // With no banner entry the result is the largest 32-bit value, a level that no player gets
    // past.
    EXPECT_EQ(data.UnlockData.LevelToUnlockBanners, 2147483647);
}

TEST(AdConfigurationProviderTest, ShowConfigurationWritesTheActiveNameAndRuleIds) {
    Rig rig;
    rig.fixed->config->ConfigName = "Default";
    rig.fixed->config->ConfigurationSelectionRules = std::vector<ConfigurationSelectionRule>{Rule("A", 0, 0)};
    RewardedVideoRuleMatch rewarded;
    rewarded.RuleId = "A";
    rewarded.RewardedVideoContextConfigurationsNames = std::vector<std::string>{"x", "y"};
    rig.fixed->config->RewardedVideoConfigurations = std::vector<RewardedVideoRuleMatch>{rewarded};
    rig.fixed->config->InterstitialConfigurations =
        std::vector<InterstitialConfiguration>{Interstitial("A", 1)};
    // The boot has to come first, as the command prints the active choice and not the
    // configuration as a whole.
    rig.lifeCycle.BootWasCompleted();
    ConfigurationConsoleCommands::InjectDependencies(rig.active);
    // Capturing starts after the setup, and the filter below drops other categories, so the exact
    // comparison covers only the lines for ads.
    TestSupport::LogCapture log;
    ConfigurationConsoleCommands::ShowConfiguration();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.category == "Ads") lines.push_back(line.message);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Configuration name: Default",
                                        "Configuration details: \nRewarded Video RuleId: A (2 placements)\n"
                                        "Interstitial RuleId: A\nBanner RuleId: ---"}));
}

// Stands for the install time that the device reports, from which the persisted stamp is made;
// Seconds above replaces the finished ads value instead.
class FixedInstallTime final : public KorvaneModules::Analytics::IInstallTime {
public:
    std::int32_t GetSecondsSinceFirstInstall() override { return seconds; }
    std::int32_t seconds = 0;
};

class AdsState final : public Korvane::IUserSettingsGetter<AdsPersistableState> {
public:
    // Returns the shared object itself, so a stamp written through one InstallTimeForAds is seen
    // by the test and by a second one built on the same state.
    std::shared_ptr<AdsPersistableState> Get() override { return state; }
    std::shared_ptr<AdsPersistableState> state = std::make_shared<AdsPersistableState>();
};

class CountingSettings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

TEST(InstallTimeForAdsTest, TheFirstRunStampsTheDeviceInstallTimeOnceAndCountsFromIt) {
    auto clock = std::make_shared<System::FakeClock>(
        System::DateTime(2024, 5, 1, 10, 0, 0, System::DateTimeKind::Utc));
    auto device = std::make_shared<FixedInstallTime>();
    // 90 seconds before 10:00:00 is 09:58:30, the stamp expected below.
    device->seconds = 90;
    auto state = std::make_shared<AdsState>();
    auto settings = std::make_shared<CountingSettings>();
    InstallTimeForAds installTime(device, state, settings, clock);
    installTime.Initialize();
    EXPECT_EQ(state->state->PersistedInstallTime, "2024-05-01 09:58:30");
    EXPECT_EQ(settings->saves, 1);
    installTime.Initialize(); // stamped already: kept
    EXPECT_EQ(settings->saves, 1);

    // The stamp already lies 90 s back, so 10.9 s more makes 100.9, which is cut to 100.
    clock->Advance(System::TimeSpan::FromMilliseconds(10'900));
    EXPECT_EQ(installTime.GetSecondsSinceFirstInstall(), 100); // whole seconds, truncated
    // A device clock set before the install time reads negative, so even 0 s with And is unmet.
    clock->SetUtcNow(System::DateTime(2024, 5, 1, 9, 58, 0, System::DateTimeKind::Utc));
    EXPECT_EQ(installTime.GetSecondsSinceFirstInstall(), -30);
    RequirementsConfigurationResolver resolver(
        std::make_shared<InstallTimeForAds>(device, state, settings, clock), std::make_shared<Level>());
    // UpdateData runs first, so the check works with level 1 and -30 seconds. The level satisfies
    // 0, but the time does not, and And needs both.
    resolver.UpdateData();
    EXPECT_FALSE(resolver.MeetsRequirement(*Rule("Zero", 0, 0).RequirementsConfiguration));

    // A stamp that cannot be read counts as 0 seconds since install and is logged, with no
    // exception for the caller.
    state->state->PersistedInstallTime = "yesterday";
    TestSupport::LogCapture log;
    EXPECT_EQ(installTime.GetSecondsSinceFirstInstall(), 0);
    EXPECT_FALSE(log.Lines().empty());
}

TEST(InstallTimeForAdsTest, TheSettingsMergeKeepsTheEarliestInstallTimeAndAnEmptyOneCountsAsNow) {
    struct Case {
        std::optional<std::string> own, newest, last;
        std::string expected;
    };
    // The earliest readable time wins whichever of the three holds it: newest in the first row,
    // last in the fifth. In the fourth row own has no time and newest is unreadable, so last
    // decides.
    const std::vector<Case> cases{
        {"2024-05-01 10:00:00", "2023-12-24 08:30:00", std::nullopt, "2023-12-24 08:30:00"},
        {"2024-05-01 10:00:00", "", std::nullopt, "2024-05-01 10:00:00"},
        {"", "", std::nullopt, "2024-06-01 12:00:00"},
        {std::nullopt, "garbage", "2024-01-02 03:04:05", "2024-01-02 03:04:05"},
        {"2024-05-01 10:00:00", "2024-05-02 10:00:00", "2024-04-30 23:59:59", "2024-04-30 23:59:59"},
    };
    // The clock stands still, so a merge that falls back on the present has an exact expected
    // text.
    const System::FakeClock clock(System::DateTime(2024, 6, 1, 12, 0, 0, System::DateTimeKind::Utc));
    for (const Case& c : cases) {
        AdsPersistableState own{c.own}, newest{c.newest}, last{c.last};
        // The last state may be missing and is then passed as null. The merge writes its result
        // into own and leaves the winner there.
        own.MergeFromOther(&newest, c.last ? &last : nullptr, clock);
        EXPECT_EQ(own.PersistedInstallTime, c.expected) << own.PersistedInstallTime.value_or("");
    }
}

TEST(SessionHandlerTest, TheFactorysHandlerForwardsEachPushAndPopToTheActivityAndTheNullOneNothing) {
    // The activity's counters are static and the expected numbers are absolute, so they hold only
    // when both counters start from zero.
    auto handler = SessionHandlerFactory::Create();
    handler->PushIgnoreNextOnResumeEventIfNoNewIntent();
    handler->PushIgnoreNextOnResumeEventIfNoNewIntent();
    EXPECT_EQ(Android::ActivityManager::IgnoreNextOnResumeCount(), 2);
    handler->PopIgnoreNextOnResumeEventIfNoNewIntent();
    // A pop is only queued at first: the count still reads 2 at the end of the test, while one pop
    // is pending.
    EXPECT_EQ(Android::ActivityManager::PendingPops(), 1); // lowered a frame later
    NullSessionHandler none;
    none.PushIgnoreNextOnResumeEventIfNoNewIntent();
    none.PopIgnoreNextOnResumeEventIfNoNewIntent();
    EXPECT_EQ(Android::ActivityManager::IgnoreNextOnResumeCount(), 2);
    EXPECT_EQ(Android::ActivityManager::PendingPops(), 1);
}

TEST(AdsSystemComposerTest, EachPresenterIsItsOwnEventSetAndNoneCanShowBeforeTheBoot) {
    KorvanePrefsExtensions::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    // Stored preferences outlast a single test, so they are cleared before the composer is built
    // and again at the end; values left by another test could otherwise reach it.
    Engine::PlayerPrefs::DeleteAll();
    // Declared before the composer, so it outlives it; the composer's pointer does not own it.
    LifeCycle lifeCycle;
    // The life cycle is the only argument that is not null, so building the composer and asking
    // the questions below must work without the other services.
    AdsSystemComposer composer(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, std::shared_ptr<LifeCycle>(&lifeCycle, [](LifeCycle*) {}));
    // Comparing shared pointers compares addresses, so this shows that the presenter and the event
    // set are one object. Listeners on the event set therefore hear the presenter itself.
    EXPECT_EQ(std::dynamic_pointer_cast<IRewardedVideoEvents>(composer.rewardedVideoPresenter),
              composer.rewardedVideoEvents);
    EXPECT_EQ(std::dynamic_pointer_cast<IInterstitialEvents>(composer.interstitialPresenter),
              composer.interstitialEvents);
    EXPECT_EQ(std::dynamic_pointer_cast<IBannerEvents>(composer.bannerPresenter), composer.bannerEvents);
    // The boot signal is never raised here, so no configuration has been resolved and each
    // question gets a refusal or null.
    EXPECT_FALSE(composer.rewardedVideoPresenter->IsPlacementEnabled({"Aftermath"}));
    EXPECT_FALSE(composer.interstitialPresenter->InterstitialRequirementsAreMet());
    EXPECT_EQ(composer.adConfigurationProvider->GetAdsConfigData(), nullptr);
    Engine::PlayerPrefs::DeleteAll();
}

} // namespace

} // namespace AdConfigurationProviderTest
