// The end-of-content tournament's tier, reward, late-entry and bot rules over small fakes.

#include "liveops/eoc_tournament/EocTournamentRules.h"

#include "liveops/tournament_bots/TournamentBots.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace EocTournamentRulesTest {

namespace {

using namespace KorvaneModules::EocTournament;
namespace TT = KorvaneModules::TieredTournament;
namespace TC = KorvaneModules::TournamentCommon;
namespace Bots = KorvaneModules::TournamentBots;

struct FakeProvider final : IEocTournamentFeatureDataProvider {
    void ClearCache() override {}
    std::shared_ptr<TT::TieredTournamentInstanceCustomData> GetInstanceCustomData() override {
        return instance;
    }
    std::shared_ptr<TT::TieredTournamentTypeCustomData> GetTypeCustomData() override { return type; }
    std::optional<std::string> GetFeatureId() override { return "eoc-1"; }
    std::int64_t GetFeatureEndTimestamp() override { return end; }
    std::int64_t GetCurrentUnixTime() override { return now; }
    std::int32_t MinLevelProgress() override { return 0; }
    std::optional<RankRewardsTable> RankRewards() override { return rewards; }
    std::optional<RankRewardsTable> RankRewardsLateEntry() override { return lateRewards; }
    std::int32_t LateEntryHours() override { return lateHours; }
    std::vector<Bots::BotDistribution> BotsDistribution() override { return distribution; }
    std::int32_t Progress() override { return 0; }
    void SetProgress(std::int32_t) override {}
    bool IsLateEntry() override { return late; }
    void SetIsLateEntry(bool value) override { late = value; }
    bool RankRewardClaimed() override { return claimed; }
    void SetRankRewardClaimed(bool value) override { claimed = value; }

    std::shared_ptr<TT::TieredTournamentInstanceCustomData> instance =
        std::make_shared<TT::TieredTournamentInstanceCustomData>();
    std::shared_ptr<TT::TieredTournamentTypeCustomData> type =
        std::make_shared<TT::TieredTournamentTypeCustomData>();
    std::int64_t end = 2'000'000;
    std::int64_t now = 1'000'000;
    std::optional<RankRewardsTable> rewards, lateRewards;
    std::int32_t lateHours = 2;
    std::vector<Bots::BotDistribution> distribution;
    bool late = false;
    bool claimed = false;
};

struct FixedConfig final : KorvaneModules::Configuration::IConfigGetter<EocTournamentConfig> {
    std::shared_ptr<EocTournamentConfig> Get() override { return config; }
    std::shared_ptr<EocTournamentConfig> config = std::make_shared<EocTournamentConfig>();
};

TEST(EocMedian, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        std::vector<std::int32_t> ranks;
        std::int32_t median;
    };
    for (const Case& c :
         {Case{{7, 2, 9, 4}, 6}, Case{{3, 4}, 4}, Case{{4, 5}, 4}, Case{{}, 0}, Case{{5}, 5},
          Case{{9, 1, 3}, 3}, Case{{-1, -2}, -2},
          Case{{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
               std::numeric_limits<std::int32_t>::max()}}) {
        EXPECT_EQ(MedianRank(c.ranks), c.median);
    }
}

TEST(EocTier, NewPlayersAskForTheLastBandTheNextTwoJoinsForZeroThenTheMediansBand) {
    auto provider = std::make_shared<FakeProvider>();
    auto config = std::make_shared<FixedConfig>();
    config->config->RankingTiers = std::vector<TT::TieredTournamentTierConfig>{{1, 3}, {4, 10}, {11, 50}};
    EocTournamentTierResolver resolver(provider, config);
    struct Case {
        std::int32_t timesJoined;
        std::vector<std::int32_t> finalRanks;
        std::int32_t tier;
    };
    for (const Case& c :
         {Case{0, {}, 3}, Case{1, {}, 3}, Case{2, {1}, 0}, Case{3, {1, 2}, 0}, Case{4, {2, 3, 1}, 1},
          Case{4, {7, 2, 9, 4}, 2}, Case{5, {20, 30}, 3}, Case{6, {}, 3}, Case{6, {80, 90}, 3}}) {
        SCOPED_TRACE(c.timesJoined);
        provider->type->TimesJoined = c.timesJoined;
        provider->type->FinalRanks = c.finalRanks;
        EXPECT_EQ(resolver.Resolve(), c.tier);
    }
    config->config->RankingTiers->clear();
    provider->type->TimesJoined = 0;
    EXPECT_EQ(resolver.Resolve(), 0) << "no bands: the last band is 0";
}

RankRewardsTable Table(const std::string& item) {
    return {{1, 1, std::vector<EocTournamentReward>{{"Inventory|" + item, 100}, {"Inventory|Booster", 2}}},
            {2, 5, std::vector<EocTournamentReward>{{"Inventory|" + item, 40}}},
            {-1, 0, std::vector<EocTournamentReward>{{"Inventory|Consolation", 1}}}};
}

TEST(EocRewards, TheFinalRankPaysItsBandFromTheLateTableForLateEntrants) {
    auto provider = std::make_shared<FakeProvider>();
    EocTournamentRewardModel model(provider);
    EXPECT_TRUE(model.GetRankReward(1).Items.empty()) << "no table";
    provider->rewards = Table("Coin");
    provider->lateRewards = Table("Gem");
    struct Case {
        bool late;
        std::int32_t rank;
        std::vector<std::pair<std::string, std::int32_t>> items;
    };
    for (const Case& c : {Case{false, 1, {{"Coin", 100}, {"Booster", 2}}}, Case{false, 5, {{"Coin", 40}}},
                          Case{true, 3, {{"Gem", 40}}}, Case{false, 0, {{"Consolation", 1}}},
                          Case{false, -1, {{"Consolation", 1}}}, Case{false, 6, {}}}) {
        provider->late = c.late;
        const auto package = model.GetRankReward(c.rank);
        std::vector<std::pair<std::string, std::int32_t>> items;
        for (const auto& item : package.Items)
            items.emplace_back(item.Id.ItemName(), item.Amount);
        EXPECT_EQ(items, c.items) << "rank " << c.rank;
    }
    model.SetRankRewardClaimed(true);
    EXPECT_TRUE(provider->claimed);
}

TEST(EocRewards, AJoinWithinTheLastHoursIsLateTheBoundIncluded) {
    auto provider = std::make_shared<FakeProvider>();
    EocTournamentRewardModel model(provider);
    struct Case {
        std::int64_t join;
        bool late;
    };
    for (const Case& c : {Case{provider->end - 2 * 3600, true}, Case{provider->end - 2 * 3600 - 1, false},
                          Case{provider->end - 60, true}}) {
        provider->instance->JoinTimestamp = c.join;
        model.InitializeLateEntry();
        EXPECT_EQ(model.IsLateEntry(), c.late) << c.join;
    }
    provider->end = std::numeric_limits<std::int64_t>::max();
    model.InitializeLateEntry();
    EXPECT_FALSE(model.IsLateEntry()) << "a tournament without an end has no last hours";
}

TEST(EocBots, TheDurationIsSixtyFourBitClampedAndAFeatureWithoutAnEndHasNoBots) {
    const std::int64_t max32 = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int64_t end, from;
        std::optional<std::int32_t> duration;
    };
    for (const Case& c :
         {Case{5000, 1000, 4000}, Case{1000, 1000, std::nullopt}, Case{999, 1000, std::nullopt},
          Case{(std::int64_t{1} << 32) + 1000, 1000, static_cast<std::int32_t>(max32)},
          Case{std::numeric_limits<std::int64_t>::max(), 1000, std::nullopt}}) {
        EXPECT_EQ(BotDuration(c.end, c.from), c.duration) << c.end << " - " << c.from;
    }
}

struct FakeBots final : Bots::ITournamentBots {
    std::shared_ptr<const Bots::TournamentBotConfiguration> GetCachedConfig() override { return nullptr; }
    void InitializeBotsForFeature(const std::string& feature, const std::vector<Bots::BotDistribution>&,
                                  std::int32_t duration) override {
        made.emplace_back(feature, duration);
        bots = Bots::BotList(2);
        bots[0].Id = "bot_1";
        bots[0].Name = "Ada";
        bots[1].Id = "bot_2";
        bots[1].Name = "Bo";
    }
    void ClearBots(const std::string&) override { bots.clear(); }
    const Bots::BotList* GetBotsForFeature(const std::string&) override {
        return bots.empty() ? nullptr : &bots;
    }
    std::int32_t GetJoinTimeStampForFeature(const std::string&) override { return 0; }
    std::int32_t GetBotScore(const std::string&, const std::string& id) override { return scores[id]; }
    std::vector<std::pair<std::string, std::int32_t>> made;
    Bots::BotList bots;
    std::map<std::string, std::int32_t> scores{{"bot_1", 7}, {"bot_2", 1}};
};

struct JoinedModel final : TT::ITieredTournamentModel {
    std::optional<std::string> FeatureId() override { return "eoc-1"; }
    bool JoinedTournament() override { return joined; }
    bool TournamentFinished() override { return finished; }
    bool TournamentInProgress() override { return joined && !finished; }
    std::optional<std::string> TournamentBucketId() override { return "b"; }
    std::int64_t JoinTimestamp() override { return join; }
    std::int32_t Score() override { return 0; }
    void SetScore(std::int32_t) override {}
    std::int32_t LastScore() override { return 0; }
    void SetLastScore(std::int32_t) override {}
    std::int32_t Rank() override { return 0; }
    void SetRank(std::int32_t) override {}
    std::int32_t LastRank() override { return 0; }
    void SetLastRank(std::int32_t) override {}
    bool FinalRankPresented() override { return false; }
    void SetFinalRankPresented(bool) override {}
    void SetJoinedTournament(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    void ResetTournament() override {}
    bool joined = true;
    bool finished = false;
    std::int64_t join = 1'500'000;
};

TEST(EocBots, AFreshJoinTimesBotsFromNowAndMissingBotsComeBackTimedFromTheJoin) {
    auto provider = std::make_shared<FakeProvider>();
    auto bots = std::make_shared<FakeBots>();
    auto model = std::make_shared<JoinedModel>();
    EocTournamentBotsDataInitializer initializer(provider, bots);
    EocTournamentBotsInitializationEnsurer ensurer(provider, model, bots);

    initializer.Initialize();
    EXPECT_TRUE(bots->made.empty()) << "no bot mix";
    provider->distribution = {{std::string("steady"), 2}};
    initializer.Initialize();
    ASSERT_EQ(bots->made.size(), 1u);
    EXPECT_EQ(bots->made[0], std::make_pair(std::string("EocTournament"), 1'000'000));

    ensurer.EnsureProperBotsInitialization();
    EXPECT_EQ(bots->made.size(), 1u) << "bots are there";
    bots->bots.clear();
    model->finished = true;
    ensurer.EnsureProperBotsInitialization();
    EXPECT_EQ(bots->made.size(), 1u) << "not for a finished tournament";
    model->finished = false;
    ensurer.EnsureProperBotsInitialization();
    ASSERT_EQ(bots->made.size(), 2u);
    EXPECT_EQ(bots->made[1].second, 500'000) << "timed from the join";

    bots->bots.clear();
    provider->end = std::numeric_limits<std::int64_t>::max();
    ensurer.EnsureProperBotsInitialization();
    initializer.Initialize();
    EXPECT_EQ(bots->made.size(), 2u) << "a feature without an end gets no bots";
}

std::shared_ptr<TC::TournamentLeaderboard>
Board(const std::vector<std::pair<std::string, std::int32_t>>& rows) {
    TC::LeaderboardEntries entries;
    for (const auto& [id, score] : rows)
        entries.push_back(std::make_shared<TC::TournamentLeaderboardEntry>(
            id, score, id == "me" ? TC::EntryType::LocalUserSubmitted : TC::EntryType::OtherUser, nullptr));
    auto board = std::make_shared<TC::TournamentLeaderboard>(
        std::move(entries), std::make_shared<TT::TieredTournamentRankResolver>());
    board->CalculateRanks();
    return board;
}

std::vector<std::string> Order(TC::ITournamentLeaderboard& board) {
    std::vector<std::string> ids;
    for (const auto& entry : board.Entries())
        ids.push_back(entry->EntryId + ":" + std::to_string(entry->Rank));
    return ids;
}

struct BoardsFrom final : TT::ITieredTournamentLeaderboardFactory {
    std::shared_ptr<TC::ITournamentLeaderboard>
    CreateLeaderboard(const TT::ITournamentStateRequest&) override {
        return Board({{"a", 5}, {"me", 3}});
    }
    std::shared_ptr<TC::ITournamentLeaderboard> CreateLeaderboard(TC::LeaderboardEntries entries) override {
        return std::make_shared<TC::TournamentLeaderboard>(
            std::move(entries), std::make_shared<TT::TieredTournamentRankResolver>());
    }
    std::shared_ptr<TC::ITournamentLeaderboard> CreateMinimalLeaderboard() override {
        return Board({{"me", 0}});
    }
};

TEST(EocBots, BotsJoinABoardFromAnAnswerSortedAndRankedButNotARestoredOne) {
    auto bots = std::make_shared<FakeBots>();
    auto injector = std::make_shared<EocTournamentBotsLeaderboardInjector>(bots);
    auto board = Board({{"a", 5}, {"me", 3}});
    injector->Inject(board);
    EXPECT_EQ(Order(*board), (std::vector<std::string>{"a:1", "me:2"})) << "no bots: left as it was";

    bots->InitializeBotsForFeature("EocTournament", {}, 100);
    EocTournamentLeaderboardFactoryWithBots factory(std::make_shared<BoardsFrom>(), injector);
    struct NoRequest final : TT::ITournamentStateRequest {
        std::shared_ptr<const KorvaneModules::TournamentCloud::ProfileList> Profiles() const override {
            return nullptr;
        }
        std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> Entries() const override {
            return nullptr;
        }
        std::shared_ptr<KorvaneModules::TournamentCloud::TournamentResponseEntry> Entry() const override {
            return nullptr;
        }
        std::optional<std::string> TournamentId() const override { return std::nullopt; }
        std::shared_ptr<const KorvaneModules::TournamentCloud::EntryList> TeamsEntries() const override {
            return nullptr;
        }
        std::shared_ptr<const KorvaneModules::TournamentCloud::TeamList> Teams() const override {
            return nullptr;
        }
        std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
        std::string AnalyticsId() const override { return ""; }
        bool HasError() const override { return false; }
        KorvaneModules::TournamentCloud::TournamentRequestError Error() const override { return {}; }
        std::shared_ptr<KorvaneModules::TournamentCloud::ITournamentResponse>
        GetRawResponse() const override {
            return nullptr;
        }
        Fibers::Routine Run() override { co_return; }
        void OnExit() override {}
    } answer;
    auto withBots = factory.CreateLeaderboard(answer);
    EXPECT_EQ(Order(*withBots), (std::vector<std::string>{"bot_1:1", "a:2", "me:3", "bot_2:4"}));
    EXPECT_EQ(withBots->Entries()[0]->Type, TC::EntryType::BotUser);
    EXPECT_EQ(withBots->Entries()[0]->LeaderboardUser->Name(), "Ada");

    auto restored = factory.CreateLeaderboard(withBots->Entries());
    EXPECT_EQ(restored->Entries().size(), 4u) << "the stored bots, no second copy";
    EXPECT_EQ(factory.CreateMinimalLeaderboard()->Entries().size(), 1u);
}

} // namespace

} // namespace EocTournamentRulesTest
