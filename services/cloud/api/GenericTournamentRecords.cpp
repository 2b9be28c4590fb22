/*
 * Describes how the generic tournament records and their result enums map to JSON. Each function
 * receives a builder for one type, gives that type a registered name, and ties JSON keys to C++
 * members through member pointers; Base links in the description of a parent record. The plain and
 * Profile families build their responses by chaining bases, while the V4 records list their keys
 * flat. The functions hold no state, and since the builder is templated on the record type,
 * argument-dependent lookup can find the right overload in this namespace.
 */
#include "services/cloud/api/CloudApiRecords.h"

namespace KorvaneModules::KorvaneCloud::Api {

// Shared by the plain and the Profile player entries through Base, so a key added or renamed here
// changes both families. GenericTournamentV4EntryDTO repeats these seven keys itself and has to be
// edited separately.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentBaseEntryDTO>& r) {
    // The registered name is a string with dots, independent of the C++ type name. Renaming the
    // struct in code does not update it, and the two can drift apart unnoticed.
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentBaseEntryDTO")
        .Field("type", &GenericTournamentBaseEntryDTO::Type)
        .Field("updatedAt", &GenericTournamentBaseEntryDTO::UpdatedAt)
        .Field("tournamentTier", &GenericTournamentBaseEntryDTO::TournamentTier)
        .Field("presented", &GenericTournamentBaseEntryDTO::Presented)
        .Field("createdAt", &GenericTournamentBaseEntryDTO::CreatedAt)
        .Field("featureId", &GenericTournamentBaseEntryDTO::FeatureId)
        .Field("tournamentId", &GenericTournamentBaseEntryDTO::TournamentId);
}

// Does not use the base entry, so only these four keys are described: a competitor's row has no
// tier, timestamps or tournament id, unlike the player's own entry.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentEntryDTO")
        .Field("_id", &GenericTournamentEntryDTO::Id)
        .Field("user", &GenericTournamentEntryDTO::User)
        .Field("device", &GenericTournamentEntryDTO::Device)
        .Field("score", &GenericTournamentEntryDTO::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentCompetitorsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentCompetitorsDTO")
        .Field("entries", &GenericTournamentCompetitorsDTO::Entries)
        .Field("users", &GenericTournamentCompetitorsDTO::Users);
}

// Root of the response chain. Because both base response records build on it, featureId reaches
// their status and present results without being listed there.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentIdDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentIdDTO")
        .Field("featureId", &GenericTournamentIdDTO::FeatureId);
}

// Combines the seven keys of the base entry with the four below, giving eleven in total. The four
// are the same ones GenericTournamentEntryDTO describes, but they are not shared code, so a change
// to one must be repeated in the other.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentPlayerEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentPlayerEntryDTO")
        .Base<GenericTournamentBaseEntryDTO>()
        .Field("_id", &GenericTournamentPlayerEntryDTO::Id)
        .Field("user", &GenericTournamentPlayerEntryDTO::User)
        .Field("device", &GenericTournamentPlayerEntryDTO::Device)
        .Field("score", &GenericTournamentPlayerEntryDTO::Score);
}

// Middle link of the plain family: featureId comes from the base, entry and competitors are added
// here, and the status and present results each extend this record.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentBaseResponseDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentBaseResponseDTO")
        .Base<GenericTournamentIdDTO>()
        .Field("entry", &GenericTournamentBaseResponseDTO::Entry)
        .Field("competitors", &GenericTournamentBaseResponseDTO::Competitors);
}

// Selects by kind rather than by featureId. It does not extend GenericTournamentIdParameters, so a
// caller does not name a particular tournament feature when asking for past unclaimed ones.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentGetPastUnclaimedParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentGetPastUnclaimedParameters")
        .Field("kind", &GenericTournamentGetPastUnclaimedParameters::Kind);
}

// Used as a whole body by the status and present requests, and as the base of the join and submit
// bodies. A key added here therefore appears in all of those requests.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentIdParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentIdParameters")
        .Field("featureId", &GenericTournamentIdParameters::FeatureId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentJoinParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentJoinParameters")
        .Base<GenericTournamentIdParameters>()
        .Field("joinparams", &GenericTournamentJoinParameters::Joinparams)
        .Field("score", &GenericTournamentJoinParameters::Score);
}

// Through two levels of Base the record ends up with four keys: featureId, then entry and
// competitors, then presentResult.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentPresentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentPresentResult")
        .Base<GenericTournamentBaseResponseDTO>()
        .Field("presentResult", &GenericTournamentPresentResult::PresentResult);
}

// Ties each string to an enumerator by name, not by number, so reordering the enumerators leaves
// this mapping intact. A new enumerator has no string until it is added here.
void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentPresentResult::PresentResultEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentPresentResult.PresentResultEnum")
        .Member("Unknown", GenericTournamentPresentResult::PresentResultEnum::Unknown)
        .Member("NoValidEntry", GenericTournamentPresentResult::PresentResultEnum::NoValidEntry)
        .Member("TournamentActive", GenericTournamentPresentResult::PresentResultEnum::TournamentActive)
        .Member("Presented", GenericTournamentPresentResult::PresentResultEnum::Presented)
        .Member("PreviouslyPresented",
                GenericTournamentPresentResult::PresentResultEnum::PreviouslyPresented);
}

// The Profile counterpart of GenericTournamentEntryDTO: one profile key takes the place of user
// and device, and leftTeam is added. A record of one family does not fit the JSON of the other.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfileEntryDTO")
        .Field("_id", &GenericTournamentProfileEntryDTO::Id)
        .Field("profile", &GenericTournamentProfileEntryDTO::Profile)
        .Field("score", &GenericTournamentProfileEntryDTO::Score)
        .Field("leftTeam", &GenericTournamentProfileEntryDTO::LeftTeam);
}

// The lookup list is keyed profiles here and users in the plain family, while entries keeps the
// same name in both.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileCompetitorsDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfileCompetitorsDTO")
        .Field("entries", &GenericTournamentProfileCompetitorsDTO::Entries)
        .Field("profiles", &GenericTournamentProfileCompetitorsDTO::Profiles);
}

// Seven inherited keys plus three of its own make ten, one fewer than the plain player entry,
// because profile replaces the user and device pair. It has no leftTeam key, although the
// competitor entry does.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfilePlayerEntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfilePlayerEntryDTO")
        .Base<GenericTournamentBaseEntryDTO>()
        .Field("_id", &GenericTournamentProfilePlayerEntryDTO::Id)
        .Field("profile", &GenericTournamentProfilePlayerEntryDTO::Profile)
        .Field("score", &GenericTournamentProfilePlayerEntryDTO::Score);
}

// Has the same keys as the plain base response and shares its featureId base, but it is a separate
// type, so its status and present results do not convert to the plain ones.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileBaseResponseDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfileBaseResponseDTO")
        .Base<GenericTournamentIdDTO>()
        .Field("entry", &GenericTournamentProfileBaseResponseDTO::Entry)
        .Field("competitors", &GenericTournamentProfileBaseResponseDTO::Competitors);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfilePresentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfilePresentResult")
        .Base<GenericTournamentProfileBaseResponseDTO>()
        .Field("presentResult", &GenericTournamentProfilePresentResult::PresentResult);
}

// This enum is nested in a different result type from the plain one, so it needs its own
// description even though the five strings are the same. A new outcome has to be added here, in
// the plain version and in the V4 version.
void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentProfilePresentResult::PresentResultEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfilePresentResult.PresentResultEnum")
        .Member("Unknown", GenericTournamentProfilePresentResult::PresentResultEnum::Unknown)
        .Member("NoValidEntry", GenericTournamentProfilePresentResult::PresentResultEnum::NoValidEntry)
        .Member("TournamentActive",
                GenericTournamentProfilePresentResult::PresentResultEnum::TournamentActive)
        .Member("Presented", GenericTournamentProfilePresentResult::PresentResultEnum::Presented)
        .Member("PreviouslyPresented",
                GenericTournamentProfilePresentResult::PresentResultEnum::PreviouslyPresented);
}

// Resolves to five keys: featureId from the root, entry and competitors from the base response,
// then rawCompetitors and endAt. The Profile join and past-unclaimed requests return this record
// too, not just the status request.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentProfileStatusResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentProfileStatusResult")
        .Base<GenericTournamentProfileBaseResponseDTO>()
        .Field("rawCompetitors", &GenericTournamentProfileStatusResult::RawCompetitors)
        .Field("endAt", &GenericTournamentProfileStatusResult::EndAt);
}

// Same five keys as the Profile status result, built on the plain base response instead. It also
// serves the plain join and past-unclaimed requests.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentStatusResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentStatusResult")
        .Base<GenericTournamentBaseResponseDTO>()
        .Field("rawCompetitors", &GenericTournamentStatusResult::RawCompetitors)
        .Field("endAt", &GenericTournamentStatusResult::EndAt);
}

// The body is featureId from the base plus score. Join describes a score key as well, in its own
// record, so the two are maintained separately.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentSubmitParameters>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentSubmitParameters")
        .Base<GenericTournamentIdParameters>()
        .Field("score", &GenericTournamentSubmitParameters::Score);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4CompetitorTeamDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4CompetitorTeamDTO")
        .Field("_id", &GenericTournamentV4CompetitorTeamDTO::Id)
        .Field("name", &GenericTournamentV4CompetitorTeamDTO::Name)
        .Field("banner", &GenericTournamentV4CompetitorTeamDTO::Banner)
        .Field("country", &GenericTournamentV4CompetitorTeamDTO::Country)
        .Field("membersCount", &GenericTournamentV4CompetitorTeamDTO::MembersCount)
        .Field("baseScore", &GenericTournamentV4CompetitorTeamDTO::BaseScore)
        .Field("lastActiveAt", &GenericTournamentV4CompetitorTeamDTO::LastActiveAt);
}

// Flat form of the older entries: the seven base entry keys, plus _id, profile, team,
// teamTournamentId, score and leftTeam, thirteen in all. With no Base call, changes to
// GenericTournamentBaseEntryDTO do not reach it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4EntryDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4EntryDTO")
        .Field("_id", &GenericTournamentV4EntryDTO::Id)
        .Field("type", &GenericTournamentV4EntryDTO::Type)
        .Field("updatedAt", &GenericTournamentV4EntryDTO::UpdatedAt)
        .Field("tournamentTier", &GenericTournamentV4EntryDTO::TournamentTier)
        .Field("presented", &GenericTournamentV4EntryDTO::Presented)
        .Field("createdAt", &GenericTournamentV4EntryDTO::CreatedAt)
        .Field("featureId", &GenericTournamentV4EntryDTO::FeatureId)
        .Field("tournamentId", &GenericTournamentV4EntryDTO::TournamentId)
        .Field("profile", &GenericTournamentV4EntryDTO::Profile)
        .Field("team", &GenericTournamentV4EntryDTO::Team)
        .Field("teamTournamentId", &GenericTournamentV4EntryDTO::TeamTournamentId)
        .Field("score", &GenericTournamentV4EntryDTO::Score)
        .Field("leftTeam", &GenericTournamentV4EntryDTO::LeftTeam);
}

// Uses the same entries and profiles keys as the Profile competitors record, but under the V4 type
// and registered name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4ProfileCompetitors>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4ProfileCompetitors")
        .Field("entries", &GenericTournamentV4ProfileCompetitors::Entries)
        .Field("profiles", &GenericTournamentV4ProfileCompetitors::Profiles);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamLeaderboardDTO>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4TeamLeaderboardDTO")
        .Field("team", &GenericTournamentV4TeamLeaderboardDTO::Team)
        .Field("score", &GenericTournamentV4TeamLeaderboardDTO::Score);
}

// Pairs the leaderboard rows with a list of teams under its own keys, rather than the entries and
// profiles used for individual competitors.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamCompetitors>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4TeamCompetitors")
        .Field("leaderboard", &GenericTournamentV4TeamCompetitors::Leaderboard)
        .Field("teams", &GenericTournamentV4TeamCompetitors::Teams);
}

// Carries both individual and team competitors but has no endAt key, unlike the older
// past-unclaimed responses, which reuse the status result.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4GetPastUnclaimedResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4GetPastUnclaimedResult")
        .Field("featureId", &GenericTournamentV4GetPastUnclaimedResult::FeatureId)
        .Field("entry", &GenericTournamentV4GetPastUnclaimedResult::Entry)
        .Field("competitors", &GenericTournamentV4GetPastUnclaimedResult::Competitors)
        .Field("teamCompetitors", &GenericTournamentV4GetPastUnclaimedResult::TeamCompetitors);
}

// Has the same five keys as the older status results. It is the only V4 response here that keeps
// rawCompetitors; the V4 status result leaves it out.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4JoinResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4JoinResult")
        .Field("featureId", &GenericTournamentV4JoinResult::FeatureId)
        .Field("entry", &GenericTournamentV4JoinResult::Entry)
        .Field("competitors", &GenericTournamentV4JoinResult::Competitors)
        .Field("rawCompetitors", &GenericTournamentV4JoinResult::RawCompetitors)
        .Field("endAt", &GenericTournamentV4JoinResult::EndAt);
}

// Lists featureId, entry and competitors directly instead of inheriting them, and adds
// teamCompetitors, which the older present results do not have.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4PresentResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4PresentResult")
        .Field("presentResult", &GenericTournamentV4PresentResult::PresentResult)
        .Field("featureId", &GenericTournamentV4PresentResult::FeatureId)
        .Field("entry", &GenericTournamentV4PresentResult::Entry)
        .Field("competitors", &GenericTournamentV4PresentResult::Competitors)
        .Field("teamCompetitors", &GenericTournamentV4PresentResult::TeamCompetitors);
}

void DescribeJsonEnum(
    KorvaneModules::JSON::EnumBuilder<GenericTournamentV4PresentResult::PresentResultEnum>& e) {
    e.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4PresentResult.PresentResultEnum")
        .Member("Unknown", GenericTournamentV4PresentResult::PresentResultEnum::Unknown)
        .Member("NoValidEntry", GenericTournamentV4PresentResult::PresentResultEnum::NoValidEntry)
        .Member("TournamentActive", GenericTournamentV4PresentResult::PresentResultEnum::TournamentActive)
        .Member("Presented", GenericTournamentV4PresentResult::PresentResultEnum::Presented)
        .Member("PreviouslyPresented",
                GenericTournamentV4PresentResult::PresentResultEnum::PreviouslyPresented);
}

// Covers individual standings only. Team standings come in the separate teams leaderboard result,
// so a caller who needs both has to use both records.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4StatusResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4StatusResult")
        .Field("featureId", &GenericTournamentV4StatusResult::FeatureId)
        .Field("entry", &GenericTournamentV4StatusResult::Entry)
        .Field("competitors", &GenericTournamentV4StatusResult::Competitors)
        .Field("endAt", &GenericTournamentV4StatusResult::EndAt);
}

// Mirrors the V4 status result with teamCompetitors in place of competitors; featureId, entry and
// endAt are common to the two.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GenericTournamentV4TeamsLeaderboardResult>& r) {
    r.Name("KorvaneModules.KorvaneCloud.Api.GenericTournamentV4TeamsLeaderboardResult")
        .Field("featureId", &GenericTournamentV4TeamsLeaderboardResult::FeatureId)
        .Field("entry", &GenericTournamentV4TeamsLeaderboardResult::Entry)
        .Field("teamCompetitors", &GenericTournamentV4TeamsLeaderboardResult::TeamCompetitors)
        .Field("endAt", &GenericTournamentV4TeamsLeaderboardResult::EndAt);
}

} // namespace KorvaneModules::KorvaneCloud::Api
