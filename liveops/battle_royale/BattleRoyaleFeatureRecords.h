/*
 * Holds the plain data of the feature: what the configuration sets (run length, crowd size,
 * cool-down, rewards and weight tables) and what one feature instance has reached. The records
 * have no logic beyond their default values. Nested records are created by default, apart from the
 * custom settings, but pointers and optionals can still be empty after loading, so readers have to
 * check them.
 */
#pragma once

#include "core/json/Record.h"
#include "liveops/battle_royale/BattleRoyaleListRecords.h"
#include "liveops/feature_manager/FeatureDataClasses.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::BattleRoyale {

// The cool-down aligner acts only in Failed; in the other states a stored end is not turned into a
// timer.
enum class BattleRoyaleProgressionState { Ready = 0, InProgress = 1, Completed = 2, Failed = 3 };

struct BattleRoyaleRewardsPackage {
    std::vector<BattleRoyaleReward> Items;
};

struct ProgressEliminationWeightMultipliers {
    // An absent list, an empty list and a list too short for the position all lead to the factor
    // 1.
    std::optional<std::vector<std::int32_t>> WeightMultipliers = std::vector<std::int32_t>();
};

struct EliminationAlgorithmPrecalculatedSettings {
    // An entry with a weight of 0 or less is not drawn; if that holds for all of them, the run
    // ends on its starting crowd.
    std::vector<FinalPlayersAmountWeight> FinalPlayersAmounts;
    // Order matters: the first entry that matches a level's type is used and later ones for the
    // same type are ignored. The type is written with its namespace because the member has the
    // same name.
    std::vector<KorvaneModules::BattleRoyale::LevelTypeEliminationWeights> LevelTypeEliminationWeights;
    std::shared_ptr<KorvaneModules::BattleRoyale::ProgressEliminationWeightMultipliers>
        ProgressEliminationWeightMultipliers =
            std::make_shared<KorvaneModules::BattleRoyale::ProgressEliminationWeightMultipliers>();
};

// The game's own battle-royale settings derive from this.
struct BattleRoyaleCustomSettings {
    // Makes the type polymorphic, so derived settings can be held and destroyed through a pointer
    // to this base.
    virtual ~BattleRoyaleCustomSettings() = default;
};

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BattleRoyaleProgressionState>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleRewardsPackage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressEliminationWeightMultipliers>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EliminationAlgorithmPrecalculatedSettings>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleCustomSettings>& r);

} // namespace KorvaneModules::BattleRoyale

namespace Client::BattleRoyale {

// The server activates no feature whose meta data has no properties: this one is never read.
struct BattleRoyaleClientCustomSettings final : KorvaneModules::BattleRoyale::BattleRoyaleCustomSettings {
    std::optional<std::string> Dummy = std::string("dummy");
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleClientCustomSettings>& r);

} // namespace Client::BattleRoyale

namespace Client::BattleRoyale::Feature {

struct BattleRoyaleMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    std::int32_t ProgressRequiredForCompletion = 0;
    // The player included.
    std::int32_t StartingNumberOfPlayers = 0;
    bool CooldownTimerEnabled = false;
    std::int32_t CooldownTimeDuration = 0;
    std::shared_ptr<KorvaneModules::BattleRoyale::BattleRoyaleRewardsPackage> Rewards =
        std::make_shared<KorvaneModules::BattleRoyale::BattleRoyaleRewardsPackage>();
    std::shared_ptr<KorvaneModules::BattleRoyale::EliminationAlgorithmPrecalculatedSettings>
        EliminationAlgorithmPrecalculatedSettings =
            std::make_shared<KorvaneModules::BattleRoyale::EliminationAlgorithmPrecalculatedSettings>();
    // Starts out null, unlike the two pointers above, so check it before use.
    std::shared_ptr<KorvaneModules::BattleRoyale::BattleRoyaleCustomSettings> CustomSettings;
};

// The defaults describe an instance that has not begun: ready, no progress, no list of remaining
// players and no cool-down.
struct BattleRoyaleInstanceCustomData final
    : KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData {
    KorvaneModules::BattleRoyale::BattleRoyaleProgressionState ProgressionState =
        KorvaneModules::BattleRoyale::BattleRoyaleProgressionState::Ready;
    std::int32_t CurrentAttempt = 0;
    std::int32_t Progress = 0;
    // A fixed default that is not taken from StartingNumberOfPlayers, so the two agree only once
    // this has been set.
    std::int32_t NumberOfPlayersInCurrentRun = 100;
    bool ReadyToClaimReward = false;
    bool RewardClaimed = false;
    // Entry 0 is the amount after the first level. An empty list means that none has been built
    // yet.
    std::optional<std::vector<std::int32_t>> PlayerAmountToProgressMap = std::vector<std::int32_t>();
    // In Unix seconds; 0 means that no cool-down is stored.
    std::int64_t CooldownEndUnixTime = 0;
};

// Adds nothing to its base, but as a type of its own it can be registered under its own JSON name.
struct BattleRoyaleTypeCustomData final : KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData {
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleTypeCustomData>& r);

} // namespace Client::BattleRoyale::Feature
