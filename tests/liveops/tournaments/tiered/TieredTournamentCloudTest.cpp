// The tiered cloud over a request factory of the test's own: what each call sends, what it saves
// before and after, offline answers, a single end, and the events.

#include "core/analytics/IAnalytics.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "tests/liveops/tournaments/tiered/TieredTournamentTestSupport.h"

namespace TieredTournamentCloudTest {

namespace Cloud = KorvaneModules::TournamentCloud;
namespace TC = KorvaneModules::TournamentCommon;

namespace {

using namespace TieredTournamentTesting;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::KorvaneRequest::RequestPriority;

// One recorded build call. The join and score tables are kept as they were handed over, and stay
// empty for the kinds of request that carry none.
struct Sent {
    std::string kind;
    Hashtable join, score;
    RequestPriority priority;
};

// Hands out the next scripted answer for every build and keeps what was asked.
struct ScriptedFactory final : Cloud::ITournamentRequestFactory {
    // Common path of the builders that the tests use. It records the call first and then takes the
    // front answer off the queue, so answers are used in the order they were pushed, whatever kind
    // of request asks. With an empty queue the caller gets a fresh FakeRequest: no error, no rows
    // and no own entry.
    std::shared_ptr<FakeRequest> Next(std::string kind, Hashtable join, Hashtable score,
                                      RequestPriority priority) {
        sent.push_back({std::move(kind), std::move(join), std::move(score), priority});
        auto answer = answers.empty() ? std::make_shared<FakeRequest>() : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    }
    std::shared_ptr<ITournamentStateRequest> BuildJoinRequest(std::string, Hashtable join, Hashtable score,
                                                              RequestPriority p,
                                                              Cloud::TournamentCloudApiVersion) override {
        return Next("join", std::move(join), std::move(score), p);
    }
    std::shared_ptr<ITournamentStateRequest>
    BuildSubmitThenGetStatusRequest(std::string, Hashtable score, RequestPriority p,
                                    Cloud::TournamentCloudApiVersion) override {
        // The submit request carries a score but no join data, so the join table is recorded
        // empty.
        return Next("submit", {}, std::move(score), p);
    }
    std::shared_ptr<Cloud::ITournamentRequest>
    BuildSubmitScoreRequest(std::string, Hashtable, RequestPriority,
                            Cloud::TournamentCloudApiVersion) override {
        // The plain submit, the team status and the unclaimed request are outside these tests;
        // they return null and leave no trace in sent.
        return nullptr;
    }
    std::shared_ptr<ITournamentStateRequest> BuildStatusRequest(std::string, RequestPriority p,
                                                                Cloud::TournamentCloudApiVersion) override {
        return Next("status", {}, {}, p);
    }
    std::shared_ptr<ITournamentStateRequest>
    BuildTeamStatusRequest(std::string, RequestPriority, Cloud::TournamentCloudApiVersion) override {
        return nullptr;
    }
    std::shared_ptr<Cloud::ITournamentPresentRequest>
    BuildPresentRequest(std::string, RequestPriority p, Cloud::TournamentCloudApiVersion) override {
        return Next("present", {}, {}, p);
    }
    std::shared_ptr<ITournamentStateRequest>
    BuildUnclaimedRequest(std::string, RequestPriority, Cloud::TournamentCloudApiVersion) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<FakeRequest>> answers;
    std::vector<Sent> sent;
};

// Switch for the offline cases; a test can flip it between two calls because the command factory
// shares this object.
struct Connection final : KorvaneModules::RuntimeTools::IInternetConnectionStatus {
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Yields nullopt both for an absent key and for a value that is not a finite number, so comparing
// it with 0.0 also proves that the key was sent.
std::optional<double> Number(const Hashtable& table, const std::string& key) {
    const auto* value = table.Find(key);
    return value ? value->AsFiniteNumber() : std::nullopt;
}

class TieredCloudTest : public TieredFixture {
protected:
    TieredCloudTest() {
        // The instance has to be active before the cloud is used, since both models read their
        // records through the provider. It ends an hour after the fixture's clock, so it is still
        // running in every test here.
        Start("t1", clock->now + 3600);
        cache = MakeCache();
        // The command factory and the analytics get the same models as the fixture, so a test can
        // set a score or rank directly and see it in the requests and events.
        cloud = std::make_shared<TieredTournamentCloud>(
            std::make_shared<TieredTournamentCloudCommandFactory>(factory, model, tierModel, connection),
            tierModel, model, cache,
            std::make_shared<TieredTournamentAnalytics>("eoc-tournament", recorded, model, tierModel));
    }
    // A fresh result holder for each call. Its value starts out null, which lets a test tell "no
    // request was made" from an answer.
    StateRequestResult Box() {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
    }
    std::shared_ptr<FakeRequest> Failed() {
        auto request = std::make_shared<FakeRequest>();
        request->error = Cloud::TournamentRequestError::UnknownError;
        return request;
    }
    // Queues its own answer before running. A test that wants another answer for a later call must
    // push it after Join, or the join would take it.
    void Join() {
        factory->answers.push_back(Standings({{"me", 0}}));
        RunToEnd(cloud->JoinTournament(Box()));
    }
    // Searches from the newest event backwards, so earlier events of the same name do not hide the
    // latest one. The pointer belongs to the recorder and is null when there is no such event.
    const KorvaneAnalytics::AnalyticsEvent* Last(const std::string& name) const {
        for (auto it = recorded->events.rbegin(); it != recorded->events.rend(); ++it)
            if ((*it)->EventName() == name) return it->get();
        return nullptr;
    }

    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<TieredTournamentLeaderboardCache> cache;
    std::shared_ptr<TieredTournamentCloud> cloud;
};

TEST_F(TieredCloudTest, TheJoinSendsTheTierResolvedBeforeItAndCountsItAfterwards) {
    // Setting next alone changes nothing: the tier stays 0 until the model resolves it again,
    // which happens when the join is counted. So this join sends 0 and leaves 6 behind.
    resolver->next = 6; // what the rule gives once this join is counted
    Join();
    ASSERT_EQ(factory->sent.size(), 1u);
    EXPECT_EQ(Number(factory->sent[0].join, "tier"), 0.0);
    EXPECT_EQ(Number(factory->sent[0].score, "score"), 0.0);
    EXPECT_EQ(factory->sent[0].priority, RequestPriority::Interactive);
    EXPECT_TRUE(model->JoinedTournament());
    EXPECT_EQ(model->TournamentBucketId(), "bucket-1");
    EXPECT_EQ(provider->GetTypeCustomData()->TimesJoined, 1);
    EXPECT_EQ(tierModel->Tier(), 6);
    EXPECT_NE(Last(TC::TournamentJoinedEvent::Name), nullptr);

    // The tier of 6 stored by the first join is what goes out now, although the resolver would be
    // asked again after this one.
    Join();
    EXPECT_EQ(Number(factory->sent[1].join, "tier"), 6.0) << "the next join sends the re-resolved tier";
}

// The counter matters as much as the joined flag: a join counted on failure would also resolve the
// tier again and shift the player's next tournament.
TEST_F(TieredCloudTest, AFailedJoinChangesNothingAndIsReportedAsAJoinError) {
    factory->answers.push_back(Failed());
    RunToEnd(cloud->JoinTournament(Box()));
    EXPECT_FALSE(model->JoinedTournament());
    EXPECT_EQ(provider->GetTypeCustomData()->TimesJoined, 0);
    // The cast is needed to read the request type, as Last returns the base event; it gives null
    // if Last found nothing.
    auto* error =
        dynamic_cast<const TC::TournamentRequestErrorEvent*>(Last(TC::TournamentRequestErrorEvent::Name));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->RequestType.paramValue, "join");
}

TEST_F(TieredCloudTest, ASubmitSavesTheRaisedScoreBeforeSendingItWholeAndKeepsItWhenItFails) {
    Join();
    // Starts from 4 so that the total can be told from the points: SubmitScore(1) must send 4 + 1
    // = 5, not 1.
    model->SetScore(4);
    factory->answers.push_back(Failed());
    // Read after SetScore, so that saves made by the setup are not counted.
    const int saves = settings->saves;
    RunToEnd(cloud->SubmitScore(1, Box()));
    EXPECT_EQ(Number(factory->sent.back().score, "score"), 5.0);
    EXPECT_EQ(factory->sent.back().priority, RequestPriority::Default);
    EXPECT_EQ(model->LastScore(), 4);
    // The failed request does not roll the score back. The point is kept and goes out with the
    // next submit as part of the whole score.
    EXPECT_EQ(model->Score(), 5);
    EXPECT_GE(settings->saves, saves + 2);
    EXPECT_NE(Last(TC::TournamentRequestErrorEvent::Name), nullptr);

    // The second submit raises the kept 5 to 6, which matches the server's row. Between a with 9
    // and b with 2 the player ranks second, and the 5 set by hand just below becomes the last
    // rank.
    factory->answers.push_back(Standings({{"a", 9}, {"me", 6}, {"b", 2}}));
    model->SetRank(5);
    RunToEnd(cloud->SubmitScore(1, Box()));
    EXPECT_EQ(model->Score(), 6);
    EXPECT_EQ(model->LastRank(), 5);
    EXPECT_EQ(model->Rank(), 2);
    auto* submitted = dynamic_cast<const TieredTournamentScoreSubmittedEvent*>(
        Last(TieredTournamentScoreSubmittedEvent::Name));
    ASSERT_NE(submitted, nullptr);
    EXPECT_EQ(submitted->Score.paramValue, 6);
    EXPECT_EQ(submitted->Rank.paramValue, 2);
}

TEST_F(TieredCloudTest, OfflineASubmitAndAStatusReadSucceedLocallyAndSendNothing) {
    Join();
    // An online read first fills the cache with a board of three. Without it the offline part
    // would have no rivals to rank the player against.
    factory->answers.push_back(Standings({{"a", 3}, {"b", 2}, {"me", 0}}));
    auto board = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentLeaderboard>>>();
    RunToEnd(cloud->GetLeaderboard(board));
    // Baseline for the rest of the test; going offline must leave this number unchanged through
    // both the submit and the read.
    const auto sentOnline = factory->sent.size();
    connection->connected = false;
    // The 4 points land on a score of 0, and 4 beats a with 3 and b with 2, so the cached board
    // moves the player from rank 3 to rank 1 without a request.
    RunToEnd(cloud->SubmitScore(4, Box()));
    EXPECT_EQ(factory->sent.size(), sentOnline) << "nothing sent offline";
    // A new holder, so that the board checked below cannot be the one left by the online read.
    board = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentLeaderboard>>>();
    RunToEnd(cloud->GetLeaderboard(board));
    ASSERT_NE(board->value, nullptr);
    EXPECT_EQ(board->value->GetUserScore(), 4);
    EXPECT_EQ(board->value->GetUserRank(), 1);
    EXPECT_EQ(model->Rank(), 1);
    EXPECT_NE(Last(TieredTournamentStatusRequestedEvent::Name), nullptr);
    EXPECT_EQ(factory->sent.size(), sentOnline);
}

TEST_F(TieredCloudTest, TheEndIsPresentedOnceAndAFailedEndIsTriedAgain) {
    Join();
    factory->answers.push_back(Failed());
    // A failed end leaves the presented flag unset, and that flag is what allows the second call
    // to go out.
    RunToEnd(cloud->EndTournament(Box()));
    EXPECT_FALSE(model->FinalRankPresented());
    factory->answers.push_back(Standings({{"a", 8}, {"me", 5}}));
    // Matches the 5 in the queued answer, so the local score does not outrank the server's. With a
    // at 8 the final rank is 2.
    model->SetScore(5);
    RunToEnd(cloud->EndTournament(Box()));
    EXPECT_TRUE(model->FinalRankPresented());
    EXPECT_EQ(*provider->GetTypeCustomData()->FinalRanks, std::vector<std::int32_t>{2});
    EXPECT_NE(Last(TC::TournamentEndedEvent::Name), nullptr);

    const auto sent = factory->sent.size();
    // Once the rank is presented the call finishes without asking the factory, so the holder stays
    // null and callers must be ready for that.
    auto box = Box();
    RunToEnd(cloud->EndTournament(box));
    EXPECT_EQ(factory->sent.size(), sent);
    EXPECT_EQ(box->value, nullptr);
}

TEST(TieredOffline, TheOfflineAnswerIsEmptyAndErrorFree) {
    TieredTournamentOfflineRequest offline;
    EXPECT_FALSE(offline.HasError());
    EXPECT_EQ(offline.Error(), Cloud::TournamentRequestError::NoError);
    // The lists exist but are empty. A null list would count as an answer without standings, which
    // the leaderboard cache treats as an error.
    EXPECT_TRUE(offline.Entries() && offline.Entries()->empty());
    EXPECT_TRUE(offline.Profiles() && offline.Profiles()->empty());
    ASSERT_NE(offline.Entry(), nullptr);
    // The entry object exists but names no profile, so code that reads it needs no null check on
    // the entry itself.
    EXPECT_EQ(offline.Entry()->ProfileId, std::nullopt);
    EXPECT_EQ(offline.TournamentId(), "");
    EXPECT_EQ(offline.GetRawResponse(), nullptr);
}

} // namespace

} // namespace TieredTournamentCloudTest
