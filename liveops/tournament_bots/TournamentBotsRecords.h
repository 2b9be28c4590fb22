#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"
#include "services/profile_synchronization/Avatar.h"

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

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoreEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotPersistentData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsFeatureData>& r);

} // namespace KorvaneModules::TournamentBots
