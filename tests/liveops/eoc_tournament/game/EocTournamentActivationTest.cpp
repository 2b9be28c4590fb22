// The end-of-content activation over the real feature manager: when an instance starts, when the
// activator ends it, and what the deactivator and interaction analytics report.

#include "liveops/eoc_tournament/game/EocTournamentActivation.h"

#include "levels/main_progression/MainLevelsProgression.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

namespace EocTournamentActivationTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;
using namespace Client::EocTournament;
namespace Eoc = KorvaneModules::EocTournament;

// Drives the real activation, activator and deactivator through small fakes for level progress,
// the on/off switch, settings, notifications and bots. A test schedules an instance with Schedule,
// sets the fakes' fields, then calls Run on the activator, which starts or ends the instance from
// that state. The fakes, the clock and the manager are shared through the fixture, so loops over
// several cases end a surviving instance before they go on. CompletedAllAvailableLevels needs at
// least one available level: number 101 of 100 is complete, while number 1 of 0 is not.
struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return levelNumber - 1; }
    std::int32_t CurrentLevelNumber() override { return levelNumber; }
    bool CompletedAllAvailableLevels() override { return available > 0 && levelNumber > available; }
    std::int32_t NumAvailableLevels() override { return available; }
    std::function<void()> changed;
    std::int32_t levelNumber = 1;
    std::int32_t available = 100;
};

struct Switch final : IEocTournamentFeatureEnabledGetter {
    bool Enabled() override { return on; }
    bool on = true;
};

// Returns no stored settings and discards saves, so nothing carries over from one test to the next
// through settings.
struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override {}
};

// Interactions are kept as instance ids alone, while milestones are kept whole because their
// fields are checked one by one.
struct Notifier final : FM::Analytics::IFeatureInteractionNotifier {
    void NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& d) override {
        interacted.push_back(d.FeatureInstanceId);
    }
    void NotifyFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& d) override {
        milestones.push_back(d);
    }
    std::vector<std::string> interacted;
    std::vector<FM::Analytics::FeatureMilestoneReachedData> milestones;
};

struct Ensurer final : Eoc::IEocTournamentBotsInitializationEnsurer {
    void EnsureProperBotsInitialization() override { ++calls; }
    int calls = 0;
};

class EocActivationTest : public FeatureManagerFixture {
protected:
    EocActivationTest() {
        Manager().RegisterFeatureHandler(handler);
        // The fixture owns the manager, so this pointer carries a deleter that does nothing; an
        // ordinary one would delete the manager a second time.
        auto manager = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        activation = std::make_shared<EocTournamentActivation>(manager, handler, progression, enabled);
        activation->SetBotsInitializationEnsurer(ensurer);
        auto data = std::make_shared<EocTournamentFeatureDataProvider>(manager, handler, settings);
        rewardModel = std::make_shared<Eoc::EocTournamentRewardModel>(data);
        model = std::make_shared<Eoc::EocTournamentModel>(data, settings);
        activator = std::make_shared<EocTournamentActivator>(activation, rewardModel, model);
    }

    // A deactivated instance never comes back, so each case schedules one of its own.
    void Schedule(std::int32_t minLevel, std::int64_t endsIn = 7200, const std::string& id = "eoc-1") {
        // The window opened 10 before the present and closes endsIn after it: with the clock at
        // 1000 and endsIn 100 it spans 990 to 1100, so the instance can start at once.
        auto feature = List(id, clock->now - 10, clock->now + endsIn, 4, "eoc-tournament");
        (*feature->MetaData)["lp"] = minLevel;
        cache->Set(*feature);
    }
    // Gives the active instance's stored data, or null when none is active. Callers that
    // dereference it first assert that the instance is active.
    std::shared_ptr<EocTournamentInstanceCustomData> Record() {
        auto active = Manager().GetActivatedFeature(handler);
        return active ? active->GetCustomInstanceData<EocTournamentInstanceCustomData>() : nullptr;
    }

    // These default initializers run after the base fixture is built and before the constructor
    // body, which passes them on; the pointers without an initializer are filled in that body.
    std::shared_ptr<EocTournamentFeatureHandler> handler = std::make_shared<EocTournamentFeatureHandler>(
        std::make_shared<EocTournamentMetaDataUpgrader>(), nullptr);
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Switch> enabled = std::make_shared<Switch>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Ensurer> ensurer = std::make_shared<Ensurer>();
    std::shared_ptr<EocTournamentActivation> activation;
    std::shared_ptr<Eoc::EocTournamentRewardModel> rewardModel;
    std::shared_ptr<Eoc::EocTournamentModel> model;
    std::shared_ptr<EocTournamentActivator> activator;
};

TEST_F(EocActivationTest, AnInstanceStartsOnlyWhenEnabledPastEveryMainLevelAndAtTheMinimumLevel) {
    struct Case {
        const char* name;
        bool on;
        std::int32_t levelNumber, available, minLevel;
        bool starts;
    };
    // The first row meets all the conditions: 101 is past the 100 available levels and reaches the
    // minimum of 101. A minimum of 102 is one too high, and at level 100 of 100 the last level is
    // still to be played, although the minimum of 50 is long reached.
    const Case cases[] = {
        {"every level done, minimum reached", true, 101, 100, 101, true},
        {"every level done, below the minimum", true, 101, 100, 102, false},
        {"a main level left", true, 100, 100, 50, false},
        {"no main level at all", true, 1, 0, 0, false},
        {"switched off", false, 101, 100, 10, false},
    };
    for (const Case& c : cases) {
        enabled->on = c.on;
        progression->levelNumber = c.levelNumber;
        progression->available = c.available;
        provider->available.clear();
        Schedule(c.minLevel, 7200, c.name);
        EXPECT_EQ(activation->CanActivateFeature(), c.starts) << c.name;
        activator->Run();
        EXPECT_EQ(activation->IsActive(), c.starts) << c.name;
        // Without this the instance would still be active in the next case, and its checks would
        // see the old one.
        if (activation->IsActive()) activation->DeactivateFeature();
    }
    // Of the five cases only the first activates, so refused attempts must not reach the ensurer.
    EXPECT_EQ(ensurer->calls, 1) << "the bots are ensured once per activation";
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(500));
}

TEST_F(EocActivationTest, AfterTheEndOnlyAJoinedUnclaimedInstanceStaysActive) {
    progression->levelNumber = 101;
    struct Case {
        const char* name;
        bool joined, claimed, staysActive;
    };
    const Case cases[] = {
        {"joined, reward unclaimed", true, false, true},
        {"joined, reward claimed", true, true, false},
        {"never joined", false, false, false},
    };
    for (const Case& c : cases) {
        const std::int32_t start = clock->now;
        provider->available.clear();
        Schedule(1, 100, c.name);
        activator->Run();
        ASSERT_TRUE(activation->IsActive()) << c.name;
        if (c.joined) Record()->JoinedInstanceId = "bucket-1";
        Record()->HasClaimedTournamentReward = c.claimed;

        // The clock has not moved, so even the instance with a claimed reward has to survive this
        // run.
        activator->Run();
        EXPECT_TRUE(activation->IsActive()) << c.name << ": nothing ends while it runs";

        // The instance ends at start + 100, so start + 200 is past its end.
        clock->now = start + 200;
        provider->available.clear();
        // This holds in all three cases, including the one that stays active: being due to end is
        // not enough, and the activator's run spares the joined, unclaimed instance.
        EXPECT_TRUE(activation->ShouldDeactivate()) << c.name;
        activator->Run();
        EXPECT_EQ(activation->IsActive(), c.staysActive) << c.name;
        if (activation->IsActive()) activation->DeactivateFeature();
        clock->now = start + 1000;
    }
}

TEST_F(EocActivationTest, SwitchingTheFeatureOffEndsARunningInstanceAtTheNextRun) {
    progression->levelNumber = 101;
    Schedule(1);
    activator->Run();
    ASSERT_TRUE(activation->IsActive());
    // Joined and unclaimed is the state that outlives the end time, yet it gives no protection
    // once the switch is off.
    Record()->JoinedInstanceId = "bucket-1";
    enabled->on = false;
    activator->Run();
    EXPECT_FALSE(activation->IsActive());
}

TEST_F(EocActivationTest, TheDeactivatorRelaysBothEventsAndTheEndIsLoggedAsACompletedMilestone) {
    auto deactivator = std::make_shared<EocTournamentDeactivator>(activation);
    auto notifier = std::make_shared<Notifier>();
    EocTournamentInteractionAnalytics analytics(notifier, activation);
    int activated = 0, deactivated = 0;
    auto a = deactivator->Activated().Subscribe([&] { ++activated; });
    auto d = deactivator->Deactivated().Subscribe([&] { ++deactivated; });

    // Logged before any instance exists, to show that an interaction is still reported then; the
    // second call comes with eoc-1 active.
    analytics.LogInteraction();
    progression->levelNumber = 101;
    Schedule(1);
    activator->Run();
    analytics.LogInteraction();
    deactivator->Deactivate();

    EXPECT_EQ(activated, 1);
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(activation->IsActive());
    EXPECT_EQ(notifier->interacted, (std::vector<std::string>{"", "eoc-1"}));
    // A single milestone for a complete start and end: the two events do not log one apiece.
    ASSERT_EQ(notifier->milestones.size(), 1u);
    const auto& m = notifier->milestones[0];
    EXPECT_EQ(m.FeatureInstanceId, "eoc-1");
    // The type and the iteration are compared with optionals that hold a value, so leaving either
    // unset would fail.
    EXPECT_EQ(m.MilestoneType, std::optional<std::string>(""));
    EXPECT_EQ(m.Iteration, std::optional<std::int32_t>(0));
    EXPECT_EQ(m.Milestone, 1);
    EXPECT_TRUE(m.Completed);
}

} // namespace

} // namespace EocTournamentActivationTest
