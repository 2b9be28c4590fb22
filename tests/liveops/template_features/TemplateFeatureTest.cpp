/*
 * Checks the rules of the template feature below its user interface: metadata upgrade, merging,
 * activation, progress, end rewards and analytics. A test lists an instance in the manager's
 * cache, activates it, and then reads or writes through the persistence, rewards and progression
 * objects. These share one handler and one manager, and the progress and flags live in the active
 * instance, so a write through one object is visible through another. Listing has to come before
 * activation, and activation before a write that should last. Time comes from the fixture's clock,
 * which tests move by hand.
 */
#include "liveops/template_features/TemplateFeature.h"

#include "liveops/feature_timers/FeatureTimers.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TemplateFeatureTest {

namespace FM = KorvaneModules::FeatureManager;

using namespace FeatureManagerTesting;
using namespace Client::TemplateFeature;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Flattens the logged events into strings, so a test can compare a whole list in one check.
struct RecordingInteractions final : FM::Analytics::IFeatureInteractionAnalytics {
    void LogFeatureInteracted(const FM::Analytics::FeatureInteractedData& d) override {
        interacted.push_back(d.FeatureInstanceId);
    }
    void LogFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& d) override {
        // Joined as instance, type, milestone, state and iteration, for example
        // "t1:levels:3:done:2". A missing type becomes an empty part and a missing iteration
        // becomes -1.
        milestones.push_back(d.FeatureInstanceId + ":" + d.MilestoneType.value_or("") + ":" +
                             std::to_string(d.Milestone) + ":" + (d.Completed ? "done" : "open") + ":" +
                             std::to_string(d.Iteration.value_or(-1)));
    }
    std::vector<std::string> interacted, milestones;
};

// Ids are passed as JSON values and not as strings, so a test can also build malformed entries
// such as a numeric id. Order and duplicates are kept.
Value Rewards(const std::vector<std::pair<Value, int>>& items) {
    ArrayList list;
    for (const auto& [id, amount] : items)
        list.push_back(Hashtable{{"Id", id}, {"Amount", Value(amount)}});
    return Value(std::move(list));
}

// Builds the feature's objects by hand over the fixture's manager, with no instance listed or
// active at the start of a test.
class TemplateFeatureTest : public FeatureManagerFixture {
protected:
    TemplateFeatureTest() {
        // The deleter does nothing because the fixture keeps the manager; this pointer merely
        // lends it to classes that expect shared ownership, and must not be used after the manager
        // is gone.
        auto shared = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        templateHandler = std::make_shared<TemplateFeatureHandler>(interactions);
        Manager().RegisterFeatureHandler(templateHandler);
        activation = std::make_shared<TemplateFeatureActivation>(shared, templateHandler);
        // Progression and rewards are both built on this one persistence object, so it has to be
        // created before them.
        persistence = std::make_shared<TemplateFeaturePersistence>(shared, templateHandler);
        rewardsProvider = std::make_shared<TemplateFeatureRewardsProvider>(shared, templateHandler);
        progression = std::make_shared<TemplateFeatureProgression>(persistence);
        rewards = std::make_shared<TemplateFeatureRewards>(rewardsProvider, persistence);
    }

    // A listed instance of the type that runs for `seconds` more, with these end rewards.
    void ListTemplate(const std::string& id, std::int64_t seconds, Value endRewards) {
        // The instance began 10 seconds ago and ends at now plus `seconds`. Its metadata version 2
        // equals the handler's, so no upgrade applies to it.
        FM::Feature feature = List(id, clock->now - 10, clock->now + seconds, 2, FeatureTypeName);
        feature->MetaData->Set("EndRewards", std::move(endRewards));
        // Stores the instance again now that its end rewards are set.
        cache->Set(*feature);
    }
    // Lists "t1" with 600 seconds left and activates it. A fatal assertion in here ends this
    // helper but not the test that called it.
    void Start(Value endRewards = Rewards({{Value("Inventory|Coin"), 50}})) {
        ListTemplate("t1", 600, std::move(endRewards));
        ASSERT_TRUE(activation->ShouldActivateFeature());
        activation->ActivateFeature();
        ASSERT_TRUE(activation->HasActiveFeature());
    }

    // Initialised at its declaration, so it already exists when the constructor body hands it to
    // the handler.
    std::shared_ptr<RecordingInteractions> interactions = std::make_shared<RecordingInteractions>();
    std::shared_ptr<TemplateFeatureHandler> templateHandler;
    std::shared_ptr<TemplateFeatureActivation> activation;
    std::shared_ptr<TemplateFeaturePersistence> persistence;
    std::shared_ptr<TemplateFeatureRewardsProvider> rewardsProvider;
    std::shared_ptr<TemplateFeatureProgression> progression;
    std::shared_ptr<TemplateFeatureRewards> rewards;
};

TEST_F(TemplateFeatureTest, HandlerNamesTheSingleInstanceTypeAtMetaVersionTwo) {
    EXPECT_EQ(templateHandler->FeatureType(), "template-feature");
    EXPECT_FALSE(templateHandler->AllowMultipleFeatureInstances());
    EXPECT_EQ(templateHandler->MetaDataVersion(), 2);
    auto fresh = templateHandler->NewFeatureInstanceCustomData(FM::FeatureData());
    EXPECT_EQ(fresh->LevelsWon, 0);
    EXPECT_FALSE(fresh->RewardsClaimed);
    EXPECT_FALSE(fresh->IntroSeen);
}

TEST_F(TemplateFeatureTest, UpgradeFromVersionOneQualifiesOnlyBareNames) {
    // One entry for each branch of the upgrade: a bare name gains the "Inventory|" prefix, while a
    // qualified name, an empty string and the number 7 stay as they are.
    Hashtable v1{
        {"EndRewards",
         Rewards(
             {{Value("Coin"), 1}, {Value("Inventory|Coin"), 2}, {Value(std::string()), 3}, {Value(7), 4}})}};
    auto upgraded = templateHandler->UpgradeMetaData(v1, 1, 2);
    ASSERT_NE(upgraded, nullptr);
    const ArrayList& list = *upgraded->Find("EndRewards")->AsArray();
    EXPECT_EQ(*list[0].AsObject()->Find("Id")->AsString(), "Inventory|Coin");
    EXPECT_EQ(*list[1].AsObject()->Find("Id")->AsString(), "Inventory|Coin");
    EXPECT_EQ(*list[2].AsObject()->Find("Id")->AsString(), "");
    EXPECT_EQ(list[3].AsObject()->Find("Id")->AsString(), nullptr) << "a non-string id stays as it is";

    // An object where a list is expected passes through unchanged, even though it holds a bare
    // "Coin" that would be qualified inside a list.
    Hashtable notAList{{"EndRewards", Value(Hashtable{{"Id", Value("Coin")}})}};
    auto unchanged = templateHandler->UpgradeMetaData(notAList, 1, 2);
    EXPECT_EQ(*unchanged->Find("EndRewards")->AsObject()->Find("Id")->AsString(), "Coin");
    // The step from 2 to 3 converts nothing. Since v1 is used again here, the remaining "Coin"
    // also shows that the first upgrade worked on a copy and left its input alone.
    auto otherStep = templateHandler->UpgradeMetaData(v1, 2, 3);
    EXPECT_EQ(*otherStep->Find("EndRewards")->AsArray()->front().AsObject()->Find("Id")->AsString(), "Coin");
}

TEST_F(TemplateFeatureTest, ManagerUpgradesStoredVersionOneMetaDataBeforeRewardsAreRead) {
    // Listed at version 1 with a bare id, unlike the instances from ListTemplate, so that there is
    // something to upgrade.
    FM::Feature feature = List("old", clock->now - 10, clock->now + 600, 1, FeatureTypeName);
    feature->MetaData->Set("EndRewards", Rewards({{Value("Coin"), 25}}));
    cache->Set(*feature);
    // Activated while still at version 1, so the upgrade has to reach an instance that is already
    // active.
    activation->ActivateFeature();
    // The manager brings stored instances up to date when the type's handler registers (a restart).
    Manager().RegisterFeatureHandler(std::make_shared<TemplateFeatureHandler>(interactions));
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(Manager().GetActivatedFeature(templateHandler)->GetFeatureData()->MetaVersion, 2);
    const auto list = rewardsProvider->GetEndRewards();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Id.SerializedId(), "Inventory|Coin");
    EXPECT_EQ(list[0].Amount, 25);
}

// Merging picks one of the two objects and does not build a third, so the checks compare pointers.
TEST_F(TemplateFeatureTest, MergeKeepsTheWholeCopyWithMoreLevelsWonAndTheLocalOneOnATie) {
    struct Case {
        int local, cloud;
        bool cloudWins;
    };
    // Covers more, equal and fewer levels in the cloud copy. With 3 against 5 the cloud wins; with
    // 5 against 5 the local copy stays.
    for (const Case c : {Case{3, 5, true}, Case{5, 5, false}, Case{6, 2, false}}) {
        auto local = std::make_shared<TemplateFeatureInstanceCustomData>();
        local->LevelsWon = c.local;
        auto cloud = std::make_shared<TemplateFeatureInstanceCustomData>();
        cloud->LevelsWon = c.cloud;
        // Both flags are set on the cloud copy alone. If the local copy wins and IntroSeen is
        // still true, fields were mixed.
        cloud->IntroSeen = true;
        cloud->RewardsClaimed = true;
        std::shared_ptr<TemplateFeatureInstanceCustomData> merged;
        templateHandler->MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(merged, c.cloudWins ? cloud : local) << c.local << " vs " << c.cloud;
        EXPECT_EQ(merged->IntroSeen, c.cloudWins) << "fields are never combined";
    }
    // The type-wide state has no count to compare, and the local object is kept.
    auto localType = std::make_shared<TemplateFeatureTypeCustomData>();
    std::shared_ptr<TemplateFeatureTypeCustomData> mergedType;
    templateHandler->MergeFeatureTypeState(mergedType, localType,
                                           std::make_shared<TemplateFeatureTypeCustomData>());
    EXPECT_EQ(mergedType, localType);
}

TEST_F(TemplateFeatureTest, EveryAvailableInstanceActivatesButNeverALocalOne) {
    EXPECT_FALSE(activation->HasExpired()) << "none active";
    EXPECT_EQ(activation->FeatureID(), "");
    // A local instance is refused even though none is active that could stand in its way.
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(10));
    Start();
    EXPECT_EQ(activation->FeatureID(), "t1");
    EXPECT_FALSE(activation->HasExpired());
    // Start leaves 600 seconds. After 599 the instance still runs, and after one more the clock
    // equals the end time, which already counts as expired.
    clock->now += 599;
    EXPECT_FALSE(activation->HasExpired()) << "one second left";
    clock->now += 1;
    EXPECT_TRUE(activation->HasExpired());
}

TEST_F(TemplateFeatureTest, ProgressAndFlagsLiveInTheActiveInstanceState) {
    Start();
    EXPECT_EQ(progression->LevelsWon(), 0);
    // Each call adds one level, so two calls give the 2 checked below.
    progression->AddProgress();
    progression->AddProgress();
    persistence->MarkIntroSeen();
    // Read from the manager directly and not through persistence, which proves that the values are
    // stored in the instance and not in the helper objects.
    auto state = Manager()
                     .GetActivatedFeature(templateHandler)
                     ->GetCustomInstanceData<TemplateFeatureInstanceCustomData>();
    EXPECT_EQ(state->LevelsWon, 2);
    EXPECT_TRUE(state->IntroSeen);
    EXPECT_TRUE(persistence->GetIntroSeen());

    activation->DeactivateFeature();
    EXPECT_EQ(progression->LevelsWon(), 0) << "a new instance starts from the defaults";
    // Cleared first, so the message found below must come from the write that follows.
    console.clear();
    persistence->AddProgress(1);
    EXPECT_TRUE(ConsoleHas("no active instance")) << "a write without an instance is logged and dropped";
}

TEST_F(TemplateFeatureTest, EndRewardsFollowTheMetaDataInOrderAndOnlyWhileUnclaimed) {
    // Two entries share an id with amounts 50 and 5. A list that added them up would hold two
    // entries with 55 coins and fail the size check.
    Start(
        Rewards({{Value("Inventory|Coin"), 50}, {Value("Inventory|Coin"), 5}, {Value("Boosters|Bomb"), 1}}));
    const auto list = rewards->GetEndRewards();
    ASSERT_EQ(list.size(), 3u) << "equal ids stay separate";
    EXPECT_EQ(list[1].Amount, 5);
    EXPECT_EQ(list[2].Id.SerializedId(), "Boosters|Bomb");
    EXPECT_TRUE(rewards->HasEndRewards());
    rewards->ClaimRewards();
    EXPECT_TRUE(rewards->HaveRewardsBeenClaimed());
    EXPECT_FALSE(rewards->HasEndRewards());
    // Claiming sets a flag but does not empty the list, so callers must ask HasEndRewards to learn
    // whether something is still owed.
    EXPECT_EQ(rewards->GetEndRewards().size(), 3u);
}

TEST_F(TemplateFeatureTest, MissingNullOrEmptyRewardListsGiveNoEndRewards) {
    // First a null value and then an empty list. IsNull turns into 1 or 0 in the id, giving "t-1"
    // and "t-0", so the two rounds use different instances.
    for (Value meta : {Value(), Value(ArrayList{})}) {
        ListTemplate("t-" + std::to_string(meta.IsNull()), 600, meta);
        activation->ActivateFeature();
        EXPECT_TRUE(rewardsProvider->GetEndRewards().empty());
        EXPECT_FALSE(rewards->HasEndRewards());
        activation->DeactivateFeature();
        // Takes the finished round's instance off the offer, so the next activation cannot pick it
        // up again.
        FeatureManagerFixture::provider->available.clear();
    }
    EXPECT_TRUE(rewardsProvider->GetEndRewards().empty()) << "no instance";
}

TEST_F(TemplateFeatureTest, AnalyticsCarryTheActiveInstanceIdToTheInteractionService) {
    Start();
    // The instance id is not passed in: analytics looks it up through the activation, and the
    // handler leads to the recording service.
    TemplateFeatureAnalytics analytics(templateHandler, activation);
    analytics.LogInteraction();
    analytics.LogMilestoneReached("levels", 3, true, 2);
    EXPECT_EQ(interactions->interacted, std::vector<std::string>{"t1"});
    EXPECT_EQ(interactions->milestones, std::vector<std::string>{"t1:levels:3:done:2"});
}

TEST_F(TemplateFeatureTest, ComposersRegisterTheHandlerAndBuildTheModel) {
    auto shared = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
    auto timers = std::make_shared<Client::FeatureTimer::FeatureTimerRegistry>(shared);
    // The fixture has already registered a handler of this type, so the check below searches for
    // the composer's own object and not just for the type.
    TemplateFeatureSystemComposer composer(shared, interactions, timers);
    const auto handlers = Manager().GetAllFeatureHandlers();
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), composer.featureHandler), handlers.end());
    EXPECT_NE(timers->GetFeatureTimer("template-feature"), nullptr);
    TemplateFeatureModelSystemComposer model(composer.rewardsProvider, composer.featurePersistence);
    // No instance is active here, so the model answers with its defaults: no levels won and
    // nothing to claim.
    EXPECT_EQ(model.progression->LevelsWon(), 0);
    EXPECT_FALSE(model.rewards->HasEndRewards());
}

} // namespace TemplateFeatureTest
