/*
 * Answers the calls of the generic tournaments, versions 3 and 4, and turns their state to and
 * from JSON. A path is split into a version and an operation, the operation finds or opens a
 * bucket in the context's map, and the answer is built from that bucket's rows. A device needs a
 * row, which "join" makes, before "submit", "status" or "present" can succeed. The server's own
 * competitors are stored with a start value and a pace, and their scores are worked out from the
 * clock at each read, so nothing is written as they advance. Each change to a bucket sets the
 * context's changed flag and reports the bucket's key, with the row's index where a row changed.
 * The JSON writers and the reader at the end share one set of keys and have to change together.
 */
#include "backend/service/Tournaments.h"

#include "backend/service/BackendService.h"
#include "backend/service/BodyFields.h"
#include "backend/service/FeatureSchedule.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// Sent with -18 when a join finds no scheduled run to open a bucket for, or a bucket that is
// already over.
constexpr const char* kNotRunning = "No tournament is currently running";
constexpr const char* kEnded = "Tournament has ended";
constexpr const char* kNoEntry = "Could not find tournament entry for device/user";
// A bucket of an instance without an end runs this long.
constexpr std::int64_t kDefaultLength = 7 * 24 * 60 * 60;

// Names and avatars of the server's own competitors.
constexpr std::array<const char*, 12> kNames{"Mirel",  "Tova",   "Brannoc", "Isveth", "Carrow", "Ysolde",
                                             "Dunmar", "Pellis", "Orrin",   "Saffi",  "Keldra", "Wenna"};
// Given out by a competitor's place in its bucket, modulo 3: places 0, 1 and 2 get DE, FI and PT,
// and place 3 gets DE again.
constexpr std::array<const char*, 3> kCountries{"DE", "FI", "PT"};
// At most the number of names above: a bucket takes consecutive names, wrapping around, so a
// larger count would repeat a name within one bucket.
constexpr int kCompetitors = 9;
// The most bot members of a team that become competitors in its bucket; a team with fewer bots
// brings just those.
constexpr int kTeammates = 3;
// The level climb's joins are bucketed by tier and level group, its rows carry an arrival time
// and a bucket is over once its player has climbed to the top.
constexpr const char* kLevelClimb = "level-climb-tournament";
// Bound by the number of names too, and the last of the four carries no profile.
constexpr int kLevelClimbCompetitors = 4;

// A path taken apart; the operation is one of the fixed words below, so the code after it can
// compare plain strings.
struct Route {
    int version = 0;
    std::string operation;
};

// Matches the whole rest of the path, so a trailing slash or an extra segment gives no route.
// "teams-leaderboard" exists in version 4 alone: under /game/v3/ it gives none. TournamentPaths
// lists the same operations and must stay in step with this list.
std::optional<Route> RouteOf(const std::string& path) {
    for (int version : {3, 4}) {
        const std::string prefix = "/game/v" + std::to_string(version) + "/generic-tournament/";
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string operation = path.substr(prefix.size());
        static const std::array<const char*, 6> operations{
            "join", "submit", "status", "present", "get-past-unclaimed", "teams-leaderboard"};
        for (const char* known : operations)
            if (operation == known && (version == 4 || operation != "teams-leaderboard"))
                return Route{version, operation};
    }
    return std::nullopt;
}

// An answer with a code and a text and no result keys; callers return it before they have changed
// anything.
Answer Fail(int code, std::string info) {
    Answer answer;
    answer.returnCode = code;
    answer.errorInfo = std::move(info);
    return answer;
}

std::string Date(std::int64_t unixSeconds) {
    return System::DateTime::FromUnixTimeSeconds(unixSeconds).ToString();
}

// The value a row is ordered by: "score" when it is a number, else the first number of the object.
double PrimaryOf(const Hashtable& score) {
    if (const Value* v = score.Find("score"); v && v->AsFiniteNumber()) return *v->AsFiniteNumber();
    // Covers features whose score object uses a key of its own: {"points": 40} is ordered by 40.
    // An object without a number counts as 0, as does the empty score of a player who joined
    // without one.
    for (const auto& [key, value] : score)
        if (value.AsFiniteNumber()) return *value.AsFiniteNumber();
    return 0;
}

// Grows by whole hours and stands still outside the bucket's run, so the standings of an ended
// bucket stay as they were at its end. With base 20 and 5 per hour, two and a half hours after the
// start give 20 + 5 * 2 = 30.
std::int64_t CompetitorValue(const TournamentCompetitor& c, const TournamentBucket& bucket,
                             std::int64_t now) {
    const std::int64_t elapsed = std::clamp(now, bucket.startAt, bucket.endAt) - bucket.startAt;
    return c.base + c.perHour * (elapsed / 3600);
}

// The number at `key` of a score object, 0 without one.
std::int64_t NumberAt(const Hashtable& score, const char* key) {
    const Value* v = score.Find(key);
    const std::optional<double> number = v ? v->AsFiniteNumber() : std::nullopt;
    // Clamped before the cast, since casting a double that is out of the integer's range is
    // undefined behaviour. A fraction is cut off: 4.7 becomes 4.
    return number ? static_cast<std::int64_t>(std::clamp(*number, -1e15, 1e15)) : 0;
}

// A level climb competitor climbs one level every few hours from its base, up to the tier's top,
// and its "timestamp" says when it reached the level it is on, so the standings move and
// finishers are told apart by arrival.
Hashtable LevelClimbCompetitorScore(const TournamentCompetitor& c, const TournamentBucket& bucket,
                                    std::int64_t now) {
    // The height of the climb comes from the first player's row, as the bucket itself doesn't hold
    // it; 10 stands in while there is no player. A first row without "totalLevels" gives 0, which
    // keeps the competitors at level 0.
    const std::int64_t total =
        bucket.entries.empty()
            ? 10
            : std::max<std::int64_t>(NumberAt(bucket.entries.front().score, "totalLevels"), 0);
    // For this kind perHour means hours per level, the reverse of its use in CompetitorValue. The
    // floor of 1 keeps the division below from dividing by zero.
    const std::int64_t hoursPerLevel = std::max<std::int64_t>(c.perHour, 1);
    const std::int64_t elapsed = std::clamp(now, bucket.startAt, bucket.endAt) - bucket.startAt;
    // With base 1, 5 hours per level and 10 levels, 12 hours after the start give 1 + 12 / 5 =
    // level 3, reached 2 * 5 = 10 hours after the start.
    const std::int64_t level = std::min(total, c.base + elapsed / (hoursPerLevel * 3600));
    const std::int64_t reachedAt =
        level <= c.base ? bucket.startAt : bucket.startAt + (level - c.base) * hoursPerLevel * 3600;
    return Hashtable{
        {"maxLevel", Value(level)}, {"totalLevels", Value(total)}, {"timestamp", Value(reachedAt)}};
}

// A competitor's score object has the players' shape, so each feature reads it as its own: every
// number of the first player's object becomes the competitor's value.
Hashtable CompetitorScore(const TournamentCompetitor& c, const TournamentBucket& bucket, std::int64_t now) {
    // Has to come first: a climb's perHour read as points per hour would make the slowest climber
    // the fastest.
    if (bucket.kind == kLevelClimb) return LevelClimbCompetitorScore(c, bucket, now);
    const std::int64_t value = CompetitorValue(c, bucket, now);
    Hashtable score;
    // Members that are no numbers are left out. If the first player's score is {"score": 10,
    // "wins": 2} and the competitor's value is 30, the result is {"score": 30, "wins": 30}.
    if (!bucket.entries.empty())
        for (const auto& [key, member] : bucket.entries.front().score)
            if (member.AsFiniteNumber()) score.Set(key, Value(value));
    // Without a player's number to copy the shape from, the value goes under "score", the key
    // PrimaryOf looks at first.
    if (score.size() == 0) score.Set("score", Value(value));
    return score;
}

// The "_id" is the competitor's own id, which its row also names as "profile", so a client can
// match the two. The index must be the place in bucket.competitors, which is stored in order, or
// the country would change between reads.
Hashtable CompetitorProfile(const TournamentCompetitor& c, std::size_t index) {
    return Hashtable{{"_id", Value(c.id)},
                     {"userName", Value(c.name)},
                     {"country", Value(kCountries[index % kCountries.size()])},
                     {"avatar", Value(Hashtable{{"type", Value("preset")}, {"value", Value(c.avatar)}})}};
}

// One line of the standings while they are sorted. The entry is null for a server competitor;
// otherwise it points into the bucket's entries, which must not grow while rows are in use.
struct Row {
    std::string id, profileId, team;
    Hashtable score;
    const TournamentEntry* entry = nullptr;
};

// The full form of a player's row. A join without a numeric "tier" reports tier 0, and the team
// keys appear in version 4 alone, for a row that has a team.
Hashtable OwnRow(const TournamentEntry& e, const TournamentBucket& bucket, int version) {
    Hashtable row{{"_id", Value(e.id)},
                  {"score", Value(e.score)},
                  {"type", Value(bucket.kind)},
                  {"updatedAt", Value(Date(e.updatedAt))},
                  {"createdAt", Value(Date(e.joinedAt))},
                  {"presented", Value(e.presented)},
                  {"featureId", Value(bucket.featureId)},
                  {"tournamentId", Value(bucket.tournamentId)}};
    const Value* tier = e.joinParams.Find("tier");
    row.Set("tournamentTier",
            Value(static_cast<std::int32_t>(tier && tier->AsFiniteNumber() ? *tier->AsFiniteNumber() : 0)));
    if (!e.profileId.empty()) row.Set("profile", Value(e.profileId));
    if (version == 4 && !e.team.empty()) {
        row.Set("team", Value(e.team));
        row.Set("teamTournamentId", Value(bucket.featureId + "-teams"));
    }
    return row;
}

// A team event's row of a player no longer in the team, or back in it since entering: the event
// ended for them when they left, and no board may promise them its reward.
bool LeftTheTeamEvent(const TournamentBucket& bucket, const TournamentEntry& e,
                      const TournamentContext::MemberStay& memberStay) {
    // Without a team bucket, a way to look up stays or a profile id there is nothing to compare,
    // and the row counts as still in the team.
    if (bucket.team.empty() || !memberStay || e.profileId.empty()) return false;
    const std::optional<std::string> stay = memberStay(bucket.team, e.profileId);
    // No stay means the player is out of the team; a different one means they left and came back.
    // A member without a stay id has "" on both sides and still matches.
    return !stay || *stay != e.teamStay;
}

// The standings: players and the server's competitors by score, highest first, ties in join
// order; profiles of the players who have one and of the competitors that carry one.
Hashtable Competitors(const TournamentBucket& bucket, const std::map<std::string, Hashtable>& profiles,
                      std::int64_t now, int version, const TournamentContext::MemberStay& memberStay = {}) {
    // Players go in before competitors, and the stable sort keeps that order, so on equal scores a
    // player stands above a competitor and an earlier joiner above a later one.
    std::vector<Row> rows;
    ArrayList profileList;
    for (const TournamentEntry& e : bucket.entries) {
        rows.push_back({e.id, e.profileId, e.team, e.score, &e});
        if (auto it = profiles.find(e.deviceUid); it != profiles.end())
            profileList.push_back(Value(it->second));
    }
    for (std::size_t i = 0; i < bucket.competitors.size(); ++i) {
        const TournamentCompetitor& c = bucket.competitors[i];
        // A competitor's id serves as its profile id even when no profile is sent for it, so the
        // client may meet a "profile" that isn't in the list.
        rows.push_back({c.id, c.id, std::string(), CompetitorScore(c, bucket, now), nullptr});
        if (c.withProfile) profileList.push_back(Value(CompetitorProfile(c, i)));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return PrimaryOf(a.score) > PrimaryOf(b.score); });
    ArrayList entries;
    for (const Row& r : rows) {
        // Version 4 gives each player the full row; version 3 keeps to id and score, with the
        // profile added below for both.
        Hashtable row = version == 4 && r.entry ? OwnRow(*r.entry, bucket, 4)
                                                : Hashtable{{"_id", Value(r.id)}, {"score", Value(r.score)}};
        if (!r.profileId.empty()) row.Set("profile", Value(r.profileId));
        if (r.entry && LeftTheTeamEvent(bucket, *r.entry, memberStay)) row.Set("leftTeam", Value(true));
        // Players' rows already have these two keys from OwnRow; this gives competitors the same.
        if (version == 4 && !r.entry) {
            row.Set("featureId", Value(bucket.featureId));
            row.Set("tournamentId", Value(bucket.tournamentId));
        }
        entries.push_back(Value(std::move(row)));
    }
    return Hashtable{{"entries", Value(std::move(entries))}, {"profiles", Value(std::move(profileList))}};
}

// Null when the device has no row. There is at most one per device, since a join adds a row only
// after this finds none. The pointer goes stale once a row is added to the bucket.
TournamentEntry* EntryOf(TournamentBucket& bucket, const std::string& deviceUid) {
    for (TournamentEntry& e : bucket.entries)
        if (e.deviceUid == deviceUid) return &e;
    return nullptr;
}

// For feature "cup" and team "t1" this gives "cup|team:t1". BucketOf searches by the part up to
// the colon, so both must change together.
std::string TeamBucketKey(const std::string& featureId, const std::string& team) {
    return featureId + "|team:" + team;
}

// The bucket a device plays in for an instance: the team bucket that holds its row (it stays there
// after leaving the team, as its points were the team's), else the instance's own.
std::map<std::string, TournamentBucket>::iterator BucketOf(std::map<std::string, TournamentBucket>& buckets,
                                                           const std::string& featureId,
                                                           const std::string& deviceUid) {
    const std::string prefix = featureId + "|team:";
    // The map is ordered, so the keys with this prefix lie side by side and the walk can stop at
    // the first other key. It looks in each team's bucket rather than the present team's, as the
    // player may have changed teams.
    for (auto it = buckets.lower_bound(prefix); it != buckets.end() && it->first.starts_with(prefix); ++it)
        if (EntryOf(it->second, deviceUid)) return it;
    // May be the end, or a shared bucket in which the device has no row; callers check for both.
    return buckets.find(featureId);
}

// Fills in the keys that several operations share; those that answer without "endAt" remove it
// again afterwards.
void StatusKeys(Answer& answer, const TournamentBucket& bucket, const TournamentEntry* entry,
                const std::map<std::string, Hashtable>& profiles, std::int64_t now, int version, bool withRaw,
                const TournamentContext::MemberStay& memberStay) {
    answer.result.Set("featureId", Value(bucket.featureId));
    if (entry) answer.result.Set("entry", Value(OwnRow(*entry, bucket, version)));
    Hashtable competitors = Competitors(bucket, profiles, now, version, memberStay);
    // Copied before the next line moves the standings away; the other order would send an empty
    // "rawCompetitors".
    if (withRaw) answer.result.Set("rawCompetitors", Value(competitors));
    answer.result.Set("competitors", Value(std::move(competitors)));
    answer.result.Set("endAt", Value(bucket.endAt));
}

// Counts players' rows that name a team, and none of the server's competitors. Rows of 30 and 25
// for one team and 40 for another give 55 and 40, in that order; equal totals keep the order in
// which the teams first appear.
Hashtable TeamCompetitors(const TournamentBucket& bucket) {
    // Team rows: the sum of the members' primary values per team.
    std::vector<std::pair<std::string, double>> teams;
    for (const TournamentEntry& e : bucket.entries) {
        if (e.team.empty()) continue;
        auto it = std::find_if(teams.begin(), teams.end(), [&](const auto& t) { return t.first == e.team; });
        if (it == teams.end()) it = teams.insert(teams.end(), {e.team, 0.0});
        it->second += PrimaryOf(e.score);
    }
    std::stable_sort(teams.begin(), teams.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    ArrayList leaderboard, records;
    for (const auto& [team, total] : teams) {
        leaderboard.push_back(Value(
            Hashtable{{"team", Value(team)},
                      {"score", Value(Hashtable{{"score", Value(static_cast<std::int64_t>(total))}})}}));
        records.push_back(
            Value(Hashtable{{"_id", Value(team)}, {"name", Value(team)}, {"membersCount", Value(1)}}));
    }
    return Hashtable{{"leaderboard", Value(std::move(leaderboard))}, {"teams", Value(std::move(records))}};
}

} // namespace

bool IsTournamentPath(const std::string& path) {
    return RouteOf(path).has_value();
}

// Built once, on the first call: six paths of version 4 and five of version 3, the same ones that
// RouteOf accepts.
const std::vector<std::string>& TournamentPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (int version : {3, 4})
            for (const char* operation :
                 {"join", "submit", "status", "present", "get-past-unclaimed", "teams-leaderboard"})
                if (version == 4 || std::string(operation) != "teams-leaderboard")
                    all.push_back("/game/v" + std::to_string(version) + "/generic-tournament/" + operation);
        return all;
    }();
    return paths;
}

namespace {

// Tells the context's listener which bucket, and which entry of it, a call changed.
void Touched(const TournamentContext& context, const std::string& key, const TournamentBucket& bucket,
             const TournamentEntry* entry) {
    // The listener is optional. The index is reckoned from the pointer, so the entry must point
    // into this very bucket as it is now; no index means the bucket itself, as when it has just
    // been opened.
    if (!context.touched) return;
    context.touched(
        key, entry ? std::optional<std::size_t>(static_cast<std::size_t>(entry - bucket.entries.data()))
                   : std::nullopt);
}

} // namespace

// Looking up past results comes first because it goes by kind and not by feature id. "join" is the
// one operation that may open a bucket or add a row; the rest work on what is there. The time is
// taken once from the context, so the checks within one call agree on whether a bucket is over.
Answer AnswerTournament(const std::string& path, const Hashtable& body, const std::string& deviceUid,
                        TournamentContext context) {
    const std::optional<Route> route = RouteOf(path);
    if (!route) return Fail(-1000, "Not a tournament path");
    const int version = route->version;
    const std::string& op = route->operation;
    if (deviceUid.empty()) return Fail(-5, "No device uid in the context");
    const std::int64_t now = context.now;
    Answer answer;

    if (op == "get-past-unclaimed") {
        const std::string kind = Text(body, "kind");
        if (kind.empty()) return Fail(-7, "No kind");
        // The latest ended tournament of that kind whose result this device has not seen.
        TournamentBucket* found = nullptr;
        // Of two buckets that ended at the same time the first in key order wins. Nothing is
        // marked here: the same result comes back until a "present" call marks the row as
        // presented.
        for (auto& [id, bucket] : context.buckets) {
            TournamentEntry* entry = EntryOf(bucket, deviceUid);
            if (bucket.kind == kind && now >= bucket.endAt && entry && !entry->presented &&
                (!found || bucket.endAt > found->endAt))
                found = &bucket;
        }
        // Having nothing to claim is no failure; the answer just has no result keys.
        if (!found) return answer;
        StatusKeys(answer, *found, EntryOf(*found, deviceUid), context.profiles, now, version, version == 3,
                   context.memberStay);
        if (version == 4) answer.result.Set("teamCompetitors", Value(TeamCompetitors(*found)));
        // StatusKeys set it for both versions, but here version 3 alone gets it.
        answer.result.Remove("endAt");
        if (version == 3) answer.result.Set("endAt", Value(found->endAt));
        return answer;
    }

    const std::string featureId = Text(body, "featureId");
    if (featureId.empty()) return Fail(-7, "No feature id");
    // Checked before the id is used, as it becomes part of the bucket's key and is stored with it.
    if (featureId.size() > BackendService::MaxTextLength) return Fail(-9, "The feature id is too long");
    // Level climb buckets have longer keys that this lookup doesn't find, hence the search below
    // it, which takes the one with the highest tournament number among those that hold the
    // device's row.
    auto bucketIt = BucketOf(context.buckets, featureId, deviceUid);
    // A feature bucketed per join: the latest bucket that holds this device's row.
    if (bucketIt == context.buckets.end() || !EntryOf(bucketIt->second, deviceUid))
        for (auto it = context.buckets.begin(); it != context.buckets.end(); ++it)
            if (it->second.featureId == featureId && it->second.kind == kLevelClimb &&
                EntryOf(it->second, deviceUid) &&
                (bucketIt == context.buckets.end() || !EntryOf(bucketIt->second, deviceUid) ||
                 it->second.tournamentId > bucketIt->second.tournamentId))
                bucketIt = it;

    if (op == "join") {
        const Hashtable* score = Object(body, "score");
        // The schedule matters only for opening a bucket: when one is already there, its own endAt
        // decides whether the join goes through.
        const auto scheduled = std::find_if(context.schedule.begin(), context.schedule.end(),
                                            [&](const ScheduledFeature& f) { return f.id == featureId; });
        const bool teamEvent = scheduled != context.schedule.end() && scheduled->type == TeamTournamentKind;
        std::string team;
        // A player who already has a row in this event stays with that row's bucket, even after
        // changing teams. Others are sent to their present team's bucket, which is opened further
        // down if it doesn't exist.
        if (teamEvent && (bucketIt == context.buckets.end() || !EntryOf(bucketIt->second, deviceUid))) {
            team = context.teamOf ? context.teamOf(deviceUid) : std::string();
            if (team.empty()) return Fail(-18, "Not in a team");
            bucketIt = context.buckets.find(TeamBucketKey(featureId, team));
        }
        const bool climb = scheduled != context.schedule.end() && scheduled->type == kLevelClimb;
        // Besides newcomers this takes in climbers whose last bucket is over, so that one who
        // reached the top can start another climb.
        if (climb && (bucketIt == context.buckets.end() || !EntryOf(bucketIt->second, deviceUid) ||
                      now >= bucketIt->second.endAt)) {
            // A new climber joins the open bucket of its tier and level group, or opens one.
            const Hashtable* params = Object(body, "joinparams");
            // For example "climb/tier2/group1/5000", with the time of opening at the end. The
            // search below compares the key up to and including its last slash, so group 1 doesn't
            // match group 10.
            const std::string key =
                featureId + "/tier" + std::to_string(params ? NumberAt(*params, "tier") : 0) + "/group" +
                std::to_string(params ? NumberAt(*params, "levelGroup") : 0) + "/" + std::to_string(now);
            std::string open;
            for (const auto& [id, candidate] : context.buckets)
                if (candidate.featureId == featureId && id.rfind(key.substr(0, key.rfind('/') + 1), 0) == 0 &&
                    now < candidate.endAt)
                    open = id;
            bucketIt = open.empty() ? context.buckets.end() : context.buckets.find(open);
            if (bucketIt == context.buckets.end()) {
                // The schedule's entry is known to exist here, as a climb was recognised by it.
                if (now < scheduled->startAt || scheduled->HasEnded(now)) return Fail(-18, kNotRunning);
                TournamentBucket bucket;
                bucket.featureId = featureId;
                bucket.kind = scheduled->type;
                bucket.tournamentId = context.nextNumber();
                // The climb starts when its bucket opens and not with the schedule, so its
                // competitors start from their base levels beside the first player.
                bucket.startAt = now;
                bucket.endAt = scheduled->endAt >= 1 ? scheduled->endAt : scheduled->startAt + kDefaultLength;
                for (int i = 0; i < kLevelClimbCompetitors; ++i) {
                    // Tournament number 10 gives places 10, 11, 0 and 1: Keldra, Wenna, Mirel and
                    // Tova, with avatars 11, 12, 1 and 2.
                    const std::size_t pick =
                        static_cast<std::size_t>((bucket.tournamentId + i) % kNames.size());
                    // The four start at levels 0, 1, 0 and 1 and need 2, 5, 8 and 4 hours per
                    // level.
                    bucket.competitors.push_back(
                        TournamentCompetitor{.id = context.nextId("competitor"),
                                             .name = kNames[pick],
                                             .avatar = "avatar_" + std::to_string(pick + 1),
                                             .withProfile = i % 4 != 3,
                                             .base = i % 2,
                                             // Hours per level.
                                             .perHour = 2 + (3 * i) % 7});
                }
                bucketIt = context.buckets.emplace(key, std::move(bucket)).first;
                context.changed = true;
                Touched(context, bucketIt->first, bucketIt->second, nullptr);
            }
        }
        // Reached by the first player of a shared event or of a team; a climb has its bucket by
        // now.
        if (bucketIt == context.buckets.end()) {
            if (scheduled == context.schedule.end() || now < scheduled->startAt || scheduled->HasEnded(now))
                return Fail(-18, kNotRunning);
            TournamentBucket bucket;
            bucket.featureId = featureId;
            bucket.kind = scheduled->type;
            // Empty except for a team event, and the mark by which later code tells a team's
            // bucket from a shared one.
            bucket.team = team;
            bucket.tournamentId = context.nextNumber();
            // The schedule's start, however late the first player joins, so the competitors are
            // already under way: ten hours in, the first has 20 + 5 * 10 = 70.
            bucket.startAt = scheduled->startAt;
            // An end below 1 stands for none. A start at 1000 then gives an end at 1000 + 604800 =
            // 605800.
            bucket.endAt = scheduled->endAt >= 1 ? scheduled->endAt : scheduled->startAt + kDefaultLength;
            // A team's standings are its members, and no one else: its bot members collect with the
            // clock (at most a few), so the team's total moves and its chests open in a session or two.
            if (teamEvent && context.botMembersOf) {
                // Taken once, when the bucket opens; bots that join the team later don't enter
                // this event.
                const auto bots = context.botMembersOf(team);
                for (std::size_t i = 0; i < bots.size() && i < static_cast<std::size_t>(kTeammates); ++i) {
                    const Hashtable* avatar = Object(bots[i], "avatar");
                    const auto n = static_cast<std::int64_t>(i);
                    // They keep their ids from the team, so their rows name the same members. The
                    // three start at 25, 45 and 65 and gain 15, 25 and 35 an hour, which makes 55,
                    // 95 and 135 after two hours.
                    bucket.competitors.push_back(
                        TournamentCompetitor{.id = Text(bots[i], "_id"),
                                             .name = Text(bots[i], "userName"),
                                             .avatar = avatar ? Text(*avatar, "value") : std::string(),
                                             .withProfile = true,
                                             .base = 25 + 20 * n,
                                             .perHour = 15 + 10 * n});
                }
            }
            // Skipped for a team event even when its bots can't be looked up. The remainders
            // spread the values: the first three start at 20, 57 and 94 and gain 5, 18 and 31 an
            // hour.
            for (int i = 0; !teamEvent && i < kCompetitors; ++i) {
                const std::size_t pick = static_cast<std::size_t>((bucket.tournamentId + i) % kNames.size());
                bucket.competitors.push_back(
                    TournamentCompetitor{.id = context.nextId("competitor"),
                                         .name = kNames[pick],
                                         .avatar = "avatar_" + std::to_string(pick + 1),
                                         // Every fourth without a public profile: the client names it itself.
                                         .withProfile = i % 4 != 3,
                                         .base = 20 + (37 * i) % 150,
                                         .perHour = 5 + (13 * i) % 40});
            }
            bucketIt =
                context.buckets
                    .emplace(team.empty() ? featureId : TeamBucketKey(featureId, team), std::move(bucket))
                    .first;
            context.changed = true;
            // Reports the bucket as a whole; the player's row is reported on its own once it is
            // added.
            Touched(context, bucketIt->first, bucketIt->second, nullptr);
        }
        TournamentBucket& bucket = bucketIt->second;
        // Applies to players who already have a row as well: an ended event can't be joined again
        // to read its standings.
        if (now >= bucket.endAt) return Fail(-18, kNotRunning);
        TournamentEntry* entry = EntryOf(bucket, deviceUid);
        // Joining again is harmless to the row: it keeps its score and join time, and the score
        // sent is ignored.
        if (!entry) {
            TournamentEntry fresh;
            fresh.deviceUid = deviceUid;
            fresh.id = context.nextId("entry");
            auto profile = context.profiles.find(deviceUid);
            const std::string profileId =
                profile != context.profiles.end() ? Text(profile->second, "_id") : "";
            // A player without a public profile is still told apart by a device-based id.
            fresh.profileId = !profileId.empty() ? profileId : "device-" + deviceUid.substr(0, 64);
            if (score) fresh.score = *score;
            // Replaces a time the client may have sent, so that arrivals are all told by the
            // server's clock.
            if (bucket.kind == kLevelClimb) fresh.score.Set("timestamp", Value(now));
            if (const Hashtable* params = Object(body, "joinparams")) {
                fresh.joinParams = *params;
                fresh.team = Text(*params, "team").substr(0, BackendService::MaxTextLength);
            }
            // Must come after the join parameters are read: in a team event the bucket's team
            // overrides the one the client names. The stay is noted now so that LeftTheTeamEvent
            // can later tell whether this membership still lasts.
            if (!bucket.team.empty()) {
                fresh.team = bucket.team;
                if (context.memberStay)
                    fresh.teamStay = context.memberStay(bucket.team, fresh.profileId).value_or("");
            }
            fresh.joinedAt = fresh.updatedAt = now;
            bucket.entries.push_back(std::move(fresh));
            // Taken after the row is added, as growing the list may move its rows and leave older
            // pointers dangling.
            entry = &bucket.entries.back();
            context.changed = true;
            Touched(context, bucketIt->first, bucket, entry);
        }
        StatusKeys(answer, bucket, entry, context.profiles, now, version, true, context.memberStay);
        return answer;
    }

    // From here on the bucket must exist; only a join opens one.
    if (bucketIt == context.buckets.end()) return Fail(-404, "No such tournament");
    TournamentBucket& bucket = bucketIt->second;
    // May be null, when the device never joined the bucket that was found.
    TournamentEntry* entry = EntryOf(bucket, deviceUid);

    if (op == "submit") {
        // Comes before the check for a row, so after the end a device that never joined hears that
        // the event is over, not that it has no entry.
        if (now >= bucket.endAt) return Fail(0, kEnded);
        if (!entry) return Fail(-7, kNoEntry);
        const Hashtable* score = Object(body, "score");
        if (!score) return Fail(-7, "No score object");
        if (bucket.kind == kLevelClimb) {
            // The arrival time moves only with the level; the top ends the bucket's climb.
            Hashtable next = *score;
            // Going from level 4 to 5 stamps the present time; sending level 5 again keeps the
            // first one, so repeats don't push back an arrival.
            const bool climbed = NumberAt(next, "maxLevel") != NumberAt(entry->score, "maxLevel");
            next.Set("timestamp", climbed ? Value(now) : Value(NumberAt(entry->score, "timestamp")));
            entry->score = std::move(next);
            // Ends the bucket for all its rows and stops its competitors where they are. The total
            // must be above 0, or a score without either number would compare 0 with 0 and end the
            // climb on the first submission.
            if (NumberAt(entry->score, "maxLevel") >= NumberAt(entry->score, "totalLevels") &&
                NumberAt(entry->score, "totalLevels") > 0)
                bucket.endAt = now;
        } else if (bucket.kind == TeamTournamentKind) {
            // A team event's client sends the points of its wins since its last submission: they
            // add up, or a member's row would hold only the latest win beside teammates who grow.
            for (const auto& [key, value] : *score) {
                // Values that are no numbers are passed over and leave the stored ones alone. A
                // key not held yet starts at 0: 30 and then 25 make 55.
                const std::optional<double> added = value.AsFiniteNumber();
                if (!added) continue;
                const Value* held = entry->score.Find(key);
                const std::optional<double> before = held ? held->AsFiniteNumber() : std::nullopt;
                // A double, as the stored state reads numbers back.
                entry->score.Set(key, Value(std::clamp(before.value_or(0) + *added, -1e15, 1e15)));
            }
        } else {
            // Elsewhere the score sent replaces the stored one whole, so a key that is missing
            // from it is gone.
            entry->score = *score;
        }
        entry->updatedAt = now;
        context.changed = true;
        Touched(context, bucketIt->first, bucket, entry);
        return answer;
    }
    // Covers the three operations that follow, so they can use the row without asking.
    if (!entry) return Fail(-7, kNoEntry);
    if (op == "status") {
        // Version 3 also gets the standings a second time, as "rawCompetitors".
        StatusKeys(answer, bucket, entry, context.profiles, now, version, version == 3, context.memberStay);
        return answer;
    }
    // RouteOf lets this through for version 4 alone, hence the fixed 4 for the row.
    if (op == "teams-leaderboard") {
        answer.result.Set("featureId", Value(bucket.featureId));
        answer.result.Set("entry", Value(OwnRow(*entry, bucket, 4)));
        answer.result.Set("teamCompetitors", Value(TeamCompetitors(bucket)));
        answer.result.Set("endAt", Value(bucket.endAt));
        return answer;
    }
    // present: once "Presented", then "PreviouslyPresented"; "TournamentActive" while it runs.
    std::int32_t result = 0;
    if (now >= bucket.endAt) {
        // Read before the flag is set below: the first call after the end gives 1, later ones 2,
        // and 0 is left for an event still running.
        result = entry->presented ? 2 : 1;
        if (!entry->presented) {
            entry->presented = true;
            // Only the first call after the end changes the state, so repeats cause no further
            // report.
            context.changed = true;
            Touched(context, bucketIt->first, bucket, entry);
        }
    }
    StatusKeys(answer, bucket, entry, context.profiles, now, version, false, context.memberStay);
    answer.result.Remove("endAt");
    if (version == 4) answer.result.Set("teamCompetitors", Value(TeamCompetitors(bucket)));
    answer.result.Set("presentResult", Value(result));
    return answer;
}

// ---- the state file -------------------------------------------------------------------------

namespace {

// The readers below go through this, so a missing key always ends in an exception that names it.
// The reference points into the table and lasts no longer than it does.
const Value& Member(const Hashtable& table, std::string_view key) {
    const Value* value = table.Find(key);
    if (!value) throw std::runtime_error("no \"" + std::string(key) + "\"");
    return *value;
}
std::string TextOf(const Hashtable& table, std::string_view key) {
    const std::string* text = Member(table, key).AsString();
    if (!text) throw std::runtime_error("\"" + std::string(key) + "\" is not a text");
    return *text;
}
std::int64_t NumberOf(const Hashtable& table, std::string_view key) {
    const std::optional<double> number = Member(table, key).AsFiniteNumber();
    // Up to 9e15 a double holds each whole number exactly, so the cast loses nothing. 12 is
    // accepted, 12.5 is refused.
    if (!number || std::fabs(*number) > 9e15 || *number != std::trunc(*number))
        throw std::runtime_error("\"" + std::string(key) + "\" is not a whole number");
    return static_cast<std::int64_t>(*number);
}
bool BoolOf(const Hashtable& table, std::string_view key) {
    const bool* b = Member(table, key).As<bool>();
    if (!b) throw std::runtime_error("\"" + std::string(key) + "\" is not a boolean");
    return *b;
}
// Returns a reference into the table; the reader copies it into the entry it builds.
const Hashtable& ObjectOf(const Hashtable& table, std::string_view key) {
    const Hashtable* object = Member(table, key).AsObject();
    if (!object) throw std::runtime_error("\"" + std::string(key) + "\" is not an object");
    return *object;
}
const ArrayList& ArrayOf(const Hashtable& table, std::string_view key) {
    const ArrayList* list = Member(table, key).AsArray();
    if (!list) throw std::runtime_error("\"" + std::string(key) + "\" is not an array");
    return *list;
}
const Hashtable& Element(const Value& value) {
    if (!value.AsObject()) throw std::runtime_error("a tournament row is not an object");
    return *value.AsObject();
}

} // namespace

// Writes all the keys each time, "teamStay" included, though the reader can do without that one.
Hashtable TournamentEntryToJson(const TournamentEntry& e) {
    return Hashtable{{"deviceUid", Value(e.deviceUid)}, {"id", Value(e.id)},
                     {"profileId", Value(e.profileId)}, {"team", Value(e.team)},
                     {"score", Value(e.score)},         {"joinParams", Value(e.joinParams)},
                     {"joinedAt", Value(e.joinedAt)},   {"updatedAt", Value(e.updatedAt)},
                     {"presented", Value(e.presented)}, {"teamStay", Value(e.teamStay)}};
}

Hashtable TournamentBucketToJson(const TournamentBucket& bucket) {
    Hashtable table = TournamentBucketHeadToJson(bucket);
    ArrayList entries;
    for (const TournamentEntry& e : bucket.entries)
        entries.push_back(Value(TournamentEntryToJson(e)));
    // Replaces the empty list that came with the head.
    table.Set("entries", Value(std::move(entries)));
    return table;
}

Hashtable TournamentBucketHeadToJson(const TournamentBucket& bucket) {
    // The entries stay empty here. The key is written all the same, because
    // TournamentBucketFromJson throws without it; a head read by itself gives a bucket without
    // rows.
    ArrayList entries, competitors;
    for (const TournamentCompetitor& c : bucket.competitors)
        competitors.push_back(Value(Hashtable{{"id", Value(c.id)},
                                              {"name", Value(c.name)},
                                              {"avatar", Value(c.avatar)},
                                              {"withProfile", Value(c.withProfile)},
                                              {"base", Value(c.base)},
                                              {"perHour", Value(c.perHour)}}));
    Hashtable table{{"featureId", Value(bucket.featureId)},
                    {"kind", Value(bucket.kind)},
                    {"tournamentId", Value(bucket.tournamentId)},
                    {"startAt", Value(bucket.startAt)},
                    {"endAt", Value(bucket.endAt)},
                    {"entries", Value(std::move(entries))},
                    {"competitors", Value(std::move(competitors))}};
    // Left out for a shared bucket, which the reader takes as no team.
    if (!bucket.team.empty()) table.Set("team", Value(bucket.team));
    return table;
}

// A missing key or a value of the wrong type throws std::runtime_error, so the caller gets a whole
// bucket or none.
TournamentBucket TournamentBucketFromJson(const Hashtable& t) {
    TournamentBucket bucket{.featureId = TextOf(t, "featureId"),
                            .kind = TextOf(t, "kind"),
                            .team = {},
                            .tournamentId = NumberOf(t, "tournamentId"),
                            .startAt = NumberOf(t, "startAt"),
                            .endAt = NumberOf(t, "endAt"),
                            .entries = {},
                            .competitors = {}};
    // Files written before team buckets have none.
    if (t.Find("team")) bucket.team = TextOf(t, "team");
    // The stored order is kept, since it decides ties in the standings and is what a reported row
    // index counts by.
    for (const Value& value : ArrayOf(t, "entries")) {
        const Hashtable& e = Element(value);
        bucket.entries.push_back(
            TournamentEntry{.deviceUid = TextOf(e, "deviceUid"),
                            .id = TextOf(e, "id"),
                            .profileId = TextOf(e, "profileId"),
                            .team = TextOf(e, "team"),
                            .score = ObjectOf(e, "score"),
                            .joinParams = ObjectOf(e, "joinParams"),
                            .joinedAt = NumberOf(e, "joinedAt"),
                            .updatedAt = NumberOf(e, "updatedAt"),
                            .presented = BoolOf(e, "presented"),
                            // Entries written before stays were kept have none.
                            .teamStay = e.Find("teamStay") ? TextOf(e, "teamStay") : ""});
    }
    // Order matters here too: a competitor's country follows from its place in the list.
    for (const Value& value : ArrayOf(t, "competitors")) {
        const Hashtable& c = Element(value);
        bucket.competitors.push_back(TournamentCompetitor{.id = TextOf(c, "id"),
                                                          .name = TextOf(c, "name"),
                                                          .avatar = TextOf(c, "avatar"),
                                                          .withProfile = BoolOf(c, "withProfile"),
                                                          .base = NumberOf(c, "base"),
                                                          .perHour = NumberOf(c, "perHour")});
    }
    return bucket;
}

} // namespace Backend
