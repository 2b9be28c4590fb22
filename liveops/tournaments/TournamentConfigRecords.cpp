/*
 * Binds the configuration records of tournament request caching, ranking tiers and the leaderboard
 * to their JSON keys.
 */
#include "liveops/tournaments/TournamentConfigRecords.h"

namespace KorvaneModules::TournamentCloud {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRequestCachingSettings>& r) {
    r.Name("KorvaneModules.TournamentCloud.TournamentRequestCachingSettings")
        .Field("CachingEnabled", &TournamentRequestCachingSettings::CachingEnabled)
        .Field("CacheDuration", &TournamentRequestCachingSettings::CacheDuration);
}

} // namespace KorvaneModules::TournamentCloud

namespace KorvaneModules::TieredTournament {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentTierConfig>& r) {
    r.Name("KorvaneModules.TieredTournament.TieredTournamentTierConfig")
        .Field("MinimumRank", &TieredTournamentTierConfig::MinimumRank)
        .Field("MaximumRank", &TieredTournamentTierConfig::MaximumRank);
}

// TieredTournamentConfig doesn't derive from this record despite the name, so the ranking tiers
// are described only here.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentConfigBase>& r) {
    r.Name("KorvaneModules.TieredTournament.TieredTournamentConfigBase")
        .Field("RankingTiers", &TieredTournamentConfigBase::RankingTiers);
}

// The single key holds a nested object, whose own keys come from the
// TournamentRequestCachingSettings description above. The member starts with a default object, in
// which caching is off.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentConfig>& r) {
    r.Name("KorvaneModules.TieredTournament.TieredTournamentConfig")
        .Field("TournamentRequestCachingSettings", &TieredTournamentConfig::TournamentRequestCachingSettings);
}

} // namespace KorvaneModules::TieredTournament

namespace KorvaneModules::Leaderboard {

// These keys begin with a small letter, unlike the other records here, whose keys match the member
// names exactly.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardConfig>& r) {
    r.Name("KorvaneModules.Leaderboard.LeaderboardConfig")
        .Field("isActive", &LeaderboardConfig::IsActive)
        .Field("maxEntriesToShow", &LeaderboardConfig::MaxEntriesToShow);
}

} // namespace KorvaneModules::Leaderboard
