#pragma once

#include "backend/service/BackendService.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Backend {

// The team paths the server answers; every one takes a registered device.
const std::vector<std::string>& TeamPaths();

// The teams of the local server in one JSON document ("teams" by id, "memberOf" by profile id,
// "chats" by team id), so that the state file keeps them as they are. Seeded with bot teams on
// first use. Given `changes`, it names there every entry of the document it changes (or may
// change: a list it hands out for changing), so that a save writes only those. Not thread-safe,
// like the service that owns it.
class TeamStore {
public:
    static constexpr std::size_t MaxSearchResults = 100;
    static constexpr std::int32_t MaxMembers = 30;
    // A team keeps its latest MaxChatLines lines; a chat read answers at most MaxChatAnswerLines,
    // the latest, as a full refresh when it leaves older ones out (or the client's "limit", if
    // lower), so that an answer stays far below what the game takes.
    static constexpr std::size_t MaxChatLines = 1000;
    static constexpr std::size_t MaxChatAnswerLines = 200;

    TeamStore(KorvaneModules::JSON::Hashtable& document, std::function<std::string(const char*)> nextId,
              std::int64_t now, StateChanges* changes = nullptr)
        : document_(document), nextId_(std::move(nextId)), now_(now), changes_(changes) {}

    // The public profile a device keeps for a member, by profile id; none for the server's bots
    // and for members whose device keeps none.
    using ProfileLookup = std::function<const KorvaneModules::JSON::Hashtable*(const std::string& profileId)>;
    // Members a device plays for rank by that profile as it is now (its levels won), not by the
    // score they joined with.
    void SetProfiles(ProfileLookup profileOf) { profileOf_ = std::move(profileOf); }
    // Whether a profile id is a player the server knows (a device's); set, an invite to one that
    // is neither that nor a member of a team is refused, and names no member to lock.
    void SetPlayerKnown(std::function<bool(const std::string& profileId)> known) {
        playerKnown_ = std::move(known);
    }
    // The "teams" section a search and the team leaderboard read in place of the document's: a
    // copy of each team as stored, taken under that team's own lock, so that neither reads
    // another team's write before it is stored.
    void ReadTeamsFrom(const KorvaneModules::JSON::Hashtable* teams) { teamsRead_ = teams; }
    // The paths that read every team.
    static bool ReadsEveryTeam(const std::string& path);

    // `caller` is the caller's profile (at least "_id"); `body` the request's JSON body.
    Answer Handle(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                  const KorvaneModules::JSON::Hashtable& caller);
    void SeedIfEmpty();
    // The life the bots give a team: a chat line every BotChatSeconds of the clock (at most
    // BotLinesPerRead at a time), and one bot asking to join a closed team of the player's.
    static constexpr std::int64_t BotChatSeconds = 30;
    static constexpr std::size_t BotLinesPerRead = 3;
    static std::string IsoStamp(std::int64_t unixSeconds);
    // The team chat's read and send.
    static bool IsChatPath(const std::string& path);
    // What a call of `path` by the member `me` may touch, as the document stands: the teams
    // whose entries it reads or changes (the caller's own, the one it joins, asks to join or
    // was invited to), the members whose own entries ("memberOf", "invites") it changes, and
    // whether it adds or takes out an entry of a section (a join, a leave, a new team, a
    // section's or a team's first entries), or reads every team (search, leaderboards).
    struct Reach {
        std::set<std::string> teams, members;
        bool structural = false;
        bool operator==(const Reach&) const = default;
    };
    Reach ReachOf(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                  const std::string& me) const;
    // The team the member is in, "" without one.
    std::string TeamOfMember(const std::string& profileId) { return TeamIdOf(profileId); }
    // The team's bot members ("_id", "userName", "avatar" of each), in the team's order: the
    // members no device plays for.
    std::vector<KorvaneModules::JSON::Hashtable> BotMembersOf(const std::string& teamId);
    // The id of the member's present stay in the team ("" for one that joined before stays were
    // kept); none when the profile is no member of the team.
    std::optional<std::string> MemberStay(const std::string& teamId, const std::string& profileId);
    // The lives sent to the member's lives requests that the member has not been given yet, as
    // profile-inbox items of type "life" addressed to the member ("recipient"): each life a team
    // mate sent since, and the bots' answers, one life each, the n-th bot once the request is n
    // times BotLifeDelaySeconds old. Each life becomes an item once.
    static constexpr std::int64_t BotLifeDelaySeconds = 20;
    std::vector<KorvaneModules::JSON::Hashtable> LivesToDeliver(const std::string& profileId);

private:
    void Touch(const std::string& section, const std::string& key);
    // A section of the document, made when missing.
    KorvaneModules::JSON::Hashtable& SectionOf(const std::string& name);
    KorvaneModules::JSON::Hashtable& Teams();
    KorvaneModules::JSON::Hashtable& MemberOf();
    KorvaneModules::JSON::ArrayList& ChatOf(const std::string& teamId);
    KorvaneModules::JSON::Hashtable* TeamById(const std::string& teamId);
    std::string TeamIdOf(const std::string& profileId);
    void AddMember(KorvaneModules::JSON::Hashtable& team, const KorvaneModules::JSON::Hashtable& profile);
    bool RemoveMember(const std::string& teamId, const std::string& profileId, const std::string& reason);
    void BotActivity(const std::string& teamId, const std::string& me);
    std::int64_t OnlineCount(const std::string& teamId, const std::string& me);
    void SystemMessage(const std::string& teamId, const KorvaneModules::JSON::Hashtable& sender,
                       const std::string& trigger);
    // A list of the team's pending requests ("lifeRequests", "tierHelpRequests", "levelHelpRequests",
    // "gifts", "joinRequests"), and the invites addressed to a profile.
    KorvaneModules::JSON::ArrayList& ListOf(const std::string& teamId, const char* kind);
    KorvaneModules::JSON::ArrayList& InvitesOf(const std::string& profileId);
    Answer HandleRequests(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                          const KorvaneModules::JSON::Hashtable& caller, bool& handled);
    // HandleRequests' parts: invites, join requests, and the requests between one team's members
    // (lives and helps, level help, gifts, and the count of those still open).
    struct RequestCall;
    Answer AnswerInvite(const RequestCall& call);
    Answer AnswerJoinRequest(const RequestCall& call);
    KorvaneModules::JSON::Value ReplaceOwn(const RequestCall& call, KorvaneModules::JSON::ArrayList& list,
                                           KorvaneModules::JSON::Hashtable record);
    Answer Give(const RequestCall& call, const KorvaneModules::JSON::Value& sender,
                KorvaneModules::JSON::ArrayList& list, const std::string& id, const char* listKey);
    Answer AnswerTeamHelp(const RequestCall& call, const KorvaneModules::JSON::Value& sender);
    Answer AnswerLevelHelp(const RequestCall& call, const KorvaneModules::JSON::Value& sender,
                           KorvaneModules::JSON::ArrayList& levelHelps);
    Answer AnswerGift(const RequestCall& call, const KorvaneModules::JSON::Value& sender,
                      KorvaneModules::JSON::ArrayList& gifts);
    Answer NewRequestsCount(const RequestCall& call, const KorvaneModules::JSON::ArrayList& gifts);
    KorvaneModules::JSON::Hashtable Projected(const KorvaneModules::JSON::Hashtable& team,
                                              const KorvaneModules::JSON::Value* fields) const;
    // The member's score as its play has raised it: from the caller's or its device's profile,
    // else the record's own (a bot's).
    std::int64_t ScoreOf(const KorvaneModules::JSON::Hashtable& member,
                         const KorvaneModules::JSON::Hashtable& caller) const;
    // The team with each member's score as ScoreOf has it.
    KorvaneModules::JSON::Hashtable WithLiveScores(KorvaneModules::JSON::Hashtable team,
                                                   const KorvaneModules::JSON::Hashtable& caller) const;

    KorvaneModules::JSON::Hashtable& document_;
    std::function<std::string(const char*)> nextId_;
    std::int64_t now_;
    StateChanges* changes_;
    ProfileLookup profileOf_;
    const KorvaneModules::JSON::Hashtable* teamsRead_ = nullptr;
    std::function<bool(const std::string&)> playerKnown_;
    // The invited player of an invite, if it may be invited: a known player or a team's member.
    bool MayBeInvited(const std::string& profileId) const;
};

} // namespace Backend
