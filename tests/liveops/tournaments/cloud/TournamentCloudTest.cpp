// The tournament requests' error classes, the client-made answers and the status cache, with
// answers made in the test.
#include "liveops/tournaments/cloud/TournamentRequestCache.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"

#include <gtest/gtest.h>

namespace TournamentCloudTest {

namespace {

using namespace KorvaneModules::TournamentCloud;
using namespace KorvaneModules::TournamentCommon;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// A response whose content the test sets by hand. The code and text are fixed when it is made,
// because the error classes depend on them; the lists, the entry and the present result are public
// and can be filled in afterwards.
class Answer final : public ITournamentResponse {
public:
    Answer(ReturnCode code, std::optional<std::string> info) : code_(code), info_(std::move(info)) {}
    std::shared_ptr<const EntryList> Entries() const override { return entries; }
    std::shared_ptr<const ProfileList> Profiles() const override { return profiles; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return entry; }
    std::optional<std::string> FeatureId() const override { return std::nullopt; }
    std::optional<std::string> ErrorInfo() const override { return info_; }
    ReturnCode GetReturnCode() const override { return code_; }
    std::int32_t EndAt() const override { return 0; }
    // Code 1 counts as success here, so this alone does not tell whether an answer is without
    // error; the classification below treats 1 differently.
    bool Success() const override { return static_cast<int>(code_) >= 0; }
    std::optional<std::string> TournamentId() const override { return std::string(); }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::string(); }
    PresentResponseResult PresentResult() const override { return present; }

    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const ProfileList> profiles;
    std::shared_ptr<TournamentResponseEntry> entry;
    PresentResponseResult present = PresentResponseResult::Unknown;

private:
    ReturnCode code_;
    std::optional<std::string> info_;
};

// The class of an answer depends on its code and its text together, and the rows fix which of the
// two decides.
TEST(TournamentRequestErrorTest, EveryRowOfTheErrorTableClassifies) {
    struct Case {
        int code;
        std::optional<std::string> info;
        TournamentRequestError expected;
    };
    const std::string ended = "Tournament has ended", notRunning = "No tournament is currently running",
                      missing = "Could not find tournament entry for device/user";
    // The ended text decides even on codes 0 and 1. Codes -404 and -19 are enough by themselves,
    // whatever the text says. The missing entry needs both: -7 with that text is not found, while
    // -7 with another text, or the same text on code 1, is unknown.
    const std::vector<Case> cases{
        {0, std::nullopt, TournamentRequestError::NoError},
        {0, ended, TournamentRequestError::SubmitWindowEnded},
        {-18, notRunning, TournamentRequestError::JoinWindowEnded},
        {-404, std::nullopt, TournamentRequestError::TournamentNotFound},
        {-19, std::string("any"), TournamentRequestError::TournamentNotFound},
        {-7, missing, TournamentRequestError::TournamentNotFound},
        {-7, std::string("another text"), TournamentRequestError::UnknownError},
        {-3, std::nullopt, TournamentRequestError::UnknownError},
        {-20, std::nullopt, TournamentRequestError::UnknownError},
        {-10000, std::string("transport"), TournamentRequestError::UnknownError},
        // "Already the latest version" passes the success test but is no clean tournament answer.
        {1, std::nullopt, TournamentRequestError::UnknownError},
        {1, ended, TournamentRequestError::SubmitWindowEnded},
        {1, notRunning, TournamentRequestError::JoinWindowEnded},
        {1, missing, TournamentRequestError::UnknownError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.info.value_or("(none)"));
        Answer answer(static_cast<ReturnCode>(c.code), c.info);
        EXPECT_EQ(Requests::ClassifyResponse(&answer), c.expected);
    }
    // A request has no response before it runs, so null is a normal input and must be classified
    // without being dereferenced.
    EXPECT_EQ(Requests::ClassifyResponse(nullptr), TournamentRequestError::UnknownError) << "not run yet";
}

TEST(TournamentRequestErrorTest, TheErrorRequestAndTheClientMadeAnswer) {
    struct Case {
        TournamentRequestError given, stored;
    };
    // An error request made with NoError stores UnknownError instead, so HasError() holds for each
    // of the three inputs.
    for (const Case& c : std::vector<Case>{
             {TournamentRequestError::NoError, TournamentRequestError::UnknownError},
             {TournamentRequestError::UnknownError, TournamentRequestError::UnknownError},
             {TournamentRequestError::TournamentNotFound, TournamentRequestError::TournamentNotFound}}) {
        Requests::TournamentErrorRequest request(c.given);
        EXPECT_TRUE(request.HasError());
        EXPECT_EQ(request.Error(), c.stored);
        EXPECT_EQ(request.AnalyticsId(), "TournamentErrorRequest");
        // The raw code is the same for all three inputs, so the cause has to be read from Error()
        // and not from the response.
        EXPECT_EQ(request.GetRawResponse()->GetReturnCode(), ReturnCode::UnexpectedError);
        EXPECT_FALSE(request.GetRawResponse()->Success());
        EXPECT_EQ(request.Entries(), nullptr);
    }
    // The flag and the catch replace a plain EXPECT_THROW because the message is checked as well.
    // If nothing is thrown the flag stays false and the check after the block fails.
    bool refused = false;
    try {
        TournamentErrorResponse made{ReturnCode::NoErrorAlreadyLatestVersion};
        (void)made;
    } catch (const InvalidEnumArgumentException& e) {
        refused = true;
        EXPECT_STREQ(e.what(), "ReturnCode '1' must represent an error");
    }
    EXPECT_TRUE(refused);
    // Zero is accepted while 1 is refused. The answer reports no success even so, which means that
    // Success() here does not follow the code.
    TournamentErrorResponse accepted(ReturnCode::NoError);
    EXPECT_FALSE(accepted.Success());
    EXPECT_EQ(accepted.PresentResult(), PresentResponseResult::Unknown);
}

TEST(TournamentResponseTest, AV3AnswerWithoutAnswerOrEntries) {
    // Before SetData is called the response has nothing to read, and it answers with an error code
    // and an explaining text instead of failing.
    TournamentResponse empty;
    EXPECT_EQ(empty.GetReturnCode(), ReturnCode::UnexpectedError);
    EXPECT_FALSE(empty.Success());
    EXPECT_EQ(empty.ErrorInfo(), "No response data available - errorInfo not available");
    auto status = std::make_shared<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileStatusResult>();
    status->Competitors =
        std::make_shared<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileCompetitorsDTO>();
    // The list exists but has no elements, which is a different input from a list that is absent.
    status->Competitors->Entries.emplace();
    // One profile without any entry, to show that the profiles are given out only together with
    // entries.
    status->Competitors->Profiles.emplace(1);
    status->EndAt = 99;
    // The second argument is null, so these checks also cover a response whose status result is
    // the one thing it was given.
    empty.SetData(status, nullptr);
    EXPECT_EQ(empty.Entries(), nullptr) << "an empty entries array";
    EXPECT_EQ(empty.Profiles(), nullptr) << "even with profiles";
    EXPECT_EQ(empty.Entry(), nullptr);
    // The status has no tournament id, and the getter turns that into an empty text.
    EXPECT_EQ(empty.TournamentId(), "");
    EXPECT_EQ(empty.EndAt(), 99);
    EXPECT_EQ(empty.PresentResult(), PresentResponseResult::Unknown);
}

TEST(TournamentResponseTest, OwnershipOfRows) {
    TournamentResponseEntry team;
    // Only the team id is set. The same text asked for as a profile must not match, because the
    // two kinds of id are kept apart.
    team.TeamId = "t1";
    EXPECT_FALSE(team.IsOwnedByProfile(std::string("t1")));
    EXPECT_TRUE(team.IsOwnedByTeam(std::string("t1")));
    // Neither an empty nor a missing id may own a row, or a player without a team could be shown
    // as the owner.
    EXPECT_FALSE(team.IsOwnedByTeam(std::string()));
    EXPECT_FALSE(team.IsOwnedByTeam(std::nullopt));
}

// ---- the status cache ---------------------------------------------------------------------------

class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return now; }
    // Takes negative seconds too, which one test uses to set the clock back.
    void Advance(double seconds) { now = now + System::TimeSpan::FromSeconds(seconds); }
    System::DateTime now = System::DateTime::FromUnixTimeSeconds(1'700'000'000);
};

class Settings final : public ITournamentRequestCachingSettingsGetter {
public:
    // Reads the pointer anew on each call, so a test can swap the settings, or set them to null,
    // under a cache that already exists.
    std::shared_ptr<TournamentRequestCachingSettings> Get() override { return settings; }
    std::shared_ptr<TournamentRequestCachingSettings> settings =
        std::make_shared<TournamentRequestCachingSettings>(
            TournamentRequestCachingSettings{.CachingEnabled = true, .CacheDuration = 30});
};

// A state request answered at once with `code`.
class Answered final : public ITournamentStateRequest {
public:
    // The response is there from the start, so the cache can judge the request although nobody has
    // run it.
    explicit Answered(ReturnCode code) : raw(std::make_shared<Answer>(code, std::nullopt)) {}
    std::string AnalyticsId() const override { return "answered"; }
    bool HasError() const override {
        // Uses the real classification, so that this request and a real one agree on which codes
        // are errors.
        return Requests::ClassifyResponse(raw.get()) != TournamentRequestError::NoError;
    }
    TournamentRequestError Error() const override { return Requests::ClassifyResponse(raw.get()); }
    std::shared_ptr<ITournamentResponse> GetRawResponse() const override { return raw; }
    // The co_return makes this a coroutine that ends at once without any work.
    Fibers::Routine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<const ProfileList> Profiles() const override { return raw->Profiles(); }
    std::shared_ptr<const EntryList> Entries() const override { return raw->Entries(); }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return raw->Entry(); }
    std::optional<std::string> TournamentId() const override { return raw->TournamentId(); }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::string(); }
    // Public and replaceable: the leaderboard tests put a filled response here.
    std::shared_ptr<Answer> raw;
};

// Stands in for the plain factory behind the cache. Each method that builds something raises one
// counter, so a call that leaves the counter alone must have been answered from the cache.
class CountingFactory final : public ITournamentRequestFactory {
public:
    std::shared_ptr<ITournamentStateRequest>
    BuildJoinRequest(std::string, Hashtable, Hashtable, RequestPriority, TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string, Hashtable, RequestPriority,
                                    TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<ITournamentRequest> BuildSubmitScoreRequest(std::string, Hashtable, RequestPriority,
                                                                TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<ITournamentStateRequest> BuildStatusRequest(std::string, RequestPriority,
                                                                TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<ITournamentStateRequest> BuildTeamStatusRequest(std::string, RequestPriority,
                                                                    TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<ITournamentPresentRequest> BuildPresentRequest(std::string, RequestPriority,
                                                                   TournamentCloudApiVersion) override {
        // Counted like the others, but the present request has a type of its own, so Make cannot
        // serve it and null is returned.
        ++built;
        return nullptr;
    }
    std::shared_ptr<ITournamentStateRequest> BuildUnclaimedRequest(std::string, RequestPriority,
                                                                   TournamentCloudApiVersion) override {
        return Make();
    }
    std::shared_ptr<Answered> Make() {
        // The code is read at this moment; changing nextCode later does not affect requests
        // already made.
        ++built;
        return std::make_shared<Answered>(nextCode);
    }
    int built = 0;
    ReturnCode nextCode = ReturnCode::NoError;
};

// Puts the caching decorator in front of the counting factory. The cache and its validity check
// share one clock, so moving it changes the age of an entry the same way for both. The decorator
// is declared last because it is built from the pointers above it.
struct TournamentCacheTest : ::testing::Test {
    // Priority and version stay fixed, so in these tests only the tournament id varies between
    // status calls.
    std::shared_ptr<ITournamentStateRequest> Status(const std::string& id = "f1") {
        return decorator.BuildStatusRequest(id, RequestPriority::Interactive, TournamentCloudApiVersion::V3);
    }
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<CountingFactory> plain = std::make_shared<CountingFactory>();
    TournamentRequestFactoryCachingDecorator decorator{
        plain, std::make_shared<TournamentStateRequestCache>(
                   std::make_shared<CachedTournamentStateRequestValidityChecker>(settings, clock), clock)};
};

TEST_F(TournamentCacheTest, AnAnswerIsReusedUntilItsDurationFromWhenItWasBuilt) {
    // The first result is the plain factory's own request, not a wrapped one, which is why its
    // pointer can be compared below.
    auto first = Status();
    clock->Advance(29.9);
    auto again = Status();
    EXPECT_EQ(plain->built, 1);
    // A reused answer comes back as a wrapper that points to the original, so the caller can tell
    // it from a new one by its type.
    auto cached = std::dynamic_pointer_cast<CachedTournamentStateRequest>(again);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->originalRequest, first);
    // The age is now 29.9 + 0.1 = 30 seconds. An entry is valid while its age is below the
    // duration and not when it equals it. The reuse at 29.9 did not restart the count.
    clock->Advance(0.1);
    auto fresh = Status();
    EXPECT_EQ(plain->built, 2) << "at 30 seconds it is built anew";
    EXPECT_EQ(std::dynamic_pointer_cast<CachedTournamentStateRequest>(fresh), nullptr);
}

TEST_F(TournamentCacheTest, TwoTournamentsNeverShareAnAnswer) {
    Status("f1");
    Status("f2");
    EXPECT_EQ(plain->built, 2);
    // Four calls in turn cost two builds. A cache with a single slot would build on each change of
    // tournament and reach four.
    Status("f1");
    Status("f2");
    EXPECT_EQ(plain->built, 2) << "each has its own entry";
}

TEST_F(TournamentCacheTest, AClockSetBackExpiresTheEntry) {
    Status();
    // The entry now seems to have been made five seconds in the future. If only the upper limit
    // were checked, its negative age would pass and it would live longer than its duration.
    clock->Advance(-5);
    Status();
    EXPECT_EQ(plain->built, 2);
}

// The checks build on each other, since the counter and the cache carry over from step to step.
// Each expected number is the previous one plus the builds of that step.
TEST_F(TournamentCacheTest, FailuresSettingsAndStandingChangesAreNeverReused) {
    plain->nextCode = ReturnCode::ClientConnectionError;
    Status();
    Status();
    EXPECT_EQ(plain->built, 2) << "a failed answer";
    plain->nextCode = ReturnCode::NoError;
    // With a duration of 0 even an entry of age 0 is too old, so both calls build: 2 + 2 = 4.
    settings->settings->CacheDuration = 0;
    Status();
    Status();
    EXPECT_EQ(plain->built, 4) << "no duration";
    // Null settings mean that nothing is reused, and the cache must not fail on them: 4 + 2 = 6.
    settings->settings = nullptr;
    Status();
    Status();
    EXPECT_EQ(plain->built, 6) << "no settings";
    settings->settings = std::make_shared<TournamentRequestCachingSettings>(
        TournamentRequestCachingSettings{.CachingEnabled = true, .CacheDuration = 30});
    // Answers are recorded even when the settings forbid reuse, and whether one may be used is
    // decided when it is asked for. The last build above was stored with the clock at this same
    // time, so it becomes valid as soon as the settings allow it.
    Status();
    EXPECT_EQ(plain->built, 6) << "the entry recorded without settings is good now";
    // This raises the counter from 6 to 7, and the status call after it is answered from the cache
    // and adds nothing.
    decorator.BuildUnclaimedRequest("kind", RequestPriority::Default, TournamentCloudApiVersion::V3);
    Status();
    EXPECT_EQ(plain->built, 7) << "unclaimed (one build) leaves the cache";
    // Joining changes the standings, so the stored status has to go. The join makes 8 and the
    // status after it has to be built anew, which makes 9.
    decorator.BuildJoinRequest("f1", {}, {}, RequestPriority::Default, TournamentCloudApiVersion::V3);
    Status();
    EXPECT_EQ(plain->built, 9) << "join (one build) clears it";
    auto submitted = decorator.BuildSubmitThenGetStatusRequest("f1", {}, RequestPriority::Default,
                                                               TournamentCloudApiVersion::V3);
    auto status = std::dynamic_pointer_cast<CachedTournamentStateRequest>(Status());
    ASSERT_NE(status, nullptr) << "submit-then-status is recorded as the status";
    // The submit's answer already holds the new standings, so the following status call gets that
    // same request back instead of asking the server again.
    EXPECT_EQ(status->originalRequest, submitted);
}

// ---- leaderboards -------------------------------------------------------------------------------

class FixedUsers final : public ILeaderboardUserFactory {
public:
    // Gives the same object each time, so a test can check by pointer that a row belongs to the
    // local user.
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalUser() override { return local; }
    std::shared_ptr<ILeaderboardUser> MakeFromProfile(const std::shared_ptr<IProfile>& profile) override {
        return std::make_shared<LeaderboardUser>(profile);
    }
    // Uses the real name function, so the placeholder can be worked out from the row's id.
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedUser(const std::optional<std::string>& id) override {
        return std::make_shared<LeaderboardUser>(Avatar::Null(), RandomNames::GetRandomName(id));
    }
    // The tests here build leaderboards of players only, so the team methods have nothing to
    // return.
    std::shared_ptr<ILeaderboardUser> MakeFromCachedLocalTeam() override { return nullptr; }
    std::shared_ptr<ILeaderboardUser> MakeFromTeam(const TournamentResponseTeam&) override { return nullptr; }
    std::shared_ptr<ILeaderboardUser> MakeRandomNamedTeam(const std::optional<std::string>&) override {
        return nullptr;
    }
    std::shared_ptr<ILeaderboardUser> local = std::make_shared<LeaderboardUser>(Avatar::Null(), "Me");
};

// The score sits in a table under the key "score", which is the shape that
// ScoreKeyLeaderboardEntryFactory reads.
std::shared_ptr<TournamentResponseEntry> Row(const std::string& profile, Value score) {
    auto row = std::make_shared<TournamentResponseEntry>();
    row->ProfileId = profile;
    row->ScoreObject = std::make_shared<Hashtable>(Hashtable{{"score", std::move(score)}});
    return row;
}

// Rows are ordered by score from high to low, equal scores keep the order the server sent, and
// tied rows share a rank while the next one skips ahead.
TEST(TournamentLeaderboardTest, CompetitionRanksWithTiesInTheServersOrder) {
    auto answer = std::make_shared<Answer>(ReturnCode::NoError, std::nullopt);
    // Sent unsorted on purpose, with the three rows of score 7 spread around the others. A sort
    // that is not stable could swap them, and the ids below would show it.
    answer->entries =
        std::make_shared<EntryList>(EntryList{Row("p7a", Value(7)), Row("p3", Value(3)), Row("me", Value(7)),
                                              Row("p10", Value(10)), Row("p7b", Value(7))});
    auto profile = std::make_shared<KorvaneModules::ProfileSynchronization::ProfileData>();
    profile->Id = "p10";
    profile->Name = "Tenner";
    answer->profiles = std::make_shared<ProfileList>(
        ProfileList{std::make_shared<KorvaneModules::ProfileSynchronization::Profile>(profile)});
    // A separate object with the same id as the row in the list, so the local row cannot be found
    // by comparing pointers.
    answer->entry = Row("me", Value(7));
    Answered request(ReturnCode::NoError);
    request.raw = answer;
    auto users = std::make_shared<FixedUsers>();
    TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(), users,
                                         std::make_shared<DefaultRankResolver>());
    auto board = factory.BuildLeaderboardFromRequest(request);
    std::vector<std::string> ids;
    std::vector<std::int32_t> ranks;
    for (const auto& entry : board->Entries()) {
        ids.push_back(entry->EntryId);
        ranks.push_back(entry->Rank);
        EXPECT_EQ(entry->SortingRank, entry->Rank);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"p10", "p7a", "me", "p7b", "p3"}));
    // The score 10 is first, the three 7s share rank 2, and the 3 has four rows above it, so it
    // gets rank 5 and not 3.
    EXPECT_EQ(ranks, (std::vector<std::int32_t>{1, 2, 2, 2, 5}));
    EXPECT_EQ(board->Entries()[0]->Type, EntryType::OtherUser);
    EXPECT_EQ(board->Entries()[0]->LeaderboardUser->Name(), "Tenner");
    EXPECT_EQ(board->Entries()[1]->Type, EntryType::BotUser) << "no profile";
    // The placeholder depends on the row's id, so a player without a profile keeps one name from
    // one build of the leaderboard to the next.
    EXPECT_EQ(board->Entries()[1]->LeaderboardUser->Name(), RandomNames::GetRandomName(std::string("p7a")));
    EXPECT_EQ(board->GetUserRank(), 2);
    EXPECT_EQ(board->GetUserScore(), 7);
    EXPECT_EQ(board->Entries()[2]->LeaderboardUser, users->local);
    // The sum over all rows: 10 + 7 + 7 + 7 + 3 = 34.
    EXPECT_EQ(board->GetTotalScore(), 34);

    // A pending local row does not count as the user's row. The index, rank and score all fall
    // back to -1, which callers have to treat as no value and not as a score.
    board->Entries()[2]->Type = EntryType::LocalUserPending;
    EXPECT_EQ(board->GetUserIndex(), -1);
    EXPECT_EQ(board->GetUserRank(), -1);
    EXPECT_EQ(board->GetUserScore(), -1);
}

TEST(TournamentLeaderboardTest, TheExactRankTableAndClones) {
    auto user = std::make_shared<LeaderboardUser>(Avatar::Null(), "U");
    LeaderboardEntries entries;
    // Given out of order, so the constructor has to sort as well as rank. The two rows with score
    // 7 also get the same id "e7", and both must remain.
    for (int score : {3, 10, 7, 7})
        entries.push_back(std::make_shared<TournamentLeaderboardEntry>("e" + std::to_string(score), score,
                                                                       EntryType::OtherUser, user));
    TournamentLeaderboard board(entries, std::make_shared<DefaultRankResolver>());
    std::vector<std::int32_t> ranks;
    for (const auto& entry : board.Entries())
        ranks.push_back(entry->Rank);
    // After sorting, the scores are 10, 7, 7 and 3. The two 7s share rank 2, and the last row has
    // three above it, so it is 4.
    EXPECT_EQ(ranks, (std::vector<std::int32_t>{1, 2, 2, 4}));
    auto clone = board.Clone();
    // The clone owns its entries, so changing one leaves the source board alone, but each entry
    // still points to the same user object.
    clone->Entries()[0]->Score = 1;
    EXPECT_EQ(board.Entries()[0]->Score, 10) << "the copy is its own";
    EXPECT_EQ(clone->Entries()[1]->LeaderboardUser, user);
    TournamentLeaderboardEntry a("x", 1, EntryType::OtherUser, user), b("x", 1, EntryType::OtherUser, user);
    // The rank is given by the board and is no part of an entry's identity, so Equals ignores it.
    b.Rank = 9;
    EXPECT_TRUE(a.Equals(&b));
    // This user has the same avatar and name as the first but is another object, and that is
    // enough to make the entries differ.
    TournamentLeaderboardEntry c("x", 1, EntryType::OtherUser,
                                 std::make_shared<LeaderboardUser>(Avatar::Null(), "U"));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_EQ(TournamentLeaderboard({}, std::make_shared<DefaultRankResolver>()).GetTotalScore(), 0);
}

TEST(TournamentLeaderboardTest, PlaceholderNamesComeFromAStableHashOfTheId) {
    // The size is fixed because a name's index is a hash modulo this number. Adding or removing
    // one name would give most players without a profile a different placeholder.
    EXPECT_EQ(RandomNames::Names().size(), 199u);
    EXPECT_EQ(RandomNames::GetRandomName(std::string("device-1")),
              RandomNames::GetRandomName(std::string("device-1")));
    // FNV-1a of "" is 2166136261, as a signed 32-bit value -2128831035; |that mod 199| is 78.
    EXPECT_EQ(RandomNames::GetRandomName(std::nullopt), std::string(RandomNames::Names()[78]));
}

TEST(TournamentLeaderboardTest, AnAnswerWithoutListsGivesAnEmptyLeaderboard) {
    // This response has null for its entries, profiles and own entry, as after a failed call, and
    // the factory has to cope with all three.
    Answered request(ReturnCode::ClientConnectionError);
    TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(),
                                         std::make_shared<FixedUsers>(),
                                         std::make_shared<DefaultRankResolver>());
    auto board = factory.BuildLeaderboardFromRequest(request);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->Entries().empty());
    // Asking for a type that no row has gives null, so callers need to check before using the
    // entry.
    EXPECT_EQ(board->GetEntryForType(EntryType::BotUser), nullptr);
}

} // namespace

} // namespace TournamentCloudTest
