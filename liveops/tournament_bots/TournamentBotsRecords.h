#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"
#include "services/profile/ProfileData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentBots {

// One step of a bot's projected score: the seconds after the player joined and the points gained.
struct TournamentBotScoreEntry {
    std::int32_t TimeStamp = 0;
    std::int32_t Score = 0;
};

// One bot as made for one player and feature.
struct TournamentBotPersistentData {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::shared_ptr<ProfileSynchronization::Avatar> Avatar;
    std::optional<std::vector<TournamentBotScoreEntry>> ProjectedScores =
        std::vector<TournamentBotScoreEntry>();
    std::optional<std::string> BotModelId;
    // What the projected scores were generated from.
    std::int32_t Seed = 0;
};

// The simulated opponents of one tournament feature.
struct TournamentBotsFeatureData {
    std::optional<std::vector<TournamentBotPersistentData>> Bots = std::vector<TournamentBotPersistentData>();
    // Server time in seconds when the bots were made.
    std::int32_t JoinTimeStamp = 0;
};

// The bots by feature name.
using FeaturesBotsData = System::OrderedMap<std::string, TournamentBotsFeatureData>;

// Whole numbers from MinValue to MaxValue, both included.
struct MinMaxModel {
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
};

// How a bot of one kind scores over time; times in seconds. Every range starts as 0 to 0, never none.
struct TournamentBotScoringModel {
    // After the tournament's start, before the first score.
    std::shared_ptr<MinMaxModel> InitialDelay = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> SessionsPerScoringBlock = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> TimeBetweenSessions = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> SessionLength = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> ScorePointsPerSession = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> TimeBetweenScorePoints = std::make_shared<MinMaxModel>();
    std::shared_ptr<MinMaxModel> PointsObtainedInScorePoint = std::make_shared<MinMaxModel>();
};

// One kind of bot, named by the distributions.
struct TournamentBotModel {
    std::optional<std::string> Id;
    std::shared_ptr<TournamentBotScoringModel> ScoringModel;
};

// The configuration module "TournamentBotsConfiguration".
struct TournamentBotConfiguration {
    // Seconds; with a bot's sessions per block it limits how often the bot progresses in a block.
    std::int32_t ScoringBlockLength = 0;
    // None: no bot models at all.
    std::optional<std::vector<TournamentBotModel>> BotModels;
};

// The bots made for the player, by feature name ("EocTournament", "LevelClimb").
struct TournamentBotsPersistableState {
    static constexpr const char* SettingsProviderName = "tbps";

    std::optional<KorvaneModules::TournamentBots::FeaturesBotsData> FeaturesBotsData =
        KorvaneModules::TournamentBots::FeaturesBotsData();

    // A second initialization replaces the bots and the join time.
    void InitializeBotsForFeature(const std::string& featureName,
                                  std::vector<TournamentBotPersistentData> newBots,
                                  std::int32_t initializationTimeStamp);
    // Empties the bot list; the record and its join time stay.
    void ClearBotsFromFeature(const std::string& featureName);
    // Null without a record of the feature.
    const std::vector<TournamentBotPersistentData>* GetBotsForFeature(const std::string& featureName) const;
    std::int32_t GetJoinTimeStampForFeature(const std::string& featureName) const;
    // Per feature the copy with the later join wins; on equal join times this copy stays.
    void MergeFromOther(const TournamentBotsPersistableState* newest,
                        const TournamentBotsPersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoreEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotPersistentData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsFeatureData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MinMaxModel>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoringModel>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotModel>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotConfiguration>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsPersistableState>& r);

} // namespace KorvaneModules::TournamentBots
