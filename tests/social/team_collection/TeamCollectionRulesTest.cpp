// The event's exact rules, each as a table: points by difficulty, the tier update, the seen
// progress walk, the bar fill, the payout merge, the milestone walk and the cloud merges.
#include "tests/social/team_collection/TeamCollectionFixture.h"

#include <cmath>

namespace TeamCollectionRulesTest {

using namespace TeamCollectionTesting;

TEST(TeamCollectionRules, PointsByDifficultyIgnoreCaseAndTakeTheFirstEntry) {
    auto config = std::make_shared<ConfigGetter>();
    // "Hard" and "hard" match the same lookups once case is ignored, so a lookup of "HARD" must
    // give 25 from the earlier entry and not 99. The entry with no name must match nothing.
    config->config->LevelDifficultyPoints = std::vector<TeamCollectionLevelDifficultyPoints>{
        {"Normal", 10}, {"Hard", 25}, {"hard", 99}, {std::nullopt, 7}, {"SuperHard", 60}};
    TeamCollectionPointsResolver resolver(config);
    // The empty string gets 0, not the 7 of the nameless entry, so a missing name is not the same
    // as an empty one. An unknown difficulty also gets 0.
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"Normal", 10}, {"normal", 10}, {"HARD", 25}, {"superhard", 60}, {"Insane", 0}, {"", 0}};
    for (const auto& [difficulty, points] : cases)
        EXPECT_EQ(resolver.GetPointsForDifficulty(difficulty), points) << difficulty;
    // The resolver was built while a configuration was present and is asked again after it is
    // gone, so it has to look the configuration up at each call and cope with null.
    config->config = nullptr;
    EXPECT_EQ(resolver.GetPointsForDifficulty("Normal"), 0) << "no configuration pays nothing";
}

TEST(TeamCollectionRules, TierMovesUpWhenAllAreReachedDownBelowTwoAndStaysInRange) {
    struct Case {
        std::int32_t tier, reached, count, next;
    };
    // The count serves twice: reaching that many moves the tier up, and count - 1 is the highest
    // tier that may come out. So {2, 3, 3} stays at 2 although all are reached, {5, 2, 3} is
    // pulled back to 2, and a count of 0 or 1 leaves only tier 0.
    const Case cases[] = {{1, 3, 3, 2}, {1, 1, 3, 0}, {1, 2, 3, 1}, {2, 3, 3, 2}, {0, 0, 3, 0},
                          {0, 1, 3, 0}, {5, 2, 3, 2}, {0, 0, 0, 0}, {0, 1, 1, 0}, {4, 4, 10, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(NextTier(c.tier, c.reached, c.count), c.next)
            << "tier " << c.tier << ", " << c.reached << " of " << c.count;
}

TEST(TeamCollectionRules, SeenProgressWalksSegmentBySegment) {
    // Each segment is an id with its own length, not a running total: milestones at 100, 300 and
    // 600 are 100, 200 and 300 apart.
    const std::vector<MilestoneSegment> segments{{100, 100}, {300, 200}, {600, 300}};
    struct Case {
        std::vector<std::int32_t> before;
        std::int32_t progress;
        std::vector<std::int32_t> after;
    };
    // Only what exceeds the points already recorded is spread, filling the first segment with room
    // before the next. From {100, 150, 0}, 250 are seen, so a report of 600 leaves 350: 50
    // complete the second segment and 300 fill the third. In the last row the 50 goes on top of
    // the 100 seen, so no record shrinks.
    const Case cases[] = {
        {{}, 250, {100, 150, 0}},
        {{0, 0, 0}, 300, {100, 200, 0}},
        {{100, 200, 0}, 300, {100, 200, 0}},
        {{100, 150, 0}, 600, {100, 200, 300}},
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{100, 0, 0}, 50, {100, 50, 0}}, // a report below what was seen: the progress itself
    };
    for (const Case& c : cases) {
        std::vector<TeamCollectionMilestoneProgressData> records;
        // Ids are taken from the segments by index, so a row's starting list may not be longer
        // than the segments. The empty one in the first row makes the call itself create the three
        // records.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            records.push_back({segments[i].Id, c.before[i]});
        RecordSeenProgress(records, segments, c.progress);
        std::vector<std::int32_t> seen;
        for (const auto& r : records)
            seen.push_back(r.MilestoneProgress);
        EXPECT_EQ(seen, c.after) << "report " << c.progress;
    }
    // The 7 under id 900 must not count as seen progress either: with it only 143 points would be
    // left to spread, and the second record would read 43 instead of 50.
    std::vector<TeamCollectionMilestoneProgressData> longer{{100, 0}, {300, 0}, {600, 0}, {900, 7}};
    RecordSeenProgress(longer, std::span(segments).first(2), 150);
    EXPECT_EQ(longer[1].MilestoneProgress, 50);
    EXPECT_EQ(longer[3].MilestoneProgress, 7) << "records beyond the milestones are left alone";
    std::vector<TeamCollectionMilestoneProgressData> none;
    RecordSeenProgress(none, {}, 100);
    EXPECT_TRUE(none.empty());
}

TEST(TeamCollectionRules, BarFillGivesEveryMilestoneAnEqualShareAndNeverNaN) {
    const std::vector<std::int32_t> bar{100, 300, 600};
    struct Case {
        std::vector<std::int32_t> cumulative;
        std::int32_t value;
        float fill;
    };
    // With n milestones each one owns 1/n of the bar, whatever its length in points. At 350 two of
    // three are full, and 50 of the 300 points to the last add a sixth of its third.
    const Case cases[] = {
        {bar, 0, 0.0f},
        {bar, 100, 1.0f / 3},
        {bar, 300, 2.0f / 3},
        {bar, 350, 2.0f / 3 + 50.0f / 300 / 3},
        {bar, 600, 1.0f},
        {bar, 900, 1.0f},
        {bar, -5, 0.0f},
        {{}, 50, 0.0f},
        {{100, 100, 300}, 100, 1.0f / 3}, // a zero-length segment reads empty until passed
        {{100, 100, 300}, 200, 2.0f / 3 + 0.5f / 3},
        {{100, 50, 300}, 100, 1.0f / 3}, // a negative segment: full once reached
        {{0, 0}, 0, 0.0f},
        {{0, 0}, 1, 1.0f},
    };
    for (const Case& c : cases) {
        const float fill = CalculateBarFill(c.value, c.cumulative);
        // The {0, 0} bar at value 0 is where a plain division would be 0 / 0. The tolerance below
        // is there because thirds have no exact float value.
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_NEAR(fill, c.fill, 1e-5f) << "value " << c.value;
    }
}

TEST(TeamCollectionRules, PayoutMergesByIdKeepingTheFirstPlace) {
    // The last coins come after the booster in the input but still join the first coin entry: 200
    // + 100 + 50 = 350. The comparison depends on order, so the booster must stay second.
    const auto merged = MergeById({Coin(200), Coin(100), Booster(1), Coin(50)});
    EXPECT_EQ(merged, (std::vector<GameItemAmount>{Coin(350), Booster(1)}));
    EXPECT_TRUE(MergeById({}).empty());
}

TEST(TeamCollectionRules, MilestoneWalkSplitsTheTeamTotalIntoSegments) {
    const std::vector<TeamCollectionMilestone> tier{Milestone(100, {}), Milestone(300, {}),
                                                    Milestone(600, {})};
    TeamCollectionFeatureInstanceCustomData instance;
    // The claim is set before the instance is initialised and has to survive that, since the loop
    // below expects the first milestone, and no other, to be claimed.
    instance.MilestonesClaimed = std::vector<std::int32_t>{100};
    InitializeInstance(instance, tier, std::nullopt);
    struct Case {
        std::int32_t total, own;
        std::vector<std::int32_t> progress;
        std::vector<bool> canClaim;
    };
    // A team total of 350 fills 100 and 200 and leaves 50 of the third segment's 300. CanClaim
    // follows from a full segment alone, so the first milestone keeps it true even though it is
    // already claimed. The player's own points affect only HasContributed.
    const Case cases[] = {{350, 40, {100, 200, 50}, {true, true, false}},
                          {900, 40, {100, 200, 300}, {true, true, true}},
                          {0, 0, {0, 0, 0}, {false, false, false}}};
    for (const Case& c : cases) {
        const auto data = BuildMilestoneData(tier, instance, c.total, c.own, c.total);
        // This must stop the test on a wrong size, because the loop indexes three entries.
        ASSERT_EQ(data.MilestoneDataEntries.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& e = data.MilestoneDataEntries[i];
            EXPECT_EQ(e.CurrentProgress, c.progress[i]) << c.total << " #" << i;
            EXPECT_EQ(e.CanClaim, c.canClaim[i]) << c.total << " #" << i;
            EXPECT_EQ(e.HasContributed, c.own > 0);
            EXPECT_EQ(e.HasClaimed, i == 0);
        }
        EXPECT_EQ(data.TotalRequiredProgress(), 600);
        EXPECT_EQ(data.TotalCurrentProgress(), std::min(c.total, 600));
    }
    // RequiredPoints is the length of the segment, 300 - 100, not the cumulative threshold.
    EXPECT_EQ(BuildMilestoneData(tier, instance, 350, 1, 350).MilestoneDataEntries[1].RequiredPoints, 200);
    // An unsorted tier (outside the data model) still walks without reading out of range.
    const std::vector<TeamCollectionMilestone> unsorted{Milestone(300, {}), Milestone(100, {})};
    // The first milestone needs 300, so it takes all 250 points. The second lies below it and must
    // show 0 rather than a negative amount.
    const auto odd = BuildMilestoneData(unsorted, TeamCollectionFeatureInstanceCustomData{}, 250, 1, 250);
    ASSERT_EQ(odd.MilestoneDataEntries.size(), 2u);
    EXPECT_EQ(odd.MilestoneDataEntries[1].CurrentProgress, 0);
    EXPECT_EQ(BuildMilestoneData({}, instance, 350, 1, 350).MilestoneDataEntries.size(), 0u);
}

TeamCollectionFeatureInstanceCustomData Copy(std::string tournament, std::string team, std::int32_t seen,
                                             std::vector<std::int32_t> claimed) {
    TeamCollectionFeatureInstanceCustomData d;
    d.TournamentId = std::move(tournament);
    d.TeamJoined = std::move(team);
    d.LastSeenMilestoneProgress = std::vector<TeamCollectionMilestoneProgressData>{{100, seen}};
    d.MilestonesClaimed = std::move(claimed);
    // Tier repeats the seen progress so that the merged Tier tells which of the two copies was
    // kept.
    d.Tier = seen;
    return d;
}

TEST(TeamCollectionRules, InstanceMergeTakesTheFurtherSeenCopyOfOneTournamentAndUnitesClaims) {
    TeamCollectionFeatureHandler handler;
    struct Case {
        TeamCollectionFeatureInstanceCustomData local, cloud;
        std::int32_t tier;
        std::vector<std::int32_t> claimed;
    };
    // Claims are united whichever copy wins, the local ones first and then those only the cloud
    // has: {100} with {300, 100} gives {100, 300}. Another tournament or team keeps the local copy
    // even when the cloud has seen more, 90 against 10, yet its claims are still added.
    const Case cases[] = {
        {Copy("t1", "a", 40, {100}), Copy("t1", "a", 90, {300, 100}), 90, {100, 300}},
        {Copy("t1", "a", 90, {300}), Copy("t1", "a", 40, {100}), 90, {300, 100}},
        {Copy("t1", "a", 40, {}), Copy("t1", "a", 40, {100}), 40, {100}}, // a tie keeps the local copy
        {Copy("t1", "a", 10, {100}), Copy("t2", "a", 90, {600}), 10, {100, 600}}, // other tournament
        {Copy("t1", "a", 10, {}), Copy("t1", "b", 90, {}), 10, {}},               // other team
    };
    for (const Case& c : cases) {
        auto local = std::make_shared<TeamCollectionFeatureInstanceCustomData>(c.local);
        auto cloud = std::make_shared<TeamCollectionFeatureInstanceCustomData>(c.cloud);
        // The flag is set on the cloud copy alone, so the rows that keep the local copy prove it
        // is carried over.
        cloud->FinalRankPresented = true;
        // The result starts out as the same object as the local copy, so the merge must not rely
        // on the two being separate.
        std::shared_ptr<TeamCollectionFeatureInstanceCustomData> merged = local;
        handler.MergeFeatureInstanceStates(merged, local, cloud);
        EXPECT_EQ(merged->Tier, c.tier);
        EXPECT_EQ(*merged->MilestonesClaimed, c.claimed);
        EXPECT_TRUE(merged->FinalRankPresented) << "a flag set on either copy stays set";
        EXPECT_EQ(merged->TournamentId, c.tier == c.cloud.Tier && c.tier != c.local.Tier
                                            ? c.cloud.TournamentId
                                            : c.local.TournamentId);
    }
}

TEST(TeamCollectionRules, TypeMergeKeepsTheStrictlyLongerUnclaimedList) {
    TeamCollectionFeatureHandler handler;
    const auto typed = [](std::vector<GameItemAmount> items) {
        auto d = std::make_shared<TeamCollectionFeatureTypeCustomData>();
        d->UnclaimedRewardsData = std::move(items);
        return d;
    };
    // Length means the number of entries, not their worth: two entries totalling 3 coins beat one
    // entry of 5. The result has 2 entries and not 3, so the lists are not joined.
    auto local = typed({Coin(1), Coin(2)});
    auto cloud = typed({Coin(5)});
    std::shared_ptr<TeamCollectionFeatureTypeCustomData> merged = local;
    handler.MergeFeatureTypeState(merged, local, cloud);
    EXPECT_EQ(merged->UnclaimedRewardsData->size(), 2u);
    auto equal = typed({Coin(9)});
    merged = equal;
    handler.MergeFeatureTypeState(merged, equal, cloud);
    EXPECT_EQ(*merged->UnclaimedRewardsData, (std::vector<GameItemAmount>{Coin(5)}))
        << "equal lengths take the cloud's";
}

} // namespace TeamCollectionRulesTest
