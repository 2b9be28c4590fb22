// The tiered leaderboard: positional ranks, the local row kept at the local score, the stored copy
// across a restart, and what bad answers and bad stored values do.

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/liveops/tournaments/tiered/TieredTournamentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <limits>

namespace TieredTournamentLeaderboardTest {

namespace Cloud = KorvaneModules::TournamentCloud;
namespace TC = KorvaneModules::TournamentCommon;

namespace {

using namespace TieredTournamentTesting;

// Keeps the order of the board, so one comparison checks both the positions and the ranks.
std::vector<std::int32_t> Ranks(const TC::LeaderboardEntries& entries) {
    std::vector<std::int32_t> ranks;
    for (const auto& entry : entries)
        ranks.push_back(entry->Rank);
    return ranks;
}

// Rows are named p0, p1 and so on in the given order and have no user, as the resolver under test
// looks at the scores alone.
TC::LeaderboardEntries Entries(const std::vector<std::int32_t>& scores) {
    TC::LeaderboardEntries entries;
    for (std::size_t i = 0; i < scores.size(); ++i)
        entries.push_back(std::make_shared<TC::TournamentLeaderboardEntry>(
            "p" + std::to_string(i), scores[i], TC::EntryType::OtherUser, nullptr));
    return entries;
}

TEST(TieredRanks, PositionalAndAScorelessRowRanksZeroWithoutSorting) {
    struct Case {
        std::vector<std::int32_t> scores, ranks;
    };
    // The rank is the index plus one where the score is above zero, and 0 otherwise. For 0, 5, 3
    // that gives 0, 2, 3: the scoreless row still uses up place 1 and the others are not moved.
    // Equal scores do not share a rank, so 30, 30 gives 1 and 2.
    for (const Case& c :
         {Case{{30, 30, 0}, {1, 2, 0}}, Case{{0, 5, 3}, {0, 2, 3}}, Case{{-4, 9}, {0, 2}}, Case{{0}, {0}}}) {
        auto entries = Entries(c.scores);
        TieredTournamentRankResolver().CalculateRanks(entries);
        EXPECT_EQ(Ranks(entries), c.ranks);
        for (const auto& entry : entries)
            EXPECT_EQ(entry->SortingRank, entry->Rank);
    }
}

// The score is read with a range check: a NaN, an infinity or a number past 32 bits reads 0 and
// is logged, never cast.
TEST(TieredScore, AnInvalidScoreReadsZeroAndIsLogged) {
    // Captures the log for the whole test, so the loop compares against a count read before each
    // case instead of an absolute number.
    TestSupport::LogCapture log;
    struct Case {
        KorvaneModules::JSON::Value value;
        std::int32_t score;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut toward zero: 12.9 reads 12 and -3.5 reads -3. The two values of 3.0e9 in
    // size lie just beyond the 32-bit limits of about 2.147e9, and the text "7" is not parsed as a
    // number.
    for (const Case& c : {Case{12.9, 12}, Case{-3.5, -3}, Case{nan, 0}, Case{3.0e9, 0}, Case{-3.0e9, 0},
                          Case{std::numeric_limits<double>::infinity(), 0}, Case{std::string("7"), 0}}) {
        const int errors = log.Count(TestSupport::LogCapture::Level::Error);
        EXPECT_EQ(Score(*Row("x", c.value)), c.score);
        // In this table a 0 is always the result of an invalid value, so it must come with exactly
        // one error, and a valid score with none.
        EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), errors + (c.score == 0 ? 1 : 0));
    }
    Cloud::TournamentResponseEntry noScore;
    // A row may come without a score object at all; reading it must give 0 instead of going
    // through the null pointer.
    noScore.ScoreObject = nullptr;
    EXPECT_EQ(Score(noScore), 0);
}

TEST_F(TieredFixture, TheMinimalLeaderboardHoldsThePlayerAtRankZero) {
    Start("t1", clock->now + 3600);
    auto cache = MakeCache();
    // The store is still empty and the offline answer has no rows, so the board is built from the
    // local player alone. With a score of 0 that row gets rank 0, not 1.
    cache->Update(std::make_shared<TieredTournamentOfflineRequest>());
    ASSERT_NE(cache->Leaderboard(), nullptr);
    auto& entries = cache->Leaderboard()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->Type, TC::EntryType::LocalUserSubmitted);
    EXPECT_EQ(entries[0]->Rank, 0);
    EXPECT_EQ(entries[0]->LeaderboardUser->Name(), "Me");
}

TEST_F(TieredFixture, AHigherServerScoreIsTakenAndAHigherLocalOneRaisesTheRow) {
    Start("t1", clock->now + 3600);
    auto cache = MakeCache();
    // The server's 12 beats the local 10, so the model is raised to 12 and the player stands
    // between a with 20 and b with 5.
    model->SetScore(10);
    cache->Update(Standings({{"a", 20}, {"me", 12}, {"b", 5}}));
    EXPECT_EQ(model->Score(), 12);
    EXPECT_EQ(model->LastScore(), 2);
    EXPECT_EQ(cache->Leaderboard()->GetUserRank(), 2);

    // Now the local score is ahead. The row is raised from 12 to 25 and has to move above a with
    // 20; changing the score without moving the row would leave the rank at 2.
    model->SetScore(25);
    cache->Update(Standings({{"a", 20}, {"me", 12}, {"b", 5}}));
    EXPECT_EQ(model->Score(), 25) << "the local score wins when higher";
    EXPECT_EQ(cache->Leaderboard()->GetUserScore(), 25);
    EXPECT_EQ(cache->Leaderboard()->GetUserRank(), 1);
}

TEST_F(TieredFixture, AnOfflineUpdateAfterARestartRestoresTheBoardAndMovesThePlayer) {
    Start("t1", clock->now + 3600);
    model->SetScore(4);
    // This cache is a temporary and is gone after the line. What survives is the state it saved in
    // the fixture's store, which the next cache shares.
    MakeCache()->Update(Standings({{"a", 9}, {"b", 6}, {"me", 4}}));
    ASSERT_TRUE(store->saved && store->saved->Entries);

    auto restarted = MakeCache();
    // The score grows while no server answer is at hand. On the restored board of a 9, b 6, me 4
    // the new 8 belongs between a and b, so the player and b swap places.
    model->SetScore(8);
    restarted->Update(std::make_shared<TieredTournamentOfflineRequest>());
    auto& entries = restarted->Leaderboard()->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->EntryId, "a");
    EXPECT_EQ(entries[1]->EntryId, "me");
    EXPECT_EQ(entries[1]->Score, 8);
    EXPECT_EQ(Ranks(entries), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(entries[2]->LeaderboardUser->Name(), "rival b") << "the stored name came back";

    // From here on the board is a final result: even 50, which would win, must not change the row.
    model->SetFinalRankPresented(true);
    model->SetScore(50);
    restarted->Update(std::make_shared<TieredTournamentOfflineRequest>());
    EXPECT_EQ(restarted->Leaderboard()->GetUserScore(), 8) << "a finished board is frozen";
}

TEST_F(TieredFixture, ThePlayersRowShowsTheCurrentNameAndAvatar) {
    Start("t1", clock->now + 3600);
    auto cache = MakeCache();
    cache->Update(Standings({{"me", 3}}));
    // Holds on to the user object of the first board. The last check shows that an update puts a
    // new user in the row and leaves the old object alone, so a screen still holding it does not
    // change under its feet.
    auto shown = cache->Leaderboard()->GetEntryForType(TC::EntryType::LocalUserSubmitted)->LeaderboardUser;
    users->name = "Renamed";
    users->avatarId = "owl";
    cache->Update(Standings({{"me", 3}}));
    auto now = cache->Leaderboard()->GetEntryForType(TC::EntryType::LocalUserSubmitted)->LeaderboardUser;
    EXPECT_EQ(now->Name(), "Renamed");
    EXPECT_EQ(now->GetAvatar()->Id, "owl");
    EXPECT_EQ(shown->Name(), "Me");
}

TEST_F(TieredFixture, AnAnswerWithoutStandingsKeepsTheStoredBoardWithAnError) {
    Start("t1", clock->now + 3600);
    model->SetScore(2);
    auto cache = MakeCache();
    cache->Update(Standings({{"a", 9}, {"me", 2}}));
    auto malformed = std::make_shared<FakeRequest>();
    // A null list means that the answer had no standings. An empty list, as the offline answer
    // has, is a valid state and is not logged as an error.
    malformed->entries = nullptr;
    // Read after the good update, so any later save would mean that the malformed answer reached
    // the store.
    const int saves = store->saves;
    TestSupport::LogCapture log;
    cache->Update(malformed);
    EXPECT_EQ(cache->Leaderboard()->Entries().size(), 2u);
    EXPECT_EQ(store->saves, saves);
    EXPECT_TRUE(log.Logged("no standings"));
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
}

// Claims to hold a value and then throws on reading it, so the cache cannot avoid the failure by
// asking Exists first.
struct BrokenStore final
    : KorvaneModules::KorvanePrefs::ILocalStorageObject<TieredTournamentLeaderboardState> {
    void Save(const TieredTournamentLeaderboardState&) override {}
    bool Exists() override { return true; }
    TieredTournamentLeaderboardState Load() override { throw std::runtime_error("not a leaderboard"); }
    void Delete() override {}
};

TEST_F(TieredFixture, ATamperedOrUnreadableStoredBoardReadsAsNoneAndTheMinimalOneShows) {
    Start("t1", clock->now + 3600);
    // The signed store: a value whose signature no longer matches loads as nothing.
    TestSupport::TempFolder folder;
    // Points the preferences at a temporary folder, so the test works on values of its own. The
    // folder is declared first and outlives the store.
    Engine::PlayerPrefs::Open(folder.Path());
    KorvanePlayerPrefs::Initialize("00000000-0000-0000-0000-000000000001");
    auto signedStore = SignedLeaderboardStore("EocTournamentTest", "Leaderboard");
    TieredTournamentLeaderboardState state;
    state.Entries.emplace().push_back({std::string("a"), 9, 1, 1, 0, nullptr});
    signedStore->Save(state);
    // Proves that the round trip works; without it the tampered case below could pass just because
    // nothing was ever saved.
    ASSERT_TRUE(signedStore->Load().Entries) << "a signed value reads back";
    // Writes through the same two keys but without signing, so the stored text changes while the
    // signature still belongs to the old text.
    KorvaneModules::KorvanePrefs::PlayerPrefsUnsignedString plain("EocTournamentTest", "Leaderboard");
    plain.Save("{\"entries\":[]}");
    EXPECT_FALSE(signedStore->Load().Entries) << "tampered";
    signedStore->Delete();
    // Closed while the temporary folder still exists; the rest of the test needs no preferences.
    Engine::PlayerPrefs::Close();

    // Wired by hand because MakeCache is bound to the fixture's in-memory store, and this part
    // needs the broken one.
    auto factory = std::make_shared<TieredTournamentLeaderboardFactory>(
        std::make_shared<TC::TournamentLeaderboardFactory>(
            std::make_shared<TieredTournamentLeaderboardEntryFactory>(), users,
            std::make_shared<TieredTournamentRankResolver>()),
        users, std::make_shared<TieredTournamentRankResolver>(), nullptr);
    TieredTournamentLeaderboardCache cache(model, std::make_shared<BrokenStore>(),
                                           std::make_shared<TieredTournamentLeaderboardStateMapper>(),
                                           factory);
    // The exception from Load must not leave Update. The cache goes on as if nothing had been
    // stored and builds the board with the local player alone.
    cache.Update(std::make_shared<TieredTournamentOfflineRequest>());
    ASSERT_EQ(cache.Leaderboard()->Entries().size(), 1u);
    EXPECT_TRUE(cache.Leaderboard()->Entries()[0]->IsLocalUser());
}

} // namespace

} // namespace TieredTournamentLeaderboardTest
