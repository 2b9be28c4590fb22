#pragma once

// The saved run's cloud merge and the scheduled data's upgrade, which the feature handler applies.
#include "core/json/Value.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Client::BattleRoyale::Feature {

// Writes into `target` (a fresh record) the run of `current` (this device) or `cloud`: a completed
// run wins, then the later attempt, then the further progress, then a failed run with the later
// cool-down end. A claim that was only ready is never carried: it is made again on this device.
void MergeBattleRoyaleInstanceStates(BattleRoyaleInstanceCustomData& target,
                                     const BattleRoyaleInstanceCustomData& current,
                                     const BattleRoyaleInstanceCustomData& cloud);

// One version step of the scheduled data, in place: from version 1, reward ids without a domain
// gain "Inventory|". Anything of another shape is left as it is.
KorvaneModules::JSON::Hashtable& UpgradeBattleRoyaleMetaData(KorvaneModules::JSON::Hashtable& metaData,
                                                             std::int32_t fromVersion,
                                                             std::int32_t toVersion);

// Why scheduled data cannot run a battle royale (no rewards, an item without amount, negative counts,
// a starting field of under two players), or nothing when it can. Such data is treated as none.
std::optional<std::string> BattleRoyaleMetaDataFault(const BattleRoyaleMetaData& metaData);

// Reports each faulty instance once under "BattleRoyale", however often its data is read.
class BattleRoyaleMetaDataChecker {
public:
    bool IsUsable(const std::string& instanceId, const BattleRoyaleMetaData& metaData);

private:
    std::set<std::string> reported_;
};

std::string BattleRoyaleStateSummary(const char* heading, const BattleRoyaleInstanceCustomData& data);

} // namespace Client::BattleRoyale::Feature
