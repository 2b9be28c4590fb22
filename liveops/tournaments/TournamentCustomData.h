/*
 * Declares the data a tournament feature keeps for one instance and for its type, with a common
 * layer and a tiered layer on top. The default values describe a player who has not joined, scored
 * or claimed anything.
 */
#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentCommon {

// What every tournament keeps of one instance: joining, its bucket and the claims.
struct TournamentFeatureInstanceCustomData
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    bool TriedToJoinTournament = false;
    bool CanJoinTournament = false;
    // None until an id is set, which is distinct from an empty string.
    std::optional<std::string> JoinedInstanceId;
    std::optional<std::string> TournamentBucketId;
    bool HasClaimedTournamentReward = false;
    std::int32_t LastShownLeaderboardRank = 0;
    bool HasClaimedParticipationRewards = false;
    bool TournamentStarted = false;
    bool WasEligibleForReward = false;
};

struct TournamentCommonTypeCustomData : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {
    std::int32_t TimesSeenInfoView = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentFeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentCommonTypeCustomData>& r);

} // namespace KorvaneModules::TournamentCommon

namespace KorvaneModules::TieredTournament {

// Adds score and rank to the common instance data, each as a current and a last value.
struct TieredTournamentInstanceCustomData
    : KorvaneModules::TournamentCommon::TournamentFeatureInstanceCustomData {
    std::int32_t Score = 0;
    std::int32_t LastScore = 0;
    std::int32_t Rank = 0;
    std::int32_t LastRank = 0;
    bool FinalRankPresented = false;
    // 64 bits wide, unlike the 32-bit join time of the bot records, so copying it there narrows
    // the value.
    std::int64_t JoinTimestamp = 0;
};

struct TieredTournamentTypeCustomData : KorvaneModules::TournamentCommon::TournamentCommonTypeCustomData {
    std::int32_t Tier = 0;
    std::int32_t TimesJoined = 0;
    // Starts as an empty list, but the optional can also be none; check it before reading.
    std::optional<std::vector<std::int32_t>> FinalRanks = std::vector<std::int32_t>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentTypeCustomData>& r);

} // namespace KorvaneModules::TieredTournament
