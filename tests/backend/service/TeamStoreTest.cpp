// The local server's team store: seeded bot teams, membership changes as a server makes them,
// search limits, the chat's incremental reads, settings patches and the state file round trip.
#include "backend/service/TeamStore.h"

#include "backend/service/BackendState.h"

#include <gtest/gtest.h>

namespace {

using namespace Backend;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

class TeamStoreTest : public ::testing::Test {
protected:
    Answer Call(const std::string& path, Hashtable body = {}, const std::string& who = "p-me") {
        TeamStore store(
            document,
            [this](const char* kind) { return std::string(kind) + "-" + std::to_string(++counter); },
            1'700'000'000);
        return store.Handle(path, body, Hashtable{{"_id", Value(who)}, {"userName", Value("name " + who)}});
    }
    static const Hashtable& TeamOf(const Answer& a) { return *a.result.Find("team")->AsObject(); }
    static std::int64_t Count(const Hashtable& team) {
        return static_cast<std::int64_t>(*team.Find("membersCount")->AsFiniteNumber());
    }
    std::string FirstOpenTeam() {
        auto found =
            Call("/team/v1/search", Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
        return *(*found.result.Find("teams")->AsArray())[0].AsObject()->Find("_id")->AsString();
    }
    Hashtable document;
    int counter = 0;
};

TEST_F(TeamStoreTest, MembershipChangesAsAServerMakesThem) {
    EXPECT_TRUE(Call("/team/v1/get").result.empty()) << "a player without a team gets no team";
    const std::string open = FirstOpenTeam();
    const auto before = Call("/team/v1/get", Hashtable{{"teamId", Value(open)}});
    const std::int64_t size = Count(TeamOf(before));
    EXPECT_GE(size, 5);

    ASSERT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).returnCode, 0);
    auto mine = Call("/team/v1/get", Hashtable{{"fields", Value(ArrayList{Value("membersCount")})}});
    EXPECT_EQ(*TeamOf(mine).Find("_id")->AsString(), open) << "the id comes with any fields";
    EXPECT_EQ(Count(TeamOf(mine)), size + 1);
    EXPECT_FALSE(TeamOf(mine).Find("name")) << "only the asked fields";
    EXPECT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(open)}}).returnCode, -18)
        << "already in a team";
    EXPECT_EQ(Call("/team/v1/create", Hashtable{{"team", Value(Hashtable{{"name", Value("X")}})}}).returnCode,
              -18);

    // The join shows in the chat as a system line; a read since the last id gets only newer ones.
    auto chat = Call("/team/v1/chat/get");
    const ArrayList& messages = *chat.result.Find("messages")->AsArray();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(*messages.back().AsObject()->Find("type")->AsString(), "system");
    const std::string last = *messages.back().AsObject()->Find("_id")->AsString();
    ASSERT_EQ(Call("/team/v1/chat/send", Hashtable{{"text", Value("hello")}}).returnCode, 0);
    auto since = Call("/team/v1/chat/get", Hashtable{{"lastReceivedMessageId", Value(last)}});
    ASSERT_EQ(since.result.Find("messages")->AsArray()->size(), 1u);
    EXPECT_FALSE(*since.result.Find("fullRefresh")->As<bool>());

    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);
    EXPECT_TRUE(Call("/team/v1/get").result.empty());
    EXPECT_EQ(Count(TeamOf(Call("/team/v1/get", Hashtable{{"teamId", Value(open)}}))), size);
    EXPECT_EQ(Call("/team/v1/leave").returnCode, -18);
}

TEST_F(TeamStoreTest, CreatedTeamsOwnersRemovalAndSettings) {
    auto created = Call("/team/v1/create",
                        Hashtable{{"team", Value(Hashtable{{"name", Value("Otters")},
                                                           {"type", Value("closed")},
                                                           {"requiredLevel", Value(std::int64_t{-4})}})}});
    ASSERT_EQ(created.returnCode, 0);
    const std::string id = *TeamOf(created).Find("_id")->AsString();
    auto team = TeamOf(Call("/team/v1/get"));
    EXPECT_EQ(*team.Find("owner")->AsString(), "p-me");
    EXPECT_EQ(*team.Find("requiredLevel")->AsFiniteNumber(), 0) << "range-checked";
    EXPECT_EQ(Call("/team/v1/join", Hashtable{{"teamId", Value(id)}}, "p-b").returnCode, -18) << "closed";
    EXPECT_EQ(Call("/team/v1/join/request", Hashtable{{"teamId", Value(id)}}, "p-b").returnCode, 0);

    auto patched = Call("/team/v1/settings/patch",
                        Hashtable{{"set", Value(Hashtable{{"tct", Value(std::int64_t{2})}})}});
    EXPECT_EQ(*patched.result.Find("settings")->AsObject()->Find("tct")->AsFiniteNumber(), 2);
    EXPECT_EQ(*TeamOf(Call("/team/v1/get")).Find("settings")->AsObject()->Find("tct")->AsFiniteNumber(), 2);
    Call("/team/v1/settings/patch", Hashtable{{"unset", Value(Hashtable{{"tct", Value(true)}})}});
    EXPECT_FALSE(TeamOf(Call("/team/v1/get")).Find("settings")->AsObject()->Find("tct"));

    EXPECT_EQ(Call("/team/v1/remove-member", Hashtable{{"profileId", Value("p-me")}}, "p-b").returnCode, -18)
        << "only the owner removes";
    // The last member leaving ends the team.
    ASSERT_EQ(Call("/team/v1/leave").returnCode, 0);
    EXPECT_TRUE(Call("/team/v1/get", Hashtable{{"teamId", Value(id)}}).result.empty());
}

TEST_F(TeamStoreTest, SearchAndLeaderboardsAreBoundedAndTheStoreSurvivesARestart) {
    for (int i = 0; i < 120; ++i)
        Call("/team/v1/create",
             Hashtable{{"team", Value(Hashtable{{"name", Value("T" + std::to_string(i))}})}},
             "p-" + std::to_string(i));
    auto all = Call("/team/v1/search", Hashtable{{"maxResults", Value(std::int64_t{500})}});
    EXPECT_EQ(all.result.Find("teams")->AsArray()->size(), TeamStore::MaxSearchResults);
    auto low = Call("/team/v1/search",
                    Hashtable{{"filters", Value(Hashtable{{"maxRequiredLevel", Value(std::int64_t{15})},
                                                          {"type", Value("closed")}})}});
    EXPECT_TRUE(low.result.Find("teams")->AsArray()->empty()) << "the one closed team asks for level 50";
    auto board = Call("/team/v1/leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    const ArrayList& teams = *board.result.Find("teams")->AsArray();
    ASSERT_EQ(teams.size(), 100u);
    EXPECT_GE(*teams[0].AsObject()->Find("score")->AsFiniteNumber(),
              *teams[1].AsObject()->Find("score")->AsFiniteNumber());
    auto users =
        Call("/team/v1/profile-leaderboard/get", Hashtable{{"maxResults", Value(std::int64_t{100})}});
    EXPECT_EQ(users.result.Find("profiles")->AsArray()->size(), 100u);

    BackendState state;
    state.teams = document;
    std::string error;
    auto back = BackendState::FromJson(state.ToJson(), error);
    ASSERT_TRUE(back) << error;
    document = back->teams;
    EXPECT_EQ(*TeamOf(Call("/team/v1/get", {}, "p-7")).Find("name")->AsString(), "T7");
}

} // namespace
