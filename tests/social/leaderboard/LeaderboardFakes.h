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

namespace Teams = KorvaneModules::Teams;
namespace PS = KorvaneModules::ProfileSynchronization;
namespace LB = KorvaneModules::Leaderboard;
namespace LC = KorvaneModules::LeaderboardControllers;

class User final : public Teams::ITeamUser {
public:
    std::string id, name, teamName;
    std::int32_t score = 0, level = 0;
    std::shared_ptr<PS::Avatar> avatar;

    std::string Id() const override { return id; }
    std::string Name() const override { return name; }
    std::shared_ptr<PS::Avatar> GetAvatar() const override { return avatar; }
    std::string Country() const override { return ""; }
    std::string UserId() const override { return id; }
    std::int32_t Score() const override { return score; }
    std::int32_t Level() const override { return level; }
    std::int32_t HumanLevel() const override { return level + 1; }
    std::int32_t Helps() const override { return 0; }
    std::string TeamId() const override { return ""; }
    std::string TeamName() const override { return teamName; }
    std::string TeamBanner() const override { return ""; }
    std::string LastActiveAt() const override { return ""; }
    std::shared_ptr<PS::IProfile> Profile() const override { return nullptr; }
    std::shared_ptr<Teams::TeamUserData> GetTeamUserData() const override {
        auto data = std::make_shared<Teams::TeamUserData>();
        data->Id = id;
        data->Name = name;
        data->Score = score;
        return data;
    }
    bool HasTeam() const override { return !teamName.empty(); }
    bool IsTeamOwner() const override { return false; }
    bool Equals(const Teams::ITeamUser* other) const override { return other && other->Id() == id; }
};

inline std::shared_ptr<User> MakeUser(const std::string& id, std::int32_t score,
                                      const std::string& name = "") {
    auto user = std::make_shared<User>();
    user->id = id;
    user->name = name.empty() ? "Player " + id : name;
    user->score = score;
    return user;
}

inline std::shared_ptr<Teams::ITeam> MakeTeam(const std::string& id, std::int32_t score,
                                              std::int32_t members = 1) {
    auto data = std::make_shared<Teams::TeamData>();
    data->Id = id;
    data->Name = "Team " + id;
    data->Banner = "banner-" + id;
    data->Score = score;
    data->MemberCount = members;
    auto numbers = std::make_shared<Teams::HumanNumberConverter>();
    Teams::TeamFactory factory(
        std::make_shared<Teams::TeamUserFactory>(std::make_shared<Teams::ProfileProgressProvider>(), numbers),
        numbers);
    return factory.CreateTeam(data);
}

// `count` players "u1".."uN" with falling scores.
inline std::vector<std::shared_ptr<Teams::ITeamUser>> Players(int count, const std::string& prefix = "u") {
    std::vector<std::shared_ptr<Teams::ITeamUser>> users;
    for (int i = 1; i <= count; ++i)
        users.push_back(MakeUser(prefix + std::to_string(i), 10000 - i));
    return users;
}

// The back end's leaderboards by country ("" is the world); a held answer waits until released.
class Backend final : public Teams::ITeamLeaderboardOperations {
public:
    std::map<std::string, std::vector<std::shared_ptr<Teams::ITeamUser>>> players;
    std::map<std::string, std::vector<std::shared_ptr<Teams::ITeam>>> teams;
    std::vector<std::string> asked;
    bool held = false;

    Fibers::Routine
    GetTeamLeaderboard(std::string country,
                       Teams::Answer<std::vector<std::shared_ptr<Teams::ITeam>>> result) override {
        asked.push_back("teams " + Name(country));
        while (held)
            co_yield nullptr;
        result->value = teams[country];
    }
    Fibers::Routine
    GetUserLeaderboard(std::string country,
                       Teams::Answer<std::vector<std::shared_ptr<Teams::ITeamUser>>> result) override {
        asked.push_back("players " + Name(country));
        while (held)
            co_yield nullptr;
        result->value = players[country];
    }

private:
    static std::string Name(const std::string& country) { return country.empty() ? "world" : country; }
};

class Account final : public Teams::ITeamUserAccount {
public:
    std::string profileId = "me", country = "DE";
    std::shared_ptr<Teams::ITeam> team = Teams::Team::Null();
    Engine::Signal<>& TeamChanged() override { return changed; }
    std::string MyProfileId() const override { return profileId; }
    std::string MyCountry() const override { return country; }
    std::shared_ptr<Teams::ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<Teams::ITeam> MyTeam() const override { return team; }
    bool IsTeamMember() const override { return team && !team->Id().empty(); }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const Teams::TeamSettings&) override {}
    Engine::Signal<> changed;
};

class ConfigProvider final : public LB::ILeaderboardConfigProvider {
public:
    LB::LeaderboardConfig config;
    LB::LeaderboardConfig Get() override { return config; }
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

// The leaderboard's model over the back end above, as the controllers' composer wires it.
struct Model {
    Engine::Player player;
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<TeamViewFakes::Profile> profile = std::make_shared<TeamViewFakes::Profile>();
    std::shared_ptr<ConfigProvider> config = std::make_shared<ConfigProvider>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<LC::LeaderboardSelection> selection = std::make_shared<LC::LeaderboardSelection>();
    std::shared_ptr<LC::LeaderboardListSnapshots> snapshots =
        std::make_shared<LC::LeaderboardListSnapshots>();
    std::shared_ptr<LC::LeaderboardListFetcher> fetcher;
    std::shared_ptr<LC::LeaderboardViewDataGatherer> gatherer;

    Model() {
        Fibers::FiberCtrl::AttachTo(player);
        std::vector<std::shared_ptr<LC::ILeaderboardFetchable>> fetchables{
            LC::MakePlayersFetchable(std::make_shared<LB::UserLeaderboardGetter>(backend), selection,
                                     snapshots, account),
            LC::MakeTeamsFetchable(std::make_shared<LB::TeamLeaderboardGetter>(backend), selection, snapshots,
                                   account)};
        fetcher = std::make_shared<LC::LeaderboardListFetcher>(std::move(fetchables), connection);
        auto mapper = std::make_shared<LC::LeaderboardEntryMapper>(
            std::make_shared<LC::UserScoreProvider>(), std::make_shared<LC::DefaultTeamScoreProvider>());
        gatherer = std::make_shared<LC::LeaderboardViewDataGatherer>(profile, snapshots, account, selection,
                                                                     mapper, config);
    }
    ~Model() {
        fetcher.reset();
        Fibers::FiberCtrl::Detach();
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
};

} // namespace LeaderboardFakes
