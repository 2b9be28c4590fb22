// The level climb package: its state model, ranking, rewards, clouds, updaters, joining and
// submitting, over in-memory doubles of the game's side and a scripted server.
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/progressor/IProgressor.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "tests/liveops/level_climb/LevelClimbTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <set>

namespace LevelClimbPackageTest {

namespace JSON = KorvaneModules::JSON;
namespace LC = KorvaneModules::LevelClimb;
namespace TC = KorvaneModules::TournamentCloud;
namespace TCo = KorvaneModules::TournamentCommon;

namespace {

using namespace LevelClimbTesting;
using LC::LevelClimbEndState;
using Row = Answer::Row;

// The player's own row is the one whose profile is "me". The answer's return code stays NoError
// whatever `error` says, because a failed request is expressed by the Ran around the answer;
// `info` becomes the answer's error text. The end time comes before the bucket id, so Reply({}, 0,
// "") is an answer with no request error but an empty tournament id.
std::shared_ptr<Ran> Reply(std::vector<Row> rows, std::int32_t endAt, std::string id = "bucket-1",
                           TC::TournamentRequestError error = TC::TournamentRequestError::NoError,
                           std::optional<std::string> info = std::nullopt) {
    return std::make_shared<Ran>(std::make_shared<Answer>(std::move(rows), "me", endAt, std::move(id),
                                                          TC::ReturnCode::NoError, std::move(info)),
                                 error);
}

// Gives one reward per rank range and counts the amount up from 1, so a test can tell from the
// amount which range matched: {{1, 1}, {2, 3}} yields 1 for rank 1 and 2 for ranks 2 and 3. The
// set's name goes into the item id, so a draw of "A" shows up as "A|Coin".
LC::RewardSet Set(const std::string& name, std::vector<std::pair<std::int32_t, std::int32_t>> ranges) {
    LC::RewardSet set;
    set.Set = name;
    std::int32_t amount = 1;
    for (auto [low, high] : ranges) {
        LC::LevelClimbRankReward reward;
        reward.MinimumRank = low;
        reward.MaximumRank = high;
        // Rewards is dereferenced without being assigned here, so a default-built
        // LevelClimbRankReward has to bring its own rewards object.
        reward.Rewards->Items = std::vector<LC::LevelClimbReward>{{name + "|Coin", amount++}};
        set.RankRewards.push_back(reward);
    }
    return set;
}

TEST(LevelClimbModelTest, TheNextTierTable) {
    struct Case {
        // Positions count from 0 and -1 stands for no position. With three winners, position 2
        // climbs from tier 1 to 2, while position 3 and position -1 both fall from 1 to 0.
        std::int32_t position, current, tiers, winners, expected;
    };
    for (const Case& c : std::vector<Case>{{2, 1, 3, 3, 2},
                                           {3, 1, 3, 3, 0},
                                           {-1, 1, 3, 3, 0},
                                           {0, 2, 3, 3, 2}, // the top tier keeps the top
                                           {5, 0, 3, 3, 0}, // tier 0 keeps tier 0
                                           {0, 0, 3, 1, 1},
                                           {1, 0, 3, 1, 0},
                                           {0, 0, 1, 3, 0},
                                           {0, 5, 0, 3, 0}, // no tiers: clamped to 0
                                           {4, 0, 0, 3, 0}}) {
        SCOPED_TRACE(std::to_string(c.position) + " from " + std::to_string(c.current));
        // NextTier is called on the class, with everything it needs passed in, so the table needs
        // no Package or stored state.
        EXPECT_EQ(LC::LevelClimbTier::NextTier(c.position, c.current, c.tiers, c.winners), c.expected);
    }
}

TEST(LevelClimbModelTest, SettingTheNextTierWithNoTiersLogsAndStaysAtZero) {
    TestSupport::LogCapture log;
    Package p;
    // The configuration's tiers start out empty in the double, so clearing the schedule's list
    // leaves neither source with a tier.
    p.data->tiers.clear();
    p.state->d.Tier = 2;
    // Position 0 would win and move up, so the 0 that follows comes from having no tiers and not
    // from a loss. The old tier, 2, is still kept as the previous one.
    p.state->d.PositionOnTournamentEnd = 0;
    p.tier->SetNextTier();
    EXPECT_EQ(p.state->d.Tier, 0);
    EXPECT_EQ(p.state->d.PreviousTier, 2);
    EXPECT_TRUE(log.Contains("no tiers"));
}

TEST(LevelClimbModelTest, ProgressIsCappedAtTheTierButTheEventCarriesTheWholeDelta) {
    Package p;
    std::vector<std::int32_t> added;
    auto sub = p.events->OnProgressionAdded().Subscribe([&](std::int32_t d) { added.push_back(d); });
    // 8 + 5 would be 13, so the stored value stops at the cap of 10, while subscribers still
    // receive the full 5 and not the 2 that fitted.
    p.state->d.Progression = 8;
    p.progression->IncrementProgression(5, 10);
    EXPECT_EQ(p.state->d.Progression, 10);
    EXPECT_TRUE(p.state->d.HasUnsubmittedProgression);
    EXPECT_EQ(added, std::vector<std::int32_t>{5});
    // Without an instance the state drops writes made through its setters; the progression must
    // also keep quiet, or listeners would react to progress that was not stored.
    p.state->instance = false;
    p.progression->IncrementProgression(1, 10);
    EXPECT_EQ(added.size(), 1u) << "no instance: nothing counted, nothing raised";
}

TEST(LevelClimbModelTest, TheBaseLevelTable) {
    // The rows pin the point where the climb no longer fits before the last main level. With 600
    // levels and a 10-level tier, index 589 gives 589 + 10 = 599, which is below 600, so the base
    // is 590; index 590 reaches 600 and the base goes back to 1.
    struct Case {
        std::int32_t index, total, levels, expected;
    };
    for (const Case& c :
         std::vector<Case>{{595, 600, 10, 1}, {100, 600, 10, 101}, {589, 600, 10, 590}, {590, 600, 10, 1}}) {
        Package p;
        p.data->tiers = {MakeTier(0, c.levels)};
        p.mainLevels->index = c.index;
        p.mainLevels->total = c.total;
        // -1 means no level was recorded at joining, so the base level is worked out from the main
        // level index set above.
        p.state->d.LevelReachedWhenJoining = -1;
        EXPECT_EQ(p.level->GetBaseLevel(), c.expected) << c.index;
    }
}

TEST(LevelClimbModelTest, JoiningTwiceChangesNothingAndTheEndMovesTheTierAndClearsTheTournament) {
    Package p;
    // The tournament id is the feature id followed by the bucket id, "climb-7" + "b1", and the
    // bucket id is also kept alone. The second call with "b2" must leave both as they are, since
    // the player is already in a tournament.
    p.tournament->SetJoined("b1");
    EXPECT_EQ(p.state->d.CurrentTournamentId, "climb-7b1");
    EXPECT_EQ(p.state->d.TournamentBucketId, "b1");
    p.tournament->SetJoined("b2");
    EXPECT_EQ(p.state->d.TournamentBucketId, "b1");

    // The same tournament is marked three times, and each mark replaces the end state before it.
    // With the default three winners, position 2 is the last winning one and 3 the first losing
    // one; -1 also loses.
    for (auto [position, state] : std::vector<std::pair<int, LevelClimbEndState>>{
             {2, LevelClimbEndState::Won}, {3, LevelClimbEndState::Lost}, {-1, LevelClimbEndState::Lost}}) {
        p.tournament->MarkTournamentAsShouldEnd(position);
        EXPECT_EQ(p.tournament->GetEndState(), state) << position;
    }
    p.tournament->MarkTournamentAsShouldEnd(0);
    EXPECT_TRUE(p.tournament->ShouldEnd());
    p.state->d.Progression = 6;
    // Ending uses the stored position 0 to move the tier from 0 to 1 and then resets that position
    // to -1. If the reset came first, the tier step would see a loss and the player would stay at
    // 0.
    p.tournament->TournamentEnded();
    EXPECT_EQ(p.state->d.Tier, 1);
    EXPECT_FALSE(p.tournament->IsInTournament());
    EXPECT_EQ(p.state->d.Progression, 0);
    EXPECT_EQ(p.state->d.LevelReachedWhenJoining, -1);
    EXPECT_EQ(p.state->d.PositionOnTournamentEnd, -1);
    EXPECT_FALSE(p.tournament->ShouldEnd());
    // The end state outlives the reset of the other tournament fields, so the outcome can still be
    // read after the player has left the tournament.
    EXPECT_EQ(p.tournament->GetEndState(), LevelClimbEndState::Won) << "the end state stays";
}

TEST(LevelClimbModelTest, TheScheduleTiersWinOverTheConfigurationsWhenItHasAny) {
    Package p;
    p.config->tiers = {MakeTier(0, 4), MakeTier(1, 4)};
    // The two sources differ in both count and levels, one tier of 7 against two tiers of 4, so
    // each result shows which list was used. The lists are not merged: a single schedule tier
    // hides both of the configuration's.
    p.data->tiers = {MakeTier(0, 7)};
    EXPECT_EQ(p.tier->GetTierData().size(), 1u);
    EXPECT_EQ(p.tier->GetLevelsInCurrentTier(), 7);
    p.data->tiers.clear();
    EXPECT_EQ(p.tier->GetTierData().size(), 2u);
    // Tier 5 lies outside the two-tier list, and the level count is then 0 rather than an error.
    // Callers have to cope with a tier of no levels.
    p.state->d.Tier = 5;
    EXPECT_EQ(p.tier->GetLevelsInCurrentTier(), 0);
}

// Builds a ranked row without a user. A score equal to `max` counts as having finished the climb,
// so with the default of 10 a score of 10 is ranked by other rules than a 5.
std::shared_ptr<LC::LevelClimbLeaderboardEntry>
Entry(const std::string& id, std::int32_t score, std::int64_t time, bool me = false, std::int32_t max = 10) {
    return std::make_shared<LC::LevelClimbLeaderboardEntry>(
        id, me ? TCo::EntryType::LocalUserSubmitted : TCo::EntryType::OtherUser, nullptr,
        LC::LevelClimbScore{score, time, max});
}

// Shows both results of ranking in one string: the order of the ids is the order the resolver
// leaves the list in, and the number after the colon is the rank it wrote. The expected strings
// end in a space because one follows each entry.
std::string Ranked(TCo::LeaderboardEntries entries) {
    LC::LevelClimbRankResolver().CalculateRanks(entries);
    std::string out;
    for (const auto& e : entries)
        out += e->EntryId + ":" + std::to_string(e->Rank) + " ";
    return out;
}

TEST(LevelClimbRankingTest, LevelsThenArrivalWithThePlayerFirstAmongUnfinishedTies) {
    EXPECT_EQ(Ranked({Entry("c", 3, 50), Entry("b", 5, 200), Entry("a", 5, 100)}), "a:1 b:2 c:3 ");
    // At 5 of 10 levels the player goes ahead of "a" in spite of the later time, 200 against 100.
    // This preference holds for unfinished climbs only; the next two checks show it gone at the
    // top.
    EXPECT_EQ(Ranked({Entry("a", 5, 100), Entry("me", 5, 200, true), Entry("c", 3, 50)}), "me:1 a:2 c:3 ");
    // At 10 of 10 the moment of arrival decides. Both bots arrived at 0 and share rank 1, and the
    // player at 500 gets rank 2, not 3, because a shared rank uses up one number.
    EXPECT_EQ(Ranked({Entry("me", 10, 500, true), Entry("b1", 10, 0), Entry("b2", 10, 0)}),
              "b1:1 b2:1 me:2 ");
    EXPECT_EQ(Ranked({Entry("x", 10, 7), Entry("me", 10, 7, true)}), "x:1 me:1 ") << "same moment, one rank";
    // A plain tournament entry carries no climb score, and the resolver throws on it instead of
    // leaving it unranked. The list it gets must hold climb entries.
    TCo::LeaderboardEntries plain{
        std::make_shared<TCo::TournamentLeaderboardEntry>("p", 1, TCo::EntryType::OtherUser, nullptr)};
    EXPECT_THROW(LC::LevelClimbRankResolver().CalculateRanks(plain), System::InvalidCastException);
}

TEST(LevelClimbRankingTest, ABadScoreObjectReadsAsZeroAndIsLogged) {
    TestSupport::LogCapture log;
    struct Case {
        std::string json;
        LC::LevelClimbScore expected;
    };
    // Each field is read by itself, so one bad value does not spoil the others: with "four" as the
    // level, the 10 and the timestamp 1 still come through. A fraction is cut, 4.9 to 4; a number
    // too large for 32 bits, null or a missing field gives 0; a negative timestamp is kept.
    for (const Case& c :
         std::vector<Case>{{R"({"maxLevel": 4, "totalLevels": 10, "timestamp": 77})", {4, 77, 10}},
                           {R"({"maxLevel": 4.9, "totalLevels": 10})", {4, 0, 10}},
                           {R"({"maxLevel": "four", "totalLevels": 10, "timestamp": 1})", {0, 1, 10}},
                           {R"({"maxLevel": 1e40, "totalLevels": null, "timestamp": -5})", {0, -5, 0}},
                           {R"({})", {0, 0, 0}}}) {
        TC::TournamentResponseEntry row;
        row.ProfileId = "p";
        row.ScoreObject = std::make_shared<JSON::Hashtable>(*JSON::JsonText::Read(c.json)->AsObject());
        LC::LevelClimbScore score;
        ASSERT_NO_THROW(score = LC::LevelClimbLeaderboardEntryFactory::CreateScore(row)) << c.json;
        EXPECT_EQ(score.score, c.expected.score) << c.json;
        EXPECT_EQ(score.maxScore, c.expected.maxScore) << c.json;
        EXPECT_EQ(score.timeStamp, c.expected.timeStamp) << c.json;
    }
    EXPECT_TRUE(log.Contains("read as 0"));
    // A row may also come with no score object at all, and building its score must not throw.
    TC::TournamentResponseEntry none;
    none.ScoreObject = nullptr;
    EXPECT_NO_THROW(LC::LevelClimbLeaderboardEntryFactory::CreateScore(none));
}

TEST(LevelClimbRankingTest, ThePositionReadFromAServerAnswer) {
    LC::LevelClimbPositionResolver resolver;
    // The own row arrived at 80, after "a" at 50, and "b" has only 9 levels, so the player is
    // second. The resolver's position counts from 0 and reads 1, unlike the ranks above, which
    // start at 1.
    Answer finished({{"a", 10, 10, 50}, {"me", 10, 10, 80}, {"b", 9, 10, 10}}, "me", 0);
    EXPECT_EQ(resolver.GetPosition(finished), 1);
    EXPECT_TRUE(resolver.DidFinish(finished));
    Answer climbing({{"me", 9, 10, 80}}, "me", 0);
    EXPECT_FALSE(resolver.DidFinish(climbing));
    // Without a row for "me" the answer's Entry() is null, and the resolver has to turn that into
    // position -1 and an unfinished climb.
    Answer absent({{"a", 9, 10, 80}}, "me", 0);
    EXPECT_EQ(resolver.GetPosition(absent), -1);
    EXPECT_FALSE(resolver.DidFinish(absent));
}

TEST(LevelClimbRewardsTest, TheSetIsDrawnByTournamentIdAndTheLastSetNeverComes) {
    Package p;
    // With several sets the draw covers all but the last one, so two sets give "A" for each of the
    // twenty ids. A tier with a single set still gets that set, as the next test relies on.
    p.data->tiers = {MakeTier(0, 10, {Set("A", {{1, 1}}), Set("B", {{1, 1}})})};
    for (int i = 0; i < 20; ++i) {
        p.state->d.CurrentTournamentId = "t" + std::to_string(i);
        EXPECT_EQ(*p.rewards->GetRankRewards(1).at(0).Id, "A|Coin");
    }
    p.data->tiers = {MakeTier(0, 10, {Set("A", {{1, 1}}), Set("B", {{1, 1}}), Set("C", {{1, 1}})})};
    std::set<std::string> drawn;
    // The ids are fixed strings and the draw depends on the id, so the run is repeatable. Forty
    // ids are enough for both "A" and "B" to appear, while "C" has to stay out.
    for (int i = 0; i < 40; ++i) {
        p.state->d.CurrentTournamentId = "t" + std::to_string(i);
        const std::string first = *p.rewards->GetRankRewards(1).at(0).Id;
        EXPECT_EQ(*p.rewards->GetRankRewards(1).at(0).Id, first) << "the same id draws the same set";
        drawn.insert(first);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A|Coin", "B|Coin"}));
}

TEST(LevelClimbRewardsTest, RangesClaimsAndTiersOutOfReach) {
    Package p;
    // Rewards are looked up by rank counted from 1. Rank 3 falls in the range 2 to 3, whose amount
    // is 2, and rank 4 lies beyond the last range. Tier 1 exists without sets and tier 7 does not
    // exist; both give an empty list, not an error.
    p.data->tiers = {MakeTier(0, 10, {Set("A", {{1, 1}, {2, 3}})}), MakeTier(1, 10, {})};
    p.state->d.CurrentTournamentId = "X";
    EXPECT_EQ(p.rewards->GetRankRewards(3).at(0).Amount, 2);
    EXPECT_TRUE(p.rewards->GetRankRewards(4).empty());
    EXPECT_TRUE(p.rewards->GetRankRewardsForTier(1, 1).empty()) << "no set to draw from";
    EXPECT_TRUE(p.rewards->GetRankRewardsForTier(7, 1).empty());
    EXPECT_EQ(p.rewards->GetMaximumRankToGetReward(), 3);
    EXPECT_FALSE(p.rewards->HasClaimedTournamentReward());
    p.rewards->ClaimTournamentReward();
    EXPECT_TRUE(p.rewards->HasClaimedTournamentReward());
    // The claim belongs to a tournament id. It was made for "X", so with an empty id the question
    // is answered with no.
    p.state->d.CurrentTournamentId = "";
    EXPECT_FALSE(p.rewards->HasClaimedTournamentReward());
}

TEST(LevelClimbCloudTest, TheLevelGroupSplitsAtIndex500) {
    Package p;
    // 499 is the last index of group 0 and 500 the first of group 1. One Package serves all four
    // rows, which also shows that the index is read afresh at each build. The comparison is on the
    // written text, so the order of the keys counts as well.
    for (auto [index, group] : std::vector<std::pair<int, int>>{{0, 0}, {499, 0}, {500, 1}, {900, 1}}) {
        p.mainLevels->index = index;
        const JSON::Hashtable join = p.parameters->BuildJoinParameters();
        EXPECT_EQ(JSON::JsonText::Write(JSON::Value(join)),
                  "{\"tier\":0,\"levelGroup\":" + std::to_string(group) + "}");
    }
}

TEST(LevelClimbCloudTest, ALocalJoinAndTheStatusAfterIt) {
    Package p;
    p.data->local = true;
    p.state->d.Progression = 2;
    EXPECT_EQ(p.Join(), "joined");
    EXPECT_TRUE(p.requests->calls.empty()) << "local mode sends nothing";
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // bucket id starts with "local_".
    EXPECT_EQ(p.state->d.TournamentBucketId->rfind("local_", 0), 0u);
    auto status = p.Refresh();
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->HasError());
    EXPECT_EQ(*status->TournamentId(), "climb-7" + *p.state->d.TournamentBucketId);
    EXPECT_EQ(*status->Entry()->ProfileId, "local_user");
    EXPECT_EQ(JSON::JsonText::Write(JSON::Value(*status->Entry()->ScoreObject)),
              R"({"maxLevel":2,"totalLevels":10})");
    // This is the largest 32-bit signed value, so a local answer carries no end time that could
    // cut the climb short.
    EXPECT_EQ(status->GetRawResponse()->EndAt(), 2147483647);
}

// The reward flow tells the server through the climb's cloud, which reports a failed present once;
// the flow goes on to the reward and the end.
TEST(LevelClimbCloudTest, AFailedPresentOfTheRewardFlowIsReportedOnceAndTheFlowGoesOn) {
    // Counts how often rewards are handed out and finishes at once, so the flow under test is not
    // held up by any presentation.
    struct Giver final : KorvaneModules::RewardGiver::IRewardGiver {
        Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>,
                             KorvaneModules::Items::ItemContext) override {
            ++gives;
            co_return;
        }
        Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                      KorvaneModules::Items::ItemContext, Engine::Transform*) override {
            co_return;
        }
        int gives = 0;
    };
    Package p;
    p.requests->answers["present"] = {Reply({}, 0, "", TC::TournamentRequestError::UnknownError)};
    auto giver = std::make_shared<Giver>();
    // The flow gets the selecting cloud, and since local mode is off, the present call goes
    // through the server cloud to the scripted failure. Reporting is that cloud's job; a second
    // report from the flow would show up in the exact event list below.
    Client::LevelClimbClient::LevelClimbRewardFlow flow(p.rewards, giver, p.tournament, p.cloud,
                                                        std::make_shared<LC::LevelClimbTournamentEvents>());
    RunRoutine(flow.GiveRewardsForRank(1));
    EXPECT_EQ(p.requests->calls, std::vector<std::string>{"present"});
    EXPECT_EQ(p.EventNames(), std::vector<std::string>{"tournamentRequestError"});
    EXPECT_EQ(p.Param("tournamentRequestError", "RequestType"), "\"Present\"");
    EXPECT_EQ(giver->gives, 1);
}

TEST(LevelClimbCloudTest, TheModeIsReadOnEveryCallAndAFailedServerSubmitReportsOnce) {
    Package p;
    p.requests->answers["submit"] = {Reply({}, 0, "", TC::TournamentRequestError::UnknownError)};
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TC::ITournamentRequest>>>();
    RunRoutine(p.cloud->Submit(box));
    // A failed request is still put in the box, so the caller can look at its error.
    ASSERT_TRUE(box->value);
    EXPECT_EQ(p.requests->calls, std::vector<std::string>{"submit"});
    EXPECT_EQ(p.EventNames(), std::vector<std::string>{"tournamentRequestError"});
    EXPECT_EQ(p.Param("tournamentRequestError", "RequestType"), "\"Submit\"");
    EXPECT_EQ(p.Param("tournamentRequestError", "FeatureType"), "\"level-climb-tournament\"");
    // The flag is flipped on a cloud that is already built, and the next submit must follow it:
    // the server's call count stays at 1, and the id is "local" instead of the scripted request's
    // "req-1".
    p.data->local = true;
    RunRoutine(p.cloud->Submit(box));
    EXPECT_EQ(p.requests->calls.size(), 1u);
    EXPECT_EQ(box->value->AnalyticsId(), "local");
}

TEST(LevelClimbJoinTest, RefusalsAndFailuresNameTheirCause) {
    {
        Package p;
        p.connection->connected = false;
        EXPECT_EQ(p.Join(), "Not online");
        EXPECT_TRUE(p.requests->calls.empty());
    }
    {
        Package p;
        // A feature that is due to be deactivated refuses with the same text as a tournament
        // already joined, so this text alone does not tell the two causes apart.
        p.activation->deactivate = true;
        EXPECT_EQ(p.Join(), "Already joined tournament") << "even when the player never joined";
        EXPECT_TRUE(p.requests->calls.empty());
    }
    {
        Package p;
        p.state->d.CurrentTournamentId = "climb-7old";
        EXPECT_EQ(p.Join(), "Already joined tournament");
    }
    {
        Package p;
        // The request reports no error, but the tournament id is empty, and that alone makes the
        // join fail. The text is the name of the error value, which is why it reads "NoError".
        p.requests->answers["join"] = {Reply({}, 0, "")};
        EXPECT_EQ(p.Join(), "NoError") << "no tournament id: a failed join";
        EXPECT_FALSE(p.tournament->IsInTournament());
    }
    {
        Package p;
        p.requests->answers["join"] = {
            Reply({}, 0, "", TC::TournamentRequestError::TournamentNotFound, "gone")};
        EXPECT_EQ(p.Join(), "TournamentNotFound: gone");
        // A refused player may try again at once, so the same Package is used. Info made of blanks
        // is left out of the text along with its colon, giving "UnknownError" and not
        // "UnknownError:   ".
        p.requests->answers["join"] = {Reply({}, 0, "", TC::TournamentRequestError::UnknownError, "  ")};
        EXPECT_EQ(p.Join(), "UnknownError");
        // Other events, such as those for the failed requests, may be in the list, so only the
        // joined event is counted.
        const std::vector<std::string> names = p.EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "levelClimbJoined"), 0);
    }
}

TEST(LevelClimbJoinTest, AServerJoinBuildsTheLeaderboardFromTheJoinAnswer) {
    Package p;
    p.mainLevels->index = 520;
    // "x" has 2 levels and "me" has none, so the leaderboard puts the player at rank 2. The end
    // time equals the feature's own end, which does not count as an early end.
    p.requests->answers["join"] = {Reply({{"me", 0, 10, 5}, {"x", 2, 10, 3}}, 1'700'010'000, "b9")};
    EXPECT_EQ(p.Join(), "joined");
    EXPECT_EQ(p.requests->calls, std::vector<std::string>{"join"}) << "no status after the join";
    EXPECT_EQ(JSON::JsonText::Write(JSON::Value(p.requests->joinParams.at(0))),
              R"({"tier":0,"levelGroup":1})");
    ASSERT_TRUE(p.leaderboard->Leaderboard());
    EXPECT_EQ(p.leaderboard->Leaderboard()->GetUserRank(), 2);
    EXPECT_EQ(p.state->d.CurrentTournamentId, "climb-7b9");
    EXPECT_EQ(p.Param("levelClimbJoined", "Source"), "\"\"");
    // The two joined events name the tournament differently: the climb's event has the feature id
    // and bucket together, the plain one has the bucket alone.
    EXPECT_EQ(p.Param("levelClimbJoined", "ClimbId"), "\"climb-7b9\"");
    EXPECT_EQ(p.Param("tournamentJoined", "TournamentId"), "\"b9\"");
    EXPECT_EQ(p.Param("tournamentJoined", "FeatureType"), "\"level-climb\"");
}

TEST(LevelClimbSubmitTest, TheRetryRule) {
    struct Case {
        TC::TournamentRequestError error;
        bool flagAfter;
        bool refreshed;
    };
    // The flag for unsent progress is cleared by success and by a closed submit window, where
    // asking again would be pointless; after other errors it stays up so that a later run tries
    // again. The leaderboard is refreshed only after success.
    for (const Case& c : std::vector<Case>{{TC::TournamentRequestError::NoError, false, true},
                                           {TC::TournamentRequestError::SubmitWindowEnded, false, false},
                                           {TC::TournamentRequestError::UnknownError, true, false},
                                           {TC::TournamentRequestError::TournamentNotFound, true, false}}) {
        Package p;
        p.state->d.CurrentTournamentId = "climb-7b";
        p.state->d.HasUnsubmittedProgression = true;
        p.requests->answers["submit"] = {Reply({}, 0, "", c.error)};
        p.requests->answers["status"] = {Reply({{"me", 1, 10, 1}}, 1'700'010'000)};
        RunRoutine(p.submit->Run());
        EXPECT_EQ(p.state->d.HasUnsubmittedProgression, c.flagAfter) << static_cast<int>(c.error);
        const bool statusAsked = std::find(p.requests->calls.begin(), p.requests->calls.end(), "status") !=
                                 p.requests->calls.end();
        EXPECT_EQ(statusAsked, c.refreshed) << static_cast<int>(c.error);
    }
}

TEST(LevelClimbLeaderboardTest, RefreshesAreSpacedByTheMinimumTime) {
    Package p;
    p.state->d.CurrentTournamentId = "climb-7b";
    // One scripted answer is enough, because the last one in a queue is handed out again for each
    // further call.
    p.requests->answers["status"] = {Reply({{"me", 1, 10, 1}}, 1'700'010'000)};
    EXPECT_TRUE(p.Refresh()) << "no leaderboard yet: status is asked";
    ASSERT_TRUE(p.timers->HasTimer("LevelClimbLeaderboardUpdater"));
    EXPECT_EQ(p.timers->timers["LevelClimbLeaderboardUpdater"]->duration, 10);
    // The timer double does not run down by itself, so the second refresh always falls inside the
    // 10 seconds. It sends nothing and returns null.
    EXPECT_FALSE(p.Refresh()) << "within the interval the box stays empty";
    EXPECT_EQ(std::count(p.requests->calls.begin(), p.requests->calls.end(), "status"), 1);
    EXPECT_TRUE(std::any_of(p.logger->lines.begin(), p.logger->lines.end(), [](const std::string& line) {
        return line.rfind("client LevelClimbLeaderboardNotUpdated Minimum configured time", 0) == 0;
    }));
    p.leaderboard->ForceRemoveTimeTracker();
    EXPECT_TRUE(p.Refresh());
    // An expired timer that is still registered must no longer block. The three requests counted
    // below are the first one, the one after the removal and this one.
    p.timers->timers["LevelClimbLeaderboardUpdater"]->expired = true;
    EXPECT_TRUE(p.Refresh());
    EXPECT_EQ(std::count(p.requests->calls.begin(), p.requests->calls.end(), "status"), 3);
    // With progress waiting, a refresh sends it before asking for the status, so the answer can
    // already include it. The flag stays up, which means the submit controller may send the same
    // progress again.
    p.state->d.HasUnsubmittedProgression = true;
    p.leaderboard->ForceRemoveTimeTracker();
    p.Refresh();
    EXPECT_EQ(p.requests->calls.back(), "status");
    EXPECT_EQ(p.requests->calls[p.requests->calls.size() - 2], "submit") << "pending progress goes first";
    EXPECT_TRUE(p.state->d.HasUnsubmittedProgression) << "only the submit controller clears it";
}

TEST(LevelClimbLeaderboardTest, TheServerDecidesTheEndByEndAtAndByTheFeatureEnd) {
    {
        Package p;
        p.state->d.CurrentTournamentId = "climb-7b";
        // The answer ends one second before the feature's 1'700'010'000, and that marks the
        // tournament as ended even though the clock double stands well before both. With 7 of 10
        // levels the player has not finished, so the position is stored as -1 and the climb is
        // lost, although no one else is in the list.
        p.requests->answers["status"] = {Reply({{"me", 7, 10, 9}}, 1'700'009'999)};
        p.Refresh();
        EXPECT_TRUE(p.state->d.ShouldEnd);
        EXPECT_EQ(p.state->d.PositionOnTournamentEnd, -1);
        EXPECT_EQ(p.state->d.EndState, LevelClimbEndState::Lost);
    }
    {
        Package p;
        p.state->d.CurrentTournamentId = "climb-7b";
        p.requests->answers["status"] = {Reply({{"a", 10, 10, 3}, {"me", 10, 10, 9}}, 1'700'010'000)};
        p.Refresh();
        EXPECT_FALSE(p.state->d.ShouldEnd) << "ends when the feature does";
        p.activation->deactivate = true;
        // Without this the second refresh would still be inside the minimum time, send nothing and
        // leave the tournament unmarked.
        p.leaderboard->ForceRemoveTimeTracker();
        p.Refresh();
        EXPECT_TRUE(p.state->d.ShouldEnd);
        EXPECT_EQ(p.state->d.PositionOnTournamentEnd, 1);
        EXPECT_EQ(p.state->d.EndState, LevelClimbEndState::Won);
    }
}

TEST(LevelClimbLeaderboardTest, ALocalClimbIsRebuiltWithBotsAndEndsWhenAnyoneReachesTheTop) {
    Package p;
    p.data->local = true;
    // Two bots from one distribution and the player make the three entries expected after joining.
    // The bots' duration is the feature's end minus the clock, 1'700'010'000 - 1'700'000'000 =
    // 10'000 seconds.
    p.data->tiers = {MakeTier(0, 10, {}, {{"steady", 2}})};
    EXPECT_EQ(p.Join(), "joined");
    ASSERT_EQ(p.botService->journal.at(0), "init LevelClimb") << "bots before the leaderboard is built";
    EXPECT_EQ(p.botService->lastDuration, 10'000);
    ASSERT_EQ(p.leaderboard->Leaderboard()->Entries().size(), 3u);
    EXPECT_FALSE(p.state->d.ShouldEnd);

    // 12 is above the tier's 10 levels on purpose, to show the cap. The player with 6 lands
    // between the bots at 10 and 4, which is position 1 and a win with three winners. In a local
    // climb the place counts even though the player has not reached the top.
    p.botService->scores["bot_0_steady"] = 12;
    p.botService->scores["bot_1_steady"] = 4;
    p.state->d.Progression = 6;
    p.clock->now += 3600;
    p.Refresh();
    const auto& rows = p.leaderboard->Leaderboard()->Entries();
    EXPECT_EQ(rows.at(0)->EntryId, "bot_0_steady");
    EXPECT_EQ(rows.at(0)->Score, 10) << "a bot's score is held at the top";
    EXPECT_TRUE(p.state->d.ShouldEnd);
    EXPECT_EQ(p.state->d.PositionOnTournamentEnd, 1);
    EXPECT_EQ(p.state->d.EndState, LevelClimbEndState::Won);

    Package claimed;
    claimed.data->local = true;
    claimed.data->tiers = p.data->tiers;
    ASSERT_EQ(claimed.Join(), "joined");
    // The claim comes before the refresh that finds a bot at the top. The leaderboard is still
    // rebuilt, but marking the end again could bring back a tournament whose reward is already
    // taken.
    claimed.rewards->ClaimTournamentReward();
    claimed.botService->scores["bot_0_steady"] = 10;
    claimed.Refresh();
    EXPECT_EQ(claimed.leaderboard->Leaderboard()->Entries().at(0)->Score, 10);
    EXPECT_FALSE(claimed.state->d.ShouldEnd) << "a claimed tournament is not marked again";
}

TEST(LevelClimbAnalyticsTest, TheEndedEventsWithAndWithoutALeaderboard) {
    Package p;
    p.state->d.CurrentTournamentId = "climb-7b";
    p.state->d.TournamentBucketId = "b";
    // Without a leaderboard the position is -1 and the rewards text is an empty array. The ids are
    // the other way round from the joined events: here the climb's event has the bucket alone and
    // the plain one has the full id.
    p.climbAnalytics->SendEnded();
    EXPECT_EQ(p.Param("levelClimbEnded", "Position"), "-1");
    EXPECT_EQ(p.Param("levelClimbEnded", "ClimbId"), "\"b\"");
    // The design sends the rewards text in the team id of the plain ended event.
    EXPECT_EQ(p.Param("tournamentEnded", "TeamId"), "\"[]\"");
    EXPECT_EQ(p.Param("tournamentEnded", "TournamentId"), "\"climb-7b\"");

    // Param returns the first event of a given name, so the earlier events have to go or they
    // would be read again below.
    p.analytics->events.clear();
    p.data->tiers = {MakeTier(0, 10, {Set("Inventory", {{1, 1}})})};
    p.requests->answers["status"] = {Reply({{"me", 10, 10, 9}}, 1'700'010'000)};
    p.Refresh();
    p.climbAnalytics->SendEnded();
    EXPECT_EQ(p.Param("levelClimbEnded", "Position"), "1");
    // The rewards are a JSON array written as text and then sent as a string value, hence the
    // escaped quotes inside the outer ones.
    EXPECT_EQ(p.Param("tournamentEnded", "TeamId"), R"("[{\"id\":\"Inventory|Coin\",\"amount\":1}]")");
}

TEST(LevelClimbProgressControllerTest, WonLevelsBecomeProgressAndOneSubmitRunsAtATime) {
    struct Progressor final : KorvaneModules::Progressor::IProgressor {
        std::string Type() const override { return "Levels"; }
        Engine::Signal<std::int32_t>& ProgressChanged() override { return changed; }
        Engine::Signal<std::int32_t> changed;
    };
    // Hands out a new progressor on each call and keeps the old ones, so the test can still raise
    // a signal on one the controller should have dropped.
    struct Getter final : LC::ILevelClimbProgressorGetter {
        std::vector<std::shared_ptr<Progressor>> made;
        std::shared_ptr<KorvaneModules::Progressor::IProgressor> GetProgressor() override {
            made.push_back(std::make_shared<Progressor>());
            return made.back();
        }
    };
    struct FeatureEvents final : LC::ILevelClimbFeatureEvents {
        Engine::Signal<>& FeatureActivated() override { return activated; }
        Engine::Signal<>& FeatureDeactivated() override { return deactivated; }
        Engine::Signal<> activated, deactivated;
    };
    // A submit that waits until the test lets it finish.
    struct SlowSubmit final : LC::ILevelClimbSubmitController {
        int runs = 0;
        bool release = false;
        Fibers::Routine Run() override {
            ++runs;
            // Nothing in this test sets `release`, so the first submit stays unfinished to the end
            // and any further start would show in `runs`.
            while (!release)
                co_yield nullptr;
        }
    };
    Package p;
    auto getter = std::make_shared<Getter>();
    auto events = std::make_shared<FeatureEvents>();
    auto submit = std::make_shared<SlowSubmit>();
    LC::LevelClimbProgressController controller(nullptr, getter, p.progression, p.activation, events,
                                                p.config, p.tournament, submit, p.tier,
                                                std::make_unique<Fibers::Fiber>(), p.leaderboard);
    EXPECT_FALSE(controller.IsListening());
    events->activated.Raise();
    // A second activation fetches a new progressor and must let go of the first; listening to both
    // would count each won level twice.
    events->activated.Raise();
    ASSERT_EQ(getter->made.size(), 2u);

    // The timer serves as a probe. A won level that the controller hears removes it, so that the
    // next refresh is not held back; if it is still there after a signal, the signal was not
    // heard.
    p.timers->AddTimer("LevelClimbLeaderboardUpdater", 10);
    getter->made[0]->changed.Raise(1);
    EXPECT_TRUE(p.timers->HasTimer("LevelClimbLeaderboardUpdater")) << "the old progressor is released";
    // Outside a tournament the level adds no progress, yet the timer is still removed.
    getter->made[1]->changed.Raise(1);
    EXPECT_EQ(p.state->d.Progression, 0) << "not in a tournament";
    EXPECT_FALSE(p.timers->HasTimer("LevelClimbLeaderboardUpdater"));

    p.state->d.CurrentTournamentId = "climb-7b";
    getter->made[1]->changed.Raise(1);
    // The second level arrives while the first submit is waiting. It is added to the progress,
    // giving 2, and the raised flag records that there is something left to send.
    getter->made[1]->changed.Raise(1);
    EXPECT_EQ(p.state->d.Progression, 2);
    EXPECT_TRUE(p.state->d.HasUnsubmittedProgression);
    EXPECT_EQ(submit->runs, 1) << "no second submit while one runs";

    p.config->enabled = false;
    events->deactivated.Raise();
    EXPECT_FALSE(controller.IsListening());
}

} // namespace

} // namespace LevelClimbPackageTest
