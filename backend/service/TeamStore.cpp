#include "backend/service/TeamStore.h"

#include <algorithm>
#include <cmath>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

std::string TextOf(const Hashtable& table, std::string_view key) {
    const Value* v = table.Find(key);
    return v && v->AsString() ? *v->AsString() : std::string();
}

std::int64_t NumberOf(const Hashtable& table, std::string_view key, std::int64_t fallback = 0) {
    const Value* v = table.Find(key);
    const std::optional<double> n = v ? v->AsFiniteNumber() : std::nullopt;
    return n ? static_cast<std::int64_t>(std::trunc(*n)) : fallback;
}

Answer Ok(Hashtable result = {}) {
    Answer answer;
    answer.result = std::move(result);
    return answer;
}

Answer Refuse(int code, std::string info) {
    Answer answer;
    answer.returnCode = code;
    answer.errorInfo = std::move(info);
    return answer;
}

// The profile as a member record: the public part of it, with the member's counters.
Hashtable MemberRecord(const Hashtable& profile) {
    Hashtable member;
    for (const char* key : {"_id", "userName", "avatar", "country", "publicData", "lastActiveAt"})
        if (const Value* v = profile.Find(key)) member.Set(key, *v);
    member.Set("score", Value(std::int64_t{NumberOf(profile, "score")}));
    member.Set("helps", Value(std::int64_t{NumberOf(profile, "helps")}));
    return member;
}

Hashtable Bot(const std::string& id, const std::string& name, std::int64_t level, std::int64_t score) {
    Hashtable progress{{"progress", Value(level)}};
    return Hashtable{{"_id", Value(id)},
                     {"userName", Value(name)},
                     {"country", Value(std::string("DE"))},
                     {"publicData", Value(Hashtable{{"userProgression", Value(std::move(progress))}})},
                     {"score", Value(score)},
                     {"helps", Value(score / 7)}};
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

Hashtable& TeamStore::Teams() {
    if (!document_.Find("teams") || !document_.Find("teams")->AsObject())
        document_.Set("teams", Value(Hashtable{}));
    return *document_.Find("teams")->AsObject();
}

Hashtable& TeamStore::MemberOf() {
    if (!document_.Find("memberOf") || !document_.Find("memberOf")->AsObject())
        document_.Set("memberOf", Value(Hashtable{}));
    return *document_.Find("memberOf")->AsObject();
}

ArrayList& TeamStore::ChatOf(const std::string& teamId) {
    if (!document_.Find("chats") || !document_.Find("chats")->AsObject())
        document_.Set("chats", Value(Hashtable{}));
    Hashtable& chats = *document_.Find("chats")->AsObject();
    if (!chats.Find(teamId) || !chats.Find(teamId)->AsArray()) chats.Set(teamId, Value(ArrayList{}));
    return *chats.Find(teamId)->AsArray();
}

Hashtable* TeamStore::TeamById(const std::string& teamId) {
    Value* team = teamId.empty() ? nullptr : Teams().Find(teamId);
    return team ? team->AsObject() : nullptr;
}

std::string TeamStore::TeamIdOf(const std::string& profileId) {
    const Value* id = MemberOf().Find(profileId);
    return id && id->AsString() ? *id->AsString() : std::string();
}

void TeamStore::SystemMessage(const std::string& teamId, const Hashtable& sender,
                              const std::string& trigger) {
    ChatOf(teamId).push_back(Value(Hashtable{{"_id", Value(nextId_("message"))},
                                             {"type", Value(std::string("system"))},
                                             {"meta", Value(Hashtable{{"trigger", Value(trigger)}})},
                                             {"sender", Value(MemberRecord(sender))},
                                             {"createdAt", Value(now_)}}));
}

void TeamStore::AddMember(Hashtable& team, const Hashtable& profile) {
    Value* members = team.Find("members");
    if (!members || !members->AsArray()) {
        team.Set("members", Value(ArrayList{}));
        members = team.Find("members");
    }
    members->AsArray()->push_back(Value(MemberRecord(profile)));
    team.Set("membersCount", Value(static_cast<std::int64_t>(members->AsArray()->size())));
    const std::string teamId = TextOf(team, "_id");
    MemberOf().Set(TextOf(profile, "_id"), Value(teamId));
    SystemMessage(teamId, profile, "profile-added");
}

bool TeamStore::RemoveMember(const std::string& teamId, const std::string& profileId,
                             const std::string& reason) {
    Hashtable* team = TeamById(teamId);
    if (!team) return false;
    ArrayList* members = team->Find("members") ? team->Find("members")->AsArray() : nullptr;
    if (!members) return false;
    auto it = std::find_if(members->begin(), members->end(), [&](const Value& m) {
        return m.AsObject() && TextOf(*m.AsObject(), "_id") == profileId;
    });
    if (it == members->end()) return false;
    const Hashtable leaver = *it->AsObject();
    members->erase(it);
    team->Set("membersCount", Value(static_cast<std::int64_t>(members->size())));
    MemberOf().Remove(profileId);
    SystemMessage(teamId, leaver, reason);
    // An owner who leaves hands the team to the next member; an empty team is gone.
    if (members->empty()) {
        Teams().Remove(teamId);
    } else if (TextOf(*team, "owner") == profileId && (*members)[0].AsObject()) {
        team->Set("owner", Value(TextOf(*(*members)[0].AsObject(), "_id")));
    }
    return true;
}

Hashtable TeamStore::Projected(const Hashtable& team, const Value* fields) const {
    if (!fields || !fields->AsArray() || fields->AsArray()->empty()) return team;
    Hashtable projected;
    projected.Set("_id", Value(TextOf(team, "_id")));
    for (const Value& field : *fields->AsArray())
        if (field.AsString())
            if (const Value* v = team.Find(*field.AsString())) projected.Set(*field.AsString(), *v);
    return projected;
}

void TeamStore::SeedIfEmpty() {
    if (document_.Find("teams")) return;
    struct Seed {
        const char* name;
        const char* type;
        std::int64_t requiredLevel;
        int members;
    };
    const std::vector<Seed> seeds{{"Harbour Otters", "open", 0, 5},
                                  {"Lantern Keepers", "open", 20, 12},
                                  {"Quiet Herons", "closed", 50, 29},
                                  {"Tidepool Crew", "open", 10, 8}};
    int bot = 0;
    for (const Seed& seed : seeds) {
        const std::string id = nextId_("team");
        Hashtable team{{"_id", Value(id)},
                       {"name", Value(std::string(seed.name))},
                       {"description", Value(std::string("A team of the local server"))},
                       {"banner", Value(std::string("banner_1"))},
                       {"type", Value(std::string(seed.type))},
                       {"requiredLevel", Value(seed.requiredLevel)},
                       {"country", Value(std::string("DE"))},
                       {"members", Value(ArrayList{})},
                       {"membersCount", Value(std::int64_t{0})},
                       {"score", Value(std::int64_t{0})},
                       {"helps", Value(std::int64_t{0})}};
        Teams().Set(id, Value(std::move(team)));
        Hashtable& stored = *TeamById(id);
        std::int64_t total = 0;
        for (int i = 0; i < seed.members; ++i, ++bot) {
            const std::int64_t score = 40 + (bot * 37) % 900;
            total += score;
            AddMember(stored, Bot("bot-" + std::to_string(bot), "Bot " + std::to_string(bot),
                                  seed.requiredLevel + (bot % 40), score));
        }
        stored.Set("score", Value(total));
        stored.Set("owner", Value(std::string("bot-") + std::to_string(bot - seed.members)));
        ArrayList& chat = ChatOf(id);
        chat.push_back(Value(
            Hashtable{{"_id", Value(nextId_("message"))},
                      {"type", Value(std::string("text"))},
                      {"text", Value(std::string("Welcome to ") + seed.name)},
                      {"sender", Value(MemberRecord(*(*stored.Find("members")->AsArray())[0].AsObject()))},
                      {"createdAt", Value(now_)}}));
    }
}

Answer TeamStore::Handle(const std::string& path, const Hashtable& body, const Hashtable& caller) {
    SeedIfEmpty();
    const std::string me = TextOf(caller, "_id");
    if (me.empty()) return Refuse(-19, "No profile for this device");
    const std::string myTeamId = TeamIdOf(me);
    Hashtable* myTeam = TeamById(myTeamId);

    if (path == "/team/v1/get") {
        const Value* teamIdValue = body.Find("teamId");
        const std::string teamId =
            teamIdValue && teamIdValue->AsString() ? *teamIdValue->AsString() : myTeamId;
        Hashtable* team = TeamById(teamId);
        if (!team) return Ok();
        return Ok(Hashtable{{"team", Value(Projected(*team, body.Find("fields")))}});
    }
    if (path == "/team/v1/create") {
        if (myTeam) return Refuse(-18, "Already in a team");
        const Hashtable* given = body.Find("team") ? body.Find("team")->AsObject() : nullptr;
        if (!given || TextOf(*given, "name").empty()) return Refuse(-7, "A team needs a name");
        const std::string id = nextId_("team");
        Hashtable team{
            {"_id", Value(id)},
            {"name", Value(TextOf(*given, "name").substr(0, BackendService::MaxTextLength))},
            {"description", Value(TextOf(*given, "description").substr(0, BackendService::MaxTextLength))},
            {"banner", Value(TextOf(*given, "banner"))},
            {"type", Value(TextOf(*given, "type") == "closed" ? std::string("closed") : std::string("open"))},
            {"requiredLevel", Value(std::max<std::int64_t>(0, NumberOf(*given, "requiredLevel")))},
            {"owner", Value(me)},
            {"country", Value(TextOf(caller, "country"))},
            {"members", Value(ArrayList{})},
            {"score", Value(std::int64_t{0})},
            {"helps", Value(std::int64_t{0})}};
        Teams().Set(id, Value(std::move(team)));
        AddMember(*TeamById(id), caller);
        return Ok(Hashtable{{"team", Value(Hashtable{{"_id", Value(id)}})}});
    }
    if (path == "/team/v1/join" || path == "/team/v1/join/request") {
        Hashtable* team = TeamById(TextOf(body, "teamId"));
        if (!team) return Refuse(-7, "No such team");
        if (myTeam) return Refuse(-18, "Already in a team");
        if (NumberOf(*team, "membersCount") >= MaxMembers) return Refuse(-18, "The team is full");
        if (path == "/team/v1/join/request") return Ok(); // the team's members decide
        if (TextOf(*team, "type") == "closed") return Refuse(-18, "The team is closed");
        AddMember(*team, caller);
        return Ok();
    }
    if (path == "/team/v1/leave") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        RemoveMember(myTeamId, me, "profile-removed");
        return Ok();
    }
    if (path == "/team/v1/remove-member") {
        if (!myTeam || TextOf(*myTeam, "owner") != me) return Refuse(-18, "Only the owner removes members");
        if (!RemoveMember(myTeamId, TextOf(body, "profileId"), "profile-removed"))
            return Refuse(-7, "No such member");
        return Ok();
    }
    if (path == "/team/v1/settings/patch") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        Hashtable settings;
        if (const Value* old = myTeam->Find("settings"); old && old->AsObject()) settings = *old->AsObject();
        if (const Value* set = body.Find("set"); set && set->AsObject())
            for (const auto& [key, value] : *set->AsObject())
                settings.Set(key, value);
        if (const Value* unset = body.Find("unset"); unset && unset->AsObject())
            for (const auto& [key, value] : *unset->AsObject())
                settings.Remove(key);
        myTeam->Set("settings", Value(settings));
        return Ok(Hashtable{{"settings", Value(std::move(settings))}});
    }
    if (path == "/team/v1/search") {
        const Hashtable* filters = body.Find("filters") ? body.Find("filters")->AsObject() : nullptr;
        const std::size_t wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(NumberOf(body, "maxResults", MaxSearchResults), 0, MaxSearchResults));
        ArrayList found;
        for (const auto& [id, value] : Teams()) {
            const Hashtable* team = value.AsObject();
            if (!team) continue;
            if (filters) {
                if (filters->Find("maxRequiredLevel") &&
                    NumberOf(*team, "requiredLevel") > NumberOf(*filters, "maxRequiredLevel"))
                    continue;
                const Value* full = filters->Find("full");
                if (full && full->As<bool>() && !*full->As<bool>() &&
                    NumberOf(*team, "membersCount") >= MaxMembers)
                    continue;
                if (!TextOf(*filters, "type").empty() && TextOf(*filters, "type") != TextOf(*team, "type"))
                    continue;
                const std::string name = TextOf(*filters, "name");
                if (!name.empty() && TextOf(*team, "name").find(name) == std::string::npos) continue;
            }
            found.push_back(value);
        }
        if (found.size() > wanted) found.resize(wanted);
        return Ok(Hashtable{{"teams", Value(std::move(found))}});
    }
    if (path == "/team/v1/leaderboard/get" || path == "/team/v1/profile-leaderboard/get") {
        const std::size_t wanted = static_cast<std::size_t>(
            std::clamp<std::int64_t>(NumberOf(body, "maxResults", MaxSearchResults), 0, MaxSearchResults));
        const bool teams = path == "/team/v1/leaderboard/get";
        std::vector<std::pair<std::int64_t, Value>> rows;
        for (const auto& [id, value] : Teams()) {
            const Hashtable* team = value.AsObject();
            if (!team) continue;
            if (teams) {
                rows.emplace_back(NumberOf(*team, "score"), value);
            } else if (const Value* members = team->Find("members"); members && members->AsArray()) {
                for (const Value& member : *members->AsArray())
                    if (member.AsObject())
                        rows.emplace_back(NumberOf(*member.AsObject(), "score"),
                                          Value(Hashtable{{"profile", member},
                                                          {"team", Value(Projected(*team, nullptr))}}));
            }
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        ArrayList list;
        for (std::size_t i = 0; i < rows.size() && i < wanted; ++i)
            list.push_back(std::move(rows[i].second));
        return Ok(Hashtable{{teams ? "teams" : "profiles", Value(std::move(list))}});
    }
    if (path == "/team/v1/chat/get") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        const ArrayList& chat = ChatOf(myTeamId);
        const std::string since = TextOf(body, "lastReceivedMessageId");
        ArrayList messages;
        bool after = since.empty();
        for (const Value& message : chat) {
            if (after) messages.push_back(message);
            if (!after && message.AsObject() && TextOf(*message.AsObject(), "_id") == since) after = true;
        }
        // An id the server no longer knows asks for the whole chat again.
        const bool full = since.empty() || !after;
        if (!after) messages = chat;
        return Ok(Hashtable{{"messages", Value(std::move(messages))},
                            {"fullRefresh", Value(full)},
                            {"onlineMembersCount", Value(std::int64_t{1})}});
    }
    if (path == "/team/v1/chat/send") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        const std::string text = TextOf(body, "text").substr(0, BackendService::MaxTextLength);
        if (text.empty()) return Refuse(-7, "An empty message");
        ChatOf(myTeamId).push_back(Value(Hashtable{{"_id", Value(nextId_("message"))},
                                                   {"type", Value(std::string("text"))},
                                                   {"text", Value(text)},
                                                   {"sender", Value(MemberRecord(caller))},
                                                   {"createdAt", Value(now_)}}));
        return Ok();
    }
    if (path == "/team/v1/inbox/get-new-count") {
        return Ok(Hashtable{{"invites", Value(std::int64_t{0})}, {"joinRequests", Value(std::int64_t{0})}});
    }
    if (path == "/team/v1/lives/request") {
        if (!myTeam) return Refuse(-18, "Not in a team");
        const std::string id = nextId_("request");
        return Ok(Hashtable{{"livesRequest", Value(Hashtable{{"_id", Value(id)}})}});
    }
    // The team's other calls are taken and change nothing here yet.
    return Ok();
}

} // namespace Backend
