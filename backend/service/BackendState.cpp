/*
 * Turns the server's whole state into one JSON document and back. ToJson gathers the maps, sets
 * and lists into tables under fixed member names; FromJson parses a text and hands its root to
 * FromTable, which fills a fresh BackendState. Small readers such as Member, TextOf and SignedOf
 * check one member at a time and throw BadState, and FromTable turns that throw into an empty
 * result with the reason in `error`. Names written on one side must match those read on the other.
 * Sections that ToJson may leave out are looked up with Find, the rest through Member, which
 * insists on them.
 */
#include "backend/service/BackendState.h"

#include "core/json/JsonText.h"

#include <cmath>
#include <stdexcept>

namespace Backend {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// Reading a state file stops at the first entry of the wrong shape: a half-understood state is
// worse than an empty one, which the caller falls back to.
struct BadState : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into `table`, so it holds for as long as the table lives unchanged.
const Value& Member(const Hashtable& table, std::string_view key) {
    const Value* value = table.Find(key);
    if (!value) throw BadState("no \"" + std::string(key) + "\"");
    return *value;
}
// `what` serves just the error text. The object returned is still the one inside `value`, so a
// caller that keeps it must copy it.
const Hashtable& ObjectOf(const Value& value, std::string_view what) {
    if (!value.AsObject()) throw BadState(std::string(what) + " is not an object");
    return *value.AsObject();
}
const ArrayList& ArrayOf(const Value& value, std::string_view what) {
    if (!value.AsArray()) throw BadState(std::string(what) + " is not an array");
    return *value.AsArray();
}
// Returns a copy. An empty text passes; a missing member or one of another kind is refused.
std::string TextOf(const Hashtable& table, std::string_view key) {
    const std::string* text = Member(table, key).AsString();
    if (!text) throw BadState("\"" + std::string(key) + "\" is not a text");
    return *text;
}
bool BoolOf(const Hashtable& table, std::string_view key) {
    const bool* b = Member(table, key).As<bool>();
    if (!b) throw BadState("\"" + std::string(key) + "\" is not a boolean");
    return *b;
}
// The range is tested before the cast, since casting a double that std::int64_t cannot hold is
// undefined. A double holds whole numbers exactly up to 2^53, about 9.007e15, so the 9e15 bound
// loses no digits. A 3.5 casts to 3, differs from it when turned back, and is refused, as is -1.
std::int64_t IntegerOf(const Hashtable& table, std::string_view key) {
    const std::optional<double> number = Member(table, key).AsFiniteNumber();
    if (!number || *number < 0 || *number > 9e15 ||
        *number != static_cast<double>(static_cast<std::int64_t>(*number)))
        throw BadState("\"" + std::string(key) + "\" is not a whole number");
    return static_cast<std::int64_t>(*number);
}

// Lets negatives through, unlike IntegerOf. `limit` must fit the type the caller casts to: with
// 2147483647 a -5 passes, while 2.5, 3000000000 and even -2147483648 are refused, the bound being
// the same on both sides of zero.
std::int64_t SignedOf(const Hashtable& table, std::string_view key, double limit) {
    const std::optional<double> number = Member(table, key).AsFiniteNumber();
    if (!number || std::fabs(*number) > limit || *number != std::trunc(*number))
        throw BadState("\"" + std::string(key) + "\" is not a whole number in range");
    return static_cast<std::int64_t>(*number);
}

// Reads back what ScheduledFeature::ToJson writes, with each member required. The k32 limit is
// what keeps the casts to std::int32_t from changing a value.
ScheduledFeature FeatureOf(const Hashtable& f) {
    constexpr double k32 = 2147483647.0;
    const Value& meta = Member(f, "meta");
    return ScheduledFeature{.id = TextOf(f, "id"),
                            .type = TextOf(f, "type"),
                            .name = TextOf(f, "name"),
                            .startAt = SignedOf(f, "startAt", 9e15),
                            .endAt = SignedOf(f, "endAt", 9e15),
                            .maxDuration = static_cast<std::int32_t>(SignedOf(f, "maxDuration", k32)),
                            .minDuration = static_cast<std::int32_t>(SignedOf(f, "minDuration", k32)),
                            .meta = ObjectOf(meta, "\"meta\""),
                            .metaVersion = static_cast<std::int32_t>(SignedOf(f, "metaVersion", k32))};
}

} // namespace

// FromTable requires each of these members but the push token. A member added here and demanded
// there would make it refuse documents written before the change.
Hashtable DeviceToJson(const DeviceRecord& d) {
    return Hashtable{{"id", Value(d.id)},
                     {"installId", Value(d.installId)},
                     {"playerId", Value(d.playerId)},
                     {"countryCode", Value(d.countryCode)},
                     {"userId", Value(d.userId)},
                     {"pushEnabled", Value(d.pushEnabled)},
                     {"pushNotificationToken", Value(d.pushNotificationToken)}};
}

// The record's own `id` is left out and FromTable fills it from the key, so a user must stand in
// `users` under its own id.
Hashtable UserToJson(const UserRecord& u) {
    return Hashtable{{"externalId", Value(u.externalId)},
                     {"displayName", Value(u.displayName)},
                     {"accountType", Value(u.accountType)},
                     {"authSecret", Value(u.authSecret)}};
}

// The maps and the set are walked in key order, while inbox items and features keep the order of
// their lists.
std::string BackendState::ToJson() const {
    Hashtable devicesTable, usersTable, settingsTable, profilesTable;
    for (const auto& [uid, d] : devices)
        devicesTable.Set(uid, Value(DeviceToJson(d)));
    for (const auto& [id, u] : users)
        usersTable.Set(id, Value(UserToJson(u)));
    for (const auto& [id, document] : settings)
        settingsTable.Set(id, Value(document));
    for (const auto& [uid, profile] : profiles)
        profilesTable.Set(uid, Value(profile));
    ArrayList inboxList, used;
    for (const auto& item : inbox)
        inboxList.push_back(Value(item));
    for (const auto& id : usedItems)
        used.push_back(Value(id));
    // These eight members are written even when empty, because FromTable refuses a document that
    // lacks one of them.
    Hashtable root{{"format", Value(FormatVersion)},
                   {"counter", Value(counter)},
                   {"devices", Value(std::move(devicesTable))},
                   {"users", Value(std::move(usersTable))},
                   {"userSettings", Value(std::move(settingsTable))},
                   {"profiles", Value(std::move(profilesTable))},
                   {"inbox", Value(std::move(inboxList))},
                   {"usedInboxItems", Value(std::move(used))}};
    // From here on a section may be left out, and FromTable then leaves its part of the state at
    // the default.
    if (!inboxes.empty()) {
        Hashtable own;
        for (const auto& [profileId, items] : inboxes) {
            ArrayList list;
            for (const auto& item : items)
                list.push_back(Value(item));
            own.Set(profileId, Value(std::move(list)));
        }
        root.Set("inboxes", Value(std::move(own)));
    }
    // Tests whether there is a schedule, not whether it has entries: an empty one is written as an
    // empty list and reads back as a schedule with nothing in it, which is not the same as none.
    if (features) {
        ArrayList schedule;
        for (const ScheduledFeature& feature : *features)
            schedule.push_back(Value(feature.ToJson()));
        root.Set("features", Value(std::move(schedule)));
    }
    if (!tournaments.empty()) {
        Hashtable buckets;
        for (const auto& [id, bucket] : tournaments)
            buckets.Set(id, Value(TournamentBucketToJson(bucket)));
        root.Set("tournaments", Value(std::move(buckets)));
    }
    if (!teams.empty()) root.Set("teams", Value(teams));
    if (!support.empty()) root.Set("support", Value(support));
    return JsonText::Write(Value(std::move(root)));
}

// `error` is written on failure only. What the state keeps is copied out of `parsed`, which ends
// with this call.
std::optional<BackendState> BackendState::FromJson(std::string_view text, std::string& error) {
    const std::optional<Value> parsed = JsonText::Read(text);
    if (!parsed || !parsed->AsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return FromTable(*parsed->AsObject(), error);
}

// Fills a local state and returns it at the very end, so a bad entry anywhere discards what was
// read before it.
std::optional<BackendState> BackendState::FromTable(const Hashtable& root, std::string& error) {
    try {
        // Checked first, so that a document of another format is refused as such and not for some
        // member it lacks.
        if (IntegerOf(root, "format") != FormatVersion) throw BadState("another format");
        BackendState state;
        state.counter = IntegerOf(root, "counter");
        for (const auto& [uid, value] : ObjectOf(Member(root, "devices"), "devices")) {
            const Hashtable& d = ObjectOf(value, "a device");
            state.devices[uid] = DeviceRecord{.id = TextOf(d, "id"),
                                              .installId = TextOf(d, "installId"),
                                              .playerId = TextOf(d, "playerId"),
                                              .countryCode = TextOf(d, "countryCode"),
                                              .userId = TextOf(d, "userId"),
                                              .pushEnabled = BoolOf(d, "pushEnabled")};
            // Kept by later servers only: an older state has none.
            if (const Value* token = d.Find("pushNotificationToken"); token && token->AsString())
                state.devices[uid].pushNotificationToken = *token->AsString();
        }
        for (const auto& [id, value] : ObjectOf(Member(root, "users"), "users")) {
            const Hashtable& u = ObjectOf(value, "a user");
            state.users[id] = UserRecord{.id = id,
                                         .externalId = TextOf(u, "externalId"),
                                         .displayName = TextOf(u, "displayName"),
                                         .accountType = TextOf(u, "accountType"),
                                         .authSecret = TextOf(u, "authSecret")};
        }
        for (const auto& [id, value] : ObjectOf(Member(root, "userSettings"), "userSettings"))
            state.settings[id] = ObjectOf(value, "a user-settings document");
        for (const auto& [uid, value] : ObjectOf(Member(root, "profiles"), "profiles"))
            state.profiles[uid] = ObjectOf(value, "a profile");
        for (const Value& item : ArrayOf(Member(root, "inbox"), "inbox"))
            state.inbox.push_back(ObjectOf(item, "an inbox item"));
        // A profile's entry is made by its first item, so one written with an empty list comes
        // back without an entry.
        if (const Value* own = root.Find("inboxes"))
            for (const auto& [profileId, items] : ObjectOf(*own, "inboxes"))
                for (const Value& item : ArrayOf(items, "an inbox"))
                    state.inboxes[profileId].push_back(ObjectOf(item, "an inbox item"));
        for (const Value& id : ArrayOf(Member(root, "usedInboxItems"), "usedInboxItems")) {
            if (!id.AsString()) throw BadState("a used inbox item is not a text");
            state.usedItems.insert(*id.AsString());
        }
        if (const Value* schedule = root.Find("features")) {
            // Made before the loop, so that an empty list still counts as a schedule.
            state.features.emplace();
            for (const Value& value : ArrayOf(*schedule, "features"))
                state.features->push_back(FeatureOf(ObjectOf(value, "a scheduled feature")));
        }
        // A std::runtime_error thrown while a bucket is read ends in the catch below too.
        if (const Value* buckets = root.Find("tournaments"))
            for (const auto& [id, value] : ObjectOf(*buckets, "tournaments"))
                state.tournaments[id] = TournamentBucketFromJson(ObjectOf(value, "a tournament"));
        if (const Value* teams = root.Find("teams")) state.teams = ObjectOf(*teams, "the teams");
        if (const Value* support = root.Find("support"))
            state.support = ObjectOf(*support, "the support desk");
        return state;
    } catch (const std::runtime_error& bad) {
        // BadState arrives here through its base class. Exceptions outside std::runtime_error,
        // such as std::bad_alloc, go on to the caller.
        error = bad.what();
        return std::nullopt;
    }
}

} // namespace Backend
