/*
 * Puts the answers of tournament calls behind one interface, ITournamentResponse, so that callers
 * read V3, V4 and client-made answers alike. The V3 class is made first and filled later through
 * SetData, the V4 class converts its wire records during construction and then hands out stored
 * values, and the error class keeps a return code and answers the rest with fixed empty values.
 * From overloads turn wire rows and teams of several shapes into two plain types. What an answer
 * lacks shows as null, nullopt, 0 or Unknown, so readers have to check before use.
 */
#pragma once

#include "core/json/Value.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudResponse.h"
#include "services/cloud/request/ReturnCode.h"
#include "services/profile/ProfileData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentCloud {

using KorvaneModules::KorvaneCloud::RequestManagement::ICloudResponse;
using KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode;
using KorvaneModules::ProfileSynchronization::IProfile;

// The numbers are written out, so reordering the names does not change their values; a
// value-initialised variable holds V3.
enum class TournamentCloudApiVersion : std::int32_t { V3 = 0, V4 = 1 };

// The V4 reader casts the service's number straight to this type, so these values have to match
// the ones on the wire: a 1 arrives as Presented. A number outside the list, say 7, survives the
// cast as a value without a name, so a switch over this type needs a default branch.
enum class PresentResponseResult : std::int32_t {
    Unknown = -2,
    NoValidEntry = -1,
    TournamentActive = 0,
    Presented = 1,
    PreviouslyPresented = 2
};

// One row of a standings list, as the service returned it.
class TournamentResponseEntry {
public:
    // Both ids of a row can be absent, so test them before dereferencing.
    std::optional<std::string> ProfileId;
    // Null when the row carried no score object.
    std::shared_ptr<JSON::Hashtable> ScoreObject = std::make_shared<JSON::Hashtable>();
    std::optional<std::string> TeamId;
    // The row's player left the team after entering its event.
    bool LeftTeam = false;

    bool IsOwnedByProfile(const std::optional<std::string>& profileId) const;
    bool IsOwnedByTeam(const std::optional<std::string>& teamId) const;

    // The type of the wire record picks the overload, so converting code needs no version switch.
    // The result is a shared pointer because that is what an EntryList holds.
    static std::shared_ptr<TournamentResponseEntry>
    From(const KorvaneModules::KorvaneCloud::Api::GenericTournamentProfilePlayerEntryDTO& row);
    static std::shared_ptr<TournamentResponseEntry>
    From(const KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileEntryDTO& row);
    static std::shared_ptr<TournamentResponseEntry>
    From(const KorvaneModules::KorvaneCloud::Api::GenericTournamentV4EntryDTO& row);
    static std::shared_ptr<TournamentResponseEntry>
    From(const KorvaneModules::KorvaneCloud::Api::GenericTournamentV4TeamLeaderboardDTO& row);
};

// The texts can be absent, but the two counts start at 0, so in an object nobody filled a missing
// count looks the same as a real zero.
struct TournamentResponseTeam {
    std::optional<std::string> Id, Name, Banner, Country;
    std::int32_t MembersCount = 0;
    std::int32_t BaseScore = 0;
    std::optional<std::string> LastActiveAt;

    static std::shared_ptr<TournamentResponseTeam>
    From(const KorvaneModules::KorvaneCloud::Api::GenericTournamentV4CompetitorTeamDTO& team);
};

using EntryList = std::vector<std::shared_ptr<TournamentResponseEntry>>;
using ProfileList = std::vector<std::shared_ptr<IProfile>>;
using TeamList = std::vector<std::shared_ptr<TournamentResponseTeam>>;

// One answer of the tournament service, whatever its version. Lists are null where the answer
// had none.
class ITournamentResponse {
public:
    // Lets an answer be destroyed through a pointer to this interface; without a virtual
    // destructor that would be undefined behaviour.
    virtual ~ITournamentResponse() = default;
    virtual std::shared_ptr<const EntryList> Entries() const = 0;
    virtual std::shared_ptr<const ProfileList> Profiles() const = 0;
    // Can be null: the error answer has no row, and a V4 answer starts without one until a result
    // supplies it.
    virtual std::shared_ptr<TournamentResponseEntry> Entry() const = 0;
    virtual std::optional<std::string> FeatureId() const = 0;
    virtual std::optional<std::string> ErrorInfo() const = 0;
    virtual ReturnCode GetReturnCode() const = 0;
    // 0 is what the error answer gives and what a V4 answer keeps when its kind has no EndAt, so
    // do not read 0 as a real end time.
    virtual std::int32_t EndAt() const = 0;
    virtual bool Success() const = 0;
    // A missing id comes in two forms: the error answer gives nullopt, while a V4 answer starts
    // from an empty text. Callers have to test for both. TeamTournamentId follows the same
    // pattern.
    virtual std::optional<std::string> TournamentId() const = 0;
    virtual std::shared_ptr<const EntryList> TeamsEntries() const = 0;
    virtual std::shared_ptr<const TeamList> Teams() const = 0;
    virtual std::optional<std::string> TeamTournamentId() const = 0;
    virtual PresentResponseResult PresentResult() const = 0;
};

// A V3 answer: made empty before the call is sent, filled when it arrives; every property is
// computed from the two fields on each read.
class TournamentResponse final : public ITournamentResponse {
public:
    static constexpr const char* NoResponseErrorInfo = "No response data available - errorInfo not available";

    // Submit: no result.
    void SetData(
        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileBaseResponseDTO> result,
        std::shared_ptr<ICloudResponse> cloudResponse);
    // The static type of the result pointer picks the overload. A status answer held as a pointer
    // to the base record would land in the submit overload, and a bare nullptr would be ambiguous
    // between the three.
    void
    SetData(std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileStatusResult> result,
            std::shared_ptr<ICloudResponse> cloudResponse);
    void
    SetData(std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfilePresentResult> result,
            std::shared_ptr<ICloudResponse> cloudResponse);

    // Keep the returned list in a local variable while looping over it, because the work is done
    // again on each call.
    std::shared_ptr<const EntryList> Entries() const override;
    std::shared_ptr<const ProfileList> Profiles() const override;
    std::shared_ptr<TournamentResponseEntry> Entry() const override;
    std::optional<std::string> FeatureId() const override;
    std::optional<std::string> ErrorInfo() const override;
    ReturnCode GetReturnCode() const override;
    std::int32_t EndAt() const override;
    bool Success() const override;
    std::optional<std::string> TournamentId() const override;
    // The V3 answer has no team part, so the three team getters return fixed empty values. A
    // caller can therefore ask for teams without checking the version first.
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    PresentResponseResult PresentResult() const override;

    // The getters read these two fields at the time of the call, so a direct assignment changes
    // what they return. Use SetData instead: the typed pointers below have to refer to the same
    // object as this one.
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileBaseResponseDTO> result;
    std::shared_ptr<ICloudResponse> cloudResponse;

private:
    bool EntriesValid() const;

    // The same object as `result`, by kind: the wire records carry no type of their own.
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfileStatusResult> statusResult_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentProfilePresentResult> presentResult_;
};

// A V4 answer: every property computed once, when the answer arrived.
class TournamentResponseV4 final : public ITournamentResponse {
public:
    // Submit: the base part only.
    explicit TournamentResponseV4(const std::shared_ptr<ICloudResponse>& cloudResponse);
    // Any other answer (join, status, present, team standings, unclaimed rewards): every part of it
    // the answer's kind carries.
    template <class Result>
    TournamentResponseV4(const std::shared_ptr<ICloudResponse>& cloudResponse,
                         const std::shared_ptr<Result>& result)
        : TournamentResponseV4(cloudResponse) {
        // A null result leaves the members as the delegated constructor left them, so a call that
        // brought no result still gives a readable answer. Read runs after that constructor has
        // finished, so whatever it sets replaces the starting values.
        if (result) Read(*result);
    }

    // Returns the stored pointer, so repeated reads give the same list. The list is const but its
    // rows are not: a row changed through it changes for other holders too.
    std::shared_ptr<const EntryList> Entries() const override { return entries_; }
    std::shared_ptr<const ProfileList> Profiles() const override { return profiles_; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return entry_; }
    std::optional<std::string> FeatureId() const override { return featureId_; }
    std::optional<std::string> ErrorInfo() const override { return errorInfo_; }
    ReturnCode GetReturnCode() const override { return returnCode_; }
    std::int32_t EndAt() const override { return endAt_; }
    bool Success() const override { return success_; }
    std::optional<std::string> TournamentId() const override { return tournamentId_; }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return teamsEntries_; }
    std::shared_ptr<const TeamList> Teams() const override { return teams_; }
    std::optional<std::string> TeamTournamentId() const override { return teamTournamentId_; }
    PresentResponseResult PresentResult() const override { return presentResult_; }

private:
    // The requires tests are settled at compile time for the given Result type. For a record
    // without EndAt that step is dropped and endAt_ stays 0. Entry and FeatureId have no such
    // test, so a record without them does not compile. Renaming a tested member in the wire record
    // makes its step vanish silently, so change the name here at the same time.
    template <class Result> void Read(const Result& result) {
        if constexpr (requires { result.Competitors; }) SetCompetitors(result.Competitors);
        SetEntry(result.Entry);
        featureId_ = result.FeatureId;
        if constexpr (requires { result.EndAt; }) endAt_ = result.EndAt;
        if constexpr (requires { result.TeamCompetitors; }) SetTeamCompetitors(result.TeamCompetitors);
        // Kinds without this member keep Unknown, so "no present result" stays distinct from 0,
        // which is TournamentActive.
        if constexpr (requires { result.PresentResult; })
            presentResult_ = static_cast<PresentResponseResult>(result.PresentResult);
    }
    void
    SetEntry(const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentV4EntryDTO>& entry);
    void SetCompetitors(
        const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentV4ProfileCompetitors>&
            competitors);
    void SetTeamCompetitors(
        const std::shared_ptr<KorvaneModules::KorvaneCloud::Api::GenericTournamentV4TeamCompetitors>& teams);

    // Starts null, so an answer kind without competitors reports null and not an empty list.
    std::shared_ptr<const EntryList> entries_;
    std::shared_ptr<const ProfileList> profiles_;
    std::shared_ptr<TournamentResponseEntry> entry_;
    std::optional<std::string> featureId_;
    std::optional<std::string> errorInfo_;
    // Starts as a failure, in line with success_ starting as false, so an answer into which no
    // code was read does not pass for a good one.
    ReturnCode returnCode_ = ReturnCode::UnexpectedError;
    std::int32_t endAt_ = 0;
    bool success_ = false;
    std::optional<std::string> tournamentId_ = std::string();
    std::shared_ptr<const EntryList> teamsEntries_;
    std::shared_ptr<const TeamList> teams_;
    std::optional<std::string> teamTournamentId_ = std::string();
    PresentResponseResult presentResult_ = PresentResponseResult::Unknown;
};

// An answer the client makes itself when no call could be made or a call is not offered.
class TournamentErrorResponse final : public ITournamentResponse {
public:
    // A code above 0 is no error: refused.
    explicit TournamentErrorResponse(ReturnCode returnCode);

    // The fixed values let an error answer take the same path as a service answer; Success and the
    // return code tell a caller that it failed.
    std::shared_ptr<const EntryList> Entries() const override { return nullptr; }
    std::shared_ptr<const ProfileList> Profiles() const override { return nullptr; }
    std::shared_ptr<TournamentResponseEntry> Entry() const override { return nullptr; }
    std::optional<std::string> FeatureId() const override { return std::nullopt; }
    std::optional<std::string> ErrorInfo() const override { return std::nullopt; }
    ReturnCode GetReturnCode() const override { return returnCode_; }
    std::int32_t EndAt() const override { return 0; }
    bool Success() const override { return false; }
    std::optional<std::string> TournamentId() const override { return std::nullopt; }
    std::shared_ptr<const EntryList> TeamsEntries() const override { return nullptr; }
    std::shared_ptr<const TeamList> Teams() const override { return nullptr; }
    std::optional<std::string> TeamTournamentId() const override { return std::nullopt; }
    PresentResponseResult PresentResult() const override { return PresentResponseResult::Unknown; }

private:
    // Nothing in the class changes it after construction, so the check made by the constructor
    // holds for the life of the object.
    ReturnCode returnCode_;
};

// The error of an enumeration argument out of its range.
class InvalidEnumArgumentException : public System::ArgumentException {
public:
    using System::ArgumentException::ArgumentException;
};

} // namespace KorvaneModules::TournamentCloud
