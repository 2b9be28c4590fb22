// The tournament client against the in-process fake back end over loopback: the path and body of
// every call on both API versions, standings turned into a leaderboard, and each failure class,
// from the server's own answers and from injected faults.
#include "core/json/JsonText.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/account/FakeAccount.h"

#include <gtest/gtest.h>

namespace TournamentLoopbackTest {

namespace {

using namespace KorvaneModules::TournamentCloud;
using namespace KorvaneModules::TournamentCommon;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using Fault = TestSupport::FakeBackend::Fault;
using Priority = KorvaneModules::KorvaneRequest::RequestPriority;

// The one time base of these tests. The back end's clock and the tournament's window are both set
// from it, so no result depends on the real time.
constexpr std::int64_t kNow = 1'700'000'000;

// Each test gets its own world with a registered device and one open tournament. Requests built by
// the factory run through the real client against that world's back end, and the tests read both
// the typed result and the log of what was sent.
class TournamentLoopbackTest : public ::testing::Test {
protected:
    TournamentLoopbackTest() {
        world.backend.SetTime(kNow);
        // The window opened a minute before kNow and ends an hour after it, so joining and
        // submitting work until a test moves the clock.
        world.backend.ScheduleFeature("cup-1", "cup", kNow - 60, kNow + 3600);
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(world.Pass()) << "the device registers";
    }
    // Runs the request to its end and hands back the same object, so that a test can read the
    // result in the same expression. The check here only says that the run finished; a refused or
    // dropped call finishes too and reports through Error().
    template <class R> std::shared_ptr<R> Run(std::shared_ptr<R> request) {
        EXPECT_TRUE(world.Run(request->Run()));
        return request;
    }
    // The calls of the generic tournaments, path and body, since `from`.
    std::vector<std::pair<std::string, Hashtable>> Calls(std::size_t from = 0) const {
        std::vector<std::pair<std::string, Hashtable>> calls;
        // The log also holds the traffic of the registration, which the path filter below drops.
        // The body of each matching call is dereferenced as an object, so the helper fits only
        // calls that send a JSON object.
        const auto logged = world.backend.Requests();
        for (std::size_t i = from; i < logged.size(); ++i)
            if (logged[i].path.find("generic-tournament") != std::string::npos)
                calls.emplace_back(logged[i].path, *JsonText::Read(logged[i].body)->AsObject());
        return calls;
    }

    // Declared before cloud, which is built from its factory. The account has to come before cloud
    // for the same reason.
    SyncTests::SyncWorld world;
    // Only whether the device is registered matters to the tournament client.
    std::shared_ptr<KorvaneModules::AccountModule::FakeAccount> account = [] {
        auto fake = std::make_shared<KorvaneModules::AccountModule::FakeAccount>();
        fake->deviceRegistered = true;
        return fake;
    }();
    std::shared_ptr<TournamentCloudInterface> cloud =
        std::make_shared<TournamentCloudInterface>(world.factory, account);
    TournamentRequestFactory requests{cloud};
};

// Gives the member as JSON text. A text value keeps its quotes when written, so the bare word for
// a missing key cannot be mistaken for a value.
std::string Member(const Hashtable& body, const char* key) {
    const Value* v = body.Find(key);
    return v ? JsonText::Write(*v) : "absent";
}

TEST_F(TournamentLoopbackTest, EveryCallSendsItsPathAndBodyOnBothVersions) {
    // Both passes use the same world, so the second one joins a tournament that the device has
    // already joined, and that must succeed as well.
    for (auto version : {TournamentCloudApiVersion::V3, TournamentCloudApiVersion::V4}) {
        const std::string v = version == TournamentCloudApiVersion::V3 ? "v3" : "v4";
        SCOPED_TRACE(v);
        // Remembers the length of the log, so that the checks below see only this version's calls.
        const std::size_t from = world.backend.Requests().size();
        auto joined =
            Run(requests.BuildJoinRequest("cup-1", Hashtable{{"tier", Value(1)}},
                                          Hashtable{{"score", Value(10)}}, Priority::Interactive, version));
        EXPECT_FALSE(joined->HasError());
        EXPECT_FALSE(Run(requests.BuildSubmitScoreRequest("cup-1", Hashtable{{"score", Value(25)}},
                                                          Priority::Default, version))
                         ->HasError());
        EXPECT_FALSE(Run(requests.BuildStatusRequest("cup-1", Priority::Default, version))->HasError());
        auto team = Run(requests.BuildTeamStatusRequest("cup-1", Priority::Default, version));
        // The V3 request fails without reaching the server, which is why the list of expected
        // paths leaves out the team call on V3. On V4 it is a normal call and succeeds.
        EXPECT_EQ(team->HasError(), version == TournamentCloudApiVersion::V3)
            << "V3 answers team status itself";
        EXPECT_EQ(Run(requests.BuildPresentRequest("cup-1", Priority::Default, version))->PresentResult(),
                  PresentResponseResult::TournamentActive);
        EXPECT_FALSE(Run(requests.BuildUnclaimedRequest("cup", Priority::Default, version))->HasError());

        const std::string base = "/game/" + v + "/generic-tournament/";
        // The order is that of the requests above, five paths on V3 and six on V4.
        std::vector<std::string> expected{base + "join", base + "submit", base + "status"};
        if (version == TournamentCloudApiVersion::V4) expected.push_back(base + "teams-leaderboard");
        expected.insert(expected.end(), {base + "present", base + "get-past-unclaimed"});
        const auto calls = Calls(from);
        std::vector<std::string> paths;
        for (const auto& [path, body] : calls)
            paths.push_back(path);
        // Has to stop the test on a mismatch, because the lines below index into calls.
        ASSERT_EQ(paths, expected);
        EXPECT_EQ(Member(calls[0].second, "featureId"), R"("cup-1")");
        EXPECT_EQ(Member(calls[0].second, "joinparams"), R"({"tier":1})");
        // The caller's table is sent whole under the key "score". As this table has a member of
        // the same name, the key appears twice, one inside the other.
        EXPECT_EQ(Member(calls[0].second, "score"), R"({"score":10})");
        EXPECT_EQ(Member(calls[1].second, "score"), R"({"score":25})");
        // Covers the calls between submit and the last one: status and present on V3, and the team
        // call between them on V4. They name the tournament but must not carry a score.
        for (std::size_t i = 2; i + 1 < calls.size(); ++i) {
            EXPECT_EQ(Member(calls[i].second, "featureId"), R"("cup-1")") << calls[i].first;
            EXPECT_EQ(Member(calls[i].second, "score"), "absent") << calls[i].first;
        }
        // The unclaimed call asks for a kind of tournament and not for one tournament, so it sends
        // the kind in place of the feature id.
        EXPECT_EQ(Member(calls.back().second, "kind"), R"("cup")");
        EXPECT_EQ(Member(calls.back().second, "featureId"), "absent");
    }
}

TEST_F(TournamentLoopbackTest, StandingsBecomeALeaderboardWithRowsWithAndWithoutProfiles) {
    for (auto version : {TournamentCloudApiVersion::V3, TournamentCloudApiVersion::V4}) {
        SCOPED_TRACE(static_cast<int>(version));
        // Joining puts the device into a group of competitors; without it a status call finds no
        // tournament.
        Run(requests.BuildJoinRequest("cup-1", {}, Hashtable{{"score", Value(10)}}, Priority::Default,
                                      version));
        // The score of 500 replaces the 10 given at the join, and the same request brings back the
        // standings that already include it.
        auto status = Run(requests.BuildSubmitThenGetStatusRequest("cup-1", Hashtable{{"score", Value(500)}},
                                                                   Priority::Default, version));
        ASSERT_FALSE(status->HasError());
        ASSERT_NE(status->Entry(), nullptr);
        EXPECT_EQ(JsonText::Write(Value(*status->Entry()->ScoreObject)), R"({"score":500})")
            << "kept verbatim";
        EXPECT_FALSE(status->TournamentId().value_or("").empty());

        TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(),
                                             std::make_shared<LeaderboardUserFactory>(nullptr),
                                             std::make_shared<DefaultRankResolver>());
        auto board = factory.BuildLeaderboardFromRequest(*status);
        // The ten rows are the user, two competitors without a profile and seven with one.
        ASSERT_EQ(board->Entries().size(), 10u);
        EXPECT_EQ(board->GetUserRank(), 1);
        EXPECT_EQ(board->GetUserScore(), 500);
        int bots = 0, others = 0;
        for (const auto& entry : board->Entries()) {
            // The comparison adds 0 or 1, so each sum is the number of rows of that type.
            bots += entry->Type == EntryType::BotUser;
            others += entry->Type == EntryType::OtherUser;
        }
        EXPECT_EQ(bots, 2) << "competitors without a public profile get placeholder names";
        EXPECT_EQ(others, 7);
    }
}

TEST_F(TournamentLoopbackTest, EachFailureClassFromTheServerAndFromInjectedFaults) {
    auto v3 = TournamentCloudApiVersion::V3, v4 = TournamentCloudApiVersion::V4;
    // Must come before the join below, since a device that has joined would get its standings
    // instead.
    EXPECT_EQ(Run(requests.BuildStatusRequest("cup-1", Priority::Default, v4))->Error(),
              TournamentRequestError::TournamentNotFound)
        << "no bucket yet: -404";
    // This tournament was never scheduled on the back end; for the client that is the same as a
    // join that came too late.
    EXPECT_EQ(Run(requests.BuildJoinRequest("cup-9", {}, {}, Priority::Default, v3))->Error(),
              TournamentRequestError::JoinWindowEnded);
    // The submits in the loop need an entry, or the server's own answer could hide the effect of
    // the injected one.
    Run(requests.BuildJoinRequest("cup-1", {}, Hashtable{{"score", Value(1)}}, Priority::Default, v3));

    struct Case {
        const char* name;
        Fault fault;
        TournamentRequestError expected;
    };
    // The texts matter as well as the codes: the first case has a success code and still counts as
    // ended. Code 1 is not negative but is no clean answer either. The last three cases bring no
    // usable answer and end as the unknown error.
    const Case cases[] = {
        {"the ended text on a success code",
         Fault{.kind = Fault::Kind::ReturnCode, .errorInfo = "Tournament has ended"},
         TournamentRequestError::SubmitWindowEnded},
        {"-19", Fault{.kind = Fault::Kind::ReturnCode, .returnCode = -19},
         TournamentRequestError::TournamentNotFound},
        {"-7 with the entry text",
         Fault{.kind = Fault::Kind::ReturnCode,
               .returnCode = -7,
               .errorInfo = "Could not find tournament entry for device/user"},
         TournamentRequestError::TournamentNotFound},
        {"already the latest", Fault{.kind = Fault::Kind::ReturnCode, .returnCode = 1},
         TournamentRequestError::UnknownError},
        {"dropped connection", Fault{.kind = Fault::Kind::DropConnection},
         TournamentRequestError::UnknownError},
        {"malformed answer", Fault{.kind = Fault::Kind::Malformed}, TournamentRequestError::UnknownError},
        {"server error", Fault{.kind = Fault::Kind::ServerError}, TournamentRequestError::UnknownError},
    };
    for (const Case& c : cases)
        for (auto version : {v3, v4}) {
            SCOPED_TRACE(std::string(c.name) + (version == v3 ? " v3" : " v4"));
            // The fault is tied to the path of one version, so a request sent to the wrong version
            // would miss it and fail the check.
            world.backend.FailPath(version == v3 ? "/game/v3/generic-tournament/submit"
                                                 : "/game/v4/generic-tournament/submit",
                                   c.fault, 1);
            EXPECT_EQ(Run(requests.BuildSubmitScoreRequest("cup-1", Hashtable{{"score", Value(2)}},
                                                           Priority::Default, version))
                          ->Error(),
                      c.expected);
            // Removes whatever is left of the fault, so that neither the next case nor the real
            // calls after the loop can meet it.
            world.backend.ClearFaults();
        }

    // The real end of the tournament: the submit window is over.
    world.backend.SetTime(kNow + 3600);
    // The clock stands exactly on the scheduled end, so the end itself no longer belongs to the
    // window. The answer here comes from the server's own rule and not from a fault.
    EXPECT_EQ(
        Run(requests.BuildSubmitScoreRequest("cup-1", Hashtable{{"score", Value(3)}}, Priority::Default, v4))
            ->Error(),
        TournamentRequestError::SubmitWindowEnded);

    // Without a registered device nothing is sent.
    account->deviceRegistered = false;
    // Taken after the account changed, so that an equal count at the end shows that the refusal
    // was made by the client.
    const std::size_t sent = world.backend.RequestCount();
    auto refused = Run(requests.BuildStatusRequest("cup-1", Priority::Default, v3));
    EXPECT_EQ(refused->Error(), TournamentRequestError::UnknownError);
    // The refused request still carries a raw response, made on the client, so callers can read a
    // code without a null check.
    EXPECT_EQ(static_cast<int>(refused->GetRawResponse()->GetReturnCode()), -3);
    EXPECT_EQ(world.backend.RequestCount(), sent);
}

TEST_F(TournamentLoopbackTest, AnAnswerWithMistypedFieldsGivesEmptyStandingsWithoutACrash) {
    TestSupport::LogCapture log;
    // Each field has the wrong type: a number as the feature id, a text as the entry and as the
    // end, a number for the list of entries and a number inside the list of profiles. The two
    // literals are joined into one JSON text by the compiler.
    world.backend.FailPath(
        "/game/v4/generic-tournament/status",
        Fault{.kind = Fault::Kind::Body,
              .body = R"({"returnCode":0,"errorInfo":"","time":1700000000,"featureId":7,"entry":"x",)"
                      R"("competitors":{"entries":5,"profiles":[1]},"endAt":"soon"})"},
        1);
    auto status = Run(requests.BuildStatusRequest("cup-1", Priority::Default, TournamentCloudApiVersion::V4));
    TournamentLeaderboardFactory factory(std::make_shared<ScoreKeyLeaderboardEntryFactory>(),
                                         std::make_shared<LeaderboardUserFactory>(nullptr),
                                         std::make_shared<DefaultRankResolver>());
    // The caller gets a usable leaderboard with no rows and a null entry, the same shape as for an
    // answer without standings.
    EXPECT_TRUE(factory.BuildLeaderboardFromRequest(*status)->Entries().empty());
    EXPECT_EQ(status->Entry(), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u) << "the bad answer is logged once";
    // The message has to name the path, or a bad answer could not be traced to its call.
    EXPECT_NE(log.Errors()[0].find("/game/v4/generic-tournament/status"), std::string::npos);
}

} // namespace

} // namespace TournamentLoopbackTest
