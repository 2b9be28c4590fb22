/*
 * Drives a level rush, a ladder of tiers that each need a number of wins and allow a limited
 * number of lost attempts, through a composed LevelRushSystem over in-memory settings, a settable
 * clock and fake configuration and assets. A typical test lists a rush, composes the system,
 * activates it and then feeds it wins and losses. Listing has to come before activation, because
 * activation looks for a scheduled feature. Results are read from three sides: the model's own
 * getters, the journal of raised events, and the saved instance data or recorded analytics. A
 * restart rebuilds the manager and the system over the same settings, so whatever is still there
 * afterwards came from persisted state.
 */
#include "liveops/level_rush/LevelRush.h"

#include "core/json/JsonText.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/level_rush/LevelRushAnalytics.h"
#include "liveops/level_rush/LevelRushCheats.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/social/user_stats/MemoryUserSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace LevelRushTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;

using namespace FeatureManagerTesting;
namespace LR = KorvaneModules::LevelRush;
namespace GI = KorvaneModules::GameItems;

// The game's side of the feature. The same instance goes to the system in Compose and to the
// manager's lookup in Saved, so both refer to one handler.
struct RushHandler final : LR::ILevelRushFeatureTypeHandler {
    std::string FeatureType() const override { return LevelRushFeatureType; }
    std::int32_t MetaDataVersion() const override { return LR::LevelRushMetaData::MetaDataVersion; }
};

// Plays both the factory and the getter it hands out. Because GetRepositoryGetter uses
// shared_from_this, an instance must be owned by a shared_ptr, as the fixture's is.
struct Configuration final : KorvaneModules::Configuration::IConfigurationGetterFactory,
                             KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                             std::enable_shared_from_this<Configuration> {
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // Only the level rush configuration is known here; a request for another type gets null.
        // The shared object itself is returned, so a test that flips FeatureEnabled later changes
        // what the running system sees.
        return type == typeid(LR::LevelRushConfig) ? config : nullptr;
    }
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return shared_from_this();
    }
    std::shared_ptr<LR::LevelRushConfig> config = std::make_shared<LR::LevelRushConfig>();
};

// One asset component whose answer a test can switch at any time; it starts out available, so
// tests that don't care about assets can ignore it.
struct Assets final : LR::ILevelRushClientAssets {
    bool AreAssetsAvailable() override { return available; }
    bool available = true;
};

// The tier's reward: `coins` coins, then one booster named after the tier.
JSON::Value Tier(std::int32_t levels, std::int32_t coins, const std::string& booster) {
    // The order of the two rewards matters: the claim test compares the unclaimed package line by
    // line, coins first and then the booster.
    JSON::ArrayList rewards{
        JSON::Value(JSON::Hashtable{{"Type", JSON::Value("Inventory|Coin")}, {"Amount", JSON::Value(coins)}}),
        JSON::Value(
            JSON::Hashtable{{"Type", JSON::Value("Inventory|" + booster)}, {"Amount", JSON::Value(1)}})};
    return JSON::Value(JSON::Hashtable{
        {"_type_", JSON::Value("LevelRushTier")},
        {"numberOfLevels", JSON::Value(levels)},
        {"rewardsPackage", JSON::Value(JSON::Hashtable{{"reward", JSON::Value(std::move(rewards))}})}});
}

// Holds the fakes a system is composed from and the helpers that drive and observe it. The fakes
// belong to the fixture and not to the system, which is what lets Restart throw a system away and
// build another over the same data.
class LevelRushTest : public FeatureManagerFixture {
protected:
    // A level rush listed for the next 1000 seconds with the given tiers (levels each) and 3 attempts.
    FM::Feature Schedule(const std::string& id, const std::vector<std::int32_t>& levels,
                         std::int32_t attempts = 3) {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = id;
        feature->Type = "level-rush-2";
        // The start lies 10 seconds back, so the rush is already running when it is listed and a
        // test can activate it without moving the clock.
        feature->StartUnixTime = clock->now - 10;
        feature->EndUnixTime = clock->now + 1000;
        JSON::ArrayList tiers;
        // Coins grow with the tier so that rewards can be told apart: levels {3, 5} give tier 0 10
        // coins and a Booster0, and tier 1 20 coins and a Booster1.
        for (std::size_t i = 0; i < levels.size(); ++i)
            tiers.push_back(
                Tier(levels[i], 10 * static_cast<std::int32_t>(i + 1), "Booster" + std::to_string(i)));
        (*feature->MetaData)["apt"] = attempts;
        (*feature->MetaData)["Tiers"] = JSON::Value(std::move(tiers));
        // The same constant that RushHandler reports, so the listed data and the handler agree on
        // the version.
        feature->MetaVersion = LR::LevelRushMetaData::MetaDataVersion;
        provider->available.push_back(feature);
        cache->Set(*feature);
        return feature;
    }
    // The package as the game composes it, over the manager that is running now.
    std::unique_ptr<LR::LevelRushSystem> Compose(bool withHandler = true) {
        // The manager is passed as a shared_ptr with a deleter that does nothing, because the
        // fixture owns it. The system therefore doesn't keep the manager alive and must be
        // destroyed before it. Without the handler a null pointer is passed in its place.
        auto system = std::make_unique<LR::LevelRushSystem>(
            recorded, settings, std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}),
            configuration, withHandler ? rush : nullptr);
        system->assetsAvailabilityRegisterer->AddAssetsAvailabilityRegisterer(assets);
        // The journal notes events as short lines in the order they are raised, across all four
        // sources, so a test can check their order as well as their values. Subscribing happens
        // after construction, so the journal starts with what the finished system raises.
        subscriptions.push_back(system->progressionEvents->FeatureProgressed().Subscribe(
            [this] { journal.push_back("progressed"); }));
        subscriptions.push_back(system->progressionEvents->FeatureRegressed().Subscribe(
            [this](std::int32_t stage) { journal.push_back("regressed " + std::to_string(stage)); }));
        subscriptions.push_back(system->progressionEvents->TierCompleted().Subscribe(
            [this](std::int32_t tier) { journal.push_back("tier " + std::to_string(tier)); }));
        subscriptions.push_back(system->rewards->TierClaimed().Subscribe(
            [this](std::int32_t tier) { journal.push_back("claimed " + std::to_string(tier)); }));
        return system;
    }
    // A new manager and package over the state the last run saved.
    std::unique_ptr<LR::LevelRushSystem> Restart(std::unique_ptr<LR::LevelRushSystem> old) {
        // The order is needed: first the subscriptions to the old system go, then the system, and
        // last the manager it points to without owning. Compose then asks Manager() again, while
        // settings, clock, provider and cache stay as they were.
        subscriptions.clear();
        old.reset();
        manager.reset();
        return Compose();
    }
    // The instance data of the active rush, or null when none is active. The tests dereference the
    // result unchecked, so they call this only while a rush is active. Writing through the pointer
    // changes the live data without going through the model.
    std::shared_ptr<LR::LevelRushInstanceCustomData> Saved() {
        auto active = Manager().GetActivatedFeature(rush);
        return active ? active->GetCustomInstanceData<LR::LevelRushInstanceCustomData>() : nullptr;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        for (const auto& e : recorded->events) {
            // rfind with position 0 can match only at the start, so this is a prefix test; events
            // recorded by other parts of the feature stack are skipped.
            if (e->EventName().rfind("levelRush", 0) != 0) continue;
            std::string line = e->EventName();
            // Values are written as JSON, so strings appear in quotes and numbers don't, as in
            // FeatureInstanceID="rush-7" CurrentProgress=3.
            for (const auto& p : e->Parameters())
                line += " " + p.name + "=" + JSON::JsonText::Write(p.value);
            lines.push_back(line);
        }
        return lines;
    }
    void Win(LR::LevelRushSystem& s, int times = 1) {
        for (int i = 0; i < times; ++i)
            s.progressionModel->LevelSucceeded();
    }
    void Lose(LR::LevelRushSystem& s, int times = 1) {
        for (int i = 0; i < times; ++i)
            s.progressionModel->LevelFailed();
    }

    std::shared_ptr<RushHandler> rush = std::make_shared<RushHandler>();
    std::shared_ptr<ProfileTests::MemoryUserSettings> settings =
        std::make_shared<ProfileTests::MemoryUserSettings>();
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    // Tests clear this just before the action they check, so that earlier events, such as the one
    // raised by activation, don't count.
    std::vector<std::string> journal;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(LevelRushTest, WinsCompleteTiersLossesThrowBackToTheTierStartAndTheLastTierEndsTheRush) {
    Schedule("rush-1", {3, 5});
    auto rush1 = Compose();
    ASSERT_TRUE(rush1->activator->TryActivate());
    EXPECT_EQ(journal, std::vector<std::string>{"progressed"});
    auto& p = *rush1->progressionModel;
    EXPECT_EQ(p.AttemptsRemaining(), 3) << "the activation fills in the attempts";

    // One result fed to the model and everything expected right after it. The steps build on each
    // other, so their order can't be changed. The stage counts wins over the whole ladder: with
    // tiers {3, 5}, one win in tier 1 is stage 3 + 1 = 4.
    struct Step {
        const char* what;
        bool win;
        std::int32_t tier, wins, attempts, stage, required;
        std::vector<std::string> events;
    };
    // A loss costs an attempt but no wins until the attempts run out. In tier 1 they go 3, 2, 1,
    // and the third loss drops the wins from 1 to 0, returns the stage to 3 and refills the
    // attempts to 3. The regressed event carries the stage that was lost, 4, and not the new one.
    // On completing a tier, its event comes before the progressed event.
    const Step steps[] = {
        {"win", true, 0, 1, 3, 1, 3, {"progressed"}},
        {"win", true, 0, 2, 3, 2, 3, {"progressed"}},
        {"the third win completes tier 0", true, 1, 0, 3, 3, 5, {"tier 1", "progressed"}},
        {"win in tier 1", true, 1, 1, 3, 4, 5, {"progressed"}},
        {"a loss with attempts left", false, 1, 1, 2, 4, 5, {}},
        {"another", false, 1, 1, 1, 4, 5, {}},
        {"the last attempt throws back to the tier start", false, 1, 0, 3, 3, 5, {"regressed 4"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        journal.clear();
        step.win ? Win(*rush1) : Lose(*rush1);
        EXPECT_EQ(p.CurrentTierIndex(), step.tier);
        EXPECT_EQ(p.SuccessThisTier(), step.wins);
        EXPECT_EQ(p.AttemptsRemaining(), step.attempts);
        EXPECT_EQ(p.CurrentStage(), step.stage);
        EXPECT_EQ(p.SuccessesRequiredThisTier(), step.required);
        EXPECT_EQ(journal, step.events);
    }
    EXPECT_TRUE(rush1->rewards->HasRewardsForTier(0));
    EXPECT_FALSE(rush1->rewards->HasRewardsForTier(1)) << "the current tier has no rewards yet";

    // The throwback left tier 1 with no wins, so all five are needed again. That finishes the
    // ladder at stage 3 + 5 = 8, where no further wins are required.
    Win(*rush1, 5);
    EXPECT_TRUE(rush1->rewards->HasWonAllRewards());
    EXPECT_EQ(p.SuccessesRequiredThisTier(), 0);
    EXPECT_EQ(p.CurrentStage(), 8);
    journal.clear();
    Win(*rush1);
    Lose(*rush1);
    EXPECT_TRUE(journal.empty()) << "results count no more once the ladder is done";
    EXPECT_EQ(p.CurrentStage(), 8);
    EXPECT_EQ(p.AttemptsRemaining(), 3);
}

TEST_F(LevelRushTest, ResultsAreIgnoredOnceTheTimeIsOverEvenMidLadder) {
    Schedule("rush-1", {3, 5});
    auto system = Compose();
    ASSERT_TRUE(system->activator->TryActivate());
    Win(*system);
    // The rush ends at the listing time plus 1000, so the clock now stands exactly on the end
    // time, which already counts as expired.
    clock->now += 1000;
    ASSERT_TRUE(system->activator->HasExpired());
    journal.clear();
    Win(*system);
    // Three losses would use up the attempts and throw the tier back if they counted, so the one
    // win that remains shows that none of them did.
    Lose(*system, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(system->progressionModel->SuccessThisTier(), 1);
}

TEST_F(LevelRushTest, TheStateSurvivesARestartAndAnInstanceWithoutAttemptsIsRefilledSilently) {
    Schedule("rush-1", {3, 5});
    auto system = Compose();
    ASSERT_TRUE(system->activator->TryActivate());
    // Four wins complete tier 0 and leave one win in tier 1; the loss then takes the attempts from
    // 3 to 2. Each of these values differs from that of a fresh rush, so reading them after the
    // restart proves they were loaded.
    Win(*system, 4);
    Lose(*system);
    ASSERT_TRUE(system->rewards->ClaimRewardsForTier(0));
    system = Restart(std::move(system));
    ASSERT_TRUE(system->activator->IsActive());
    EXPECT_EQ(system->activator->FeatureInstanceId(), "rush-1");
    EXPECT_EQ(system->progressionModel->CurrentTierIndex(), 1);
    EXPECT_EQ(system->progressionModel->SuccessThisTier(), 1);
    EXPECT_EQ(system->progressionModel->AttemptsRemaining(), 2);
    EXPECT_FALSE(system->rewards->HasRewardsForTier(0)) << "the claim was kept";

    // Set directly, since the model itself refills at the last loss and never leaves zero behind.
    // The attempts stood at 2 before, so finding 3 after the restart can only come from a refill.
    Saved()->AttemptsRemaining = 0;
    journal.clear();
    system = Restart(std::move(system));
    EXPECT_EQ(system->progressionModel->AttemptsRemaining(), 3);
    EXPECT_TRUE(journal.empty()) << "no event for the refill at start";
}

TEST_F(LevelRushTest, AClaimIsSavedBeforeItsGrantAndRefusesATierNotCompletedOrClaimedAlready) {
    Schedule("rush-1", {1, 1, 1, 1});
    auto system = Compose();
    ASSERT_TRUE(system->activator->TryActivate());
    // One win per tier, so three wins complete tiers 0 to 2 and leave tier 3 as the current one,
    // completed by nobody yet.
    Win(*system, 3);
    auto& rewards = *system->rewards;
    EXPECT_EQ(rewards.GetUnclaimedCount(), 3);

    // Taken before the claim so that the later comparison shows a save caused by the claim itself.
    // The caller grants the rewards afterwards, so a claim must be on record before that happens.
    const int saves = settings->saves;
    journal.clear();
    ASSERT_TRUE(rewards.ClaimRewardsForTier(1));
    EXPECT_EQ(*Saved()->TiersClaimed, std::vector<std::int32_t>{1});
    EXPECT_GT(settings->saves, saves) << "saved at the claim, before the caller grants";
    EXPECT_EQ(journal, std::vector<std::string>{"claimed 1"});

    struct Refused {
        const char* why;
        std::int32_t tier;
    };
    for (const Refused r : {Refused{"claimed already", 1}, Refused{"the current tier", 3},
                            Refused{"beyond the ladder", 9}, Refused{"negative", -1}}) {
        SCOPED_TRACE(r.why);
        journal.clear();
        // A new capture for each case, so the count of exactly one error applies to that refusal
        // alone.
        TestSupport::LogCapture log;
        EXPECT_FALSE(rewards.ClaimRewardsForTier(r.tier));
        EXPECT_TRUE(journal.empty());
        ASSERT_EQ(log.Messages(TestSupport::LogCapture::Level::Error).size(), 1u);
        EXPECT_TRUE(
            log.Logged("LevelRush: Level rush tier " + std::to_string(r.tier) + " cannot be claimed"));
        EXPECT_EQ(*Saved()->TiersClaimed, std::vector<std::int32_t>{1});
    }

    // The unclaimed tiers, in tier order, their lines appended and not merged.
    const GI::GameItemsPackage unclaimed = rewards.GetUnclaimed();
    ASSERT_EQ(unclaimed.Items.size(), 4u);
    EXPECT_EQ(unclaimed.Items[0], GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 10));
    EXPECT_EQ(unclaimed.Items[1], GI::GameItemAmount(GI::GameItemId("Inventory", "Booster0"), 1));
    EXPECT_EQ(unclaimed.Items[2], GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 30));
    EXPECT_EQ(unclaimed.Items[3], GI::GameItemAmount(GI::GameItemId("Inventory", "Booster2"), 1));

    journal.clear();
    rewards.ClaimAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"claimed 0", "claimed 2"}));
    EXPECT_EQ(rewards.GetUnclaimedCount(), 0);
    EXPECT_FALSE(rewards.HasUnclaimed());
    // Claimed tiers are kept in the order they were claimed: tier 1 came first, then ClaimAll
    // added 0 and 2.
    EXPECT_EQ(*Saved()->TiersClaimed, (std::vector<std::int32_t>{1, 0, 2}));
}

TEST_F(LevelRushTest, ActivationNeedsTheSwitchTheScheduleAndEveryAssetComponent) {
    Schedule("rush-1", {3});
    auto system = Compose();
    assets->available = false;
    EXPECT_FALSE(system->activator->TryActivate()) << "a registered component without its assets";
    EXPECT_FALSE(system->activator->IsActive());
    assets->available = true;
    // The switch is tested with the assets available again, so each refusal has a single cause.
    configuration->config->FeatureEnabled = false;
    EXPECT_FALSE(system->activator->IsScheduled());
    EXPECT_FALSE(system->activator->TryActivate());
    configuration->config->FeatureEnabled = true;
    EXPECT_TRUE(system->activator->IsScheduled());
    int willActivate = 0;
    // Subscribed after the refused attempts, so the count covers the successful activation only.
    // The returned subscription is held in a local to keep it for the rest of the test.
    auto will = system->activator->FeatureWillActivate().Subscribe([&] { ++willActivate; });
    ASSERT_TRUE(system->activator->TryActivate());
    EXPECT_EQ(willActivate, 1);

    EXPECT_FALSE(system->activator->ShouldDeactivate());
    // Without force, a rush that is still running and switched on stays active.
    EXPECT_FALSE(system->activator->TryDeactivate(false));
    configuration->config->FeatureEnabled = false;
    EXPECT_TRUE(system->activator->ShouldDeactivate()) << "switched off while active";
    // Switched on again first, so the deactivation that follows succeeds because it is forced and
    // not because the feature is off.
    configuration->config->FeatureEnabled = true;
    EXPECT_TRUE(system->activator->TryDeactivate(true)) << "forced";
    EXPECT_FALSE(system->activator->IsActive());
    EXPECT_FALSE(system->metaDataReader->CanRead());
    EXPECT_EQ(system->metaDataReader->Get(), nullptr);
    EXPECT_TRUE(system->tiers->Tiers().empty());
}

TEST_F(LevelRushTest, TheProgressionAndClaimEventsBecomeAnalyticsEventsWithTheirValues) {
    Schedule("rush-7", {3, 5});
    auto system = Compose();
    ASSERT_TRUE(system->activator->TryActivate());
    // The activation raises the first progressed event at 0, and four wins raise one each. Of the
    // three losses only the last is recorded, as a fall from 4 to 3.
    Win(*system, 3);
    Win(*system);
    Lose(*system, 3);
    system->rewards->ClaimRewardsForTier(0);
    const std::vector<std::string> expected = {
        R"(levelRushProgressed FeatureInstanceID="rush-7" CurrentProgress=0 TierReached=0)",
        R"(levelRushProgressed FeatureInstanceID="rush-7" CurrentProgress=1 TierReached=0)",
        R"(levelRushProgressed FeatureInstanceID="rush-7" CurrentProgress=2 TierReached=0)",
        R"(levelRushProgressed FeatureInstanceID="rush-7" CurrentProgress=3 TierReached=1)",
        R"(levelRushProgressed FeatureInstanceID="rush-7" CurrentProgress=4 TierReached=1)",
        R"(levelRushRegressed FeatureInstanceID="rush-7" CurrentProgress=3 TierReached=1 PreviousProgress=4)",
        R"(levelRushRewardClaimed FeatureInstanceID="rush-7" TierClaimed=0)",
    };
    EXPECT_EQ(Events(), expected);
    for (const auto& e : recorded->events)
        if (e->EventName().rfind("levelRush", 0) == 0)
            for (const auto& p : e->Parameters())
                EXPECT_TRUE(p.required) << p.name;

    // Clearing after the deactivation leaves only what the next line causes. Raising the event by
    // hand with no active rush must still record it, with zero for progress and tier, instead of
    // failing on absent data.
    system->activator->TryDeactivate(true);
    recorded->events.clear();
    system->progressionEvents->FeatureProgressed().Raise();
    EXPECT_EQ(Events(), std::vector<std::string>{
                            R"(levelRushProgressed FeatureInstanceID="" CurrentProgress=0 TierReached=0)"});
}

TEST_F(LevelRushTest, MetaDataWithoutTiersOrWithANegativeLevelCountIsNoDataLoggedOnce) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> levels;
    };
    // One bad tier spoils the whole ladder: with {3, -2} the valid first tier is dropped too, and
    // Tiers() is empty.
    for (const Case& c : {Case{"no tiers", {}}, Case{"a negative level count", {3, -2}}}) {
        SCOPED_TRACE(c.name);
        // Each case lists only its own rush, under its own id, and is deactivated at the end,
        // because the next case runs on the same manager and must be able to activate.
        provider->available.clear();
        Schedule(std::string("bad-") + c.name, c.levels);
        auto system = Compose();
        TestSupport::LogCapture log;
        // Activation succeeds even though the meta data can't be used; the system then acts as if
        // it had no ladder, and wins and losses leave the stage at 0.
        ASSERT_TRUE(system->activator->TryActivate());
        EXPECT_EQ(system->metaDataReader->Get(), nullptr);
        EXPECT_TRUE(system->tiers->Tiers().empty());
        Win(*system);
        Lose(*system);
        EXPECT_EQ(system->progressionModel->CurrentStage(), 0);
        const auto errors = log.Messages(TestSupport::LogCapture::Level::Error);
        ASSERT_EQ(errors.size(), 1u) << "once, however often it is read";
        EXPECT_NE(errors[0].find("is ignored"), std::string::npos) << errors[0];
        system->activator->TryDeactivate(true);
    }
}

TEST_F(LevelRushTest, WithoutTheGamesHandlerNothingRegistersAndNoRushActivates) {
    Schedule("rush-1", {3});
    // The capture has to exist before Compose, since the message is logged while the system is
    // being put together.
    TestSupport::LogCapture log;
    auto system = Compose(false);
    EXPECT_EQ(log.Messages(TestSupport::LogCapture::Level::Info),
              std::vector<std::string>{"The game has no level rush handler: no level rush will activate"});
    EXPECT_TRUE(Manager().GetAllFeatureHandlers().empty());
    EXPECT_FALSE(system->activator->IsScheduled());
    EXPECT_FALSE(system->activator->TryActivate());
    EXPECT_FALSE(system->activator->IsActive());
    // The calls must be harmless with no handler and no active rush, since the rest of the game
    // may still report results.
    Win(*system);
    Lose(*system);
    EXPECT_FALSE(system->rewards->ClaimRewardsForTier(0));
    EXPECT_EQ(system->rewards->TierCount(), 0);
}

TEST_F(LevelRushTest, TheCheatsMoveTheTierTakeBackPassedClaimsAndSetOnlyPositiveAttempts) {
    Schedule("rush-1", {1, 1, 1});
    auto system = Compose();
    ASSERT_TRUE(system->activator->TryActivate());
    // A second view of the persisted state, built over the same settings, manager, handler and
    // activation as the system, so the cheats change the data that Saved() reads.
    auto state = std::make_shared<LR::LevelRushPersistedState>(
        settings, std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}), rush,
        system->activator->FeatureActivation());
    LR::LevelRushCheats cheats(system->activator, state, system->rewards, system->metaDataReader);
    Win(*system, 2);
    system->rewards->ClaimAll();
    // Brings the attempts down to 2, so that the refill to 3 by SetTier can be seen.
    Lose(*system);
    ASSERT_EQ(*Saved()->TiersClaimed, (std::vector<std::int32_t>{0, 1}));

    auto injected = std::make_shared<LR::LevelRushCheats>(cheats);
    LR::LevelRushCommands::Inject(injected);
    // The command counts tiers from 1, so SetTier(1) moves to index 0. Neither tier 0 nor tier 1
    // is completed from there, so both claims are taken back. A number past the end is limited to
    // the tier count: 99 becomes 3, the index of a finished ladder.
    LR::LevelRushCommands::SetTier(1);
    EXPECT_EQ(Saved()->CurrentTierIndex, 0);
    EXPECT_TRUE(Saved()->TiersClaimed->empty());
    EXPECT_EQ(Saved()->AttemptsRemaining, 3) << "refilled";
    LR::LevelRushCommands::SetTier(99);
    EXPECT_EQ(Saved()->CurrentTierIndex, 3) << "the ladder done";

    LR::LevelRushCommands::SetAttempts(2);
    EXPECT_EQ(Saved()->AttemptsRemaining, 2);
    for (std::int32_t ignored : {0, -4}) {
        LR::LevelRushCommands::SetAttempts(ignored);
        EXPECT_EQ(Saved()->AttemptsRemaining, 2);
    }
    console.clear();
    LR::LevelRushCommands::TryDeactivate();
    EXPECT_TRUE(ConsoleHas("LevelRush deactivated = False"));
    // This was the test's last owner of the injected object. The command slot doesn't own it, so
    // SetTier(1) has nothing to act on and the index stays 3 instead of going to 0.
    injected.reset();
    LR::LevelRushCommands::SetTier(1);
    EXPECT_EQ(Saved()->CurrentTierIndex, 3) << "the slot keeps no cheats alive";
}

TEST(LevelRushCommandsTest, TheConsoleCommandsAreRegisteredOnlyInADevelopmentBuild) {
    for (bool development : {true, false}) {
        // A new registry for each build kind, so the types registered in the development pass
        // can't be found in the other one.
        KorvaneModules::ReflectionUtilities::TypeRegistry registry;
        LR::RegisterLevelRushCommandTypes(registry, development);
        EXPECT_EQ(registry.FindByFullName("KorvaneModules.LevelRush.LevelRushCommands") != nullptr,
                  development);
    }
}

} // namespace LevelRushTest
