/*
 * Registers the codecs for the saved stats record, the user support config and the win streak
 * records with the given registry.
 */
#include "social/user_stats/codecs/StatsSupportStreakCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/win_streak/WinStreakRecords.h"
#include "services/user_support/UserSupportConfig.h"
#include "social/user_stats/UserStatsPersistableState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Codecs {

void AddStatsSupportStreakCodecs(CodecRegistry& registry) {
    using namespace Client::WinStreak;

    registry.Register<Client::UserStats::UserStatsPersistableState>();
    registry.Register<Client::UserSupport::UserSupportConfig>();
    registry.Register<WinStreakConfig>();
    registry.Register<WinStreakTierConfig>();
    registry.Register<WinStreakItem>();
    registry.Register<WinStreakPersistableState>();
    // Containers are registered as types of their own, beside their elements. The last one is the
    // table type held by the stats record's UserStats.
    registry.Register<std::vector<WinStreakTierConfig>>();
    registry.Register<std::vector<WinStreakItem>>();
    registry.Register<System::OrderedMap<std::string, std::int64_t>>();
}

} // namespace Codecs
