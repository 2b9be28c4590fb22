/*
 * Binds the JSON keys of the level climb's settings, schedule and player state to C++ members,
 * with one overload for each record or enum. Each overload only fills in the builder it is given
 * and touches no record instance. The key strings are the data format: renaming a member is
 * harmless, while changing a key cuts it off from data already written under the old one.
 */
#include "liveops/level_climb/LevelClimbFeatureRecords.h"

namespace KorvaneModules::LevelClimb {

// Has no fields to bind, but still gives the base a description of its own, which the client
// settings below refer to through Base.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbCustomSettings>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbCustomSettings");
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbClientSettings>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbClientSettings")
        .JsonType("LevelClimbClientSettings")
        .Field("dumb", &LevelClimbClientSettings::DummyValue)
        .Base<LevelClimbCustomSettings>();
}

// Tiers here is the fallback list: LevelClimbTier::GetTierData uses it when the scheduled climb
// brings no tiers.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbClientTournamentConfig>& r) {
    using C = LevelClimbClientTournamentConfig;
    r.Name("KorvaneModules.LevelClimb.LevelClimbClientTournamentConfig")
        .Field("MinimumLevelsRemaining", &C::MinimumLevelsRemaining)
        .Field("ProgressRequiredToJoin", &C::ProgressRequiredToJoin)
        .Field("Tiers", &C::Tiers)
        .Field("MinimumTimeBetweenUpdates", &C::MinimumTimeBetweenUpdates)
        .Field("TournamentRequestCachingSettings", &C::TournamentRequestCachingSettings);
}

// The key "MinimumLevelsBeforeEndOfContent" fills MinimumLevelsRemaining, whereas the tournament
// config above uses the member's own name as key. "customSettings" is the one key here with a
// lower-case first letter.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbMetaData>& r) {
    r.Name("KorvaneModules.LevelClimb.LevelClimbMetaData")
        .Field("Tiers", &LevelClimbMetaData::Tiers)
        .Field("ParticipationRewards", &LevelClimbMetaData::ParticipationRewards)
        .Field("NumberOfWinners", &LevelClimbMetaData::NumberOfWinners)
        .Field("MinimumLevelsBeforeEndOfContent", &LevelClimbMetaData::MinimumLevelsRemaining)
        .Field("LocalMode", &LevelClimbMetaData::LocalMode)
        .Field("customSettings", &LevelClimbMetaData::CustomSettings)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureMetaData>();
}

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<LevelClimbEndState>& e) {
    e.Name("KorvaneModules.LevelClimb.LevelClimbEndState")
        .Member("New", LevelClimbEndState::New)
        .Member("Won", LevelClimbEndState::Won)
        .Member("Lost", LevelClimbEndState::Lost);
}

// The keys are short and not always formed from the member's name, as with "hcl" for
// StartedNextStage or "ps" for EndState, so search by member pointer. A new member is not stored
// until it gets a line here, and its key must differ from those in use.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelClimbFeatureInstanceData>& r) {
    using D = LevelClimbFeatureInstanceData;
    r.Name("KorvaneModules.LevelClimb.LevelClimbFeatureInstanceData")
        .Field("p", &D::Progression)
        .Field("dp", &D::DefaultProgression)
        .Field("t", &D::Tier)
        .Field("pt", &D::PreviousTier)
        .Field("cti", &D::CurrentTournamentId)
        .Field("tbid", &D::TournamentBucketId)
        .Field("hcl", &D::StartedNextStage)
        .Field("ep", &D::PositionOnTournamentEnd)
        .Field("lc", &D::LastClaimedTournamentID)
        .Field("hsrv", &D::HasShownRequirementsView)
        .Field("ps", &D::EndState)
        .Field("hup", &D::HasUnsubmittedProgression)
        .Field("hcpr", &D::HasClaimedParticipationRewards)
        .Field("se", &D::ShouldEnd)
        .Field("lr", &D::LevelReachedWhenJoining)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData>();
}

} // namespace KorvaneModules::LevelClimb
