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

// Everything the server keeps between runs. Plain data: the service changes it, the state store
// writes it whole.
struct BackendState {
    // The state file's format; a file of another version is not read.
    static constexpr int FormatVersion = 1;

    // Ids are "<kind>-<n>" from one counter that never goes back, so no id is handed out twice.
    std::int64_t counter = 0;
    std::map<std::string, DeviceRecord> devices;                     // by device uid
    std::map<std::string, UserRecord> users;                         // by user id
    std::map<std::string, KorvaneModules::JSON::Hashtable> settings; // by user id
    std::map<std::string, KorvaneModules::JSON::Hashtable> profiles; // by device uid
    std::vector<KorvaneModules::JSON::Hashtable> inbox;              // items with "_id"
    std::set<std::string> usedItems;
    // None until the first start seeds it; a state file of an older build holds none.
    std::optional<std::vector<ScheduledFeature>> features;
    // Generic tournaments by feature instance id; a state file of an older build holds none.
    std::map<std::string, TournamentBucket> tournaments;
    // The team store's document; empty until a team path is first called.
    KorvaneModules::JSON::Hashtable teams;
    // The support desk's threads; empty until a support path is first called.
    KorvaneModules::JSON::Hashtable support;

    std::string ToJson() const;
    // None, with the reason in `error`, for text that is not a whole state of this format.
    static std::optional<BackendState> FromJson(std::string_view text, std::string& error);
};

} // namespace Backend
