/*
 * Checks what happens to the tournament's stored data as its format ages and as it is merged
 * between a local and a cloud copy. Meta data tables climb one version at a time, both through the
 * upgrader, which changes a table in place, and through the handler, which returns a new one.
 * Instance records are merged by choosing one side, with the claim flag handled apart, while type
 * records are combined field by field. The handler's notifications are followed into a recorder
 * that keeps the instance ids it was given.
 */
#include "liveops/eoc_tournament/game/EocTournamentFeature.h"

#include <gtest/gtest.h>
#include <vector>

namespace EocTournamentFeatureTest {

using namespace KorvaneModules;
using namespace Client::EocTournament;
using JSON::ArrayList;
using JSON::Hashtable;
using JSON::Value;

namespace {

// The id can be any JSON value, so a test can also store an empty text or a number.
Hashtable Reward(Value id) {
    return Hashtable{{"id", std::move(id)}, {"amount", 2}};
}

Hashtable Band(ArrayList rewards) {
    return Hashtable{{"MinimumRank", 1}, {"MaximumRank", 3}, {"Rewards", Value(std::move(rewards))}};
}

// Walks from the table to the band, the reward and its id without null checks, so that path must
// exist. Only an id that is not text has an answer of its own, which lets a numeric id be checked
// too.
std::string IdAt(const Hashtable& table, std::string_view key, std::size_t band, std::size_t reward) {
    const Value* v = (*table.Find(key)->AsArray())[band].AsObject()->Find("Rewards");
    const Value* id = (*v->AsArray())[reward].AsObject()->Find("id");
    return id->AsString() ? *id->AsString() : "<not text>";
}

class RecordingInteractions final : public FeatureManager::Analytics::IFeatureInteractionAnalytics {
public:
    void LogFeatureInteracted(const FeatureManager::Analytics::FeatureInteractedData& data) override {
        interacted.push_back(data.FeatureInstanceId);
    }
    void
    LogFeatureMilestoneReached(const FeatureManager::Analytics::FeatureMilestoneReachedData& data) override {
        milestones.push_back(data.FeatureInstanceId);
    }
    std::vector<std::string> interacted, milestones;
};

// Called without an argument, the handler gets no analytics; only the notification test passes a
// recorder.
EocTournamentFeatureHandler MakeHandler(std::shared_ptr<RecordingInteractions> analytics = nullptr) {
    return EocTournamentFeatureHandler(std::make_shared<EocTournamentMetaDataUpgrader>(),
                                       std::move(analytics));
}

} // namespace

TEST(EocFeatureUpgrade, OneToTwoAddsAnEmptyBotListOnlyWhereNoneIs) {
    EocTournamentMetaDataUpgrader upgrader;
    Hashtable bare{{"lp", 20}};
    upgrader.Upgrade(bare, 1, 2);
    ASSERT_NE(bare.Find("bd"), nullptr);
    EXPECT_EQ(*bare.Find("bd"), Value(ArrayList()));

    // A table that already has a bot list must keep it with its entries; the step fills a gap and
    // never resets.
    ArrayList bots;
    bots.push_back(Value(Hashtable{{"bmi", "m1"}, {"c", 4}}));
    Hashtable withBots{{"bd", Value(bots)}};
    upgrader.Upgrade(withBots, 1, 2);
    EXPECT_EQ(*withBots.Find("bd"), Value(bots));
}

TEST(EocFeatureUpgrade, TwoToThreeQualifiesBareItemNamesAndLeavesEverythingElse) {
    // Five kinds of entry share one band: a bare name, a name that already has a bar, an empty
    // text, a number and something that is no object. Only the first may change, and the odd ones
    // must not stop the others from being handled.
    ArrayList rewards;
    rewards.push_back(Value(Reward("Coins")));
    rewards.push_back(Value(Reward("Boosters|Hammer")));
    rewards.push_back(Value(Reward("")));
    rewards.push_back(Value(Reward(7)));
    rewards.push_back(Value("not an object"));
    ArrayList bands;
    bands.push_back(Value(Band(rewards)));
    // The second band's reward list is text. It has to come through as it is while the first band
    // is still upgraded.
    bands.push_back(Value(Hashtable{{"Rewards", "not a list"}}));
    ArrayList lateBands;
    ArrayList lateRewards;
    lateRewards.push_back(Value(Reward("Lives")));
    lateBands.push_back(Value(Band(lateRewards)));
    Hashtable table{{"RankRewards", Value(bands)}, {"RankRewardsLateEntry", Value(lateBands)}, {"bd", 5}};

    EocTournamentMetaDataUpgrader().Upgrade(table, 2, 3);

    EXPECT_EQ(IdAt(table, "RankRewards", 0, 0), "Inventory|Coins");
    // A bar in the id marks it as qualified, so it gets no second prefix.
    EXPECT_EQ(IdAt(table, "RankRewards", 0, 1), "Boosters|Hammer");
    EXPECT_EQ(IdAt(table, "RankRewards", 0, 2), "");
    EXPECT_EQ(IdAt(table, "RankRewards", 0, 3), "<not text>");
    EXPECT_EQ((*table.Find("RankRewards")->AsArray())[1], Value(Hashtable{{"Rewards", "not a list"}}));
    EXPECT_EQ(IdAt(table, "RankRewardsLateEntry", 0, 0), "Inventory|Lives");

    // Bands of the wrong kind are no error.
    Hashtable odd{{"RankRewards", "oops"}};
    // Here the whole band list is text, one level above the bad band in the table before.
    EocTournamentMetaDataUpgrader().Upgrade(odd, 2, 3);
    EXPECT_EQ(odd, (Hashtable{{"RankRewards", "oops"}}));
}

TEST(EocFeatureUpgrade, TheHandlerUpgradesACopyStepByStepToVersionFourAndLaterStepsChangeNothing) {
    auto handler = MakeHandler();
    EXPECT_EQ(handler.MetaDataVersion(), 4);
    EXPECT_EQ(handler.FeatureType(), "eoc-tournament");
    EXPECT_FALSE(handler.AllowMultipleFeatureInstances());

    ArrayList rewards;
    rewards.push_back(Value(Reward("Coins")));
    ArrayList bands;
    bands.push_back(Value(Band(rewards)));
    const Hashtable stored{{"lp", 10}, {"RankRewards", Value(bands)}};

    auto table = std::make_shared<Hashtable>(stored);
    // With version 4 the loop makes the steps 1 to 2, 2 to 3 and 3 to 4, each on the table the
    // step before returned.
    for (int v = 1; v < handler.MetaDataVersion(); ++v) {
        table = handler.UpgradeMetaData(*table, v, v + 1);
        ASSERT_NE(table, nullptr);
    }
    EXPECT_EQ(stored.Find("bd"), nullptr) << "the stored table is not touched";
    EXPECT_EQ(*table->Find("bd"), Value(ArrayList()));
    EXPECT_EQ(IdAt(*table, "RankRewards", 0, 0), "Inventory|Coins");
    // Run twice, the id step must not qualify twice.
    EXPECT_EQ(IdAt(*handler.UpgradeMetaData(*table, 2, 3), "RankRewards", 0, 0), "Inventory|Coins");
    // The last step only raises the version: the table it returns equals the one it was given.
    EXPECT_EQ(*handler.UpgradeMetaData(*table, 3, 4), *table);
}

namespace {

// Most fields are derived from score and rank so that a mix of two copies would show: score 5 and
// rank 2 give LastScore 4, LastRank 3 and JoinTimestamp 1005. The late flag sets both
// FinalRankPresented and IsLateEntry.
std::shared_ptr<EocTournamentInstanceCustomData> Instance(std::optional<std::string> joined, int score,
                                                          int rank, bool late) {
    auto data = std::make_shared<EocTournamentInstanceCustomData>();
    data->JoinedInstanceId = std::move(joined);
    data->Score = score;
    data->LastScore = score - 1;
    data->Rank = rank;
    data->LastRank = rank + 1;
    data->FinalRankPresented = late;
    data->JoinTimestamp = 1000 + score;
    data->IsLateEntry = late;
    return data;
}

} // namespace

TEST(EocFeatureMerge, TheCloudInstanceWinsOnlyForTheSameJoinWithAHigherScore) {
    struct Case {
        const char* name;
        std::optional<std::string> localJoin, cloudJoin;
        int localScore, cloudScore;
        bool cloudChosen;
    };
    // The cloud needs the same join id and a strictly higher score. At 5 against 5 the local copy
    // stays, so the merged rank is 4 and not 2. A cloud score of 9 still loses when the ids
    // differ, and a local copy without any join id counts as different.
    const Case cases[] = {
        {"same join, cloud higher", "b1", "b1", 3, 5, true},
        {"same join, equal scores", "b1", "b1", 5, 5, false},
        {"same join, local higher", "b1", "b1", 6, 5, false},
        {"other join, cloud higher", "b1", "b2", 3, 9, false},
        {"joined only in the cloud", std::nullopt, "b1", 0, 9, false},
    };
    auto handler = MakeHandler();
    for (const Case& c : cases) {
        auto local = Instance(c.localJoin, c.localScore, 4, false);
        auto cloud = Instance(c.cloudJoin, c.cloudScore, 2, true);
        // Progress follows the chosen copy and is not the larger of the two: where the local copy
        // wins, the result is 3 although the cloud has 7.
        local->Progress = 3;
        cloud->Progress = 7;
        // A claim on either copy stands: the cloud's here, as a claim on another device would.
        cloud->HasClaimedTournamentReward = true;
        // As the framework does: a fresh record from the handler.
        auto merged = std::make_shared<EocTournamentInstanceCustomData>();
        handler.MergeFeatureInstanceStates(merged, local, cloud);
        const auto& chosen = c.cloudChosen ? *cloud : *local;
        EXPECT_EQ(merged->Score, chosen.Score) << c.name;
        EXPECT_EQ(merged->LastScore, chosen.LastScore) << c.name;
        EXPECT_EQ(merged->Rank, chosen.Rank) << c.name;
        EXPECT_EQ(merged->LastRank, chosen.LastRank) << c.name;
        EXPECT_EQ(merged->FinalRankPresented, chosen.FinalRankPresented) << c.name;
        EXPECT_EQ(merged->JoinTimestamp, chosen.JoinTimestamp) << c.name;
        EXPECT_EQ(merged->IsLateEntry, chosen.IsLateEntry) << c.name;
        EXPECT_EQ(merged->JoinedInstanceId, chosen.JoinedInstanceId) << c.name;
        EXPECT_EQ(merged->Progress, chosen.Progress) << c.name;
        // The local copy never carries the claim, so in the rows it wins this flag can only have
        // come from the cloud. If it were lost, the reward could be claimed again.
        EXPECT_TRUE(merged->HasClaimedTournamentReward) << c.name;
    }
}

TEST(EocFeatureMerge, TypeStateTakesTheLargerCountsAndTheLongerRankListTheCloudsOnATie) {
    auto Type = [](int seen, int tier, int joined, std::vector<std::int32_t> ranks) {
        auto data = std::make_shared<EocTournamentTypeCustomData>();
        data->TimesSeenInfoView = seen;
        data->Tier = tier;
        data->TimesJoined = joined;
        data->FinalRanks = std::move(ranks);
        return data;
    };
    auto handler = MakeHandler();

    std::shared_ptr<EocTournamentTypeCustomData> merged = std::make_shared<EocTournamentTypeCustomData>();
    // The local record comes second and the cloud's third. Seen is 3 from the local side, tier 2
    // and joined 5 from the cloud, so each count is compared by itself. The rank list is taken
    // whole from the side with more entries, here 3 against 1.
    handler.MergeFeatureTypeState(merged, Type(3, 1, 2, {4, 5, 6}), Type(1, 2, 5, {9}));
    EXPECT_EQ(merged->TimesSeenInfoView, 3);
    EXPECT_EQ(merged->Tier, 2);
    EXPECT_EQ(merged->TimesJoined, 5);
    EXPECT_EQ(merged->FinalRanks, (std::vector<std::int32_t>{4, 5, 6}));

    merged = std::make_shared<EocTournamentTypeCustomData>();
    // Both lists have two entries, so length cannot decide; the lists are neither joined nor
    // compared by their ranks.
    handler.MergeFeatureTypeState(merged, Type(0, 0, 0, {1, 2}), Type(0, 0, 0, {7, 8}));
    EXPECT_EQ(merged->FinalRanks, (std::vector<std::int32_t>{7, 8}));

    merged = std::make_shared<EocTournamentTypeCustomData>();
    auto noList = Type(0, 0, 0, {});
    // The list is optional, and a record may have none at all. The merge must cope with that and
    // still leave a list in the result, here the cloud's empty one.
    noList->FinalRanks.reset();
    handler.MergeFeatureTypeState(merged, noList, Type(0, 0, 0, {}));
    ASSERT_TRUE(merged->FinalRanks.has_value());
    EXPECT_TRUE(merged->FinalRanks->empty());
}

TEST(EocFeatureHandler, InteractionsAndMilestonesReachTheAnalyticsAndAWonLevelIsWorthOnePoint) {
    auto analytics = std::make_shared<RecordingInteractions>();
    auto handler = MakeHandler(analytics);
    handler.NotifyFeatureInteracted({"inst-1"});
    FeatureManager::Analytics::FeatureMilestoneReachedData milestone;
    milestone.FeatureInstanceId = "inst-2";
    handler.NotifyFeatureMilestoneReached(milestone);
    EXPECT_EQ(analytics->interacted, (std::vector<std::string>{"inst-1"}));
    EXPECT_EQ(analytics->milestones, (std::vector<std::string>{"inst-2"}));
    EXPECT_EQ(EocTournamentScoreResolver().Resolve(), 1);
}

} // namespace EocTournamentFeatureTest
