// The battle royale over the real feature manager: when an instance starts and ends, what the rules
// package reads of it (scheduled data, saved run, events) and the handler's own answers.

#include "liveops/battle_royale/game/BattleRoyaleFeature.h"

#include "core/json/JsonText.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserSettingsStub.h"

#include <algorithm>
#include <map>
#include <typeindex>

namespace BattleRoyaleFeatureTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;
using namespace Client::BattleRoyale::Feature;
namespace Cfg = KorvaneModules::Configuration;
using KorvaneModules::BattleRoyale::BattleRoyaleConfig;
using State = KorvaneModules::BattleRoyale::BattleRoyaleProgressionState;

// Plays both the factory and the repository it hands out, so a test can change a module and the
// code under test sees the change on its next lookup.
class Configuration final : public Cfg::IConfigurationGetterFactory,
                            public Cfg::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<Cfg::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        // An aliasing pointer with an empty owner: it points at this object but does not own it
        // and will not delete it. The test's own shared pointer has to outlive whoever holds the
        // result.
        return std::shared_ptr<Cfg::IConfigurationRepositoryGetter>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // A type that was never stored gives null. The feature takes that as switched on, which
        // the last lines of the switched-off test rely on.
        auto found = modules.find(type);
        return found != modules.end() ? found->second : nullptr;
    }
    void Enable(bool on) {
        // Puts a new object in the map instead of changing the old one, so a reader that kept an
        // earlier pointer would still see the former value.
        auto config = std::make_shared<BattleRoyaleConfig>();
        config->FeatureEnabled = on;
        modules[typeid(BattleRoyaleConfig)] = config;
    }
    std::map<std::type_index, std::shared_ptr<void>> modules;
};

// Counts the local saves, which is how the tests see whether a write to the run was stored.
struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

// Keeps only the instance id and the milestone of what the handler forwards, in the order of
// arrival.
struct Interactions final : FM::Analytics::IFeatureInteractionAnalytics {
    void LogFeatureInteracted(const FM::Analytics::FeatureInteractedData& d) override {
        interacted.push_back(d.FeatureInstanceId);
    }
    void LogFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& d) override {
        milestones.push_back(d.Milestone);
    }
    std::vector<std::string> interacted;
    std::vector<std::int32_t> milestones;
};

// Scheduled data that passes the usability check: a positive reward amount, no negative progress
// or cool-down and a field of more than one. The values read back in the tests, such as 50 players
// and 7 wins, come from here.
constexpr const char* kGoodMeta = R"({"progressRequiredForCompletion": 7, "startingNumberOfPlayers": 50,
    "cooldownTimerEnabled": true, "cooldownTimeDuration": 600,
    "rewards": {"items": [{"id": "Inventory|Coin", "amount": 5000}, {"id": "Inventory|BoosterShuffle", "amount": 1}]},
    "precalculatedSettings": {"finalPlayersAmount": [{"amountOfPlayers": 3, "weight": 1}],
        "levelTypeEliminationWeights": [], "progressEliminationWeightMultipliers": {"weightMultipliers": [1, 2]}},
    "customSettings": {"_type_": "BattleRoyaleCustomSettings", "d": "dummy"}})";

// Builds the feature's composer over the manager of the base class. A test schedules an instance,
// calls Run to let the activator act, and reads the result through the composer's parts or the two
// event counters.
class BattleRoyaleFeatureTest : public FeatureManagerFixture {
protected:
    BattleRoyaleFeatureTest() {
        configuration->Enable(true);
        // The deleter does nothing because the manager is only borrowed by reference here; a
        // normal shared pointer would delete an object it does not own.
        auto manager = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        composer = std::make_unique<BattleRoyaleFeatureSystemComposer>(settings, manager, configuration,
                                                                       interactions);
        // The manager must know the handler before any instance of its type can be activated, so
        // this comes before the first Schedule.
        Manager().RegisterFeatureHandler(composer->featureHandler);
        activatedSubscription = composer->activator->FeatureActivated().Subscribe([this] { ++activations; });
        deactivatedSubscription =
            composer->activator->FeatureDeactivated().Subscribe([this] { ++deactivations; });
    }

    // A deactivated instance never comes back, so each case schedules one of its own.
    void Schedule(const std::string& id, const std::string& meta = kGoodMeta,
                  const std::string& type = "battle-royale") {
        // The instance started 10 seconds ago and has 7200 left, so it is running as soon as it is
        // listed and does not end by itself unless a test moves the clock.
        auto feature = List(id, clock->now - 10, clock->now + 7200, 3, type);
        *feature->MetaData = *KorvaneModules::JSON::JsonText::Read(meta)->AsObject();
        // Done after the metadata has been replaced, so that the entry handed to the cache carries
        // the table given by the test.
        cache->Set(*feature);
    }
    void Run() {
        // Ending comes before starting, because only one instance may run at a time: a place freed
        // here can be taken by the next instance in the same call.
        if (composer->activator->ShouldDeactivate()) composer->activator->Deactivate();
        if (composer->activator->ShouldActivate()) composer->activator->Activate();
    }
    FM::IFeatureActivation& Activation() { return *composer->activation; }

    // The initialisers of these members run before the constructor body, which already calls
    // Enable and passes them to the composer.
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Interactions> interactions = std::make_shared<Interactions>();
    std::unique_ptr<BattleRoyaleFeatureSystemComposer> composer;
    // Declared after the composer and therefore destroyed before it, so the callbacks, which
    // capture this object, are dropped while the activator still exists.
    Engine::Subscription activatedSubscription, deactivatedSubscription;
    int activations = 0, deactivations = 0;
};

// Reads the same retriever before and after the start, which shows that it looks up the active
// instance on each call and does not keep what it saw at construction.
TEST_F(BattleRoyaleFeatureTest, AScheduledInstanceStartsAndThePackageReadsItsData) {
    auto& data = *composer->featureDataRetriever;
    // Before any instance: the default record.
    EXPECT_EQ(data.GetStartingNumberOfPlayers(), 0);
    // With no active instance the numbers are 0, the timer is off and the package is empty, so
    // callers need no separate check before reading.
    EXPECT_EQ(data.GetProgressRequiredForCompletion(), 0);
    EXPECT_FALSE(data.IsCooldownTimerEnabled());
    EXPECT_EQ(data.GetCooldownTimeDuration(), 0);
    EXPECT_TRUE(data.GetRewardsPackage().Items.empty());
    EXPECT_FALSE(composer->activator->IsActive());
    EXPECT_FALSE(composer->activeFeatureQuerier->HasActiveFeature());

    Schedule("royale-1");
    Run();
    ASSERT_TRUE(composer->activator->IsActive());
    EXPECT_TRUE(composer->activeFeatureQuerier->HasActiveFeature());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(Activation().FeatureID(), "royale-1");
    // 7200 seconds were scheduled; the lower bound of 7000 leaves room for time passing in the
    // test.
    EXPECT_GT(composer->activeFeatureQuerier->GetSecondsLeft(), 7000);
    EXPECT_EQ(data.GetStartingNumberOfPlayers(), 50);
    EXPECT_EQ(data.GetProgressRequiredForCompletion(), 7);
    EXPECT_TRUE(data.IsCooldownTimerEnabled());
    EXPECT_EQ(data.GetCooldownTimeDuration(), 600);
    const auto rewards = data.GetRewardsPackage();
    ASSERT_EQ(rewards.Items.size(), 2u);
    // The id text "Inventory|Coin" is split at the bar into its domain and its name.
    EXPECT_EQ(rewards.Items[0].Id, KorvaneModules::GameItems::GameItemId("Inventory", "Coin"));
    EXPECT_EQ(rewards.Items[0].Amount, 5000);
    const auto settings = data.GetEliminationAlgorithmSettings();
    ASSERT_EQ(settings.FinalPlayersAmounts.size(), 1u);
    EXPECT_EQ(settings.FinalPlayersAmounts[0].AmountOfPlayers, 3);
    // The instance is still listed and valid, so the refusal comes from one already being active.
    EXPECT_FALSE(composer->activator->ShouldActivate()) << "one instance at a time";
}

TEST_F(BattleRoyaleFeatureTest, SwitchedOffInConfigurationARunningInstanceEndsAndNothingNewStarts) {
    Schedule("royale-1");
    Run();
    ASSERT_TRUE(composer->activator->IsActive());
    // No Run follows at once: the checks below show that the switch is read on each query, so the
    // instance counts as inactive before it has been deactivated.
    configuration->Enable(false);
    EXPECT_FALSE(composer->activator->IsActive());
    EXPECT_FALSE(composer->activeFeatureQuerier->HasActiveFeature());
    EXPECT_FALSE(composer->activeFeatureQuerier->FeatureEnabled());
    EXPECT_TRUE(composer->activator->ShouldDeactivate());
    // Ends the running instance. The start half of the call does nothing, as the feature is off.
    Run();
    EXPECT_EQ(deactivations, 1);
    // Takes royale-1 off the list, leaving royale-2 as the only candidate for the checks that
    // follow.
    provider->available.clear();
    Schedule("royale-2");
    EXPECT_FALSE(composer->activator->ShouldActivate());
    // Nothing but the configuration changes here, so the answer turning true proves that the
    // switch alone had held royale-2 back.
    configuration->modules.clear(); // no module: on
    EXPECT_TRUE(composer->activator->ShouldActivate());
}

// The refusal happens when the activator is asked, before anything is activated, so neither an
// active instance nor an activation event may appear.
TEST_F(BattleRoyaleFeatureTest, ScheduledDataARunCannotBePlayedFromKeepsTheFeatureInactiveReportedOnce) {
    const struct {
        const char* name;
        const char* meta;
    } cases[] = {
        {"no rewards",
         R"({"progressRequiredForCompletion": 7, "startingNumberOfPlayers": 50, "rewards": {"items": []}})"},
        {"negative progress", R"({"progressRequiredForCompletion": -1, "startingNumberOfPlayers": 50,
            "rewards": {"items": [{"id": "Inventory|Coin", "amount": 10}]}})"},
        {"negative cool-down", R"({"progressRequiredForCompletion": 3, "startingNumberOfPlayers": 50,
            "cooldownTimeDuration": -5, "rewards": {"items": [{"id": "Inventory|Coin", "amount": 10}]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the instance of the case before, whose faulty data would otherwise still be a
        // candidate.
        provider->available.clear();
        TestSupport::LogCapture logs;
        // The case name serves as the instance id. Reports go by id, so a shared id would silence
        // every case after the first.
        Schedule(c.name, c.meta);
        EXPECT_FALSE(composer->activator->ShouldActivate());
        // Asked again on purpose, and Run below asks a third time: three refusals, yet one report.
        EXPECT_FALSE(composer->activator->ShouldActivate());
        Run();
        EXPECT_FALSE(composer->activator->IsActive());
        const auto errors = logs.Errors();
        // Counts only the lines with the refusal's wording, so another error in the log would not
        // upset the number.
        EXPECT_EQ(
            std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("is not run") != std::string::npos; }),
            1)
            << "reported once per instance";
    }
    EXPECT_EQ(activations, 0);
}

TEST_F(BattleRoyaleFeatureTest, TheEventsHearOnlyBattleRoyaleInstances) {
    // A second feature type on the plain base data classes, enough for the manager to activate
    // something that is not a battle royale.
    struct Other final : FM::IFeatureTypeHandlerOf<FM::FeatureInstanceCustomData, FM::FeatureMetaData,
                                                   FM::FeatureTypeCustomData> {
        std::string FeatureType() const override { return "test"; }
    };
    auto other = std::make_shared<Other>();
    Manager().RegisterFeatureHandler(other);
    List("other-1", clock->now - 10, clock->now + 7200, 1, "test");
    // Goes straight through the manager, which raises its events for the foreign type; the battle
    // royale activator has to filter them out.
    Manager().ActivateFeature(other);
    Manager().DeactivateFeature(other);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(deactivations, 0);
    // The second half guards the first: the counters do move for a royale, so the zeros above were
    // not due to dead subscriptions.
    Schedule("royale-1");
    Run();
    composer->activator->Deactivate();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(deactivations, 1);
}

TEST_F(BattleRoyaleFeatureTest, TheSavedRunIsTheActiveInstancesAndEveryWriteSaves) {
    auto& state = *composer->persistedState;
    // No instance: a new run's values, and writes go nowhere.
    EXPECT_EQ(state.GetProgressionState(), State::Ready);
    EXPECT_EQ(state.GetNumberOfPlayersInCurrentRun(), 100);
    // Without an instance there is no record to write to, so the value is dropped: progress still
    // reads 0 and nothing is saved.
    state.SetProgress(4);
    EXPECT_EQ(state.GetProgress(), 0);
    EXPECT_EQ(settings->saves, 0);

    Schedule("royale-1");
    Run();
    // The record is fetched once and checked again after the setters, which shows that they change
    // the instance's own record in place.
    auto record = Manager()
                      .GetActivatedFeature(composer->featureHandler)
                      ->GetCustomInstanceData<BattleRoyaleInstanceCustomData>();
    ASSERT_NE(record, nullptr);
    // The run starts at 100 although the schedule says 50: the record's default is not filled from
    // the scheduled data.
    EXPECT_EQ(record->NumberOfPlayersInCurrentRun, 100) << "a new instance's run";
    EXPECT_TRUE(record->PlayerAmountToProgressMap->empty());
    EXPECT_EQ(record->SerializedVersion, 1);

    TestSupport::LogCapture logs;
    state.SetProgressionState(State::InProgress);
    state.SetCurrentAttempt(2);
    state.SetProgress(3);
    state.SetNumberOfPlayersInCurrentRun(40);
    state.SetRewardClaimed(true);
    state.SetReadyToClaimReward(true);
    state.SetPlayerAmountToProgressMap({50, 40, 30});
    state.SetCooldownEndUnixTime(12345);
    // Eight setters and this repeat make the nine saves expected below, so a shortcut that skips
    // unchanged values would break the count.
    state.SetProgress(3); // the same value still saves
    EXPECT_EQ(settings->saves, 9);
    EXPECT_EQ(record->ProgressionState, State::InProgress);
    EXPECT_EQ(record->CurrentAttempt, 2);
    EXPECT_EQ(record->Progress, 3);
    EXPECT_EQ(record->NumberOfPlayersInCurrentRun, 40);
    EXPECT_TRUE(record->RewardClaimed);
    EXPECT_TRUE(record->ReadyToClaimReward);
    EXPECT_EQ(*record->PlayerAmountToProgressMap, (std::vector<std::int32_t>{50, 40, 30}));
    EXPECT_EQ(state.GetCooldownEndUnixTime(), 12345);
    // The logged summary leaves out the player map and the ready flag. The cool-down in it was set
    // by the eighth write, so this full text can appear only from then on.
    EXPECT_TRUE(logs.Logged("Saved data:\nProgression State: InProgress\nProgress: 3\nNumber of players: 40\n"
                            "Current Attempt: 2\nRewards Claimed: True\nCooldown End: 12345"));
}

// Calls the handler through its untyped interface, where records travel as base pointers, and
// checks that neither a merge nor an upgrade hands back or alters the stored input.
TEST_F(BattleRoyaleFeatureTest, TheHandlerMergesIntoAFreshRecordUpgradesACopyAndForwardsInteractions) {
    auto& handler = *composer->featureHandler;
    EXPECT_EQ(handler.FeatureType(), "battle-royale");
    EXPECT_EQ(handler.MetaDataVersion(), 3);
    EXPECT_FALSE(handler.AllowMultipleFeatureInstances());

    auto local = std::make_shared<BattleRoyaleInstanceCustomData>();
    local->ProgressionState = State::InProgress;
    local->CurrentAttempt = 2;
    local->Progress = 3;
    // Starts as a copy of the local run and differs only in progress, 5 against 3, and in the
    // ready flag, so progress decides the merge.
    auto cloud = std::make_shared<BattleRoyaleInstanceCustomData>(*local);
    cloud->Progress = 5;
    cloud->ReadyToClaimReward = true;
    // The target is created first and then filled by the merge, which takes it as its first
    // argument.
    std::shared_ptr<FM::FeatureInstanceCustomData> merged = handler.UntypedNewFeatureInstanceCustomData({});
    handler.UntypedMergeFeatureInstanceStates(merged, local, cloud);
    // The cast doubles as a check that the handler created its own record type and not the plain
    // base.
    auto typed = std::dynamic_pointer_cast<BattleRoyaleInstanceCustomData>(merged);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Progress, 5) << "the further run";
    EXPECT_FALSE(typed->ReadyToClaimReward);
    EXPECT_NE(typed, cloud) << "merged into the fresh record";

    auto meta =
        KorvaneModules::JSON::JsonText::Read(R"({"rewards": {"items": [{"id": "Coin", "amount": 1}]}})");
    // A copy of the parsed table, kept to compare with after the upgrade.
    const KorvaneModules::JSON::Hashtable original = *meta->AsObject();
    // The upgrade function itself edits in place, so the handler has to work on a copy: the result
    // reads "Inventory|Coin" while the original still reads "Coin".
    auto upgraded = handler.UpgradeMetaData(original, 1, 2);
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(*(*upgraded->Find("rewards")->AsObject()->Find("items")->AsArray())[0]
                   .AsObject()
                   ->Find("id")
                   ->AsString(),
              "Inventory|Coin");
    EXPECT_EQ(*(*original.Find("rewards")->AsObject()->Find("items")->AsArray())[0]
                   .AsObject()
                   ->Find("id")
                   ->AsString(),
              "Coin")
        << "the stored table is not changed in place";

    // The notifier interface is found by a cast from the handler, so the handler has to keep
    // deriving from it.
    auto* notifier = dynamic_cast<FM::Analytics::IFeatureInteractionNotifier*>(&handler);
    ASSERT_NE(notifier, nullptr);
    FM::Analytics::FeatureInteractedData interacted;
    interacted.FeatureInstanceId = "royale-1";
    notifier->NotifyFeatureInteracted(interacted);
    FM::Analytics::FeatureMilestoneReachedData milestone;
    milestone.Milestone = 4;
    notifier->NotifyFeatureMilestoneReached(milestone);
    EXPECT_EQ(interactions->interacted, std::vector<std::string>{"royale-1"});
    EXPECT_EQ(interactions->milestones, std::vector<std::int32_t>{4});
}

} // namespace

} // namespace BattleRoyaleFeatureTest
