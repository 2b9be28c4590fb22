#pragma once

#include "backend/service/FeatureSchedule.h"
#include "backend/service/Tournaments.h"
#include "core/json/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

struct DeviceRecord {
    std::string id, installId, playerId, countryCode = "DE", userId;
    bool pushEnabled = true;
    // The device's push token from its registration; empty while it has none.
    std::string pushNotificationToken;
};

struct UserRecord {
    std::string id, externalId, displayName, accountType, authSecret;
};

// Which records a change touched, for a store that writes only those: a keyed kind by its keys
// (a key no longer in the state is a removal), the other kinds whole.
struct StateChanges {
    std::set<std::string> devices, users, settings, profiles;
    bool inbox = false, features = false, tournaments = false, teams = false, support = false;
    // Of the team store's document, when it is not named whole (`teams`): the entries a call
    // touched as (section, key), such as ("teams", team id), ("chats", team id) or ("memberOf",
    // profile id); ("", name) for a section itself.
    std::set<std::pair<std::string, std::string>> teamEntries;
    // The touched chats whose lines may have changed in place; in the others lines were only
    // added at the end or dropped from the start.
    std::set<std::string> chatsEdited;
    // Of the inbox, when it is not named whole (`inbox`): the items added at the end from this
    // place on, and the items marked used.
    std::optional<std::size_t> inboxFrom;
    std::set<std::string> usedItems;
    // Of the players' own inboxes (`inboxes`), by profile id: the items added from this place on.
    std::map<std::string, std::size_t> inboxesFrom;
    // Of the support desk's document, when it is not named whole (`support`): the threads, by
    // device uid, a call touched.
    std::set<std::string> supportThreads;
    // Of the tournaments, when they are not named whole (`tournaments`): the buckets a call
    // touched (each bucket's own row), and their entries it touched, by bucket and place.
    std::set<std::string> tournamentBuckets;
    std::set<std::pair<std::string, std::size_t>> tournamentEntries;
    // Of the feature schedule, when it is not named whole (`features`): the instances added at the
    // end from this place on.
    std::optional<std::size_t> featuresFrom;
    // The id counter and anything else of the state's own.
    bool meta = false;

    bool Any() const {
        return meta || inbox || features || tournaments || teams || support || !devices.empty() ||
               !users.empty() || !settings.empty() || !profiles.empty() || !teamEntries.empty() ||
               inboxFrom || !usedItems.empty() || !inboxesFrom.empty() || !supportThreads.empty() ||
               !tournamentBuckets.empty() || !tournamentEntries.empty() || featuresFrom;
    }
};

// Everything the server keeps between runs. Plain data: the service changes it and says which
// records it changed (StateChanges); the state store writes those.
struct BackendState {
    // The format of an earlier version's state file; a file of another version is not read.
    static constexpr int FormatVersion = 1;

    // Ids are "<kind>-<n>" from one counter that never goes back, so no id is handed out twice.
    std::int64_t counter = 0;
    std::map<std::string, DeviceRecord> devices;                     // by device uid
    std::map<std::string, UserRecord> users;                         // by user id
    std::map<std::string, KorvaneModules::JSON::Hashtable> settings; // by user id
    std::map<std::string, KorvaneModules::JSON::Hashtable> profiles; // by device uid
    std::vector<KorvaneModules::JSON::Hashtable> inbox;              // items with "_id"
    // The items addressed to one player (the lives sent to it), by profile id: each list is its
    // player's alone, so that two players' inbox calls change their own beside each other.
    std::map<std::string, std::vector<KorvaneModules::JSON::Hashtable>> inboxes;
    std::set<std::string> usedItems;
    // None until the first start seeds it; a state file of an older build holds none.
    std::optional<std::vector<ScheduledFeature>> features;
    // Generic tournaments by feature instance id; a state file of an older build holds none.
    std::map<std::string, TournamentBucket> tournaments;
    // The team store's document; empty until a team path is first called.
    KorvaneModules::JSON::Hashtable teams;
    // The support desk's threads; empty until a support path is first called.
    KorvaneModules::JSON::Hashtable support;

    // The earlier version's state file, which a first start imports.
    std::string ToJson() const;
    // None, with the reason in `error`, for text that is not a whole state of this format.
    static std::optional<BackendState> FromJson(std::string_view text, std::string& error);
    // The same from the parsed form.
    static std::optional<BackendState> FromTable(const KorvaneModules::JSON::Hashtable& root,
                                                 std::string& error);
};

// A device's and a user's record in the form the state keeps (a user's id is its key).
KorvaneModules::JSON::Hashtable DeviceToJson(const DeviceRecord& device);
KorvaneModules::JSON::Hashtable UserToJson(const UserRecord& user);

} // namespace Backend
