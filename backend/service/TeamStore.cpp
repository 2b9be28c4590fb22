/*
 * Answers the team endpoints over one JSON document whose tables hold the teams, the
 * profile-to-team index, chats, requests, invites and the bots' clocks. Handle seeds a missing
 * team table, finds the caller's team, answers the team, chat and ranking paths itself and passes
 * the rest to HandleRequests, which sorts them by kind. Membership changes go through AddMember
 * and RemoveMember, which keep the member list, its count, the index and the chat in step. ReachOf
 * works out, without changing anything, which members and teams a call may affect, while Touch
 * records the entries a running call changes.
 */
#include "backend/service/TeamStore.h"

#include "backend/service/BodyFields.h"
#include "platform/system/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

std::int64_t NumberOf(const Hashtable& table, std::string_view key, std::int64_t fallback = 0) {
    const Value* v = table.Find(key);
    const std::optional<double> n = v ? v->AsFiniteNumber() : std::nullopt;
    return n ? static_cast<std::int64_t>(std::trunc(*n)) : fallback;
}

// A name as a search compares it: ASCII and the accented Latin capitals (UTF-8 "À" to "Þ")
// lower-cased, every other byte as it is.
std::string FoldCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            text[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // These capitals are two bytes in UTF-8, 0xC3 and then 0x80 to 0x9E, and the small
            // letter is 0x20 further on: "À" (C3 80) becomes "à" (C3 A0). 0x97 is left out because
            // it is the multiplication sign, which has no small form.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) text[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte, which has been dealt with as part of this pair. The text
            // never changes length, so it can be folded in place.
            ++i;
        }
    }
    return text;
}

// Numbers by value; texts by length first, so counter ids ("team-9", "team-10") sort as they
// were made. No field keeps the store's order.
void SortTeams(ArrayList& teams, const std::string& field, bool descending) {
    if (field.empty()) return;
    // Values compare as numbers only when both sides are numbers. Otherwise both are read as
    // texts, where anything but a text, a missing field included, counts as the empty one and so
    // sorts first in ascending order.
    auto less = [&](const Value& a, const Value& b) {
        const Value* x = a.AsObject() ? a.AsObject()->Find(field) : nullptr;
        const Value* y = b.AsObject() ? b.AsObject()->Find(field) : nullptr;
        if (x && y && x->AsFiniteNumber() && y->AsFiniteNumber())
            return *x->AsFiniteNumber() < *y->AsFiniteNumber();
        const std::string tx = x && x->AsString() ? *x->AsString() : std::string();
        const std::string ty = y && y->AsString() ? *y->AsString() : std::string();
        // Length decides before content: "team-9" has six characters and "team-10" seven, so 9
        // comes first, where a plain text comparison would put "team-10" ahead.
        return tx.size() != ty.size() ? tx.size() < ty.size() : tx < ty;
    };
    // Descending order swaps the arguments instead of negating the result. Equal teams then still
    // compare as equal, which the sort requires, and they keep the store's order in both
    // directions.
    std::stable_sort(teams.begin(), teams.end(),
                     [&](const Value& a, const Value& b) { return descending ? less(b, a) : less(a, b); });
}

Answer Ok(Hashtable result = {}) {
    Answer answer;
    answer.result = std::move(result);
    return answer;
}

// Builds a refusal without a result. The code and text go back in the answer, and nothing is
// thrown, so a handler must make its checks before it changes the document.
Answer Refuse(int code, std::string info) {
    Answer answer;
    answer.returnCode = code;
    answer.errorInfo = std::move(info);
    return answer;
}

// The profile as a member record: the public part of it, with the member's counters.
Hashtable MemberRecord(const Hashtable& profile) {
    // Works from a full profile, a bot or an existing member record alike, since all three use the
    // same keys. Fields the source lacks are left out, while the two counters are always written,
    // as 0 if need be. The "stay" mark of a member is not copied; AddMember sets a new one.
    Hashtable member;
    for (const char* key : {"_id", "userName", "avatar", "country", "publicData", "lastActiveAt"})
        if (const Value* v = profile.Find(key)) member.Set(key, *v);
    member.Set("score", Value(std::int64_t{NumberOf(profile, "score")}));
    member.Set("helps", Value(std::int64_t{NumberOf(profile, "helps")}));
    return member;
}

// The points a player ranks by: the levels it has won, as the game publishes them after every win
// (its public profile's level index). The member record's own score is made once, at joining: a
// member's rank follows its profile instead (TeamStore::ScoreOf).
constexpr std::int64_t kPointsPerLevelWon = 100;
// Example: a published progress of 12 ranks with 1200 points. A profile without public data or
// progression ranks with 0.
std::int64_t PlayScore(const Hashtable& profile) {
    const Value* publicData = profile.Find("publicData");
    const Value* progression =
        publicData && publicData->AsObject() ? publicData->AsObject()->Find("userProgression") : nullptr;
    if (!progression || !progression->AsObject()) return 0;
    // The published number is held between 0 and 1,000,000 before it is multiplied, so a negative
    // one cannot lower a team's total and the product stays at 100,000,000 or less.
    return std::clamp<std::int64_t>(NumberOf(*progression->AsObject(), "progress"), 0, 1'000'000) *
           kPointsPerLevelWon;
}

// A bot player of the seeded teams, with the public data a real client keeps: a name, one of the
// game's avatars, a level and the statistics the profile shows. Made from its number alone, so a
// fresh data folder always holds the same players.
Hashtable Bot(int number, std::int64_t level, std::int64_t score) {
    static const char* const names[] = {"Marla",  "Tobin", "Ines",   "Quill", "Yara",   "Odo",
                                        "Perrin", "Saffi", "Lorcan", "Wren",  "Hollis", "Junie"};
    static const char* const avatars[] = {"avatar_fox", "avatar_owl",   "avatar_bear", "avatar_frog",
                                          "avatar_cat", "avatar_whale", "avatar_hare", "avatar_lynx"};
    constexpr int nameCount = static_cast<int>(std::size(names));
    // Twelve names are reused with a counter: number 2 is "Ines" and number 14 is "Ines 2" (14 %
    // 12 = 2, 14 / 12 + 1 = 2). Different numbers thus give different names.
    std::string name = names[number % nameCount];
    if (number >= nameCount) name += " " + std::to_string(number / nameCount + 1);
    // The statistics derive from the level, score and number so that they agree with each other.
    // Number 14 at level 20 has 20 * 3 + 14 % 11 = 63 here, and half of it, 31, in the next field.
    const std::int64_t wins = level * 3 + number % 11;
    Hashtable stats{{"w", Value(wins)},
                    {"wft", Value(wins / 2)},
                    {"wstl", Value(std::int64_t{2 + number % 17})},
                    {"tc", Value(std::int64_t{level / 2})},
                    {"tls", Value(score / 9)},
                    // Install dates a few weeks apart, from late 2022 on.
                    {"ids", Value(std::int64_t{1'667'000'000} + std::int64_t{number} * 1'900'000)}};
    Hashtable progress{{"progress", Value(level)}};
    return Hashtable{
        {"_id", Value("bot-" + std::to_string(number))},
        {"userName", Value(std::move(name))},
        {"avatar", Value(Hashtable{{"type", Value(std::string("game"))},
                                   {"value", Value(std::string(avatars[number % std::size(avatars)]))}})},
        {"country", Value(std::string("DE"))},
        {"publicData", Value(Hashtable{{"userProgression", Value(std::move(progress))},
                                       {"userStats", Value(std::move(stats))}})},
        {"score", Value(score)},
        {"helps", Value(score / 7)}};
}

// One row of our own for a leaderboard of players or teams: a name, a country (the asked one, or
// one of a few for the world), a score falling with the place and, for a player, an avatar and a
// level. Made from the selection and the place alone, so every call lists the same rows.
std::pair<std::int64_t, Hashtable> LeaderboardSeed(bool team, const std::string& country, int place) {
    static const char* const names[] = {"Aster", "Brin",  "Calla", "Dune", "Ember",   "Fable",
                                        "Gale",  "Hazel", "Isle",  "Juno", "Kestrel", "Linden",
                                        "Moss",  "Nell",  "Orrin", "Pike"};
    static const char* const worldCountries[] = {"DE", "US", "GB", "FR", "BR", "JP", "ES", "SE"};
    static const char* const banners[] = {"t", "o", "p", "g"};
    constexpr int nameCount = static_cast<int>(std::size(names));
    // A world row takes its country from the place, going round the eight listed; a country's own
    // leaderboard puts that country on each row.
    const std::string where =
        country.empty() ? worldCountries[static_cast<std::size_t>(place) % std::size(worldCountries)]
                        : country;
    // Place 17 reads "Brin 2" for a player and "Brin Crew 2" for a team: 17 % 16 picks the name
    // and 17 / 16 + 1 the counter.
    std::string name = names[place % nameCount];
    name += team ? std::string(" Crew ") + std::to_string(place / nameCount + 1)
                 : " " + std::to_string(place / nameCount + 1);
    // Above a new player's score, so the player's own row comes last until it wins a level, and
    // within reach of play: a hundred points a place, as a level won is worth.
    const std::int64_t score = 10'000 - std::int64_t{place} * 100 - (place * 37) % 100;
    // The id carries everything needed to make the row again, for example "lb-team-DE-17".
    // LeaderboardTeamById parses this form, so the two have to change together.
    const std::string id = std::string(team ? "lb-team-" : "lb-") + (country.empty() ? "world" : country) +
                           "-" + std::to_string(place);
    // Place 1 scores 10,000 - 100 - 37 = 9863 and place 2 scores 10,000 - 200 - 74 = 9726. From
    // one place to the next the score drops by 137 or by 37, so the seeded rows never tie or swap.
    if (team)
        return {score, Hashtable{{"_id", Value(id)},
                                 {"name", Value(std::move(name))},
                                 {"description", Value(std::string("A team of the local leaderboard"))},
                                 {"banner", Value(std::string(banners[static_cast<std::size_t>(place) % 4]))},
                                 {"type", Value(std::string("open"))},
                                 {"requiredLevel", Value(std::int64_t{0})},
                                 {"country", Value(where)},
                                 {"membersCount", Value(std::int64_t{5 + place % 26})},
                                 {"score", Value(score)}}};
    // Borrows a bot's statistics and avatar, then replaces the id, name and country. The id must
    // not keep its "bot-" prefix, since other code takes that prefix for a bot member of a stored
    // team.
    Hashtable player = Bot(place, 30 + (place * 7) % 400, score);
    player.Set("_id", Value(id));
    player.Set("userName", Value(std::move(name)));
    player.Set("country", Value(where));
    return {score, std::move(player)};
}

// The leaderboard's own team of that id ("lb-team-<world or country>-<place>"), or none.
std::optional<Hashtable> LeaderboardTeamById(const std::string& id) {
    constexpr std::string_view prefix = "lb-team-";
    if (!std::string_view(id).starts_with(prefix)) return std::nullopt;
    const std::string rest = id.substr(prefix.size());
    // Splits at the last dash, so the place is what follows it, whatever the country part
    // contains. Both parts must be non-empty.
    const auto dash = rest.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) return std::nullopt;
    const std::string where = rest.substr(0, dash);
    const std::string digits = rest.substr(dash + 1);
    int place = 0;
    // The whole remainder must be a number: "17x" stops the parse early and is refused. The upper
    // bound matches the longest leaderboard that can be asked for, so only rows which could have
    // been listed open as teams.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
    if (ec != std::errc() || end != digits.data() + digits.size() || place < 0 ||
        place >= static_cast<int>(TeamStore::MaxSearchResults))
        return std::nullopt;
    // "world" in the id stands for the empty country, which LeaderboardSeed needs to pick the same
    // country for the row as in the list.
    Hashtable team = LeaderboardSeed(true, where == "world" ? std::string() : where, place).second;
    // Members of our own as many as the row counts, their points sharing the team's score.
    const std::int64_t count = NumberOf(team, "membersCount");
    ArrayList members;
    for (std::int64_t m = 0; m < count; ++m) {
        // Each member gets an equal whole share of the score: the team at place 1 has six members
        // and 9863 points, so each shows 1643. The member's number depends on place and position
        // only, so opening the team again shows the same people.
        Hashtable member = Bot(place * 31 + static_cast<int>(m), 20 + (place * 13 + m * 17) % 300,
                               NumberOf(team, "score") / std::max<std::int64_t>(count, 1));
        member.Set("_id", Value(id + "-m" + std::to_string(m)));
        members.push_back(Value(std::move(member)));
    }
    team.Set("members", Value(std::move(members)));
    return team;
}

// Returns the object under the key, first putting an empty one there if the key is missing or
// holds something else. It does not record the change: a caller that works on the stored document
// has to call Touch itself.
Hashtable& Section(Hashtable& table, const std::string& key) {
    if (!table.Find(key) || !table.Find(key)->AsObject()) table.Set(key, Value(Hashtable{}));
    return *table.Find(key)->AsObject();
}

// The counterpart of Section for lists, with the same rule: a missing or mistyped value becomes an
// empty list, and recording the change is up to the caller.
ArrayList& ListIn(Hashtable& table, const std::string& key) {
    if (!table.Find(key) || !table.Find(key)->AsArray()) table.Set(key, Value(ArrayList{}));
    return *table.Find(key)->AsArray();
}

// The record of that id in the list, or none.
ArrayList::iterator FindById(ArrayList& list, const std::string& id) {
    // An empty id matches nothing, so a request that omits its id is answered as unknown rather
    // than hitting a record that lacks one. A found record is certain to be an object, which is
    // why callers use AsObject on it without a check.
    return std::find_if(list.begin(), list.end(), [&](const Value& v) {
        return !id.empty() && v.AsObject() && Text(*v.AsObject(), "_id") == id;
    });
}

// Requests and gifts keep their author as a member record under "profile". This reads the author's
// id, or gives an empty text when the record has none.
std::string ProfileIdOf(const Hashtable& record) {
    const Value* profile = record.Find("profile");
    return profile && profile->AsObject() ? Text(*profile->AsObject(), "_id") : std::string();
}

// The requests as the game reads them: each gift's sender is the giver's profile id. The store
// keeps the giver's record, which the asker's inbox needs; sent as it is, the game read no giver,
// and offered a request it had answered again after the player left and rejoined the team.
ArrayList RequestsForTheGame(ArrayList requests, const char* listKey) {
    // The list came in by value, so the rewriting below touches a copy. The stored request keeps
    // the full giver record that LivesToDeliver and AlreadyGave read.
    for (Value& entry : requests) {
        Hashtable* request = entry.AsObject();
        Value* given = request ? request->Find(listKey) : nullptr;
        if (!given || !given->AsArray()) continue;
        for (Value& gift : *given->AsArray()) {
            Hashtable* record = gift.AsObject();
            const Value* sender = record ? record->Find("sender") : nullptr;
            if (sender && sender->AsObject()) record->Set("sender", Value(Text(*sender->AsObject(), "_id")));
        }
    }
    return requests;
}

// Whether the member already gave to the request: a second gift of one member counts once.
bool AlreadyGave(const Hashtable& request, const char* listKey, const char* giverKey, const std::string& me) {
    // giverKey names the field of a gift that holds the giver's record. The test reads the stored
    // form, in which the giver is an object; a giver kept as a bare id would not be recognised.
    const Value* list = request.Find(listKey);
    if (!list || !list->AsArray()) return false;
    for (const Value& given : *list->AsArray()) {
        const Value* giver = given.AsObject() ? given.AsObject()->Find(giverKey) : nullptr;
        if (giver && giver->AsObject() && Text(*giver->AsObject(), "_id") == me) return true;
    }
    return false;
}

// The caller's main level as its public profile shows it; 0 without one.
std::int64_t LevelOf(const Hashtable& profile) {
    const Value* publicData = profile.Find("publicData");
    const Value* progression =
        publicData && publicData->AsObject() ? publicData->AsObject()->Find("userProgression") : nullptr;
    return progression && progression->AsObject() ? NumberOf(*progression->AsObject(), "progress") : 0;
}

// Why the caller may not become a member of the team, in the texts the client shows: false when
// nothing stands in the way.
bool CannotJoin(const Hashtable& team, const Hashtable& caller, bool inATeam, Answer& refused) {
    // The first reason that applies is the one the client shows, and `refused` is written only
    // when the result is true. Level example: a profile at level 21 counts as index 20 and meets a
    // requirement of 20, while level 20 counts as 19 and does not. A caller without a level counts
    // as 0 and can still join a team that asks for 0.
    if (inATeam)
        refused = Refuse(-18, "Profile is already part of a team");
    else if (NumberOf(team, "membersCount") >= TeamStore::MaxMembers)
        refused = Refuse(-18, "Team is full");
    // Profiles publish the one-based level number, a team asks for a zero-based level index.
    else if (std::max<std::int64_t>(0, LevelOf(caller) - 1) < NumberOf(team, "requiredLevel"))
        refused = Refuse(-18, "Team level requirement not met");
    else
        return false;
    return true;
}

} // namespace

const std::vector<std::string>& TeamPaths() {
    static const std::vector<std::string> paths{"/team/v1/get",
                                                "/team/v1/get-by-member",
                                                "/team/v1/create",
                                                "/team/v1/update",
                                                "/team/v1/settings/patch",
                                                "/team/v1/change-owner",
                                                "/team/v1/join",
                                                "/team/v1/join/request",
                                                "/team/v1/join/get",
                                                "/team/v1/join/accept",
                                                "/team/v1/join/reject",
                                                "/team/v1/invite/create",
                                                "/team/v1/invite/get",
                                                "/team/v1/invite/accept",
                                                "/team/v1/invite/reject",
                                                "/team/v1/remove-member",
                                                "/team/v1/leave",
                                                "/team/v1/inbox/get-new-count",
                                                "/team/v1/search",
                                                "/team/v1/leaderboard/get",
                                                "/team/v1/profile-leaderboard/get",
                                                "/team/v1/chat/get",
                                                "/team/v1/chat/send",
                                                "/team/v1/chat/get-new-requests-count",
                                                "/team/v1/lives/request",
                                                "/team/v1/lives/send",
                                                "/team/v2/helps/request",
                                                "/team/v2/helps/send",
                                                "/team/v2/helps/claim",
                                                "/team/v1/level-help/request",
                                                "/team/v1/level-help/get-by-profile",
                                                "/team/v1/level-help/attempt-update",
                                                "/team/v1/level-help/claim",
                                                "/team/v1/gift/share",
                                                "/team/v1/gift/claim"};
    return paths;
}

bool TeamStore::IsChatPath(const std::string& path) {
    return path == "/team/v1/chat/get" || path == "/team/v1/chat/send";
}

// Computes the reach from the body and the document as they stand, with the same lookups the
// handlers use but without making missing sections. A handler that starts to change another
// member's or team's entries needs a matching line here, or its reach will be reported too small.
TeamStore::Reach TeamStore::ReachOf(const std::string& path, const Hashtable& body,
                                    const std::string& me) const {
    const auto section = [&](const char* name) -> const Hashtable* {
        const Value* held = document_.Find(name);
        return held ? held->AsObject() : nullptr;
    };
    // An empty key finds nothing, so a caller without a team, or a body without the id, simply
    // adds nothing to the reach.
    const auto entry = [&](const char* name, const std::string& key) -> const Value* {
        const Hashtable* entries = section(name);
        return entries && !key.empty() ? entries->Find(key) : nullptr;
    };
    const auto teamOf = [&](const std::string& profileId) {
        const Value* id = entry("memberOf", profileId);
        return id && id->AsString() ? *id->AsString() : std::string();
    };
    Reach reach;
    reach.members.insert(me);
    const std::string myTeam = teamOf(me);
    // Only teams that exist are added. An id of no team leaves nothing to change, and the handler
    // refuses it or answers without a stored team.
    const auto addTeam = [&](const std::string& id) {
        if (const Value* team = entry("teams", id); team && team->AsObject()) reach.teams.insert(id);
    };
    addTeam(myTeam);
    if (path == "/team/v1/join" || path == "/team/v1/join/request" || path == "/team/v1/get")
        addTeam(Text(body, "teamId"));
    // Looks up an invite or join request by id without changing the list, as the handler will do
    // later through FindById. An empty id finds nothing here either.
    const auto findIn = [](const Value* list, const std::string& id) -> const Hashtable* {
        if (!list || !list->AsArray() || id.empty()) return nullptr;
        for (const Value& item : *list->AsArray())
            if (item.AsObject() && Text(*item.AsObject(), "_id") == id) return item.AsObject();
        return nullptr;
    };
    if (path == "/team/v1/invite/accept")
        if (const Hashtable* invite = findIn(entry("invites", me), Text(body, "inviteId")))
            if (const Value* team = invite->Find("team"); team && team->AsObject())
                addTeam(Text(*team->AsObject(), "_id"));
    // Accepting a request writes the asker's entry in the index, so the asker is in reach along
    // with the caller. The request is searched for in the caller's own team, the only one whose
    // requests the caller can answer.
    if (path == "/team/v1/join/accept") {
        const Value* requests = entry("requests", myTeam);
        const Value* joins =
            requests && requests->AsObject() ? requests->AsObject()->Find("joinRequests") : nullptr;
        if (const Hashtable* request = findIn(joins, Text(body, "requestId")))
            if (const std::string asker = ProfileIdOf(*request); !asker.empty()) reach.members.insert(asker);
    }
    // The invite is stored in the invited player's list. MayBeInvited is the test AnswerInvite
    // applies as well, so an id it would turn down is not added here.
    if (path == "/team/v1/invite/create" && MayBeInvited(Text(body, "invitedProfileId")))
        reach.members.insert(Text(body, "invitedProfileId"));
    // Only a member the index knows has entries to change (and a lock worth making).
    if (path == "/team/v1/remove-member" && entry("memberOf", Text(body, "profileId")))
        reach.members.insert(Text(body, "profileId"));

    // These calls count as structural whatever the document holds. Among them are the ones that
    // add or remove whole entries, such as a team, an index entry or a player's invite list, and
    // the ones that go through the table of teams.
    static const std::set<std::string> structural{
        "/team/v1/create",          "/team/v1/join",
        "/team/v1/leave",           "/team/v1/remove-member",
        "/team/v1/invite/accept",   "/team/v1/join/accept",
        "/team/v1/invite/create",   "/team/v1/search",
        "/team/v1/leaderboard/get", "/team/v1/profile-leaderboard/get"};
    reach.structural = structural.count(path) > 0;
    // Any other call changes entries in place, as long as those it would make exist already.
    const bool chat = IsChatPath(path);
    const bool invites = path == "/team/v1/invite/get" || path == "/team/v1/invite/reject" ||
                         path == "/team/v1/inbox/get-new-count";
    // `made` stays true only while the entries this call could create already exist. The handlers
    // create missing ones as they go, and that adds to a table instead of changing an entry in
    // place.
    bool made = section("teams") && section("memberOf") && section("requests");
    for (const std::string& team : reach.teams)
        made = made && entry("requests", team) && entry("requests", team)->AsObject();
    // Example: a team fresh from create has a chat, filled by its founder's joining line, but no
    // request lists and no bot record. Its first chat/get is therefore structural; that call makes
    // both, and the next one is not.
    if (chat && reach.teams.count(myTeam))
        made = made && entry("chats", myTeam) && entry("chats", myTeam)->AsArray() &&
               (path != "/team/v1/chat/get" ||
                (entry("botActivity", myTeam) && entry("botActivity", myTeam)->AsObject()));
    if (invites) made = made && entry("invites", me) && entry("invites", me)->AsArray();
    if (!made) reach.structural = true;
    return reach;
}

// Refuses an empty or overlong id first. After that, a player in the membership index passes
// without asking the callback, which also admits seeded bots. Without a callback, any id of
// acceptable length passes.
bool TeamStore::MayBeInvited(const std::string& profileId) const {
    if (profileId.empty() || profileId.size() > BackendService::MaxTextLength) return false;
    const Value* memberOf = document_.Find("memberOf");
    const bool member = memberOf && memberOf->AsObject() && memberOf->AsObject()->Find(profileId);
    return !playerKnown_ || member || playerKnown_(profileId);
}

// The profile leaderboard is not among these: it needs only the caller's own team and the seeded
// rows.
bool TeamStore::ReadsEveryTeam(const std::string& path) {
    return path == "/team/v1/search" || path == "/team/v1/leaderboard/get";
}

// Notes that one entry of a section was changed; without a change record attached it does nothing.
// An empty section name means that the key is itself a top-level section, as SectionOf uses it.
void TeamStore::Touch(const std::string& section, const std::string& key) {
    if (changes_) changes_->teamEntries.emplace(section, key);
}

// Makes the section if it is missing or not an object, and records only that making. Changes to
// entries inside it are for the caller to record.
Hashtable& TeamStore::SectionOf(const std::string& name) {
    if (!document_.Find(name) || !document_.Find(name)->AsObject()) {
        document_.Set(name, Value(Hashtable{}));
        Touch("", name);
    }
    return *document_.Find(name)->AsObject();
}

Hashtable& TeamStore::Teams() {
    return SectionOf("teams");
}

Hashtable& TeamStore::MemberOf() {
    return SectionOf("memberOf");
}

// Touches the chat only when it has to create it. Whoever adds, cuts or rewrites lines through the
// returned reference must call Touch for the team as well, as the callers below do.
ArrayList& TeamStore::ChatOf(const std::string& teamId) {
    Hashtable& chats = SectionOf("chats");
    if (!chats.Find(teamId) || !chats.Find(teamId)->AsArray()) {
        chats.Set(teamId, Value(ArrayList{}));
        Touch("chats", teamId);
    }
    return *chats.Find(teamId)->AsArray();
}

// Gives null for an empty or unknown id and for a record that is not an object. The pointer leads
// into the document, so it must not be used once the team is removed.
Hashtable* TeamStore::TeamById(const std::string& teamId) {
    Value* team = teamId.empty() ? nullptr : Teams().Find(teamId);
    return team ? team->AsObject() : nullptr;
}

// Returns copies, so the caller may keep them after the team changes. Bots are told from players
// by the "bot-" prefix of their id alone.
std::vector<Hashtable> TeamStore::BotMembersOf(const std::string& teamId) {
    std::vector<Hashtable> bots;
    const Hashtable* team = TeamById(teamId);
    const Value* members = team ? team->Find("members") : nullptr;
    if (!members || !members->AsArray()) return bots;
    for (const Value& member : *members->AsArray())
        if (const Hashtable* record = member.AsObject(); record && Text(*record, "_id").rfind("bot-", 0) == 0)
            bots.push_back(*record);
    return bots;
}

// No value means that the profile is not a member of the team now. A member whose record has no
// stay mark gives an empty text instead, so the two cases can be told apart.
std::optional<std::string> TeamStore::MemberStay(const std::string& teamId, const std::string& profileId) {
    const Hashtable* team = TeamById(teamId);
    const Value* members = team ? team->Find("members") : nullptr;
    if (!members || !members->AsArray()) return std::nullopt;
    for (const Value& member : *members->AsArray())
        if (const Hashtable* record = member.AsObject(); record && Text(*record, "_id") == profileId)
            return Text(*record, "stay");
    return std::nullopt;
}

// Reads the index, not the member lists, so it needs no search through the teams. That is why each
// change of a member list has to write the index too.
std::string TeamStore::TeamIdOf(const std::string& profileId) {
    const Value* id = MemberOf().Find(profileId);
    return id && id->AsString() ? *id->AsString() : std::string();
}

// The sender is stored as a member record of this moment, so the line still shows its author after
// that member has left. The trigger is what tells one kind of system line from another.
void TeamStore::SystemMessage(const std::string& teamId, const Hashtable& sender,
                              const std::string& trigger) {
    Touch("chats", teamId);
    ChatOf(teamId).push_back(Value(Hashtable{{"_id", Value(nextId_("message"))},
                                             {"type", Value(std::string("system"))},
                                             {"meta", Value(Hashtable{{"trigger", Value(trigger)}})},
                                             {"sender", Value(MemberRecord(sender))},
                                             {"createdAt", Value(IsoStamp(now_))}}));
}

// The input has whole seconds, so the three fraction digits are always zeros. OnlineCount parses
// these stamps again.
std::string TeamStore::IsoStamp(std::int64_t unixSeconds) {
    return System::DateTime::FromUnixTimeSeconds(unixSeconds).ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
}

namespace {

const char* const BotLines[] = {"Morning, team!",         "Who needs lives?",    "That level was tough",
                                "Great score yesterday!", "Almost at the chest", "Anyone stuck on a level?",
                                "Thanks for the life!",   "Good luck today",     "Back after lunch"};

bool IsBot(const Hashtable& member) {
    return Text(member, "_id").starts_with("bot-");
}

} // namespace

// Brings the bots' side of the chat up to date when a member reads it; nothing runs between reads.
// Time is cut into slots of BotChatSeconds, and each slot brings at most one line, however many
// members read the chat in it.
void TeamStore::BotActivity(const std::string& teamId, const std::string& me) {
    Hashtable* team = TeamById(teamId);
    if (!team) return;
    std::vector<const Hashtable*> bots;
    if (const Value* members = team->Find("members"); members && members->AsArray())
        for (const Value& member : *members->AsArray())
            if (member.AsObject() && IsBot(*member.AsObject())) bots.push_back(member.AsObject());
    Hashtable& ofTeam = Section(SectionOf("botActivity"), teamId);
    Touch("botActivity", teamId);
    const std::int64_t slot = now_ / BotChatSeconds;
    // The first read of a team starts the clock: no burst of lines for the time before it.
    const std::int64_t last = ofTeam.Find("chatSlot") ? NumberOf(ofTeam, "chatSlot") : slot;
    // On the first read `last` equals `slot`, so `from` lies after `slot` and the loop does not
    // run.
    if (!bots.empty()) {
        // Takes up after the last slot handled, but goes back at most BotLinesPerRead slots, so a
        // chat left alone for long gets a few recent lines and not one for each slot missed.
        const std::int64_t from = std::max(last + 1, slot - static_cast<std::int64_t>(BotLinesPerRead) + 1);
        for (std::int64_t s = from; s <= slot; ++s) {
            const Hashtable& bot =
                *bots[static_cast<std::size_t>(s % static_cast<std::int64_t>(bots.size()))];
            Touch("chats", teamId);
            // A line is dated at the start of its slot, not at the time of the read, so lines
            // added together still show the spacing between them.
            ChatOf(teamId).push_back(Value(Hashtable{
                {"_id", Value(nextId_("message"))},
                {"type", Value(std::string("text"))},
                {"text", Value(std::string(BotLines[s % static_cast<std::int64_t>(std::size(BotLines))]))},
                {"sender", Value(MemberRecord(bot))},
                {"createdAt", Value(IsoStamp(s * BotChatSeconds))}}));
        }
    }
    // Written even when the team has no bots, so bots never speak for slots from before they were
    // there.
    ofTeam.Set("chatSlot", Value(slot));

    // A closed team of the player's hears once from a bot that would like to join; the request
    // waits for the owner's answer.
    if (Text(*team, "owner") == me && Text(*team, "type") == "closed" && !ofTeam.Find("joinAsked")) {
        // Marked before the asker is checked, so the question comes up once per team whether or
        // not a request is made.
        ofTeam.Set("joinAsked", Value(true));
        // Numbers from 900 up keep the asker well apart from the seeded players, which use 0 to
        // 53. With four teams it is bot 904, "Yara 76". The index check that follows leaves out a
        // bot that is already in a team.
        Hashtable asker = Bot(900 + static_cast<int>(Teams().size()), 40, 120);
        if (TeamIdOf(Text(asker, "_id")).empty())
            ListOf(teamId, "joinRequests")
                .push_back(Value(Hashtable{{"_id", Value(nextId_("join"))},
                                           {"createdAt", Value(IsoStamp(now_))},
                                           {"profile", Value(MemberRecord(asker))}}));
    }
}

std::int64_t TeamStore::OnlineCount(const std::string& teamId, const std::string& me) {
    // The player, and every other member whose line is of the last five minutes: a team mate's
    // too (a joining mate's line says it joined), where only the bots' counted and the chat said
    // "Online 1/1" beside a mate that had just joined.
    std::set<std::string> members, online;
    // Gathers the current members first, so a line by someone who has since left does not count as
    // online.
    if (const Hashtable* team = TeamById(teamId))
        if (const Value* list = team->Find("members"); list && list->AsArray())
            for (const Value& member : *list->AsArray())
                if (member.AsObject()) members.insert(Text(*member.AsObject(), "_id"));
    const ArrayList& chat = ChatOf(teamId);
    for (const Value& message : chat) {
        const Hashtable* m = message.AsObject();
        const Value* sender = m ? m->Find("sender") : nullptr;
        const Value* at = m ? m->Find("createdAt") : nullptr;
        if (!sender || !sender->AsObject() || !at || !at->AsString()) continue;
        // Only times kept as text are looked at here. The chat/get path turns times kept as
        // seconds into text before it asks for this count.
        const auto when =
            System::DateTime::TryParse(*at->AsString(), System::DateTimeStyles::AdjustToUniversal);
        const std::string id = Text(*sender->AsObject(), "_id");
        // Ids go into a set, so a mate with several recent lines counts once. If one mate wrote
        // 100 seconds ago and another 400, the count is 2: the caller and the first mate.
        if (when && System::DateTime::FromUnixTimeSeconds(now_ - 300) < *when && id != me &&
            members.count(id))
            online.insert(id);
    }
    return 1 + static_cast<std::int64_t>(online.size());
}

// Adds the profile at the end of the list, so members stay in the order they joined, which
// RemoveMember relies on when it picks a new owner. The caller must have checked that the profile
// is in no other team: the index holds one team per profile and is overwritten here. The team must
// already be stored and carry its "_id".
void TeamStore::AddMember(Hashtable& team, const Hashtable& profile) {
    Value* members = team.Find("members");
    if (!members || !members->AsArray()) {
        team.Set("members", Value(ArrayList{}));
        members = team.Find("members");
    }
    // This stay in the team, told apart from the member's earlier ones (a leave and a join back
    // within one second too): a team event's row entered in an earlier stay is no longer the
    // team's to pay.
    Hashtable member = MemberRecord(profile);
    member.Set("stay", Value(nextId_("stay")));
    members->AsArray()->push_back(Value(std::move(member)));
    team.Set("membersCount", Value(static_cast<std::int64_t>(members->AsArray()->size())));
    const std::string teamId = Text(team, "_id");
    // Records the team and index entries. Because of this, create can store a new team without a
    // Touch of its own.
    Touch("teams", teamId);
    Touch("memberOf", Text(profile, "_id"));
    MemberOf().Set(Text(profile, "_id"), Value(teamId));
    SystemMessage(teamId, profile, "profile-added");
}

// Returns false, with nothing changed, if the team or the member is not found. A caller that holds
// a pointer to the team must not use it afterwards, since removing the last member removes the
// team.
bool TeamStore::RemoveMember(const std::string& teamId, const std::string& profileId,
                             const std::string& reason) {
    Hashtable* team = TeamById(teamId);
    if (!team) return false;
    ArrayList* members = team->Find("members") ? team->Find("members")->AsArray() : nullptr;
    if (!members) return false;
    auto it = std::find_if(members->begin(), members->end(), [&](const Value& m) {
        return m.AsObject() && Text(*m.AsObject(), "_id") == profileId;
    });
    if (it == members->end()) return false;
    Touch("teams", teamId);
    Touch("memberOf", profileId);
    // Copied before the erase, because the system line about the leaving needs the record that the
    // erase destroys.
    const Hashtable leaver = *it->AsObject();
    members->erase(it);
    team->Set("membersCount", Value(static_cast<std::int64_t>(members->size())));
    MemberOf().Remove(profileId);
    SystemMessage(teamId, leaver, reason);
    // An owner who leaves hands the team to the next member; an empty team is gone.
    if (members->empty()) {
        Teams().Remove(teamId);
    } else if (Text(*team, "owner") == profileId && (*members)[0].AsObject()) {
        // After the erase, the first member is the one who has been in the team longest.
        team->Set("owner", Value(Text(*(*members)[0].AsObject(), "_id")));
    }
    return true;
}

// Touches the team's requests on every call, even for a mere read: the list may be made here, and
// the returned reference lets the caller change it without a further Touch.
ArrayList& TeamStore::ListOf(const std::string& teamId, const char* kind) {
    Touch("requests", teamId);
    return ListIn(Section(SectionOf("requests"), teamId), kind);
}

// Lists are kept by the invited player's profile id, not by team. As with ListOf, the entry is
// recorded as changed on each call.
ArrayList& TeamStore::InvitesOf(const std::string& profileId) {
    Touch("invites", profileId);
    return ListIn(SectionOf("invites"), profileId);
}

// Looks for the freshest source first: the caller's own profile, then the profile the callback
// finds, and last the score in the member record. A member for whom no profile is found therefore
// keeps the stored score.
std::int64_t TeamStore::ScoreOf(const Hashtable& member, const Hashtable& caller) const {
    const std::string id = Text(member, "_id");
    if (!id.empty() && id == Text(caller, "_id")) return PlayScore(caller);
    if (const Hashtable* profile = profileOf_ && !id.empty() ? profileOf_(id) : nullptr)
        return PlayScore(*profile);
    return NumberOf(member, "score");
}

// Works on a copy, so the stored team keeps the records made at joining. A team without a member
// list comes back as it is, its stored score included.
Hashtable TeamStore::WithLiveScores(Hashtable team, const Hashtable& caller) const {
    Value* members = team.Find("members");
    if (!members || !members->AsArray()) return team;
    std::int64_t total = 0;
    for (Value& member : *members->AsArray())
        if (Hashtable* record = member.AsObject()) {
            // The member as its profile is now: the record made at joining kept the level (and the
            // name) the member had then.
            const std::string id = Text(*record, "_id");
            const Hashtable* profile = !id.empty() && id == Text(caller, "_id") ? &caller
                                       : profileOf_ && !id.empty()              ? profileOf_(id)
                                                                                : nullptr;
            // A field the profile lacks keeps the value of the member record, so a sparse profile
            // cannot blank out a name or an avatar.
            if (profile != nullptr)
                for (const char* key : {"userName", "avatar", "country", "publicData", "lastActiveAt"})
                    if (const Value* v = profile->Find(key)) record->Set(key, *v);
            const std::int64_t score = ScoreOf(*record, caller);
            record->Set("score", Value(score));
            total += score;
        }
    // The team's score is its members' (as the leaderboard ranks it).
    team.Set("score", Value(total));
    return team;
}

// Cuts a team down to the fields the client named. Without a list, or with an empty one, the whole
// team is returned. The "_id" is always included, and names the team does not have are left out
// rather than sent as null.
Hashtable TeamStore::Projected(const Hashtable& team, const Value* fields) const {
    if (!fields || !fields->AsArray() || fields->AsArray()->empty()) return team;
    Hashtable projected;
    projected.Set("_id", Value(Text(team, "_id")));
    for (const Value& field : *fields->AsArray())
        if (field.AsString())
            if (const Value* v = team.Find(*field.AsString())) projected.Set(*field.AsString(), *v);
    return projected;
}

// Looks for the presence of the "teams" table, not for teams in it: once every team has been
// removed, the empty table stays and nothing is seeded again. It has to run before anything calls
// Teams(), which would create the table and so prevent the seeding.
void TeamStore::SeedIfEmpty() {
    if (document_.Find("teams")) return;
    if (changes_) changes_->teams = true;
    struct Seed {
        const char* name;
        const char* type;
        std::int64_t requiredLevel;
        int members;
        // A banner of the game's own banner content, so every seeded team shows its shield.
        const char* banner;
    };
    const std::vector<Seed> seeds{{"Harbour Otters", "open", 0, 5, "t"},
                                  {"Lantern Keepers", "open", 20, 12, "o"},
                                  {"Quiet Herons", "closed", 50, 29, "p"},
                                  {"Tidepool Crew", "open", 10, 8, "g"}};
    // One counter runs across all the seeds, so no bot is in two teams: the first team takes 0 to
    // 4, the second 5 to 16, the third 17 to 45 and the last 46 to 53.
    int bot = 0;
    for (const Seed& seed : seeds) {
        const std::string id = nextId_("team");
        Hashtable team{{"_id", Value(id)},
                       {"name", Value(std::string(seed.name))},
                       {"description", Value(std::string("A team of the local server"))},
                       {"banner", Value(std::string(seed.banner))},
                       {"type", Value(std::string(seed.type))},
                       {"requiredLevel", Value(seed.requiredLevel)},
                       {"country", Value(std::string("DE"))},
                       {"members", Value(ArrayList{})},
                       {"membersCount", Value(std::int64_t{0})},
                       {"score", Value(std::int64_t{0})},
                       {"helps", Value(std::int64_t{0})}};
        // Stored before members are added, because AddMember works on the stored team. The
        // reference is fetched afresh, since the local record has been moved from.
        Teams().Set(id, Value(std::move(team)));
        Hashtable& stored = *TeamById(id);
        std::int64_t total = 0;
        for (int i = 0; i < seed.members; ++i, ++bot) {
            // Spreads the scores between 40 and 939 without a random source: bot 0 gets 40 and bot
            // 30 gets 40 + 1110 % 900 = 250.
            const std::int64_t score = 40 + (bot * 37) % 900;
            total += score;
            AddMember(stored, Bot(bot, seed.requiredLevel + (bot % 40), score));
        }
        stored.Set("score", Value(total));
        // The counter already stands past this team's last bot, so subtracting the member count
        // gives its first: after the second team, 17 - 12 = 5, hence "bot-5".
        stored.Set("owner", Value(std::string("bot-") + std::to_string(bot - seed.members)));
        ArrayList& chat = ChatOf(id);
        // Comes after the joining lines that AddMember wrote, so the welcome is the newest line of
        // a seeded chat. Its sender is the first member, who is also the owner.
        chat.push_back(Value(
            Hashtable{{"_id", Value(nextId_("message"))},
                      {"type", Value(std::string("text"))},
                      {"text", Value(std::string("Welcome to ") + seed.name)},
                      {"sender", Value(MemberRecord(*(*stored.Find("members")->AsArray())[0].AsObject()))},
                      {"createdAt", Value(IsoStamp(now_))}}));
    }
}

// Runs one request from start to end. The caller's profile id is the identity for all paths, and
// the caller's team is looked up once, here. `myTeam` is null for a player without a team, so each
// path that needs one tests it first.
Answer TeamStore::Handle(const std::string& path, const Hashtable& body, const Hashtable& caller) {
    SeedIfEmpty();
    const std::string me = Text(caller, "_id");
    if (me.empty()) return Refuse(-19, "No profile for this device");
    const std::string myTeamId = TeamIdOf(me);
    Hashtable* myTeam = TeamById(myTeamId);

    if (path == "/team/v1/get") {
        const Value* teamIdValue = body.Find("teamId");
        // Only a text counts as a given id; without one, the caller's own team is meant. An empty
        // text is taken as given and finds no team.
        const std::string teamId =
            teamIdValue && teamIdValue->AsString() ? *teamIdValue->AsString() : myTeamId;
        Hashtable* team = TeamById(teamId);
        if (!team) {
            // A team of the leaderboard's own rows: the record the leaderboard listed, with members
            // of our own, so a tap on its row opens its about view.
            if (const auto seeded = LeaderboardTeamById(teamId))
                return Ok(Hashtable{{"team", Value(Projected(*seeded, body.Find("fields")))}});
            // An unknown team is a success with an empty result, not a refusal, so asking for
            // one's own team without having one is no error.
            return Ok();
        }
        return Ok(Hashtable{{"team", Value(Projected(WithLiveScores(*team, caller), body.Find("fields")))}});
    }
    if (path == "/team/v1/create") {
        if (myTeam) return Refuse(-18, "Profile is already part of a team");
        const Hashtable* given = body.Find("team") ? body.Find("team")->AsObject() : nullptr;
        if (!given || Text(*given, "name").empty()) return Refuse(-7, "A team needs a name");
        const std::string id = nextId_("team");
        // Each field is read and normalised by itself, so extra keys in the body are dropped. Any
        // type but "closed" becomes "open", and a negative level requirement becomes 0. The member
        // count is not set here: AddMember writes it for the founder.
        Hashtable team{
            {"_id", Value(id)},
            {"name", Value(Text(*given, "name").substr(0, BackendService::MaxTextLength))},
            {"description", Value(Text(*given, "description").substr(0, BackendService::MaxTextLength))},
            {"banner", Value(Text(*given, "banner"))},
            {"type", Value(Text(*given, "type") == "closed" ? std::string("closed") : std::string("open"))},
            {"requiredLevel", Value(std::max<std::int64_t>(0, NumberOf(*given, "requiredLevel")))},
            {"owner", Value(me)},
            {"country", Value(Text(caller, "country"))},
            {"members", Value(ArrayList{})},
            {"score", Value(std::int64_t{0})},
            {"helps", Value(std::int64_t{0})}};
        Teams().Set(id, Value(std::move(team)));
        AddMember(*TeamById(id), caller);
        return Ok(Hashtable{{"team", Value(Hashtable{{"_id", Value(id)}})}});
    }
    if (path == "/team/v1/join") {
        Hashtable* team = TeamById(Text(body, "teamId"));
        if (!team) return Refuse(-7, "No such team");
        // Tested before the closed type, so a player who is already in a team is told that, even
        // when the team asked for is closed.
        if (Answer refused; CannotJoin(*team, caller, myTeam != nullptr, refused)) return refused;
        if (Text(*team, "type") == "closed") return Refuse(-18, "The team is closed");
        AddMember(*team, caller);
        return Ok();
    }
    if (path == "/team/v1/leave") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        // May hand the team to another owner or remove it altogether, so `myTeam` is not used
        // after this.
        RemoveMember(myTeamId, me, "profile-removed");
        return Ok();
    }
    if (path == "/team/v1/remove-member") {
        if (!myTeam || Text(*myTeam, "owner") != me) return Refuse(-18, "Only the owner removes members");
        if (!RemoveMember(myTeamId, Text(body, "profileId"), "profile-removed"))
            return Refuse(-7, "No such member");
        return Ok();
    }
    if (path == "/team/v1/settings/patch") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        // The patch is merged into a copy of the old settings, so keys it does not mention
        // survive. Additions come before removals, and a key listed in both ends up removed.
        Hashtable settings;
        if (const Value* old = myTeam->Find("settings"); old && old->AsObject()) settings = *old->AsObject();
        if (const Value* set = body.Find("set"); set && set->AsObject())
            for (const auto& [key, value] : *set->AsObject())
                settings.Set(key, value);
        if (const Value* unset = body.Find("unset"); unset && unset->AsObject())
            for (const auto& [key, value] : *unset->AsObject())
                settings.Remove(key);
        Touch("teams", myTeamId);
        myTeam->Set("settings", Value(settings));
        return Ok(Hashtable{{"settings", Value(std::move(settings))}});
    }
    if (path == "/team/v1/search") {
        const Hashtable* filters = body.Find("filters") ? body.Find("filters")->AsObject() : nullptr;
        // Without maxResults the largest answer is given. Values outside 0 to MaxSearchResults are
        // pulled into that range before the cast, which would turn a negative number into a huge
        // one.
        const std::size_t wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(NumberOf(body, "maxResults", MaxSearchResults), 0, MaxSearchResults));
        ArrayList found;
        // Goes through the separate team table when one was supplied, and through the document's
        // own otherwise. All matches are gathered before sorting; cutting earlier would return the
        // first ones found instead of the best by the sort field.
        for (const auto& [id, value] : teamsRead_ ? *teamsRead_ : Teams()) {
            const Hashtable* team = value.AsObject();
            if (!team) continue;
            if (filters) {
                if (filters->Find("maxRequiredLevel") &&
                    NumberOf(*team, "requiredLevel") > NumberOf(*filters, "maxRequiredLevel"))
                    continue;
                // Only an explicit false filters here, leaving out teams that have no room. True,
                // or no value, lets full teams through as well.
                const Value* full = filters->Find("full");
                if (full && full->As<bool>() && !*full->As<bool>() &&
                    NumberOf(*team, "membersCount") >= MaxMembers)
                    continue;
                if (!Text(*filters, "type").empty() && Text(*filters, "type") != Text(*team, "type"))
                    continue;
                // A name matches anywhere inside the team's name and without regard to case:
                // "otter" finds "Harbour Otters". An empty filter name matches all teams.
                const std::string name = FoldCase(Text(*filters, "name"));
                if (!name.empty() && FoldCase(Text(*team, "name")).find(name) == std::string::npos) continue;
            }
            found.push_back(value);
        }
        SortTeams(found, Text(body, "sortField"),
                  body.Find("descending") && body.Find("descending")->As<bool>() &&
                      *body.Find("descending")->As<bool>());
        if (found.size() > wanted) found.resize(wanted);
        return Ok(Hashtable{{"teams", Value(std::move(found))}});
    }
    if (path == "/team/v1/leaderboard/get" || path == "/team/v1/profile-leaderboard/get") {
        // The same bounds as for a search. They also keep the seeded places below the limit up to
        // which LeaderboardTeamById can open a row.
        const std::size_t wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(NumberOf(body, "maxResults", MaxSearchResults), 0, MaxSearchResults));
        const bool teams = path == "/team/v1/leaderboard/get";
        // The empty country is the world's leaderboard.
        const std::string country = Text(body, "country");
        const auto inSelection = [&](const Hashtable& record) {
            return country.empty() || Text(record, "country") == country;
        };
        std::vector<std::pair<std::int64_t, Value>> rows;
        // A team ranks by its members' scores, each as its play has raised it.
        const auto teamScore = [&](const Hashtable& team) {
            // Adds up ScoreOf over the members without touching the stored team. A team that has
            // no member list falls back on its stored score.
            const Value* members = team.Find("members");
            if (!members || !members->AsArray()) return NumberOf(team, "score");
            std::int64_t total = 0;
            for (const Value& member : *members->AsArray())
                if (const Hashtable* record = member.AsObject()) total += ScoreOf(*record, caller);
            return total;
        };
        if (teams) {
            for (const auto& [id, value] : teamsRead_ ? *teamsRead_ : Teams())
                if (const Hashtable* team = value.AsObject(); team && inSelection(*team)) {
                    Hashtable row = WithLiveScores(*team, caller);
                    const std::int64_t score = teamScore(*team);
                    row.Set("score", Value(score));
                    rows.emplace_back(score, Value(std::move(row)));
                }
        } else {
            // The player's own row, where its play puts it: its profile as it is now (the avatar
            // it chose since joining), with its team's helps and its team.
            Hashtable own = MemberRecord(caller);
            // MemberRecord took "helps" from the profile. The count kept in the team's member
            // record replaces it for a player in a team.
            if (myTeam)
                if (const Value* members = myTeam->Find("members"); members && members->AsArray())
                    for (const Value& member : *members->AsArray())
                        if (member.AsObject() && Text(*member.AsObject(), "_id") == me)
                            own.Set("helps", Value(std::int64_t{NumberOf(*member.AsObject(), "helps")}));
            const std::int64_t score = PlayScore(caller);
            own.Set("score", Value(score));
            Hashtable row{{"profile", Value(own)}};
            if (myTeam) {
                Hashtable team = Projected(WithLiveScores(*myTeam, caller), nullptr);
                team.Set("score", Value(teamScore(*myTeam)));
                row.Set("team", Value(std::move(team)));
            }
            rows.emplace_back(score, Value(std::move(row)));
        }
        // Rows of our own fill every selection, the same ones on every call.
        for (std::size_t i = 0; rows.size() < wanted; ++i) {
            // Stored rows come first and seeds fill the rest: with four teams and 50 rows wanted,
            // the seeds take places 0 to 45. Their number falls as stored teams are added, but a
            // given place keeps its row.
            const auto [score, record] = LeaderboardSeed(teams, country, static_cast<int>(i));
            rows.emplace_back(score, teams ? Value(record) : Value(Hashtable{{"profile", Value(record)}}));
        }
        // Highest score first. The sort is stable and real rows were added before seeded ones, so
        // on a tie the real team or player stands above the seed.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        ArrayList list;
        // When more rows than wanted were stored, the cut comes after the sort and drops the
        // lowest.
        for (std::size_t i = 0; i < rows.size() && i < wanted; ++i)
            list.push_back(std::move(rows[i].second));
        return Ok(Hashtable{{teams ? "teams" : "profiles", Value(std::move(list))}});
    }
    if (path == "/team/v1/chat/get") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        // Runs before the chat is read, so that the lines the bots write now are part of this
        // answer.
        BotActivity(myTeamId, me);
        ArrayList& chat = ChatOf(myTeamId);
        // Lines are added in several places, and system and bot lines are added without a cut of
        // their own. This trims the oldest ones whenever the chat is read.
        if (chat.size() > MaxChatLines) {
            Touch("chats", myTeamId);
            chat.erase(chat.begin(), chat.end() - static_cast<std::ptrdiff_t>(MaxChatLines));
        }
        // Lines kept by an older data folder carry their time as seconds.
        for (Value& message : chat)
            if (Hashtable* m = message.AsObject();
                m && m->Find("createdAt") && m->Find("createdAt")->AsFiniteNumber()) {
                // Unlike adding a line, this rewrites lines already stored, so the team is entered
                // in chatsEdited as well as being touched. It happens once per line, since the
                // result is a text.
                m->Set("createdAt",
                       Value(IsoStamp(static_cast<std::int64_t>(*m->Find("createdAt")->AsFiniteNumber()))));
                Touch("chats", myTeamId);
                if (changes_) changes_->chatsEdited.insert(myTeamId);
            }
        const std::string since = Text(body, "lastReceivedMessageId");
        ArrayList messages;
        bool after = since.empty();
        // Collects what follows the last line the client has. With lines a, b, c and b as the last
        // received, only c is sent; with c as the last, the list is empty and no full refresh is
        // needed. The match is tested after the push so that the known line is not repeated.
        for (const Value& message : chat) {
            if (after) messages.push_back(message);
            if (!after && message.AsObject() && Text(*message.AsObject(), "_id") == since) after = true;
        }
        // An id the server no longer knows asks for the whole chat again.
        bool full = since.empty() || !after;
        if (!after) messages = chat;
        // The client's limit can only lower the server's bound, and one below 1 is ignored. It is
        // capped at a million as a floating-point number first, because converting a value too
        // large for the integer type is undefined.
        std::size_t bound = MaxChatAnswerLines;
        if (const Value* limit = body.Find("limit");
            limit && limit->AsFiniteNumber() && *limit->AsFiniteNumber() >= 1)
            bound = std::min(bound, static_cast<std::size_t>(std::min(*limit->AsFiniteNumber(), 1e6)));
        if (messages.size() > bound) {
            // The latest lines, replacing what the client holds: it cannot join them to its own.
            messages.erase(messages.begin(), messages.end() - static_cast<std::ptrdiff_t>(bound));
            full = true;
        }
        // The lists are copied into the answer. Only life requests are rewritten on the way,
        // through RequestsForTheGame; the others go out as stored.
        return Ok(Hashtable{
            {"messages", Value(std::move(messages))},
            {"lifeRequests", Value(RequestsForTheGame(ListOf(myTeamId, "lifeRequests"), "receivedLives"))},
            {"tierHelpRequests", Value(ListOf(myTeamId, "tierHelpRequests"))},
            {"levelHelpRequests", Value(ListOf(myTeamId, "levelHelpRequests"))},
            {"claimableGifts", Value(ListOf(myTeamId, "gifts"))},
            {"fullRefresh", Value(full)},
            {"onlineMembersCount", Value(OnlineCount(myTeamId, me))}});
    }
    if (path == "/team/v1/chat/send") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        const std::string text = Text(body, "text").substr(0, BackendService::MaxTextLength);
        if (text.empty()) return Refuse(-7, "An empty message");
        Touch("chats", myTeamId);
        ArrayList& chat = ChatOf(myTeamId);
        chat.push_back(Value(Hashtable{{"_id", Value(nextId_("message"))},
                                       {"type", Value(std::string("text"))},
                                       {"text", Value(text)},
                                       {"sender", Value(MemberRecord(caller))},
                                       {"createdAt", Value(IsoStamp(now_))}}));
        // The line just written is at the end and the cut takes from the front, so the new message
        // always stays.
        if (chat.size() > MaxChatLines)
            chat.erase(chat.begin(), chat.end() - static_cast<std::ptrdiff_t>(MaxChatLines));
        return Ok();
    }
    if (path == "/team/v1/update") {
        if (!myTeam || Text(*myTeam, "owner") != me) return Refuse(-18, "Only the owner edits the team");
        const Hashtable* given = body.Find("team") ? body.Find("team")->AsObject() : nullptr;
        if (!given || Text(*given, "name").empty()) return Refuse(-7, "A team needs a name");
        // Replaces the editable fields as a whole, with the same normalising as create: a
        // description missing from the body becomes empty, not the old one. Members, owner, score
        // and settings are left alone.
        Touch("teams", myTeamId);
        myTeam->Set("name", Value(Text(*given, "name").substr(0, BackendService::MaxTextLength)));
        myTeam->Set("description",
                    Value(Text(*given, "description").substr(0, BackendService::MaxTextLength)));
        myTeam->Set("banner", Value(Text(*given, "banner")));
        myTeam->Set("type",
                    Value(Text(*given, "type") == "closed" ? std::string("closed") : std::string("open")));
        myTeam->Set("requiredLevel", Value(std::max<std::int64_t>(0, NumberOf(*given, "requiredLevel"))));
        return Ok();
    }
    bool handled = false;
    Answer answer = HandleRequests(path, body, caller, handled);
    if (handled) return answer;
    // The team's remaining calls (get-by-member, change-owner) are taken and change nothing.
    return Ok();
}

// Returns inbox items for the lives given to this player's requests since the last call, and lets
// the bots give theirs. Each life is marked as delivered while its item is made, so it is returned
// by one call only: a caller that drops the result loses the lives.
std::vector<Hashtable> TeamStore::LivesToDeliver(const std::string& profileId) {
    std::vector<Hashtable> lives;
    const std::string teamId = TeamIdOf(profileId);
    Hashtable* team = TeamById(teamId);
    if (!team || profileId.empty()) return lives;
    std::vector<Hashtable> bots;
    if (const Value* members = team->Find("members"); members && members->AsArray())
        for (const Value& member : *members->AsArray())
            if (member.AsObject() && Text(*member.AsObject(), "_id").starts_with("bot-"))
                bots.push_back(*member.AsObject());
    const std::string date = System::DateTime::FromUnixTimeSeconds(now_).ToString();
    // Cuts the giver down to id, name and avatar, so inbox items do not carry a whole member
    // record. Every item gets an id of its own.
    const auto item = [&](const Hashtable& giver) {
        Hashtable sender{{"_id", Value(Text(giver, "_id"))}, {"userName", Value(Text(giver, "userName"))}};
        if (const Value* avatar = giver.Find("avatar")) sender.Set("avatar", *avatar);
        return Hashtable{{"_id", Value(nextId_("inbox"))},
                         {"type", Value(std::string("life"))},
                         {"recipient", Value(profileId)},
                         {"sender", Value(std::move(sender))}};
    };
    for (Value& entry : ListOf(teamId, "lifeRequests")) {
        Hashtable* request = entry.AsObject();
        if (!request || ProfileIdOf(*request) != profileId) continue;
        ArrayList& received = ListIn(*request, "receivedLives");
        // A team mate's life reaches the asker's inbox once. A bot's life became an item when it
        // was given, also in a state kept from before gifts were marked.
        for (Value& given : received) {
            Hashtable* gift = given.AsObject();
            if (!gift || gift->Find("delivered")) continue;
            // Marked before the giver is looked at, so a bot's gift found unmarked is closed
            // without a second item.
            gift->Set("delivered", Value(true));
            const Value* giver = gift->Find("sender");
            if (giver && giver->AsObject() && !Text(*giver->AsObject(), "_id").starts_with("bot-"))
                lives.push_back(item(*giver->AsObject()));
        }
        // Bots need the request's age. If its time cannot be read they are skipped, while the team
        // mates' lives collected above are still delivered.
        const auto created = System::DateTime::TryParse(Text(*request, "createdAt"));
        if (!created) continue;
        const std::int64_t age = now_ - created->ToUnixTimeSeconds();
        const std::int64_t amount = NumberOf(*request, "amount", 1);
        // Bots give one after another, each a further BotLifeDelaySeconds after the request. For
        // an amount of 3 and a call two and a half delays later, the first two bots give and the
        // third has to wait.
        for (std::size_t n = 0; n < bots.size(); ++n) {
            // Team mates' lives are in the same list, so the bots only fill up what is still
            // missing.
            if (static_cast<std::int64_t>(received.size()) >= amount) break;
            // The wait grows with each bot, so once one is too early, all after it are too and the
            // loop can stop. A bot that gave on an earlier call is merely passed over, so the next
            // one gets its turn.
            if (age < BotLifeDelaySeconds * static_cast<std::int64_t>(n + 1)) break;
            const Hashtable& bot = bots[n];
            if (AlreadyGave(*request, "receivedLives", "sender", Text(bot, "_id"))) continue;
            received.push_back(Value(
                Hashtable{{"sender", Value(bot)}, {"sendDate", Value(date)}, {"delivered", Value(true)}}));
            lives.push_back(item(bot));
        }
    }
    return lives;
}

// One call of HandleRequests: who makes it, the caller's team, and when.
struct TeamStore::RequestCall {
    // The first three are references to HandleRequests' own arguments, so a call record is only
    // good while that request runs. `myTeam` is null for a player without a team, and the handlers
    // for invites and join requests test it themselves.
    const std::string& path;
    const Hashtable& body;
    const Hashtable& caller;
    std::string me, myTeamId;
    Hashtable* myTeam;
    std::string date;

    // Only id and name are copied, so an invite or gift does not drag the member list along. It
    // shows the name the team had when the record was made.
    Value TeamRecord(const Hashtable& team) const {
        return Value(Hashtable{{"_id", Value(Text(team, "_id"))}, {"name", Value(Text(team, "name"))}});
    }
};

Answer TeamStore::HandleRequests(const std::string& path, const Hashtable& body, const Hashtable& caller,
                                 bool& handled) {
    // Assumed from the start, and taken back only for a path that none of the groups knows. A
    // refusal therefore counts as handled and reaches the client, while Handle turns the unhandled
    // rest into an empty success.
    handled = true;
    const std::string me = Text(caller, "_id");
    const std::string myTeamId = TeamIdOf(me);
    const RequestCall call{path,
                           body,
                           caller,
                           me,
                           myTeamId,
                           TeamById(myTeamId),
                           System::DateTime::FromUnixTimeSeconds(now_).ToString()};
    if (path == "/team/v1/invite/create" || path == "/team/v1/invite/get" ||
        path == "/team/v1/invite/accept" || path == "/team/v1/invite/reject")
        return AnswerInvite(call);
    if (path == "/team/v1/join/request" || path == "/team/v1/join/get" || path == "/team/v1/join/accept" ||
        path == "/team/v1/join/reject")
        return AnswerJoinRequest(call);
    // Counts the caller's invites and the join requests waiting in its team. It works without a
    // team too, in which case the second number is 0.
    if (path == "/team/v1/inbox/get-new-count") {
        return Ok(Hashtable{{"invites", Value(static_cast<std::int64_t>(InvitesOf(me).size()))},
                            {"joinRequests", Value(call.myTeam ? static_cast<std::int64_t>(
                                                                     ListOf(myTeamId, "joinRequests").size())
                                                               : std::int64_t{0})}});
    }

    // Everything below is between the members of one team.
    static const std::vector<std::string> teamOnly{"/team/v1/lives/request",
                                                   "/team/v1/lives/send",
                                                   "/team/v2/helps/request",
                                                   "/team/v2/helps/send",
                                                   "/team/v2/helps/claim",
                                                   "/team/v1/level-help/request",
                                                   "/team/v1/level-help/get-by-profile",
                                                   "/team/v1/level-help/attempt-update",
                                                   "/team/v1/level-help/claim",
                                                   "/team/v1/gift/share",
                                                   "/team/v1/gift/claim",
                                                   "/team/v1/chat/get-new-requests-count"};
    // Unknown paths leave here, before the team test, so a player without a team is not refused on
    // a path this method does not answer.
    if (std::find(teamOnly.begin(), teamOnly.end(), path) == teamOnly.end()) {
        handled = false;
        return Ok();
    }
    if (!call.myTeam) return Refuse(-18, "Not in a team");
    // The caller's record as it is now, stored in whatever the call creates: as the author of a
    // request or gift, or as the giver of a help.
    const Value sender(MemberRecord(caller));
    if (path.starts_with("/team/v1/lives/") || path.starts_with("/team/v2/helps/"))
        return AnswerTeamHelp(call, sender);
    // The lists are fetched one at a time and each is used up before the next is fetched. Fetching
    // can add a list to the same record, which may move those already there.
    ArrayList& levelHelps = ListOf(myTeamId, "levelHelpRequests");
    if (path.starts_with("/team/v1/level-help/")) return AnswerLevelHelp(call, sender, levelHelps);
    ArrayList& gifts = ListOf(myTeamId, "gifts");
    if (path.starts_with("/team/v1/gift/")) return AnswerGift(call, sender, gifts);
    return NewRequestsCount(call, gifts);
}

// Invites: addressed to a profile, answered by it.
Answer TeamStore::AnswerInvite(const RequestCall& call) {
    const std::string& path = call.path;
    const Hashtable& body = call.body;
    const Hashtable& caller = call.caller;
    const std::string& me = call.me;
    const std::string& myTeamId = call.myTeamId;
    Hashtable* myTeam = call.myTeam;
    if (path == "/team/v1/invite/create") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        const std::string invited = Text(body, "invitedProfileId");
        if (invited.empty() || invited == me) return Refuse(-7, "No one to invite");
        // An invite to no one would be kept for no one.
        if (!MayBeInvited(invited)) return Refuse(-7, "No such player");
        // The list belongs to the invited player. One open invite per team is enough: a second
        // one, from whichever member, is answered as a success and adds nothing.
        ArrayList& invites = InvitesOf(invited);
        for (const Value& invite : invites)
            if (invite.AsObject() && invite.AsObject()->Find("team") &&
                Text(*invite.AsObject()->Find("team")->AsObject(), "_id") == myTeamId)
                return Ok(); // invited once per team
        invites.push_back(Value(Hashtable{{"_id", Value(nextId_("invite"))},
                                          {"createdAt", Value(call.date)},
                                          {"inviter", Value(MemberRecord(caller))},
                                          {"team", call.TeamRecord(*myTeam)}}));
        return Ok();
    }
    if (path == "/team/v1/invite/get") return Ok(Hashtable{{"invites", Value(InvitesOf(me))}});
    // Accepted or rejected.
    ArrayList& invites = InvitesOf(me);
    auto it = FindById(invites, Text(body, "inviteId"));
    if (it == invites.end()) return Refuse(-7, "No such invite");
    // Read before the erase below, which destroys the invite these pointers lead into.
    const Value* teamValue = it->AsObject()->Find("team");
    const std::string teamId = teamValue && teamValue->AsObject() ? Text(*teamValue->AsObject(), "_id") : "";
    // The invite is used up by either answer, and before the team is looked at. An acceptance that
    // is then refused, say because the team is full, needs a new invite.
    invites.erase(it);
    if (path == "/team/v1/invite/reject") return Ok();
    Hashtable* team = TeamById(teamId);
    if (!team) return Refuse(-7, "The team is gone");
    if (Answer refused; CannotJoin(*team, caller, myTeam != nullptr, refused)) return refused;
    AddMember(*team, caller);
    return Ok(Hashtable{{"outcome", Value(std::string("joined"))}});
}

// Join requests: kept by the team until a member answers them.
Answer TeamStore::AnswerJoinRequest(const RequestCall& call) {
    const std::string& path = call.path;
    const Hashtable& body = call.body;
    const Hashtable& caller = call.caller;
    const std::string& me = call.me;
    const std::string& myTeamId = call.myTeamId;
    Hashtable* myTeam = call.myTeam;
    if (path == "/team/v1/join/request") {
        Hashtable* team = TeamById(Text(body, "teamId"));
        if (!team) return Refuse(-7, "No such team");
        if (Answer refused; CannotJoin(*team, caller, myTeam != nullptr, refused)) return refused;
        // Kept under the team that was asked, not the caller's own. A player can have requests
        // open with several teams, but only one with each.
        ArrayList& requests = ListOf(Text(*team, "_id"), "joinRequests");
        for (const Value& request : requests)
            if (request.AsObject() && ProfileIdOf(*request.AsObject()) == me)
                return Refuse(-18, "A request to join this team was already made");
        requests.push_back(Value(Hashtable{{"_id", Value(nextId_("join"))},
                                           {"createdAt", Value(call.date)},
                                           {"profile", Value(MemberRecord(caller))}}));
        return Ok();
    }
    if (path == "/team/v1/join/get") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        return Ok(Hashtable{{"joinRequests", Value(ListOf(myTeamId, "joinRequests"))}});
    }
    // Accepted or rejected.
    if (!myTeam) return Refuse(-18, "Not in a team");
    ArrayList& requests = ListOf(myTeamId, "joinRequests");
    auto it = FindById(requests, Text(body, "requestId"));
    if (it == requests.end()) return Refuse(-7, "No such join request");
    // A copy, since the erase that follows destroys the record and AddMember still needs the
    // profile.
    const Hashtable asker = *it->AsObject()->Find("profile")->AsObject();
    requests.erase(it);
    if (path == "/team/v1/join/reject") return Ok();
    // The asker may have joined another team since asking. Adding it here all the same would leave
    // it in two member lists with only one of them in the index.
    if (!TeamIdOf(Text(asker, "_id")).empty()) return Refuse(-18, "Profile is already part of a team");
    // Room is tested again because members may have come in since the request was made. The level
    // requirement is not.
    if (NumberOf(*myTeam, "membersCount") >= MaxMembers) return Refuse(-18, "Team is full");
    AddMember(*myTeam, asker);
    return Ok();
}

// A player has one open request of a kind: a new one replaces it.
Value TeamStore::ReplaceOwn(const RequestCall& call, ArrayList& list, Hashtable record) {
    // Removes whatever the caller has in this list, answered or not, before adding the new record.
    // The returned value is a copy for the answer, so later changes to the list do not affect it.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const Value& v) { return v.AsObject() && ProfileIdOf(*v.AsObject()) == call.me; }),
        list.end());
    list.push_back(Value(record));
    return Value(std::move(record));
}

// Giving to another member's request: once per giver, never to one's own.
Answer TeamStore::Give(const RequestCall& call, const Value& sender, ArrayList& list, const std::string& id,
                       const char* listKey) {
    // Serves lives and tier helps alike; listKey names the list inside the request that receives
    // the gift. The list must be one obtained through ListOf, which has already recorded the
    // change to the requests.
    auto it = FindById(list, id);
    if (it == list.end()) return Refuse(-7, "No such request");
    Hashtable& request = *it->AsObject();
    if (ProfileIdOf(request) == call.me) return Refuse(-18, "One's own request");
    if (AlreadyGave(request, listKey, "sender", call.me)) return Refuse(-18, "Already helped");
    ListIn(request, listKey).push_back(Value(Hashtable{{"sender", sender}, {"sendDate", Value(call.date)}}));
    // The help counter lives in the team's own record, so that entry is recorded separately from
    // the request. It rises by one for each gift accepted, and the refusals above leave it
    // untouched.
    Touch("teams", call.myTeamId);
    std::int64_t helps = NumberOf(*call.myTeam, "helps") + 1;
    call.myTeam->Set("helps", Value(helps));
    return Ok();
}

// Lives and the tiers' helps: asked for, given by team mates, claimed.
Answer TeamStore::AnswerTeamHelp(const RequestCall& call, const Value& sender) {
    const std::string& path = call.path;
    const Hashtable& body = call.body;
    const std::string& me = call.me;
    const std::string& myTeamId = call.myTeamId;
    const std::string& date = call.date;
    if (path == "/team/v1/lives/request") {
        // One life when no amount is given, and never fewer than 1 or more than 10: a request for
        // 50 is stored as 10.
        const std::int64_t amount = std::clamp<std::int64_t>(NumberOf(body, "amount", 1), 1, 10);
        ArrayList& requests = ListOf(myTeamId, "lifeRequests");
        // Lives given to the request this one replaces and not yet in the asker's inbox go on with
        // the new one: replaced with the old request, they were lost.
        ArrayList pending;
        // Has to run before ReplaceOwn, which removes the old request and the gifts inside it.
        // Gifts already delivered are not carried over: if one of two received lives is still
        // undelivered, the new request starts with that one, and it counts towards the new amount.
        for (const Value& entry : requests) {
            const Hashtable* old = entry.AsObject();
            if (!old || ProfileIdOf(*old) != me) continue;
            if (const Value* received = old->Find("receivedLives"); received && received->AsArray())
                for (const Value& given : *received->AsArray())
                    if (given.AsObject() && !given.AsObject()->Find("delivered")) pending.push_back(given);
        }
        Value made = ReplaceOwn(call, requests,
                                Hashtable{{"_id", Value(nextId_("request"))},
                                          {"profile", sender},
                                          {"amount", Value(amount)},
                                          {"receivedLives", Value(std::move(pending))},
                                          {"createdAt", Value(date)}});
        return Ok(Hashtable{{"livesRequest", std::move(made)}});
    }
    if (path == "/team/v1/lives/send")
        return Give(call, sender, ListOf(myTeamId, "lifeRequests"), Text(body, "lifeRequestId"),
                    "receivedLives");
    if (path == "/team/v2/helps/request") {
        // The tiers are stored as the client sent them, as long as they are a list; anything else
        // becomes an empty list, so that readers find a list there.
        Hashtable record{{"_id", Value(nextId_("request"))},
                         {"profile", sender},
                         {"type", Value(Text(body, "type"))},
                         {"tiers", body.Find("tiers") && body.Find("tiers")->AsArray() ? *body.Find("tiers")
                                                                                       : Value(ArrayList{})},
                         {"receivedHelps", Value(ArrayList{})},
                         {"createdAt", Value(date)}};
        return Ok(Hashtable{{"inventoryItemRequest",
                             ReplaceOwn(call, ListOf(myTeamId, "tierHelpRequests"), std::move(record))}});
    }
    if (path == "/team/v2/helps/send")
        return Give(call, sender, ListOf(myTeamId, "tierHelpRequests"), Text(body, "inventoryItemRequestId"),
                    "receivedHelps");
    // /team/v2/helps/claim
    ArrayList& list = ListOf(myTeamId, "tierHelpRequests");
    auto it = FindById(list, Text(body, "inventoryItemRequestId"));
    // Someone else's request is refused with the same words as an unknown one.
    if (it == list.end() || ProfileIdOf(*it->AsObject()) != me) return Refuse(-7, "No such request of yours");
    // The claim answers the request as the client reads a claim: the helps as a count.
    const Hashtable& request = *it->AsObject();
    const Value* received = request.Find("receivedHelps");
    // Built in full before the erase, because `request` and `received` lead into the entry being
    // removed. With three helps received, the answer says 3 and not the list of givers.
    Hashtable claimed{
        {"_id", Value(Text(request, "_id"))},
        {"type", Value(Text(request, "type"))},
        {"tiers", request.Find("tiers") ? *request.Find("tiers") : Value(ArrayList{})},
        {"receivedHelps", Value(static_cast<std::int64_t>(
                              received && received->AsArray() ? received->AsArray()->size() : 0))}};
    list.erase(it); // claimed once
    return Ok(Hashtable{{"inventoryItemRequest", Value(std::move(claimed))}});
}

Answer TeamStore::AnswerLevelHelp(const RequestCall& call, const Value& sender, ArrayList& levelHelps) {
    const std::string& path = call.path;
    const Hashtable& body = call.body;
    const std::string& me = call.me;
    const std::string& date = call.date;
    // Finds the caller's request that is not yet claimed. A claimed one stays in the list until
    // the caller's next request replaces it, so it has to be passed over here.
    const auto ownOpenLevelHelp = [&] {
        return std::find_if(levelHelps.begin(), levelHelps.end(), [&](const Value& v) {
            const Value* claimed = v.AsObject() ? v.AsObject()->Find("claimed") : nullptr;
            return v.AsObject() && ProfileIdOf(*v.AsObject()) == me &&
                   !(claimed && claimed->As<bool>() && *claimed->As<bool>());
        });
    };
    if (path == "/team/v1/level-help/request") {
        // Attempts and level id are raised to 0 if negative or missing. The new record starts
        // unclaimed and without helpers, whatever the one it replaces had gathered.
        Hashtable record{{"_id", Value(nextId_("request"))},
                         {"attempts", Value(std::max<std::int64_t>(0, NumberOf(body, "attempts")))},
                         {"levelDatabaseId", Value(Text(body, "levelDatabaseId"))},
                         {"levelId", Value(std::max<std::int64_t>(0, NumberOf(body, "levelId")))},
                         {"claimed", Value(false)},
                         {"profile", sender},
                         {"helpers", Value(ArrayList{})},
                         {"createdAt", Value(date)},
                         {"updatedAt", Value(date)}};
        return Ok(Hashtable{{"levelHelpRequest", ReplaceOwn(call, levelHelps, std::move(record))}});
    }
    if (path == "/team/v1/level-help/get-by-profile") {
        auto it = ownOpenLevelHelp();
        if (it == levelHelps.end()) return Ok();
        return Ok(Hashtable{{"levelHelpRequest", *it}});
    }
    if (path == "/team/v1/level-help/attempt-update") {
        auto it = FindById(levelHelps, Text(body, "levelHelpRequestId"));
        if (it == levelHelps.end()) return Refuse(-7, "No such request");
        Hashtable& request = *it->AsObject();
        if (ProfileIdOf(request) == me) return Refuse(-18, "One's own request");
        const Value* passed = body.Find("passedLevel");
        // Each attempt adds a row, so a mate who tries twice appears twice. The level counts as
        // passed only on an explicit true; a missing or mistyped value is a failed attempt.
        ListIn(request, "helpers")
            .push_back(Value(
                Hashtable{{"profile", sender},
                          {"attemptedAt", Value(date)},
                          {"passedLevel", Value(passed && passed->As<bool>() && *passed->As<bool>())}}));
        request.Set("updatedAt", Value(date));
        return Ok(Hashtable{{"levelHelpRequest", *it}});
    }
    // /team/v1/level-help/claim
    auto it = FindById(levelHelps, Text(body, "levelHelpRequestId"));
    if (it == levelHelps.end() || ProfileIdOf(*it->AsObject()) != me)
        return Refuse(-7, "No such request of yours");
    const Value* claimed = it->AsObject()->Find("claimed");
    if (claimed && claimed->As<bool>() && *claimed->As<bool>()) return Refuse(-18, "Already claimed");
    // Marks the request instead of erasing it. A repeated claim then gets "Already claimed", and
    // get-by-profile no longer returns it.
    it->AsObject()->Set("claimed", Value(true));
    return Ok();
}

Answer TeamStore::AnswerGift(const RequestCall& call, const Value& sender, ArrayList& gifts) {
    const Hashtable& body = call.body;
    const std::string& me = call.me;
    if (call.path == "/team/v1/gift/share") {
        // Gifts are added, not replaced, so one player can have several open. The list of claimed
        // ids starts empty and is what later limits each member to one claim.
        Value gift(Hashtable{{"_id", Value(nextId_("gift"))},
                             {"team", call.TeamRecord(*call.myTeam)},
                             {"profile", sender},
                             {"triggerEventId", Value(Text(body, "triggerEventId"))},
                             {"alreadyClaimedIds", Value(ArrayList{})},
                             {"createdAt", Value(call.date)}});
        gifts.push_back(gift);
        return Ok(Hashtable{{"gift", std::move(gift)}});
    }
    // /team/v1/gift/claim
    auto it = FindById(gifts, Text(body, "giftId"));
    if (it == gifts.end()) return Refuse(-7, "No such gift");
    Hashtable& gift = *it->AsObject();
    if (ProfileIdOf(gift) == me) return Refuse(-18, "One's own gift");
    // Holds plain profile ids. A gift is open to every member of the team but its giver, once
    // each, so claiming adds the caller's id and leaves the gift in place for the others.
    ArrayList& claimedBy = ListIn(gift, "alreadyClaimedIds");
    if (std::any_of(claimedBy.begin(), claimedBy.end(),
                    [&](const Value& v) { return v.AsString() && *v.AsString() == me; }))
        return Refuse(-18, "Already claimed");
    claimedBy.push_back(Value(me));
    return Ok(Hashtable{{"gift", *it}});
}

// chat/get-new-requests-count: the open requests of others and the gifts still to claim.
Answer TeamStore::NewRequestsCount(const RequestCall& call, const ArrayList& gifts) {
    const std::string& me = call.me;
    // Counts the entries of one kind that are not the caller's own. It may create a missing list
    // in the team's request record.
    const auto others = [&](const char* kind) {
        std::int64_t n = 0;
        for (const Value& v : ListOf(call.myTeamId, kind))
            if (v.AsObject() && ProfileIdOf(*v.AsObject()) != me) ++n;
        return n;
    };
    // Counted before `others` is called, because adding a list to the same record may move the
    // gifts this loop reads.
    std::int64_t giftCount = 0;
    for (const Value& v : gifts) {
        const Hashtable* gift = v.AsObject();
        const Value* claimedBy = gift ? gift->Find("alreadyClaimedIds") : nullptr;
        const bool claimed = claimedBy && claimedBy->AsArray() &&
                             std::any_of(claimedBy->AsArray()->begin(), claimedBy->AsArray()->end(),
                                         [&](const Value& c) { return c.AsString() && *c.AsString() == me; });
        // A gift counts when it comes from someone else and the caller's id is not among its
        // claimed ones, the same two conditions AnswerGift applies to a claim.
        if (gift && ProfileIdOf(*gift) != me && !claimed) ++giftCount;
    }
    return Ok(Hashtable{{"lifeRequests", Value(others("lifeRequests"))},
                        {"levelHelpRequests", Value(others("levelHelpRequests"))},
                        {"inventoryItemsRequests", Value(others("tierHelpRequests"))},
                        {"giftCount", Value(giftCount)}});
}

} // namespace Backend
