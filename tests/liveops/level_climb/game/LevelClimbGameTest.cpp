// The level climb's game side over a real feature manager: the record access, feature data and
// events, the handler's merge and upgrade, the activation and the configuration provider, and a
// local climb run through the package composed by its builder.
#include "core/json/JsonText.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/progressor/IProgressor.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/liveops/level_climb/LevelClimbTestSupport.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LevelClimbGameTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;

namespace {

using namespace FeatureManagerTesting;
using LevelClimbTesting::Config;
using LevelClimbTesting::MakeTier;
using LevelClimbTesting::RunRoutine;
namespace LC = KorvaneModules::LevelClimb;
namespace PF = FeaturesCommon::ProgressionFeature;

// Main level progression held in plain fields that a test changes at will. The index counts from
// zero and the level number from one, so the starting index 9 is level 10, just the level
// ClientConfig requires.
struct MainLevels final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()> changed = [] {};
    std::int32_t index = 9;
    std::int32_t levels = 600;
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    // With 600 levels, index 599 is the last one to play. The index reaches 600 once that level is
    // won too, and nothing is left.
    bool CompletedAllAvailableLevels() override { return index >= levels; }
    std::int32_t NumAvailableLevels() override { return levels; }
};

// The composer holds this same object, so a test can change the fields after the composer was
// built. A minimum of 0 asks for no levels left; the test of the minimum sets 10 to bring the rule
// into play.
struct ClientConfig final : LC::ILevelClimbClientConfigProvider {
    std::int32_t level = 10;
    std::int32_t minimumLeft = 0;
    std::int32_t LevelRequired() override { return level; }
    std::int32_t MinimumLevelsRemaining() override { return minimumLeft; }
};

class LevelClimbGameTest : public FeatureManagerFixture {
protected:
    LevelClimbGameTest() {
        // A new record takes its Progression and DefaultProgression from this value, so the checks
        // below expect 1 there and not 0.
        config->progressToJoin = 1;
        // The fixture keeps ownership of the manager: the shared pointer gets an empty deleter,
        // because the usual one would delete an object that was never its own. The composer is
        // built in the constructor body, when the members passed to it already have their values.
        composer = std::make_unique<LC::LevelClimbFeatureSystemComposer>(
            std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}), settings,
            std::make_shared<LC::LevelClimbMetaDataUpgraderService>(), config, clientConfig, nullptr,
            mainLevels, nullptr);
    }
    // A level climb listed for the next 10000 seconds.
    FM::Feature Schedule(const std::string& id, bool local, std::vector<LC::LevelClimbTierData> tiers = {}) {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = id;
        feature->Type = "level-climb-tournament";
        // The start lies ten seconds back, so the feature is already running by the fixture's
        // clock when a test asks about it.
        feature->StartUnixTime = clock->now - 10;
        feature->EndUnixTime = clock->now + 10000;
        JSON::ArrayList list;
        for (const auto& tier : tiers) {
            JSON::Hashtable t;
            t.Set("Tier", tier.Tier);
            t.Set("LevelsInTier", tier.Levels);
            // The bot list is written for every tier, so a tier without a distribution carries an
            // empty "bd" rather than no key at all. A distribution that is given must name a model
            // id in each entry, since the id is dereferenced as it stands.
            JSON::ArrayList bots;
            for (const auto& b :
                 tier.BotsDistribution.value_or(std::vector<LC::LevelClimbBotsDistribution>{})) {
                JSON::Hashtable bot;
                bot.Set("bmi", *b.BotModelId);
                bot.Set("c", b.Count);
                bots.push_back(JSON::Value(std::move(bot)));
            }
            t.Set("bd", JSON::Value(std::move(bots)));
            list.push_back(JSON::Value(std::move(t)));
        }
        (*feature->MetaData)["Tiers"] = JSON::Value(std::move(list));
        (*feature->MetaData)["LocalMode"] = local;
        (*feature->MetaData)["NumberOfWinners"] = 2;
        // The constant is used rather than a number, so the listing keeps up when the meta data
        // version is raised.
        feature->MetaVersion = LC::LevelClimbMetaData::MetaDataVersion;
        // The provider gets the shared pointer and the cache is handed the object. A test that
        // alters the meta data through the returned pointer calls cache->Set again afterwards, as
        // the minimum test does for each of its cases.
        provider->available.push_back(feature);
        cache->Set(*feature);
        return feature;
    }
    // Gives the live record of the active climb, or null when none is active, so it is of use only
    // after the activator ran. Writes to its fields count: the local run below sets Progression to
    // 0 here and then reads 1 from the persisted state after the first win.
    std::shared_ptr<LC::LevelClimbFeatureInstanceData> Record() {
        auto active = Manager().GetActivatedFeature(composer->featureHandler);
        return active ? active->GetCustomInstanceData<LC::LevelClimbFeatureInstanceData>() : nullptr;
    }

    std::shared_ptr<ProfileTests::MemoryUserSettings> settings =
        std::make_shared<ProfileTests::MemoryUserSettings>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<ClientConfig> clientConfig = std::make_shared<ClientConfig>();
    std::shared_ptr<MainLevels> mainLevels = std::make_shared<MainLevels>();
    // Declared last, so it is destroyed before the settings, configs and levels it was composed
    // with.
    std::unique_ptr<LC::LevelClimbFeatureSystemComposer> composer;
};

// Nothing is scheduled, so there is no record to read. Each getter must then answer with a fixed
// default: 0 for progress and tier, -1 for the position and the join level, an empty tournament id
// and the New end state.
TEST_F(LevelClimbGameTest, WithoutAnActiveClimbReadsGiveDefaultsAndWritesAreDropped) {
    auto& state = *composer->persistedState;
    EXPECT_FALSE(state.HasInstance());
    EXPECT_EQ(state.Progression(), 0);
    EXPECT_EQ(state.PositionOnTournamentEnd(), -1);
    EXPECT_EQ(state.LevelReachedWhenJoining(), -1);
    EXPECT_EQ(state.CurrentTournamentId(), "");
    EXPECT_EQ(state.EndState(), LC::LevelClimbEndState::New);
    // The write has no record to go to. It must neither show up in the next read nor cause a save,
    // which would store a tier that belongs to no climb.
    state.SetTier(2);
    EXPECT_EQ(state.Tier(), 0);
    EXPECT_EQ(settings->saves, 0);
    // Three is the default without meta data. Schedule lists two winners, so a test can tell the
    // listed value from this fallback.
    EXPECT_EQ(composer->dataRetriever->NumberOfWinners(), 3);
    EXPECT_TRUE(composer->dataRetriever->Tiers().empty());
    EXPECT_FALSE(composer->dataRetriever->LocalMode());
}

TEST_F(LevelClimbGameTest, TheActivationWaitsForTheUnlockLevelAndTheRecordStartsAtTheJoinProgress) {
    Schedule("climb-1", true, {MakeTier(0, 3)});
    int activated = 0;
    // The counter shows that asking has no effect: ShouldActivateFeature is called twice before
    // Run, yet one activation is heard in the end.
    auto sub = composer->featureEvents->FeatureActivated().Subscribe([&] { ++activated; });
    // Index 8 is level 9, one short of the required 10; index 9 is level 10 and is enough.
    mainLevels->index = 8;
    EXPECT_FALSE(composer->activation->ShouldActivateFeature());
    mainLevels->index = 9;
    ASSERT_TRUE(composer->activation->ShouldActivateFeature());
    composer->activator->Run();
    ASSERT_TRUE(composer->activation->HasActiveFeature());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(composer->activation->FeatureID(), "climb-1");
    EXPECT_EQ(composer->activation->GetEndTime(), clock->now + 10000);

    auto record = Record();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Progression, 1);
    EXPECT_EQ(record->DefaultProgression, 1);
    // Activating a climb is not joining its tournament, so the join level is still unset. The
    // local run below sees it become 10 once the join went through.
    EXPECT_EQ(record->LevelReachedWhenJoining, -1);
    EXPECT_TRUE(composer->dataRetriever->LocalMode());
    // The listed 2 has replaced the default 3, so the retriever now reads the meta data of the
    // active feature.
    EXPECT_EQ(composer->dataRetriever->NumberOfWinners(), 2);
    ASSERT_EQ(composer->dataRetriever->Tiers().size(), 1u);

    auto& state = *composer->persistedState;
    // Saves are counted from here on, because the activation may have saved by itself. One call
    // must then cost one save: SetProgression makes it +1 and ResetProgression +2.
    const int saves = settings->saves;
    state.SetProgression(7);
    EXPECT_EQ(settings->saves, saves + 1);
    // A reset goes back to the record's DefaultProgression, here 1, and not to zero.
    state.ResetProgression();
    EXPECT_EQ(state.Progression(), 1);
    EXPECT_EQ(settings->saves, saves + 2);
}

// Twenty main levels and ten that must be left: the climb is offered up to level 11 (levels 11 to
// 20 left), not from level 12 on, nor to a player past the last level (the league's rounds are no
// main levels); the meta data's own minimum, when it gives one, holds over the module's.
TEST_F(LevelClimbGameTest, TheActivationWantsTheMinimumOfMainLevelsLeftToPlay) {
    const auto feature = Schedule("climb-1", true, {MakeTier(0, 3)});
    // The levels left are the count minus the index: index 10 leaves 20 - 10 = 10 and meets the
    // minimum of 10, index 11 leaves 9 and does not.
    mainLevels->levels = 20;
    clientConfig->level = 5;
    clientConfig->minimumLeft = 10;
    // A metaMinimum of -1 means the meta data gives none and the module's 10 applies. Zero is a
    // given value and lifts the rule altogether, which is why indexes 19 and 20 are then offered.
    struct Case {
        std::int32_t index, metaMinimum;
        bool offered;
    };
    // Index 3 leaves 17 levels, plenty, but is level 4 and below the required 5, so the unlock
    // level holds on its own. With a listed minimum of 5, index 15 leaves just 5 and passes, while
    // index 16 leaves 4 and fails.
    for (const Case c :
         {Case{10, -1, true}, Case{11, -1, false}, Case{19, -1, false}, Case{20, -1, false},
          Case{3, -1, false}, Case{19, 0, true}, Case{20, 0, true}, Case{15, 5, true}, Case{16, 5, false}}) {
        mainLevels->index = c.index;
        (*feature->MetaData)["MinimumLevelsBeforeEndOfContent"] = c.metaMinimum;
        // The changed meta data has to be handed to the cache anew before the activation is asked,
        // or the case could be judged by the minimum of the one before.
        cache->Set(*feature);
        EXPECT_EQ(composer->activation->ShouldActivateFeature(), c.offered)
            << "level index " << c.index << ", meta data minimum " << c.metaMinimum;
    }
}

TEST_F(LevelClimbGameTest, TheMergeTable) {
    // The merge and upgrade methods are called on the concrete handler. The cast is unchecked and
    // relies on the composer having made a LevelClimbFeatureHandler.
    auto handler = std::static_pointer_cast<LC::LevelClimbFeatureHandler>(composer->featureHandler);
    // Builds one side of a merge. The bucket and the join level of 40 are the same for every
    // record made here, so a case spells out the fields it is about and overrides the rest itself.
    auto make = [](std::optional<std::string> id, int progression, int tier, int previous) {
        auto d = std::make_shared<LC::LevelClimbFeatureInstanceData>();
        d->CurrentTournamentId = std::move(id);
        d->TournamentBucketId = "bucket";
        d->Progression = progression;
        d->Tier = tier;
        d->PreviousTier = previous;
        d->LevelReachedWhenJoining = 40;
        return d;
    };
    {
        // Both sides are in the same tournament, so they are merged field by field. The higher
        // progress (6 over 4) and the higher tier (2 over 1) win, whichever side they come from,
        // and a ShouldEnd set on one side is kept.
        auto local = make("T", 4, 2, 1), cloud = make("T", 6, 1, 1);
        cloud->ShouldEnd = true;
        cloud->EndState = LC::LevelClimbEndState::Won;
        cloud->LevelReachedWhenJoining = 30;
        // The two sides claimed different tournaments. The claim that matches the current id "T"
        // has to survive, otherwise the reward of the running tournament would look unclaimed
        // again.
        local->LastClaimedTournamentID = "old";
        cloud->LastClaimedTournamentID = "T";
        std::shared_ptr<LC::LevelClimbFeatureInstanceData> merged;
        handler->MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(merged->Progression, 6);
        EXPECT_EQ(merged->Tier, 2);
        EXPECT_EQ(merged->PreviousTier, 1);
        EXPECT_TRUE(merged->ShouldEnd);
        EXPECT_EQ(merged->EndState, LC::LevelClimbEndState::New) << "the local end state";
        EXPECT_EQ(*merged->CurrentTournamentId, "T");
        EXPECT_EQ(*merged->LastClaimedTournamentID, "T");
        // The result is the cloud's 30, which is also the lower of the two join levels.
        EXPECT_EQ(merged->LevelReachedWhenJoining, 30);
        EXPECT_EQ(merged->PositionOnTournamentEnd, -1);
        EXPECT_EQ(merged->DefaultProgression, 1);
    }
    {
        // The local side is in no tournament, so the cloud's tournament and progress are taken
        // over. The default progress is the exception: it comes from the configuration, not from
        // the 9 the cloud record carries.
        auto local = make(std::nullopt, 0, 0, 0), cloud = make("T", 5, 2, 1);
        cloud->DefaultProgression = 9;
        std::shared_ptr<LC::LevelClimbFeatureInstanceData> merged;
        handler->MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(*merged->CurrentTournamentId, "T");
        EXPECT_EQ(merged->Progression, 5);
        EXPECT_EQ(merged->DefaultProgression, 1) << "the configured join progress";
    }
    {
        // Two different tournaments cannot be merged, and neither side is preferred. The result is
        // an empty record, with progress 0 even though the configured join progress is 1. The
        // check accepts both a missing and an empty id.
        auto local = make("T1", 4, 2, 1), cloud = make("T2", 6, 1, 1);
        std::shared_ptr<LC::LevelClimbFeatureInstanceData> merged;
        handler->MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(merged->CurrentTournamentId.value_or(""), "");
        EXPECT_EQ(merged->Progression, 0);
        EXPECT_EQ(merged->Tier, 0);
        EXPECT_EQ(merged->PositionOnTournamentEnd, -1);
        EXPECT_EQ(merged->LevelReachedWhenJoining, -1);
    }
    // The third argument is the current tournament. Its id is returned when either side claimed
    // it; claims of other tournaments are dropped, so "a" and "b" against "T" give an empty id.
    EXPECT_EQ(LC::LevelClimbFeatureHandler::MergeLastClaimedTournamentID("a", "T", "T"), "T");
    EXPECT_EQ(LC::LevelClimbFeatureHandler::MergeLastClaimedTournamentID("T", "b", "T"), "T");
    EXPECT_EQ(LC::LevelClimbFeatureHandler::MergeLastClaimedTournamentID("a", "b", "T"), "");
}

TEST_F(LevelClimbGameTest, TheHandlerUpgradesThroughTheUpgraderAndEndsARemovedInstance) {
    auto handler = std::static_pointer_cast<LC::LevelClimbFeatureHandler>(composer->featureHandler);
    EXPECT_EQ(handler->FeatureType(), "level-climb-tournament");
    EXPECT_EQ(handler->MetaDataVersion(), 11);
    auto table = JSON::JsonText::Read(R"({"ParticipationRewards": [{"id": "Coin", "amount": 1}]})");
    // The step from version 3 to 4 puts "Inventory|" before a bare reward id. Comparing the
    // written text also pins that the amount and the table's layout come through unchanged.
    auto upgraded = handler->UpgradeMetaData(*table->AsObject(), 3, 4);
    EXPECT_EQ(JSON::JsonText::Write(JSON::Value(*upgraded)),
              R"({"ParticipationRewards":[{"id":"Inventory|Coin","amount":1}]})");
    // The last step, 10 to 11, has nothing to change in this table, so it must come out exactly as
    // it went in.
    EXPECT_EQ(JSON::JsonText::Write(JSON::Value(*handler->UpgradeMetaData(*table->AsObject(), 10, 11))),
              JSON::JsonText::Write(*table));
    FM::ActivatedFeatureInstanceData instance(
        std::make_shared<LC::LevelClimbFeatureInstanceData>(),
        std::make_shared<FM::DataClasses::FeatureInstanceActivationData>(std::make_shared<FM::FeatureData>(),
                                                                         0));
    // Removal ends the instance by moving its end time to 1, a second after the Unix epoch, so by
    // any real clock the climb is long over.
    handler->FeatureRemovedFromDashboard(instance);
    EXPECT_EQ(instance.GetFeatureData()->EndUnixTime, 1);
}

TEST_F(LevelClimbGameTest, OnlyLevelClimbActivationsAreHeard) {
    // This is the base fixture's handler, not the climb's; the other tests hide that name behind a
    // local. The manager activates its feature "other", and the climb's event must stay silent
    // because the composer's events sort activations by handler.
    Manager().RegisterFeatureHandler(handler);
    List("other", clock->now - 10, clock->now + 100);
    int heard = 0;
    auto sub = composer->featureEvents->FeatureActivated().Subscribe([&] { ++heard; });
    Manager().ActivateFeature(handler);
    EXPECT_EQ(heard, 0);
}

TEST(LevelClimbConfigProviderTest, AnEmptyTierListIsNoDataAndLoggedOnce) {
    struct Getter final : KorvaneModules::Configuration::IConfigGetter<LC::LevelClimbClientTournamentConfig> {
        std::shared_ptr<LC::LevelClimbClientTournamentConfig> config =
            std::make_shared<LC::LevelClimbClientTournamentConfig>();
        // The current pointer is returned on each call, so the test can change the config, or drop
        // it, after the provider was built.
        std::shared_ptr<LC::LevelClimbClientTournamentConfig> Get() override { return config; }
    };
    struct Features final : PF::IProgressionFeatureConfigGetter {
        std::shared_ptr<PF::ProgressionFeatureConfigEntry> entry;
        std::shared_ptr<const PF::ProgressionFeatureConfigEntry>
        TryGetConfig(const std::string& id) override {
            // Only the id "LevelClimb" finds the entry. A provider asking under another id would
            // get null and report the feature as off.
            return id == "LevelClimb" ? entry : nullptr;
        }
    };
    // Created before the provider is used, so that an error logged by the first read is captured
    // too.
    TestSupport::LogCapture log;
    auto getter = std::make_shared<Getter>();
    auto features = std::make_shared<Features>();
    LC::LevelClimbConfigProvider provider(features, getter);
    EXPECT_FALSE(provider.FeatureEnabled()) << "no entry: off";
    features->entry = std::make_shared<PF::ProgressionFeatureConfigEntry>();
    features->entry->FeatureEnabled = true;
    features->entry->UnlocksAtLevel = 5;
    EXPECT_TRUE(provider.FeatureEnabled());
    // The level comes from the feature entry, while the join progress of 1 is the default of an
    // untouched tournament config.
    EXPECT_EQ(provider.LevelRequired(), 5);
    EXPECT_EQ(provider.ProgressRequiredToJoin(), 1);
    EXPECT_TRUE(provider.Tiers().empty()) << "no list";
    EXPECT_FALSE(log.Contains("lists no tiers"));
    // A list that is there but empty is a mistake in the configuration, unlike a missing list,
    // which passed in silence just above. Two reads follow and one error must be logged, so that
    // frequent readers do not flood the log.
    getter->config->Tiers = std::vector<LC::LevelClimbTierData>{};
    EXPECT_TRUE(provider.Tiers().empty());
    EXPECT_TRUE(provider.Tiers().empty());
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1) << "logged once";
    // Without any tournament config the provider must fall back to 0 and null instead of
    // dereferencing the missing object.
    getter->config = nullptr;
    EXPECT_EQ(provider.MinimumTimeBetweenUpdates(), 0);
    EXPECT_EQ(provider.TournamentRequestCachingSettings(), nullptr);
}

// The package composed by its builder over the game side, in local mode: no network at all.
TEST_F(LevelClimbGameTest, ALocalClimbRunsThroughTheComposedPackageAndMovesUpATier) {
    // Tier 0 has three levels and two bots, so three wins finish it and the board ends up with
    // three entries. Tier 1 has five levels, which shows at the end that the tier really moved.
    Schedule("climb-1", true, {MakeTier(0, 3, {}, {{"steady", 2}}), MakeTier(1, 5), MakeTier(2, 8)});
    composer->activator->Run();
    ASSERT_TRUE(composer->activation->HasActiveFeature());
    // The activation has already stamped the record with a join progress of 1. Config and record
    // are set to 0 so that progress equals the number of wins; starting from 1, two wins would
    // fill the tier. Record() is null before Run, so this cannot come earlier.
    config->progressToJoin = 0;
    Record()->Progression = 0;
    Record()->DefaultProgression = 0;

    struct Progressor final : KorvaneModules::Progressor::IProgressor {
        std::string Type() const override { return "Levels"; }
        Engine::Signal<std::int32_t>& ProgressChanged() override { return changed; }
        Engine::Signal<std::int32_t> changed;
    };
    struct Getter final : LC::ILevelClimbProgressorGetter {
        std::shared_ptr<Progressor> progressor = std::make_shared<Progressor>();
        std::shared_ptr<KorvaneModules::Progressor::IProgressor> GetProgressor() override {
            return progressor;
        }
    };
    auto getter = std::make_shared<Getter>();
    auto bots = std::make_shared<LevelClimbTesting::Bots>();
    auto timers = std::make_shared<LevelClimbTesting::TimeTracker>();
    auto connection = std::make_shared<LevelClimbTesting::Connection>();
    // Disconnected before the system is built: a join that needed the server could not succeed
    // here.
    connection->connected = false;
    LC::LevelClimbSystemBuilder builder(
        composer->mainLevelsProgression, nullptr, nullptr, recorded, timers, getter, nullptr,
        std::make_shared<LC::LevelClimbSkinNameGetter>(), composer->activeFeatureQuerier,
        composer->featureEvents, composer->dataRetriever, composer->persistedState, composer->logger, config,
        connection, bots, nullptr,
        std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}));
    auto system = std::dynamic_pointer_cast<LC::LevelClimbSystem>(builder.Build());
    ASSERT_TRUE(system);
    // Done before the first win is raised, so that the controller listens to the progressor by
    // then.
    system->progressController->CheckAndInitializeProgressor();

    // A routine hands its results out through these holders. They are read once RunRoutine has
    // driven the join to its end.
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto error = std::make_shared<Fibers::EnumeratorResult<std::optional<std::string>>>();
    RunRoutine(system->tournamentAggregate->CloudControllerFactory()->CreateJoinController()->JoinIfNeeded(
        joined, error));
    ASSERT_TRUE(joined->value) << error->value.value_or("") << ": a local climb joins offline";
    auto state = composer->persistedState;
    // Calling rfind with position 0 is a test for a prefix. The id is the feature id "climb-1"
    // followed directly by the bucket, which starts with "local_" for a climb without a server.
    EXPECT_EQ(state->CurrentTournamentId().rfind("climb-1local_", 0), 0u);
    EXPECT_EQ(bots->journal.at(0), "init LevelClimb");
    // The bots get the time from now to the climb's end: (now + 10000) - now = 10000.
    EXPECT_EQ(bots->lastDuration, 10000) << "the climb's end on the server clock";
    // The join level is the main level number, index 9 plus one.
    EXPECT_EQ(state->LevelReachedWhenJoining(), 10);

    // Each raise reports one won level. The third fills the tier, which gives rank 1, marks the
    // tournament as to be ended and sets the end state to Won.
    for (int won = 1; won <= 3; ++won) {
        getter->progressor->changed.Raise(1);
        EXPECT_EQ(state->Progression(), won);
    }
    EXPECT_FALSE(state->HasUnsubmittedProgression()) << "the local submit went through";
    auto leaderboard = system->tournamentAggregate->Leaderboard()->Leaderboard();
    ASSERT_TRUE(leaderboard);
    EXPECT_EQ(leaderboard->Entries().size(), 3u);
    EXPECT_EQ(leaderboard->GetUserRank(), 1);
    EXPECT_TRUE(system->tournamentAggregate->Tournament()->ShouldEnd());
    EXPECT_EQ(state->EndState(), LC::LevelClimbEndState::Won);

    // The reward is claimed while the player is still in the tournament. TournamentEnded then
    // takes the player out and moves the winner from tier 0 to tier 1, so the two calls must stay
    // in this order.
    system->levelClimbRewards->ClaimTournamentReward();
    system->tournamentAggregate->Tournament()->TournamentEnded();
    EXPECT_EQ(state->Tier(), 1);
    EXPECT_EQ(state->PreviousTier(), 0);
    EXPECT_FALSE(system->tournamentAggregate->Tournament()->IsInTournament());
    EXPECT_EQ(system->tournamentAggregate->Tier()->GetLevelsInCurrentTier(), 5);
}

} // namespace

} // namespace LevelClimbGameTest
