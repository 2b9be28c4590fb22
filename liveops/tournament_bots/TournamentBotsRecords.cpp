#include "liveops/tournament_bots/TournamentBotsRecords.h"

namespace KorvaneModules::TournamentBots {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoreEntry>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotScoreEntry")
        .Field("ts", &TournamentBotScoreEntry::TimeStamp)
        .Field("sc", &TournamentBotScoreEntry::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotPersistentData>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotPersistentData")
        .Field("id", &TournamentBotPersistentData::Id)
        .Field("nm", &TournamentBotPersistentData::Name)
        .Field("av", &TournamentBotPersistentData::Avatar)
        .Field("ps", &TournamentBotPersistentData::ProjectedScores)
        .Field("bmi", &TournamentBotPersistentData::BotModelId)
        .Field("s", &TournamentBotPersistentData::Seed);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsFeatureData>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotsFeatureData")
        .Field("b", &TournamentBotsFeatureData::Bots)
        .Field("jts", &TournamentBotsFeatureData::JoinTimeStamp);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MinMaxModel>& r) {
    r.Name("KorvaneModules.TournamentBots.MinMaxModel")
        .Field("min", &MinMaxModel::MinValue)
        .Field("max", &MinMaxModel::MaxValue);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotScoringModel>& r) {
    using M = TournamentBotScoringModel;
    // "id" is the initial delay, not an identifier.
    r.Name("KorvaneModules.TournamentBots.TournamentBotScoringModel")
        .Field("id", &M::InitialDelay)
        .Field("spd", &M::SessionsPerScoringBlock)
        .Field("tbs", &M::TimeBetweenSessions)
        .Field("sl", &M::SessionLength)
        .Field("spps", &M::ScorePointsPerSession)
        .Field("mtbsp", &M::TimeBetweenScorePoints)
        .Field("pobsp", &M::PointsObtainedInScorePoint);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotModel>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotModel")
        .Field("id", &TournamentBotModel::Id)
        .Field("sm", &TournamentBotModel::ScoringModel);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotConfiguration>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotConfiguration")
        .Field("sbl", &TournamentBotConfiguration::ScoringBlockLength)
        .Field("bm", &TournamentBotConfiguration::BotModels);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentBotsPersistableState>& r) {
    r.Name("KorvaneModules.TournamentBots.TournamentBotsPersistableState")
        .Field("fbd", &TournamentBotsPersistableState::FeaturesBotsData);
}

} // namespace KorvaneModules::TournamentBots
