/*
 * Builds a leaderboard that runs entirely in memory: a back end keyed by country feeds the real
 * getters, fetcher, mapper and gatherer. A test fills the back end's maps, may hold its answers,
 * and then steps the model's player frame by frame so that the fetching fibers move on. The two
 * fetchables and the gatherer share one selection, one set of snapshots and one account, so what a
 * fetch stores is what the gatherer reads. The fiber controller is attached while the model lives,
 * so whatever fetches through it must be gone before the model is.
 */
#pragma once

// Stand-ins for the leaderboard's data side: players and teams of the test's own, a back end whose
// answers the test holds and releases, and a configuration the test sets.

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/player/Player.h"
#include "social/leaderboard/Leaderboard.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "tests/social/team_views/TeamViewFakes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LeaderboardFakes {

class User final : public KorvaneModules::Teams::ITeamUser {
public:
    std::string id, name, teamName;
    std::int32_t score = 0, level = 0;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> avatar;

    std::string Id() const override { return id; }
    std::string Name() const override { return name; }
    std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> GetAvatar() const override {
        return avatar;
    }
    std::string Country() const override { return ""; }
    std::string UserId() const override { return id; }
    std::int32_t Score() const override { return score; }
    std::int32_t Level() const override { return level; }
    // One above the stored level, so a level of 0 reads as 1.
    std::int32_t HumanLevel() const override { return level + 1; }
    std::int32_t Helps() const override { return 0; }
    std::string TeamId() const override { return ""; }
    std::string TeamName() const override { return teamName; }
    std::string TeamBanner() const override { return ""; }
    std::string LastActiveAt() const override { return ""; }
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfile> Profile() const override {
        return nullptr;
    }
    std::shared_ptr<KorvaneModules::Teams::TeamUserData> GetTeamUserData() const override {
        // Makes a new object on every call with just the id, name and score filled in; changing it
        // does not reach this user.
        auto data = std::make_shared<KorvaneModules::Teams::TeamUserData>();
        data->Id = id;
        data->Name = name;
        data->Score = score;
        return data;
    }
    // Follows the team's name and not its id, since TeamId() is empty even for a user in a team.
    bool HasTeam() const override { return !teamName.empty(); }
    bool IsTeamOwner() const override { return false; }
    bool Equals(const KorvaneModules::Teams::ITeamUser* other) const override {
        // The id alone decides: two users with the same id and different scores are equal, and
        // null equals nobody.
        return other && other->Id() == id;
    }
};

inline std::shared_ptr<User> MakeUser(const std::string& id, std::int32_t score,
                                      const std::string& name = "") {
    auto user = std::make_shared<User>();
    user->id = id;
    // An empty name counts as none given: MakeUser("u1", 5) is called "Player u1". A user without
    // a name needs the field cleared afterwards.
    user->name = name.empty() ? "Player " + id : name;
    user->score = score;
    return user;
}

inline std::shared_ptr<KorvaneModules::Teams::ITeam> MakeTeam(const std::string& id, std::int32_t score,
                                                              std::int32_t members = 1) {
    // Goes through the real TeamFactory, so the tests get a real team and not a fake one.
    // MakeTeam("t1", 50) has the name "Team t1", the banner "banner-t1" and one member.
    auto data = std::make_shared<KorvaneModules::Teams::TeamData>();
    data->Id = id;
    data->Name = "Team " + id;
    data->Banner = "banner-" + id;
    data->Score = score;
    data->MemberCount = members;
    auto numbers = std::make_shared<KorvaneModules::Teams::HumanNumberConverter>();
    KorvaneModules::Teams::TeamFactory factory(
        std::make_shared<KorvaneModules::Teams::TeamUserFactory>(
            std::make_shared<KorvaneModules::Teams::ProfileProgressProvider>(), numbers),
        numbers);
    return factory.CreateTeam(data);
}

// `count` players "u1".."uN" with falling scores.
inline std::vector<std::shared_ptr<KorvaneModules::Teams::ITeamUser>>
Players(int count, const std::string& prefix = "u") {
    // Counts from 1, so Players(3, "w") gives w1 with 9999, w2 with 9998 and w3 with 9997, already
    // in rank order. A count of zero or less gives an empty list.
    std::vector<std::shared_ptr<KorvaneModules::Teams::ITeamUser>> users;
    for (int i = 1; i <= count; ++i)
        users.push_back(MakeUser(prefix + std::to_string(i), 10000 - i));
    return users;
}

// The back end's leaderboards by country ("" is the world); a held answer waits until released.
class Backend final : public KorvaneModules::Teams::ITeamLeaderboardOperations {
public:
    std::map<std::string, std::vector<std::shared_ptr<KorvaneModules::Teams::ITeamUser>>> players;
    std::map<std::string, std::vector<std::shared_ptr<KorvaneModules::Teams::ITeam>>> teams;
    // One text for each request in the order they began, such as "players DE" or "teams world".
    std::vector<std::string> asked;
    // One switch for both kinds of request; clearing it lets the waiting routines finish when they
    // are next stepped.
    bool held = false;

    Fibers::Routine GetTeamLeaderboard(
        std::string country,
        KorvaneModules::Teams::Answer<std::vector<std::shared_ptr<KorvaneModules::Teams::ITeam>>> result)
        override {
        // Noted before the wait, so a test can see a request that is still being held.
        asked.push_back("teams " + Name(country));
        while (held)
            co_yield nullptr;
        // Read after the release, so the answer is what the map holds by then. A country the test
        // never filled gets an empty list, which operator[] adds to the map.
        result->value = teams[country];
    }
    Fibers::Routine GetUserLeaderboard(
        std::string country,
        KorvaneModules::Teams::Answer<std::vector<std::shared_ptr<KorvaneModules::Teams::ITeamUser>>> result)
        override {
        // The country is taken by value because this routine may outlive the caller's text while
        // it waits.
        asked.push_back("players " + Name(country));
        while (held)
            co_yield nullptr;
        result->value = players[country];
    }

private:
    static std::string Name(const std::string& country) { return country.empty() ? "world" : country; }
};

class Account final : public KorvaneModules::Teams::ITeamUserAccount {
public:
    std::string profileId = "me", country = "DE";
    std::shared_ptr<KorvaneModules::Teams::ITeam> team = KorvaneModules::Teams::Team::Null();
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return profileId; }
    std::string MyCountry() const override { return country; }
    std::shared_ptr<KorvaneModules::Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<KorvaneModules::Teams::ITeam> MyTeam() const override { return team; }
    // Both a null pointer and a team with an empty id count as having no team.
    bool IsTeamMember() const override { return team && !team->Id().empty(); }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const KorvaneModules::Teams::TeamSettings&) override {}
    // Nothing here raises it: a test that assigns another team must raise it itself if listeners
    // are to hear.
    Engine::Signal<> changed;
};

class ConfigProvider final : public KorvaneModules::Leaderboard::ILeaderboardConfigProvider {
public:
    KorvaneModules::Leaderboard::LeaderboardConfig config;
    // Hands out a copy, so a change to the field shows at the next call and not in a copy taken
    // earlier.
    KorvaneModules::Leaderboard::LeaderboardConfig Get() override { return config; }
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

// The leaderboard's model over the back end above, as the controllers' composer wires it.
struct Model {
    // Declared first, so it is built before the other members and destroyed after them.
    Engine::Player player;
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<TeamViewFakes::Profile> profile = std::make_shared<TeamViewFakes::Profile>();
    std::shared_ptr<ConfigProvider> config = std::make_shared<ConfigProvider>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<KorvaneModules::LeaderboardControllers::LeaderboardSelection> selection =
        std::make_shared<KorvaneModules::LeaderboardControllers::LeaderboardSelection>();
    std::shared_ptr<KorvaneModules::LeaderboardControllers::LeaderboardListSnapshots> snapshots =
        std::make_shared<KorvaneModules::LeaderboardControllers::LeaderboardListSnapshots>();
    std::shared_ptr<KorvaneModules::LeaderboardControllers::LeaderboardListFetcher> fetcher;
    std::shared_ptr<KorvaneModules::LeaderboardControllers::LeaderboardViewDataGatherer> gatherer;

    Model() {
        // Attached before the fetcher and gatherer are made, and detached in the destructor after
        // the fetcher is let go.
        Fibers::FiberCtrl::AttachTo(player);
        // Players stand before teams, and the tests rely on this order: a full fetch is logged as
        // "players world", then "teams world".
        std::vector<std::shared_ptr<KorvaneModules::LeaderboardControllers::ILeaderboardFetchable>>
            fetchables{KorvaneModules::LeaderboardControllers::MakePlayersFetchable(
                           std::make_shared<KorvaneModules::Leaderboard::UserLeaderboardGetter>(backend),
                           selection, snapshots, account),
                       KorvaneModules::LeaderboardControllers::MakeTeamsFetchable(
                           std::make_shared<KorvaneModules::Leaderboard::TeamLeaderboardGetter>(backend),
                           selection, snapshots, account)};
        fetcher = std::make_shared<KorvaneModules::LeaderboardControllers::LeaderboardListFetcher>(
            std::move(fetchables), connection);
        auto mapper = std::make_shared<KorvaneModules::LeaderboardControllers::LeaderboardEntryMapper>(
            std::make_shared<KorvaneModules::LeaderboardControllers::UserScoreProvider>(),
            std::make_shared<KorvaneModules::LeaderboardControllers::DefaultTeamScoreProvider>());
        gatherer = std::make_shared<KorvaneModules::LeaderboardControllers::LeaderboardViewDataGatherer>(
            profile, snapshots, account, selection, mapper, config);
    }
    ~Model() {
        // Members are destroyed after this body has run, so without the reset the fetcher would
        // outlive the attached controller. It goes here only if nobody else still holds it.
        fetcher.reset();
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count = 1) {
        // Each step is a sixtieth of a second: Frames(3) passes 0.05 seconds, and Frames(0) does
        // nothing.
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
};

} // namespace LeaderboardFakes
