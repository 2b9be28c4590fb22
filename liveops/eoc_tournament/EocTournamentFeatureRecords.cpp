/*
 * Describes three tournament records as JSON: the metadata, the custom data of an instance and the
 * custom data of the type. Each description ends with that of the base record, so inherited
 * members are covered without being listed again.
 */
#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"

namespace Client::EocTournament {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentMetaData>& r) {
    r.Name("Client.EocTournament.EocTournamentMetaData")
        .Field("lp", &EocTournamentMetaData::MinLevelProgress)
        .Field("RankRewards", &EocTournamentMetaData::RankRewards)
        .Field("RankRewardsLateEntry", &EocTournamentMetaData::RankRewardsLateEntry)
        .Field("LateEntryHours", &EocTournamentMetaData::LateEntryHours)
        .Field("bd", &EocTournamentMetaData::BotsDistribution)
        .Base<KorvaneModules::FeatureManager::DataClasses::FeatureMetaData>();
}

// The key eocp also appears in EndOfContentLevelsPersistableState, but that is a separate record
// with its own value.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentInstanceCustomData>& r) {
    r.Name("Client.EocTournament.EocTournamentInstanceCustomData")
        .Field("ile", &EocTournamentInstanceCustomData::IsLateEntry)
        .Field("eocp", &EocTournamentInstanceCustomData::Progress)
        .Base<KorvaneModules::TieredTournament::TieredTournamentInstanceCustomData>();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentTypeCustomData>& r) {
    r.Name("Client.EocTournament.EocTournamentTypeCustomData")
        .Base<KorvaneModules::TieredTournament::TieredTournamentTypeCustomData>();
}

} // namespace Client::EocTournament
