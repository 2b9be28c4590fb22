#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/PresentsRewardPackage.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "liveops/tournaments/TournamentCustomData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::TeamCollectionClient {

// The points a won level of one difficulty earns.
struct TeamCollectionLevelDifficultyPoints {
    // Such as Normal, Hard, SuperHard.
    std::optional<std::string> Difficulty;
    std::int32_t Points = 0;
};

// The event's game-side configuration module.
struct TeamCollectionClientConfig {
    // The fewest members a team needs to join the event.
    std::int32_t MinTeamSize = 0;
    std::optional<std::vector<TeamCollectionLevelDifficultyPoints>> LevelDifficultyPoints =
        std::vector<TeamCollectionLevelDifficultyPoints>();
};

// What each member can claim once the team has RequiredPoints.
struct TeamCollectionMilestone {
    std::int32_t RequiredPoints = 0;
    std::shared_ptr<Client::Rewards::PresentsRewardPackage> Rewards;
};

struct TeamCollectionTieredMilestone {
    std::optional<std::vector<TeamCollectionMilestone>> MilestoneRewards;
};

struct TeamCollectionFeatureMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    std::optional<std::vector<TeamCollectionTieredMilestone>> TieredMilestoneRewards;
    // The top contributors' rewards when the event ends.
    std::optional<std::vector<Client::Rewards::PresentsRewardPackage>> LeaderboardRewards;
    std::optional<std::string> Theme;
};

// The progress the player last saw of one milestone.
struct TeamCollectionMilestoneProgressData {
    std::int32_t MilestoneId = 0;
    std::int32_t MilestoneProgress = 0;
};

struct TeamCollectionFeatureInstanceCustomData final
    : KorvaneModules::TournamentCommon::TournamentFeatureInstanceCustomData {
    std::optional<std::string> TeamJoined;
    std::optional<std::string> TeamJoinedName;
    std::optional<std::string> TournamentId;
    std::optional<std::vector<std::int32_t>> MilestonesClaimed = std::vector<std::int32_t>();
    std::optional<std::vector<TeamCollectionMilestoneProgressData>> LastSeenMilestoneProgress =
        std::vector<TeamCollectionMilestoneProgressData>();
    std::int32_t Tier = 0;
    bool PlayerLeftTeam = false;
    std::int32_t UnsubmittedPoints = 0;
    bool FinalRankPresented = false;
};

struct TeamCollectionFeatureTypeCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {
    std::optional<std::vector<KorvaneModules::GameItems::GameItemAmount>> UnclaimedRewardsData =
        std::vector<KorvaneModules::GameItems::GameItemAmount>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionLevelDifficultyPoints>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionClientConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionMilestone>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionTieredMilestone>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionMilestoneProgressData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionFeatureTypeCustomData>& r);

} // namespace Client::TeamCollectionClient

namespace KorvaneModules::TeamCollection {

// The configuration module "TeamCollection": the caching of the event's tournament status answer.
struct TeamCollectionConfig {
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>
        TournamentRequestCachingSettings;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamCollectionConfig>& r);

} // namespace KorvaneModules::TeamCollection
