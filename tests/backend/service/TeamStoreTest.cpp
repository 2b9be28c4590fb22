// The local server's team store: seeded bot teams, membership changes as a server makes them,
// search limits, the chat's incremental reads, settings patches and the state file round trip.
#include "backend/service/TeamStore.h"

#include "backend/service/BackendState.h"
#include "backend/service/BodyFields.h"
#include "platform/system/DateTime.h"
#include "social/team_views/TeamBanners.h"
#include "tests/social/team_views/TeamsAssetsFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace TeamStoreTest {

namespace {

using namespace Backend;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

class TeamStoreTest : public ::testing::Test {
protected:
    // The store is built anew for every request, so teams, chats and invites last between calls
    // only through document. The caller is a bare profile with an id and a name and no publicData,
    // which matters wherever a level is checked.
    Answer Call(const std::string& path, Hashtable body = {}, const std::string& who = "p-me") {
        TeamStore store(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); }, now);
        return store.Handle(path, body, Hashtable{{"_id", Value(who)}, {"userName", Value("name " + who)}});
    }
    // A caller whose public profile shows the given level number.
    Answer CallAtLevel(const std::string& path, Hashtable body, const std::string& who, std::int64_t level) {
        // The level goes under publicData.userProgression.progress, the place in the caller's
        // profile that the required-level check depends on in these tests.
        TeamStore store(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); }, now);
        const Hashtable progression{{"progress", Value(level)}};
        return store.Handle(
            path, body,
            Hashtable{{"_id", Value(who)},
                      {"userName", Value("name " + who)},
                      {"publicData", Value(Hashtable{{"userProgression", Value(progression)}})}});
    }
    // This dereferences without a check, so it may be used only on an answer that holds a team.
    // The reference lives as long as the answer: with a temporary, use it in the same expression
    // or copy the table.
    static const Hashtable& TeamOf(const Answer& a) { return *a.result.Find("team")->AsObject(); }
    static std::int64_t Count(const Hashtable& team) {
        return static_cast<std::int64_t>(*team.Find("membersCount")->AsFiniteNumber());
    }
    // Needs no setup: on an empty document the search already finds the teams the store seeds. The
    // id is returned as a copy, since the answer ends with the function.
    std::string FirstOpenTeam() {
        auto found =
            Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
        return *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    }
    Hashtable document;
    int counter = 0;
    std::int64_t now = 1'700'000'000;
};

// One player goes through joining, chatting and leaving, and the member count must end where it
// began.
TEST_F(TeamStoreTest, MembershipChangesAsAServerMakesThem) {
    EXPECT_TRUE(Call("/team/v1/get").result.empty()) << "a player without a team gets no team";
    const std::string open = FirstOpenTeam();
    const auto before = Call("/team/v1/get", Hashtable{{"teamId", Value(open)}});
    // The size before joining is the baseline: it must read size + 1 after the join and size again
    // after leaving.
    const std::int64_t size = Count(TeamOf(before));
    EXPECT_GE(size, 5);

    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).returnCode, 0);
    // Without a teamId the call answers the caller's own team, and the fields list narrows what
    // comes back.
    auto mine = Call("/team/v1/get", Hashtable{{"fields", Value(ArrayList{Value("membersCount")})}});
    EXPECT_EQ(*TeamOf(mine).Find("_id")->AsString(), open) << "the id comes with any fields";
    EXPECT_EQ(Count(TeamOf(mine)), size + 1);
    EXPECT_FALSE(TeamOf(mine).Find("name")) << "only the asked fields";
    EXPECT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).returnCode, -18)
        << "already in a team";
    // Creating is refused with the same code as joining, because a player belongs to one team at a
    // time.
    EXPECT_EQ(Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("X")}})}}).returnCode,
              -18);

    // The join shows in the chat as a system line; a read since the last id gets only newer ones.
    auto chat = Call("/team/v1/chat/get");
    const ArrayList& messages = *chat.result.Find("messages")->AsArray();
    ASSERT_GE(messages.size(), 2u);
    // The newest line is last in the list, so back() is the line the join has just added.
    EXPECT_EQ(*messages.back().AsObject()->Find("type")->AsString(), "system");
    const std::string last = *messages.back().AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/chat/send", Hashtable{{"text", Value("hello")}}).returnCode, 0);
    // The id handed in is excluded, so exactly the one line sent after it comes back. fullRefresh
    // is false because the client can append that line to what it has.
    auto since = Call("/team/v1/chat/get", Hashtable{{"lastReceivedMessageId", Value(last)}});
    ASSERT_EQ(since.result.Find("messages")->AsArray()->size(), 1u);
    EXPECT_FALSE(*since.result.Find("fullRefresh")->As<bool>());

    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);
    EXPECT_TRUE(Call("/team/v1/get").result.empty());
    EXPECT_EQ(Count(TeamOf(Call("/team/v1/get", Hashtable{{"teamId", Value(open)}}))), size);
    // Leaving without a team is an error, whereas asking for one's team without having one gives
    // an empty result.
    EXPECT_EQ(Call("/team/v1/leave").returnCode, -18);
}

// A team keeps its latest lines only, and a read answers a bounded page of the latest: a full
// refresh whenever older lines are left out.
TEST_F(TeamStoreTest, TheChatKeepsAndAnswersABoundedNumberOfTheLatestLines) {
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(FirstOpenTeam())}}).returnCode, 0);
    // This is the id of the join line. It is copied now because the many lines sent below push
    // that line out of the kept chat, which makes it the stale id of the second case.
    const std::string first = *(*Call("/team/v1/chat/get").result.Find("messages")->AsArray())
                                   .back()
                                   .AsObject()
                                   ->Find("_id")
                                   ->AsString();
    // Fifty lines more than the store keeps, so trimming must have happened by the end. The clock
    // is not moved, so no bot line can come after the last one sent.
    for (std::size_t i = 0; i < TeamStore::MaxChatLines + 50; ++i)
        ASSERT_EQ(
            Call("/team/v1/chat/send", Hashtable{{"text", Value("line " + std::to_string(i))}}).returnCode,
            0);
    const auto text = [](const Answer& a, std::size_t i) {
        return *(*a.result.Find("messages")->AsArray())[i].AsObject()->Find("text")->AsString();
    };
    // lines is the number of messages the read must answer with; the other checks are the same for
    // all cases.
    struct Case {
        const char* name;
        Hashtable body;
        std::size_t lines;
    };
    // An id that is no longer kept must not give an empty answer or an error: the store cannot
    // tell what the client has missed, so it answers as for a first read.
    const Case cases[] = {
        {"the whole chat", {}, TeamStore::MaxChatAnswerLines},
        {"since a line the server no longer keeps",
         {{"lastReceivedMessageId", Value(first)}},
         TeamStore::MaxChatAnswerLines},
        {"with a lower limit", {{"limit", Value(10)}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer read = Call("/team/v1/chat/get", c.body);
        ASSERT_EQ(read.result.Find("messages")->AsArray()->size(), c.lines);
        // Even the read limited to 10 is a full refresh, since older lines are left out and the
        // client must replace its list.
        EXPECT_TRUE(*read.result.Find("fullRefresh")->As<bool>());
        // i runs from 0 to MaxChatLines + 49, so the last element of each page must be that final
        // line: pages are cut at the old end.
        EXPECT_EQ(text(read, c.lines - 1), "line " + std::to_string(TeamStore::MaxChatLines + 49));
    }
    // The longest chat of the document is the one filled above. It must hold exactly the maximum,
    // which shows that old lines are dropped one by one and not cleared in bulk.
    std::size_t kept = 0;
    for (const auto& [team, chat] : *document.Find("chats")->AsObject())
        kept = std::max(kept, chat.AsArray()->size());
    EXPECT_EQ(kept, TeamStore::MaxChatLines);
}

// A closed team is followed from creation to its end. The caller who creates it becomes its owner
// and its first member.
TEST_F(TeamStoreTest, CreatedTeamsOwnersRemovalAndSettings) {
    auto created = Call("/team/v1/create",
                        Hashtable{{"team", Value(Hashtable{{"name", Value("Otters")},
                                                           {"type", Value("closed")},
                                                           {"requiredLevel", Value(std::int64_t{-4})}})}});
    ASSERT_EQ(created.returnCode, 0);
    const std::string id = *TeamOf(created).Find("_id")->AsString();
    // auto makes a copy here, so the table stays valid after the temporary answer is gone.
    auto team = TeamOf(Call("/team/v1/get"));
    EXPECT_EQ(*team.Find("owner")->AsString(), "p-me");
    // The -4 sent at creation is stored as 0, so a value out of range is corrected and does not
    // fail the call.
    EXPECT_EQ(*team.Find("requiredLevel")->AsFiniteNumber(), 0) << "range-checked";
    // The same player may ask but not walk in: for a closed team the direct join is refused and
    // the join request is accepted.
    EXPECT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(id)}}, "p-b").returnCode, -18) << "closed";
    EXPECT_EQ(Call("/team/v1/join/request", Hashtable{{"teamId", Value(id)}}, "p-b").returnCode, 0);

    // The patch answers with the settings after the change. The read that follows checks that they
    // were stored as well and not just echoed.
    auto patched = Call("/team/v1/settings/patch",
                        Hashtable{{"set", Value(Hashtable{{"tct", Value(std::int64_t{2})}})}});
    EXPECT_EQ(*patched.result.Find("settings")->AsObject()->Find("tct")->AsFiniteNumber(), 2);
    EXPECT_EQ(*TeamOf(Call("/team/v1/get")).Find("settings")->AsObject()->Find("tct")->AsFiniteNumber(), 2);
    // For unset it is the key that counts: the entry named tct is removed, while the settings
    // table itself remains.
    Call("/team/v1/settings/patch", Hashtable{{"unset", Value(Hashtable{{"tct", Value(true)}})}});
    EXPECT_FALSE(TeamOf(Call("/team/v1/get")).Find("settings")->AsObject()->Find("tct"));

    // Here p-b has a pending request and no membership, and it still may not remove the owner.
    EXPECT_EQ(Call("/team/v1/remove-member", Hashtable{{"profileId", Value("p-me")}}, "p-b").returnCode, -18)
        << "only the owner removes";
    // The last member leaving ends the team.
    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);
    // The request that p-b left open does not keep the team alive: once no member is left, its id
    // finds nothing.
    EXPECT_TRUE(Call("/team/v1/get", Hashtable{{"teamId", Value(id)}}).result.empty());
}

// The typed text may match anywhere in a name, across a space too, and without regard to case.
TEST_F(TeamStoreTest, ANameSearchMatchesAnyCaseOfThePartTyped) {
    // The two teams need two callers, because a player who already has a team cannot create
    // another.
    Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Harbour Otters")}})}}, "p-1");
    // The bytes C3 89 are the UTF-8 form of the capital letter. The escape ends before the t,
    // which is no hexadecimal digit, so the word can follow in the same literal.
    Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("\xC3\x89toile Bleue")}})}},
         "p-2");
    // Collects the names found for one typed text. The set makes the order of the answer
    // irrelevant, and 100 results leave room for the seeded teams.
    const auto names = [&](const std::string& typed) {
        std::set<std::string> found;
        auto answer =
            Call("/team/v1/search", Hashtable{{"maxResults", Value(std::int64_t{100})},
                                              {"filters", Value(Hashtable{{"name", Value(typed)}})}});
        for (const Value& team : *answer.result.Find("teams")->AsArray())
            found.insert(*team.AsObject()->Find("name")->AsString());
        return found;
    };
    // "Bour OT" starts inside the first word and ends inside the second, so matching whole words
    // or only the start of a name would fail.
    for (const char* typed : {"otter", "OTTERS", "harbour otters", "Bour OT"})
        EXPECT_TRUE(names(typed).count("Harbour Otters")) << typed;
    // Accented capitals fold as well: "étoile" finds "Étoile".
    EXPECT_TRUE(names("\xC3\xA9toile").count("\xC3\x89toile Bleue"));
    // One wrong letter finds nothing, so the search does not guess at near matches.
    EXPECT_TRUE(names("otterz").empty());
}

TEST_F(TeamStoreTest, SearchAndLeaderboardsAreBoundedAndTheStoreSurvivesARestart) {
    // Each team has its own creator, since a second create by the same player would be refused.
    // The player p-7 owns T7, which the restart check at the end uses.
    for (int i = 0; i < 120; ++i)
        Call("/team/v1/create",
             Hashtable{{"team", Value(Hashtable{{"name", Value("T" + std::to_string(i))}})}},
             "p-" + std::to_string(i));
    // 500 is asked for and the answer stops at the store's own maximum, so a client cannot raise
    // the limit.
    auto all = Call("/team/v1/search", Hashtable{{"maxResults", Value(std::int64_t{500})}});
    EXPECT_EQ(all.result.Find("teams")->AsArray()->size(), TeamStore::MaxSearchResults);
    // Newest first by id, as the search view asks; names filter by their part.
    auto newest = Call("/team/v1/search", Hashtable{{"sortField", Value("_id")},
                                                    {"descending", Value(true)},
                                                    {"filters", Value(Hashtable{{"name", Value("T11")}})}});
    std::vector<std::string> names;
    for (const Value& team : *newest.result.Find("teams")->AsArray())
        names.push_back(*team.AsObject()->Find("name")->AsString());
    // Eleven names contain "T11": T110 to T119 and T11 itself. T11 comes last because it was
    // created before the other ten.
    EXPECT_EQ(names, (std::vector<std::string>{"T119", "T118", "T117", "T116", "T115", "T114", "T113", "T112",
                                               "T111", "T110", "T11"}));
    // Both filters must hold at once. The closed team can be found by type alone, but here the
    // level limit of 15 removes it.
    auto low = Call("/team/v1/search",
                    Hashtable{{"filters", Value(Hashtable{{"maxRequiredLevel", Value(std::int64_t{15})},
                                                          {"type", Value("closed")}})}});
    EXPECT_TRUE(low.result.Find("teams")->AsArray()->empty()) << "the one closed team asks for level 50";
    auto board = Call("/team/v1/leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    const ArrayList& teams = *board.result.Find("teams")->AsArray();
    ASSERT_EQ(teams.size(), 100u);
    // Only the first two rows are compared; equal scores are allowed.
    EXPECT_GE(*teams[0].AsObject()->Find("score")->AsFiniteNumber(),
              *teams[1].AsObject()->Find("score")->AsFiniteNumber());
    auto users =
        Call("/team/v1/profile-leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    EXPECT_EQ(users.result.Find("profiles")->AsArray()->size(), 100u);

    // A restart is played by writing the state to JSON, reading it back and continuing on the
    // restored table. Member p-7 must still be found in its team without joining again.
    BackendState state;
    state.teams = document;
    std::string error;
    auto back = BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(back) << error;
    document = back->teams;
    EXPECT_EQ(*TeamOf(Call("/team/v1/get", {}, "p-7")).Find("name")->AsString(), "T7");
}

// Invites and join requests wait for the one they are addressed to; the inbox counts them.
TEST_F(TeamStoreTest, InvitesAndJoinRequestsChangeMembershipOnlyWhenAnswered) {
    // Reads one counter of the given player's inbox, such as "invites" or "joinRequests".
    const auto count = [&](const std::string& who, const char* key) {
        return *Call("/team/v1/inbox/get-new-count", {}, who).result.Find(key)->AsFiniteNumber();
    };
    ASSERT_EQ(
        Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Ours")}})}}).returnCode,
        0);
    const std::string ours = *TeamOf(Call("/team/v1/get")).Find("_id")->AsString();
    EXPECT_EQ(Call("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value("p-friend")}}).returnCode,
              0);
    // The second invite answers 0 like the first but adds no second entry, so repeating it does no
    // harm. This differs from a repeated join request, which is refused further down.
    EXPECT_EQ(Call("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value("p-friend")}}).returnCode,
              0);
    EXPECT_EQ(count("p-friend", "invites"), 1) << "invited once per team";
    const auto invites = Call("/team/v1/invite/get", {}, "p-friend");
    // The reference points into invites, which is a named local for that reason.
    const Hashtable& invite = *(*invites.result.Find("invites")->AsArray())[0].AsObject();
    EXPECT_EQ(*invite.Find("team")->AsObject()->Find("_id")->AsString(), ours);
    const std::string inviteId = *invite.Find("_id")->AsString();
    // An unknown id answers -7, a different code from the -18 given when a rule forbids the
    // action.
    EXPECT_EQ(Call("/team/v1/invite/accept", Hashtable{{"inviteId", Value("nope")}}, "p-friend").returnCode,
              -7);
    ASSERT_EQ(Call("/team/v1/invite/accept", Hashtable{{"inviteId", Value(inviteId)}}, "p-friend").returnCode,
              0);
    // The inviting owner and the friend make two. The accepted invite is also gone from the inbox.
    EXPECT_EQ(Count(TeamOf(Call("/team/v1/get", {}, "p-friend"))), 2);
    EXPECT_EQ(count("p-friend", "invites"), 0);

    // Two ask, one is accepted and one rejected; nobody joins before a member answers.
    for (const char* who : {"p-a", "p-b"})
        ASSERT_EQ(Call("/team/v1/join/request", Hashtable{{"teamId", Value(ours)}}, who).returnCode, 0);
    // The second request is refused with a text of its own, and the count below stays at 2: one
    // each for p-a and p-b.
    const auto again = Call("/team/v1/join/request", Hashtable{{"teamId", Value(ours)}}, "p-a");
    EXPECT_EQ(again.returnCode, -18);
    EXPECT_EQ(again.errorInfo, "A request to join this team was already made");
    EXPECT_EQ(count("p-me", "joinRequests"), 2) << "one request per asker";
    EXPECT_TRUE(Call("/team/v1/get", {}, "p-a").result.empty());
    // The friend is a plain member and not the owner, and it sees the requests too.
    const auto asked = Call("/team/v1/join/get", {}, "p-friend");
    const ArrayList& requests = *asked.result.Find("joinRequests")->AsArray();
    ASSERT_EQ(requests.size(), 2u);
    const auto idOf = [&](std::size_t i) { return *requests[i].AsObject()->Find("_id")->AsString(); };
    // Both ids are copied before anything is answered. Whichever player is listed first gets
    // accepted, and the checks below need that to be p-a, so requests must be listed in the order
    // they were made.
    const std::string first = idOf(0), second = idOf(1);
    ASSERT_EQ(Call("/team/v1/join/accept", Hashtable{{"requestId", Value(first)}}).returnCode, 0);
    ASSERT_EQ(Call("/team/v1/join/reject", Hashtable{{"requestId", Value(second)}}).returnCode, 0);
    // A rejected request is used up: accepting it afterwards finds nothing and cannot bring the
    // player in.
    EXPECT_EQ(Call("/team/v1/join/accept", Hashtable{{"requestId", Value(second)}}).returnCode, -7)
        << "answered once";
    // The owner, the friend and p-a make three; p-b was rejected and still has no team.
    EXPECT_EQ(Count(TeamOf(Call("/team/v1/get", {}, "p-a"))), 3);
    EXPECT_TRUE(Call("/team/v1/get", {}, "p-b").result.empty());
    EXPECT_EQ(count("p-me", "joinRequests"), 0);
}

// A join, a join request and an accepted invite are refused with the texts the client knows; the
// owner's edit is kept.
TEST_F(TeamStoreTest, RefusalsCarryTheClientsTextsAndAnEditIsKept) {
    // arrange prepares the situation just before the call. The cases share one document and run in
    // order, so what one arranges is still there for the next.
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* path;
        const char* errorInfo;
    };
    std::string herons;
    auto found = Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("closed")}})}});
    // The first closed team of the search, whose level requirement the default caller, with no
    // level in its profile, does not meet.
    herons = *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    const std::string open = FirstOpenTeam();
    // The level case must come first, while the player has no team. In the second case the level
    // is still too low, yet the answer names the membership, so that is checked before the level.
    const std::vector<Case> cases{
        {"level", [] {}, "/team/v1/join/request", "Team level requirement not met"},
        {"member",
         [&] {
             // An ASSERT leaves only the function it stands in. Here that is the lambda, so after
             // a failed join the loop would still run its own checks.
             ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).returnCode, 0);
         },
         "/team/v1/join/request", "Profile is already part of a team"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        const auto answer = Call(c.path, Hashtable{{"teamId", Value(herons)}});
        EXPECT_EQ(answer.returnCode, -18);
        EXPECT_EQ(answer.errorInfo, c.errorInfo);
    }
    EXPECT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).errorInfo,
              "Profile is already part of a team");
    // The player must be free of a team again, otherwise the invite below would be refused for
    // membership and not for the full team.
    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);

    // A full team: 29 of the server's and one newcomer.
    ASSERT_EQ(
        Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Full")}})}}, "p-owner")
            .returnCode,
        0);
    // The loop starts at 1 because the owner already takes one place: the owner and MaxMembers - 1
    // invited players fill the team exactly.
    for (int i = 1; i < TeamStore::MaxMembers; ++i) {
        const std::string who = "p-" + std::to_string(i);
        ASSERT_EQ(
            Call("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value(who)}}, "p-owner").returnCode,
            0);
        const auto invites = Call("/team/v1/invite/get", {}, who);
        // Each invited player is new and has a single invite, so the first entry is the right one.
        const std::string id =
            *(*invites.result.Find("invites")->AsArray())[0].AsObject()->Find("_id")->AsString();
        ASSERT_EQ(Call("/team/v1/invite/accept", Hashtable{{"inviteId", Value(id)}}, who).returnCode, 0);
    }
    EXPECT_EQ(Count(TeamOf(Call("/team/v1/get", {}, "p-owner"))), TeamStore::MaxMembers);
    // Inviting someone to a full team still works. The limit is checked when the invite is
    // accepted, which is the moment the team would grow.
    ASSERT_EQ(
        Call("/team/v1/invite/create", Hashtable{{"invitedProfileId", Value("p-me")}}, "p-owner").returnCode,
        0);
    const auto invites = Call("/team/v1/invite/get");
    const std::string late =
        *(*invites.result.Find("invites")->AsArray())[0].AsObject()->Find("_id")->AsString();
    const auto full = Call("/team/v1/invite/accept", Hashtable{{"inviteId", Value(late)}});
    EXPECT_EQ(full.returnCode, -18);
    EXPECT_EQ(full.errorInfo, "Team is full");

    // The owner's edit; nobody else's.
    const Hashtable edit{{"team", Value(Hashtable{{"name", Value("Fuller")},
                                                  {"description", Value("Thirty strong")},
                                                  {"type", Value("closed")},
                                                  {"banner", Value("banner_4")},
                                                  {"requiredLevel", Value(12)}})}};
    // The player p-3 is a member by now, so this refusal is about not being the owner, not about
    // being a stranger.
    EXPECT_EQ(Call("/team/v1/update", edit, "p-3").returnCode, -18);
    ASSERT_EQ(Call("/team/v1/update", edit, "p-owner").returnCode, 0);
    // The values are read back with a new call, which proves that the edit was stored.
    const Hashtable edited = TeamOf(Call("/team/v1/get", {}, "p-owner"));
    EXPECT_EQ(*edited.Find("name")->AsString(), "Fuller");
    EXPECT_EQ(*edited.Find("description")->AsString(), "Thirty strong");
    EXPECT_EQ(*edited.Find("type")->AsString(), "closed");
    EXPECT_EQ(*edited.Find("banner")->AsString(), "banner_4");
    EXPECT_EQ(*edited.Find("requiredLevel")->AsFiniteNumber(), 12);
    // An edit without any field is bad input and answers -7, even when the owner sends it.
    EXPECT_EQ(Call("/team/v1/update", Hashtable{{"team", Value(Hashtable{})}}, "p-owner").returnCode, -7);
}

// A team's required level is a level index: one that asks for level 20 (index 19) takes a player
// at level 20 and refuses one at 19.
TEST_F(TeamStoreTest, ARequiredLevelTakesAPlayerAtThatLevel) {
    // The team stores the index 19 while the callers below publish level numbers. Level 19 is
    // index 18 and falls short; level 20 is index 19 and just meets it.
    const Hashtable create{
        {"team",
         Value(Hashtable{{"name", Value("Twenty")}, {"type", Value("open")}, {"requiredLevel", Value(19)}})}};
    const auto made = Call("/team/v1/create", create, "p-owner");
    ASSERT_EQ(made.returnCode, 0);
    const Hashtable join{{"teamId", Value(*TeamOf(made).Find("_id")->AsString())}};
    // Both players use the same join body against the same team, so the level is the only thing
    // that decides.
    const auto early = CallAtLevel("/team/v1/join", join, "p-early", 19);
    EXPECT_EQ(early.returnCode, -18);
    EXPECT_EQ(early.errorInfo, "Team level requirement not met");
    EXPECT_EQ(CallAtLevel("/team/v1/join", join, "p-ready", 20).returnCode, 0);
}

// Lives, boosters, level help and gifts: asked by one member, given by others once each, never
// to oneself, claimed once by the asker; the chat and the new-requests count show what is open.
TEST_F(TeamStoreTest, HelpRequestsAreGivenOncePerMemberAndClaimedOnce) {
    const std::string team = FirstOpenTeam();
    // The asker and two helpers share one team; two helpers are needed to tell "once per member"
    // from "once in all".
    for (const char* who : {"p-me", "p-mate", "p-third"})
        ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(team)}}, who).returnCode, 0) << who;
    // Returns the id of the record that the answer holds under the given key.
    const auto idIn = [](const Answer& a, const char* key) {
        return *a.result.Find(key)->AsObject()->Find("_id")->AsString();
    };
    // All four requests are made by p-me, and their ids drive the rest of the test.
    const std::string lives =
        idIn(Call("/team/v1/lives/request", Hashtable{{"amount", Value(3)}}), "livesRequest");
    const std::string boosters = idIn(
        Call("/team/v2/helps/request", Hashtable{{"type", Value("Hammer")}, {"tiers", Value(ArrayList{})}}),
        "inventoryItemRequest");
    const std::string level =
        idIn(Call("/team/v1/level-help/request", Hashtable{{"levelId", Value(41)}, {"attempts", Value(3)}}),
             "levelHelpRequest");
    const std::string gift =
        idIn(Call("/team/v1/gift/share", Hashtable{{"triggerEventId", Value("chest")}}), "gift");

    // key is the name under which the call expects the request's id; it differs from path to path.
    struct Give {
        std::string path, key, id;
    };
    // Three kinds of help keep the same rules, so they share one loop. Level help is reported
    // through another call with an extra field and is checked after it.
    for (const Give& g : std::vector<Give>{{"/team/v1/lives/send", "lifeRequestId", lives},
                                           {"/team/v2/helps/send", "inventoryItemRequestId", boosters},
                                           {"/team/v1/gift/claim", "giftId", gift}}) {
        const Hashtable body{{g.key, Value(g.id)}};
        // The order matters: the refusal of the asker comes first, and p-third succeeds after
        // p-mate was refused a second time, so a refused try does not close the request for
        // others.
        EXPECT_EQ(Call(g.path, body).returnCode, -18) << g.path << ": not to oneself";
        EXPECT_EQ(Call(g.path, body, "p-mate").returnCode, 0) << g.path;
        EXPECT_EQ(Call(g.path, body, "p-mate").returnCode, -18) << g.path << ": once per member";
        EXPECT_EQ(Call(g.path, body, "p-third").returnCode, 0) << g.path;
        // p-third uses an unknown id right after giving, and the answer is -7 and not -18: the
        // missing request is noticed before any rule about givers.
        EXPECT_EQ(Call(g.path, Hashtable{{g.key, Value("nope")}}, "p-third").returnCode, -7) << g.path;
    }
    // The helper reports that it passed the level for the asker, which makes it the one entry in
    // helpers below.
    EXPECT_EQ(Call("/team/v1/level-help/attempt-update",
                   Hashtable{{"levelHelpRequestId", Value(level)}, {"passedLevel", Value(true)}}, "p-mate")
                  .returnCode,
              0);
    EXPECT_EQ(
        Call("/team/v1/lives/send", Hashtable{{"lifeRequestId", Value(lives)}}, "p-outsider").returnCode, -18)
        << "only the team's members";

    const auto chat = Call("/team/v1/chat/get");
    const Hashtable& life = *(*chat.result.Find("lifeRequests")->AsArray())[0].AsObject();
    // Five sends were tried with the lives request, and just the two that succeeded are recorded.
    EXPECT_EQ(life.Find("receivedLives")->AsArray()->size(), 2u);
    // Each giver as the game reads it, by profile id: so the game offers no second life.
    std::vector<std::string> givers;
    // An entry whose sender is missing or is not text is skipped, so a wrong format shows up as a
    // short list in the comparison and not as a crash.
    for (const Value& given : *life.Find("receivedLives")->AsArray())
        if (const Value* sender = given.AsObject()->Find("sender"); sender && sender->AsString())
            givers.push_back(*sender->AsString());
    EXPECT_EQ(givers, (std::vector<std::string>{"p-mate", "p-third"}));
    const Hashtable& help = *(*chat.result.Find("levelHelpRequests")->AsArray())[0].AsObject();
    EXPECT_EQ(help.Find("helpers")->AsArray()->size(), 1u);
    // The counts depend on who asks. The lives request still counts for p-mate although it has
    // given already, since two lives of the three asked for have come in; the claimed gift no
    // longer counts.
    const auto fresh = Call("/team/v1/chat/get-new-requests-count", {}, "p-mate");
    EXPECT_EQ(*fresh.result.Find("lifeRequests")->AsFiniteNumber(), 1);
    EXPECT_EQ(*fresh.result.Find("inventoryItemsRequests")->AsFiniteNumber(), 1);
    EXPECT_EQ(*fresh.result.Find("giftCount")->AsFiniteNumber(), 0) << "already claimed by this member";
    EXPECT_EQ(*Call("/team/v1/chat/get-new-requests-count").result.Find("lifeRequests")->AsFiniteNumber(), 0)
        << "one's own requests are not new to oneself";

    // The asker claims once; nobody else can.
    const Hashtable claimBoosters{{"inventoryItemRequestId", Value(boosters)}};
    // A member who is not the asker gets the same -7 as for a request that does not exist.
    EXPECT_EQ(Call("/team/v2/helps/claim", claimBoosters, "p-mate").returnCode, -7);
    const auto claimed = Call("/team/v2/helps/claim", claimBoosters);
    ASSERT_EQ(claimed.returnCode, 0);
    // In the claimed record receivedHelps is a number, whereas receivedLives in the chat is a list
    // of entries.
    EXPECT_EQ(
        *claimed.result.Find("inventoryItemRequest")->AsObject()->Find("receivedHelps")->AsFiniteNumber(), 2)
        << "the claim counts the helps";
    EXPECT_EQ(Call("/team/v2/helps/claim", claimBoosters).returnCode, -7);
    const Hashtable claimLevel{{"levelHelpRequestId", Value(level)}};
    EXPECT_FALSE(Call("/team/v1/level-help/get-by-profile").result.empty());
    ASSERT_EQ(Call("/team/v1/level-help/claim", claimLevel).returnCode, 0);
    // A second claim is refused in both cases but with different codes: -18 for level help and -7
    // for boosters. Both are pinned here.
    EXPECT_EQ(Call("/team/v1/level-help/claim", claimLevel).returnCode, -18);
    EXPECT_TRUE(Call("/team/v1/level-help/get-by-profile").result.empty()) << "a claimed request is closed";

    // A new lives request replaces the asker's open one.
    Call("/team/v1/lives/request", Hashtable{{"amount", Value(1)}});
    // The first request had received two lives and was never filled, yet the chat shows one
    // request and not two.
    EXPECT_EQ(Call("/team/v1/chat/get").result.Find("lifeRequests")->AsArray()->size(), 1u);
}

} // namespace

namespace {

// Other players' profiles opened from a team list show what the bots carry: a name, one of the
// game's avatars, a level and the statistics of the profile.
TEST_F(TeamStoreTest, SeededBotsCarryTheirPublicProfile) {
    // The team is kept in a named local because members refers into it.
    const auto team = Call("/team/v1/get", Hashtable{{"teamId", Value(FirstOpenTeam())}});
    const ArrayList& members = *TeamOf(team).Find("members")->AsArray();
    // At least five members are required, so that the checks in the loop below cannot pass on an
    // empty or tiny list.
    ASSERT_GE(members.size(), 5u);
    std::set<std::string> names;
    for (const Value& entry : members) {
        const Hashtable& member = *entry.AsObject();
        names.insert(*member.Find("userName")->AsString());
        const Hashtable& avatar = *member.Find("avatar")->AsObject();
        EXPECT_EQ(*avatar.Find("type")->AsString(), "game");
        // rfind with position 0 looks at the start of the string only, so 0 means that the value
        // begins with "avatar_".
        EXPECT_EQ(avatar.Find("value")->AsString()->rfind("avatar_", 0), 0u);
        const Hashtable& data = *member.Find("publicData")->AsObject();
        EXPECT_TRUE(data.Find("userProgression")->AsObject()->Find("progress")->AsFiniteNumber());
        const Hashtable& stats = *data.Find("userStats")->AsObject();
        // Each key must be present and hold a number; the pointer is tested first, so a missing
        // key fails the check without a crash.
        for (const char* key : {"w", "wft", "wstl", "tc", "tls", "ids"})
            EXPECT_TRUE(stats.Find(key) && stats.Find(key)->AsFiniteNumber()) << key;
        // 1.6e9 seconds after 1970 lies in September 2020, so a zero or a count of days would
        // fail.
        EXPECT_GT(*stats.Find("ids")->AsFiniteNumber(), 1.6e9) << "an install date in seconds";
    }
    // A set drops duplicates, so equal sizes mean that no two names are the same.
    EXPECT_EQ(names.size(), members.size()) << "every bot its own name";
}

// The seeded teams show their shields: each banner is one of the game's shipped banner content.
TEST_F(TeamStoreTest, SeededTeamsCarryBannersOfTheShippedBannerContent) {
    // Takes the banner ids from the shipped assets through the test fixture, so the expected
    // values are not written down a second time here.
    TeamsAssetsFixture::ShippedTeams shipped;
    std::set<std::string> ids;
    for (const auto& banner : shipped.assets->GetTeamBannerContent()->Entries())
        ids.insert(banner->Id());
    // Stops early if no banner content was loaded; otherwise every team below would be reported as
    // wrong.
    ASSERT_FALSE(ids.empty());
    const auto found = Call("/team/v1/search", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    const ArrayList& teams = *found.result.Find("teams")->AsArray();
    // Without this check an empty search would skip the loop and hide the real cause.
    ASSERT_FALSE(teams.empty());
    std::set<std::string> used;
    for (const Value& team : teams) {
        const std::string banner = *team.AsObject()->Find("banner")->AsString();
        EXPECT_TRUE(ids.count(banner))
            << *team.AsObject()->Find("name")->AsString() << " has banner " << banner;
        used.insert(banner);
    }
    EXPECT_GT(used.size(), 1u) << "not all alike";
}

// A team mate who has just joined is online beside the player, as the bots with a recent line
// are; five minutes without a line of its own, it is not.
TEST_F(TeamStoreTest, AMateWhoJustJoinedCountsAsOnline) {
    const auto made =
        Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Finches")}})}});
    ASSERT_EQ(made.returnCode, 0);
    const std::string team = *TeamOf(made).Find("_id")->AsString();
    // Reads the count as p-me sees it. The reader itself is included, even when it has been quiet
    // for longer than the limit.
    const auto online = [&] {
        return *Call("/team/v1/chat/get").result.Find("onlineMembersCount")->AsFiniteNumber();
    };
    EXPECT_EQ(online(), 1) << "the player alone";
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(team)}}, "p-mate").returnCode, 0);
    EXPECT_EQ(online(), 2) << "the mate that joined";
    // 400 s is past the five minutes (300 s), and since the count is taken from the clock at each
    // read, nothing else has to happen for the mate to drop out.
    now += 400;
    EXPECT_EQ(online(), 1) << "a mate quiet for five minutes";
    ASSERT_EQ(Call("/team/v1/chat/send", Hashtable{{"text", Value("hi")}}, "p-mate").returnCode, 0);
    EXPECT_EQ(online(), 2) << "the mate that wrote";
    // The mate wrote a moment ago, so a recent line alone is not enough: the writer must still be
    // a member.
    ASSERT_EQ(Call("/team/v1/leave", {}, "p-mate").returnCode, 0);
    EXPECT_EQ(online(), 1) << "a mate that left";
}

// The bots of the player's team talk with the server's clock: a line every 30 s, at most three a
// read however long the player was away, in time stamps the game reads, and they count as online.
TEST_F(TeamStoreTest, BotsTalkByTheClockBoundedAndAskOnceToJoinAClosedTeamOfThePlayers) {
    // 1,700,000,010 is 30 times 56,666,667, so the steps below count from a slot boundary. The
    // fixture's default clock starts 20 s into a slot and would shift every number.
    now = 1'700'000'010; // at the start of a 30 s slot
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(FirstOpenTeam())}}).returnCode, 0);
    const auto first = Call("/team/v1/chat/get");
    const ArrayList& all = *first.result.Find("messages")->AsArray();
    ASSERT_FALSE(all.empty());
    const std::string last = *all.back().AsObject()->Find("_id")->AsString();
    for (const Value& message : all) {
        const Value* at = message.AsObject()->Find("createdAt");
        // ASSERT, not EXPECT, because the next line dereferences the text.
        ASSERT_TRUE(at && at->AsString()) << "ISO text, not seconds";
        EXPECT_TRUE(System::DateTime::TryParse(*at->AsString())) << *at->AsString();
    }

    // seconds is the time added before a read, not the total. The reads fall at 10, 40, 100 and
    // 3700 s. The first three cross 0, 1 and 2 slot boundaries; the last crosses 120 but is held
    // to 3 lines.
    struct Step {
        std::int64_t seconds;
        std::size_t lines;
    } steps[] = {{10, 0}, {30, 1}, {60, 2}, {3600, 3}};
    // Moves on to the newest line after each read, so that a step counts just the lines that came
    // since the one before.
    std::string since = last;
    for (const auto& step : steps) {
        now += step.seconds;
        const auto read = Call("/team/v1/chat/get", Hashtable{{"lastReceivedMessageId", Value(since)}});
        const ArrayList& lines = *read.result.Find("messages")->AsArray();
        EXPECT_EQ(lines.size(), step.lines) << "after " << step.seconds << " s";
        // The answer stays incremental after the long absence too, although few lines were written
        // for that hour.
        EXPECT_FALSE(*read.result.Find("fullRefresh")->As<bool>());
        // At the first step there is no line, and back() on an empty list would be undefined.
        if (!lines.empty()) {
            since = *lines.back().AsObject()->Find("_id")->AsString();
            EXPECT_TRUE(
                Text(*lines.back().AsObject()->Find("sender")->AsObject(), "_id").starts_with("bot-"));
            EXPECT_GT(*read.result.Find("onlineMembersCount")->AsFiniteNumber(), 1.0);
        }
    }

    // An owner of a closed team gets one bot's join request, which waits for an answer.
    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);
    // The player leaves the bots' team first and now owns an empty closed team, so any join
    // request must come from a bot.
    ASSERT_EQ(
        Call("/team/v1/create",
             Hashtable{{"team", Value(Hashtable{{"name", Value("Otters")}, {"type", Value("closed")}})}})
            .returnCode,
        0);
    // Reading the chat is what brings the bot's request. The second read must not add another one,
    // as the count of 1 below checks.
    Call("/team/v1/chat/get");
    Call("/team/v1/chat/get");
    const auto asked = Call("/team/v1/join/get");
    const ArrayList& requests = *asked.result.Find("joinRequests")->AsArray();
    ASSERT_EQ(requests.size(), 1u);
    const std::string request = *requests[0].AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/join/accept", Hashtable{{"requestId", Value(request)}}).returnCode, 0);
    // One more read after the request was accepted: the bot is in, and no new request may follow.
    Call("/team/v1/chat/get");
    EXPECT_TRUE(Call("/team/v1/join/get").result.Find("joinRequests")->AsArray()->empty()) << "asked once";
}

} // namespace

namespace {

// Both leaderboards are full for every selection, the country's rows are of that country, and the
// player's own row stands where its score puts it.
TEST_F(TeamStoreTest, LeaderboardsHoldAHundredRowsPerSelectionWithThePlayersOwnRow) {
    // Turns each row into "id@country", with "-" where the record has no country. Player rows keep
    // their record one level deeper, under "profile", which is what the flag selects.
    const auto ids = [](const Answer& answer, const char* key, bool profiles) {
        std::vector<std::string> found;
        for (const Value& row : *answer.result.Find(key)->AsArray()) {
            const Hashtable& record =
                profiles ? *row.AsObject()->Find("profile")->AsObject() : *row.AsObject();
            found.push_back(*record.Find("_id")->AsString() + "@" +
                            (record.Find("country") && record.Find("country")->AsString()
                                 ? *record.Find("country")->AsString()
                                 : std::string("-")));
        }
        return found;
    };
    // The empty string stands for no country selected.
    for (const char* country : {"", "DE", "FR"}) {
        SCOPED_TRACE(country);
        const Hashtable body{{"maxResults", Value(std::int64_t{100})},
                             {"country", Value(std::string(country))}};
        const auto players = ids(Call("/team/v1/profile-leaderboard/get", body), "profiles", true);
        ASSERT_EQ(players.size(), 100u);
        // The caller's profile has no country, so the mark is "-". Its row appears in the lists
        // for DE and FR as well, and still within the 100 rows.
        EXPECT_EQ(players.back(), "p-me@-") << "a new player's score of 0 puts it last";
        EXPECT_EQ(std::set<std::string>(players.begin(), players.end()).size(), 100u) << "no row twice";
        const auto teams = ids(Call("/team/v1/leaderboard/get", body), "teams", false);
        ASSERT_EQ(teams.size(), 100u);
        // Skips the check when no country is selected, since those rows may come from several.
        if (*country != '\0')
            for (const std::string& team : teams)
                EXPECT_TRUE(team.ends_with(std::string("@") + country)) << team;
        // The same request is sent twice and the lists must match in order too, so the server's
        // rows may not be drawn at random for each call.
        EXPECT_EQ(ids(Call("/team/v1/leaderboard/get", body), "teams", false), teams)
            << "the same rows every time";
    }

    // A member's row is its member record, with its team; a cut at 10 drops the last rows.
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(FirstOpenTeam())}}).returnCode, 0);
    auto board =
        Call("/team/v1/profile-leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    const ArrayList& rows = *board.result.Find("profiles")->AsArray();
    // The row is searched by id because joining a team may change its place in the list.
    const auto mine = std::find_if(rows.begin(), rows.end(), [](const Value& row) {
        return *row.AsObject()->Find("profile")->AsObject()->Find("_id")->AsString() == "p-me";
    });
    // Must stop the test on failure, as the next line dereferences the iterator.
    ASSERT_NE(mine, rows.end());
    EXPECT_TRUE(mine->AsObject()->Find("team")) << "the player's team comes with its row";
    auto top = Call("/team/v1/profile-leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{10})}});
    EXPECT_EQ(top.result.Find("profiles")->AsArray()->size(), 10u);

    // A team row of the leaderboard's own opens as that team; ids it never listed find nothing.
    auto teams = Call("/team/v1/leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})},
                                                            {"country", Value(std::string("FR"))}});
    // Takes the last row of the French list, and the reference stays valid because teams is a
    // named local.
    const Hashtable& listed = *teams.result.Find("teams")->AsArray()->back().AsObject();
    ASSERT_TRUE(listed.Find("_id")->AsString()->starts_with("lb-team-FR-"));
    auto opened = Call("/team/v1/get", Hashtable{{"teamId", *listed.Find("_id")}});
    ASSERT_NE(opened.result.Find("team"), nullptr);
    const Hashtable& team = *opened.result.Find("team")->AsObject();
    EXPECT_EQ(*team.Find("name")->AsString(), *listed.Find("name")->AsString());
    // The opened team must really list its members: the row's count alone is not enough, the two
    // numbers have to agree.
    EXPECT_EQ(static_cast<std::int64_t>(team.Find("members")->AsArray()->size()),
              static_cast<std::int64_t>(*team.Find("membersCount")->AsFiniteNumber()))
        << "as many members as the row said";
    // These cover a number that no row had, text in place of the number, an empty country and no
    // country part at all. The answer simply has no team.
    for (const char* unknown : {"lb-team-FR-100", "lb-team-FR-x", "lb-team--3", "lb-team-7"})
        EXPECT_EQ(
            Call("/team/v1/get", Hashtable{{"teamId", Value(std::string(unknown))}}).result.Find("team"),
            nullptr)
            << unknown;
}

// The ranks follow play: the level the game publishes after each win raises the player's row and
// its team's, and the row shows the avatar the profile has now, not the one it joined with.
TEST_F(TeamStoreTest, ThePlayersRankFollowsTheLevelsItWonAndShowsItsCurrentAvatar) {
    // Builds the caller's profile as the game would send it at that moment, so that a level won is
    // shown by passing a higher number.
    const auto profileAt = [](std::int64_t level, const char* avatar) {
        return Hashtable{{"_id", Value("p-me")},
                         {"userName", Value("Finch")},
                         {"avatar", Value(Hashtable{{"type", Value("game")}, {"value", Value(avatar)}})},
                         {"publicData", Value(Hashtable{{"userProgression",
                                                         Value(Hashtable{{"progress", Value(level)}})}})}};
    };
    // Like Call, but with the whole caller profile given, because score and avatar are taken from
    // it. The body suits both leaderboards.
    const auto handle = [&](const std::string& path, const Hashtable& caller) {
        TeamStore store(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); }, now);
        return store.Handle(path, Hashtable{{"maxResults", Value(std::int64_t{100})}}, caller);
    };
    // A rank counts from 1. Rank 0 with an empty record means that the id was not in the list.
    struct Row {
        std::size_t rank = 0;
        std::optional<Hashtable> record;
    };
    // The record is copied into the Row, since the answer may be a temporary, as in the lookups of
    // the team's score.
    const auto find = [](const Answer& answer, const char* list, const std::string& id) {
        const ArrayList& rows = *answer.result.Find(list)->AsArray();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Hashtable& row = *rows[i].AsObject();
            // Player rows wrap their record in "profile" and team rows are the record themselves;
            // this accepts both.
            const Hashtable& record = row.Find("profile") ? *row.Find("profile")->AsObject() : row;
            if (*record.Find("_id")->AsString() == id) return Row{i + 1, record};
        }
        return Row{};
    };
    const auto score = [](const Hashtable& record) { return *record.Find("score")->AsFiniteNumber(); };

    // Joined at level 3 with the owl, then chose the fox and won up to level 24.
    TeamStore(
        document, [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); },
        now)
        .Handle("/team/v1/join", Hashtable{{"teamId", Value(FirstOpenTeam())}}, profileAt(2, "avatar_owl"));
    // The team is read back from the store rather than searched for again, because the open team
    // that comes first could differ after the join.
    const std::string team = *TeamOf(Call("/team/v1/get")).Find("_id")->AsString();
    const auto early = handle("/team/v1/profile-leaderboard/get", profileAt(2, "avatar_owl"));
    const Row before = find(early, "profiles", "p-me");
    ASSERT_TRUE(before.record);
    const double teamBefore =
        score(*find(handle("/team/v1/leaderboard/get", profileAt(2, "avatar_owl")), "teams", team).record);

    // Nothing but the profile passed in has changed since the earlier read: no join, no update
    // call. Level index 2 to 23 makes 21 levels won.
    const auto late = handle("/team/v1/profile-leaderboard/get", profileAt(23, "avatar_fox"));
    const Row after = find(late, "profiles", "p-me");
    ASSERT_TRUE(after.record);
    EXPECT_GT(score(*after.record), score(*before.record)) << "levels won raise the score";
    // A better place is a smaller number, so the comparison goes the other way from the one for
    // the score.
    EXPECT_LT(after.rank, before.rank) << "and the rank: " << before.rank << " to " << after.rank;
    EXPECT_LT(before.rank, 100u) << "two levels won already pass the last of the server's rows";
    EXPECT_EQ(*after.record->Find("avatar")->AsObject()->Find("value")->AsString(), "avatar_fox");
    const Row teamAfter =
        find(handle("/team/v1/leaderboard/get", profileAt(23, "avatar_fox")), "teams", team);
    ASSERT_TRUE(teamAfter.record);
    // The differences are compared, not the totals, because the team's score also holds what its
    // bots contribute.
    EXPECT_EQ(score(*teamAfter.record) - teamBefore, score(*after.record) - score(*before.record))
        << "the team gains what its member won";
}

// The player's lives request in a seeded team of bots, on a clock the test moves.
class BotLivesTest : public ::testing::Test {
protected:
    // Returns a store for one use. It gets the clock when it is built, so after now has moved a
    // new one has to be made; the tests therefore call Store() each time.
    TeamStore Store() {
        return TeamStore(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); }, now);
    }
    Answer Call(const std::string& path, Hashtable body = {}) {
        return Store().Handle(path, body, Hashtable{{"_id", Value("p-me")}, {"userName", Value("Me")}});
    }
    // Checks that every item is a life and returns the givers' names in the order of delivery.
    std::vector<std::string> Senders(const std::vector<Hashtable>& lives) {
        std::vector<std::string> names;
        for (const auto& life : lives) {
            EXPECT_EQ(*life.Find("type")->AsString(), "life");
            names.push_back(*life.Find("sender")->AsObject()->Find("userName")->AsString());
        }
        return names;
    }
    Hashtable document;
    int counter = 0;
    std::int64_t now = 1'700'000'000;
};

TEST_F(BotLivesTest, BotsAnswerTheMembersLivesRequestOneLifeEachInTurnUpToTheAmount) {
    auto found = Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
    const std::string team = *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(team)}}).returnCode, 0);
    // The bots give only in answer to a request, so being in a team with them is not enough.
    EXPECT_TRUE(Store().LivesToDeliver("p-me").empty()) << "nothing asked";
    ASSERT_EQ(Call("/team/v1/lives/request", Hashtable{{"amount", Value(std::int64_t{2})}}).returnCode, 0);

    // after is the time added since the step before, so the reads come at 19, 20, 25, 40 and 140 s
    // after the request.
    struct Step {
        std::int64_t after;
        std::size_t newLives;
    };
    // 19 s: none yet; 20 s: the first bot; 40 s: the second; then the request is full.
    const std::vector<Step> steps{{19, 0}, {1, 1}, {5, 0}, {15, 1}, {100, 0}};
    std::vector<Hashtable> all;
    // Every life comes from exactly one read: a second read at 25 s must not repeat the one from
    // 20 s. At 140 s more bots would have had their turn, but the amount of 2 is reached.
    for (const Step& step : steps) {
        now += step.after;
        auto lives = Store().LivesToDeliver("p-me");
        EXPECT_EQ(lives.size(), step.newLives) << "at +" << step.after;
        all.insert(all.end(), lives.begin(), lives.end());
    }
    const auto names = Senders(all);
    ASSERT_EQ(names.size(), 2u);
    // Differing names prove two givers, and differing ids below keep the inbox from taking the
    // second life for the first.
    EXPECT_NE(names[0], names[1]) << "one life per bot";
    EXPECT_NE(*all[0].Find("_id")->AsString(), *all[1].Find("_id")->AsString());
    // The same team and time, but another profile: nothing of the asker's may come out under a
    // different id.
    EXPECT_TRUE(Store().LivesToDeliver("p-other").empty()) << "only for the asker's own request";
}

// A life sent by a real team mate reaches the asker as the bots' do: one inbox item, addressed to
// the asker, once; the sender's own lives are not touched.
TEST_F(BotLivesTest, ATeamMatesLifeReachesTheAskerOnce) {
    auto found = Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
    const std::string team = *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(team)}}).returnCode, 0);
    // The mate acts through Store().Handle directly, since this fixture's Call always speaks as
    // p-me.
    const Hashtable mate{{"_id", Value("p-mate")}, {"userName", Value("Mate")}};
    ASSERT_EQ(Store().Handle("/team/v1/join", Hashtable{{"teamId", Value(team)}}, mate).returnCode, 0);
    // An amount of 5 leaves room after the mate's life, so the bots still have something to answer
    // later.
    auto asked = Call("/team/v1/lives/request", Hashtable{{"amount", Value(std::int64_t{5})}});
    const std::string request = *asked.result.Find("livesRequest")->AsObject()->Find("_id")->AsString();
    ASSERT_EQ(
        Store().Handle("/team/v1/lives/send", Hashtable{{"lifeRequestId", Value(request)}}, mate).returnCode,
        0);

    // The clock has not moved since the request, so the one life can only be the mate's.
    auto lives = Store().LivesToDeliver("p-me");
    ASSERT_EQ(lives.size(), 1u) << "before any bot answers (the request is new)";
    EXPECT_EQ(Senders(lives), std::vector<std::string>{"Mate"});
    EXPECT_EQ(*lives[0].Find("recipient")->AsString(), "p-me");
    // The delivery is remembered in document: another store, built over the same data, has nothing
    // more to hand out.
    EXPECT_TRUE(Store().LivesToDeliver("p-me").empty()) << "once";
    EXPECT_TRUE(Store().LivesToDeliver("p-mate").empty()) << "the sender asked for nothing";
    // A bot's delay runs from the request. The mate's life neither starts it again nor takes the
    // first bot's turn.
    now += TeamStore::BotLifeDelaySeconds;
    lives = Store().LivesToDeliver("p-me");
    ASSERT_EQ(lives.size(), 1u) << "the first bot answers the rest of the request in turn";
    EXPECT_NE(Senders(lives), std::vector<std::string>{"Mate"});
}

// Asking again before the inbox was read replaces the request, not the lives already given to it.
TEST_F(BotLivesTest, ALifeGivenToAReplacedRequestStillReachesTheAsker) {
    auto found = Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
    const std::string team = *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(team)}}).returnCode, 0);
    const Hashtable mate{{"_id", Value("p-mate")}, {"userName", Value("Mate")}};
    ASSERT_EQ(Store().Handle("/team/v1/join", Hashtable{{"teamId", Value(team)}}, mate).returnCode, 0);
    auto asked = Call("/team/v1/lives/request", Hashtable{{"amount", Value(std::int64_t{5})}});
    // The id of the first request. The life is given to it before the second request takes its
    // place.
    const std::string request = *asked.result.Find("livesRequest")->AsObject()->Find("_id")->AsString();
    ASSERT_EQ(
        Store().Handle("/team/v1/lives/send", Hashtable{{"lifeRequestId", Value(request)}}, mate).returnCode,
        0);

    // Replaces the request while the given life is still undelivered, which is the moment at which
    // it could get lost.
    ASSERT_EQ(Call("/team/v1/lives/request", Hashtable{{"amount", Value(std::int64_t{5})}}).returnCode, 0);
    auto lives = Store().LivesToDeliver("p-me");
    ASSERT_EQ(lives.size(), 1u) << "the mate's life survives the new request";
    EXPECT_EQ(Senders(lives), std::vector<std::string>{"Mate"});
    // Replacing the request once more, now after the delivery, must not bring the old life back
    // either.
    ASSERT_EQ(Call("/team/v1/lives/request", Hashtable{{"amount", Value(std::int64_t{5})}}).returnCode, 0);
    EXPECT_TRUE(Store().LivesToDeliver("p-me").empty()) << "a delivered life does not come again";
}

// Every member a device plays for ranks by its own profile as it is now: a team mate's levels won,
// published by its own device, raise its row in the team and the team's score as the other device
// sees them.
TEST(TeamMemberScoresTest, EachPlayingMembersScoreFollowsItsOwnProfile) {
    // This test runs the whole service and not just the team store, because the profiles are kept
    // outside the teams and the scores must be drawn from them.
    BackendService service(BackendService::Options{.sharedSecret = "secret"});
    // The device uid in the body's context decides which player is calling. body is taken by value
    // so that it can be added.
    const auto call = [&](const std::string& uid, const std::string& path, Hashtable body = {}) {
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
        return service.Dispatch(path, body, "");
    };
    const auto atLevel = [](std::int64_t level) {
        return Hashtable{{"publicData", Value(Hashtable{{"userProgression",
                                                         Value(Hashtable{{"progress", Value(level)}})}})}};
    };
    // Both devices register and start with a published level of 3, which is what the first score
    // of 600 is made of.
    for (const char* uid : {"uid-a", "uid-b"}) {
        ASSERT_EQ(call(uid, "/devices/v1/create-or-update").returnCode, 0);
        ASSERT_EQ(call(uid, "/profile/v1/create", atLevel(3)).returnCode, 0);
    }
    const Answer made =
        call("uid-a", "/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("Finches")}})}});
    ASSERT_EQ(made.returnCode, 0);
    const std::string team = *made.result.Find("team")->AsObject()->Find("_id")->AsString();
    ASSERT_EQ(call("uid-b", "/team/v1/join", Hashtable{{"teamId", Value(team)}}).returnCode, 0);
    // The service gives out the profile id itself, so it is read from the state; the team lists
    // its members by that id and not by the device uid.
    const std::string profileB = *service.State().profiles.at("uid-b").Find("_id")->AsString();

    // Gathers all scores as the first device sees them: one under each member's id, the team's own
    // under "team" and the leaderboard's under "board". The last is set only if the team is
    // listed.
    const auto seenByA = [&] {
        std::map<std::string, double> scores;
        const Answer got = call("uid-a", "/team/v1/get");
        const Hashtable& record = *got.result.Find("team")->AsObject();
        for (const Value& member : *record.Find("members")->AsArray())
            scores[*member.AsObject()->Find("_id")->AsString()] =
                *member.AsObject()->Find("score")->AsFiniteNumber();
        scores["team"] = *record.Find("score")->AsFiniteNumber();
        const Answer board =
            call("uid-a", "/team/v1/leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
        for (const Value& row : *board.result.Find("teams")->AsArray())
            if (*row.AsObject()->Find("_id")->AsString() == team)
                scores["board"] = *row.AsObject()->Find("score")->AsFiniteNumber();
        return scores;
    };
    const auto before = seenByA();
    // 2 members x 3 levels x 100 points = 600.
    EXPECT_EQ(before.at("team"), 600) << "two members at level 3";
    // Only the second device publishes a new level. The first one does nothing, so what it sees
    // next must follow from the other's profile.
    ASSERT_EQ(call("uid-b", "/profile/v1/update", atLevel(24)).returnCode, 0);
    const auto after = seenByA();
    // 24 - 3 = 21 levels, times 100 points, gives 2100. The first member's score is unchanged, so
    // the team rises by the same amount.
    EXPECT_EQ(after.at(profileB) - before.at(profileB), 2100) << "21 levels won, 100 points each";
    EXPECT_EQ(after.at("team") - before.at("team"), 2100) << "the team gains what its member won";
    // Checked first because at() would throw if the leaderboard did not list the team.
    ASSERT_TRUE(after.count("board"));
    EXPECT_EQ(after.at("board"), after.at("team")) << "the leaderboard ranks the team by the same score";

    // The team's details show the member's level as its profile has it now, not as at joining.
    const Answer got = call("uid-a", "/team/v1/get");
    // Starts at a value that no level has, so the test also fails if the member is not found in
    // the list.
    double shownLevel = -1;
    for (const Value& member : *got.result.Find("team")->AsObject()->Find("members")->AsArray())
        if (*member.AsObject()->Find("_id")->AsString() == profileB)
            shownLevel = *member.AsObject()
                              ->Find("publicData")
                              ->AsObject()
                              ->Find("userProgression")
                              ->AsObject()
                              ->Find("progress")
                              ->AsFiniteNumber();
    EXPECT_EQ(shownLevel, 24);
}

} // namespace

} // namespace TeamStoreTest
