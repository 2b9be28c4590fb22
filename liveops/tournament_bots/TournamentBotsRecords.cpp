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

} // namespace KorvaneModules::TournamentBots
