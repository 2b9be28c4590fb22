#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/level_climb/LevelClimbTierRecords.h"
#include "liveops/tournaments/TournamentConfigRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::LevelClimb {

// Each game brings its own settings of a scheduled level climb.
struct LevelClimbCustomSettings {
    virtual ~LevelClimbCustomSettings() = default;
};

// The game's settings: a placeholder, so that the meta data has a custom-settings object at all.
struct LevelClimbClientSettings final : LevelClimbCustomSettings {
    std::optional<std::string> DummyValue;
};

// The configuration module "LevelClimbTournament": the defaults of every level climb.
struct LevelClimbClientTournamentConfig {
    // The fewest main levels left unplayed for a level climb to start.
    std::int32_t MinimumLevelsRemaining = 0;
    std::int32_t ProgressRequiredToJoin = 1;
    std::optional<std::vector<LevelClimbTierData>> Tiers;
    // Seconds between two leaderboard updates, at least.
    std::int32_t MinimumTimeBetweenUpdates = 0;
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>
        TournamentRequestCachingSettings;
};

// What one scheduled level climb sets for itself.
struct LevelClimbMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    static constexpr std::int32_t MetaDataVersion = 11;

    std::optional<std::vector<LevelClimbTierData>> Tiers = std::vector<LevelClimbTierData>();
    // Granted on joining.
    std::optional<std::vector<LevelClimbReward>> ParticipationRewards = std::vector<LevelClimbReward>();
    std::int32_t NumberOfWinners = 3;
    // Below 0: the configuration module's value applies.
    std::int32_t MinimumLevelsRemaining = -1;
    // Runs without the tournament back end: the player against the tiers' bots.
    bool LocalMode = false;
    std::shared_ptr<LevelClimbCustomSettings> CustomSettings;
};

// No "Unknown": a value from a newer build fails the whole state.
enum class LevelClimbEndState { New = 0, Won = 1, Lost = 2 };

// The player's state in one activated level climb.
struct LevelClimbFeatureInstanceData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    std::int32_t Progression = 0;
    std::int32_t DefaultProgression = 0;
    std::int32_t Tier = 0;
    std::int32_t PreviousTier = 0;
    std::optional<std::string> CurrentTournamentId;
    std::optional<std::string> TournamentBucketId;
    bool StartedNextStage = false;
    // -1 while the tournament has not ended.
    std::int32_t PositionOnTournamentEnd = -1;
    std::optional<std::string> LastClaimedTournamentID;
    bool HasShownRequirementsView = false;
    LevelClimbEndState EndState = LevelClimbEndState::New;
    bool HasUnsubmittedProgression = false;
    bool HasClaimedParticipationRewards = false;
    bool ShouldEnd = false;
    // -1 until set.
    std::int32_t LevelReachedWhenJoining = -1;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbCustomSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbClientSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbClientTournamentConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbMetaData>& r);
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelClimbEndState>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbFeatureInstanceData>& r);

} // namespace KorvaneModules::LevelClimb
