// The booted game's team client against the development server over loopback, one round trip per
// team path: the player founds a closed team, a teammate (spoken for by hand) asks to join and is
// taken in, both ask for and give help, the teammate is removed, invites go both ways, and the
// player's points of the team event land in the team's own standings.

#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "services/account/Account.h"
#include "social/teams/TeamCloud.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace TeamsAgainstBackendTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
namespace Cloud = KorvaneModules::TournamentCloud;
using BackendTests::BackendProcess;
using BackendTests::ProtocolClient;
using JSON::Hashtable;
using JSON::Value;

// Each call gets a fresh box holding a null pointer, so a value that is still null after the run
// means the call never filled in a result.
template <class R> ResultBox<R> NewBox() {
    return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<R>>>();
}

// Fixture for the player's side of each exchange: Call drives the booted game's own team client
// and hands back the typed result. The other side is played by ProtocolClient objects that post to
// the server directly, and IdIn reads ids out of their raw replies.
class TeamsAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    TeamsAgainstBackendTest() : ComposedGameAgainstBackend("teams-against-backend") {}

    // One call of the client; the result it filled, checked for success.
    template <class R>
    std::shared_ptr<R> Call(const char* what, std::function<Fibers::Routine(ResultBox<R>)> call) {
        // The box is shared between the routine, which writes the result into it, and this method,
        // which reads it once the routine has ended.
        auto box = NewBox<R>();
        // The checks here are EXPECT and not ASSERT because ASSERT returns void and cannot be used
        // in a method that returns a value. After a failure the test goes on, and the caller may
        // get null back, so callers that use the result must test it first.
        EXPECT_TRUE(RunToEnd(call(box))) << what << " did not end";
        EXPECT_NE(box->value, nullptr) << what;
        // A null result has already been recorded as a failure above; this guard only keeps the
        // next check from dereferencing it.
        if (box->value)
            EXPECT_TRUE(box->value->DidCompleteWithoutErrors())
                << what << ": (" << box->value->ReturnCode() << ") " << box->value->ErrorInfo();
        return box->value;
    }
    // Takes the "_id" of the last entry in the named list of a raw reply. A missing list, a value
    // that is not an array, an empty array, an entry that is not an object and an id that is not a
    // string all give "", so a caller needs only one empty() check.
    static std::string IdIn(const ProtocolClient::Reply& reply, const char* list) {
        const Value* items = reply.json.Find(list);
        if (!items || !items->AsArray() || items->AsArray()->empty()) return "";
        // back() is undefined on an empty array, which is why the emptiness check has to come
        // first.
        const Value& last = items->AsArray()->back();
        const Value* id = last.AsObject() ? last.AsObject()->Find("_id") : nullptr;
        return id && id->AsString() ? *id->AsString() : "";
    }

    // As a fixture member the folder outlives the server processes, which are locals of the test
    // body. Both processes open the same "data" folder in it, which is how the second one finds
    // the schedule the first one seeded.
    TestSupport::TempFolder serverFolder{"teams-backend-data"};
};

// One long test, because the steps build on each other: ids from early replies are used later, and
// who is in which team at each point decides whether the next call can succeed. Moving a step
// means checking the memberships and the open requests that the following steps count on.
TEST_F(TeamsAgainstBackendTest, EveryTeamPathMakesOneRoundTripAndTheTeamEventCountsThePlayersPoints) {
    // A fresh server seeds its schedule; on again with its clock two minutes on, its team event runs.
    {
        // The inner scope ends this process before the next one opens the same folder. Stop must
        // report exit code 0, so the seeded data comes from an orderly shutdown.
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    // 120 seconds is the two minutes by which this server's clock runs ahead; without the shift
    // the seeded team event would not have begun when the player joins it below.
    BackendProcess server(serverFolder / "data", {"--time-shift", "120"});
    ASSERT_FALSE(server.Url().empty()) << "the server did not start";
    // The address is known only once the server is up, and it is set before Start so that the game
    // boots with it.
    PointTheGameAt(server.Url());
    Start();
    // A fatal assertion inside Start returns only from Start, so the test has to look for it and
    // stop by itself.
    if (HasFatalFailure()) return;
    auto cloud = Get<ITeamCloud>();
    ASSERT_NE(cloud, nullptr);
    ProtocolClient mate(server.Url(), "teammate-uid");
    ASSERT_EQ(mate.Register().ReturnCode(), 0);
    // The profile id the server derives from the uid "teammate-uid". The join request further down
    // confirms it, and later steps use it to recognise the teammate's messages, to remove the
    // teammate and to invite it.
    const std::string mateId = "device-teammate-uid";

    // Without a team: the id, a search, both leaderboards.
    auto noTeam = Call<GetTeamIdResult>("team id", [&](auto b) { return cloud->GetUserTeamId(b); });
    ASSERT_NE(noTeam, nullptr);
    // Having no team may come back as no id at all or as an empty one; both are accepted.
    EXPECT_FALSE(noTeam->Id.has_value() && !noTeam->Id->empty());
    // This result is kept until the end of the test, where an open and a closed team are picked
    // from it. Because the search runs before the player founds a team, the closed one found there
    // cannot be the player's own.
    auto found = Call<SearchResult>("search", [&](auto b) {
        return cloud->SearchForTeam(std::make_shared<SearchFilters>(), "_id", true, 100, b);
    });
    ASSERT_NE(found, nullptr);
    EXPECT_GE(found->FoundTeams.size(), 4u) << "the server's own teams";
    auto teams = Call<GetLeaderboardTeamsResult>("team leaderboard",
                                                 [&](auto b) { return cloud->GetTeamLeaderboard("", b); });
    ASSERT_NE(teams, nullptr);
    EXPECT_FALSE(teams->Teams.empty());
    auto users = Call<GetLeaderboardUsersResult>("user leaderboard",
                                                 [&](auto b) { return cloud->GetUserLeaderboard("", b); });
    ASSERT_NE(users, nullptr);
    EXPECT_FALSE(users->Users.empty());

    // A closed team of the player's own, read back, edited and given settings.
    TeamSettings settings{"Loopback Larks", "Founded over loopback", TeamTypes::CLOSED, "banner_2", 0};
    auto created = Call<TeamCreationResult>("create", [&](auto b) { return cloud->CreateTeam(settings, b); });
    ASSERT_NE(created, nullptr);
    // A missing id becomes "", so the one check below catches both a missing and an empty id.
    const std::string teamId = created->CreatedTeamId.value_or("");
    ASSERT_FALSE(teamId.empty());
    auto mine = Call<GetTeamResult>("user team", [&](auto b) { return cloud->GetUserTeam({}, b); });
    ASSERT_TRUE(mine && mine->Team);
    EXPECT_EQ(mine->Team->Id(), teamId);
    EXPECT_EQ(mine->Team->MemberCount(), 1);
    // The player has just founded the team, so its owner id is the player's own profile id. It is
    // used below as the expected sender of the life and as the profile the teammate invites.
    const std::string me = mine->Team->OwnerId();
    ASSERT_FALSE(me.empty());
    // The same settings object is sent again with only the description changed, so name, type,
    // banner and level stay as they were at creation.
    settings.Description = "Edited over loopback";
    Call<ICloudRequestResult>("update", [&](auto b) { return cloud->UpdateTeam(settings, b); });
    auto patched = Call<PatchTeamSettingsRequestResult>("patch", [&](auto b) {
        return cloud->PatchTeamSettings(Hashtable{{"tct", Value(2)}}, std::nullopt, b);
    });
    // This looks only at the reply to the patch; the separate read below shows that the server
    // stored it.
    ASSERT_TRUE(patched && patched->Settings);
    EXPECT_NE(patched->Settings->Find("tct"), nullptr);
    // Reads the team anew by id, naming the fields wanted. The checks that follow depend on
    // "description" and "settings" being in that list.
    auto byId = Call<GetTeamResult>("team by id", [&](auto b) {
        return cloud->GetTeam(teamId, {"name", "description", "settings"}, b);
    });
    ASSERT_TRUE(byId && byId->Team);
    EXPECT_EQ(byId->Team->Description(), "Edited over loopback") << "the edit is kept";
    ASSERT_TRUE(byId->Team->Settings());
    EXPECT_NE(byId->Team->Settings()->Find("tct"), nullptr) << "the patch is kept";

    // The teammate asks to join the closed team; the owner turns it down once, then takes it in.
    EXPECT_EQ(mate.Post("/team/v1/join/request", Hashtable{{"teamId", Value(teamId)}}).ReturnCode(), 0);
    auto first =
        Call<GetJoinRequestsResult>("join requests", [&](auto b) { return cloud->GetJoinRequests(b); });
    // The size check also protects the [0] below: exactly one request is expected, since only the
    // teammate has asked.
    ASSERT_TRUE(first && first->JoinRequests.size() == 1u);
    Call<ICloudRequestResult>("reject join",
                              [&](auto b) { return cloud->RejectJoinRequest(first->JoinRequests[0].Id, b); });
    // Asking again after the refusal must work. The refused request has to be gone by then,
    // because the count and the list below both expect 1, not 2.
    EXPECT_EQ(mate.Post("/team/v1/join/request", Hashtable{{"teamId", Value(teamId)}}).ReturnCode(), 0);
    auto count = Call<GetNewInboxItemCountResult>("inbox count",
                                                  [&](auto b) { return cloud->GetNewItemsCount("", b); });
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->JoinRequestsCount, 1);
    // The list is fetched again because the new request has its own entry; the id held in first
    // belongs to the refused one.
    auto requests =
        Call<GetJoinRequestsResult>("join requests", [&](auto b) { return cloud->GetJoinRequests(b); });
    ASSERT_TRUE(requests && requests->JoinRequests.size() == 1u);
    ASSERT_TRUE(requests->JoinRequests[0].Profile);
    EXPECT_EQ(requests->JoinRequests[0].Profile->Id, mateId);
    Call<ICloudRequestResult>(
        "accept join", [&](auto b) { return cloud->AcceptJoinRequest(requests->JoinRequests[0].Id, b); });
    // The team object read earlier is a snapshot that still says one member. Reading it again
    // gives the owner plus the accepted teammate, 1 + 1 = 2.
    mine = Call<GetTeamResult>("user team", [&](auto b) { return cloud->GetUserTeam({}, b); });
    ASSERT_TRUE(mine && mine->Team);
    EXPECT_EQ(mine->Team->MemberCount(), 2) << "the asker became a member";

    // The chat: a message, the whole chat, what came since.
    Call<ICloudRequestResult>("chat send", [&](auto b) { return cloud->SendMessage("Hello larks", b); });
    auto chat = Call<GetChatMessagesResult>("full chat", [&](auto b) { return cloud->GetFullChat(b); });
    ASSERT_TRUE(chat && !chat->TextMessages.empty());
    EXPECT_EQ(chat->TextMessages.back()->MessageText(), "Hello larks");
    // Holds on to the message itself, since chat is assigned anew below. The call for what came
    // since needs both its id and its creation time.
    const auto last = chat->TextMessages.back();
    Call<GetChatMessagesResult>(
        "chat since", [&](auto b) { return cloud->GetChatSinceMessage(last->Id(), last->CreatedAt(), b); });

    // Help: the teammate asks for lives and the player sends one; the player asks for boosters and
    // for level help, the teammate answers both, the player claims them.
    ASSERT_EQ(mate.Post("/team/v1/lives/request", Hashtable{{"amount", Value(5)}}).ReturnCode(), 0);
    // The teammate's request was posted after the last read of the chat, so the chat has to be
    // read again to find it.
    chat = Call<GetChatMessagesResult>("full chat", [&](auto b) { return cloud->GetFullChat(b); });
    ASSERT_NE(chat, nullptr);
    // The request's id is looked up the way the player would meet it, in the chat, by type and
    // sender. If several match, the last one in the list is kept; if none does, the string stays
    // empty and the assertion below stops the test.
    std::string mateLives;
    for (const auto& request : chat->RequestMessages)
        if (request->Type() == ChatMessageType::LifeRequest && request->Sender() &&
            request->Sender()->Id() == mateId)
            mateLives = request->Id();
    ASSERT_FALSE(mateLives.empty()) << "the teammate's lives request is in the chat";
    Call<ICloudRequestResult>("send life", [&](auto b) { return cloud->SendLife(mateLives, b); });
    // The life reaches the teammate's profile inbox, from the player, once, and no one else's.
    const auto livesIn = [](const ProtocolClient::Reply& inbox, const std::string& from) {
        // A missing or non-string field reads as "", so an incomplete record simply fails to
        // match.
        const auto text = [](const Hashtable& record, const char* key) {
            const Value* value = record.Find(key);
            return value && value->AsString() ? *value->AsString() : std::string();
        };
        // Counts the inbox entries of type "life" whose nested sender object carries the given id.
        // A reply without a "profileInbox" array counts as 0.
        int count = 0;
        const Value* items = inbox.json.Find("profileInbox");
        if (!items || !items->AsArray()) return count;
        for (const Value& item : *items->AsArray()) {
            const Hashtable* record = item.AsObject();
            const Value* sender = record ? record->Find("sender") : nullptr;
            if (record && text(*record, "type") == "life" && sender && sender->AsObject() &&
                text(*sender->AsObject(), "_id") == from)
                ++count;
        }
        return count;
    };
    // The inbox is read twice on purpose: the second read must still give 1, so reading neither
    // uses up the life nor adds another.
    EXPECT_EQ(livesIn(mate.Post("/profile/v1/inbox/get"), me), 1) << "the teammate's inbox holds the life";
    EXPECT_EQ(livesIn(mate.Post("/profile/v1/inbox/get"), me), 1) << "once";
    // A registered player who is in no way tied to the team, to show that the life went to the
    // asker alone.
    ProtocolClient stranger(server.Url(), "stranger-uid");
    ASSERT_EQ(stranger.Register().ReturnCode(), 0);
    EXPECT_EQ(livesIn(stranger.Post("/profile/v1/inbox/get"), me), 0) << "no one else's";
    auto lives =
        Call<RequestHelpsRequestResult>("request lives", [&](auto b) { return cloud->RequestLives(5, b); });
    ASSERT_TRUE(lives && lives->CreatedRequestId && !lives->CreatedRequestId->empty());
    // Both boosters travel in one comma-separated string. The first number of each tier is its
    // count of helps, which the claim below must give back as 1 and 3 in the same order.
    auto boosters = Call<RequestHelpsRequestResult>("request boosters", [&](auto b) {
        return cloud->RequestBoosters("BoosterClearRow,BoosterShuffle", {{1, 15}, {3, 30}}, b);
    });
    ASSERT_TRUE(boosters && boosters->CreatedRequestId && !boosters->CreatedRequestId->empty());
    // The teammate answers once, before the claim, which is why the claim must report exactly one
    // help received.
    EXPECT_EQ(mate.Post("/team/v2/helps/send",
                        Hashtable{{"inventoryItemRequestId", Value(*boosters->CreatedRequestId)}})
                  .ReturnCode(),
              0);
    auto claimed = Call<ClaimBoostersRequestResult>(
        "claim boosters", [&](auto b) { return cloud->ClaimBoosters(*boosters->CreatedRequestId, b); });
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->GetHelpsReceived(), 1);
    ASSERT_EQ(claimed->Tiers().size(), 2u) << "the tiers come back as asked";
    EXPECT_EQ(claimed->Tiers()[0].Helps, 1);
    EXPECT_EQ(claimed->Tiers()[1].Helps, 3);
    auto levelHelp = Call<RequestLevelHelpRequestResult>(
        "request level help", [&](auto b) { return cloud->RequestLevelHelp(3, 41, "main", b); });
    ASSERT_NE(levelHelp, nullptr);
    const std::string levelHelpId = levelHelp->CreatedRequestId();
    ASSERT_FALSE(levelHelpId.empty());
    // Asked while the request is still unanswered and unclaimed; it must be the very request just
    // created.
    auto active = Call<GetActiveLevelHelpRequestResult>(
        "active level help", [&](auto b) { return cloud->GetActiveLevelHelpRequest(b); });
    ASSERT_TRUE(active && active->RequestMessage);
    EXPECT_EQ(active->RequestMessage->Id(), levelHelpId);
    // The teammate reports the level as passed before the player claims the help.
    EXPECT_EQ(mate.Post("/team/v1/level-help/attempt-update",
                        Hashtable{{"levelHelpRequestId", Value(levelHelpId)}, {"passedLevel", Value(true)}})
                  .ReturnCode(),
              0);
    Call<ICloudRequestResult>("claim level help",
                              [&](auto b) { return cloud->ClaimLevelHelp(levelHelpId, b); });
    // The player's own booster and level-help answers go to the teammate's requests.
    const auto mateBoosters =
        mate.Post("/team/v2/helps/request",
                  Hashtable{{"type", Value("BoosterShuffle")},
                            {"tiers", Value(JSON::ArrayList{Hashtable{{"helps", Value(1)}}})}});
    ASSERT_EQ(mateBoosters.ReturnCode(), 0);
    // The teammate's request id is again taken from the chat as the player's client sees it, not
    // from the reply the teammate got.
    chat = Call<GetChatMessagesResult>("full chat", [&](auto b) { return cloud->GetFullChat(b); });
    std::string mateBooster;
    // With no chat the loop runs over an empty list of the same type, and the assertion after it
    // reports the missing id. The two arms of the conditional give a temporary, which the
    // range-for keeps alive for the whole loop.
    for (const auto& request : chat ? chat->RequestMessages : decltype(chat->RequestMessages){})
        if (request->Type() == ChatMessageType::BoosterRequest && request->Sender() &&
            request->Sender()->Id() == mateId)
            mateBooster = request->Id();
    ASSERT_FALSE(mateBooster.empty());
    Call<ICloudRequestResult>("send booster", [&](auto b) { return cloud->SendBooster(mateBooster, b); });
    const auto mateLevel = mate.Post(
        "/team/v1/level-help/request",
        Hashtable{{"levelDatabaseId", Value("main")}, {"levelId", Value(7)}, {"attempts", Value(2)}});
    ASSERT_EQ(mateLevel.ReturnCode(), 0);
    chat = Call<GetChatMessagesResult>("full chat", [&](auto b) { return cloud->GetFullChat(b); });
    // The player has made a level-help request too, so the type alone does not tell the two apart;
    // the sender check picks out the teammate's.
    std::string mateLevelHelp;
    for (const auto& request : chat ? chat->RequestMessages : decltype(chat->RequestMessages){})
        if (request->Type() == ChatMessageType::LevelHelpRequest && request->Sender() &&
            request->Sender()->Id() == mateId)
            mateLevelHelp = request->Id();
    ASSERT_FALSE(mateLevelHelp.empty());
    Call<ICloudRequestResult>("level help attempt", [&](auto b) {
        return cloud->SendLevelHelpAttemptFinished(mateLevelHelp, false, b);
    });
    // Gifts are tried in both directions: the teammate claims the player's gift, then shares one
    // that the player claims.
    auto gift =
        Call<TeamGiftRequestResult>("team gift", [&](auto b) { return cloud->RequestTeamGift("shop", b); });
    ASSERT_TRUE(gift && gift->CreatedRequestId && !gift->CreatedRequestId->empty());
    EXPECT_EQ(
        mate.Post("/team/v1/gift/claim", Hashtable{{"giftId", Value(*gift->CreatedRequestId)}}).ReturnCode(),
        0);
    // Here the id comes straight from the reply, under "gift" and "_id", so no chat lookup is
    // needed.
    const auto mateGift = mate.Post("/team/v1/gift/share", Hashtable{{"triggerEventId", Value("shop")}});
    const Value* shared = mateGift.json.Find("gift");
    ASSERT_TRUE(shared && shared->AsObject() && shared->AsObject()->Find("_id"));
    const std::string mateGiftId = *shared->AsObject()->Find("_id")->AsString();
    Call<ICloudRequestResult>("claim gift", [&](auto b) { return cloud->ClaimTeamGift(mateGiftId, b); });

    // The team event: the player joins its team's standings and submits points.
    const auto schedule =
        mate.Post("/game/v2/features/get",
                  Hashtable{{"acceptedVersions", Value(Hashtable{{"team-collection", Value(1)}})}});
    // The "available" and "upcoming" lists are searched in that order, inside "result" when the
    // reply has such an object and at the top level otherwise. A later match replaces an earlier
    // one, and an empty id afterwards means that neither list holds a team-collection event.
    std::string eventId;
    for (const char* list : {"available", "upcoming"})
        if (const Value* features = schedule.json.Find("result") && schedule.json.Find("result")->AsObject()
                                        ? schedule.json.Find("result")->AsObject()->Find(list)
                                        : schedule.json.Find(list);
            features && features->AsArray())
            for (const Value& feature : *features->AsArray())
                if (feature.AsObject() && feature.AsObject()->Find("type") &&
                    *feature.AsObject()->Find("type")->AsString() == "team-collection")
                    eventId = *feature.AsObject()->Find("id")->AsString();
    ASSERT_FALSE(eventId.empty()) << "the server schedules a team event";
    // Built on the game's own request factory and account, so the tournament calls go out as the
    // booted player and not as the teammate.
    Cloud::TournamentRequestFactory tournaments(std::make_shared<Cloud::TournamentCloudInterface>(
        Get<KorvaneCloud::Api::IRequestFactory>(), Get<AccountModule::IAccount>()));
    // The player enters with 0 points, so the 12 read back at the end can only come from the
    // submission that follows.
    auto join = tournaments.BuildJoinRequest(eventId, Hashtable(), Hashtable{{"points", Value(0)}},
                                             KorvaneRequest::RequestPriority::Interactive,
                                             Cloud::TournamentCloudApiVersion::V3);
    // RunToEnd tells only that the request finished; whether the server accepted it is checked
    // separately with HasError.
    ASSERT_TRUE(RunToEnd(join->Run()));
    ASSERT_FALSE(join->HasError()) << static_cast<int>(join->GetRawResponse()->GetReturnCode()) << " "
                                   << join->GetRawResponse()->ErrorInfo().value_or("");
    auto submit = tournaments.BuildSubmitScoreRequest(eventId, Hashtable{{"points", Value(12)}},
                                                      KorvaneRequest::RequestPriority::Interactive,
                                                      Cloud::TournamentCloudApiVersion::V3);
    ASSERT_TRUE(RunToEnd(submit->Run()));
    ASSERT_FALSE(submit->HasError()) << static_cast<int>(submit->GetRawResponse()->GetReturnCode());
    // The standings are read by a request of their own, after the submission, so the points
    // checked are those the server kept.
    auto status = tournaments.BuildStatusRequest(eventId, KorvaneRequest::RequestPriority::Interactive,
                                                 Cloud::TournamentCloudApiVersion::V3);
    ASSERT_TRUE(RunToEnd(status->Run()));
    ASSERT_FALSE(status->HasError());
    auto rows = status->GetRawResponse()->Entries();
    ASSERT_NE(rows, nullptr);
    // The team's standings hold its members who play the event, no one made up by the server: the
    // teammate has not joined it, so the player stands alone with the submitted points.
    ASSERT_EQ(rows->size(), 1u) << "the team's standings: the player only";
    // front() relies on the size check above. A row may come without a score object, in which case
    // points is null and the assertion fails cleanly instead of dereferencing it.
    const Value* points = rows->front()->ScoreObject ? rows->front()->ScoreObject->Find("points") : nullptr;
    ASSERT_TRUE(points && points->AsFiniteNumber());
    EXPECT_EQ(*points->AsFiniteNumber(), 12) << "the player's submitted points";

    // The owner removes the teammate; invites both ways; the player leaves, is invited back into
    // the teammate's team and accepts, then asks to join a closed team of the server's.
    Call<ICloudRequestResult>("remove member",
                              [&](auto b) { return cloud->RemoveMemberFromTeam(mateId, b); });
    // The invite comes after the removal, since a teammate still in the team would have nothing to
    // be invited to.
    Call<ICloudRequestResult>("invite", [&](auto b) { return cloud->SendInvite(mateId, b); });
    const auto mateInvites = mate.Post("/team/v1/invite/get");
    EXPECT_FALSE(IdIn(mateInvites, "invites").empty()) << "the teammate holds the player's invite";
    // The player has to be without a team before it can accept the teammate's invite below.
    Call<ICloudRequestResult>("leave", [&](auto b) { return cloud->LeaveTeam(b); });
    // The removed teammate has no team now and founds one, which gives it something to invite the
    // player into.
    ASSERT_EQ(
        mate.Post("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Mates")},
                                                                        {"type", Value("open")},
                                                                        {"banner", Value("banner_3")}})}})
            .ReturnCode(),
        0);
    ASSERT_EQ(mate.Post("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value(me)}}).ReturnCode(),
              0);
    // An invite to a player the server does not know is kept for no one: refused.
    const auto nobody =
        mate.Post("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value("made-up-7")}});
    // The refusal is checked by both code and text, so another kind of failure would not pass for
    // it.
    EXPECT_EQ(nobody.ReturnCode(), -7);
    EXPECT_EQ(nobody.ErrorInfo(), "No such player");
    auto invites = Call<GetInvitesResult>("invites", [&](auto b) { return cloud->GetInvites(b); });
    ASSERT_TRUE(invites && invites->Invites.size() == 1u);
    // After the refusal the teammate invites again and the list is read anew. Its size must be 1
    // once more, so the refused invite is gone and [0] is the new one.
    Call<ICloudRequestResult>("reject invite",
                              [&](auto b) { return cloud->RejectInvite(invites->Invites[0].Id, b); });
    ASSERT_EQ(mate.Post("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value(me)}}).ReturnCode(),
              0);
    invites = Call<GetInvitesResult>("invites", [&](auto b) { return cloud->GetInvites(b); });
    ASSERT_TRUE(invites && invites->Invites.size() == 1u);
    auto accepted = Call<AcceptInviteResult>("accept invite", [&](auto b) {
        return cloud->AcceptInvite(invites->Invites[0].Id, invites->Invites[0].Team, b);
    });
    ASSERT_NE(accepted, nullptr);
    // A successful call and an actual membership are separate answers, so DidJoin is checked on
    // top of the success check in Call.
    EXPECT_TRUE(accepted->DidJoin);
    Call<ICloudRequestResult>("leave", [&](auto b) { return cloud->LeaveTeam(b); });
    // Takes the last fitting teams from the first search. The open one must ask for level 0, so an
    // open team asking for level 20, say, is passed over: the new player could not be sure to get
    // in. The closed one is taken whatever level it asks for.
    std::shared_ptr<ITeam> open, closed;
    for (const auto& team : found->FoundTeams) {
        if (!team->IsClosed() && team->RequiredLevel() == 0) open = team;
        if (team->IsClosed()) closed = team;
    }
    ASSERT_TRUE(open && closed);
    Call<ICloudRequestResult>("join", [&](auto b) { return cloud->JoinTeam(open, b); });
    // Leaves again so that the player is without a team when it asks to join the closed one.
    Call<ICloudRequestResult>("leave", [&](auto b) { return cloud->LeaveTeam(b); });
    // The server's closed team asks a level the new player lacks: refused with the client's text.
    auto asked = NewBox<ICloudRequestResult>();
    // Run directly and not through Call, because Call records a failure for a result with an
    // error, and here the error is the expected outcome.
    ASSERT_TRUE(RunToEnd(cloud->AskToJoinTeam(closed, asked)));
    ASSERT_NE(asked->value, nullptr);
    EXPECT_EQ(asked->value->ErrorInfo(), "Team level requirement not met");
}

} // namespace

} // namespace TeamsAgainstBackendTest
