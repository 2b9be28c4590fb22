/*
 * Declares the interfaces through which the level climb's parts reach each other and the game. The
 * first group is what the game supplies: feature data, saved state, configuration and main level
 * progress. The second group is the package's own: tournament, tier, progression, cloud requests,
 * leaderboard and rewards. Cloud work is written as routines that leave their result in a shared
 * box, and a state request obtained that way can be passed on to the leaderboard updater. There is
 * no logic here, so the order of calls rests with the implementers and callers.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_climb/LevelClimbTierRecords.h"
#include "liveops/tournaments/TournamentConfigRecords.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Progressor {
// A forward declaration is enough, as the type appears here just inside a shared pointer; code
// that calls into a progressor needs its full header.
class IProgressor;
}
namespace KorvaneModules::TournamentCommon {
class ITournamentLeaderboard;
class TournamentLeaderboardEntry;
} // namespace KorvaneModules::TournamentCommon

// The level climb package knows its parts and the game only through these interfaces.
namespace KorvaneModules::LevelClimb {

using TournamentCloud::ITournamentPresentRequest;
using TournamentCloud::ITournamentRequest;
using TournamentCloud::ITournamentResponse;
using TournamentCloud::ITournamentStateRequest;
using TournamentCloud::TournamentRequestCachingSettings;
using TournamentCommon::ITournamentLeaderboard;
using TournamentCommon::TournamentLeaderboardEntry;
// A routine spans frames and cannot hand a value back like a plain call, so it writes into this
// holder. Shared ownership keeps the holder alive while either the caller or the suspended routine
// still has it.
template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// The text constants are plain character pointers, so comparing two of them with == compares
// addresses. Compare against a std::string to compare the text.
struct LevelClimbConstants {
    static constexpr std::int32_t MAXIMUM_NUMBER_OF_PLAYERS_SHOWN_IN_LEADERBOARD = 5;
    static constexpr const char* FEATURE_TYPE_ID = "level-climb-tournament";
    static constexpr const char* FEATURE_NAME = "LevelClimb";
    static constexpr const char* LOCAL_USER_PROFILE_ID = "local_user";
};

// ---- What the game supplies.

class ILevelClimbActiveFeatureQuerier {
public:
    virtual ~ILevelClimbActiveFeatureQuerier() = default;
    virtual std::string FeatureID() = 0;
    virtual bool HasActiveFeature() = 0;
    virtual bool ShouldDeactivateFeature() = 0;
    // Unix seconds.
    virtual std::int64_t GetEndTime() = 0;
};

class ILevelClimbFeatureDataRetriever {
public:
    virtual ~ILevelClimbFeatureDataRetriever() = default;
    virtual std::int32_t NumberOfWinners() = 0;
    // Returned by value: the caller gets its own list, and changing it does not change the
    // feature's data.
    virtual std::vector<LevelClimbTierData> Tiers() = 0;
    virtual bool LocalMode() = 0;
};

// Reads give defaults and writes are dropped while no level climb instance is active.
class ILevelClimbPersistedState {
public:
    virtual ~ILevelClimbPersistedState() = default;
    // Because reads fall back to defaults, a value alone does not tell a stored default from a
    // missing instance; this call does. Ask it before a write that must not be lost.
    virtual bool HasInstance() = 0;
    virtual std::int32_t Progression() = 0;
    virtual void SetProgression(std::int32_t value) = 0;
    virtual std::int32_t DefaultProgression() = 0;
    virtual void SetDefaultProgression(std::int32_t value) = 0;
    virtual std::int32_t Tier() = 0;
    virtual void SetTier(std::int32_t value) = 0;
    virtual std::int32_t PreviousTier() = 0;
    virtual void SetPreviousTier(std::int32_t value) = 0;
    virtual std::string CurrentTournamentId() = 0;
    // Taken by value, as with the other text setters, so a caller that is done with its string can
    // move it in.
    virtual void SetCurrentTournamentId(std::string value) = 0;
    virtual std::string TournamentBucketId() = 0;
    virtual void SetTournamentBucketId(std::string value) = 0;
    virtual bool StartedNextStage() = 0;
    virtual void SetStartedNextStage(bool value) = 0;
    virtual std::int32_t PositionOnTournamentEnd() = 0;
    virtual void SetPositionOnTournamentEnd(std::int32_t value) = 0;
    virtual std::string LastClaimedTournamentID() = 0;
    virtual void SetLastClaimedTournamentID(std::string value) = 0;
    virtual bool HasShownRequirementsView() = 0;
    virtual void SetHasShownRequirementsView(bool value) = 0;
    virtual LevelClimbEndState EndState() = 0;
    virtual void SetEndState(LevelClimbEndState value) = 0;
    virtual bool HasUnsubmittedProgression() = 0;
    virtual void SetHasUnsubmittedProgression(bool value) = 0;
    virtual bool HasClaimedParticipationRewards() = 0;
    virtual void SetHasClaimedParticipationRewards(bool value) = 0;
    virtual bool ShouldEnd() = 0;
    virtual void SetShouldEnd(bool value) = 0;
    virtual std::int32_t LevelReachedWhenJoining() = 0;
    virtual void SetLevelReachedWhenJoining(std::int32_t value) = 0;
    virtual void ResetProgression() = 0;
};

class ILevelClimbMainLevelsProgression {
public:
    virtual ~ILevelClimbMainLevelsProgression() = default;
    virtual std::int32_t GetCurrentLevelIndex() = 0;
    virtual std::int32_t GetTotalLevelCount() = 0;
};

class ILevelClimbFeatureEvents {
public:
    // Neither signal carries arguments, so a listener that needs the feature's id or end time has
    // to ask ILevelClimbActiveFeatureQuerier.
    virtual ~ILevelClimbFeatureEvents() = default;
    virtual Engine::Signal<>& FeatureActivated() = 0;
    virtual Engine::Signal<>& FeatureDeactivated() = 0;
};

// The getter for the caching settings has the same name as the type it returns. The type is
// therefore written with its namespace; the short alias declared above would clash with the method
// inside this class.
class ILevelClimbConfigProvider {
public:
    virtual ~ILevelClimbConfigProvider() = default;
    virtual bool FeatureEnabled() = 0;
    virtual std::int32_t ProgressRequiredToJoin() = 0;
    virtual std::vector<LevelClimbTierData> Tiers() = 0;
    // Seconds.
    virtual std::int32_t MinimumTimeBetweenUpdates() = 0;
    // Null when the configuration gives none.
    virtual std::shared_ptr<TournamentCloud::TournamentRequestCachingSettings>
    TournamentRequestCachingSettings() = 0;
};

class ILevelClimbProgressorGetter {
public:
    virtual ~ILevelClimbProgressorGetter() = default;
    virtual std::shared_ptr<Progressor::IProgressor> GetProgressor() = 0;
};

class ILevelClimbSkinNameGetter {
public:
    virtual ~ILevelClimbSkinNameGetter() = default;
    virtual std::string GetSkinName() = 0;
};

class ILevelClimbMetaDataUpgrader {
public:
    // The input table is const, so the upgraded data is in the returned table and a caller that
    // ignores the result keeps the old data.
    virtual ~ILevelClimbMetaDataUpgrader() = default;
    virtual std::shared_ptr<JSON::Hashtable> Upgrade(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion, std::int32_t toVersion) = 0;
};

// Declared for games that block the climb in some contexts; nothing here asks it.
class ILevelClimbContextChecker {
public:
    virtual ~ILevelClimbContextChecker() = default;
    virtual bool IsBlockedByContext() = 0;
};

// ---- The package's own parts.

class ILevelClimbTournament {
public:
    virtual ~ILevelClimbTournament() = default;
    virtual bool IsInTournament() = 0;
    virtual std::string GetTournamentId() = 0;
    virtual std::string GetTournamentBucketId() = 0;
    virtual void TournamentEnded() = 0;
    virtual void SetJoined(const std::string& tournamentId) = 0;
    // This overload has no input and can go by what the tournament already knows; the one below is
    // also given a cloud response to judge by.
    virtual bool ShouldEnd() = 0;
    virtual bool ShouldEnd(const ITournamentResponse& response) = 0;
    // From 0; -1 for a player who did not finish.
    virtual void MarkTournamentAsShouldEnd(std::int32_t position) = 0;
    virtual LevelClimbEndState GetEndState() = 0;
};

// Keeps the previous tier beside the current one, so that after a move to the next tier the
// rewards of the tier just left can still be looked up, as GetRankRewardsForPreviousTier does.
class ILevelClimbTier {
public:
    virtual ~ILevelClimbTier() = default;
    virtual std::int32_t GetTier() = 0;
    virtual std::int32_t GetPreviousTier() = 0;
    virtual std::int32_t GetLevelsInCurrentTier() = 0;
    virtual std::vector<LevelClimbTierData> GetTierData() = 0;
    virtual void SetNextTier() = 0;
};

class ILevelClimbTournamentLevel {
public:
    virtual ~ILevelClimbTournamentLevel() = default;
    virtual void SetBaseLevel() = 0;
    virtual std::int32_t GetBaseLevel() = 0;
    virtual void ResetBaseLevel() = 0;
};

class ILevelClimbRequirements {
public:
    virtual ~ILevelClimbRequirements() = default;
    virtual bool GetStartedNextStage() = 0;
    virtual void Reset() = 0;
    virtual void PlayerStartedNextStage() = 0;
};

class ILevelClimbProgression {
public:
    virtual ~ILevelClimbProgression() = default;
    virtual bool HasUnsubmittedProgression() = 0;
    virtual void SetHasUnsubmittedProgression(bool value) = 0;
    // The caller passes the size of the tier, so progression need not depend on ILevelClimbTier,
    // whose GetLevelsInCurrentTier gives that number.
    virtual void IncrementProgression(std::int32_t delta, std::int32_t levelsInTier) = 0;
    virtual std::int32_t GetProgression() = 0;
    virtual void ResetProgression() = 0;
};

// Listening is kept apart from ILevelClimbEventsNotifier, so a part that just reacts to progress
// does not have to depend on the notifying side.
class ILevelClimbEvents {
public:
    virtual ~ILevelClimbEvents() = default;
    virtual Engine::Signal<std::int32_t>& OnProgressionAdded() = 0;
};

class ILevelClimbEventsNotifier {
public:
    virtual ~ILevelClimbEventsNotifier() = default;
    virtual void NotifyProgressionAdded(std::int32_t progressionAdded) = 0;
};

class ILevelClimbProgressEligibilityChecker {
public:
    virtual ~ILevelClimbProgressEligibilityChecker() = default;
    virtual bool CanProgressInTournamentUponLevelCompletion() = 0;
};

class ILevelClimbMode {
public:
    virtual ~ILevelClimbMode() = default;
    virtual bool IsLocal() = 0;
};

// Each call is a routine that leaves the request that ran in the box.
class ILevelClimbTournamentCloud {
public:
    virtual ~ILevelClimbTournamentCloud() = default;
    // Join and Status both box a state request, the type UpdateLeaderboard accepts, so the answer
    // to a join can fill the leaderboard without another fetch.
    virtual Fibers::Routine Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) = 0;
    virtual Fibers::Routine Submit(Box<std::shared_ptr<ITournamentRequest>> requestResult) = 0;
    virtual Fibers::Routine Status(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) = 0;
    virtual Fibers::Routine Present(Box<std::shared_ptr<ITournamentPresentRequest>> requestResult) = 0;
};

// Both tables are returned by value, so the caller may add to one without affecting a later
// request.
class ILevelClimbCloudParameterFactory {
public:
    virtual ~ILevelClimbCloudParameterFactory() = default;
    virtual JSON::Hashtable BuildJoinParameters() = 0;
    virtual JSON::Hashtable BuildScoreParameters() = 0;
};

class ILevelClimbJoinController {
public:
    virtual ~ILevelClimbJoinController() = default;
    // The first box is true exactly when the player joined; the second holds the refusal or
    // failure text, none otherwise.
    virtual Fibers::Routine JoinIfNeeded(Box<bool> didBreakFlow,
                                         Box<std::optional<std::string>> joinError) = 0;
};

class ILevelClimbCloudControllerFactory {
public:
    virtual ~ILevelClimbCloudControllerFactory() = default;
    virtual std::shared_ptr<ILevelClimbJoinController> CreateJoinController() = 0;
};

class ILevelClimbSubmitController {
public:
    virtual ~ILevelClimbSubmitController() = default;
    // Takes no box, unlike JoinIfNeeded, so the caller learns when the routine ended but gets no
    // result through this call.
    virtual Fibers::Routine Run() = 0;
};

class ILevelClimbLeaderboard {
public:
    virtual ~ILevelClimbLeaderboard() = default;
    virtual Engine::Signal<>& Updated() = 0;
    // Null before the first refresh and after a reset.
    virtual std::shared_ptr<ITournamentLeaderboard> Leaderboard() = 0;
    // Leaderboard() can be null, so readers must test it before use, also inside a listener of
    // Updated, since a reset leaves none.
    virtual void SetLeaderboard(std::shared_ptr<ITournamentLeaderboard> value) = 0;
    virtual std::int32_t LastRank() = 0;
    virtual bool ShouldUpdateBasedOnTime() = 0;
    virtual void ResetLeaderboard() = 0;
    virtual void ForceRemoveTimeTracker() = 0;
};

class ILevelClimbLeaderboardUpdater {
public:
    virtual ~ILevelClimbLeaderboardUpdater() = default;
    // Both updates below are routines that may last several frames; this lets a caller see that
    // one is in progress before starting another.
    virtual bool IsUpdating() = 0;
    // Fetches the standings, then rebuilds; the box receives the status request that ran.
    virtual Fibers::Routine
    UpdateLeaderboard(Box<std::shared_ptr<ITournamentStateRequest>> enumeratorResult) = 0;
    // Rebuilds from a request already run, such as the join answer.
    virtual Fibers::Routine UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest> stateRequest) = 0;
};

class ILevelClimbBots {
public:
    virtual ~ILevelClimbBots() = default;
    virtual void InitializeForTournament() = 0;
    // The entries are changed in place in the caller's own list, so references or iterators into
    // it may no longer be valid afterwards.
    virtual void AppendBotEntries(std::vector<std::shared_ptr<TournamentLeaderboardEntry>>& entries,
                                  std::int32_t totalLevels) = 0;
};

class ILevelClimbAnalytics {
public:
    virtual ~ILevelClimbAnalytics() = default;
    virtual void SendJoined() = 0;
    virtual void SendEnded() = 0;
    // The request is a reference, so there must be one: a caller holding an empty box or a null
    // pointer has nothing to pass here.
    virtual void SendError(const std::string& requestType, const ITournamentRequest& request) = 0;
};

class ILevelClimbCommandHandlerFakeUsers {
public:
    virtual ~ILevelClimbCommandHandlerFakeUsers() = default;
    virtual bool ShouldAddFakeLeaderboardUsers() = 0;
    virtual std::int32_t FakeLeaderboardUserCount() = 0;
    // Works directly on the leaderboard it is given, so the added users show for everyone who
    // shares that object.
    virtual void AddFakeLeaderboardUsers(ITournamentLeaderboard& leaderboard) = 0;
};

// The reading half of the join source; ILevelClimbJoinedEventJoinSourceSetter is the writing half.
// A source set after the event has read it comes too late for that event.
class ILevelClimbJoinedEventJoinSourceProvider {
public:
    virtual ~ILevelClimbJoinedEventJoinSourceProvider() = default;
    virtual std::string Source() = 0;
};

class ILevelClimbJoinedEventJoinSourceSetter {
public:
    virtual ~ILevelClimbJoinedEventJoinSourceSetter() = default;
    virtual void SetSource(std::string value) = 0;
};

// The package's logger; the game composes the one that writes nothing.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    virtual void LogClientErrorEvent(const std::string& type, const std::string& message) = 0;
};

// Ranks are leaderboard ranks, from 1.
class ILevelClimbRewards {
public:
    virtual ~ILevelClimbRewards() = default;
    // Takes no rank and returns nothing, so the caller cannot tell from the call what was granted;
    // HasClaimedTournamentReward tells whether a claim was made.
    virtual void ClaimTournamentReward() = 0;
    virtual bool HasClaimedTournamentReward() = 0;
    // Expects a rank and not a tournament position, which counts from 0: position 0 is rank 1 and
    // position 4 is rank 5. The position -1, for a player who did not finish, would turn into 0,
    // which is no rank, so it must be sorted out first.
    virtual std::vector<LevelClimbReward> GetRankRewards(std::int32_t rank) = 0;
    virtual std::int32_t GetRankRewardIndex(std::int32_t rank) = 0;
    virtual std::int32_t GetMaximumRankToGetReward() = 0;
    virtual std::vector<LevelClimbReward> GetRankRewardsForPreviousTier(std::int32_t rank) = 0;
    // Names the tier explicitly, where the call above uses the previous one. Mind the argument
    // order: both are plain integers, so the compiler will not notice a swapped tier and rank.
    virtual std::vector<LevelClimbReward> GetRankRewardsForTier(std::int32_t tierIndex,
                                                                std::int32_t rank) = 0;
};

class ILevelClimbPositionResolver {
public:
    virtual ~ILevelClimbPositionResolver() = default;
    virtual std::int32_t GetPosition(const ITournamentResponse& response) = 0;
    // Answers from the same response as GetPosition, so a caller can separate a player who did not
    // finish before treating the position as a place.
    virtual bool DidFinish(const ITournamentResponse& response) = 0;
};

// Hands out eight parts of the package through one object, so a user of several of them takes a
// single dependency. Each is returned as a shared pointer, and a caller that keeps one also keeps
// that part alive.
class ILevelClimbTournamentAggregate {
public:
    virtual ~ILevelClimbTournamentAggregate() = default;
    virtual std::shared_ptr<ILevelClimbTournament> Tournament() = 0;
    virtual std::shared_ptr<ILevelClimbTournamentCloud> TournamentCloud() = 0;
    virtual std::shared_ptr<ILevelClimbLeaderboardUpdater> LeaderboardUpdater() = 0;
    virtual std::shared_ptr<ILevelClimbLeaderboard> Leaderboard() = 0;
    virtual std::shared_ptr<ILevelClimbTier> Tier() = 0;
    virtual std::shared_ptr<ILevelClimbTournamentLevel> TournamentLevel() = 0;
    virtual std::shared_ptr<ILevelClimbCloudControllerFactory> CloudControllerFactory() = 0;
    virtual std::shared_ptr<ILevelClimbRequirements> Requirements() = 0;
};

} // namespace KorvaneModules::LevelClimb
