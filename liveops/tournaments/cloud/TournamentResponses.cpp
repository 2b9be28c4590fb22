/*
 * Converts the cloud's tournament answers, in their V3 and V4 forms, into the entry, team and
 * profile objects that callers share. The V3 response keeps the received data and converts it anew
 * in its getters, while V4 converts once in its setters and stores the result. V3 therefore needs
 * SetData before it is read; V4 takes its status from the constructor and its content from setters
 * that skip a null argument. A separate error response is built from a return code alone.
 */
#include "liveops/tournaments/cloud/TournamentResponses.h"

#include "platform/system/Format.h"

namespace Api = KorvaneModules::KorvaneCloud::Api;

namespace KorvaneModules::TournamentCloud {

namespace {

using KorvaneModules::ProfileSynchronization::Profile;
using KorvaneModules::ProfileSynchronization::ProfileData;

bool NullOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Copies the score, so the entry does not depend on the lifetime of the row; a missing score gives
// null, not an empty table.
std::shared_ptr<JSON::Hashtable> ScoreOf(const std::optional<JSON::Hashtable>& score) {
    return score ? std::make_shared<JSON::Hashtable>(*score) : nullptr;
}

// The row type selects the matching From overload at compile time. No rows give an empty list, not
// null.
template <class Row> std::shared_ptr<const EntryList> ConvertRows(const std::vector<Row>& rows) {
    auto list = std::make_shared<EntryList>();
    list->reserve(rows.size());
    for (const Row& row : rows)
        list->push_back(TournamentResponseEntry::From(row));
    return list;
}

std::shared_ptr<const ProfileList> ConvertProfiles(const std::vector<Api::ProfileDTO>& profiles) {
    auto list = std::make_shared<ProfileList>();
    list->reserve(profiles.size());
    for (const Api::ProfileDTO& dto : profiles)
        list->push_back(std::make_shared<Profile>(ProfileData::FromDto(dto)));
    return list;
}

} // namespace

// An empty stored id never matches, so a row without a profile is not owned by a caller whose id
// is empty too. The argument needs no such test: once ProfileId has text, equality rules out an
// empty one.
bool TournamentResponseEntry::IsOwnedByProfile(const std::optional<std::string>& profileId) const {
    if (NullOrEmpty(ProfileId)) return false;
    return profileId && *ProfileId == *profileId;
}

bool TournamentResponseEntry::IsOwnedByTeam(const std::optional<std::string>& teamId) const {
    if (NullOrEmpty(TeamId) || NullOrEmpty(teamId)) return false;
    return *TeamId == *teamId;
}

std::shared_ptr<TournamentResponseEntry>
TournamentResponseEntry::From(const Api::GenericTournamentProfilePlayerEntryDTO& row) {
    auto entry = std::make_shared<TournamentResponseEntry>();
    entry->ProfileId = row.Profile;
    entry->ScoreObject = ScoreOf(row.Score);
    return entry;
}

std::shared_ptr<TournamentResponseEntry>
TournamentResponseEntry::From(const Api::GenericTournamentProfileEntryDTO& row) {
    auto entry = std::make_shared<TournamentResponseEntry>();
    entry->ProfileId = row.Profile;
    entry->ScoreObject = ScoreOf(row.Score);
    entry->LeftTeam = row.LeftTeam;
    return entry;
}

std::shared_ptr<TournamentResponseEntry>
TournamentResponseEntry::From(const Api::GenericTournamentV4EntryDTO& row) {
    auto entry = std::make_shared<TournamentResponseEntry>();
    entry->ProfileId = row.Profile;
    entry->ScoreObject = ScoreOf(row.Score);
    entry->TeamId = row.Team;
    entry->LeftTeam = row.LeftTeam;
    return entry;
}

// ProfileId is left unset, because the row stands for a whole team and not for a player.
std::shared_ptr<TournamentResponseEntry>
TournamentResponseEntry::From(const Api::GenericTournamentV4TeamLeaderboardDTO& row) {
    auto entry = std::make_shared<TournamentResponseEntry>();
    entry->ScoreObject = ScoreOf(row.Score);
    entry->TeamId = row.Team;
    return entry;
}

std::shared_ptr<TournamentResponseTeam>
TournamentResponseTeam::From(const Api::GenericTournamentV4CompetitorTeamDTO& team) {
    auto converted = std::make_shared<TournamentResponseTeam>();
    converted->Id = team.Id;
    converted->Name = team.Name;
    converted->Banner = team.Banner;
    converted->Country = team.Country;
    converted->MembersCount = team.MembersCount;
    converted->BaseScore = team.BaseScore;
    converted->LastActiveAt = team.LastActiveAt;
    return converted;
}

// ---- V3 ------------------------------------------------------------------------------------------

void TournamentResponse::SetData(std::shared_ptr<Api::GenericTournamentProfileBaseResponseDTO> result_,
                                 std::shared_ptr<ICloudResponse> cloudResponse_) {
    result = std::move(result_);
    cloudResponse = std::move(cloudResponse_);
    // Clearing both typed pointers keeps a reused object from mixing answers: once a present
    // result replaces a status, EndAt gives 0 again.
    statusResult_ = nullptr;
    presentResult_ = nullptr;
}

void TournamentResponse::SetData(std::shared_ptr<Api::GenericTournamentProfileStatusResult> result_,
                                 std::shared_ptr<ICloudResponse> cloudResponse_) {
    // The explicit base pointer selects the first overload; passing result_ as it is would call
    // this method again without end. This call must precede the assignment below, since it clears
    // statusResult_.
    SetData(std::shared_ptr<Api::GenericTournamentProfileBaseResponseDTO>(result_),
            std::move(cloudResponse_));
    statusResult_ = std::move(result_);
}

void TournamentResponse::SetData(std::shared_ptr<Api::GenericTournamentProfilePresentResult> result_,
                                 std::shared_ptr<ICloudResponse> cloudResponse_) {
    SetData(std::shared_ptr<Api::GenericTournamentProfileBaseResponseDTO>(result_),
            std::move(cloudResponse_));
    presentResult_ = std::move(result_);
}

// Profiles relies on this test too, so profiles that arrive without any entry are not handed out.
bool TournamentResponse::EntriesValid() const {
    return result && result->Competitors && result->Competitors->Entries &&
           !result->Competitors->Entries->empty();
}

std::shared_ptr<const EntryList> TournamentResponse::Entries() const {
    if (!EntriesValid()) return nullptr;
    return ConvertRows(*result->Competitors->Entries);
}

std::shared_ptr<const ProfileList> TournamentResponse::Profiles() const {
    if (!EntriesValid() || !result->Competitors->Profiles) return nullptr;
    return ConvertProfiles(*result->Competitors->Profiles);
}

std::shared_ptr<TournamentResponseEntry> TournamentResponse::Entry() const {
    if (!result || !result->Entry) return nullptr;
    return TournamentResponseEntry::From(*result->Entry);
}

std::optional<std::string> TournamentResponse::FeatureId() const {
    return result ? result->FeatureId : std::nullopt;
}

// Before SetData supplies a cloud response, a fixed text stands in here and UnexpectedError in
// GetReturnCode, so such an object does not read as a success.
std::optional<std::string> TournamentResponse::ErrorInfo() const {
    return cloudResponse ? cloudResponse->GetErrorInfo() : std::string(NoResponseErrorInfo);
}

ReturnCode TournamentResponse::GetReturnCode() const {
    return cloudResponse ? cloudResponse->GetReturnCode() : ReturnCode::UnexpectedError;
}

std::int32_t TournamentResponse::EndAt() const {
    return statusResult_ ? statusResult_->EndAt : 0;
}

bool TournamentResponse::Success() const {
    return cloudResponse && cloudResponse->WasSuccessful();
}

// A missing entry gives a present but empty string, not an empty optional; an entry with
// TournamentId 42 gives "42".
std::optional<std::string> TournamentResponse::TournamentId() const {
    if (!result || !result->Entry) return std::string();
    return std::to_string(result->Entry->TournamentId);
}

// The number is cast without a lookup, so the enumerators must keep the numbers used in the
// answer. Data set through the other SetData overloads gives Unknown.
PresentResponseResult TournamentResponse::PresentResult() const {
    return presentResult_ ? static_cast<PresentResponseResult>(presentResult_->PresentResult)
                          : PresentResponseResult::Unknown;
}

// ---- V4 ------------------------------------------------------------------------------------------

TournamentResponseV4::TournamentResponseV4(const std::shared_ptr<ICloudResponse>& cloudResponse) {
    // Without a response the status members keep their initial values.
    if (!cloudResponse) return;
    errorInfo_ = cloudResponse->GetErrorInfo();
    returnCode_ = cloudResponse->GetReturnCode();
    success_ = cloudResponse->WasSuccessful();
}

// A null entry leaves earlier values in place. An absent TeamTournamentId is stored as an empty
// string, so once an entry is set the team id is present even if it has no text.
void TournamentResponseV4::SetEntry(const std::shared_ptr<Api::GenericTournamentV4EntryDTO>& entry) {
    if (!entry) return;
    entry_ = TournamentResponseEntry::From(*entry);
    tournamentId_ = std::to_string(entry->TournamentId);
    teamTournamentId_ = entry->TeamTournamentId.value_or(std::string());
}

void TournamentResponseV4::SetCompetitors(
    const std::shared_ptr<Api::GenericTournamentV4ProfileCompetitors>& competitors) {
    if (!competitors) return;
    // Unlike in V3, the two lists are independent: an empty entry list is stored as an empty list
    // and does not hold back the profiles.
    if (competitors->Entries) entries_ = ConvertRows(*competitors->Entries);
    if (competitors->Profiles) profiles_ = ConvertProfiles(*competitors->Profiles);
}

void TournamentResponseV4::SetTeamCompetitors(
    const std::shared_ptr<Api::GenericTournamentV4TeamCompetitors>& teams) {
    if (!teams) return;
    if (teams->Leaderboard) teamsEntries_ = ConvertRows(*teams->Leaderboard);
    if (teams->Teams) {
        // Filled completely before it is stored, so teams_ does not end up with a partial list if
        // a conversion throws.
        auto list = std::make_shared<TeamList>();
        for (const auto& team : *teams->Teams)
            list->push_back(TournamentResponseTeam::From(team));
        teams_ = std::move(list);
    }
}

// A positive code makes the constructor throw, so no error response comes to exist for it: code 1
// is refused, with the number in the message.
TournamentErrorResponse::TournamentErrorResponse(ReturnCode returnCode) : returnCode_(returnCode) {
    if (static_cast<std::int32_t>(returnCode) > 0)
        throw InvalidEnumArgumentException(System::Format("ReturnCode '{0}' must represent an error",
                                                          static_cast<std::int32_t>(returnCode)));
}

} // namespace KorvaneModules::TournamentCloud
