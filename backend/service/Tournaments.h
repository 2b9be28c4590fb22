#pragma once

#include "core/json/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

struct Answer;
struct ScheduledFeature;

// A player's row: the score object as the client last sent it, kept verbatim.
struct TournamentEntry {
    std::string deviceUid, id, profileId, team;
    KorvaneModules::JSON::Hashtable score, joinParams;
    std::int64_t joinedAt = 0, updatedAt = 0;
    bool presented = false;
    // In a team event, the member's stay in the team the entry was made in.
    std::string teamStay;

    bool operator==(const TournamentEntry&) const = default;
};

// A competitor of the server's own, whose score grows by the hour from the tournament's start.
struct TournamentCompetitor {
    std::string id, name, avatar;
    bool withProfile = true;
    std::int64_t base = 0, perHour = 0;

    bool operator==(const TournamentCompetitor&) const = default;
};

// One tournament: every player who joined one feature instance, or, for a team event, every member
// of one team who joined it (`team` set).
struct TournamentBucket {
    std::string featureId, kind, team;
    std::int64_t tournamentId = 0, startAt = 0, endAt = 0;
    std::vector<TournamentEntry> entries;
    std::vector<TournamentCompetitor> competitors;

    bool operator==(const TournamentBucket&) const = default;
};

// The feature type whose tournaments are one per team: the standings are the team's members.
inline constexpr const char* TeamTournamentKind = "team-collection";

// Whether the path is one of the generic-tournament paths, V3 or V4.
bool IsTournamentPath(const std::string& path);
// Every generic-tournament path the server answers.
const std::vector<std::string>& TournamentPaths();

// What the tournament endpoints need of the server.
struct TournamentContext {
    std::map<std::string, TournamentBucket>& buckets;
    const std::vector<ScheduledFeature>& schedule;
    // Public profiles by device uid.
    const std::map<std::string, KorvaneModules::JSON::Hashtable>& profiles;
    std::int64_t now = 0;
    std::function<std::string(const char*)> nextId;
    std::function<std::int64_t()> nextNumber;
    bool& changed;
    // The team of the device's player, "" without one; unset, no team is known.
    std::function<std::string(const std::string& deviceUid)> teamOf = {};
    // The team's members that no device plays for (the server's bots), as member records; unset,
    // a team event's bucket has no one but the players who join it.
    std::function<std::vector<KorvaneModules::JSON::Hashtable>(const std::string& team)> botMembersOf = {};
    // The id of the member's present stay in the team, none when the profile is no member; a team
    // event's row entered in another stay (its player left the team since, back in it or not)
    // says so ("leftTeam"). Unset, no row is marked.
    using MemberStay =
        std::function<std::optional<std::string>(const std::string& team, const std::string& profileId)>;
    MemberStay memberStay = {};
    // Told of each bucket (by key) the call changes, with the place of the entry it changes there,
    // if any; unset, nobody listens.
    std::function<void(const std::string& bucket, std::optional<std::size_t> entry)> touched = {};
};

// The answer of a generic-tournament path for the device that called. Join opens a bucket for a
// running scheduled instance; submit replaces the row's score object; status, present,
// teams-leaderboard and get-past-unclaimed read. Failures carry the texts and codes the client
// classifies: -18 "No tournament is currently running" (join outside the instance's run), 0 with
// "Tournament has ended" (submit after the end), -7 "Could not find tournament entry for
// device/user" (no row of this device), -404 (no such tournament). A team event's join puts the
// player in the bucket of their team, without competitors of the server's own, and refuses a player
// without a team with -18.
Answer AnswerTournament(const std::string& path, const KorvaneModules::JSON::Hashtable& body,
                        const std::string& deviceUid, TournamentContext context);

// The state file's form of a bucket, and back; reading throws std::runtime_error on a wrong shape.
KorvaneModules::JSON::Hashtable TournamentBucketToJson(const TournamentBucket& bucket);
// One entry of a bucket as the bucket's form holds it; and the bucket's form with no entries.
KorvaneModules::JSON::Hashtable TournamentEntryToJson(const TournamentEntry& entry);
KorvaneModules::JSON::Hashtable TournamentBucketHeadToJson(const TournamentBucket& bucket);
TournamentBucket TournamentBucketFromJson(const KorvaneModules::JSON::Hashtable& table);

} // namespace Backend
