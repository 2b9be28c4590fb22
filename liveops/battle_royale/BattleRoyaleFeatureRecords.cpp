/*
 * Describes the battle-royale records to the JSON layer. Each function gives a type its full name
 * and binds JSON keys to members or enum values, and derived records also name their base.
 * Configuration records use written-out keys, while the data of a feature instance uses short
 * ones. The keys are the data format and the C++ names are not: a member can be renamed freely,
 * but a changed key no longer matches data written with the old one.
 */
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"

namespace KorvaneModules::BattleRoyale {

// Binds each state to its name, so a new state needs a line here as well as in the enum.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<BattleRoyaleProgressionState>& e) {
    e.Name("KorvaneModules.BattleRoyale.BattleRoyaleProgressionState")
        .Member("Ready", BattleRoyaleProgressionState::Ready)
        .Member("InProgress", BattleRoyaleProgressionState::InProgress)
        .Member("Completed", BattleRoyaleProgressionState::Completed)
        .Member("Failed", BattleRoyaleProgressionState::Failed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleRewardsPackage>& r) {
    r.Name("KorvaneModules.BattleRoyale.BattleRoyaleRewardsPackage")
        .Field("items", &BattleRoyaleRewardsPackage::Items);
}

// Only the list is bound; the fallback for positions without a multiplier is applied by the code
// that reads it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressEliminationWeightMultipliers>& r) {
    r.Name("KorvaneModules.BattleRoyale.ProgressEliminationWeightMultipliers")
        .Field("weightMultipliers", &ProgressEliminationWeightMultipliers::WeightMultipliers);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EliminationAlgorithmPrecalculatedSettings>& r) {
    // The first key is singular, finalPlayersAmount, although the member holds a list and is named
    // in the plural; the data has to follow the key.
    r.Name("KorvaneModules.BattleRoyale.EliminationAlgorithmPrecalculatedSettings")
        .Field("finalPlayersAmount", &EliminationAlgorithmPrecalculatedSettings::FinalPlayersAmounts)
        .Field("levelTypeEliminationWeights",
               &EliminationAlgorithmPrecalculatedSettings::LevelTypeEliminationWeights)
        .Field("progressEliminationWeightMultipliers",
               &EliminationAlgorithmPrecalculatedSettings::ProgressEliminationWeightMultipliers);
}

// Has no fields, but the client settings below name this type as their base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleCustomSettings>& r) {
    r.Name("KorvaneModules.BattleRoyale.BattleRoyaleCustomSettings");
}

} // namespace KorvaneModules::BattleRoyale

namespace Client::BattleRoyale {

// The key d belongs to the placeholder that gives this object a property; without that field it
// would have none.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleClientCustomSettings>& r) {
    // The type id is the base's name.
    r.Name("Client.BattleRoyale.BattleRoyaleClientCustomSettings")
        .JsonType("BattleRoyaleCustomSettings")
        .Field("d", &BattleRoyaleClientCustomSettings::Dummy)
        .Base<KorvaneModules::BattleRoyale::BattleRoyaleCustomSettings>();
}

} // namespace Client::BattleRoyale

namespace Client::BattleRoyale::Feature {

using KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData;
using KorvaneModules::FeatureManager::DataClasses::FeatureMetaData;
using KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData;

// Keys and members differ in more than case here: precalculatedSettings fills
// EliminationAlgorithmPrecalculatedSettings. Nested records use the descriptions given above, and
// the fields common to all features come in through the base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleMetaData>& r) {
    r.Name("Client.BattleRoyale.Feature.BattleRoyaleMetaData")
        .Field("progressRequiredForCompletion", &BattleRoyaleMetaData::ProgressRequiredForCompletion)
        .Field("startingNumberOfPlayers", &BattleRoyaleMetaData::StartingNumberOfPlayers)
        .Field("cooldownTimerEnabled", &BattleRoyaleMetaData::CooldownTimerEnabled)
        .Field("cooldownTimeDuration", &BattleRoyaleMetaData::CooldownTimeDuration)
        .Field("rewards", &BattleRoyaleMetaData::Rewards)
        .Field("precalculatedSettings", &BattleRoyaleMetaData::EliminationAlgorithmPrecalculatedSettings)
        .Field("customSettings", &BattleRoyaleMetaData::CustomSettings)
        .Base<FeatureMetaData>();
}

// Some short keys do not follow their member: stt is Progress and cpc is
// NumberOfPlayersInCurrentRun, while patpm is the list of remaining players and cet the cool-down
// end. Take care when adding a key that it does not repeat one of these or one of the base's.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleInstanceCustomData>& r) {
    r.Name("Client.BattleRoyale.Feature.BattleRoyaleInstanceCustomData")
        .Field("ps", &BattleRoyaleInstanceCustomData::ProgressionState)
        .Field("ca", &BattleRoyaleInstanceCustomData::CurrentAttempt)
        .Field("stt", &BattleRoyaleInstanceCustomData::Progress)
        .Field("cpc", &BattleRoyaleInstanceCustomData::NumberOfPlayersInCurrentRun)
        .Field("rtcr", &BattleRoyaleInstanceCustomData::ReadyToClaimReward)
        .Field("rc", &BattleRoyaleInstanceCustomData::RewardClaimed)
        .Field("patpm", &BattleRoyaleInstanceCustomData::PlayerAmountToProgressMap)
        .Field("cet", &BattleRoyaleInstanceCustomData::CooldownEndUnixTime)
        .Base<FeatureInstanceCustomData>();
}

// Adds no fields, so only the type name and the base are registered.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleTypeCustomData>& r) {
    r.Name("Client.BattleRoyale.Feature.BattleRoyaleTypeCustomData").Base<FeatureTypeCustomData>();
}

} // namespace Client::BattleRoyale::Feature
