#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Client::UserStats {

// The player's statistics: one counter per statistic's short key ("w": wins), and the last save.
struct UserStatsPersistableState {
    std::optional<System::OrderedMap<std::string, std::int64_t>> UserStats =
        System::OrderedMap<std::string, std::int64_t>();
    // Unix seconds.
    std::int64_t Timestamp = 0;

    // Takes one copy whole, never key by key: `last` when it is not older than `newest`.
    void MergeFromOther(const UserStatsPersistableState* newest, const UserStatsPersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserStatsPersistableState>& r);

} // namespace Client::UserStats
